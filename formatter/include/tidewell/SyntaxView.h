#pragma once
// The library's public view of an Oracle statement's parse, for programs that
// read SQL through the library's grammar without its trees: what each part of
// the statement is, where it stands in the text, and the parts within it. No
// token or node class of the library shows here, so a caller depends on this
// header alone. Offsets count UTF-16 code units of the text as given.
#include <optional>
#include <string>
#include <vector>

namespace tidewell {

// [begin, end) in the text; both -1 when there is none.
struct SyntaxSpan {
    int begin = -1;
    int end = -1;
    bool empty() const { return begin < 0; }
};

enum class SyntaxKind {
    Statement,     // the whole statement
    Other,         // an expression or part the view does not tell apart
    Query,         // one query block: SELECT ... [FROM ...]
    SetOperation,  // UNION, INTERSECT or MINUS of two queries (op: the operator's word; op2: its ALL when written)
    Update,
    Delete,
    From,       // a query's FROM clause: its row sources
    Where,      // a query's or row change's condition
    Hierarchy,  // START WITH ... CONNECT BY ...
    GroupBy,       // GROUP BY ... (keyword: GROUP): `operands` are its items (an expression, or a ROLLUP, CUBE,
                   // GROUPING SETS or parenthesised list as one item)
    Having,
    OrderBy,
    Target,      // the [schema.]table an UPDATE or DELETE writes into
    Alias,       // the alias of a target, a row source or a select item
    And,         // a AND b AND ...: one part for a chain of ANDs, its terms its children
    Comparison,  // a = b, a < b, ... (one comparison)
    Between,     // a BETWEEN b AND c

    // The parts of a statement's detailed view (ParseOracleStatement).
    Insert,          // INSERT (its keyword: ALL or FIRST of a multi-table INSERT)
    Merge,           // MERGE INTO target USING source ON (condition) ...
    With,            // WITH ... in front of the statement
    Source,          // MERGE's USING source, a table or a query with its alias (keyword: USING)
    On,              // MERGE's join condition (keyword: ON)
    WhenMatched,     // WHEN MATCHED THEN ... (keyword: WHEN)
    WhenNotMatched,  // WHEN NOT MATCHED THEN ... (keyword: WHEN)
    Assignment,      // column = value of a SET list: the column and the value are its children
    Columns,         // ( column, ... ) of an INSERT, parentheses included when written
    Values,          // ( value, ... ) of an INSERT, parentheses included when written
    When,            // WHEN condition THEN INTO ... of a multi-table INSERT
    Else,            // ELSE INTO ... of a multi-table INSERT
    Into,            // INTO target [( columns )] [VALUES ( values )] of a multi-table INSERT
    Condition,       // the condition of a WHEN or of a DELETE WHERE
    SelectItem,      // an item of a select list: the value, then its Alias when it has one
    SortItem,        // an item of ORDER BY: the expression is its child
    // Expressions whose structure the detailed view shows; any other is Other.
    Parenthesis,   // ( expression ): the expression is its child
    List,          // a, b, ...: its items, however deep the commas nest
    Rollup,        // ROLLUP ( ... ): the parenthesis is its child
    Cube,          // CUBE ( ... )
    GroupingSets,  // GROUPING SETS ( ... )

    // Names and session settings.
    Name,          // one name of a dotted name ([schema.]table of a Target), quotes included when written
    AlterSession,  // ALTER SESSION ... (keyword: ALTER): its Settings, then an Other for any text after them
    Setting,       // SET name = value of ALTER SESSION: the parameter's Name, then its value (Other, one word)

    // The row sources of a FROM clause, and the marks of old-style outer joins.
    Table,      // [schema.]table [alias]: its Names (none for a link), then its Alias
    Subquery,   // ( query ) [alias]: the Query or SetOperation, then its Alias
    Join,       // an ANSI join: its two row sources, then its On (keyword ON) or Using
    Using,      // USING ( column, ... ) of a join (keyword: USING): a Name per column
    OuterJoin,  // column (+): the column's Names ([[schema.]table.]column; keyword: the (+) marker)

    // The parts of a hierarchical query's Hierarchy.
    StartWith,  // START WITH condition (keyword: START): the condition's parts
    ConnectBy,  // CONNECT BY [NOCYCLE] condition (keyword: CONNECT): the condition's parts
    Prior,      // PRIOR operand (keyword: PRIOR): the operand is its one child (Other)

