/*
 * Implements the T-SQL tree nodes: TOP, OPENROWSET, OPENXML, CHANGETABLE, full-text tables, table
 * hints and VALUES used as a table. TLzMssqlPartsNode is their common base; it keeps tokens, nodes
 * and lists in the order they were added and derives the walk and the first and last token from
 * that order. MssqlTableSource connects such nodes to a query: it recognises the source by its
 * class or node type, sets the table's type and starts the reading the source needs. The rest
 * builds texts and sets breaks and columns, partly from what that reading stored.
 */
#include "dialects/mssql/MssqlNodes.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "tree/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "model/StmtTables.h"
#include "model/TokenCodes.h"
#include "statements/ChildStatementTokens.h"
#include "statements/InsertStatement.h"
#include "model/StmtFields.h"
#include "model/DmlNodes.h"
#include "tree/ValueClause.h"
#include "tree/Expression.h"
#include "tree/TypeName.h"
#include "tree/ListRoutines.h"
#include "tree/FuncCall.h"

// Returns its argument, null included, so a caller can store a part in a field and record it in
// one expression. The order of the calls becomes the order of the walk, so parts have to be added
// as they stand in the source.
TSourceToken* TLzMssqlPartsNode::AddPart(TSourceToken* token)
{
    if (token)
        fParts.emplace_back(token);
    return token;
}

// Null parts are kept out of fParts by all three adding methods. Iterate, GetStartToken and
// GetEndToken rely on this when they use a node part without a test.
TLz_Node* TLzMssqlPartsNode::AddPart(TLz_Node* node)
{
    if (node)
        fParts.emplace_back(node);
    return node;
}

void TLzMssqlPartsNode::AddListPart(TLz_List* list)
{
    if (list)
        fParts.emplace_back(list);
}

// Visits the parts in the order they were added. A list is opened up here and its items visited
// one by one, so the list itself is not shown to the visitor.
void TLzMssqlPartsNode::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (const auto& part : fParts) {
            if (auto* t = std::get_if<TSourceToken*>(&part)) {
                LzVisit(*t, pVisitor);
            } else if (auto* n = std::get_if<TLz_Node*>(&part)) {
                LzVisit(*n, pVisitor);
            } else if (TLz_List* list = std::get<TLz_List*>(part)) {
                for (int i = 0; i < list->Count(); ++i) {
                    const TLzListItem& item = list->Items(i);
                    if (item.token) {
                        // The separator is stored on the item that follows it, so it is visited
                        // first; otherwise the commas would come out of source order.
                        LzVisit(item.token->TokenBefore(), pVisitor);
                        LzVisit(item.token, pVisitor);
                    } else if (item.node) {
                        LzVisit(item.node->TokenBefore, pVisitor);
                        LzVisit(item.node, pVisitor);
                    }
                }
            }
        }
    });
}

// The first part added decides where the node begins. A node to which no parts were added falls
// back on what TLz_DummyNode knows.
TSourceToken* TLzMssqlPartsNode::GetStartToken()
{
    if (fParts.empty())
        return TLz_DummyNode::GetStartToken();
    const auto& part = fParts.front();
    if (auto* t = std::get_if<TSourceToken*>(&part))
        return *t;
    if (auto* n = std::get_if<TLz_Node*>(&part))
        return (*n)->GetStartToken();
    TLz_List* list = std::get<TLz_List*>(part);
    return list ? list->GetStartToken() : nullptr;
}

// Mirrors GetStartToken with the last part added. Adding a part out of order would therefore give
// the node a wrong end as well as a wrong walk.
TSourceToken* TLzMssqlPartsNode::GetEndToken()
{
    if (fParts.empty())
        return TLz_DummyNode::GetEndToken();
    const auto& part = fParts.back();
    if (auto* t = std::get_if<TSourceToken*>(&part))
        return *t;
    if (auto* n = std::get_if<TLz_Node*>(&part))
        return (*n)->GetEndToken();
    TLz_List* list = std::get<TLz_List*>(part);
    return list ? list->GetEndToken() : nullptr;
}

