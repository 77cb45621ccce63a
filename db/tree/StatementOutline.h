#pragma once
// Where the clauses of a statement are, read from the parse tree of the
// library's Oracle grammar and given as offsets into the statement's text.
// The translation places what it rewrites by them (a ROWNUM limit, the row
// source it numbers, the table an UPDATE or DELETE writes into) rather than
// finding clause borders again with keyword lists. A text the grammar does
// not read has no outline.
#include "db/tree/MergeOutline.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tidewell {
struct SyntaxNode;
struct SyntaxError;
}

namespace oradb {

struct StatementOutline {
  using Span = std::pair<int, int>;  // [begin, end) in the text

  // A query block at any depth (one SELECT, not a set operation) that has a
  // WHERE clause, or the WHERE clause of the UPDATE or DELETE (no SELECT and
  // FROM then).
  struct Block {
    int select = -1;  // the SELECT keyword
    int from = -1;    // the FROM keyword
    int where = -1;   // the WHERE keyword
    // The terms of the WHERE condition's top-level AND chain, in order, and
    // whether each is one comparison (a = b, a <= b, ..., a BETWEEN b AND c).
    std::vector<Span> conjuncts;
    std::vector<bool> comparisons;
    // Each term's operator (of a comparison, or BETWEEN) and the AND of a
    // BETWEEN; {-1, -1} where there is none.
    std::vector<std::pair<Span, Span>> operators;
    // The end of the block's last clause (WHERE, CONNECT BY, GROUP BY,
    // HAVING, ORDER BY): where a LIMIT of the block goes.
    int stop = -1;
    // The block removes duplicates, groups or orders: its rows are numbered before that.
    bool distinct = false, groups = false, orders = false;
    // The block is an operand of UNION, INTERSECT or MINUS (a LIMIT at its
    // end would limit the whole set operation).
    bool setOperand = false;
  };
  std::vector<Block> blocks;

  // Every query block at every depth (in FROM, in a condition, in a select
  // list, in a WITH entry, an operand of a set operation), outer blocks before
  // the blocks within them.
  struct Query {
    int select = -1;         // the SELECT keyword
    Span span{-1, -1};       // the block's text
    int parent = -1;         // the enclosing block in `queries`; -1 for none
    int from = -1;           // the FROM keyword (-1 without FROM)
    Span fromList{-1, -1};   // its row sources
    struct Source {
      enum Kind { Table, Query, Join, Other } kind = Other;
      Span span{-1, -1};
      QString name;  // what the block's conditions call it: its alias, else a table's name
      Span alias{-1, -1};  // {-1, -1} without an alias
      // A Table's [schema.]table as the engine names them (both empty for a
      // link or any other form the view does not name).
      QString schema, table;
    };
    std::vector<Source> sources;
    int where = -1;          // the WHERE keyword (-1 without WHERE)
    Span condition{-1, -1};  // the WHERE condition
    // A column marked (+): the marker, the table or alias that qualifies the
    // column (empty when the column is not qualified), and the keyword of an
    // OR or IN whose operand holds the marker (-1 for none).
    struct Marker {
      Span marker{-1, -1};
      QString table;
      int orIn = -1;
    };
    // The terms of the WHERE condition's top-level AND chain, each with the
    // markers of this block within it.
    struct Term {
      Span span{-1, -1};
      bool comparison = false;
      std::vector<Marker> markers;
    };
    std::vector<Term> terms;
    // The block's markers outside its WHERE condition (select list, ON, ...).
    std::vector<Marker> strayMarkers;
    // The names the block reads as values, in the order of the text (not
    // those of a query within it, nor the columns marked (+)): each name of a
    // dotted name as the engine names it, with its span (none for a dotted
    // name of more than three).
    struct Column {
      Span span{-1, -1};
      std::vector<QString> names;
      std::vector<Span> nameSpans;
    };
    std::vector<Column> columns;
    // The keywords that open the block's own clauses, in the order of the
    // text (FROM, WHERE, START, CONNECT, GROUP, HAVING, ORDER), and the end of
    // its last clause; a clause whose keyword the view did not place comes
    // first as -1.
    std::vector<int> clauses;
    int end = -1;
    // The select list's items, each with its alias ({-1, -1} without one);
    // GROUP BY (its keyword and its items), HAVING's condition, and the keys
    // of ORDER BY (without ASC, DESC, NULLS ...).
    struct Item {
      Span span{-1, -1};
      Span alias{-1, -1};
      QString aliasName;  // as the engine names it
    };
    std::vector<Item> items;
    int group = -1;
    Span groupBy{-1, -1}, having{-1, -1};
    int order = -1;  // the ORDER keyword of ORDER BY (-1 without, or not placed)
    std::vector<Span> orderKeys;
    std::vector<Span> orderItems;  // each key's whole item, its ASC, DESC, NULLS ... included
    bool distinct = false;  // SELECT DISTINCT or UNIQUE
    // START WITH ... CONNECT BY ...: the two keywords (start -1 without START
    // WITH) and each PRIOR of the CONNECT BY condition with its operand.
    struct Hierarchy {
      int start = -1, connect = -1;
      struct Prior {
        int word = -1;
        Span operand{-1, -1};
      };
      std::vector<Prior> priors;
      // Every term of the CONNECT BY condition is a condition, not a value
      // ("CONNECT BY LEVEL" is none).
      bool relational = false;
    };
    std::optional<Hierarchy> hierarchy;
    // The block is an operand of UNION, INTERSECT or MINUS.
    bool setOperand = false;
    // CONNECT_BY_ROOT with its operand, and SYS_CONNECT_BY_PATH with its
    // arguments and its text to the closing parenthesis, in the block's own
    // text (not a query's within it).
    std::vector<Hierarchy::Prior> roots;
    struct Path {
      int word = -1;
      Span span{-1, -1};
      std::vector<Span> arguments;
    };
    std::vector<Path> paths;
    // The function calls with parentheses in the block's own text (not a
    // query's within it): the name as the engine names it (empty for a dotted
    // name) and whether the call is analytic (OVER).
    struct Call {
      Span span{-1, -1};
      QString name;
      bool analytic = false;
    };
    std::vector<Call> calls;
    // The row sources of FROM with each join taken apart (a Table, Query or
    // Other each), in the order of the text.
    std::vector<Source> joined;
    // GROUP BY's items, each an expression or a ROLLUP, CUBE, GROUPING SETS
    // or parenthesised list as a whole.
    std::vector<Span> groupKeys;
    // WITH ... in front of the block's SELECT, its queries' entries included
    // ({-1, -1} without): a block within it is one of its WITH queries.
    Span with{-1, -1};
  };
  std::vector<Query> queries;

