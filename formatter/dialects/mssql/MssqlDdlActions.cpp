/*
 * Builds the tree nodes of T-SQL table, index and view DDL from the tokens and subtrees the
 * grammar hands over. One group of functions makes a node and fills its fields; another takes a
 * finished node and adds parts read later, so it has to run after the maker. An ALTER TABLE option
 * is made first and then wrapped by MssqlAlterTable. Parts that were not written arrive as null
 * and are mostly stored that way, so a null field means an absent clause. Where a constraint from
 * a maker gets more parts, ForgetBounds follows, so that its start and end are not kept from
 * before the change.
 */
#include "dialects/mssql/MssqlDdlActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/oracle/OracleDdlActions.h"
#include "model/Parser.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/StorageClauseNodes.h"

// ---------------------------------------------------------------------------------------------
// CREATE TABLE

TLz_Node* MssqlCreateTable(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* table,
                           TLz_Attr* name, TSourceToken* lparen, TLz_List* elements, TSourceToken* comma,
                           TSourceToken* rparen, TLz_Node* storage, TLz_DummyNode* textImage)
{
    // The last two arguments are AS and the query, which this form lacks; MssqlCreateTableAs fills
    // them. The cast below is unchecked and relies on MakeCreateTable returning a
    // TLz_CreateTableStmt.
    TLz_Node* n = MakeCreateTable(p, create, kind, table, name, lparen, elements, rparen, nullptr, nullptr, nullptr,
                                  nullptr);
    auto* s = static_cast<TLz_CreateTableStmt*>(n);
    s->dbvendor = DbVMssql;
    // A comma written between the last element and the ")", as in ( a int, ), is kept so that it
    // is not lost from the text.
    s->_stMssqlComma = comma;
    s->_onfilegroupnode = storage;
    // The token is set for a plain file group alone: ON fg1 gives fg1, while ON DEFAULT and a
    // partition scheme leave _stFileGroup null, and readers have to go to the node.
    if (auto* fg = dynamic_cast<TLz_MssqlOnFileGroupClause*>(storage); fg && fg->_stFileGroup)
        s->_onfilegrouptoken = fg->_stFileGroup->StartToken();
    s->_ontextimagefilegroupnode = textImage;
    s->_ontextimagefilegrouptoken = textImage ? textImage->token2 : nullptr;
    return s;
}

TLz_Node* MssqlCreateTableAs(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* table,
                             TLz_Attr* name, TLz_DummyNode* names, TSourceToken* as, TLz_Node* query)
{
    // The holder carries "(" in token1, ")" in token2 and the names in list1. The names go in
    // through SetCreateTableNames and not through the elements argument, which is null here as
    // there are no column definitions.
    TLz_Node* n = MakeCreateTable(p, create, kind, table, name, names ? names->token1 : nullptr, nullptr,
                                  names ? names->token2 : nullptr, nullptr, nullptr, as, query);
    static_cast<TLz_CreateTableStmt*>(n)->dbvendor = DbVMssql;
    if (names)
        SetCreateTableNames(n, names->list1);
    return n;
}

TLz_Node* MssqlCreateTableOf(TLzCustomParser* p, TSourceToken* create, TLz_DummyNode* kind, TSourceToken* table,
                             TLz_Attr* name, TSourceToken* of, TLz_Attr* type)
{
    // This form gets no CREATE TABLE node: a plain word statement stands in and reports itself as
    // sstCreateTable.
    auto* n = p->yaccmakenode<_TMssqlDummyStmt>();
    n->_reportedType = sstCreateTable;
    // A name gives its first and last token, which are one and the same for a single word, so a
    // token equal to the one just added is skipped. CREATE TABLE t OF x yields CREATE, TABLE, t,
    // OF, x and not t or x twice.
    for (TSourceToken* t : {create, kind ? kind->token1 : nullptr, kind ? kind->token2 : nullptr, table,
                            name ? name->StartToken() : nullptr, name ? name->EndToken() : nullptr, of,
                            type ? type->StartToken() : nullptr, type ? type->EndToken() : nullptr})
        if (t && (n->RawTokens()->Count() == 0 || n->RawTokens()->GetItem(n->RawTokens()->Count() - 1) != t))
            n->RawTokens()->Add(t);
    return n;
}