// The default reading passes the statement to table hints that were added directly as node parts;
// tokens, lists and other nodes are skipped. A class with more to read overrides it, as
// _TMssqlMergeMatchClause does.
void TLzMssqlPartsNode::ParseInto(TCustomSqlStatement* statement)
{
    for (const auto& part : fParts) {
        auto* n = std::get_if<TLz_Node*>(&part);
        if (!n)
            continue;
        if (auto* hints = dynamic_cast<_TMssqlTableHints*>(*n))
            hints->DoParse(statement);
    }
}

TLzTopClause::TLzTopClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_TopClause; }

// Takes the operand of TOP out of its carrier: int1 the kind, node1 the expression, and the two
// parentheses. It copies pointers and adds nothing to fParts. A null operand leaves the fields as
// they were.
void TLzTopClause::settopexpr(TLz_DummyNode* operand)
{
    if (!operand)
        return;
    _topType = operand->int1;
    _ndExpr = operand->node1;
    _stLparen = operand->token1;
    _stRparen = operand->token2;
}

TLz_MssqlOptionClause::TLz_MssqlOptionClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlSelectOption; }
TLz_MssqlCompute::TLz_MssqlCompute(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlCompute; }
TLz_MssqlComputeClause::TLz_MssqlComputeClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlComputeClause; }
_TMssqlForClause::_TMssqlForClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlForClause; }
_TMssqlForXmlClause::_TMssqlForXmlClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlForXmlClause; }
_TMssqlTableHintItem::_TMssqlTableHintItem(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlTableHintItem; }
_TMssqlTableHints::_TMssqlTableHints(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlTableHints; }
TMssqlOpenRowSet::TMssqlOpenRowSet(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlOpenRowSet; }
TMssqlOpenRowSet::~TMssqlOpenRowSet() = default;
TMssqlOpenXml::TMssqlOpenXml(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlOpenXml; }
TMssqlChangeTable::TMssqlChangeTable(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlChangeTable; }
TLz_MsSQLContainFreeTableRef::TLz_MsSQLContainFreeTableRef(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner)
{
    FNodetype = T_MsSQLContainFreeTableRef;
}

// Gives the inside of a string literal, with or without the N prefix. For N'select 1', 11
// characters long, from is 1 and the 8 characters from position 2 are returned. A text that is no
// complete literal gives an empty string, just as an empty literal does.
std::u16string TMssqlOpenRowSet::StripQuotes(const std::u16string& literal)
{
    std::size_t from = 0;
    if (!literal.empty() && (literal[0] == u'N' || literal[0] == u'n'))
        from = 1;
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (literal.size() < from + 2 || literal[from] != u'\'' || literal.back() != u'\'')
        return {};
    return literal.substr(from + 1, literal.size() - from - 2);
}

std::u16string TMssqlOpenRowSet::QueryText() const { return _stQuery ? StripQuotes(_stQuery->SourceCode) : std::u16string(); }

std::u16string TMssqlOpenRowSet::GetAsText()
{
    auto text = [](const TSourceToken* t) { return t ? t->SourceCode : std::u16string(); };
    // Parts are joined without blanks, and commas come from their own tokens, so a missing part
    // and its comma disappear together.
    std::u16string s = text(_stOpenRowSet) + u"(";
    if (_stProviderName) {
        s += text(_stProviderName) + text(_stProviderNameComa);
        // The credentials of the provider form are never part of a description text.
        if (_stDataSource)
            s += text(_stDataSource) + text(_stPasswordComa);
        if (_stProviderString)
            s += text(_stProviderString) + text(_stProviderStringComa);
        if (_ndObject)
            s += _ndObject->AsText();
        s += text(_stQuery);
    }
    if (_stBulk) {
        s += text(_stBulk) + u" " + text(_stDatafile) + text(_stDatafileComa);
        if (_stFormatfile) {
            s += text(_stFormatfile) + text(_stEqual) + text(_stFormatfilePath) + u" ";
            if (_lstBulkOptions)
                for (int i = 0; i < _lstBulkOptions->Count(); ++i)
                    if (auto* o = dynamic_cast<TLz_DummyNode*>(_lstBulkOptions->NodeAt(i)))
                        s += text(o->TokenBefore) + text(o->token1) + text(o->token2) + text(o->token3);
        }
    }
    return s + text(_bulksingleoption) + text(_stRparen);
}

