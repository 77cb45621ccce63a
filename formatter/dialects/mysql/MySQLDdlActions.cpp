/*
 * Builds and fills the syntax tree nodes of MySQL's CREATE, ALTER and DROP statements from the
 * tokens and subtrees a parser hands in. Builders make a node, put each token in its slot and
 * return it; setters cast a node made earlier, add to it and hand it back, leaving a node of
 * another type as it was. Lists begin with yaccmakeList1 and grow with yacclappend, and the comma
 * before an entry travels in that entry's TokenBefore. Keys pass through a holder that
 * MySQLKeyBody lays out and two other functions read. Partitionings differ, as they read the rest
 * of the statement themselves.
 */
#include "dialects/mysql/MySQLDdlActions.h"

#include "dialects/oracle/OracleDdlActions.h"
#include "dialects/oracle/OracleDdlTableActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "core/SourceToken.h"
#include "tree/ClauseNodes.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "core/LzText.h"
#include "model/GrammarParser.h"
#include "tree/MySQLCreateTableOption.h"
#include "tree/NodeCast.h"
#include "dialects/mysql/MySQLRoutineActions.h"
#include "dialects/mysql/MySQLElements.h"
#include "dialects/mysql/MySQLGrammarActions.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/TypeName.h"

#include <vector>

// The options are assigned, not appended. MySQLCreateTableElements and MySQLCreateTableSelect
// write the same field, so the last call decides which list the statement keeps.
TLz_Node* MySQLTableTail(TLz_Node* createTable, TLz_DummyNode* ifNotExists, TLz_List* options)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        s->dbvendor = DbVMysql;
        s->_if_not_exists = ifNotExists;
        s->CreateTableOptions = options;
    }
    return createTable;
}

TLz_Node* MySQLConstraint(TLzCustomParser* p, TLzConstraintType kind, TSourceToken* word1, TSourceToken* word2,
                          TSourceToken* name)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    c->ConstraintType = kind;
    c->_stMySQLIndexName = name;
    // The kind decides which slots the two words take: FULLTEXT KEY k puts FULLTEXT in _stFullText
    // and KEY in _stKey. Plain KEY, INDEX and AUTO_INCREMENT have one word, and a word2 given with
    // them is not stored.
    switch (kind) {
    case ctMySQLKey: c->_stKey = word1; break;
    case ctMySQLIndex: c->_stIndex = word1; break;
    case ctMySQLFullText:
        c->_stFullText = word1;
        c->_stKey = word2;
        break;
    case ctMySQLSpatial:
        c->_stSpatial = word1;
        c->_stKey = word2;
        break;
    case ctUnique:
        c->_stUnique = word1;
        // The second word of UNIQUE KEY has a slot of its own and does not go to _stKey, unlike
        // that of PRIMARY KEY.
        c->_stMySQLUniqueKey = word2;
        break;
    case ctPrimarykey:
        c->_stPrimary = word1;
        c->_stKey = word2;
        break;
    case ctMySQLAutoIncrement: c->_stAutoIncrement = word1; break;
    case ctMySQLComment:
        c->_stMySQLCommentKeyWord = word1;
        c->_stMySQLComment = word2;
        break;
    // A kind without a case keeps its name but loses both words, so a new kind needs its case
    // here.
    default: break;
    }
    return c;
}

TLz_List* MySQLAppendTableOption(TLzCustomParser* p, TLz_List* options, TSourceToken* comma, TLz_Node* option)
{
    // A null option leaves the list as it is, and its comma is dropped with it.
    if (!option)
        return options;
    option->TokenBefore = comma;
    return options ? p->yacclappend(options, option, true) : p->yaccmakeList1(option, true);
}

namespace {

// The option node with its name words: a character set or collation written without DEFAULT
// leaves the first name slot empty, so its words start at the second.
TLz_MySQLCreateTableOption* MakeTableOption(TLzCustomParser* p, TLz_DummyNode* name, TSourceToken* equal)
{
    auto* o = p->yaccmakenode<TLz_MySQLCreateTableOption>();
    TSourceToken* w1 = name ? name->token1 : nullptr;
    // DEFAULT CHARACTER SET fills the slots as DEFAULT, CHARACTER, SET. CHARACTER SET alone
    // arrives with CHARACTER first and is moved one slot on: empty, CHARACTER, SET. A reader thus
    // finds the character set word in the second slot either way.
    const bool charsetWord = w1 && (w1->TokenCode == mysql::RW_CHARACTER || w1->TokenCode == mysql::RW_CHARSET ||
                                    w1->TokenCode == mysql::RW_COLLATE);
    o->_ndName->token1 = charsetWord ? nullptr : w1;
    o->_ndName->token2 = charsetWord ? w1 : (name ? name->token2 : nullptr);
    o->_ndName->token3 = charsetWord ? name->token2 : (name ? name->token3 : nullptr);
    o->_stEqual = equal;
    return o;
}

}  // namespace