TLz_Node* MssqlFileGroup(TLzCustomParser* p, int type, TSourceToken* word, TLz_Attr* name, TSourceToken* value,
                         TSourceToken* lparen, TLz_Attr* column, TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<TLz_MssqlOnFileGroupClause>();
    n->_type = type;
    // The type decides which arguments are read, and the others are ignored: 1 is ON name, 2 is ON
    // with the DEFAULT word, 3 is ON scheme ( column ). Another number is taken as the LOCK form,
    // where the first word goes to _stLock and not to _stOn.
    switch (type) {
    case 1: n->_stOn = word; n->_stFileGroup = name; break;
    case 2: n->_stOn = word; n->_stDefault = value; break;
    case 3:
        n->_stOn = word;
        n->_ndPartitionSchemeName = name;
        n->_stLparen = lparen;
        n->_ndpartitionColumnName = column;
        n->_stRparen = rparen;
        break;
    default: n->_stLock = word; n->_stLockIdent = value; break;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// CREATE INDEX

TLz_Node* MssqlCreateIndex(TLzCustomParser* p, TSourceToken* create, TSourceToken* unique, TSourceToken* cluster,
                           TSourceToken* index, TLz_Attr* name, TSourceToken* on, TLz_Attr* table,
                           TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen, TLz_Node* options)
{
    auto* s = p->yaccmakenode<TLz_CreateIndexSqlStatement>();
    // UNIQUE or BITMAP decides the kind; CLUSTERED / NONCLUSTERED only says how it is stored, as
    // PRIMARY XML says of an XML index.
    s->CreateIndexOption = !unique || unique->TokenCode == mssql::RW_PRIMARY ? ctoNone
                           : unique->TokenCode == mssql::RW_BITMAP          ? ctoBitmap
                                                                             : ctoUnique;
    s->_TokenIndex = unique;
    s->_stCluster = cluster;
    s->_stCreate = create;
    s->_stIndex = index;
    s->qi_name = name;
    s->_stOn = on;
    s->qt_name = table;
    s->_stLparen = lparen;
    s->column_list = columns;
    s->_stRparen = rparen;
    s->_ndMssqlCreateIndexOption = options;
    return s;
}

TLz_Node* MssqlCreateJoinIndex(TLzCustomParser* p, TSourceToken* create, TSourceToken* join, TSourceToken* index,
                               TLz_Attr* name, TSourceToken* forWord, TLz_Node* joinedTable)
{
    // A join index shares the node class of other indexes but fills _stJoin, _stFor and
    // _ndJoinClause and leaves the ON table and column fields null. Code that reads qt_name or
    // column_list has to check CreateIndexOption or null first.
    auto* s = p->yaccmakenode<TLz_CreateIndexSqlStatement>();
    s->CreateIndexOption = ctoJoin;
    s->_stCreate = create;
    s->_stJoin = join;
    s->_stIndex = index;
    s->qi_name = name;
    s->_stFor = forWord;
    s->_ndJoinClause = joinedTable;
    return s;
}

// Puts the filter on the index node itself, apart from the WHERE slot that MssqlIndexOptions
// fills. A node of another class is left alone, and a null filter clears the field.
void MssqlSetIndexFilter(TLz_Node* index, TLz_DummyNode* where)
{
    if (auto* s = dynamic_cast<TLz_CreateIndexSqlStatement*>(index))
        s->_ndWhereClause = where;
}

TLz_DummyNode* MssqlIndexColumn(TLzCustomParser* p, TLz_Node* expr, TSourceToken* order, int kind)
{
    // The sort word, null when not written, goes to the holder's token slot, the column expression
    // to node1 and the kind to int1 as it was passed.
    TLz_DummyNode* d = DdlHolder(p, order);
    d->node1 = expr;
    d->int1 = kind;
    return d;
}

TLz_Node* MssqlIndexOptions(TLzCustomParser* p, TLz_Node* include, TLz_Node* with, TLz_Node* on,
                            TLz_DummyNode* where, TLz_DummyNode* filestream)
{
    // With no option written there is no node, so a plain index keeps a null
    // _ndMssqlCreateIndexOption and readers do not meet an empty options node.
    if (!include && !with && !on && !where && !filestream)
        return nullptr;
    auto* n = p->yaccmakenode<TLz_CreateIndexOption>();
    n->_ndCreateindex_option_include = include;
    n->_ndCreateindex_option_with = with;
    n->_ndCreateindex_option_on = on;
    n->_ndCreateindex_option_where = where;
    n->_ndCreateindex_option_filestream = filestream;
    return n;
}

TLz_Node* MssqlIndexInclude(TLzCustomParser* p, TSourceToken* include, TSourceToken* lparen, TLz_List* names,
                            TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<TLz_CreateIndexOption_Include>();
    n->_stInclude = include;
    n->_stLparen = lparen;
    n->_lstNamelist = names;
    n->_stRparen = rparen;
    return n;
}

TLz_Node* MssqlIndexWith(TLzCustomParser* p, TSourceToken* with, TSourceToken* lparen, TLz_List* items,
                         TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<TLz_CreateIndexOption_With>();
    n->_stWith = with;
    n->_stLparen = lparen;
    n->_lstItemlist = items;
    n->_stRparen = rparen;
    return n;
}

TLz_Node* MssqlIndexOn(TLzCustomParser* p, TSourceToken* on, TSourceToken* name, TSourceToken* lparen,
                       TLz_List* columns, TSourceToken* rparen)
{
    auto* n = p->yaccmakenode<TLz_CreateIndexOption_On>();
    n->_stOn = on;
    // The "(" is tested before the word: a name followed by columns is a partition scheme whatever
    // it is. ON ps ( c ) fills the scheme fields, ON DEFAULT fills _stDefault and ON fg1 fills
    // _stFilegroup_name.
    if (lparen) {
        n->_stPartition_scheme_name = name;
        n->_stLparen = lparen;
        n->_lstColumnList = columns;
        n->_stRparen = rparen;
    } else if (name && name->TokenCode == mssql::RW_DEFAULT) {
        n->_stDefault = name;
    } else {
        n->_stFilegroup_name = name;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// CREATE / ALTER VIEW

TLz_Node* MssqlCreateView(TLzCustomParser* p, TSourceToken* create, TSourceToken* view, TLz_Attr* name,
                          TLz_DummyNode* columns, TLz_Node* attributes, TSourceToken* as, TLz_Node* query,
                          TLz_DummyNode* checkOption)
{
    auto* s = p->yaccmakenode<TLz_CreateViewSqlStatement>();
    s->q_name = name;
    // A view without a column list still gets an empty holder, so _column_listNode is set in both
    // cases; column_list is the field that is null when no columns were written.
    s->_column_listNode = columns ? columns : DdlHolder(p);
    s->column_list = columns ? columns->list1 : nullptr;
    s->_ndViewAttribute = attributes;
    s->SubQuery = query;
    s->_ViewRestrictionNode = checkOption;
    s->ViewRestriction = checkOption ? vrtWithCheckOption : vrtNone;
    // Readers that go by position find the first word at 0, VIEW at 1 and AS at 2, so a token
    // added between these would shift the later ones.
    s->RawTokens()->Add(create);
    s->RawTokens()->Add(view);
    s->RawTokens()->Add(as);
    return s;
}

TLz_Node* MssqlViewAttributes(TLzCustomParser* p, TSourceToken* with, TLz_List* names)
{
    auto* n = p->yaccmakenode<TLz_CreateViewAttribute>();
    n->_stWith = with;
    n->_lstViewAttributeList = names;
    return n;
}

// ---------------------------------------------------------------------------------------------
// ALTER TABLE

namespace {

TLzAlterTableOption* NewOption(TLzCustomParser* p, TLzAlterTableOptionType kind)
{
    auto* a = p->yaccmakenode<TLzAlterTableOption>();
    a->atOption = kind;
    return a;
}

}  // namespace

TLz_Node* MssqlAlterTable(TLzCustomParser* p, TSourceToken* alter, TSourceToken* table, TLz_Attr* name,
                          TLz_Node* option)
{
    // MakeAlterTable takes a list of options, so the single one is wrapped in a list of one item.
    return MakeAlterTable(p, alter, table, name, p->yaccmakeList1(option, true));
}

TLz_Node* MssqlAlterColumn(TLzCustomParser* p, TSourceToken* alter, TSourceToken* column, TSourceToken* name,
                           TLz_TypeName* type, TLz_DummyNode* collate, TLz_DummyNode* nullability,
                           TSourceToken* addDrop, TSourceToken* rowGuidCol)
{
    TLzAlterTableOption* a = NewOption(p, atoAlterColumn);
    // The option makers here set _stAction to the word that names the action, next to the field
    // for that keyword, so common code can find it without knowing the kind.
    a->_stAction = alter;
    a->_stAlter = alter;
    a->_stColumn = column;
    a->_stColumnName = name;
    // The name is kept twice, as the token and as a name node built from it; a change to one does
    // not reach the other.
    a->_ndColumnName = p->yaccmakeAttrFromSourceToken(name);
    a->_ndTypename = type;
    a->_ndCollate = collate;
    a->_ndNotNull = nullability;
    // ADD ROWGUIDCOL fills _stAdd and DROP ROWGUIDCOL fills _stDrop. When neither was written the
    // else branch stores null, so both fields stay empty.
    if (addDrop && addDrop->TokenCode == mssql::RW_ADD)
        a->_stAdd = addDrop;
    else
        a->_stDrop = addDrop;
    a->_stRowGuidCol = rowGuidCol;
    return a;
}

TLz_Node* MssqlAddConstraints(TLzCustomParser* p, TSourceToken* with, TSourceToken* check, TSourceToken* add,
                              TLz_List* constraints)
{
    TLzAlterTableOption* a = NewOption(p, atoAddConstraint);
    // The action word is ADD even when WITH and CHECK are written, although they stand before it
    // in the text.
    a->_stAction = add;
    a->_stWith = with;
    a->_stCheck = check;
    a->_stAdd = add;
    a->_ndTableConstraintList = constraints;
    return a;
}

TLz_DummyNode* MssqlDropItem(TLzCustomParser* p, TSourceToken* column, TSourceToken* name)
{
    // token1 is the word COLUMN, null for an item written without it, and token2 is the name,
    // which node1 holds as a name node too. MssqlDropColumnsIfExists builds on these slots.
    TLz_DummyNode* d = DdlHolder(p, column, name);
    d->node1 = p->yaccmakeAttrFromSourceToken(name);
    return d;
}

TLz_Node* MssqlDropColumns(TLzCustomParser* p, TSourceToken* drop, TLz_List* items)
{
    TLzAlterTableOption* a = NewOption(p, atoDropColumn);
    a->_stAction = drop;
    a->_stDrop = drop;
    a->_MssqlDropColumnOrConstraintList = items;
    return a;
}

TLz_Node* MssqlDropConstraint(TLzCustomParser* p, TSourceToken* drop, TSourceToken* constraint, TSourceToken* name)
{
    TLzAlterTableOption* a = NewOption(p, atoDropConstraint);
    a->_stAction = drop;
    a->_stDrop = drop;
    a->_stConstraint = constraint;
    a->_stConstraintName = name;
    return a;
}

TLz_Node* MssqlSwitchAll(TLzCustomParser* p, TLzAlterTableOptionType kind, std::initializer_list<TSourceToken*> words,
                         TLz_List* names)
{
    TLzAlterTableOption* a = NewOption(p, kind);
    TLz_DummyNode* d = DdlHolder(p);
    for (TSourceToken* t : words)
        if (t)
            d->RawTokens()->Add(t);
    d->list1 = names;
    // The first word is taken as passed, while the loop above skips nulls, so a caller has to put
    // a written word first to get an action. The holder then goes to the constraint field for
    // atoCheckConstraint and to the trigger field for other kinds.
    a->_stAction = words.size() ? *words.begin() : nullptr;
    (kind == atoCheckConstraint ? a->_MssqlCheckConstraint : a->_MssqlEnableTrigger) = d;
    return a;
}

// ---------------------------------------------------------------------------------------------
// Constraints

TLz_Node* MssqlSortedName(TLzCustomParser* p, TSourceToken* name, TSourceToken* order)
{
    TLz_Attr* a = p->yaccmakeAttrFromSourceToken(name);
    // The sort token is set just when ASC or DESC was written, so a plain name stays unsorted.
    if (order)
        a->SetsortToken(order);
    return a;
}

TLz_Node* MssqlKeyStorage(TLz_Node* constraint, TLz_DummyNode* holder)
{
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint); c && holder) {
        // The holder brings the WITH options in node1 and the ON clause in node2. Options of
        // another node class fail the cast and are stored as null. Without a holder the constraint
        // is returned untouched.
        c->_ndWithIndexOptions = dynamic_cast<TLz_DummyNode*>(holder->node1);
        c->_opt_onfilegroup = holder->node2;
        ForgetBounds(c);
    }
    return constraint;
}

TLz_Node* MssqlHashKey(TLz_Node* constraint, TSourceToken* hash)
{
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint)) {
        c->_stHash = hash;
        ForgetBounds(c);
    }
    return constraint;
}