std::u16string TMssqlOpenRowSet::GetAsXmlText()
{
    // The ampersand has to be replaced first. Were "<" replaced before it, the "&" of "&lt;" would
    // be escaped again and give "&amp;lt;". The XML of the nested query follows when doParse was
    // able to read one.
    std::u16string s = u"<openrowset>\r\n\r\n<text>" + LzStringReplace(LzStringReplace(LzStringReplace(GetAsText(), u"&", u"&amp;", true, false), u"<", u"&lt;", true, false), u">", u"&gt;", true, false) + u"</text>";
    if (query)
        s += u"\r\n" + query->AsXmlText();
    return s + u"\r\n</openrowset>";
}

// Reads the query string of OPENROWSET as SQL of its own. A variable in its place has no text to
// read at this point, so it is left alone.
void TMssqlOpenRowSet::doParse(TCustomSqlStatement*)
{
    if (!_stQuery || _stQuery->TokenType == ttSqlVar)
        return;
    // A text that is no complete literal (too short, an open quote) is not read at all.
    const std::u16string sql = StripQuotes(LzTrim(_stQuery->SourceCode));
    if (sql.empty())
        return;
    try {
        // The nested run is created on first use and kept in the node, because query is a
        // statement out of that run's list.
        if (!fsqlparser)
            fsqlparser = NewNestedRun(DbVMssql);
        // The query is taken when the run reports 0 and holds at least one statement; of several,
        // the first is used.
        if (fsqlparser->ParseText(sql) == 0 && fsqlparser->Statements()->Count() > 0)
            query = fsqlparser->Statements()->GetStatement(0);
    } catch (const std::exception&) {
        // A string that does not read leaves the query as it was; nothing is reported.
    }
}

void TMssqlOpenRowSet::ppv3_linebreak()
{
    auto under = [](TSourceToken* t, int column) {
        if (!t)
            return;
        t->Setpp_linebreakbefore(1);
        t->Setpp_spacebefore(column);
    };
    // Lines up the arguments under the provider name. OPENROWSET has 10 characters and the
    // parenthesis makes 11, so the data source, provider string and object or query each start a
    // line at column 11. Absent ones are ignored by the lambda.
    if (_stProviderName) {
        // The node's tokens before the provider name, written without blanks: OPENROWSET(.
        const int column = static_cast<int>(LzTrim(_stOpenRowSet ? _stOpenRowSet->SourceCode : u"").size() + 1);
        under(_stDataSource, column);
        under(_stProviderString, column);
        under(_ndObject ? _ndObject->GetStartToken() : nullptr, column);
        under(_stQuery, column);
    }
    if (_stBulk && _stFormatfile) {
        const int column = static_cast<int>(LzTrim(_stOpenRowSet ? _stOpenRowSet->SourceCode : u"").size() + 1);
        under(_stFormatfile, column);
        // The break goes before the separator, so it leads the line with its option. With the
        // options' extra indent of 2, that is column 13 against 11 for the format file.
        if (_lstBulkOptions)
            for (int i = 0; i < _lstBulkOptions->Count(); ++i)
                if (TLz_Node* o = _lstBulkOptions->NodeAt(i))
                    under(o->TokenBefore, column + (GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2));
    }
}