  // Each entry of a WITH at any depth, in the order of the text: its name
  // and the names of its columns when listed, as the engine names them, and
  // the text of its query (parentheses included; {-1, -1} when not known).
  struct WithEntry {
    Span name{-1, -1};
    QString table;
    std::vector<QString> columns;
    Span query{-1, -1};
  };
  std::vector<WithEntry> withEntries;

  // Every key of the ORDER BY of a query block or a set operation, at any
  // depth, but those of ORDER SIBLINGS BY: the whole item (its ASC, DESC,
  // NULLS ... included), whether it sorts descending and whether NULLS FIRST
  // or LAST is written.
  struct SortKey {
    Span item{-1, -1};
    bool descending = false, nulls = false;
  };
  std::vector<SortKey> sortKeys;

  // Each FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED], from FOR to its last word.
  std::vector<Span> forUpdates;

  // The row-limiting clauses, in the order of the text: OFFSET count ROWS and
  // FETCH FIRST|NEXT [count [PERCENT]] ROWS ONLY|WITH TIES after a query block
  // or a set operation.
  struct RowLimit {
    int query = -1;          // the block in `queries` it limits; -1 for a set operation
    Span owner{-1, -1};      // the text of that block or set operation
    Span span{-1, -1};       // the clause, OFFSET to ONLY or TIES
    int offset = -1;         // the OFFSET keyword (-1 without)
    Span offsetCount{-1, -1};
    int fetch = -1;          // the FETCH keyword (-1 without)
    Span fetchCount{-1, -1}; // {-1, -1} when no count is written (one row)
    bool percent = false, ties = false;
  };
  std::vector<RowLimit> rowLimits;

  // The chains of the binary operators || + - * / at any depth, in the order
  // of the text, each read from the left as ((a op b) op c) ...: its operands
  // and the operators between them. An operand with operators of its own
  // that is not a link of the chain (a - (b - c), a + b * c) is a chain of
  // its own, so a long chain stays one entry.
  struct OperatorChain {
    Span span{-1, -1};
    std::vector<Span> operands;
    std::vector<Span> operators;
  };
  std::vector<OperatorChain> operatorChains;

  // Columns marked (+) in no query block (in an UPDATE's or DELETE's own condition).
  int markersOutsideQueries = 0;

  // The table an INSERT, UPDATE or DELETE writes into: [schema.]table [alias],
  // or the query an UPDATE or DELETE writes through, ( query ) [alias].
  struct Target {
    Span name{-1, -1};      // the name, or the query with its parentheses
    QString schema, table;  // as the engine names them (upper case unless quoted); empty for a query
    Span alias{-1, -1};     // {-1, -1} without an alias
    QString aliasName;
    bool query = false;  // a query, whose blocks are among `queries`
  };
  std::optional<Target> target;

