// Constraint states, the reference clause's MATCH and ON DELETE / ON UPDATE, the CASCADE / KEEP
// INDEX / DROP INDEX tail, the ENABLE / DISABLE clause that ends ALTER TABLE, the ALTER TABLE
// action texts, and SET TRANSACTION read as a statement rather than a SQL*Plus setting.
#include <gtest/gtest.h>

#include <string>

#include "DdlTestSupport.h"
#include "tree/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtFields.h"
#include "tree/DummyNode.h"
#include "tree/DdlNodes.h"
#include "tree/OracleConstraintState.h"
#include "model/OracleUsingIndexClause.h"

namespace {

// Reads out-of-line constraint 0 of a parsed CREATE TABLE. A statement of another type records a
// failure here and gives nullptr, while a table without such a constraint gives nullptr silently,
// so a caller that goes on to dereference relies on its own check or on SQL known to hold a
// constraint.
TLzConstraint* FirstTableConstraint(const ParsedStatement& p)
{
    auto* c = p.As<TCreateTableSqlStatement>();
    EXPECT_NE(c, nullptr);
    if (!c || c->TableConstraints.empty())
        return nullptr;
    return c->TableConstraints.Items(0);
}

// Both positions count from zero. The way down is field, then its orignode, then the column
// definition's own constraint list, and a gap at any step gives nullptr without recording a
// failure, so reporting is left to the caller's assertion.
TLzConstraint* ColumnConstraint(const ParsedStatement& p, int column, int index)
{
    auto* c = p.As<TCreateTableSqlStatement>();
    // The count is tested before Items is called, so a one-column table asked for column 1 stops
    // here, as 1 <= 1, and is not read past its end.
    if (!c || c->Fields().Count() <= column)
        return nullptr;
    auto* def = dynamic_cast<TLzColumnDef*>(c->Fields().Items(column)->orignode);
    return def && def->ColumnConstraintList().Count() > index ? def->ColumnConstraintList().GetConstraint(index) : nullptr;
}

// Takes a null constraint, so the result of the two lookups above can be passed straight in. A
// constraint without state, or with i items or fewer, gives nullptr; tests that dereference the
// result at once assert the count first or use SQL known to have the item.
_TOracleConstraintStateItem* StateItem(TLzConstraint* c, int i)
{
    auto* state = c ? dynamic_cast<_TOracleConstraintState*>(c->_ndOracleConstraintState) : nullptr;
    if (!state || !state->_lstItems || state->_lstItems->Count() <= i)
        return nullptr;
    return dynamic_cast<_TOracleConstraintStateItem*>(state->_lstItems->NodeAt(i));
}

// Zero stands both for a constraint without state and for a null constraint. The table-driven test
// below needs that for actions such as RENAME COLUMN, which have no constraint to look up; where
// the constraint itself matters, a test has to assert it separately.
int StateCount(TLzConstraint* c)
{
    auto* state = c ? dynamic_cast<_TOracleConstraintState*>(c->_ndOracleConstraintState) : nullptr;
    return state && state->_lstItems ? state->_lstItems->Count() : 0;
}

// Checks the statement's type and that its parse result is 0. Both are EXPECTs, so the test goes
// on after a failure and the returned pointer can be null.
TAlterTableStatement* Alter(const ParsedStatement& p)
{
    auto* a = p.As<TAlterTableStatement>();
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(p.result, 0);
    return a;
}

// The one action of an ALTER TABLE statement; nil (with the failure recorded) otherwise.
TLzAlterTableOption* OnlyAction(const ParsedStatement& p)
{
    TAlterTableStatement* a = Alter(p);
    if (!a)
        return nullptr;
    // The expectation records a wrong count, and the condition below keeps element 0 from being
    // read when the list is empty. An ALTER TABLE made up of an ENABLE / DISABLE clause alone has
    // no actions, so tests of that form call Alter instead.
    EXPECT_EQ(a->AlterTableOptionList().size(), 1u);
    return a->AlterTableOptionList().size() == 1 ? a->AlterTableOptionList()[0] : nullptr;
}

// The closing clause hangs on the statement's root node and not in its list of actions. Nothing is
// recorded when it is missing, because several tests expect exactly that: the words were taken as
// a constraint's state.
_TOracleEnable_disable_clause* EnableClause(const ParsedStatement& p)
{
    auto* a = p.As<TAlterTableStatement>();
    auto* root = a ? a->AlterRoot() : nullptr;
    return root ? dynamic_cast<_TOracleEnable_disable_clause*>(root->_ndOpt_enable_disable_clauses) : nullptr;
}

}  // namespace