TLz_Node* MssqlForeignKey(TLzCustomParser* p, TSourceToken* foreign, TSourceToken* key, TLz_DummyNode* columns,
                          TLz_Node* references)
{
    // Columns and references are added separately because either can be missing: a key written on
    // a column, as in FOREIGN KEY REFERENCES t ( id ), has no column list of its own.
    TLz_Node* n = MakeConstraint(p, ctForeignkey, foreign, key);
    if (columns)
        SetConstraintColumns(p, n, columns);
    if (references)
        SetConstraintReferences(n, references);
    return n;
}

TLz_Node* MssqlDefault(TLzCustomParser* p, TSourceToken* def, TLz_Node* value, TSourceToken* forWord,
                       TSourceToken* column, TSourceToken* with, TSourceToken* values)
{
    TLz_Node* n = MakeConstraint(p, ctDefault, def, nullptr);
    auto* c = static_cast<TLzConstraint*>(n);
    // DEFAULT 0 FOR c WITH VALUES fills these five fields. A default written on the column itself
    // has no FOR and no column name, and those stay null.
    c->ColExpr = value;
    c->_stFor = forWord;
    c->_stDefaultForColumn = column;
    c->_stWith = with;
    c->_stValues = values;
    ForgetBounds(c);
    return n;
}