namespace {

// ( MERGE ... ) as a table: a MERGE statement of its own, owned by the statement it stands in,
// reporting its names through that statement's events. Like any data change read inside another
// statement, it bounds and lays itself out by the run of tokens it covers: up to the last token
// before the table's ")", its WHEN clauses, OUTPUT and OPTION included.
TCustomSqlStatement* ParseMergeSource(TCustomSqlStatement* S, TLzTable* table, TLz_Node* merge)
{
    TCustomSqlStatement* stmt = NewSubStatement(TLzStmtClass::Merge, S, merge);
    stmt->Location = eltable;
    // The statement is returned even when its parse fails; it is then left unmarked and gets no
    // tokens.
    if (stmt->DoParseStatement(S) == 0)
        stmt->IsParsed = true;
    // Looks for the last solid token before the table's closing parenthesis. Without a parenthesis
    // that stands in a token list there is no such token, and the tokens are given by the MERGE
    // node instead.
    TSourceToken* close = table->TableRparen;
    TSourceToken* last = close && close->Container ? close->Container->SolidTokenBefore(close->posinlist) : nullptr;
    if (stmt->IsParsed && last)
        GiveChildStatementTokens(stmt, last, TopStatementOf(S));
    else if (stmt->IsParsed)
        GiveChildStatementTokens(stmt, merge, TopStatementOf(S));
    return stmt;
}

}  // namespace

// Returns true when the source is one of the forms handled here, with the table's type set. For
// anything else, null included, it returns false and leaves the table untouched, so the caller can
// go on to other kinds of source.
bool MssqlTableSource(TCustomSqlStatement* S, TLzTable* table, TLz_Node* source)
{
    if (auto* values = dynamic_cast<TLz_TableValueConstructor*>(source)) {
        table->TableType = lttTableValueConstructor;
        values->DoParse(S, table);
        return true;
    }
    if (auto* rowset = dynamic_cast<TMssqlOpenRowSet*>(source)) {
        table->TableType = lttMssqlOpenRowSet;
        table->SetPart(&TLzTable::TLzTableParts::openrowset, rowset);
        rowset->doParse(S);
        return true;
    }
    // OPENXML and CHANGETABLE are attached as they are; no reading of their contents is started
    // from here.
    if (dynamic_cast<TMssqlOpenXml*>(source)) {
        table->TableType = lttMssqlOpenXml;
        table->SetPart(&TLzTable::TLzTableParts::openxml, source);
        return true;
    }
    if (dynamic_cast<TMssqlChangeTable*>(source)) {
        table->TableType = lttMssqlChangeTable;
        table->SetPart(&TLzTable::TLzTableParts::changetable, source);
        return true;
    }
    // A MERGE is recognised by its node type rather than by its class. The table receives the
    // statement built from the node, not the node itself.
    if (source && source->Nodetype() == T_MergeStmt) {
        table->TableType = lttMssqlMerge;
        table->SetPart(&TLzTable::TLzTableParts::MergeStmt, ParseMergeSource(S, table, source));
        return true;
    }
    if (auto* fullText = dynamic_cast<TLz_MsSQLContainFreeTableRef*>(source)) {
        table->TableType = lttMsSQLContainFreeTableRef;
        table->SetPart(&TLzTable::TLzTableParts::containfreetable, fullText);
        fullText->DoParse(S, table);
        return true;
    }
    return false;
}

// ---- CONTAINSTABLE / FREETEXTTABLE

std::u16string TLz_MsSQLContainFreeTableRef::Text(bool pretty)
{
    std::u16string s;
    // Joins the parts with one blank and drops empty ones, so absent options leave no gap. A plain
    // call comes out as "CONTAINSTABLE ( docs , body , 'x' )".
    auto add = [&](const std::u16string& part) {
        if (part.empty())
            return;
        if (!s.empty())
            s += u' ';
        s += part;
    };
    auto tok = [pretty](TSourceToken* t) {
        return t ? (pretty ? t->AsPrettyText() : t->AsText()) : std::u16string();
    };
    auto node = [pretty](TLz_Node* n) { return n ? (pretty ? n->AsPrettyText() : n->AsText()) : std::u16string(); };
    add(tok(_stTable));
    add(tok(_stLparen));
    add(node(_ndTableName));
    add(tok(_stComa1));
    add(node(_ndColumns));
    add(tok(_stComa2));
    add(node(_ndSearchConditoin));
    // The language and the rank each bring their own comma, so either can be given without the
    // other.
    if (_ndLang) {
        add(tok(_stComa3));
        add(tok(_ndLang->token1));
        add(tok(_ndLang->token2));
    }
    if (_stRank) {
        add(tok(_stComa4));
        add(tok(_stRank));
    }
    add(tok(_stRparen));
    return s;
}