  // What an INSERT into one table, an UPDATE or a DELETE writes, beside its
  // target: the columns and values of an INSERT, the SET items of an UPDATE.
  struct Write {
    enum Kind { Insert, Update, Delete } kind = Insert;
    // A column written into: its name as the engine names it (the last name
    // of a dotted name; empty when the column is no name) and the name before
    // that (empty when there is none).
    struct Column {
      Span span{-1, -1};
      QString name, qualifier;
      int nameAt = -1;  // where the last name begins
    };
    Span columnList{-1, -1};  // ( column, ... ) of an INSERT, parentheses included
    std::vector<Column> columns;
    int values = -1;         // the VALUES keyword
    Span valueList{-1, -1};  // ( value, ... ) after it, parentheses included
    std::vector<Span> valueItems;
    bool query = false;  // an INSERT whose rows a query gives
    struct Assignment {
      Span span{-1, -1};
      std::vector<Column> columns;  // one, or those of ( a, b ) = ( query )
      bool row = false;             // ( a, b ) = ( query )
      Span value{-1, -1};
    };
    std::vector<Assignment> assignments;  // an UPDATE's SET items
    int returning = -1;                   // the RETURNING keyword
    // RETURNING's INTO (or the BULK of BULK COLLECT INTO) and its targets.
    int into = -1;
    std::vector<Span> intoTargets;
  };
  std::optional<Write> write;

  // The values within expressions, wherever they stand, in the order of the text.
  // A subquery standing for one value (not a row source, nor the query of IN,
  // of ANY / SOME / ALL or of a parenthesised row compared): ( query ).
  std::vector<Span> scalarQueries;
  // a op ANY|SOME|ALL ( list ) or ( query ): the word, the operator, a, and
  // the list's values or the ( query ).
  struct Quantified {
    Span span{-1, -1}, word{-1, -1}, op{-1, -1}, left{-1, -1};
    std::vector<Span> items;
    bool query = false;
  };
  std::vector<Quantified> quantified;
  // a [NOT] LIKE pattern ESCAPE c.
  struct Escape {
    Span span{-1, -1}, escape{-1, -1}, value{-1, -1}, pattern{-1, -1}, character{-1, -1};
  };
  std::vector<Escape> escapes;
  // a op b, a [NOT] BETWEEN b AND c, a [NOT] IN ( b, ... ): a, then the
  // others (an IN list's values; none for IN over a query).
  struct Compared {
    enum Kind { Comparison, Between, In } kind = Comparison;
    Span span{-1, -1};
    std::vector<Span> operands;
    // The operator, BETWEEN or IN, or the NOT before BETWEEN or IN.
    Span keyword{-1, -1};
  };
  std::vector<Compared> compared;

