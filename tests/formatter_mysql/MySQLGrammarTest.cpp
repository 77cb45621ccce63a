// The MySQL grammar: operator binding, the query tails and DML forms, and the statements it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "MySQLTestSupport.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mysql/MySQLSqlParser.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/InsertStatement.h"
#include "statements/SelectStatement.h"
#include "support/FormatterCases.h"
#include "dialects/mysql/MySQLElements.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "model/DmlNodes.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/GroupConcat.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/TypeName.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

namespace {

// The first statement of a text parsed by the MySQL grammar alone (no statement model).
struct Parsed {
    // Splits the text, then runs the bare grammar over the tokens of its first statement; later
    // statements are ignored. The token list must be set and the position put to 0 before yyparse,
    // and the root read after it. Refused text does not make the constructor fail, so callers
    // check result, and print errors, before they use root or query.
    explicit Parsed(const std::u16string& text) : split(text)
    {
        TCustomSqlStatement* stmt = split.k.SqlStatements()->GetStatement(0);
        parser = std::make_unique<TLzParserMySQLSql>(nullptr);
        // Installed before the parse so that no report is missed. A report becomes one line of
        // token, colon and message; the error kind and the position are dropped here. The handler
        // captures this, so the object must stay where it was built while its parser can still
        // report.
        parser->OnParseErrorHandle = [this](TLzParseErrorType, const std::u16string& msg, const std::u16string& at,
                                            int, int) { errors += at + u": " + msg + u"\n"; };
        parser->SetSourceTokenList(stmt->SourceTokenList());
        parser->curtokenpos = 0;
        result = parser->yyparse();
        root = parser->Root();
        // Null when the statement is not a query, for instance an UPDATE; tests of such statements
        // cast root to their own node type.
        query = dynamic_cast<TLz_SelectStmt*>(root);
    }
    TLzCustomExpression* Where() const { return query ? AsExpr(query->whereClause) : nullptr; }