TLz_Node* MySQLTableOption(TLzCustomParser* p, TLz_DummyNode* name, TSourceToken* equal, TSourceToken* value)
{
    TLz_MySQLCreateTableOption* o = MakeTableOption(p, name, equal);
    // The values of ROW_FORMAT, INSERT_METHOD and of ALTER TABLE's ALGORITHM and LOCK are words
    // of the option (DYNAMIC, LAST, INPLACE, NONE), not names; every other option's word value
    // (an engine, a character set) is a name. ALTER TABLE's REMOVE PARTITIONING reads as an
    // option written without "=", its second word a word of the statement too.
    const std::u16string option = name && name->token1 ? LzUpperCase(name->token1->SourceCode) : std::u16string();
    // In ROW_FORMAT = DYNAMIC the value becomes a keyword, in ENGINE = InnoDB it stays as the
    // scanner left it. REMOVE counts just when no equal sign was read and the value is
    // PARTITIONING.
    const bool word = option == u"ROW_FORMAT" || option == u"INSERT_METHOD" || option == u"ALGORITHM" ||
                      option == u"LOCK" || (option == u"REMOVE" && !equal && MySQLIsOneOf(value, {u"partitioning"}));
    o->_ndValue->token1 = word ? AsKeyword(value) : value;
    return o;
}

// Wraps an option as an action, so that table options and partition changes can stand in one list
// with ADD, DROP and the other actions.
TLz_Node* MySQLAlterTableOption(TLzCustomParser* p, TLz_Node* option)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = atoMySQLTableOptons;
    a->_ndAttributes = option;
    return a;
}

TLz_Node* MySQLTableOptionList(TLzCustomParser* p, TSourceToken* word, TSourceToken* equal, TSourceToken* lparen,
                               TLz_List* items, TSourceToken* rparen)
{
    // The single word is first wrapped as a name holder, the form MakeTableOption reads. The value
    // then takes the shape of a list: for UNION = (t1, t2) the parentheses are token1 and token2
    // around list1, where a plain option has its value in token1.
    TLz_MySQLCreateTableOption* o = MakeTableOption(p, MySQLWords(p, word), equal);
    o->_ndValue->token1 = lparen;
    o->_ndValue->list1 = items;
    o->_ndValue->token2 = rparen;
    return o;
}

TLzAlterTableOption* MySQLAlterAction(TLzCustomParser* p, TLzAlterTableOptionType kind, TSourceToken* word,
                                      TSourceToken* columnWord)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = kind;
    a->opt_rw_column = columnWord;
    // The verb's slot follows from the kind. Kinds not named here count as ADD, so a new DROP or
    // ALTER kind must get its case or its word lands in _stAdd.
    switch (kind) {
    case atoDropColumn:
    case atoDropConstraintPK:
    case atoDropConstraintIndex:
    case atoDropConstraintKey:
    case atoDropConstraintFK: a->_stDrop = word; break;
    case atoAlterColumn: a->_stAlter = word; break;
    default: a->_stAdd = word; break;
    }
    return a;
}

void SetAlterColumnDefs(TLzAlterTableOption* a, TLz_List* definitions)
{
    // Both fields point to one and the same list, so a change made through either is seen through
    // the other.
    a->_lstColumnDefs = definitions;
    a->TableElementList = definitions;
}

void SetAlterKeyColumns(TLzCustomParser* p, TLzAlterTableOption* a, TLz_DummyNode* columns)
{
    // Without a column holder the action keeps its parentheses and columns as they were. With one,
    // names are appended to columnList, so a second call would add to the first call's names.
    if (!columns)
        return;
    a->_stLparen = columns->token1;
    a->_stRparen = columns->token2;
    // The names as name nodes, each after its comma; a key's parts are nodes already.
    for (int i = 0; columns->list1 && i < columns->list1->Count(); ++i) {
        TLz_Node* part = columns->list1->NodeAt(i);
        // An entry that is a bare token gets a name node, and the comma has to be copied from the
        // token to that node, since the list's readers look for it there.
        if (TSourceToken* t = columns->list1->TokenAt(i)) {
            part = p->yaccmakeAttrFromSourceToken(t);
            part->TokenBefore = t->TokenBefore();
        }
        if (part)
            a->columnList = a->columnList ? p->yacclappend(a->columnList, part, true) : p->yaccmakeList1(part, true);
    }
}

TLz_Node* MySQLAlterTableOptions(TLz_Node* alterTable, TLz_List* options)
{
    // Here the options are kept by the statement itself, whereas MySQLOptionsBeforeActions turns
    // them into entries of the action list.
    if (auto* s = dynamic_cast<TLz_alterTableStmt*>(alterTable))
        s->CreateTableOptions = options;
    return alterTable;
}

