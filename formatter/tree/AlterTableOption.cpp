// The ALTER TABLE action's plain text, pretty text and visit. One walk of the action's pieces by
// kind and dialect serves all three: the texts write the pieces, the visit hands the same tokens
// and nodes to the visitor in the same order (fixed words of the plain text have no token).
#include <string>

#include "tree/DottedName.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "tree/NameListNodes.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

// The pieces of an action text: the first piece of a kind starts the text, every later piece
// follows one blank (also when the text is still empty, so a kind whose first piece is missing
// begins with a blank); a piece added directly has no blank before it. The plain text writes
// tokens and nodes as typed, the pretty text as laid out.
class TActionText {
public:
    explicit TActionText(bool pretty) : FPretty(pretty) {}
    bool Plain() const { return !FPretty; }
    std::u16string Tok(TSourceToken* t) const { return LzTokText(t, FPretty); }
    std::u16string Nod(TLz_Node* n) const { return LzNodeText(n, FPretty); }

    TActionText& First(TSourceToken* t) { return Set(Tok(t)); }
    TActionText& FirstNode(TLz_Node* n) { return Set(Nod(n)); }
    TActionText& Piece(TSourceToken* t) { return Text(Tok(t)); }
    TActionText& PieceNode(TLz_Node* n) { return Text(Nod(n)); }
    // A fixed text of the plain text (the visit has no token for it).
    TActionText& Text(const std::u16string& piece)
    {
        FText += u" " + piece;
        return *this;
    }
    TActionText& Opt(TSourceToken* t) { return t ? Piece(t) : *this; }
    TActionText& OptNode(TLz_Node* n) { return n ? PieceNode(n) : *this; }
    TActionText& Direct(const std::u16string& piece)
    {
        FText += piece;
        return *this;
    }
    TActionText& DirectTok(TSourceToken* t) { return t ? Direct(Tok(t)) : *this; }
    TActionText& DirectNode(TLz_Node* n) { return Direct(Nod(n)); }
    // Names joined by "," with no blanks, written directly.
    TActionText& DirectNames(TLz_List* names) { return Direct(names ? TokenListAsCommaText(names) : std::u16string()); }
    // A fixed word of the plain text; the pretty text writes the token that stands for it.
    TActionText& Fixed(const std::u16string& word, TSourceToken* t, bool direct)
    {
        const std::u16string piece = FPretty ? Tok(t) : word;
        return direct ? Direct(piece) : Text(piece);
    }
    // The raw tokens of a node, each a piece; `first` when the first of them starts the kind.
    TActionText& Raw(TLz_Node* n, bool first = false)
    {
        if (n && n->HasRawTokens())
            for (int i = 0; i < n->RawTokens()->Count(); ++i)
                (first && i == 0) ? First(n->RawTokens()->GetItem(i)) : Piece(n->RawTokens()->GetItem(i));
        return *this;
    }
    // A list's items, each a piece, with the separator before each later item a piece of its own.
    TActionText& Separated(TLz_List* list)
    {
        for (int i = 0; list && i < list->Count(); ++i) {
            TSourceToken* t = list->TokenAt(i);
            TLz_Node* n = t ? nullptr : list->NodeAt(i);
            TSourceToken* before = t ? t->TokenBefore() : (n ? n->TokenBefore : nullptr);
            if (i > 0 && before)
                Piece(before);
            if (t)
                Piece(t);
            else if (n)
                PieceNode(n);
        }
        return *this;
    }
    // A list as one piece, its items joined by their separators on one line.
    TActionText& ListPiece(TLz_List* list) { return list ? Text(ListToPrettyText(list, false)) : *this; }
    // The column part of ADD / MODIFY: each element's text, between two the later one's separator
    // (or `comma`, or ","); the pretty text breaks and aligns the elements as a select list and
    // starts each later line under the first element.
    TActionText& Columns(TLz_List* elements, TSourceToken* comma)
    {
        std::u16string c;
        for (int i = 0; elements && i < elements->Count(); ++i) {
            TLz_Node* n = elements->NodeAt(i);
            if (!n)
                continue;
            if (i > 0) {
                TSourceToken* sep = n->TokenBefore ? n->TokenBefore : comma;
                if (FPretty)
                    c = FormatSelectListComma(c, sep ? Tok(sep) : std::u16string(u","));
                else
                    c += sep ? Tok(sep) : std::u16string(u",");
            }
            c += Nod(n);
        }
        if (c.empty())
            return *this;
        if (FPretty)
            c = IndentLines(c, LastLineLength(FText) + 1);
        return Text(c);
    }
    // A key's parts written directly, each later one after its separator and a blank.
    TActionText& KeyParts(TLz_List* parts)
    {
        for (int i = 0; parts && i < parts->Count(); ++i) {
            TLz_Node* n = parts->NodeAt(i);
            if (!n)
                continue;
            if (i > 0)
                Direct((n->TokenBefore ? Tok(n->TokenBefore) : std::u16string(u",")) + u" ");
            Direct(Nod(n));
        }
        return *this;
    }
    std::u16string Result() const { return FText; }

private:
    TActionText& Set(const std::u16string& piece)
    {
        FText = piece;
        return *this;
    }