    // Declared first so that it is built before the parser and destroyed after it, since the
    // parser works on this split's tokens.
    TMySQLSplit split;
    std::unique_ptr<TLzParserMySQLSql> parser;
    // Differs from both the 0 of success and the 1 of a syntax error.
    int result = -1;
    std::u16string errors;
    TLz_Node* root = nullptr;
    TLz_SelectStmt* query = nullptr;
};


// One text and the tree expected for it, with a pair of brackets around each operator and its
// operands: [[a + b] DIV c] means that the addition is the left operand of DIV.
struct ShapeCase {
    const char16_t* text;
    const char16_t* shape;  // of the WHERE condition, or of the first select-list item
};

// Parses one text and compares the printed tree of its condition. The ASSERT macros need a
// function that returns void, and a failing one leaves only this function, so the caller's loop
// goes on to its next case.
void ExpectShape(const ShapeCase& c)
{
    Parsed p(c.text);
    ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
    ASSERT_NE(p.query, nullptr) << Utf8(c.text);
    TLz_Node* n = p.query->whereClause;
    // The select list is read only when the text has no WHERE, so a case meant for the select list
    // must not carry one.
    if (!n) {
        auto* target = dynamic_cast<TLz_ResTarget*>(p.query->targetList->NodeAt(0));
        n = target ? target->val : nullptr;
    }
    EXPECT_EQ(Utf8(ExprShape(n)), Utf8(c.shape)) << Utf8(c.text);
}

TEST(MySQLGrammar, OperatorsBindAsMySQLReadsThem)
{
    // The texts leave the grouping to the grammar and the tree shows its choice. BETWEEN takes the
    // first AND for its bounds, so in the row ending in d the second AND joins the finished range
    // test to d. The one row without a WHERE puts NOT in the select list, and there the expected
    // tree differs from that of the WHERE row with the same words.
    const ShapeCase cases[] = {
        {u"SELECT x FROM t WHERE a + b DIV c", u"[[a + b] DIV c]"},
        {u"SELECT x FROM t WHERE a DIV b + c", u"[a DIV [b + c]]"},
        {u"SELECT x FROM t WHERE a REGEXP b = c", u"[a REGEXP [b = c]]"},
        {u"SELECT x FROM t WHERE - a ^ 2", u"[[- a] ^ 2]"},
        {u"SELECT x FROM t WHERE a = b = c", u"[a = [b = c]]"},
        {u"SELECT x FROM t WHERE a >= b || c", u"[[a >= b] || c]"},
        {u"SELECT x FROM t WHERE a = b || c", u"[a = [b || c]]"},
        {u"SELECT x FROM t WHERE a && b", u"[a && b]"},
        {u"SELECT x FROM t WHERE a = b IN (1, 2)", u"[a = [b IN ([1 , 2])]]"},
        {u"SELECT x FROM t WHERE a = b NOT IN (1, 2)", u"[[a = b] NOT IN ([1 , 2])]"},
        {u"SELECT x FROM t WHERE NOT a = b", u"[NOT [a = b]]"},
        {u"SELECT NOT a = b FROM t", u"[[NOT a] = b]"},
        {u"SELECT x FROM t WHERE a + b IS NULL", u"[[a + b] IS NULL]"},
        {u"SELECT x FROM t WHERE a || b IS NULL", u"[a || [b IS NULL]]"},
        {u"SELECT x FROM t WHERE a BETWEEN b AND c AND d", u"[[a BETWEEN [b AND c]] AND d]"},
        {u"SELECT x FROM t WHERE a OR b AND c XOR d", u"[a OR [b AND [c XOR d]]]"},
    };
    for (const ShapeCase& c : cases)
        ExpectShape(c);
}

// A member of a user variable (@v.x) is one name whose first part is the variable; IS [NOT] OF
// keeps the value it tests as its left operand, with its words and types.
TEST(MySQLGrammar, VariableMembersAndTypeTests)
{
    // The condition is a comparison; its left side is an Expr_Attr expression that wraps the
    // TLz_Attr name. Each level is asserted before the next is opened, since a failed cast gives
    // null.
    Parsed member(u"SELECT a FROM t WHERE @v.x = 1");
    ASSERT_EQ(member.result, 0) << Utf8(member.errors);
    auto* cmp = dynamic_cast<TLzCustomExpression*>(member.Where());
    ASSERT_NE(cmp, nullptr);
    auto* left = dynamic_cast<TLzCustomExpression*>(cmp->lexpr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->oper, Expr_Attr);
    auto* name = dynamic_cast<TLz_Attr*>(left->lexpr);
    ASSERT_NE(name, nullptr);
    // The name is split at the dot and the at sign stays with the first part: @v.x gives @v and x.
    EXPECT_EQ(Utf8(name->relname->SourceCode), "@v");
    EXPECT_EQ(Utf8(name->Getlastname()), "x");

    const char16_t* tests[] = {u"SELECT a FROM t WHERE x IS OF (INT)", u"SELECT a FROM t WHERE x IS NOT OF TYPE (ONLY t1, t2)",
                               u"SELECT a FROM t WHERE x IS OF (s.t)", u"SELECT a FROM t WHERE x IS NOT OF (ONLY s.t, INT)"};
    for (const char16_t* text : tests) {
        Parsed p(text);
        ASSERT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
        TLzCustomExpression* test = p.Where();
        ASSERT_NE(test, nullptr) << Utf8(text);
        // The plain and the negated test give the same operator, so code that reads the tree
        // cannot tell them apart by oper.
        EXPECT_EQ(test->oper, Expr_isoftype) << Utf8(text);
        auto* tested = dynamic_cast<TLzCustomExpression*>(test->lexpr);
        ASSERT_NE(tested, nullptr) << Utf8(text);
        EXPECT_EQ(tested->oper, Expr_Attr) << Utf8(text);
    }
}

// MATCH ... AGAINST is an expression wherever a value stands: MATCH over its columns, AGAINST
// between them and the search with its modifier; other words in the modifier are refused.
TEST(MySQLGrammar, FullTextSearchIsAnExpression)
{
    // The modifier nests to the right under the search value: IN joins 's' to NATURAL, whose right
    // side holds LANGUAGE and MODE. Where two words stand together without an operator the shape
    // has two blanks, and these must be kept in the expected text. The rows with AND and with >
    // 0.5 show that the whole MATCH ... AGAINST is one operand.
    const ShapeCase cases[] = {
        {u"SELECT x FROM t WHERE MATCH (a, b) AGAINST ('s' IN NATURAL LANGUAGE MODE) AND c = 1",
         u"[[MATCH(a,b) AGAINST (['s' IN [NATURAL [LANGUAGE  MODE]]])] AND [c = 1]]"},
        {u"SELECT MATCH (a) AGAINST ('+s -u' IN BOOLEAN MODE) FROM t", u"[MATCH(a) AGAINST (['+s -u' IN [BOOLEAN  MODE]])]"},
        {u"SELECT x FROM t WHERE MATCH (a) AGAINST (@q WITH QUERY EXPANSION) > 0.5",
         u"[[MATCH(a) AGAINST ([@q WITH [QUERY  EXPANSION]])] > 0.5]"},
        {u"SELECT x FROM t WHERE MATCH (a) AGAINST ('s')", u"[MATCH(a) AGAINST ('s')]"},
    };
    for (const ShapeCase& c : cases)
        ExpectShape(c);
    // Each text differs by one word from a form the grammar takes: WITHIN for AGAINST, FOO for
    // BOOLEAN, EXPLOSION for EXPANSION. The words themselves must therefore be checked, not only
    // their number and place.
    for (const char16_t* wrong : {u"SELECT x FROM t WHERE MATCH (a) WITHIN ('s')",
                                  u"SELECT x FROM t WHERE MATCH (a) AGAINST ('s' IN FOO MODE)",
                                  u"SELECT x FROM t WHERE MATCH (a) AGAINST ('s' WITH QUERY EXPLOSION)"}) {
        Parsed p(wrong);
        EXPECT_NE(p.result, 0) << Utf8(wrong);
    }
}

TEST(MySQLGrammar, LimitForms)
{
    // The comma form and the OFFSET form name their numbers in opposite order: LIMIT 5, 10 and
    // LIMIT 10 OFFSET 5 must both give offset 5 and row count 10. The last two rows place the
    // clause after a closing parenthesis and after a UNION, where it has to land on the outer
    // query.
    struct Case {
        const char16_t* text;
        const char16_t* offset;
        const char16_t* rowcount;
    } cases[] = {{u"SELECT a FROM t LIMIT 10", nullptr, u"10"},
                 {u"SELECT a FROM t LIMIT 5, 10", u"5", u"10"},
                 {u"SELECT a FROM t LIMIT 10 OFFSET 5", u"5", u"10"},
                 {u"SELECT a FROM t ORDER BY a LIMIT n OFFSET m FOR UPDATE", u"m", u"n"},
                 {u"(SELECT a FROM t ORDER BY a) LIMIT 1", nullptr, u"1"},
                 {u"SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 LIMIT 2", nullptr, u"2"}};
    for (const Case& c : cases) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        ASSERT_NE(p.query, nullptr);
        auto* limit = dynamic_cast<TLz_SelectLimitClause*>(p.query->_selectlimitclause);
        ASSERT_NE(limit, nullptr) << Utf8(c.text);
        // A missing offset is turned into an empty string on both sides, so a null field matches a
        // row that expects none, and an offset found where none is expected fails.
        EXPECT_EQ(limit->_offset ? Utf8(limit->_offset->SourceCode) : "", c.offset ? Utf8(c.offset) : "") << Utf8(c.text);
        ASSERT_NE(limit->_rowcount, nullptr);
        EXPECT_EQ(Utf8(limit->_rowcount->SourceCode), Utf8(c.rowcount)) << Utf8(c.text);
    }
}