namespace {

// The words of a partitioning that are its keywords, though the keyword table has them not or
// lets them name things; HASH (id) and RANGE COLUMNS (a) stay keywords before their "(".
bool IsPartitionWord(const TSourceToken* t)
{
    // The test goes by the token's whole text, not by its position or by the type the scanner gave
    // it.
    for (const char16_t* w : {u"range", u"list", u"hash", u"linear", u"columns", u"partitions", u"subpartition",
                              u"subpartitions", u"less", u"than", u"maxvalue", u"algorithm", u"partition"})
        if (LzCompareTextInvariant(t->SourceCode, w) == 0)
            return true;
    return false;
}

}  // namespace

TLz_Node* MySQLPartitionOption(TLzCustomParser* p, TSourceToken* partition, TSourceToken* by)
{
    // The first two raw tokens are the words passed in, and everything read later follows them.
    // The passes below start at index 2 for that reason and can look at the token before without
    // leaving the list.
    auto* n = p->yaccmakenode<TLz_MySQLPartitionOption>();
    AddRawToken(n, partition);
    AddRawToken(n, by);
    // Further tokens can be had from a grammar parser alone; with another parser the node holds
    // just its first two words.
    auto* gp = dynamic_cast<TLzGrammarParser*>(p);
    if (!gp)
        return n;
    // Takes the tokens of the statement until none is left, so nothing of it remains for a rule
    // that would follow. Tokens that are not solid are skipped and do not become raw tokens.
    while (TSourceToken* t = MySQLNextStatementToken(gp)) {
        if (!IsSolidTokenType(t->TokenType))
            continue;
        if (IsPartitionWord(t))
            AsKeyword(t);
        AddRawToken(n, t);
    }
    // The parentheses hug what they enclose, also where the text broke its lines inside them.
    for (int i = 2; i < n->RawTokenCount(); ++i) {
        TSourceToken* t = n->RawToken(i);
        // In ( id ) the space is removed before id, which follows an opening parenthesis, and
        // before the closing one, giving (id).
        if (n->RawToken(i - 1)->SourceCode == u"(" || t->SourceCode == u")")
            t->Setpp_spacebefore_afterprevtoken(0);
    }
    // The partitions listed in parentheses each start a line of their own, four columns in.
    int depth = 0;
    // In PARTITION BY RANGE (id) (PARTITION p0 VALUES LESS THAN (10)) the depth goes to 1 and back
    // to 0 around id, then to 1 at the list, where PARTITION gets its break and four columns. The
    // parentheses around 10 reach 2 and return to 1, so the next PARTITION matches too.
    // SUBPARTITION BY stands at depth 0 and stays on its line, as do subpartitions listed at depth
    // 2.
    for (int i = 2; i < n->RawTokenCount(); ++i) {
        TSourceToken* t = n->RawToken(i);
        if (t->SourceCode == u"(")
            ++depth;
        else if (t->SourceCode == u")")
            --depth;
        else if (depth == 1 && (LzCompareTextInvariant(t->SourceCode, u"partition") == 0 ||
                                LzCompareTextInvariant(t->SourceCode, u"subpartition") == 0)) {
            t->Setpp_linebreakbefore(1);
            t->Setpp_spacebefore(4);
        }
    }
    // A name before "(" is a call (YEAR(d), TO_DAYS(d)), cased as calls are.
    for (int i = 2; i + 1 < n->RawTokenCount(); ++i) {
        TSourceToken* t = n->RawToken(i);
        if (t->TokenType == ttIdentifier && n->RawToken(i + 1)->SourceCode == u"(" &&
            n->RawToken(i - 1)->SourceCode != u".")
            MySQLFunctionName(t);
    }
    return n;
}

TLz_Node* MySQLPartitionAction(TLzCustomParser* p, TSourceToken* verb, TSourceToken* partition)
{
    // A verb outside this set returns null before any token is read or marked, so the caller can
    // still treat the words as something else.
    if (!MySQLIsOneOf(verb, {u"add", u"drop", u"truncate", u"coalesce", u"reorganize", u"exchange", u"analyze",
                             u"check", u"optimize", u"rebuild", u"repair", u"discard", u"import"}))
        return nullptr;
    // The verb and PARTITION take the places that PARTITION and BY have in a full partitioning, so
    // ADD PARTITION (PARTITION p3 ...) gets the same spacing and line breaks for its list.
    auto* words = dynamic_cast<TLz_MySQLPartitionOption*>(MySQLPartitionOption(p, AsKeyword(verb), partition));
    if (!words)
        return nullptr;
    // The words of EXCHANGE ... WITH TABLE t WITHOUT VALIDATION and DISCARD ... TABLESPACE are the
    // action's own, whatever the scanner made of them.
    for (int i = 2; i < words->RawTokenCount(); ++i)
        if (MySQLIsOneOf(words->RawToken(i), {u"validation", u"without", u"tablespace"}))
            AsKeyword(words->RawToken(i));
    return MySQLAlterTableOption(p, words);
}