    // The written parts of a row change.
    Returning,  // RETURNING ... INTO ... of an INSERT, UPDATE or DELETE (keyword: RETURNING)

    // PIVOT and UNPIVOT after a row source (see ParseOracleSyntax for their parts).
    Pivot,    // source PIVOT [XML] ( ... ) [alias] (keyword: PIVOT)
    Unpivot,  // source UNPIVOT [INCLUDE | EXCLUDE NULLS] ( ... ) [alias] (keyword: UNPIVOT)
    // The row-limiting clause of a query block or a set operation.
    Offset,    // OFFSET count ROW|ROWS (keyword: OFFSET): the count is its one child (Other)
    Fetch,     // FETCH FIRST|NEXT [count [PERCENT]] ROW|ROWS ONLY|WITH TIES (keyword: FETCH):
               // the count (Other) when one is written, then Percent?, WithTies?
               // A count holds the parts within it (binds, names, calls, operators) as any
               // expression does, when they are asked for.
    Percent,   // the PERCENT of a FETCH
    WithTies,  // the WITH TIES of a FETCH (keyword: WITH)
    // Parts within expressions, shown when asked for (SyntaxOptions::expressions).
    Or,      // a OR b OR ...: one part for a chain of ORs (keyword: an OR), the parts within its operands inside it
    In,      // a [NOT] IN ( ... ) (keyword: IN, or NOT of NOT IN)
    Column,  // a name read as a value (a column, a pseudo-column such as LEVEL, SYSDATE or ROWNUM, a
             // sequence's NEXTVAL): its Names ([[schema.]table.]column), none for a longer dotted name
    Operators,  // a op b op c ... with the binary operators || + - * /, read from the left as
                // ((a op b) op c) ...: its `operands` and `operators` in the order of the text (keyword:
                // the first operator). A right operand with operators of its own (a - (b - c), a + b * c)
                // is a part of its own; so the chain stays flat however long it is.
    // How a query orders and locks its rows, what a row change returns into,
    // and the hierarchical operators beside PRIOR.
    Nulls,          // NULLS FIRST|LAST of a SortItem, after its expression (keyword: NULLS; op: FIRST or LAST)
    ForUpdate,      // FOR UPDATE [OF column, ...] [NOWAIT | WAIT n | SKIP LOCKED] of a query or set operation
                    // (keyword: FOR): an Other per column of OF with its Names, then its Wait?
    Wait,           // NOWAIT, WAIT n or SKIP LOCKED of a ForUpdate (keyword: its first word): WAIT's count (Other)
    IntoList,       // INTO target, ... of a Returning (keyword: INTO, or BULK of BULK COLLECT INTO): an Other per target,
                    // with the Names of a target that is a plain dotted name
    ConnectByRoot,  // CONNECT_BY_ROOT operand (keyword: CONNECT_BY_ROOT): the operand is its one child (Other)
    ConnectByPath,  // SYS_CONNECT_BY_PATH ( value, separator ) (keyword: its name): an Other per argument
    // Values within expressions, shown when asked for (SyntaxOptions::values). They hold no
    // parts: the parts within their text stand where they would without them.
    ScalarQuery,  // ( query ) standing for one value: an operand, an argument, a select item, a CASE
                  // branch, a value written; not a row source, the query of IN, of ANY / SOME / ALL,
                  // or of a comparison of a parenthesised row. Its Query or SetOperation, whose text
                  // is the same, parentheses included, is marked `scalar` instead; a ScalarQuery part
                  // stands only where the two texts differ
    Quantified,   // a op ANY|SOME|ALL ( ... ) (keyword: ANY, SOME or ALL; op: the operator): `operands`
                  // are a, then each value of the list, or the ( query ) with its parentheses (overQuery)
    Escape,       // a [NOT] LIKE pattern ESCAPE c (keyword: ESCAPE; op: LIKE, or the NOT of NOT LIKE):
                  // `operands` are a, the pattern and c
    Compared,     // a op b, a [NOT] BETWEEN b AND c, a [NOT] IN ( b, ... ) wherever it stands (keyword:
                  // the operator, BETWEEN or IN, or the NOT before them): `operands` are a, then b, c, ...
                  // (the values of an IN list; a row of it as one value; none for IN over a query)
    // Function calls, shown when asked for (SyntaxOptions::calls).
    Call,  // name ( arguments ) [IGNORE | RESPECT NULLS] [KEEP ( ... )] [WITHIN GROUP ( ... )] [OVER ( ... )]: keyword:
           // the name, its schema or package prefix included; `arguments`: the parentheses; `operands`:
           // each argument (none for f() or COUNT(*)); op: the DISTINCT, ALL or * before the arguments,
           // or TRIM's LEADING, TRAILING or BOTH; `analytic`: the text after the parenthesis that
           // belongs to the call. The special forms: CAST ( x AS type ) has operands x and the type,
           // op2 the AS; EXTRACT ( field FROM x ) operands field and x, op2 the FROM; TRIM ( [kind]
           // [c] FROM s ) operands c (when written) and s, op2 the FROM, and TRIM ( s ) operand s.
           // CAST's type is also a DataType part inside the Call.
    // The element list of CREATE TABLE, and the columns and constraints ALTER TABLE's ADD and
    // MODIFY define, shown when asked for (SyntaxOptions::columns).
    ColumnDefinition,  // name [type] [DEFAULT ...] [constraints] (keyword: the name, quotes included when
                       // written): its DataType?, then its Default, NotNull, Null, PrimaryKey, Unique,
                       // References and Check parts
    DataType,          // the type as written (keyword: its first word): `operands` are the numbers in its
                       // parentheses (length or precision, then scale with its sign); op: CHAR or BYTE of a length.
                       // Also the type of CAST ( x AS type ), inside its Call, when calls are asked for
    Default,           // DEFAULT [ON NULL] value (keyword: DEFAULT; op: ON NULL when written): `operands` is the value
    NotNull,           // [CONSTRAINT name] NOT NULL of a column (keyword: NOT)
    PrimaryKey,        // [CONSTRAINT name] PRIMARY KEY [( column, ... )] ... (keyword: PRIMARY): `operands` are the
                       // columns of the table's key, none for a column's
    Check,             // [CONSTRAINT name] CHECK ( condition ) ... (keyword: CHECK): `operands` is the condition
    // Typed literals, shown with the values (SyntaxOptions::values); they hold no parts.
    DatetimeLiteral,  // DATE '...' or TIMESTAMP '...' (keyword: DATE or TIMESTAMP): `operands` is the quoted text
    // The clauses after a Call's parenthesis, in the Call's `clauses` (not among its children) in the order of
    // the text; each from its first word to its closing parenthesis, `arguments` its parentheses.
    Keep,         // KEEP ( DENSE_RANK FIRST|LAST ORDER BY ... ) (keyword: KEEP; op: FIRST or LAST): a SortItem per key
    WithinGroup,  // WITHIN GROUP ( ORDER BY ... ) (keyword: WITHIN): a SortItem per key
    Over,         // OVER ( [PARTITION BY ...] [ORDER BY ...] [frame] ) (keyword: OVER): `operands` are the PARTITION BY
                  // expressions, then a SortItem per ORDER BY key; op: the ROWS, RANGE or GROUPS of its frame. A window
                  // named (OVER w, OVER ( w ... )) has no Over part.
    // INTERVAL and character literals, shown with the values (SyntaxOptions::values).
    IntervalLiteral,  // INTERVAL value field [TO field] (keyword: INTERVAL): `operands` is the value as written (the
                      // quoted text); its children are an IntervalField per field, the leading one, then the one after TO
    IntervalField,    // YEAR, MONTH, DAY, HOUR, MINUTE or SECOND of an IntervalLiteral (keyword: the word; op: the TO
                      // before a trailing field): `operands` are the numbers in its parentheses (a leading SECOND's
                      // precision, then that of its fraction)
    StringLiteral,    // '...', N'...' or [N]Q'c...c' (keyword: the N, Q or NQ before the quote, when written): `operands`
                      // is the text between the quotes, or between a q-quote's delimiters. A literal left open at the
                      // end of the text is not shown
    // The other constraints of a column or of the table, shown with the columns (SyntaxOptions::columns).
    // A constraint part's `constraintName` is the name after its CONSTRAINT, when written.
    Unique,      // [CONSTRAINT name] UNIQUE [( column, ... )] (keyword: UNIQUE): `operands` are the columns of the
                 // table's key, none for a column's
    References,  // [CONSTRAINT name] [FOREIGN KEY ( column, ... )] REFERENCES [schema.]table [( column, ... )]
                 // [ON DELETE rule] (keyword: FOREIGN or REFERENCES): `operands` are the columns of the table's
                 // key (none for a column's), op the referenced [schema.]table, `referencedColumns` its columns,
                 // op2 the rule after ON DELETE (CASCADE, SET NULL) when written
    Null,        // [CONSTRAINT name] NULL of a column (keyword: NULL)
    // ALTER TABLE's actions that drop or rename, shown with the columns (SyntaxOptions::columns).
    DropColumns,     // DROP COLUMN c, DROP ( c, ... ), SET UNUSED COLUMN c or SET UNUSED ( c, ... ) with its options
                     // (keyword: DROP or SET): `operands` are the columns
    DropConstraint,  // DROP CONSTRAINT name, DROP PRIMARY KEY or DROP UNIQUE ( c, ... ) with its options (keyword:
                     // DROP; op: CONSTRAINT, PRIMARY KEY or UNIQUE): `constraintName` the name, `operands` UNIQUE's columns
    RenameColumn,    // RENAME COLUMN old TO new (keyword: RENAME): `operands` are the two names
    // A bind variable, :name or :1 (the colon included), where the grammar reads it as it reads a
    // name (a value, an INTO target), shown with the other parts within expressions
    // (SyntaxOptions::expressions) wherever it stands; it is no Column. Keyword: the bind. A bind
    // before a dot (:new.column) is part of its Column.
    Bind,
    // ALTER TABLE's RENAME CONSTRAINT and a column's identity clause, shown with the columns
    // (SyntaxOptions::columns).
    RenameConstraint,  // RENAME CONSTRAINT old TO new (keyword: RENAME; op: CONSTRAINT): `constraintName` the old
                       // name, `operands` the two names
    Identity,          // GENERATED [ALWAYS | BY DEFAULT [ON NULL]] AS IDENTITY [( options )] of a ColumnDefinition
                       // (keyword: GENERATED; op: ALWAYS, or BY DEFAULT with its ON NULL, empty when neither is
                       // written, which generates ALWAYS): op2 the sequence options
                       // written (within the parentheses when written), `arguments` those parentheses; a
                       // SequenceOption per option, inside it
    // One sequence option of an Identity, in the order written (keyword: its first word: START, INCREMENT,
    // MAXVALUE, NOMAXVALUE, MINVALUE, NOMINVALUE, CYCLE, NOCYCLE, CACHE, NOCACHE, ORDER, NOORDER, KEEP, NOKEEP,
    // SCALE, NOSCALE, EXTEND, NOEXTEND, GLOBAL or SESSION): `operands` is its number when one is written, its
    // sign included; op the LIMIT VALUE of START WITH LIMIT VALUE
    SequenceOption,
    DropIdentity,      // DROP IDENTITY of a ColumnDefinition in ALTER TABLE's MODIFY (keyword: DROP)
    // One entry of a WITH, shown when asked for (SyntaxOptions::withEntries): name [( column, ... )] AS ( query )
    // (keyword: the name, quotes included when written): `operands` are the columns, its Query or SetOperation
    // its child.
    WithEntry,
};

struct SyntaxNode {
    SyntaxKind kind = SyntaxKind::Other;
    SyntaxSpan span;                   // the text the part covers
    SyntaxSpan keyword;                // the word that opens it (SELECT of a query, FROM, WHERE); empty when none
    bool distinct = false;             // a query whose rows are made distinct (DISTINCT, UNIQUE)
    SyntaxSpan op;                     // the operator of a Comparison (=, <=, ...) or the BETWEEN of a Between;
                                       // the ASC, DESC or USING of a SortItem, the FIRST or LAST of its Nulls
    SyntaxSpan op2;                    // the AND between the bounds of a Between
    std::vector<SyntaxSpan> operands;   // the operands of Operators, in the order of the text
    std::vector<SyntaxSpan> operators;  // the operators between them
    // A term of a condition (its And, Comparison, Between or Other) or a
    // SelectItem whose value is itself a condition: a comparison, [NOT]
    // BETWEEN, [NOT] LIKE, IS [NOT] NULL and the other IS forms, [NOT] IN,
    // EXISTS, MEMBER OF, SUBMULTISET OF, a Boolean function (REGEXP_LIKE,
    // LNNVL, ...), or NOT, AND, OR and parentheses over conditions. False for
    // a value (a name, a literal, a call, arithmetic, CASE) and any other part.
    bool condition = false;
    std::vector<SyntaxNode> children;  // the parts within it, in the order of the text
    // A Quantified over a query, not a list of values.
    bool overQuery = false;
    // A Query or SetOperation that stands for one value (see ScalarQuery).
    bool scalar = false;
    // A Call's parentheses (both included) and the text after them that belongs to it (see Call).
    SyntaxSpan arguments;
    SyntaxSpan analytic;
    // A Call's IGNORE NULLS or RESPECT NULLS, both words, written after its first argument
    // ("LAG ( x IGNORE NULLS, 2 )") or after its parenthesis (then inside `analytic` too).
    SyntaxSpan nulls;
    // A Call's Keep, WithinGroup and Over (see those kinds).
    std::vector<SyntaxNode> clauses;
    // A constraint part's name (after CONSTRAINT), and the referenced columns of References.
    SyntaxSpan constraintName;
    std::vector<SyntaxSpan> referencedColumns;
};

// What the view shows beyond the statement's clauses. Each is shown within a
// definition too: CREATE TABLE's virtual columns, DEFAULTs and CHECKs and its
// AS query, CREATE VIEW's query (their query blocks taken apart as any
// query's), and the columns and constraints ALTER TABLE's ADD and MODIFY define.
struct SyntaxOptions {
    // The parts within expressions: the names read as values (Column), the
    // bind variables (Bind), OR chains (Or), IN conditions (In) and chains of
    // the operators || + - * / (Operators), wherever they stand. A Column that
    // is the whole of a part that holds its Names already (a marked column, a
    // column written into) is not repeated.
    bool expressions = false;
    // The values within expressions: scalar subqueries (ScalarQuery),
    // comparisons with ANY / SOME / ALL (Quantified), LIKE with ESCAPE
    // (Escape), the operands of comparisons, BETWEEN and IN (Compared), the
    // DATE and TIMESTAMP literals (DatetimeLiteral), the INTERVAL literals
    // (IntervalLiteral) and the character literals (StringLiteral), wherever
    // they stand.
    bool values = false;
    // The function calls (Call), wherever they stand; not SYS_CONNECT_BY_PATH,
    // which is a ConnectByPath, nor the XML functions.
    bool calls = false;
    // The column definitions of CREATE TABLE (ColumnDefinition with its parts)
    // and the table's PRIMARY KEY and CHECK constraints, in its element list;
    // those of ALTER TABLE's ADD and MODIFY, ADD CONSTRAINT included, and
    // the columns and constraints its DROP, SET UNUSED and RENAME COLUMN name.
    bool columns = false;
    // Each entry of a WITH (WithEntry), inside the With of its query, or
    // inside the set operation the WITH stands in front of.
    bool withEntries = false;
};

// Where the grammar stopped reading a text it refused, and what it could have
// read there.
struct SyntaxError {
    // The token the grammar stopped at; {n, n} at the end of a text of n
    // code units when the text ran out before the statement was whole.
    SyntaxSpan at;
    bool textRanOut = false;
    // What the grammar could have taken in place of that token (all false
    // when a rule gave up on a word the grammar had taken): the statement's
    // end (a whole statement stands before the token), an expression, a
    // right parenthesis.
    bool endDue = false;
    bool expressionDue = false;
    bool rightParenthesisDue = false;
    // A name could have stood there (and so could the keywords the grammar
    // reads as names, which keywordsDue lists as well).
    bool nameDue = false;
    // The keywords the grammar could have taken there, in capitals.
    std::vector<std::u16string> keywordsDue;
    // The grammar stopped after reading a word the server reserves as a
    // name; `at` is that word and the flags above what was due in its place.
    bool reservedWordAsName = false;
};

// The view of a text that holds one Oracle SQL statement; nullopt when the
// grammar does not accept it. A row change is the statement's Update, Delete
// or Insert (an INSERT into one table; keyword INSERT):
//   Insert: Target, Alias?, Columns? (keyword "("; an Other per column with
//     its Names), then Values (keyword VALUES; an Other per value) or the query
//     that gives its rows, Returning?
//   Update: Target, Alias?, an Assignment per SET item (the column as an Other
//     with its Names, or Columns for "( a, b ) = ( query )"; then the value as
//     an Other), Where?, Returning?
//   Delete: Target, Alias?, Where?, Returning?
// Its Target holds its Names when it is a plain [schema.]table (none for a
// link or a query); its Returning an Other per value returned (the parts
// within it shown as within any expression), then the IntoList. ALTER
// SESSION is a Statement whose one child is the AlterSession. CALL name (
// arguments ) [INTO :bind] is a Statement whose children are its Call (shown
// whatever the options ask) and, with INTO, an IntoList (keyword INTO) holding
// the Bind. Every query
// block is taken apart, at any depth (a query in FROM, in a condition, in a
// select list, in a WITH entry, an operand of a set operation, in a row
// change's values or its own WHERE):
//   Query (keyword SELECT): With?, SelectItem... (each with its Alias?), From
//     (keyword FROM) with its row sources (Table, Subquery, Join or Other),
//     Where (keyword WHERE) with its condition, Hierarchy?, GroupBy?, Having?, OrderBy?
//     (keywords GROUP, HAVING, ORDER; an OrderBy's span is its items), Offset?, Fetch?, ForUpdate?
//   OrderBy: a SortItem per key (its expression as an Other, then its Nulls?)
//   SetOperation: its two operands, OrderBy?, Offset?, Fetch?, ForUpdate?
//   Hierarchy: StartWith? and ConnectBy in the order written, each with its
//     condition; the Prior operands are found inside the ConnectBy, and
//     ConnectByRoot and ConnectByPath where they stand (in the select list).
//   A condition: And (its two sides), Comparison, Between or Other; a query
//   or an OuterJoin within a term is found inside it.
//   A row source under PIVOT or UNPIVOT is a Pivot or Unpivot (keyword: the
//   operator's word) over its parts: the source (Table or Subquery with its
//   Alias?, the text up to the operator), then for PIVOT a SelectItem per
//   aggregate (the call, its Alias?), for UNPIVOT a Columns of the value
//   columns; then Columns (keyword FOR) of the columns after FOR, Values
//   (keyword IN) with a SelectItem per item of the IN list (an Other per
//   value or column, then an Alias per alias or label), and the result's
//   Alias?. Each Columns holds an Other per column, with its Names.
// Parts nest by the text they cover; a part that covers the same text as
// another goes inside the one the list above names first. Safe to call from
// several threads at once.
// When the grammar refuses the text and `refusal` is given, it is set to where
// the grammar stopped (and left empty otherwise, the view's own nullopt for a
// tree it does not know included). A text of several statements stops at the
// second one's first word, the end due; a text of none at its end.
std::optional<SyntaxNode> ParseOracleSyntax(const std::u16string& text, const SyntaxOptions& options = {},
                                            std::optional<SyntaxError>* refusal = nullptr);

// The detailed view of one statement, for programs that plan a statement from
// its parts. `tokens` are the statement's words and symbols (no blanks or
// comments, a closing ";" included) in the order of the text. The root is the
// Statement; its one child is a Merge, a multi-table Insert or the Query block
// of a SELECT, with the parts below. Any other statement, or a shape the view
// does not know, is a Statement with no children.
//   Merge: With?, Target (keyword INTO), Alias?, Source (the text between USING
//     and ON), On, WhenMatched?, WhenNotMatched?
//     WhenMatched: Update (Assignment..., then Delete (keyword DELETE) with its Condition?)
//     WhenNotMatched: Insert (Columns?, Values): no Columns when the values fill every column in order
//   Insert: When... (Condition, Into...) and Else (Into...), or Into...; then its Query
//     Into: Target, Columns?, Values?
//   Query (keyword SELECT): SelectItem..., From (keyword FROM), GroupBy (its items'
//     expressions)?, Having?, OrderBy (SortItem...)?, and an Other for each
//     clause the view does not take apart (INTO, FOR UPDATE, FETCH FIRST).
// Safe to call from several threads at once.
struct SyntaxTree {
    SyntaxNode root;
    std::vector<SyntaxSpan> tokens;
};
std::optional<SyntaxTree> ParseOracleStatement(const std::u16string& text);

// The words of any text as the library's Oracle scanner reads them, statement
// or not, finished or not: for the readers that need a text's names, literals
// or binds but no parse (the bind variables of a script, the name parts of a
// leaf of a view). Blanks and comments are left out.
enum class WordKind {
    Name,        // a word: a name or keyword as written, unquoted
    QuotedName,  // "name", quotes included
    String,      // a character literal: '...', N'...' or q'[...]'
    Number,
    Bind,        // :name or :1, the colon included
    Symbol,      // ( ) , . ; an operator, or a character the scanner does not know
};
struct SyntaxWord {
    WordKind kind = WordKind::Symbol;
    SyntaxSpan span;
};
std::vector<SyntaxWord> ScanOracleWords(const std::u16string& text);

}  // namespace tidewell