TEST(MySQLGrammar, TailsBelongToTheWholeSetOperation)
{
    // Set operators group from the left: the tree is (a UNION ALL b) MINUS c, so the last operator
    // is at the root.
    Parsed p(u"SELECT a FROM t UNION ALL SELECT b FROM u MINUS SELECT c FROM v ORDER BY 1 LIMIT 3");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    ASSERT_NE(p.query, nullptr);
    EXPECT_EQ(p.query->op, sltMinus);
    // The ORDER BY is written after the last SELECT but is held by the root; the null check on the
    // left branch below shows that it was not attached there as well.
    EXPECT_NE(p.query->sortClause, nullptr);
    auto* left = dynamic_cast<TLz_SelectStmt*>(p.query->larg);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->op, sltUnionAll);
    EXPECT_EQ(left->sortClause, nullptr);
}

TEST(MySQLGrammar, SecondOrderByIsRefused)
{
    // The parentheses already hold a sorted query. A LIMIT after the same parentheses is accepted,
    // as LimitForms shows, so it is the second sort that is refused and not a tail as such.
    Parsed p(u"(SELECT a FROM t ORDER BY a) ORDER BY b");
    EXPECT_NE(p.result, 0);
}

TEST(MySQLGrammar, DataChangeForms)
{
    // LOW_PRIORITY, QUICK and IGNORE are the statement's modifiers, not a table and its alias.
    {
        Parsed p(u"UPDATE LOW_PRIORITY IGNORE t SET a = 1");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        auto* u = dynamic_cast<TLz_UpdateStmt*>(p.root);
        ASSERT_NE(u, nullptr);
        ASSERT_NE(u->_tableref, nullptr);
        EXPECT_EQ(Utf8(u->_tableref->name->AsText()), "t");
        EXPECT_EQ(u->_tableref->_newalias, nullptr);
        ASSERT_NE(u->_ndMySQLModifiers, nullptr);
        // The modifiers are kept as raw tokens in one node, so their count shows that both words
        // arrived there.
        EXPECT_EQ(u->_ndMySQLModifiers->RawTokenCount(), 2);
    }
    {
        Parsed p(u"DELETE LOW_PRIORITY QUICK IGNORE FROM t WHERE a = 1");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        auto* d = dynamic_cast<TLz_DeleteStmt*>(p.root);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->_ndMySQLModifiers, nullptr);
        EXPECT_EQ(d->_ndMySQLModifiers->RawTokenCount(), 3);
        EXPECT_EQ(d->_lstDeletedTables->Count(), 1);
    }
    {
        Parsed p(u"INSERT t VALUES (1), (2)");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        auto* i = dynamic_cast<TLz_InsertStmt*>(p.root);
        ASSERT_NE(i, nullptr);
        EXPECT_FALSE(i->WithInto);
        ASSERT_NE(i->targetList, nullptr);
        EXPECT_EQ(i->targetList->Count(), 2);
    }
    {
        Parsed p(u"INSERT INTO t SET a = 1, b = 2");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        auto* i = dynamic_cast<TLz_InsertStmt*>(p.root);
        ASSERT_NE(i, nullptr);
        ASSERT_NE(i->_stSet, nullptr);
        ASSERT_NE(i->_lstSetColumns, nullptr);
        EXPECT_EQ(i->_lstSetColumns->Count(), 2);
    }
    {
        Parsed p(u"DELETE t FROM t, u WHERE t.id = u.id");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        auto* d = dynamic_cast<TLz_DeleteStmt*>(p.root);
        ASSERT_NE(d, nullptr);
        // The name before FROM goes to the deleted tables and both names after FROM to the
        // referenced ones, so t is counted in each list.
        EXPECT_EQ(d->_lstDeletedTables->Count(), 1);
        EXPECT_EQ(d->_lstRefTables->Count(), 2);
    }
}

// GROUP_CONCAT's parts in the one argument of its call; CREATE DATABASE and TRUNCATE records.
TEST(MySQLGrammar, GroupConcatDatabaseAndTruncateNodes)
{
    {
        Parsed p(u"SELECT GROUP_CONCAT(DISTINCT a, b ORDER BY a DESC SEPARATOR ';') FROM t");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        ASSERT_NE(p.query, nullptr);
        auto* target = dynamic_cast<TLz_ResTarget*>(p.query->targetList->NodeAt(0));
        ASSERT_NE(target, nullptr);
        TLzCustomExpression* item = AsExpr(target->val);
        ASSERT_NE(item, nullptr);
        auto* call = dynamic_cast<TLz_FuncCall*>(item->lexpr);
        ASSERT_NE(call, nullptr);
        ASSERT_NE(call->args, nullptr);
        // The comma between a and b does not separate arguments of the call: there is one
        // argument, and a and b are the two entries of that node's own name list.
        ASSERT_EQ(call->args->Count(), 1);
        auto* parts = dynamic_cast<TLz_MySQLGroupConcat*>(call->args->NodeAt(0));
        ASSERT_NE(parts, nullptr);
        EXPECT_EQ(Utf8(parts->_stDistinct->SourceCode), "DISTINCT");
        EXPECT_EQ(parts->_lstNamelist->Count(), 2);
        ASSERT_NE(parts->_lstOrderbylist, nullptr);
        EXPECT_EQ(parts->_lstOrderbylist->Count(), 1);
        EXPECT_EQ(Utf8(parts->_stOrder->SourceCode), "ORDER");
        // The separator keeps its quotes, because the field holds the source token.
        EXPECT_EQ(Utf8(parts->_stSeparatorConst->SourceCode), "';'");
        EXPECT_EQ(Utf8(call->AsText()), "GROUP_CONCAT(DISTINCT a, b ORDER BY a DESC SEPARATOR ';')");
    }
    {
        Parsed p(u"CREATE DATABASE IF NOT EXISTS d CHARACTER SET x COLLATE y");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        auto* d = dynamic_cast<TLz_CreateDatabaseStmt*>(p.root);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->_stIf, nullptr);
        EXPECT_NE(d->_stExists, nullptr);
        EXPECT_EQ(Utf8(d->_stDbname->SourceCode), "d");
        ASSERT_NE(d->_ndCharacterSet, nullptr);
        // CHARACTER, SET and the name take the first three tokens, so the name is the third;
        // COLLATE is one word, so its name is the second.
        EXPECT_EQ(Utf8(d->_ndCharacterSet->token3->SourceCode), "x");
        ASSERT_NE(d->_ndCollate, nullptr);
        EXPECT_EQ(Utf8(d->_ndCollate->token2->SourceCode), "y");
    }
    {
        Parsed p(u"TRUNCATE TABLE db.t");
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        auto* t = dynamic_cast<TLz_TruncateTable*>(p.root);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->_stTable, nullptr);
        EXPECT_EQ(Utf8(t->_ndTableName->AsText()), "db.t");
    }
    {
        // TRUNCATE still names a column or a function.
        Parsed p(u"SELECT truncate FROM t WHERE TRUNCATE(a, 1) > 0");
        EXPECT_EQ(p.result, 0) << Utf8(p.errors);
    }
}