  // The function calls, wherever they stand, in the order of the text: the
  // name (with its schema or package prefix), the parentheses, each argument,
  // the DISTINCT, ALL or * before the arguments (or TRIM's LEADING, TRAILING
  // or BOTH), the AS of CAST or the FROM of EXTRACT and TRIM, and the text
  // after the parenthesis that belongs to the call (IGNORE NULLS, KEEP,
  // WITHIN GROUP, OVER). CAST's arguments are the value and the type,
  // EXTRACT's the field and the value, TRIM's the character (when written)
  // and the text trimmed.
  // Its IGNORE | RESPECT NULLS (both words, inside or after the parentheses)
  // and the clauses after the parenthesis in the order of the text: KEEP
  // (`last` for DENSE_RANK LAST), WITHIN GROUP or OVER, each from its first
  // word to its closing parenthesis, with its sort keys (the whole item and
  // its expression, DESC, NULLS FIRST or LAST when written), OVER's PARTITION
  // BY expressions and the ROWS, RANGE or GROUPS of its frame.
  struct CallKey {
    Span item{-1, -1}, expression{-1, -1};
    bool descending = false;
    int nullsFirst = -1;  // -1 unwritten, 1 NULLS FIRST, 0 NULLS LAST
  };
  struct CallClause {
    enum Kind { Keep, WithinGroup, Over } kind = Over;
    Span span{-1, -1}, parentheses{-1, -1};
    bool last = false;
    std::vector<Span> partition;
    std::vector<CallKey> keys;
    Span frame{-1, -1};
  };
  struct Call {
    Span span{-1, -1}, name{-1, -1}, parentheses{-1, -1};
    std::vector<Span> arguments;
    Span prefix{-1, -1}, separator{-1, -1}, analytic{-1, -1};
    Span nulls{-1, -1};
    std::vector<CallClause> clauses;
  };
  std::vector<Call> calls;
  // CREATE TABLE's column definitions, or those ALTER TABLE's ADD and
  // MODIFY define (a MODIFY's may have no type), in the order of the text: the name,
  // the type as written (its first word, the numbers in its parentheses and
  // the CHAR or BYTE of a length), the DEFAULT value and the column's own
  // NOT NULL and PRIMARY KEY.
  struct ColumnDefinition {
    Span span{-1, -1}, name{-1, -1};
    Span type{-1, -1}, typeWord{-1, -1};  // {-1, -1} without a type (a virtual column)
    std::vector<Span> typeNumbers;
    Span unit{-1, -1};
    int defaultWord = -1;  // the DEFAULT keyword (-1 without)
    Span defaultValue{-1, -1};
    bool defaultOnNull = false, notNull = false, primaryKey = false;
    // GENERATED ... AS IDENTITY [( options )]: the clause, its ALWAYS or BY
    // DEFAULT [ON NULL] ({-1, -1} when neither is written: ALWAYS), and the sequence options written (within the
    // parentheses when written); {-1, -1} without.
    Span identity{-1, -1}, identityKind{-1, -1}, identityOptions{-1, -1};
    // Each sequence option of the identity clause, in the order written: its
    // text, its first word, its number as written (its sign included) and the
    // LIMIT VALUE of START WITH LIMIT VALUE ({-1, -1} where there is none).
    struct IdentityOption {
      Span span{-1, -1}, word{-1, -1}, value{-1, -1}, limitValue{-1, -1};
    };
    std::vector<IdentityOption> identityOptionList;
    Span dropIdentity{-1, -1};  // a MODIFY's DROP IDENTITY ({-1, -1} without)
  };
  std::vector<ColumnDefinition> columnDefinitions;
  // The PRIMARY keyword of every PRIMARY KEY of the element list (a column's
  // or the table's, ALTER TABLE's ADD CONSTRAINT included), the columns of the table's own key as written, and the
  // conditions of every CHECK (a column's or the table's).
  std::vector<int> primaryKeyWords;
  std::vector<Span> keyColumns;
  std::vector<Span> checkConditions;

  // The DATE and TIMESTAMP literals, wherever they stand, in the order of the
  // text: the word and the quoted text after it.
  struct DatetimeLiteral {
    Span word{-1, -1}, text{-1, -1};
  };
  std::vector<DatetimeLiteral> datetimeLiterals;
  // Each [schema.]sequence.NEXTVAL or CURRVAL read as a value, wherever it
  // stands, in the order of the text: its names as the engine names them
  // (the pseudo-column's last) and where each is written, as a query's columns.
  using SequenceValue = Query::Column;
  std::vector<SequenceValue> sequenceValues;
  // The INTERVAL literals, wherever they stand, in the order of the text: the
  // whole literal, its word and its quoted text, and each field written (the
  // leading one, then the one after TO) with its word and the numbers in its
  // parentheses (a leading SECOND's precision, then its fraction's).
  struct IntervalField {
    Span word{-1, -1};
    std::vector<Span> precision;
  };
  struct IntervalLiteral {
    Span span{-1, -1}, word{-1, -1}, text{-1, -1};
    std::vector<IntervalField> fields;
  };
  std::vector<IntervalLiteral> intervalLiterals;
  // The character literals, wherever they stand, in the order of the text:
  // the whole literal (its N, Q or NQ included) and the text between its
  // quotes, or between a q-quote's delimiters. One left open at the end of
  // the text is not among them.
  struct StringLiteral {
    Span span{-1, -1}, text{-1, -1};
    bool qQuoted = false;
  };
  std::vector<StringLiteral> stringLiterals;

  // Every constraint of CREATE TABLE's element list or of what ALTER TABLE's
  // ADD and MODIFY define, a column's or the table's, in the order of the
  // text: its kind, the name CONSTRAINT gives it ({-1, -1} without one), the
  // column definition it belongs to, the columns of the table's key, a
  // CHECK's condition, and the referenced [schema.]table, its columns and the
  // rule after ON DELETE.
  struct Constraint {
    enum Kind { NotNull, Null, PrimaryKey, Unique, References, Check } kind = Check;
    Span span{-1, -1}, name{-1, -1};
    int column = -1;  // its entry in `columnDefinitions`; -1 for the table's
    std::vector<Span> columns;
    Span condition{-1, -1};
    Span referenced{-1, -1};
    std::vector<Span> referencedColumns;
    Span deleteRule{-1, -1};
  };
  std::vector<Constraint> constraints;