    bool FPretty;
    std::u16string FText;
};

// The same walk handing the tokens and nodes to a visitor: what the pretty text writes.
class TActionVisit {
public:
    explicit TActionVisit(TLzVisitorAbs* v) : FVisitor(v) {}
    bool Plain() const { return false; }

    TActionVisit& First(TSourceToken* t) { return Opt(t); }
    TActionVisit& FirstNode(TLz_Node* n) { return OptNode(n); }
    TActionVisit& Piece(TSourceToken* t) { return Opt(t); }
    TActionVisit& PieceNode(TLz_Node* n) { return OptNode(n); }
    TActionVisit& Text(const std::u16string&) { return *this; }
    TActionVisit& Opt(TSourceToken* t)
    {
        LzVisit(t, FVisitor);
        return *this;
    }
    TActionVisit& OptNode(TLz_Node* n)
    {
        LzVisit(n, FVisitor);
        return *this;
    }
    TActionVisit& Direct(const std::u16string&) { return *this; }
    TActionVisit& DirectTok(TSourceToken* t) { return Opt(t); }
    TActionVisit& DirectNode(TLz_Node* n) { return OptNode(n); }
    TActionVisit& DirectNames(TLz_List* names) { return Separated(names); }
    TActionVisit& Fixed(const std::u16string&, TSourceToken* t, bool) { return Opt(t); }
    TActionVisit& Raw(TLz_Node* n, bool = false)
    {
        if (n && n->HasRawTokens())
            for (int i = 0; i < n->RawTokens()->Count(); ++i)
                Opt(n->RawTokens()->GetItem(i));
        return *this;
    }
    TActionVisit& Separated(TLz_List* list)
    {
        IterateNodeList(list, FVisitor, true);
        return *this;
    }
    TActionVisit& ListPiece(TLz_List* list) { return Separated(list); }
    TActionVisit& KeyParts(TLz_List* parts) { return Columns(parts, nullptr); }
    TActionVisit& Columns(TLz_List* elements, TSourceToken* comma)
    {
        for (int i = 0; elements && i < elements->Count(); ++i) {
            TLz_Node* n = elements->NodeAt(i);
            if (!n)
                continue;
            if (i > 0)
                Opt(n->TokenBefore ? n->TokenBefore : comma);
            OptNode(n);
        }
        return *this;
    }

private:
    TLzVisitorAbs* FVisitor;
};

// MySQL's USING [=] BTREE | HASH of an added key, when it stands on the side asked for.
template <class S>
S& MySQLKeyType(TLzAlterTableOption& a, S& s, bool afterColumns)
{
    if (TLz_DummyNode* u = a._ndMySQLUsingName; u && MySQLUsingAfterColumns(u) == afterColumns)
        s.Opt(u->token1).Opt(u->token2).Opt(u->token3);
    return s;
}

// The columns of an added key: a MySQL key's parts (names or prefixes) are the action's column
// list; the other dialects' names are collected in the action's column names.
template <class S>
S& KeyColumns(TLzAlterTableOption& a, S& s, bool direct)
{
    if (a.columnList)
        return s.KeyParts(a.columnList);
    return direct ? s.DirectNode(a.ColumnNameList()) : s.PieceNode(a.ColumnNameList());
}