// The call a select list's first item makes.
TLz_FuncCall* FirstCall(const Parsed& p)
{
    // Null is returned at each step that does not fit, so the caller needs a single check. The
    // call is not the item itself: the item is an expression and the call is its left operand.
    if (!p.query || !p.query->targetList)
        return nullptr;
    auto* target = dynamic_cast<TLz_ResTarget*>(p.query->targetList->NodeAt(0));
    TLzCustomExpression* e = target ? AsExpr(target->val) : nullptr;
    return e ? dynamic_cast<TLz_FuncCall*>(e->lexpr) : nullptr;
}

TEST(MySQLGrammar, CastTypesKeepEachPartInItsField)
{
    // The fields column joins seven token texts with six bars, an absent token leaving its place
    // empty. DECIMAL( 10 , 2 ) has no sign word, so it reads |DECIMAL|(|10|,|2|). SIGNED alone
    // fills the first place and leaves the type name empty; with INTEGER both are filled.
    // Character-set words have no place in this string and show up only in asText.
    struct Case {
        const char16_t* text;
        const char* fields;  // signed|type|(|precision|,|scale|)
        const char* asText;
    } cases[] = {
        {u"SELECT CAST(a AS BINARY) FROM t", "|BINARY|||||", "BINARY"},
        {u"SELECT CAST(a AS date) FROM t", "|date|||||", "date"},
        {u"SELECT CAST(a AS DATETIME) FROM t", "|DATETIME|||||", "DATETIME"},
        {u"SELECT CAST(a AS TIME) FROM t", "|TIME|||||", "TIME"},
        {u"SELECT CAST(a AS CHAR) FROM t", "|CHAR|||||", "CHAR"},
        {u"SELECT CAST(a AS CHAR ( 12 )) FROM t", "|CHAR|(|12|||)", "CHAR(12)"},
        {u"SELECT CAST(a AS BINARY(16)) FROM t", "|BINARY|(|16|||)", "BINARY(16)"},
        {u"SELECT CAST(a AS DECIMAL( 10 , 2 )) FROM t", "|DECIMAL|(|10|,|2|)", "DECIMAL(10,2)"},
        {u"SELECT CAST(a AS SIGNED) FROM t", "SIGNED||||||", "SIGNED"},
        {u"SELECT CAST(a AS UNSIGNED) FROM t", "UNSIGNED||||||", "UNSIGNED"},
        {u"SELECT CAST(a AS signed   INTEGER) FROM t", "signed|INTEGER|||||", "signed INTEGER"},
        {u"SELECT CONVERT(a, UNSIGNED INTEGER) FROM t", "UNSIGNED|INTEGER|||||", "UNSIGNED INTEGER"},
        {u"SELECT CONVERT(a, DECIMAL(5,1)) FROM t", "|DECIMAL|(|5|,|1|)", "DECIMAL(5,1)"},
        {u"SELECT CAST(a AS CHAR(2) CHARSET utf8mb4) FROM t", "|CHAR|(|2|||)", "CHAR(2) CHARSET utf8mb4"},
        {u"SELECT CAST(a AS CHAR CHARACTER SET latin1) FROM t", "|CHAR|||||", "CHAR CHARACTER SET latin1"},
    };
    auto text = [](const TSourceToken* t) { return t ? Utf8(t->SourceCode) : std::string(); };
    for (const Case& c : cases) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLz_FuncCall* call = FirstCall(p);
        ASSERT_NE(call, nullptr) << Utf8(c.text);
        ASSERT_NE(call->args, nullptr);
        TLz_Node* type = nullptr;
        // The two functions store the type in different places, so it is fetched here and then
        // checked by the same code for both.
        if (call->FuncType == fntCast) {
            // CAST has one argument holding the value, AS and the type.
            ASSERT_EQ(call->args->Count(), 1) << Utf8(c.text);
            auto* arg = dynamic_cast<TLz_CastArg*>(call->args->NodeAt(0));
            ASSERT_NE(arg, nullptr) << Utf8(c.text);
            EXPECT_EQ(Utf8(arg->_ndexpr->AsText()), "a");
            EXPECT_EQ(text(arg->_stAs), "AS");
            type = arg->_ndCastTypename;
        } else {
            // CONVERT has the value and the type as its two arguments.
            EXPECT_EQ(call->FuncType, fntConvert) << Utf8(c.text);
            ASSERT_EQ(call->args->Count(), 2) << Utf8(c.text);
            EXPECT_EQ(call->castExpr(), call->args->NodeAt(0));
            type = call->args->NodeAt(1);
        }
        auto* t = dynamic_cast<_TMySQLCastTypename*>(type);
        ASSERT_NE(t, nullptr) << Utf8(c.text);
        EXPECT_EQ(t->Nodetype(), T_MySQLCastTypename);
        const std::string fields = text(t->_stSigned) + "|" + text(t->_stTypename) + "|" + text(t->_stLParen) + "|" +
                                   text(t->_stPrecision) + "|" + text(t->_stComma) + "|" + text(t->_stScale) + "|" +
                                   text(t->_stRParen);
        EXPECT_EQ(fields, c.fields) << Utf8(c.text);
        EXPECT_EQ(Utf8(t->AsText()), c.asText) << Utf8(c.text);
    }
}