TLz_Node* MySQLAlterWords(TLzCustomParser* p, std::initializer_list<TLzPartArg> parts)
{
    // Marks these four words as keywords in place, before the parts are put together. Parts that
    // are nodes have no token and are passed by.
    for (const TLzPartArg& part : parts)
        if (part.token && MySQLIsOneOf(part.token, {u"visible", u"invisible", u"enable", u"disable"}))
            AsKeyword(part.token);
    return MakeAlterParts(p, atoMySQLTableWords, parts);
}

TLz_Node* MySQLAlterOrderBy(TLzCustomParser* p, TSourceToken* order, TSourceToken* by, TLz_List* items)
{
    TLz_Node* action = MakeAlterParts(p, atoMySQLTableWords, {order, by});
    auto* run = dynamic_cast<TLzPartsNode*>(action);
    for (int i = 0; run && items && i < items->Count(); ++i) {
        TLz_Node* item = items->NodeAt(i);
        if (!item)
            continue;
        // The comma is made a part of its own ahead of its item, so ORDER BY a, b DESC gives
        // ORDER, BY, a, the comma, then b with its direction. The first item has no comma to add.
        if (i > 0 && item->TokenBefore)
            run->AddPart(item->TokenBefore);
        run->AddPart(item);
    }
    return action;
}

TLz_List* MySQLOptionsBeforeActions(TLzCustomParser* p, TLz_List* options, TSourceToken* comma, TLz_List* actions)
{
    TLz_List* list = nullptr;
    for (int i = 0; options && i < options->Count(); ++i) {
        TLz_Node* option = options->NodeAt(i);
        if (!option)
            continue;
        TLz_Node* action = MySQLAlterTableOption(p, option);
        // The comma moves from the option to the action that wraps it. Left on both, one comma of
        // the text would belong to two nodes.
        action->TokenBefore = option->TokenBefore;
        option->TokenBefore = nullptr;
        list = list ? p->yacclappend(list, action, true) : p->yaccmakeList1(action, true);
    }
    for (int i = 0; actions && i < actions->Count(); ++i) {
        TLz_Node* action = actions->NodeAt(i);
        if (!action)
            continue;
        // The comma passed in stands between the last option and the first action, so in ENGINE =
        // InnoDB, ADD c INT it goes to ADD. Later actions bring their own. With neither options
        // nor actions the result is null.
        if (i == 0)
            action->TokenBefore = comma;
        list = list ? p->yacclappend(list, action, true) : p->yaccmakeList1(action, true);
    }
    return list;
}

bool MySQLIsAlterWord(const TSourceToken* word, std::initializer_list<const char16_t*> words)
{
    // A missing word is no match, so callers may pass an optional token untested.
    return word && MySQLIsOneOf(word, words);
}

TLz_DummyNode* MySQLOptionWords(TLzCustomParser* p, std::initializer_list<TSourceToken*> words)
{
    TLz_DummyNode* h = MakeHolder(p);
    TSourceToken** slots[] = {&h->token1, &h->token2, &h->token3, &h->token4, &h->token5};
    std::size_t at = 0;
    // Missing words leave no gap: null, A, null, B fills token1 with A and token2 with B. A reader
    // must tell the words by their text or code, not by their slot. The holder has five slots, and
    // words beyond the fifth are dropped.
    for (TSourceToken* w : words)
        if (w && at < std::size(slots))
            *slots[at++] = w;
    return h;
}

TLz_Node* MySQLCreateDatabase(TLzCustomParser* p, TSourceToken* create, TSourceToken* database,
                              TLz_DummyNode* ifNotExists, TSourceToken* name, TLz_DummyNode* options)
{
    auto* n = p->yaccmakenode<TLz_CreateDatabaseStmt>();
    n->_stCreate = create;
    n->_stDatabase = database;
    // The holder carries IF, NOT and EXISTS in that order in its first three tokens.
    if (ifNotExists) {
        n->_stIf = ifNotExists->token1;
        n->_stNot = ifNotExists->token2;
        n->_stExists = ifNotExists->token3;
    }
    n->_stDbname = name;
    // The options holder has the character set in node1 and the collation in node2. Either may be
    // missing, and the cast then leaves the field null.
    if (options) {
        n->_ndCharacterSet = dynamic_cast<TLz_DummyNode*>(options->node1);
        n->_ndCollate = dynamic_cast<TLz_DummyNode*>(options->node2);
    }
    return n;
}