// ADD, MODIFY and CHANGE of columns.
template <class S>
void ColumnPieces(TLzAlterTableOption& a, S& s, TLzAlterTableOptionType kind)
{
    s.First(a._stAdd).Opt(a.opt_rw_column).OptNode(a._stColName);
    // The plain text writes the parentheses the columns were written in; the pretty text and
    // the visit their tokens (a DB2 list and CHANGE have none).
    const bool tokens = a.DBVendor() != DbVDB2 && kind != atoChangeColumn;
    if (s.Plain() && a._withparens)
        s.Direct(u"(");
    else if (!s.Plain() && tokens)
        s.DirectTok(a._stLparen);
    s.Columns(a._lstColumnDefs, a.stComma());
    if (s.Plain() && a._withparens)
        s.Direct(u")");
    else if (!s.Plain() && tokens)
        s.DirectTok(a._stRparen);
    s.Raw(a.opt_first_after);
}

// ALTER [COLUMN] of each dialect.
template <class S>
void AlterColumnPieces(TLzAlterTableOption& a, S& s)
{
    const TDbVendor vendor = a.DBVendor();
    if (vendor == DbVMssql) {
        s.First(a._stAlter).Piece(a._stColumn).Piece(a._stColumnName);
        if (a._ndTypename) {
            s.PieceNode(a._ndTypename);
            if (TLz_DummyNode* c = a._ndCollate)
                s.Piece(c->token1).Piece(c->token2);
            if (TLz_DummyNode* n = a._ndNotNull)
                s.Piece(n->token1).Opt(n->token2);
        } else if (a._stDrop) {
            s.Piece(a._stDrop).Piece(a._stRowGuidCol);
        } else {
            s.Piece(a._stAdd).Piece(a._stRowGuidCol);
        }
    } else if (vendor == DbVDB2) {
        s.First(a._stAlter).Opt(a._stColumn).PieceNode(a._Db2ColumnAlteration);
    } else if (vendor == DbVMysql) {
        s.First(a._stAlter);
        if (s.Plain()) {
            if (a.opt_rw_column)
                s.Direct(u" column");
            s.PieceNode(a._stColName);
            if (a._stDefaultConst)
                s.Text(u" set default ").DirectTok(a._stDefaultConst);
            if (a._stDrop)
                s.Text(u" drop default");
        } else {
            s.Opt(a.opt_rw_column).PieceNode(a._stColName);
            if (a._stDefaultConst)
                s.Piece(a._stSet).Piece(a._stDefault).Piece(a._stDefaultConst);
            if (a._stDrop)
                s.Piece(a._stDrop).Piece(a._stDefault);
        }
    }
}

// DROP, SET UNUSED and RENAME of columns, and RENAME of the table.
template <class S>
bool DropColumnPieces(TLzAlterTableOption& a, S& s, TLzAlterTableOptionType kind)
{
    const TDbVendor vendor = a.DBVendor();
    TLz_DummyNode* d = a._OracleDropColumn;
    switch (kind) {
    case atoDropColumn:
        // MS Access builds its DROP COLUMN as the Oracle grammar does.
        if (vendor == DbVOracle || vendor == DbVAccess) {
            if (!d)
                return false;
            s.First(d->token1).Piece(d->token2).Separated(d->list1).Opt(d->token3).Raw(d->node1).Raw(d->node2);
        } else if (vendor == DbVMysql || vendor == DbVDB2) {
            s.First(a._stDrop).Opt(a.opt_rw_column).PieceNode(a._stColName);
        } else if (vendor == DbVMssql) {
            s.First(a._stDrop);
            for (int i = 0; a._MssqlDropColumnOrConstraintList && i < a._MssqlDropColumnOrConstraintList->Count(); ++i)
                if (auto* item = dynamic_cast<TLz_DummyNode*>(a._MssqlDropColumnOrConstraintList->NodeAt(i))) {
                    if (i > 0)
                        s.Opt(item->TokenBefore);
                    s.Opt(item->token1).Opt(item->token3).Opt(item->token4).Piece(item->token2);
                }
        }
        return true;
    case atoSetUnUsedColumn:
        if (!d)
            return false;
        s.First(d->token1).Piece(d->token2).Piece(d->token3).Separated(d->list1).Piece(d->token4).Raw(d->node1).Raw(
                d->node2);
        return true;
    case atoDropUnUsedColumn:
    case atoDropColumnsContinue:
        if (!d)
            return false;
        s.First(d->token1).Piece(d->token2).Piece(d->token3).Raw(d->node1).Raw(d->node2);
        return true;
    case atoRenameColumn:
        if (TLz_DummyNode* r = a._OracleRenameColumn) {
            s.First(r->token1).Piece(r->token2).Piece(r->token3).Piece(r->token4).Piece(r->token5);
            return true;
        }
        return false;
    default:
        // Oracle's RENAME TO keeps its words in the Oracle fields.
        if (a._OracleRename)
            s.First(a._OracleRename).Opt(a._OracleRename2).Piece(a._OracleRename3);
        else
            s.First(a._stAdd).Opt(a._stToAs).PieceNode(a._stColName);
        return true;
    }
}