// A column's type carries its kind and every written part in its own field: length, precision and
// scale, UNSIGNED, ZEROFILL, the character-set words and the ENUM or SET values.
TEST(MySQLGrammar, ColumnTypesFillTheirFields)
{
    // The precision place also holds a plain length or display width, as in VARCHAR(40) and
    // INT(11). The last place is the number of ENUM or SET values, 0 when there is no list.
    // INT(11) UNSIGNED ZEROFILL therefore reads 11, no scale, UNSIGNED, ZEROFILL, no character-set
    // words, 0. Some kinds do not identify the written type: VARBINARY is recorded as lfdbinary,
    // and BOOLEAN and LONG share lfdGeneric.
    struct Case {
        const char16_t* type;
        TLzFieldDataType kind;
        const char* fields;  // precision|scale|unsigned|zerofill|character-set words|values
        const char* asText;
    } cases[] = {
        {u"INT(11) UNSIGNED ZEROFILL", lfdInt, "11||UNSIGNED|ZEROFILL||0", "INT(11) UNSIGNED ZEROFILL"},
        {u"bigint unsigned", lfdBigInt, "||unsigned|||0", "bigint unsigned"},
        {u"TINYINT(1)", lfdTinyInt, "1|||||0", "TINYINT(1)"},
        {u"MEDIUMINT", lfdMediumInt, "|||||0", "MEDIUMINT"},
        {u"DECIMAL(10,2) UNSIGNED", lfddecimal, "10|2|UNSIGNED|||0", "DECIMAL(10,2) UNSIGNED"},
        {u"DOUBLE", lfdDouble, "|||||0", "DOUBLE"},
        {u"VARCHAR(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin", lfdVarchar,
         "40||||CHARACTER SET utf8mb4 COLLATE utf8mb4_bin|0", "VARCHAR(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"},
        {u"CHAR(2) BINARY", lfdChar, "2||||BINARY|0", "CHAR(2) BINARY"},
        {u"ENUM('new','paid',  'sent')", lfdEnum, "|||||3", "ENUM('new', 'paid', 'sent')"},
        {u"SET('a','b') CHARACTER SET latin1", lfdMySQLSet, "||||CHARACTER SET latin1|2",
         "SET('a', 'b') CHARACTER SET latin1"},
        {u"DATETIME", lfdDatetime, "|||||0", "DATETIME"},
        {u"TIME", lfdTime, "|||||0", "TIME"},
        {u"YEAR(4)", lfdYear, "4|||||0", "YEAR(4)"},
        {u"MEDIUMTEXT", lfdmediumtext, "|||||0", "MEDIUMTEXT"},
        {u"LONGBLOB", lfdlongblob, "|||||0", "LONGBLOB"},
        {u"VARBINARY(16)", lfdbinary, "16|||||0", "VARBINARY(16)"},
        {u"BOOLEAN", lfdGeneric, "|||||0", "BOOLEAN"},
        {u"NATIONAL CHAR(3) ASCII", lfdChar, "3||||ASCII|0", "NATIONAL CHAR(3) ASCII"},
        {u"national varchar(5)", lfdVarchar, "5|||||0", "national varchar(5)"},
        {u"CHAR VARYING(10)", lfdChar, "10|||||0", "CHAR VARYING(10)"},
        {u"NATIONAL CHAR VARYING(4)", lfdChar, "4|||||0", "NATIONAL CHAR VARYING(4)"},
        {u"NCHAR VARYING(2) UNICODE", lfdChar, "2||||UNICODE|0", "NCHAR VARYING(2) UNICODE"},
        {u"LONG VARCHAR", lfdlongvarchar, "|||||0", "LONG VARCHAR"},
        {u"LONG VARBINARY", lfdlongvarbinary, "|||||0", "LONG VARBINARY"},
        {u"LONG", lfdGeneric, "|||||0", "LONG"},
    };
    auto text = [](const TSourceToken* t) { return t ? Utf8(t->SourceCode) : std::string(); };
    for (const Case& c : cases) {
        // A type is not a statement, so it is wrapped in a table with the single column c, which
        // is then element 0.
        const std::u16string sql = u"CREATE TABLE t (c " + std::u16string(c.type) + u")";
        Parsed p(sql);
        ASSERT_EQ(p.result, 0) << Utf8(sql) << Utf8(p.errors);
        auto* table = dynamic_cast<TLz_CreateTableStmt*>(p.root);
        ASSERT_NE(table, nullptr) << Utf8(sql);
        auto* column = dynamic_cast<TLzColumnDef*>(table->element_list->NodeAt(0));
        ASSERT_NE(column, nullptr) << Utf8(sql);
        TLz_TypeName* t = column->ColumnType();
        ASSERT_NE(t, nullptr) << Utf8(sql);
        EXPECT_EQ(t->ft, c.kind) << Utf8(sql);
        std::string bau;
        // The words sit in five token fields, which CHARACTER SET utf8mb4 COLLATE utf8mb4_bin
        // fills completely; unused ones are null and skipped. A type without such words may have
        // no node at all, which leaves the text empty.
        if (t->_stBau)
            for (TSourceToken* w : {t->_stBau->token1, t->_stBau->token2, t->_stBau->token3, t->_stBau->token4,
                                    t->_stBau->token5})
                if (w)
                    bau += (bau.empty() ? "" : " ") + text(w);
        const std::string fields = text(t->_stPrecision) + "|" + text(t->_stScale) + "|" + text(t->_stUnsigned) + "|" +
                                   text(t->_stZerofill) + "|" + bau + "|" +
                                   std::to_string(t->_ndList ? t->_ndList->Count() : 0);
        EXPECT_EQ(fields, c.fields) << Utf8(sql);
        // No word may be left over as a raw token: a part that was read but not sorted into a
        // field would show here even if the text came out right.
        EXPECT_EQ(t->RawTokenCount(), 0) << Utf8(sql);
        // Values of a list are written with a comma and a blank between them, precision and scale
        // with a comma alone.
        EXPECT_EQ(Utf8(t->AsText()), c.asText) << Utf8(sql);
    }
}