// Each state word or clause is one item, written one a line, with exactly its fields set.
TEST(DdlConstraintState, ItemsAndTheirTexts)
{
    ParsedStatement p(u"create table t (a number constraint a_uk unique not deferrable initially immediate, "
                      u"b number, constraint t_ck check (b > 0) initially deferred enable novalidate, "
                      u"c number check (c < 9) deferrable rely)");
    TLzConstraint* unique = ColumnConstraint(p, 0, 0);
    ASSERT_NE(unique, nullptr);
    EXPECT_EQ(unique->ConstraintType, ctUnique);
    // Four words make two items, since NOT belongs to DEFERRABLE and INITIALLY to IMMEDIATE. The
    // count is asserted first because the lines below dereference items 0 and 1 without a check.
    ASSERT_EQ(StateCount(unique), 2);
    EXPECT_NE(StateItem(unique, 0)->_stNot, nullptr);
    EXPECT_NE(StateItem(unique, 0)->_stDeferrable, nullptr);
    EXPECT_NE(StateItem(unique, 1)->_stImmediate, nullptr);
    // The same state has two texts: the node's AsText puts a line break between items, while
    // StateText joins them with a space.
    EXPECT_EQ(Utf8(unique->_ndOracleConstraintState->AsText()), "not deferrable\r\ninitially immediate");
    EXPECT_EQ(Utf8(unique->StateText()), "not deferrable initially immediate");

    TLzConstraint* check = FirstTableConstraint(p);
    ASSERT_NE(check, nullptr);
    // INITIALLY DEFERRED is one item, but ENABLE and NOVALIDATE are one each, which makes three.
    ASSERT_EQ(StateCount(check), 3);
    _TOracleConstraintStateItem* deferred = StateItem(check, 0);
    EXPECT_NE(deferred->_stInitially, nullptr);
    EXPECT_NE(deferred->_stdeferred, nullptr);
    // DEFERRED and DEFERRABLE have separate fields, so an item for INITIALLY DEFERRED must leave
    // the DEFERRABLE field and its NOT empty.
    EXPECT_EQ(deferred->_stNot, nullptr);
    EXPECT_EQ(deferred->_stDeferrable, nullptr);
    EXPECT_EQ(Utf8(deferred->AsText()), "initially deferred");
    EXPECT_NE(StateItem(check, 1)->_stEnableDisable, nullptr);
    EXPECT_NE(StateItem(check, 2)->_stNoValidate, nullptr);

    // Column c has index 2 although the table constraint t_ck is written between b and c:
    // out-of-line constraints do not count among the fields.
    TLzConstraint* rely = ColumnConstraint(p, 2, 0);
    // This also covers a null constraint, for which the count would be 0.
    ASSERT_EQ(StateCount(rely), 2);
    EXPECT_EQ(Utf8(StateItem(rely, 0)->AsText()), "deferrable");
    EXPECT_NE(StateItem(rely, 1)->_stRely, nullptr);
}