// ADD of constraints: Oracle's lists, T-SQL's WITH CHECK ADD, DB2's one constraint.
template <class S>
void AddConstraintPieces(TLzAlterTableOption& a, S& s)
{
    const TDbVendor vendor = a.DBVendor();
    // MS Access builds its ADD CONSTRAINT as the Oracle grammar does.
    if (vendor == DbVOracle || vendor == DbVAccess) {
        if (a._OracleConstraintList || a._OracleTableConstraint || a.TableConstraintList.empty()) {
            s.First(a._stAdd);
            if (a._OracleConstraintList) {
                for (int i = 0; i < a._OracleConstraintList->Count(); ++i)
                    s.OptNode(a._OracleConstraintList->NodeAt(i));
            } else {
                s.OptNode(a._OracleTableConstraint);
            }
        } else if (a.TableConstraintList.Count() < (a._lstColumnDefs ? a._lstColumnDefs->Count() : 0)) {
            // A list of columns and constraints is written whole, as its ADD.
            ColumnPieces(a, s, atoAddColumn);
        } else {
            // A list of constraints only: ADD, then the list on a line of its own.
            s.First(a._stAdd).Direct(u"\r\n").DirectTok(a._stLparen);
            if (s.Plain() && !a._stLparen)
                s.Direct(u"(");
            for (int i = 0; i < a.TableConstraintList.Count(); ++i) {
                TLzConstraint* c = a.TableConstraintList.Items(i);
                if (i > 0) {
                    if (c->TokenBefore)
                        s.DirectTok(c->TokenBefore);
                    else if (s.Plain())
                        s.Direct(u",");
                    else
                        s.DirectTok(c->stComma());
                }
                s.DirectNode(c);
            }
            s.DirectTok(a._stRparen);
        }
    } else if (vendor == DbVMssql) {
        s.First(a._stWith).Opt(a._stCheck).Opt(a._stAdd).Separated(a._ndTableConstraintList);
    } else if (vendor == DbVDB2) {
        s.First(a._stAdd).OptNode(a._Db2Constraint);
    }
}

// ADD of a key: INDEX (MySQL's FULLTEXT and SPATIAL too), PRIMARY KEY, UNIQUE, FOREIGN KEY.
template <class S>
void AddKeyPieces(TLzAlterTableOption& a, S& s, TLzAlterTableOptionType kind)
{
    switch (kind) {
    case atoAddConstraintIndex:
        if (a._stMySQLIndexKind)
            s.First(a._stAdd).Piece(a._stMySQLIndexKind).Opt(a._stIndex);
        else
            s.First(a._stAdd).Piece(a._stIndex);
        s.Opt(a.opt_name);
        MySQLKeyType(a, s, false).Fixed(u"(", a._stLparen, true);
        KeyColumns(a, s, false).Fixed(u")", a._stRparen, true);
        break;
    case atoAddConstraintPK:
        s.First(a._stAdd).Raw(a.opt_constraint_with_name).Piece(a._stPrimary).Piece(a._stKey).Opt(a.opt_name);
        MySQLKeyType(a, s, false).Fixed(u"(", a._stLparen, true);
        KeyColumns(a, s, true).Fixed(u")", a._stRparen, true);
        break;
    case atoAddConstraintUnique:
        s.First(a._stAdd).Raw(a.opt_constraint_with_name).Piece(a._stUnique).Opt(a._stIndex).Opt(a.opt_name);
        MySQLKeyType(a, s, false).Fixed(u"(", a._stLparen, true);
        KeyColumns(a, s, true).Fixed(u")", a._stRparen, true);
        break;
    default:
        s.First(a._stAdd).Raw(a.opt_constraint_with_name).Piece(a._stForeign).Piece(a._stKey);
        s.Fixed(u"(", a._stLparen, true);
        KeyColumns(a, s, false).Fixed(u")", a._stRparen, true);
        s.OptNode(a.refclause);
        return;
    }
    MySQLKeyType(a, s, true).OptNode(a._ndMySQLIndexOptions);
}