// A bind variable reaches the grammar as a name that remembers it is a bind variable.
TEST(MySQLGrammar, BindVariableIsReadAsAName)
{
    Parsed p(u"SELECT a FROM t WHERE b = :x");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    TSourceToken* var = p.split.Find(u":x");
    ASSERT_NE(var, nullptr);
    // TokenCode is a plain identifier after the parse, while TokenType and the node type still say
    // bind variable, so code that needs the difference must ask those two.
    EXPECT_EQ(var->TokenCode, TC_IDENT);
    EXPECT_EQ(var->More().Fmt().nodetype, T_BindV);
    EXPECT_EQ(var->TokenType, ttBindVar);
}

// A syntax error is reported once: the token where the grammar stopped (or "end of input", with
// no position, for a statement cut short), its place, and the upper-cased names of what could
// have stood there, each followed by one blank.
TEST(MySQLDriver, ReportsTheFirstErrorOnce)
{
    // x is the line and y the column, both counted from 1. In the second WHERE case the text
    // before a takes 22 places, so the second < is at column 29; in the UPDATE the a after ORDER
    // is at 38. An empty expectedPart is found in any message, so that row checks no name.
    struct Case {
        const char16_t* text;
        const char16_t* at;
        int x, y;
        const char16_t* expectedPart;  // a name the expected text lists
    } cases[] = {{u"SELECT a FROM", u"end of input", -1, -1, u"IDENTIFIER "},
                 {u"SELECT a FROM t WHERE", u"end of input", -1, -1, u"NOT "},
                 {u"SELECT a FROM t WHERE a < b < c", u"<", 1, 29, u""},
                 {u"UPDATE t SET a = 1 WHERE b = 2 ORDER a", u"a", 1, 38, u"BY "}};
    for (const Case& c : cases) {
        // Parsed folds its reports into one string and drops the positions, so this test drives
        // the parser itself to count the reports and see their places.
        TMySQLSplit split(c.text);
        TLzParserMySQLSql parser(nullptr);
        std::vector<std::tuple<std::u16string, std::u16string, int, int>> reports;
        parser.OnParseErrorHandle = [&](TLzParseErrorType, const std::u16string& msg, const std::u16string& at, int x,
                                        int y) { reports.emplace_back(msg, at, x, y); };
        parser.SetSourceTokenList(split.k.SqlStatements()->GetStatement(0)->SourceTokenList());
        parser.curtokenpos = 0;
        EXPECT_EQ(parser.yyparse(), 1) << Utf8(c.text);
        ASSERT_EQ(reports.size(), 1u) << Utf8(c.text);
        const auto& [msg, at, x, y] = reports[0];
        EXPECT_EQ(Utf8(at), Utf8(c.at)) << Utf8(c.text);
        EXPECT_EQ(x, c.x) << Utf8(c.text);
        EXPECT_EQ(y, c.y) << Utf8(c.text);
        ASSERT_FALSE(msg.empty()) << Utf8(c.text);
        EXPECT_EQ(msg.back(), u' ') << Utf8(c.text) << " " << Utf8(msg);
        EXPECT_EQ(Utf8(msg), Utf8(LzUpperCase(msg))) << Utf8(c.text);
        // The wanted name is given with its trailing blank, so it cannot match the beginning of a
        // longer name.
        EXPECT_NE(msg.find(c.expectedPart), std::u16string::npos) << Utf8(c.text) << " " << Utf8(msg);
    }
}