TLz_Node* MssqlCollateConstraint(TLzCustomParser* p, TSourceToken* collate, TSourceToken* name)
{
    // COLLATE is stored as a constraint with a kind of its own, so it can stand in a column's
    // constraint list between the others and keep its place.
    auto* c = p->yaccmakenode<TLzConstraint>();
    c->ConstraintType = ctmssqlcollate;
    c->_stCollate = collate;
    c->_collatename = name;
    return c;
}

TLz_DummyNode* MssqlNotForReplication(TLzCustomParser* p, TSourceToken* notWord, TSourceToken* forWord,
                                      TSourceToken* replication)
{
    return DdlHolder(p, notWord, forWord, replication);
}

TLz_Node* MssqlNotForReplicationConstraint(TLzCustomParser* p, TLz_DummyNode* words)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    c->ConstraintType = ctmssqlNotForReplication;
    c->_ndNotForReplication = words;
    return c;
}

TLz_Node* MssqlReferenceNotForReplication(TLz_Node* constraint, TLz_DummyNode* words)
{
    if (auto* c = dynamic_cast<TLzConstraint*>(constraint))
        if (TLzConstraintRefClause* r = c->RefClause()) {
            // Here the words belong to the REFERENCES clause, unlike in
            // MssqlNotForReplicationConstraint, where they are a constraint by themselves. The
            // clause lies inside the constraint, so the bounds of both are dropped: a longer
            // clause may move the end of the constraint too. A constraint without a clause is
            // returned unchanged.
            r->_notforreplication = words;
            ForgetBounds(r);
            ForgetBounds(c);
        }
    return constraint;
}