// MODIFY, RENAME, DROP and ALTER of constraints and keys; false for a kind of none of them.
template <class S>
bool ConstraintPieces(TLzAlterTableOption& a, S& s, TLzAlterTableOptionType kind)
{
    switch (kind) {
    case atoModifyConstraint:
        s.First(a._stModify).Piece(a._stConstraint).Piece(a._stConstraintName).OptNode(a._ndOracleConstraintState);
        return true;
    case atoRenameConstraint:
        s.First(a._stRename).Piece(a._stConstraint).Piece(a._stConstraintName).Piece(a._stTo).Piece(
            a._stNewConstraintName);
        return true;
    case atoDropConstraint:
        s.First(a._stDrop).Opt(a._stConstraint).Opt(a._stIf).Opt(a._stExists).Piece(a._stConstraintName).Opt(a._stCascade);
        return true;
    case atoDropConstraintPK:
        s.First(a._stDrop).Piece(a._stPrimary).Piece(a._stKey).OptNode(a._ndCascade_keepdropIndex);
        return true;
    case atoDropConstraintFK:
        s.First(a._stDrop).Piece(a._stForeign).Piece(a._stKey).Piece(a._stConstraintName);
        return true;
    case atoDropConstraintUnique:
        if (a.DBVendor() == DbVOracle) {
            s.First(a._stDrop).Piece(a._stUnique).Fixed(u"(", a._stLparen, false).DirectNames(a._lstColumnDefList);
            s.Fixed(u")", a._stRparen, true).OptNode(a._ndCascade_keepdropIndex);
        } else if (a.DBVendor() == DbVDB2) {
            s.First(a._stDrop).Piece(a._stUnique).Piece(a._stConstraintName);
        }
        return true;
    case atoDropConstraintCheck:
        s.First(a._stDrop).Piece(a._stCheck).Piece(a._stConstraintName);
        return true;
    case atoDropConstraintPartitioningKey:
        s.First(a._stDrop).Piece(a._stPartitioning).Piece(a._stKey);
        return true;
    case atoDropConstraintRestrict:
        s.First(a._stDrop).Piece(a._stRestrict).Piece(a._stOn).Piece(a._stDb2Drop);
        return true;
    case atoDropConstraintIndex:
        s.First(a._stDrop).Piece(a._stIndex).Piece(a._stIndexName);
        return true;
    case atoDropConstraintKey:
        s.First(a._stDrop).Piece(a._stKey).Piece(a._stIndexName);
        return true;
    case atoAlterConstraintFK:
        s.First(a._stAlter).Piece(a._stForeign).Piece(a._stKey).Piece(a._stConstraintName).PieceNode(
            a._Db2ConstraintAlteration);
        return true;
    case atoAlterConstraintCheck:
        s.First(a._stAlter).Piece(a._stCheck).Piece(a._stConstraintName).PieceNode(a._Db2ConstraintAlteration);
        return true;
    default:
        return false;
    }
}