// USING INDEX with a name, with its own CREATE INDEX (parsed into a statement of its own), with
// index properties, USING NO INDEX; EXCEPTIONS INTO.
TEST(DdlConstraintState, UsingIndexAndExceptionsItems)
{
    ParsedStatement named(u"create table t (a number, constraint t_pk primary key (a) using index t_pk_ix)");
    // One assertion on the item is enough here, because a missing constraint, a missing state and
    // an empty list all arrive as nullptr.
    auto* item = StateItem(FirstTableConstraint(named), 0);
    ASSERT_NE(item, nullptr);
    auto* usingIndex = dynamic_cast<_TOracleUsingIndexClause*>(item->_ndUsingIndexClause);
    ASSERT_NE(usingIndex, nullptr);
    ASSERT_NE(usingIndex->_ndIndex, nullptr);
    EXPECT_EQ(Utf8(usingIndex->AsText()), "using index t_pk_ix");

    ParsedStatement inner(u"create table t (a number, b number, constraint t_pk primary key (a, b) "
                          u"using index (create unique index t_pk_ix on t (a, b desc) tablespace ix) exceptions into bad_rows)");
    TLzConstraint* pk = FirstTableConstraint(inner);
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->ConstraintType, ctPrimarykey);
    EXPECT_EQ(Utf8(pk->ConstraintName), "t_pk");
    // USING INDEX with its whole parenthesised CREATE INDEX is a single item, and EXCEPTIONS INTO
    // is the second. The comma and TABLESPACE inside the parentheses must not end the item early.
    ASSERT_EQ(StateCount(pk), 2);
    usingIndex = dynamic_cast<_TOracleUsingIndexClause*>(StateItem(pk, 0)->_ndUsingIndexClause);
    ASSERT_NE(usingIndex, nullptr);
    // The clause keeps the inner CREATE INDEX twice: as a node of the syntax tree and, in the next
    // check, as a statement object.
    ASSERT_NE(usingIndex->_ndCreateIndexStmt, nullptr);
    ASSERT_NE(usingIndex->CreateIndexStmt, nullptr);  // the statement's parse read the inner CREATE INDEX
    EXPECT_TRUE(usingIndex->CreateIndexStmt->IsParsed);
    EXPECT_NE(StateItem(pk, 1)->_ndExceptionsClause, nullptr);
    EXPECT_EQ(Utf8(StateItem(pk, 1)->AsText()), "exceptions into bad_rows");

    ParsedStatement properties(u"alter table t add constraint t_uk unique (a) using index tablespace ix pctfree 5");
    TLzAlterTableOption* ukAction = OnlyAction(properties);
    ASSERT_NE(ukAction, nullptr);
    // Under ALTER TABLE the constraint is reached through the action, since the lookups used above
    // accept only a CREATE TABLE statement.
    TLzConstraint* uk = ukAction->_OracleTableConstraint;
    ASSERT_NE(uk, nullptr);
    usingIndex = dynamic_cast<_TOracleUsingIndexClause*>(StateItem(uk, 0)->_ndUsingIndexClause);
    ASSERT_NE(usingIndex, nullptr);
    // TABLESPACE and PCTFREE after USING INDEX are properties of the index. PCTFREE is also an
    // ALTER TABLE action in its own right, so OnlyAction finding a single action shows that it was
    // not split off here.
    EXPECT_NE(usingIndex->_ndIndexProperties, nullptr);

    ParsedStatement none(u"create table t (a number primary key using no index)");
    usingIndex = dynamic_cast<_TOracleUsingIndexClause*>(StateItem(ColumnConstraint(none, 0, 0), 0)->_ndUsingIndexClause);
    ASSERT_NE(usingIndex, nullptr);
    EXPECT_EQ(Utf8(usingIndex->AsText()), "using no index");
}

// REFERENCES: the match kind, which ON clauses were written and what each does; the action
// node keeps the words in text order.
TEST(DdlConstraintState, ReferenceClause)
{
    ParsedStatement plain(u"create table c (p number references p)");
    TLzConstraint* ref = ColumnConstraint(plain, 0, 0);
    ASSERT_NE(ref, nullptr);
    TLzConstraintRefClause* r = ref->RefClause();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Utf8(r->q_name->AsText()), "p");
    // With no columns after the table name column_list is null, yet the three nodes checked at the
    // end of this block still exist. Whether a part was written must therefore be read from
    // column_list, KeyMatch and KeyAction, not from the presence of those nodes.
    EXPECT_EQ(r->column_list, nullptr);
    EXPECT_EQ(r->KeyMatch, ckmNone);
    EXPECT_EQ(r->KeyAction, catNone);
    // NO ACTION is also the value for a clause that was left out. Only KeyAction tells the two
    // apart: it is catNone here and catDelete for a written ON DELETE NO ACTION in the table
    // below.
    EXPECT_EQ(r->KeyDeleteReference, ckrNoAction);
    EXPECT_EQ(r->KeyUpdateReference, ckrNoAction);
    EXPECT_NE(r->_column_listnode, nullptr);
    EXPECT_NE(r->_keymatchnode, nullptr);
    EXPECT_NE(r->_keyactionnode, nullptr);

    ParsedStatement both(u"create table c (a number, constraint c_fk foreign key (a) references p (id) match full "
                         u"on update cascade on delete set null)");
    r = FirstTableConstraint(both)->RefClause();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->KeyMatch, ckmFull);
    // One value stands for both clauses in either order. The text order survives only in the
    // tokens of the action node, checked next.
    EXPECT_EQ(r->KeyAction, catDeleteUpdate);
    EXPECT_EQ(r->KeyDeleteReference, ckrSetNull);
    EXPECT_EQ(r->KeyUpdateReference, ckrCascade);
    ASSERT_NE(r->_keyactionnode->token2, nullptr);
    // The slots follow the text, so UPDATE comes before DELETE. Slot numbers are not word numbers,
    // however: DELETE is the fifth word of the ON clauses but sits in token6, because the first
    // clause has the one-word action CASCADE.
    EXPECT_EQ(Utf8(r->_keyactionnode->token2->SourceCode), "update");
    EXPECT_EQ(Utf8(r->_keyactionnode->token6->SourceCode), "delete");
    // The text is rebuilt from the fields and does not follow the source: MATCH FULL moves behind
    // the ON clauses, and the column list joins the table name without a space.
    EXPECT_EQ(Utf8(r->AsText()), "references p(id) on update cascade on delete set null match full");

    // Results are filed by the clause's word and not by its position. The last row writes UPDATE
    // first and still yields RESTRICT for delete and SET DEFAULT for update. A clause that is
    // absent keeps NO ACTION on its side.
    const struct {
        const char16_t* tail;
        TCRKeyActionType action;
        TCRKeyReferenceType onDelete;
        TCRKeyReferenceType onUpdate;
    } cases[] = {
        {u"on delete cascade", catDelete, ckrCascade, ckrNoAction},
        {u"on delete no action", catDelete, ckrNoAction, ckrNoAction},
        {u"on update restrict", catUpdate, ckrNoAction, ckrRestrict},
        {u"on update set default on delete restrict", catDeleteUpdate, ckrRestrict, ckrSetDefault},
    };
    for (const auto& k : cases) {
        // The tail is turned into a std::u16string because two character pointers cannot be added;
        // with one string operand the whole expression becomes a string.
        const std::u16string sql = u"create table c (a number, foreign key (a) references p " + std::u16string(k.tail) + u")";
        // All rows share the checks below, so the trace puts the SQL into each failure message to
        // show which row failed.
        SCOPED_TRACE(Utf8(sql));
        ParsedStatement p(sql);
        TLzConstraint* fk = FirstTableConstraint(p);
        ASSERT_NE(fk, nullptr);
        ASSERT_NE(fk->RefClause(), nullptr);
        EXPECT_EQ(fk->RefClause()->KeyAction, k.action);
        EXPECT_EQ(fk->RefClause()->KeyDeleteReference, k.onDelete);
        EXPECT_EQ(fk->RefClause()->KeyUpdateReference, k.onUpdate);
        ExpectFormatsWhole(sql, {});
    }
}