TLz_DummyNode* MySQLCreateSelect(TLzCustomParser* p, TSourceToken* as, TSourceToken* ignoreOrReplace, TLz_Node* query)
{
    TLz_DummyNode* h = MakeHolder(p);
    h->node1 = query;
    h->token1 = as;
    h->token2 = ignoreOrReplace;
    // int1 is 1 for IGNORE and 2 for any other word, so the caller must pass nothing but IGNORE,
    // REPLACE or null. Without a word it is not set here, and likewise int2 without AS.
    if (ignoreOrReplace)
        h->int1 = ignoreOrReplace->TokenCode == mysql::RW_IGNORE ? 1 : 2;
    if (as)
        h->int2 = 1;
    return h;
}

TLz_Node* MySQLCreateTableSelect(TLzCustomParser* p, TLz_Node* createTable, TLz_List* options, TLz_DummyNode* select)
{
    (void)p;
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        s->CreateTableOptions = options;
        // Reads the holder MySQLCreateSelect makes. The statement keeps the holder and also its
        // query and AS word in direct fields, so the same query node is reached by two ways. A
        // null holder clears all three.
        s->_opt_mysql_createtable_SelectStmt = select;
        s->RawSelectStmt = select ? select->node1 : nullptr;
        s->_astoken = select ? select->token1 : nullptr;
    }
    return createTable;
}

TLz_Node* MySQLCreateTableLike(TLz_Node* createTable, TSourceToken* lparen, TSourceToken* like, TLz_Attr* source,
                               TSourceToken* rparen)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        // MySQL accepts both LIKE t and (LIKE t); with slots for the parentheses the node can keep
        // the form that was written.
        s->_withlikelp = lparen;
        s->_withLike = like;
        s->_withlikename = source;
        s->_withlikerp = rparen;
    }
    return createTable;
}

TLz_Node* MySQLCreateTableElements(TLz_Node* createTable, TSourceToken* lparen, TLz_List* elements,
                                   TSourceToken* rparen, TLz_List* options)
{
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable)) {
        s->element_list = elements;
        s->CreateTableOptions = options;
        // The parentheses follow CREATE and TABLE among the raw words, as the shared builder puts them.
        s->RawTokens()->Add(lparen);
        // Raw tokens are found by position, so the opening parenthesis has to go in first. A
        // second call would add another pair.
        s->RawTokens()->Add(rparen);
    }
    return createTable;
}

TLzAlterTableOption* MySQLAlterKeyBody(TLzCustomParser* p, TLzAlterTableOption* a, TLz_DummyNode* body)
{
    if (!body)
        return a;
    // Reads the holder as MySQLKeyBody fills it: name in token1, columns in node1, index type in
    // node2 and options in node3. SetMySQLKeyBody relies on the same places, so a change there
    // concerns all three functions.
    a->opt_name = body->token1;
    a->_ndMySQLUsingName = LzNodeCast<TLz_DummyNode>(body->node2);
    a->_ndMySQLIndexOptions = body->node3;
    SetAlterKeyColumns(p, a, LzNodeCast<TLz_DummyNode>(body->node1));
    return a;
}

void MySQLAlterIgnore(TLz_Node* alterTable, TSourceToken* ignore)
{
    // The word stays with the statement and not with an action, because ALTER IGNORE TABLE has it
    // before any action begins.
    if (auto* s = dynamic_cast<TLz_alterTableStmt*>(alterTable))
        s->_ignoreToken = ignore;
}

void MySQLSortOperator(TLz_Node* sortItem, TSourceToken* op)
{
    if (auto* item = dynamic_cast<TLz_SortGroupBy*>(sortItem))
        item->_stUsingOp = op;
}

TLz_DummyNode* MySQLIndexType(TLzCustomParser* p, TSourceToken* usingWord, TSourceToken* equal, TSourceToken* name,
                              bool afterColumns)
{
    TLz_DummyNode* u = DdlHolder(p, usingWord, equal, AsKeyword(name));
    // USING BTREE may stand before or after the columns of a key. The mark 1 records the second
    // place, so that KEY k (a) USING BTREE is not confused with KEY k USING BTREE (a).
    if (afterColumns)
        u->int1 = 1;
    return u;
}

TLz_DummyNode* MySQLKeyBody(TLzCustomParser* p, TSourceToken* name, TLz_DummyNode* columns, TLz_DummyNode* indexType,
                            TLz_List* options)
{
    TLz_DummyNode* b = DdlHolder(p, name);
    b->node1 = columns;
    b->node2 = indexType;
    // node3 takes a node and not a list, so the options are wrapped. Without options node3 stays
    // unset, and that is how the readers see that there are none.
    if (options) {
        auto* n = p->yaccmakenode<_TMySQLIndexOptions>();
        n->_lstOptions = options;
        b->node3 = n;
    }
    return b;
}