// The table-level changes: T-SQL's CHECK CONSTRAINT and ENABLE TRIGGER, Oracle's attributes,
// MySQL's table options, DB2's key and restriction; false for a kind of none of them.
template <class S>
bool TablePieces(TLzAlterTableOption& a, S& s, TLzAlterTableOptionType kind)
{
    switch (kind) {
    case atoCheckConstraint:
    case atoMssqlEnableTrigger:
        if (TLz_DummyNode* c = kind == atoCheckConstraint ? a._MssqlCheckConstraint : a._MssqlEnableTrigger)
            s.Raw(c, true).ListPiece(c->list1);
        return true;
    case atoOraclePhysicalAttrs:
        s.FirstNode(a._OraclePhysicalAttrs);
        return true;
    case atoOracleLogClause:
        s.FirstNode(a._OracleLogClause);
        return true;
    case atoOracleTableP:
        if (a._OracleCache)
            s.First(a._OracleCache);
        else if (a._OracleMonitoring)
            s.First(a._OracleMonitoring);
        else if (a._OracleRename)
            s.First(a._OracleRename).Opt(a._OracleRename2).Opt(a._OracleRename3);
        else if (a._OracleParallel)
            s.First(a._OracleParallel).Opt(a._OracleParallel2);
        return true;
    case atoMySQLTableOptons:
        s.FirstNode(a._ndAttributes);
        return true;
    case atoDb2PartitioningKeyDef:
        s.First(a._stAdd).PieceNode(a._Db2PartitioningKeyDef);
        return true;
    case atoDb2RestrictOnDrop:
        s.First(a._stAdd).Piece(a._stRestrict).Piece(a._stOn).Piece(a._stDrop);
        return true;
    case atoDb2Misc:
        if (TLz_DummyNode* m = a._ndDb2Misc)
            s.First(m->token1).Opt(m->token2).Opt(m->token3).Opt(m->token4).Opt(m->token5).Opt(m->token6).Opt(m->token7);
        return true;
    default:
        return false;
    }
}

// The pieces of the action by kind and dialect; false for a kind the walk does not write (the
// Oracle extras, MOVE and partition maintenance, which are their parts).
template <class S>
bool ActionPieces(TLzAlterTableOption& a, S& s, TLzAlterTableOptionType kind)
{
    switch (kind) {
    case atoAddColumn:
    case atoModifyColumn:
    case atoChangeColumn:
        ColumnPieces(a, s, kind);
        return true;
    case atoAlterColumn:
        // MS Access: ALTER COLUMN and the column's new definition, written as an added column is.
        if (a.DBVendor() == DbVAccess)
            return ActionPieces(a, s, atoAddColumn);
        AlterColumnPieces(a, s);
        return true;
    case atoDropColumn:
    case atoSetUnUsedColumn:
    case atoDropUnUsedColumn:
    case atoDropColumnsContinue:
    case atoRenameColumn:
    case atoRenameTable:
        return DropColumnPieces(a, s, kind);
    case atoAddConstraint:
        AddConstraintPieces(a, s);
        return true;
    case atoAddConstraintIndex:
    case atoAddConstraintPK:
    case atoAddConstraintUnique:
    case atoAddConstraintFK:
        AddKeyPieces(a, s, kind);
        return true;
    default:
        return ConstraintPieces(a, s, kind) || TablePieces(a, s, kind);
    }
}

}  // namespace

TLzAlterTableOption::~TLzAlterTableOption() { delete fColumnNameList; }

TLz_AttrList* TLzAlterTableOption::ColumnNameList()
{
    if (!fColumnNameList)
        fColumnNameList = new TLz_AttrList(false);
    return fColumnNameList;
}

std::u16string TLzAlterTableOption::GetAsText() { return ActionText(false); }

std::u16string TLzAlterTableOption::GetAsPrettyText()
{
    // What trails the action's last token (its line end) belongs to the statement around it.
    std::u16string s = ActionText(true);
    while (!s.empty() && (s.back() == u'\n' || s.back() == u'\r'))
        s.pop_back();
    return s;
}

std::u16string TLzAlterTableOption::ActionText(bool pretty)
{
    TActionText s(pretty);
    if (ActionPieces(*this, s, atOption))
        return s.Result();
    return pretty ? TLzPartsNode::GetAsPrettyText() : TLzPartsNode::GetAsText();
}

void TLzAlterTableOption::Iterate(TLzVisitorAbs* pVisitor)
{
    // An Oracle action visits its parts, the same tokens as its kind's pieces in source order
    // (the Oracle extras have parts only); the other dialects' actions walk their pieces.
    if (DBVendor() == DbVOracle || atOption > atoDb2Misc) {
        TLzPartsNode::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        TActionVisit s(pVisitor);
        ActionPieces(*this, s, atOption);
    });
}