// DEFAULT CURRENT_TIMESTAMP and ON UPDATE ... written straight after a bare TIMESTAMP belong to the
// type; anything else after it (NOT NULL, another default, a length) keeps the column's constraints.
TEST(MySQLGrammar, TimestampAttributesBelongToTheType)
{
    // The attrs and constraints columns show on which side of the type each clause ends up. For
    // TIMESTAMP ON UPDATE NOW() NOT NULL the type has one attribute and one constraint is left;
    // with NOT NULL written first, both it and the DEFAULT stay constraints. A length, on the type
    // or in CURRENT_TIMESTAMP(6), also keeps the default with the column.
    struct Case {
        const char16_t* column;
        const char* attrs;   // the type's timestamp attributes, "|" between them
        int constraints;     // the column's constraints left
        const char* asText;  // the type's text
    } cases[] = {
        {u"ts TIMESTAMP DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP",
         "DEFAULT CURRENT_TIMESTAMP|ON UPDATE CURRENT_TIMESTAMP", 0,
         "TIMESTAMP DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP"},
        {u"ts timestamp default now ( ) on update current_timestamp()", "default now ( )|on update current_timestamp ( )",
         0, "timestamp default now() on update current_timestamp()"},
        {u"ts TIMESTAMP ON UPDATE NOW() NOT NULL", "ON UPDATE NOW ( )", 1, "TIMESTAMP ON UPDATE NOW()"},
        {u"ts TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP", "", 2, "TIMESTAMP"},
        {u"ts TIMESTAMP DEFAULT 0", "", 1, "TIMESTAMP"},
        {u"ts TIMESTAMP DEFAULT '2000-01-01 00:00:00' ON UPDATE CURRENT_TIMESTAMP", "", 2, "TIMESTAMP"},
        {u"ts TIMESTAMP(6) DEFAULT CURRENT_TIMESTAMP(6)", "", 1, "TIMESTAMP(6)"},
        {u"ts DATETIME DEFAULT CURRENT_TIMESTAMP", "", 1, "DATETIME"},
        {u"ts TIMESTAMP DEFAULT CURRENT_TIMESTAMP(6)", "", 1, "TIMESTAMP"},
    };
    for (const Case& c : cases) {
        const std::u16string sql = u"CREATE TABLE t (" + std::u16string(c.column) + u", n INT)";
        Parsed p(sql);
        ASSERT_EQ(p.result, 0) << Utf8(sql) << Utf8(p.errors);
        auto* table = dynamic_cast<TLz_CreateTableStmt*>(p.root);
        ASSERT_NE(table, nullptr) << Utf8(sql);
        auto* column = dynamic_cast<TLzColumnDef*>(table->element_list->NodeAt(0));
        ASSERT_NE(column, nullptr) << Utf8(sql);
        TLz_TypeName* t = column->ColumnType();
        std::string attrs;
        // The list may be null for a type without attributes; the test in the loop condition then
        // leaves attrs empty, as those rows expect.
        for (int i = 0; t->_lstMySQLTimestampAttrs && i < t->_lstMySQLTimestampAttrs->Count(); ++i) {
            auto* a = dynamic_cast<TLz_DummyNode*>(t->_lstMySQLTimestampAttrs->NodeAt(i));
            ASSERT_NE(a, nullptr) << Utf8(sql);
            std::string words;
            // ON UPDATE NOW ( ) uses all five tokens, parentheses included; shorter forms leave
            // the last ones null. The blanks around the parentheses in the expected attributes
            // come from this join, not from the source.
            for (TSourceToken* w : {a->token1, a->token2, a->token3, a->token4, a->token5})
                if (w)
                    words += (words.empty() ? "" : " ") + Utf8(w->SourceCode);
            attrs += (attrs.empty() ? "" : "|") + words;
        }
        EXPECT_EQ(attrs, c.attrs) << Utf8(sql);
        TLz_List* left = column->RawColumnConstraintList;
        EXPECT_EQ(left ? left->Count() : 0, c.constraints) << Utf8(sql);
        EXPECT_EQ(Utf8(t->AsText()), c.asText) << Utf8(sql);
    }
}

// Attribute words in an order the fields cannot hold stay the type's words, in source order.
TEST(MySQLGrammar, UnusualTypeAttributeOrderKeepsItsWords)
{
    // The counterpart of INT(11) UNSIGNED ZEROFILL in the table of column types, which fills both
    // fields. With the words swapped neither field is set, so code that looks for UNSIGNED must
    // also look through the raw tokens.
    Parsed p(u"CREATE TABLE t (c INT ZEROFILL UNSIGNED)");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* table = dynamic_cast<TLz_CreateTableStmt*>(p.root);
    ASSERT_NE(table, nullptr);
    TLz_TypeName* t = dynamic_cast<TLzColumnDef*>(table->element_list->NodeAt(0))->ColumnType();
    EXPECT_EQ(t->_stUnsigned, nullptr);
    EXPECT_EQ(t->_stZerofill, nullptr);
    ASSERT_EQ(t->RawTokenCount(), 2);
    EXPECT_EQ(Utf8(t->RawToken(0)->SourceCode), "ZEROFILL");
    EXPECT_EQ(Utf8(t->RawToken(1)->SourceCode), "UNSIGNED");
}

// The values of CAST and CONVERT name columns as any other argument does; the type names nothing.
TEST(MySQLGrammar, CastValuesAreColumns)
{
    // The statement is built here directly rather than taken from a TMySQLSplit, so the dialect is
    // registered first.
    RegisterMySQLForTests();
    TSelectSqlStatement stmt(DbVMysql);
    stmt.SetRawSqlText(u"SELECT CAST(total AS CHAR(12)), CONVERT(qty, SIGNED), CAST(o.paid AS DATE) FROM orders o");
    ASSERT_EQ(stmt.Parse(), 0);
    stmt.InspectDBObject();
    std::vector<std::string> fields;
    // Other kinds of object are passed over, and a column is recorded without its qualifier:
    // o.paid gives paid.
    for (auto& o : stmt.InspectedDBObjs())
        if (o->ObjType == ttObjField)
            fields.push_back(Utf8(o->ObjName));
    // Sorting frees the test from the order in which the objects are found. CHAR, SIGNED or DATE
    // would appear as an extra entry if a type were taken for a column.
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, (std::vector<std::string>{"paid", "qty", "total"}));
}

// A join in parentheses may be named, with or without AS: the name is the nested join's.
TEST(MySQLGrammar, ParenthesisedJoinTakesAnAlias)
{
    for (const char16_t* text : {u"SELECT a FROM (t JOIN u ON c) AS j", u"SELECT a FROM (t JOIN u ON c) j"}) {
        Parsed p(text);
        ASSERT_EQ(p.result, 0) << Utf8(p.errors);
        ASSERT_NE(p.query, nullptr);
        ASSERT_NE(p.query->fromClause, nullptr);
        auto* join = dynamic_cast<TLz_JoinExpr*>(p.query->fromClause->NodeAt(0));
        ASSERT_NE(join, nullptr) << Utf8(text);
        EXPECT_EQ(join->jointype, JOIN_NESTED);
        ASSERT_NE(join->newalias, nullptr);
        EXPECT_EQ(Utf8(join->newalias->aliastext()), "j");
    }
}