TLz_Node* SetMySQLKeyBody(TLzCustomParser* p, TLz_Node* constraint, TLz_DummyNode* body)
{
    auto* c = dynamic_cast<TLzConstraint*>(constraint);
    if (!c || !body)
        return constraint;
    c->_stMySQLIndexName = body->token1;
    c->_ndMySQLUsingName = LzNodeCast<TLz_DummyNode>(body->node2);
    // The parentheses as the shared keys have them; the parts, each after its comma, as they are
    // (the shared list takes name nodes only).
    auto* columns = LzNodeCast<TLz_DummyNode>(body->node1);
    TLz_List* parts = columns ? columns->list1 : nullptr;
    // The parts are taken out of the holder while the shared function runs, so it sees the
    // parentheses alone and does not meet prefix or expression parts. They are appended to
    // ColumnList in order right after.
    if (columns)
        columns->list1 = nullptr;
    SetConstraintColumns(p, c, columns);
    for (int i = 0; parts && i < parts->Count(); ++i)
        if (TLz_Node* part = parts->NodeAt(i))
            c->ColumnList = c->ColumnList ? p->yacclappend(c->ColumnList, part, true) : p->yaccmakeList1(part, true);
    // The holder gets its list back, so from here on the same part nodes are reached both through
    // it and through the constraint's ColumnList.
    if (columns)
        columns->list1 = parts;
    if (auto* options = dynamic_cast<_TMySQLIndexOptions*>(body->node3))
        MySQLKeyOptions(p, c, options->_lstOptions);
    return constraint;
}

void MySQLKeyOptions(TLzCustomParser* p, TLz_Node* constraint, TLz_List* options)
{
    auto* c = dynamic_cast<TLzConstraint*>(constraint);
    if (!c || !options)
        return;
    auto* n = p->yaccmakenode<_TMySQLIndexOptions>();
    n->_lstOptions = options;
    // The shared key's option part, without WITH and parentheses: one node of all the options.
    c->_ndWithIndexOptions = DdlHolder(p);
    c->_ndWithIndexOptions->int1 = 2;
    // The list has a single entry however many options there are: three options give one node
    // whose _lstOptions holds the three.
    c->_ndWithIndexOptions->list1 = p->yaccmakeList1(n, true);
    ForgetBounds(c);
}

TLz_Node* MySQLKeyColumn(TLzCustomParser* p, TSourceToken* name, TSourceToken* order)
{
    // A plain column becomes a name node, with ASC or DESC set on it when written. Only a prefix
    // length or an expression needs a _TMySQLKeyPart.
    TLz_Attr* attr = p->yaccmakeAttrFromSourceToken(Named(name));
    if (order)
        attr->SetsortToken(order);
    return attr;
}

TLz_Node* MySQLKeyPrefix(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* length,
                         TSourceToken* rparen, TSourceToken* order)
{
    auto* part = p->yaccmakenode<_TMySQLKeyPart>();
    // For title(10) DESC the column is title, the length token is 10 and the order is DESC.
    // _ndExpr is not set, which tells a prefix from an expression part.
    part->_ndColumn = p->yaccmakeAttrFromSourceToken(Named(name));
    part->_stLparen = lparen;
    part->_stLength = length;
    part->_stRparen = rparen;
    part->_stOrder = order;
    return part;
}

TLz_Node* MySQLKeyExpression(TLzCustomParser* p, TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen,
                             TSourceToken* order)
{
    auto* part = p->yaccmakenode<_TMySQLKeyPart>();
    part->_stLparen = lparen;
    // The reverse of a prefix part: the expression is set and _ndColumn is not, and here the
    // parentheses enclose the expression and not a length.
    part->_ndExpr = expr;
    part->_stRparen = rparen;
    part->_stOrder = order;
    return part;
}

TLz_Node* SetMySQLIndexType(TLz_Node* createIndex, TLz_DummyNode* indexType)
{
    // Set on the statement as given, with the mark MySQLIndexType put in int1 still on the holder.
    if (auto* s = dynamic_cast<TLz_CreateIndexSqlStatement*>(createIndex))
        s->_ndMySQLUsingName = indexType;
    return createIndex;
}

bool MySQLGeneratedWords(TSourceToken* generated, TSourceToken* always)
{
    // Both words are checked before either is changed, so a refusal leaves the two tokens as the
    // scanner made them.
    if (!IsMySQLWord(generated, u"generated") || !IsMySQLWord(always, u"always"))
        return false;
    AsKeyword(generated);
    AsKeyword(always);
    return true;
}

bool MySQLGeneratedKind(TSourceToken* kind)
{
    // Accepts VIRTUAL or STORED and nothing else; the token is marked as a keyword after it has
    // matched.
    if (!IsMySQLWord(kind, u"virtual") && !IsMySQLWord(kind, u"stored"))
        return false;
    AsKeyword(kind);
    return true;
}