// CASCADE, KEEP INDEX and DROP INDEX after DROP PRIMARY KEY / DROP UNIQUE are one cascade node;
// DROP CONSTRAINT's CASCADE stays a plain word.
TEST(DdlConstraintState, CascadeKeepDropIndex)
{
    const struct {
        const char16_t* sql;
        const char* cascade;  // the cascade node's text, "" for none
        const char* action;   // the action's text
    } cases[] = {
        {u"alter table t drop primary key keep index", "keep index", "drop primary key keep index"},
        {u"alter table t drop primary key cascade drop index", "cascade drop index", "drop primary key cascade drop index"},
        {u"alter table t drop primary key cascade keep index", "cascade keep index", "drop primary key cascade keep index"},
        {u"alter table t drop unique (a, b) drop index", "drop index", "drop unique (a,b) drop index"},
        {u"alter table t drop unique (a) cascade", "cascade", "drop unique (a) cascade"},
        {u"alter table t drop primary key", "", "drop primary key"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        TLzAlterTableOption* action = OnlyAction(p);
        ASSERT_NE(action, nullptr);
        // One node type covers CASCADE, KEEP INDEX and DROP INDEX in every combination in the
        // table, and it is null when no tail was written.
        auto* cascade = dynamic_cast<_TOracleCascade_keepdropIndex*>(action->_ndCascade_keepdropIndex);
        // A missing node is compared as an empty string, which lets the plain DROP PRIMARY KEY row
        // use the same check as the others.
        EXPECT_EQ(cascade ? Utf8(cascade->AsText()) : std::string(), k.cascade);
        EXPECT_EQ(Utf8(action->AsText()), k.action);
        // The action's range ends with its last word, so the layout moves all of it.
        EXPECT_EQ(LzUpperCase(action->EndToken()->SourceCode), LzUpperCase(Words(k.sql).back()));
        ExpectFormatsWhole(k.sql, {});
    }
    ParsedStatement constraint(u"alter table t drop constraint c cascade");
    TAlterTableStatement* a = Alter(constraint);
    ASSERT_NE(a, nullptr);
    // Code that asks whether CASCADE was written has to look at the field that fits the action: a
    // word of the action for DROP CONSTRAINT, the cascade node for DROP PRIMARY KEY and DROP
    // UNIQUE.
    EXPECT_NE(a->AlterTableOptionList()[0]->_stCascade, nullptr);
    EXPECT_EQ(a->AlterTableOptionList()[0]->_ndCascade_keepdropIndex, nullptr);
}

// ENABLE / DISABLE items end ALTER TABLE as one clause; after an out-of-line constraint of ADD
// or MODIFY CONSTRAINT they are the constraint's state.
TEST(DdlConstraintState, EnableDisableClause)
{
    ParsedStatement alone(u"alter table t enable all triggers");
    TAlterTableStatement* a = Alter(alone);
    ASSERT_NE(a, nullptr);
    // An ENABLE / DISABLE clause is not an action, so with nothing else after the table name the
    // list stays empty.
    EXPECT_TRUE(a->AlterTableOptionList().empty());
    _TOracleEnable_disable_clause* clause = EnableClause(alone);
    ASSERT_NE(clause, nullptr);
    ASSERT_EQ(clause->_lstItems->Count(), 1);

    ParsedStatement two(u"alter table t enable table lock disable all triggers");
    clause = EnableClause(two);
    ASSERT_NE(clause, nullptr);
    // Each ENABLE or DISABLE begins an item of its own, and no comma is needed between them.
    EXPECT_EQ(clause->_lstItems->Count(), 2);
    EXPECT_EQ(Utf8(clause->AsText()), "enable table lock\r\ndisable all triggers");

    ParsedStatement item(u"alter table t enable novalidate constraint fk_a");
    clause = EnableClause(item);
    ASSERT_NE(clause, nullptr);
    auto* first = dynamic_cast<_TOracleEnable_disable_clause_item*>(clause->_lstItems->NodeAt(0));
    ASSERT_NE(first, nullptr);
    // An item of this clause keeps NOVALIDATE in _stValidate, unlike a constraint's state item,
    // which has a separate _stNoValidate. To tell VALIDATE from NOVALIDATE here, the word itself
    // must be read.
    EXPECT_NE(first->_stValidate, nullptr);
    EXPECT_NE(first->_stConstraintName, nullptr);
    EXPECT_EQ(Utf8(first->AsText()), "enable novalidate constraint fk_a");

    ParsedStatement unique(u"alter table t disable unique (a, b) cascade");
    clause = EnableClause(unique);
    ASSERT_NE(clause, nullptr);
    // The column list is written without a space after the comma, and CASCADE takes a line of its
    // own although it belongs to the same item.
    EXPECT_EQ(Utf8(clause->AsText()), "disable unique (a,b)\r\ncascade");

    // Each clause of an item on a line of its own, and nothing after the last one.
    ParsedStatement clauses(u"alter table t enable validate primary key using index ix exceptions into e");
    clause = EnableClause(clauses);
    ASSERT_NE(clause, nullptr);
    EXPECT_EQ(Utf8(clause->AsText()), "enable validate primary key\r\nusing index ix\r\nexceptions into e");
    ParsedStatement usingLast(u"alter table t disable unique (a) using index s.ix");
    clause = EnableClause(usingLast);
    ASSERT_NE(clause, nullptr);
    EXPECT_EQ(Utf8(clause->AsText()), "disable unique (a)\r\nusing index s.ix");
    ParsedStatement exceptions(u"alter table t enable constraint c exceptions into s.e disable all triggers");
    clause = EnableClause(exceptions);
    ASSERT_NE(clause, nullptr);
    EXPECT_EQ(Utf8(clause->AsText()), "enable constraint c\r\nexceptions into s.e\r\ndisable all triggers");

    ParsedStatement key(u"alter table t disable primary key keep index");
    clause = EnableClause(key);
    ASSERT_NE(clause, nullptr);
    EXPECT_EQ(Utf8(clause->AsText()), "disable primary key\r\nkeep index");

    ParsedStatement props(u"alter table t cache disable");
    a = Alter(props);
    ASSERT_NE(a, nullptr);
    // CACHE is the one action, and the bare DISABLE after it becomes the closing clause. The
    // statement's own text keeps both on a single line.
    EXPECT_EQ(a->AlterTableOptionList().size(), 1u);
    ASSERT_NE(EnableClause(props), nullptr);
    EXPECT_EQ(Utf8(props.stmt->AsText()), "alter table t cache disable");

    ParsedStatement after(u"alter table t drop column c enable row movement");
    ASSERT_NE(EnableClause(after), nullptr);
    EXPECT_EQ(Alter(after)->AlterTableOptionList().size(), 1u);

    ParsedStatement state(u"alter table t add constraint c unique (a) disable");
    // DISABLE directly after an out-of-line constraint belongs to that constraint. The two checks
    // go together: no clause on the root, and one state item on the constraint.
    EXPECT_EQ(EnableClause(state), nullptr);
    a = Alter(state);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(StateCount(a->AlterTableOptionList()[0]->_OracleTableConstraint), 1);

    ParsedStatement modify(u"alter table t modify constraint c rely enable");
    a = Alter(modify);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->AlterTableOptionList()[0]->atOption, atoModifyConstraint);
    // For MODIFY CONSTRAINT the state hangs on the action itself, because the statement only names
    // an existing constraint and does not define one. RELY and ENABLE are two items and so stand
    // on two lines.
    EXPECT_NE(a->AlterTableOptionList()[0]->_ndOracleConstraintState, nullptr);
    EXPECT_EQ(Utf8(a->AlterTableOptionList()[0]->AsText()), "modify constraint c rely\r\nenable");
}