// Marks the table name first, because its last token is then reported as the table of every column
// found. Without a statement or a table name of type TLz_Attr, nothing is read.
void TLz_MsSQLContainFreeTableRef::DoParse(TCustomSqlStatement* S, TLz_Node* sender)
{
    auto* table = dynamic_cast<TLz_Attr*>(_ndTableName);
    if (!S || !table)
        return;
    table->doParse(S, sender, eltable);
    TSourceToken* tableToken = table->GetLastToken();
    // One column, a parenthesised list of columns (read as a chain of comma expressions whose
    // operands are names), or * (no column).
    std::vector<TLz_Attr*> columns;
    // Walks down to the column names. For (a, b) it passes the parenthesis, then the comma
    // expression, then two attribute expressions, and collects a and b. A null operand fails both
    // casts and ends that branch, and other operators are ignored. It is a std::function because
    // it calls itself.
    std::function<void(TLz_Node*)> collect = [&](TLz_Node* n) {
        if (auto* name = dynamic_cast<TLz_Attr*>(n)) {
            if (name->GetLastToken() && name->GetLastToken()->SourceCode != u"*")
                columns.push_back(name);
        } else if (auto* e = dynamic_cast<TLzCustomExpression*>(n)) {
            if (e->oper == Expr_Attr) {
                collect(e->lexpr);
            } else if (e->oper == Expr_Parenthesis || e->oper == Expr_Comma) {
                collect(e->lexpr);
                collect(e->rexpr);
            }
        }
    };
    collect(_ndColumns);
    for (TLz_Attr* column : columns) {
        TSourceToken* last = column->GetLastToken();
        if (!last)
            continue;
        // The token gets its type and location before the event is raised, so a handler sees a
        // column that is already marked.
        last->DBObjType = ttObjField;
        column->SetAttrTypeDirectly();
        last->Location = elMsSQLContainFreeTableRef;
        S->DoOnFieldTokenEvent(column, last, tableToken, true);
    }
}

// ---- item lists laid out like a column list

void MssqlBreakItemCommas(const TLzOwnerLocations& locations, TLz_List* list)
{
    // Without format options the commas stay as they are. With them, the list follows the style
    // and comma settings of the CREATE TABLE column list.
    if (!list || !GlobalFmtOpt)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // Starts at the second item, since a separating comma belongs to the item after it.
    for (int i = 1; i < list->Count(); ++i)
        if (TLz_Node* item = list->NodeAt(i); item && item->TokenBefore)
            LzFormatLfComma(locations, item->TokenBefore, o.Createtable_Fieldlist_Style(),
                            o.Createtable_Fieldlist_Comma_option(), 0, 0);
}

void MssqlLayoutItemBlock(TLz_Node* parent, TLz_List* list, TLzOwnerLocation location)
{
    if (!list || list->Count() == 0)
        return;
    // The items are laid out one by one before the block is adjusted, because the adjustment
    // covers the finished run from the first item's first token to the last item's last token. The
    // column used is that of the first item, measured from the parent's first token.
    for (int i = 0; i < list->Count(); ++i)
        if (TLz_Node* item = list->NodeAt(i))
            item->ppv3(parent, false, 0, 0, nullptr, location);
    TLz_Node* first = list->NodeAt(0);
    TLz_Node* last = list->NodeAt(list->Count() - 1);
    TSourceToken* start = first ? first->StartToken() : nullptr;
    TSourceToken* end = last ? last->EndToken() : nullptr;
    if (start && end)
        LzAdjustOffset(start, end, nullptr, nullptr, true, LzTokenColumn(start, parent->StartToken()), 0, false);
}

// ---- OPENXML

_TMssqlSchemaDeclarationItem::_TMssqlSchemaDeclarationItem(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner)
{
    FNodetype = T_MssqlSchemaDeclarationItem;
}