  // ALTER TABLE's DROP COLUMN, DROP ( ... ) and SET UNUSED (the columns),
  // DROP CONSTRAINT, PRIMARY KEY and UNIQUE (the words after DROP, the name,
  // UNIQUE's columns), RENAME COLUMN and RENAME CONSTRAINT (the old name
  // and the new, in `columns`; a constraint's old name also in `name`), each
  // with its whole text.
  struct TableAction {
    enum Kind { DropColumns, DropConstraint, RenameColumn, RenameConstraint } kind = DropColumns;
    Span span{-1, -1};
    int word = -1;  // DROP, SET or RENAME
    Span what{-1, -1}, name{-1, -1};
    std::vector<Span> columns;
  };
  std::vector<TableAction> tableActions;

  // The type of every CAST ( x AS type ), wherever it stands (a query, a
  // view's or CREATE TABLE's query, a virtual column, a DEFAULT, a CHECK), in
  // the order of the text: the type as written, its first word, the numbers in
  // its parentheses and the CHAR or BYTE of a length ({-1, -1} without).
  struct CastType {
    Span type{-1, -1}, typeWord{-1, -1};
    std::vector<Span> numbers;
    Span unit{-1, -1};
  };
  std::vector<CastType> castTypes;

  // Each bind variable read as a value (:name or :1, the colon included),
  // wherever it stands, in the order of the text.
  std::vector<Span> binds;
  // Each pseudo-column read as a value, written alone and unquoted (ROWNUM,
  // LEVEL, SYSDATE, SYSTIMESTAMP, USER, UID, CONNECT_BY_ISLEAF,
  // CONNECT_BY_ISCYCLE, ROWID, ORA_ROWSCN, CURRENT_DATE, CURRENT_TIMESTAMP,
  // LOCALTIMESTAMP, SESSIONTIMEZONE, DBTIMEZONE), wherever it stands, in the order
  // of the text: its name in upper case and where it is written, as a
  // query's columns. A row source's ROWID ([[schema.]table.]ROWID, the
  // ROWID unquoted) is one too, placed by its last word alone.
  using PseudoColumn = Query::Column;
  std::vector<PseudoColumn> pseudoColumns;

  // Each UNION, INTERSECT or MINUS, at any depth, outer ones before those
  // within them: its text, its word (ALL aside), its two operands (a query
  // block, or a set operation with the parentheses around it) and
  // the keys of its own ORDER BY, each key's expression and whole item.
  struct SetOperation {
    Span span{-1, -1}, word{-1, -1};
    std::vector<Span> operands;
    std::vector<Span> orderKeys, orderItems;
  };
  std::vector<SetOperation> setOperations;
  // Every name the grammar places, wherever it stands, in the order of the
  // text: each name of a dotted name (a table, a column, a target, a column
  // marked (+), a session setting) and each alias, with its name as the
  // engine names it (upper case unless quoted).
  struct Name {
    Span span{-1, -1};
    QString name;
  };
  std::vector<Name> names;

  // A MERGE's target, source, ON condition and arms (the grammar's detailed
  // view of it); unset for any other statement, or a MERGE that view does not read.
  std::optional<MergeOutline> merge;

  // Each word of a function call's name (a schema's or package's before it
  // included), wherever the call stands, in the order of the text, with its
  // name as the engine names it.
  std::vector<Name> functionNames;
};

// The outline of a one-statement text; nullopt when the grammar does not
// accept it, or when an UPDATE or DELETE writes into neither a [schema.]table
// nor a query. Safe to call from several sessions' threads at once.
std::optional<StatementOutline> OutlineFromTree(const QString& sql);
// The same, with the syntax view it was read from put in *view (nullopt when
// the grammar does not accept the text), for a reader that needs the parts'
// nesting beside the outline.
std::optional<StatementOutline> OutlineFromTree(const QString& sql, std::optional<tidewell::SyntaxNode>* view);
// The same, with where the grammar stopped put in *refusal when it refuses
// the text (nullopt otherwise, a text it reads but the outline does not take included).
std::optional<StatementOutline> OutlineFromTree(const QString& sql, std::optional<tidewell::SyntaxNode>* view,
                                                std::optional<tidewell::SyntaxError>* refusal);

// For tests: called with each text the grammar refuses (so that an outline is
// null and the passes read the tokens instead), from the thread that asked.
// Null (the default) calls nothing; setting it is not meant for production.
using GrammarRefusalHook = void (*)(const QString& sql);
void SetGrammarRefusalHook(GrammarRefusalHook hook);

}  // namespace oradb