// After an action that ends in a column definition or a constraint, ENABLE / DISABLE followed by
// TABLE, ALL, ROW, CONSTRAINT, PRIMARY or UNIQUE (VALIDATE / NOVALIDATE between them too) begins
// the clause that ends the statement; a bare ENABLE / DISABLE, or one followed by VALIDATE and
// nothing else, is the state of the constraint before it (after other actions it is the clause).
// Inside parentheses and in CREATE TABLE there is no clause to begin.
TEST(DdlConstraintState, EnableDisableAfterConstraint)
{
    // The word after ENABLE / DISABLE decides. In "primary key enable enable table lock" the first
    // ENABLE is followed by another ENABLE, which begins no clause, so it is state and counts 1;
    // the second is followed by TABLE and begins the clause. Checking both the count and the
    // clause text shows that no word was lost or used twice.
    const struct {
        const char16_t* sql;
        int states;          // state items of the action's (first column's last) constraint
        const char* clause;  // the closing clause's text, "" for none
    } cases[] = {
        {u"alter table t add c number enable table lock", 0, "enable table lock"},
        {u"alter table t add c number not null disable all triggers", 0, "disable all triggers"},
        {u"alter table t add c number not null enable row movement", 0, "enable row movement"},
        {u"alter table t add c number constraint x primary key enable", 1, ""},
        {u"alter table t add c number constraint x primary key enable validate", 2, ""},
        {u"alter table t add c number constraint x primary key enable enable table lock", 1, "enable table lock"},
        {u"alter table t add c number unique disable novalidate constraint y", 0, "disable novalidate constraint y"},
        {u"alter table t add constraint p primary key (a) enable validate primary key", 0, "enable validate primary key"},
        {u"alter table t add constraint p primary key (a) disable unique (a, b) cascade", 0, "disable unique (a,b)\r\ncascade"},
        {u"alter table t modify constraint c rely enable table lock", 1, "enable table lock"},
        {u"alter table t modify c not null enable constraint k", 0, "enable constraint k"},
        {u"alter table t add (c number primary key enable constraint u unique)", 0, ""},
        // After an action that does not end in a constraint a bare ENABLE / DISABLE is the clause.
        {u"alter table t drop column c disable", 0, "disable"},
        {u"alter table t add (c number not null) enable", 0, "enable"},
        {u"alter table t rename column a to b disable enable table lock", 0, "disable\r\nenable table lock"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        TLzAlterTableOption* action = OnlyAction(p);
        ASSERT_NE(action, nullptr);
        TLzConstraint* constraint = action->_ndConstraint;
        // Without an out-of-line constraint, the last constraint of the first column is taken, as
        // it is the one directly before a trailing ENABLE. In the parenthesised row that is u,
        // which has no state; the ENABLE there belongs to the primary key before it, so 0 is
        // expected.
        if (!constraint && action->_lstColumnDefs)
            if (auto* column = dynamic_cast<TLzColumnDef*>(action->_lstColumnDefs->NodeAt(0)))
                if (column->ColumnConstraintList().Count() > 0)
                    constraint = column->ColumnConstraintList().GetConstraint(column->ColumnConstraintList().Count() - 1);
        // The state of MODIFY CONSTRAINT is counted on the action. In its row RELY is the only
        // state item, since the ENABLE after it is followed by TABLE.
        if (action->atOption == atoModifyConstraint)
            EXPECT_EQ(dynamic_cast<_TOracleConstraintState*>(action->_ndOracleConstraintState)->_lstItems->Count(), k.states);
        else
            EXPECT_EQ(StateCount(constraint), k.states);
        _TOracleEnable_disable_clause* clause = EnableClause(p);
        EXPECT_EQ(clause ? Utf8(clause->AsText()) : std::string(), k.clause);
    }
    // Two inline constraints in CREATE TABLE: the first one's ENABLE is its state.
    ParsedStatement create(u"create table t (c number primary key enable constraint u unique)");
    ASSERT_EQ(create.result, 0);
    // ENABLE followed by CONSTRAINT would begin the closing clause in ALTER TABLE. Here it has to
    // stay with the primary key, and the constraint after it must still be read under its own
    // name.
    EXPECT_EQ(StateCount(ColumnConstraint(create, 0, 0)), 1);
    EXPECT_EQ(Utf8(ColumnConstraint(create, 0, 1)->ConstraintName), "u");
    // The closing clause is laid out on lines of its own after the action.
    EXPECT_EQ(Utf8(FormatOracle(u"alter table t add c number not null enable table lock")),
              Utf8(Lines({u"ALTER TABLE t", u"  ADD c NUMBER NOT NULL", u"  ENABLE TABLE LOCK"})));
}

// The plain text of each kind of action is written from the fields the kind names.
TEST(DdlConstraintState, AlterActionTexts)
{
    // The expected strings fix the spacing exactly, and it differs by kind: ADD has no space
    // before its parenthesis and none after the comma, while DROP and SET UNUSED put spaces around
    // both. A change in how one kind is written shows up only in its own rows.
    const struct {
        const char16_t* sql;
        const char* text;
    } cases[] = {
        {u"alter table t add (a number, b date)", "add( a number,b date)"},
        {u"alter table t modify a not null", "modify a not null"},
        {u"alter table t drop column c cascade constraints checkpoint 100", "drop column c cascade constraints checkpoint 100"},
        {u"alter table t drop (a, b)", "drop ( a , b )"},
        {u"alter table t set unused column c", "set unused column c"},
        {u"alter table t set unused (a, b) invalidate", "set unused ( a , b ) invalidate"},
        {u"alter table t drop unused columns checkpoint 10", "drop unused columns checkpoint 10"},
        {u"alter table t rename column a to b", "rename column a to b"},
        {u"alter table t rename constraint a to b", "rename constraint a to b"},
        {u"alter table t rename to u", "rename to u"},
        {u"alter table t drop constraint c", "drop constraint c"},
        {u"alter table t add constraint c check (x > 0)", "add constraint c check ( x > 0 )"},
        {u"alter table t nomonitoring", "nomonitoring"},
        {u"alter table t pctfree 10", "pctfree 10"},
        {u"alter table t nologging", "nologging"},
        {u"alter table t move tablespace x", "move tablespace x"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        ParsedStatement p(k.sql);
        TLzAlterTableOption* action = OnlyAction(p);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(Utf8(action->AsText()), k.text);
    }
}

// The pretty text of an action writes the tokens as laid out; ADD's columns stand one a line,
// each under the first.
TEST(DdlConstraintState, AlterActionPrettyTexts)
{
    // Keywords come out in upper case, while names and data types keep their case in this text.
    // "ADD( " is five characters long, so the later columns are indented by five spaces to stand
    // under the first.
    const struct {
        const char16_t* sql;
        const char* text;
    } cases[] = {
        {u"alter table t add (a number, b date, c varchar2(10))", "ADD( a number,\r\n     b date,\r\n     c varchar2(10))"},
        {u"alter table t drop unique (a, b) keep index", "DROP UNIQUE (a,b) KEEP INDEX"},
        {u"alter table t rename column a to b", "RENAME COLUMN a TO b"},
        {u"alter table t modify constraint c rely enable", "MODIFY CONSTRAINT c RELY\r\nENABLE"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Utf8(k.sql));
        // Only the effect of this call on the options matters, and its result is dropped. It has
        // to run before AsPrettyText, which would otherwise follow whatever options an earlier run
        // left.
        FormatOracle(u"select 1 from dual");  // the options at their defaults
        ParsedStatement p(k.sql);
        TLzAlterTableOption* action = OnlyAction(p);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(Utf8(action->AsPrettyText()), k.text);
    }
}

// SET TRANSACTION, SET ROLE and SET CONSTRAINT(S) are SQL statements; SET with anything else at
// the start of a line stays a SQL*Plus setting, written as typed.
TEST(DdlConstraintState, SetStatementsAreSql)
{
    // The extra spaces in the input show which way the text went: a SQL statement is laid out
    // again with single spaces and upper-case keywords, while a SQL*Plus setting would keep them.
    EXPECT_EQ(Utf8(FormatOracle(u"set   transaction read only;")), Utf8(Lines({u"SET TRANSACTION READ ONLY;"})));
    EXPECT_EQ(Utf8(FormatOracle(u"set transaction read write;\nset   role all;")),
              Utf8(Lines({u"SET TRANSACTION READ WRITE;", u"", u"SET ROLE ALL;"})));
    // These forms are only required not to be SQL*Plus commands; their exact type and parse result
    // are left open. SET TRANSACTION below is held to both.
    for (const char16_t* sql : {u"set role all", u"set constraints all deferred", u"set constraint c immediate"}) {
        SCOPED_TRACE(Utf8(sql));
        ParsedStatement p(sql);
        ASSERT_NE(p.stmt, nullptr);
        EXPECT_NE(p.stmt->SqlStatementType, sstSqlplusCmd);
    }
    ParsedStatement transaction(u"set transaction read write");
    ASSERT_NE(transaction.stmt, nullptr);
    EXPECT_EQ(transaction.stmt->SqlStatementType, sstOracleSetTransaction);
    EXPECT_EQ(transaction.result, 0);
    ParsedStatement setting(u"set serveroutput on size 1000000");
    ASSERT_NE(setting.stmt, nullptr);
    EXPECT_EQ(setting.stmt->SqlStatementType, sstSqlplusCmd);
    // The setting has no semicolon and ends with its line, so SELECT begins a new statement. No
    // blank line is put between the two, unlike between the two SQL statements above.
    EXPECT_EQ(Utf8(FormatOracle(u"set   serveroutput on\nselect 1 from dual;")),
              Utf8(Lines({u"set   serveroutput on", u"SELECT 1", u"FROM   dual;"})));
}

// Goldens of the clauses as a statement lays them out.
TEST(DdlConstraintState, Goldens)
{
    // Each item of the closing clause gets a line at the same two-space indent as an action.
    EXPECT_EQ(Utf8(FormatOracle(u"alter table t enable table lock disable all triggers")),
              Utf8(Lines({u"ALTER TABLE t", u"  ENABLE TABLE LOCK", u"  DISABLE ALL TRIGGERS"})));
    // The KEEP INDEX tail stays on the line of the action it belongs to.
    EXPECT_EQ(Utf8(FormatOracle(u"alter table t drop primary key keep index")),
              Utf8(Lines({u"ALTER TABLE t", u"  DROP PRIMARY KEY KEEP INDEX"})));
    // The layout differs from the clause's AsText: USING INDEX and EXCEPTIONS INTO stay on the
    // item's line here, and only the next ENABLE starts a new one.
    EXPECT_EQ(Utf8(FormatOracle(u"alter table s enable validate primary key using index s_pk_ix exceptions into errs "
                                u"enable all triggers")),
              Utf8(Lines({u"ALTER TABLE s", u"  ENABLE VALIDATE PRIMARY KEY USING INDEX s_pk_ix EXCEPTIONS INTO errs",
                          u"  ENABLE ALL TRIGGERS"})));
    // The nested CREATE INDEX stays inside the column's line and does not get a statement layout
    // of its own. The index properties and the state after them likewise stay on the line of their
    // constraint.
    EXPECT_EQ(Utf8(FormatOracle(u"create table s (id number(12) constraint s_pk primary key using index "
                                u"(create unique index s_pk_ix on s (id) tablespace ix), "
                                u"constraint s_uk unique (a, b) using index tablespace ix pctfree 5 enable novalidate)")),
              Utf8(Lines({u"CREATE TABLE s",
                          u"  (",
                          u"     id NUMBER(12) CONSTRAINT s_pk PRIMARY KEY USING INDEX (CREATE UNIQUE INDEX s_pk_ix ON s (id) "
                          u"TABLESPACE ix),",
                          u"     CONSTRAINT s_uk UNIQUE (a, b) USING INDEX TABLESPACE ix PCTFREE 5 ENABLE NOVALIDATE",
                          u"  )"})));
    // USING INDEX also occurs outside a constraint, as a clause of the view with a line of its
    // own. FROM is indented by three spaces, the width of "AS ", so that it stands under SELECT.
    EXPECT_EQ(Utf8(FormatOracle(u"create materialized view c_mv using index (create unique index c_ix on c_mv (c)) "
                                u"never refresh as select distinct c from s")),
              Utf8(Lines({u"CREATE MATERIALIZED VIEW c_mv", u"USING INDEX (CREATE UNIQUE INDEX c_ix ON c_mv (c))",
                          u"NEVER REFRESH", u"AS SELECT DISTINCT c", u"   FROM   s"})));
    // Two actions follow each other without a comma and take a line each. The second DROP, in
    // CASCADE DROP INDEX, must not be taken for the start of a third action.
    EXPECT_EQ(Utf8(FormatOracle(u"alter table t add c number drop primary key cascade drop index")),
              Utf8(Lines({u"ALTER TABLE t", u"  ADD c NUMBER", u"  DROP PRIMARY KEY CASCADE DROP INDEX"})));
}