std::u16string _TMssqlSchemaDeclarationItem::Text(bool pretty)
{
    // Fills a text with blanks up to the given width; a text that is already as wide or wider is
    // left as it is.
    auto pad = [](std::u16string s, int width) {
        if (static_cast<int>(s.size()) < width)
            s.append(static_cast<std::size_t>(width) - s.size(), u' ');
        return s;
    };
    const std::u16string name = _stColName ? LzTrim(pretty ? _stColName->AsPrettyText() : _stColName->SourceCode) : u"";
    const std::u16string type = _ndColType ? LzTrim(pretty ? _ndColType->AsPrettyText() : _ndColType->AsText()) : u"";
    // The widths are set by TMssqlOpenXml::GetAsPrettyText before it asks for the text. With
    // widths 4 and 11, "id" and "int" are padded to match a line such as "name varchar(20)", so
    // the types and the patterns each form a column.
    std::u16string s = pad(name, iColNameMaxLen) + u" " + pad(type, iColTypeMaxLen);
    if (_stColPattern)
        s.append(u" ").append((pretty ? _stColPattern->AsPrettyText() : _stColPattern->SourceCode));
    return s;
}

// Hands the first token of the type to the enclosing node's alignment list, so the types can be
// lined up. This is done for the stacked style alone, where each item has a line of its own.
void _TMssqlSchemaDeclarationItem::ppv3_addaligntokens()
{
    if (upLevelNode && _ndColType && GlobalFmtOpt && GlobalFmtOpt->Createtable_Fieldlist_Style() == asStacked)
        if (TSourceToken* t = _ndColType->StartToken())
            upLevelNode->p3_aligntokens()->Add(t);
}

std::u16string TMssqlOpenXml::GetAsPrettyText()
{
    auto text = [](TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); };
    // The punctuation is written here and not taken from tokens, which gives "OPENXML (@doc,
    // '/root', 1)", or the same without the last argument when there are no flags.
    std::u16string first = text(_stOpenXml) + u" (" + text(_stidoc) + u", " + text(_strowpattern);
    if (_stflags)
        first += u", " + text(_stflags);
    first += u")";
    if (!_stWith)
        return first;
    // WITH table: the table's name alone, no parentheses (they would be a schema declaration).
    if (!_lstSchemaDeclaration && _ndTablename)
        return EnsureTrailingLineBreak(first) + u"   " + text(_stWith) + u" " + _ndTablename->AsPrettyText();
    std::u16string second = u"   " + text(_stWith) + u" (";
    std::u16string body;
    if (_lstSchemaDeclaration) {
        int nameLen = 0;
        int typeLen = 0;
        // A first pass finds the widest name and type. It has to finish before any item is
        // written, since a long name at the end widens the first line too.
        for (int i = 0; i < _lstSchemaDeclaration->Count(); ++i)
            if (auto* item = dynamic_cast<_TMssqlSchemaDeclarationItem*>(_lstSchemaDeclaration->NodeAt(i))) {
                if (item->_stColName)
                    nameLen = std::max(nameLen, LastLineLength(LzTrim(item->_stColName->AsPrettyText())));
                if (item->_ndColType)
                    typeLen = std::max(typeLen, LastLineLength(LzTrim(item->_ndColType->AsPrettyText())));
            }
        for (int i = 0; i < _lstSchemaDeclaration->Count(); ++i) {
            auto* item = dynamic_cast<_TMssqlSchemaDeclarationItem*>(_lstSchemaDeclaration->NodeAt(i));
            if (!item)
                continue;
            // The widths are stored in the item because its text method takes no widths as
            // arguments.
            item->iColNameMaxLen = nameLen;
            item->iColTypeMaxLen = typeLen;
            body += item->AsPrettyText();
            // The comma is stored on the next item but written at the end of this line, before the
            // break. The last item has no next one and so ends without a comma.
            if (i + 1 < _lstSchemaDeclaration->Count())
                if (TLz_Node* next = _lstSchemaDeclaration->NodeAt(i + 1))
                    body = EnsureTrailingLineBreak(body + text(next->TokenBefore));
        }
    } else if (_ndTablename) {
        body = _ndTablename->AsPrettyText();
    }
    // The opening "   WITH (" is 9 characters wide, so the declarations after the first are
    // indented by 9 and stand under it.
    second += IndentLines(body, static_cast<int>(second.size())) + u")";
    return EnsureTrailingLineBreak(first) + second;
}