TLz_Node* MssqlPeriodConstraint(TLzCustomParser* p, TLz_Node* words)
{
    auto* c = p->yaccmakenode<TLzConstraint>();
    // The node borrows the Db2 generated-column kind and field for its words, so code that handles
    // this kind meets it in T-SQL tables as well.
    c->ConstraintType = ctDb2GeneratedColumnSpec;
    c->_ndDb2GeneratedColumnSpec = words;
    return c;
}

void SetMssqlTableOptions(TLz_Node* createTable, TLz_Node* options)
{
    // Null options leave the field as it was and do not clear it.
    if (auto* s = dynamic_cast<TLz_CreateTableStmt*>(createTable); s && options)
        s->_opt_ndCreate_table_properties = options;
}

// ---------------------------------------------------------------------------------------------
// Deploy-script forms

void MssqlSetFilestreamOn(TLz_DummyNode* textImage, TLz_DummyNode* filestreamOn)
{
    if (!textImage || !filestreamOn)
        return;
    // The words sit in slots 3 and 4 of both holders, leaving token2, the file group of
    // TEXTIMAGE_ON, in place. The CREATE TABLE node points to the same holder, so they reach it
    // whether this runs before or after MssqlCreateTable.
    textImage->token3 = filestreamOn->token3;
    textImage->token4 = filestreamOn->token4;
}