TLz_Node* MySQLGeneratedColumn(TLzCustomParser* p, TSourceToken* generated, TSourceToken* always, TSourceToken* as,
                               TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen, TSourceToken* kind)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    // MySQL's generated column goes into the constraint kind and field that carry DB2's, so code
    // handling that kind meets both. The parts are handed over in text order: GENERATED ALWAYS AS
    // (a + b) STORED makes seven, with a + b as one expression.
    c->ConstraintType = ctDb2GeneratedColumnSpec;
    c->_ndDb2GeneratedColumnSpec = DdlParts(p, {generated, always, as, lparen, expr, rparen, kind});
    return c;
}

namespace {

bool IsWord(const TSourceToken* t, const char16_t* word) { return t && LzSameText(t->SourceCode, word); }

// The solid tokens from `first` to `last` (both included), or nothing when the run is longer
// than `most` or does not end at `last`.
std::vector<TSourceToken*> SolidRun(TSourceToken* first, TSourceToken* last, std::size_t most)
{
    std::vector<TSourceToken*> run;
    // The limit also ends the walk when `last` is null or stands before `first`, since it is then
    // not met. With a limit of 5, DEFAULT NOW() is a run of four tokens and is returned whole.
    for (TSourceToken* t = first; t && run.size() < most; t = t->NextSolidToken(1, true)) {
        run.push_back(t);
        if (t == last)
            return run;
    }
    return {};
}

// CURRENT_TIMESTAMP, CURRENT_TIMESTAMP() or NOW(): the words a timestamp attribute ends with.
bool IsNowCall(const std::vector<TSourceToken*>& words, std::size_t from)
{
    // `from` must be a valid index, as words[from] is read below; both callers check the size
    // first. CURRENT_TIMESTAMP(6) leaves four words and is refused. NOW needs its parentheses,
    // CURRENT_TIMESTAMP does not.
    const std::size_t n = words.size() - from;
    const bool emptyCall = n == 3 && IsWord(words[from + 1], u"(") && IsWord(words[from + 2], u")");
    if (IsWord(words[from], u"CURRENT_TIMESTAMP"))
        return n == 1 || emptyCall;
    return IsWord(words[from], u"NOW") && emptyCall;
}

// The words of one attribute when it is a timestamp attribute: DEFAULT and its value, or the
// ON UPDATE constraint's raw words.
std::vector<TSourceToken*> TimestampAttrWords(TLzConstraint* c)
{
    std::vector<TSourceToken*> words;
    if (c->ConstraintType == ctDefault) {
        if (!c->_stDefaultOn && c->ColExpr && c->_stDefault)
            words = SolidRun(c->_stDefault, c->ColExpr->EndToken(), 5);
        // The value has to begin right after DEFAULT. The run is filled only when ColExpr is set,
        // so the size test also protects the access to it.
        if (words.size() >= 2 && words[1] == c->ColExpr->StartToken() && IsNowCall(words, 1))
            return words;
        return {};
    }
    // An ON UPDATE attribute comes without a kind of its own and is known by its words. ON UPDATE
    // CURRENT_TIMESTAMP has three, ON UPDATE NOW() five, which gives the two bounds.
    if (c->ConstraintType != ctUnknown || c->RawTokenCount() < 3 || c->RawTokenCount() > 5)
        return {};
    for (int i = 0; i < c->RawTokenCount(); ++i)
        words.push_back(c->RawToken(i));
    const bool onUpdate = IsWord(words[0], u"ON") && IsWord(words[1], u"UPDATE");
    // The raw words are also walked in the text. If another solid token stood between them, the
    // walk would be longer than the list or reach the limit, and the attribute is refused.
    if (!onUpdate || !IsNowCall(words, 2) || SolidRun(words.front(), words.back(), 5).size() != words.size())
        return {};
    return words;
}

// Moves the timestamp attributes that follow a bare TIMESTAMP, in text order, from the column's
// attributes into the type. The other attributes stay constraints of the column.
void MoveTimestampAttrs(TLzCustomParser* p, TLz_TypeName* type, TLz_List* constraints)
{
    // A type with a precision, such as TIMESTAMP(6), or with raw tokens is left alone, and its
    // attributes stay with the column.
    if (!type || type->ft != lfdTimeStamp || type->_stLparen || type->HasRawTokens() || !constraints)
        return;
    TSourceToken* last = type->_stTypename();
    while (last) {
        // An attribute must begin at the very next solid token. In TIMESTAMP DEFAULT NOW() ON
        // UPDATE NOW() the walk finds DEFAULT, goes on from its closing parenthesis to ON, and
        // moves both. In TIMESTAMP NOT NULL DEFAULT NOW() the next token is NOT, so nothing is
        // moved.
        TSourceToken* next = last->NextSolidToken(1, true);
        int found = -1;
        std::vector<TSourceToken*> words;
        for (int i = 0; next && i < constraints->Count() && found < 0; ++i) {
            auto* c = dynamic_cast<TLzConstraint*>(constraints->NodeAt(i));
            words = c ? TimestampAttrWords(c) : std::vector<TSourceToken*>{};
            if (!words.empty() && words.front() == next)
                found = i;
        }
        if (found < 0)
            return;
        TLz_DummyNode* attr = MakeHolder(p);
        TSourceToken** slots[] = {&attr->token1, &attr->token2, &attr->token3, &attr->token4, &attr->token5};
        // The holder has five token slots and TimestampAttrWords returns at most five words, so
        // the index stays in range. Raising its limits would need more slots here.
        for (std::size_t i = 0; i < words.size(); ++i)
            *slots[i] = words[i];
        if (type->_lstMySQLTimestampAttrs)
            p->yacclappend(type->_lstMySQLTimestampAttrs, attr, true);
        else
            type->_lstMySQLTimestampAttrs = p->yaccmakeList1(attr, true);
        // The constraint leaves the column's list once its words are in the type, so they do not
        // belong to both. Each round removes one entry, which also makes the loop end.
        constraints->Remove(found);
        last = words.back();
    }
}

}  // namespace