void TMssqlOpenXml::ppv3_linebreak()
{
    if (!_stWith)
        return;
    // The 3 blanks match those that GetAsPrettyText writes before WITH, so both ways of formatting
    // place it alike.
    _stWith->Setpp_linebreakbefore(1);
    _stWith->Setpp_spacebefore(3);
    MssqlBreakItemCommas(Locations(), _lstSchemaDeclaration);
}

void TMssqlOpenXml::ppv3_subnodes()
{
    if (!_stWith)
        return;
    // Without declared columns, what follows WITH is at most a table name, which is laid out on
    // its own. Otherwise the declarations are laid out as one block.
    if (!_lstSchemaDeclaration || _lstSchemaDeclaration->Count() == 0) {
        if (_ndTablename)
            _ndTablename->ppv3(this, false, 0, 0, nullptr, elUnknown);
        return;
    }
    MssqlLayoutItemBlock(this, _lstSchemaDeclaration, elUnknown);
}

std::u16string TMssqlChangeTable::GetAsText()
{
    // The parentheses and the comma are literals here, so the text reads like "CHANGETABLE(CHANGES
    // t,@v)" whatever spacing the source had.
    auto text = [](const TSourceToken* t) { return t ? t->SourceCode : std::u16string(); };
    return text(_stChangeTable) + u"(" + text(_stChanges) + u" " + (_ndTablename ? _ndTablename->AsText() : u"") + u"," +
           (_ndlast_sync_version ? _ndlast_sync_version->AsText() : u"") + u")";
}

// ---- table hints