TEST(MySQLGrammar, SyntaxErrors)
{
    // Several texts sit next to an accepted form. This grammar takes a chained = but not a chained
    // < or LIKE. In CAST it wants both precision and scale: DECIMAL(10,2) passes in the table of
    // cast types, DECIMAL(10) and a bare DECIMAL do not. CHAR takes one length, which must be a
    // number. A single table in parentheses is refused, while a join in parentheses is taken.
    const char16_t* texts[] = {
        u"SELECT a FROM t WHERE a < b < c",
        u"SELECT a FROM t WHERE a LIKE b LIKE c",
        u"SELECT a 'b' FROM t",
        u"SELECT a FROM (t)",
        u"SELECT a FROM t USE INDEX ()",
        u"INSERT QUICK INTO t VALUES (1)",
        u"INSERT INTO t VALUES (1) ON DUPLICATE KEY a = 1",
        u"SELECT CAST(x AS DECIMAL(10)) FROM t",
        u"SELECT CAST(x AS DECIMAL) FROM t",
        u"SELECT CAST(x AS CHAR(10, 2)) FROM t",
        u"SELECT CAST(x AS VARCHAR(10)) FROM t",
        u"SELECT CAST(x AS INTEGER) FROM t",
        u"SELECT CONVERT(x, SIGNED INTEGER(4)) FROM t",
        u"SELECT CAST(x AS CHAR(n)) FROM t",
        u"SELECT GROUP_CONCAT(a SEPARATOR b) FROM t",
    };
    for (const char16_t* text : texts) {
        Parsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
        // A refusal has to carry a message as well; a nonzero result alone would leave the caller
        // without a reason.
        EXPECT_FALSE(p.errors.empty()) << Utf8(text);
    }
}

}  // namespace

namespace {

// Runs the statement model on the first statement, not the grammar alone as Parsed does. The
// result is null if that statement is not an INSERT. ParseStatement's answer is not looked at, so
// the checks on the fields have to reveal a failed parse. The pointer comes from split's own list:
// keep split alive while using it.
TInsertSqlStatement* ParsedInsert(TMySQLSplit& split)
{
    auto* s = dynamic_cast<TInsertSqlStatement*>(split.k.SqlStatements()->GetStatement(0));
    if (s)
        s->ParseStatement(nullptr, false);
    return s;
}

// The statement model of MySQL's INSERT forms: the VALUES rows one field list each, and the
// assignments of INSERT ... SET.
TEST(MySQLInsertModel, RowsAndSetColumns)
{
    TMySQLSplit rows(u"INSERT INTO t (a, b) VALUES (1, 'x'),(2 , f(y));");
    TInsertSqlStatement* s = ParsedInsert(rows);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ValueType, ivtValue);
    ASSERT_EQ(s->MultiValues().size(), 2u);
    EXPECT_EQ(s->MultiValues()[0]->Count(), 2);
    // The comma before a row is kept with that row, so the first row has none.
    EXPECT_EQ(s->MultiValues()[0]->TokenBefore, nullptr);
    ASSERT_NE(s->MultiValues()[1]->TokenBefore, nullptr);
    EXPECT_EQ(Utf8(s->MultiValues()[1]->TokenBefore->SourceCode), ",");
    EXPECT_EQ(Utf8(s->MultiValueListText()), "(1,'x'),(2,f(y))");

    TMySQLSplit set(u"INSERT t SET a = 1, b = 'x';");
    s = ParsedInsert(set);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ValueType, ivtMySQLSetColumns);
    EXPECT_EQ(s->SetColumns().Count(), 2);
    // The assignments are held apart from the rows, so a caller must look at ValueType before
    // choosing a list.
    EXPECT_TRUE(s->MultiValues().empty());
    // Stacked as UPDATE's SET list is by default.
    EXPECT_EQ(Utf8(s->MySQLSetColumnsText()), "a = 1,\r\nb = 'x'");
}

}  // namespace

namespace {

// A table of the statement model carries its index hints and writes them after its alias.
TEST(MySQLTableModel, IndexHintsBelongToTheTable)
{
    TMySQLSplit split(u"SELECT a FROM orders o USE INDEX (i1, i2) IGNORE KEY FOR ORDER BY (i3) WHERE a = 1;");
    TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(0);
    ASSERT_NE(s, nullptr);
    s->ParseStatement(nullptr, false);
    ASSERT_GT(s->Tables().Count(), 0);
    TLzTable* t = s->Tables().Items(0);
    ASSERT_NE(t->MySQLHints(), nullptr);
    // Two hints, though three indexes are named: i1 and i2 belong to the same USE INDEX.
    EXPECT_EQ(t->MySQLHints()->Count(), 2);
    // The hint's own FOR ORDER BY stays with the table and is not taken for the query's sort; the
    // blank before each parenthesis is dropped.
    EXPECT_EQ(Utf8(t->AsText()), "orders o USE INDEX(i1,i2) IGNORE KEY FOR ORDER BY(i3)");
}

}  // namespace

namespace {

// Nesting deeper than the parser's stack fails the statement with the stack-overflow message
// and no syntax report; the statement is then written as typed.
TEST(MySQLDriver, DeepNestingOverflowsTheStack)
{
    // The parentheses balance and the condition inside is plain, so depth is the only reason to
    // fail. 1200 levels must stay above what the parser's stack can hold; if that stack grows, the
    // number has to grow with it.
    const std::u16string text =
        u"SELECT 1 FROM t WHERE " + std::u16string(1200, u'(') + u"a = 1" + std::u16string(1200, u')') + u";";
    TMySQLSplit split(text);
    TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(0);
    EXPECT_NE(s->ParseStatement(nullptr, false), 0);
    EXPECT_NE(s->ErrorMessages().find(u"yyparse stack overflow"), std::u16string::npos) << Utf8(s->ErrorMessages());
    EXPECT_EQ(MySQLWords(FormatMySQL(text)), MySQLWords(text));
}

}  // namespace