TLz_Node* MySQLColumnDef(TLzCustomParser* p, TSourceToken* name, TLz_TypeName* type, TLz_DummyNode* attrs)
{
    TLz_Node* column = MakeColumnDef(p, name, type, attrs ? static_cast<TLz_DummyNode*>(attrs->node1) : nullptr,
                                     nullptr, attrs ? attrs->list1 : nullptr);
    // Runs after the column is built, because it takes attributes out of the list the finished
    // column holds and not out of the one in `attrs`.
    if (auto* c = dynamic_cast<TLzColumnDef*>(column))
        MoveTimestampAttrs(p, type, c->RawColumnConstraintList);
    return column;
}

TLz_Node* MySQLDropIndexOn(TLz_Node* dropIndex, TSourceToken* on, TLz_Attr* table)
{
    if (auto* s = dynamic_cast<TLz_DropIndexSqlStatement*>(dropIndex)) {
        s->_stOn = on;
        s->qt_name = table;
    }
    return dropIndex;
}

TLz_Node* MySQLDropViewTail(TLz_Node* dropView, TLz_DummyNode* ifExists, TLz_List* names, TSourceToken* behavior)
{
    if (auto* s = dynamic_cast<TLz_DropViewSqlStatement*>(dropView)) {
        s->_if_exists = ifExists;
        s->name_list = names;
        // qv_name repeats the first entry of name_list. It is null for a missing or empty list, or
        // when the first entry is not a name node.
        s->qv_name = names && names->Count() > 0 ? dynamic_cast<TLz_Attr*>(names->NodeAt(0)) : nullptr;
        s->_restrict_cascade = behavior;
    }
    return dropView;
}

TSourceToken* MySQLFunctionName(TSourceToken* name)
{
    // A name in back quotes keeps the type it has, as does an empty one. The same token is
    // returned, null included, so the call can be used inside another.
    if (name && !name->SourceCode.empty() && name->SourceCode.front() != u'`') {
        name->TokenType = ttIdentifier;
        name->DBObjType = ttObjFunction;
    }
    return name;
}

TLz_DummyNode* MySQLCheckOption(TLzCustomParser* p, TViewRestrictionType kind, TSourceToken* with, TSourceToken* scope,
                                TSourceToken* check, TSourceToken* option)
{
    TLz_DummyNode* h = MakeHolder(p);
    h->int1 = kind;
    // Words that were not written are skipped, so WITH CASCADED CHECK OPTION gives four raw tokens
    // and WITH CHECK OPTION three. The position of CHECK varies with that, and int1 is the place
    // to read the kind from.
    for (TSourceToken* t : {with, scope, check, option})
        if (t)
            h->RawTokens()->Add(AsKeyword(t));
    return h;
}

TLz_Node* MySQLIndexOptions(TLzCustomParser* p, TLz_Node* createIndex, TLz_List* options)
{
    auto* s = dynamic_cast<TLz_CreateIndexSqlStatement*>(createIndex);
    if (!s || !options)
        return createIndex;
    auto* n = p->yaccmakenode<_TMySQLIndexOptions>();
    n->_lstOptions = options;
    // The wrapped options go into the statement's field for SQL Server's index options, so code
    // that reads this field has to expect a _TMySQLIndexOptions node there. Without options the
    // field is not touched.
    s->_ndMssqlCreateIndexOption = n;
    return createIndex;
}