namespace {

std::u16string TokenText(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

}  // namespace

std::u16string _TMssqlTableHintItem::GetAsText()
{
    // A stored text wins over one built from the parts.
    if (!StoredText().empty())
        return StoredText();
    // A hint starts with its option word or, when it has none, with INDEX. Then follows either a
    // list in parentheses or "=" and a single value, as in "INDEX = ix1".
    std::u16string s = TokenText(_stOption ? _stOption : _stIndex);
    if (_stLparen)
        s += u" " + TokenText(_stLparen) + NodeListAsText(_lstIndexVal) + u" " + TokenText(_stRparen);
    if (_stAssign)
        s += u" " + TokenText(_stAssign);
    if (_stIndexVal)
        s += u" " + TokenText(_stIndexVal);
    return s;
}

// Reports the index names a hint uses to the statement's index event; hints other than INDEX are
// left alone.
void _TMssqlTableHintItem::DoParse(TCustomSqlStatement* statement)
{
    if (!_stIndex || !statement)
        return;
    // The form with "=" holds one value and has no list to read. An index may also be given by
    // number, so the token must be an identifier to be reported.
    if (_stAssign) {
        if (_stIndexVal && _stIndexVal->TokenCode == TC_IDENT)
            statement->DoOnIndexTokenEvent(this, _stIndexVal, elTableHintItem);
        return;
    }
    for (int i = 0; _lstIndexVal && i < _lstIndexVal->Count(); ++i) {
        auto* e = dynamic_cast<TLzCustomExpression*>(_lstIndexVal->NodeAt(i));
        // An entry counts as a name when it is an attribute expression around one. The last part
        // of that name is the index, and entries such as numbers fall out here.
        auto* name = e && e->oper == Expr_Attr && e->lexpr ? e->lexpr->AsAttr() : nullptr;
        if (TSourceToken* last = name ? name->GetLastToken() : nullptr; last && last->TokenCode == TC_IDENT)
            statement->DoOnIndexTokenEvent(this, last, elTableHintItem);
    }
}

std::u16string _TMssqlTableHints::GetAsText()
{
    if (!StoredText().empty())
        return StoredText();
    std::u16string s;
    for (int i = 0; _lstTableHints && i < _lstTableHints->Count(); ++i) {
        TLz_Node* hint = _lstTableHints->NodeAt(i);
        if (!hint)
            continue;
        // A hint after the first gets a blank and its separator, as in "NOLOCK ,ROWLOCK". Hints
        // written without commas are still kept apart by that blank.
        if (i > 0)
            s += u" " + TokenText(hint->TokenBefore);
        s += hint->AsText();
    }
    return s;
}

void _TMssqlTableHints::DoParse(TCustomSqlStatement* statement)
{
    for (int i = 0; _lstTableHints && i < _lstTableHints->Count(); ++i)
        if (auto* item = dynamic_cast<_TMssqlTableHintItem*>(_lstTableHints->NodeAt(i)))
            item->DoParse(statement);
}

// ---- table value constructor

TLz_TableValueConstructor::TLz_TableValueConstructor(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner)
{
    FNodetype = T_TableValueConstructor;
}

TLz_TableValueConstructor::~TLz_TableValueConstructor() = default;

// Turns each row into a field list kept in MultiValues, which the walk, the text and the layout
// below all use. The old rows are cleared first, so a second run does not repeat them; a null
// statement leaves none.
void TLz_TableValueConstructor::DoParse(TCustomSqlStatement* statement, TLz_Node*)
{
    MultiValues.clear();
    for (int i = 0; statement && row_value_expression_list && i < row_value_expression_list->Count(); ++i)
        if (auto* row = dynamic_cast<TLz_RowValueExpressionListNode*>(row_value_expression_list->NodeAt(i)))
            MultiValues.push_back(RowValueToFieldList(statement, this, row));
}

void TLz_TableValueConstructor::Iterate(TLzVisitorAbs* pVisitor)
{
    // Before DoParse has stored any rows, the walk falls back on the recorded parts. Afterwards
    // the rows are walked as field lists between the outer tokens.
    if (MultiValues.empty()) {
        TLzMssqlPartsNode::Iterate(pVisitor);
        return;
    }
    LzVisit(_stLparen, pVisitor);
    LzVisit(_stValues, pVisitor);
    VisitValueRows(MultiValues, pVisitor);
    LzVisit(_stRparen, pVisitor);
}

std::u16string TLz_TableValueConstructor::GetAsText()
{
    // The second argument is what is written for a missing token. A row's parentheses are supplied
    // when absent, while the outer ones and VALUES are simply left out. Two rows give
    // "(VALUES(1,2),(3,4))".
    auto text = [](TSourceToken* t, const char16_t* otherwise) { return t ? t->AsText() : std::u16string(otherwise); };
    std::u16string s = text(_stLparen, u"") + text(_stValues, u"");
    for (std::size_t i = 0; i < MultiValues.size(); ++i) {
        TLzFieldList& row = *MultiValues[i];
        if (i > 0)
            s += u",";
        s += text(row._stLparen, u"(");
        for (int j = 0; j < row.Count(); ++j)
            s += (j > 0 ? u"," : u"") + row.Items(j)->AsText();
        s += text(row._stRparen, u")");
    }
    return s + text(_stRparen, u"");
}

void TLz_TableValueConstructor::ppv3_linebreak()
{
    if (MultiValues.empty() || !MultiValues[0]->_stLparen)
        return;
    // The column is the width from the start of the constructor to the first row's "(". Rows from
    // the second on start a line at that column and so stand under the first, which stays beside
    // VALUES.
    const int column = LzHLen(StartToken(), MultiValues[0]->_stLparen);
    for (std::size_t i = 1; i < MultiValues.size(); ++i)
        if (TSourceToken* lparen = MultiValues[i]->_stLparen) {
            lparen->Setpp_linebreakbefore(1);
            lparen->Setpp_spacebefore(column);
        }
}

// Works on the rows that DoParse stored, so before that there is nothing to lay out. A value's
// column is measured from the constructor's first token.
void TLz_TableValueConstructor::ppv3_subnodes()
{
    // The values of a row stay on its line: each is laid out where it stands.
    for (auto& row : MultiValues)
        for (int i = 0; i < row->Count(); ++i)
            row->Items(i)->ppv3(this, false, 0, LzTokenColumn(row->Items(i)->StartToken(), StartToken()), nullptr,
                                elTableValueConstructor);
}