TLz_Node* MssqlDropColumnsIfExists(TLzCustomParser* p, TSourceToken* drop, TSourceToken* column, TSourceToken* ifWord,
                                   TSourceToken* exists, TLz_List* items)
{
    // The words go on the first item alone, and the slots do not follow the text: for DROP COLUMN
    // IF EXISTS a, b the holder of a has COLUMN, a, IF, EXISTS in tokens 1 to 4, and a printer has
    // to write the name last.
    if (auto* first = items && items->Count() > 0 ? dynamic_cast<TLz_DummyNode*>(items->NodeAt(0)) : nullptr) {
        first->token1 = column;
        first->token3 = ifWord;
        first->token4 = exists;
    }
    return MssqlDropColumns(p, drop, items);
}

// Runs on an option that is already made. A node of another class is ignored, and null words clear
// the fields.
void MssqlAlterIfExists(TLz_Node* option, TSourceToken* ifWord, TSourceToken* exists)
{
    if (auto* a = dynamic_cast<TLzAlterTableOption*>(option)) {
        a->_stIf = ifWord;
        a->_stExists = exists;
    }
}

TLz_Node* MssqlAlterWords(TLzCustomParser* p, TSourceToken* action, std::initializer_list<TSourceToken*> words,
                          TLz_Node* node)
{
    TLzAlterTableOption* a = NewOption(p, atoMssqlTableWords);
    a->_stAction = action;
    // The parts are kept in the order of the call, with words not written left out and the node at
    // the end, so the caller passes them in text order. The action word is not added here and
    // becomes a part if it is among the words.
    for (TSourceToken* t : words)
        if (t)
            a->AddPart(t);
    if (node)
        a->AddPart(node);
    return a;
}

void MssqlSetColumnstore(TLz_Node* index, TSourceToken* columnstore)
{
    // MssqlCreateIndex does not take this word, so it is added to the finished index node.
    if (auto* s = dynamic_cast<TLz_CreateIndexSqlStatement*>(index))
        s->_stColumnstore = columnstore;
}

bool MssqlIsAlterWord(TSourceToken* word, const char16_t* text)
{
    if (!word || LzCompareTextInvariant(word->SourceCode, text) != 0)
        return false;
    // More than a test: a match also passes the token to Keyword, while a mismatch leaves it
    // untouched. Ask for a word just where it would be accepted as one.
    Keyword(word);
    return true;
}
