/*
 * Models three Oracle statements, COMMENT ON, CREATE SEQUENCE and CREATE SYNONYM, on top of
 * records the parser has already built. Each class reaches its record through Twin, which yields
 * null unless the root node has the expected type, and the other methods start from that check.
 * DoParseStatement moves names and flags from the record into the statement's fields, while the
 * description and the walk read the record directly and so do not depend on those fields.
 * Factories for the three classes are registered during static initialization.
 */
#include "statements/OracleObjectStatements.h"

#include <exception>

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/ListRoutines.h"
#include "tree/ObjectDdlNodes.h"
#include "model/OracleObjectStmtNodes.h"

namespace {

// The lambda runs as the initializer of a namespace-scope constant, so registration needs no
// explicit call. Each factory returns a bare new object, which leaves ownership with whoever asked
// for it.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::OracleCommentOn,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TOracleCommentOnSqlStmt(v); });
    RegisterStatementClass(TLzStmtClass::OracleCreateSequence,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TOracleCreateSequenceStmt(v); });
    RegisterStatementClass(TLzStmtClass::OracleCreateSynonym,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TOracleCreateSynonymStmt(v); });
    return true;
}();

// A null token gives an empty string, so callers can pass optional words unchecked.
std::u16string T(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

// The words and names joined by single blanks, each as written or as laid out.
std::u16string Join(std::initializer_list<TLzVisitedAbs*> parts, bool pretty)
{
    std::u16string s;
    // dynamic_cast on a null pointer gives null, so an absent word falls through to continue and
    // adds no blank. For example, CREATE, null, SYNONYM, s becomes "CREATE SYNONYM s".
    for (TLzVisitedAbs* p : parts) {
        std::u16string part;
        if (auto* t = dynamic_cast<TSourceToken*>(p))
            part = t->AsText();  // its pretty text would carry the layout's line break
        else if (auto* n = dynamic_cast<TLz_Node*>(p))
            part = pretty ? n->AsPrettyText() : n->AsText();
        else
            continue;
        s = s.empty() ? part : s + u" " + part;
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// COMMENT ON

TOracleCommentOnSqlStmt::TOracleCommentOnSqlStmt(TDbVendor pDbVendor) : TCustomOracleSqlStmt(pDbVendor)
{
    (void)gRegistered;
    SqlStatementType = sstOracleComment;
    // The same key is used in the registration above, so an object made by the factory reports the
    // class it was requested under.
    StatementClass = TLzStmtClass::OracleCommentOn;
}

// The node type test is what makes the static_cast valid. A missing root and a root of another
// type both give null, and callers treat the two alike.
_TOracleCommentOnSqlStmt* TOracleCommentOnSqlStmt::Twin() const
{
    return fcRoot && fcRoot->Nodetype() == T_OracleCommentOnSqlStmt ? static_cast<_TOracleCommentOnSqlStmt*>(fcRoot)
                                                                     : nullptr;
}

int TOracleCommentOnSqlStmt::DoParseStatement(TCustomSqlStatement*)
{
    _TOracleCommentOnSqlStmt* twin = Twin();
    if (!twin)
        return -1;
    // Name parsing may throw; the exception stops here and becomes -1, the same result as a
    // missing record. Fields assigned before the throw keep their values.
    try {
        messageText = T(twin->_stContent);
        dbObjType = twin->dbObjType;
        // These tests are independent rather than chained, so if several names were present the
        // last would end up in objectName. The node kind passed to doParse tells the name what it
        // denotes. Operator, indextype and mining model names are not parsed here and leave
        // objectName untouched; they appear only in Text and Iterate.
        if (twin->_ndTablename) {
            twin->_ndTablename->doParse(this, this, eltable);
            objectName = twin->_ndTablename;
        }
        if (twin->_ndColumnname) {
            twin->_ndColumnname->doParse(this, this, elOracleCommentColumn);
            objectName = twin->_ndColumnname;
        }
        if (twin->_ndMaterializedView) {
            twin->_ndMaterializedView->doParse(this, this, elOracleCommentMaterializedView);
            objectName = twin->_ndMaterializedView;
        }
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

std::u16string TOracleCommentOnSqlStmt::Text(bool pretty)
{
    _TOracleCommentOnSqlStmt* w = Twin();
    if (!w)
        return {};
    // The first object keyword present decides the branch. For COMMENT ON COLUMN t.c IS 'x', word1
    // is COLUMN, word2 stays null and name is t.c; only MATERIALIZED VIEW and the mining model
    // form fill word2.
    TLzVisitedAbs* word1 = nullptr;
    TLzVisitedAbs* word2 = nullptr;
    TLzVisitedAbs* name = nullptr;
    if (w->_stTable) {
        word1 = w->_stTable;
        name = w->_ndTablename;
    } else if (w->_stColumn) {
        word1 = w->_stColumn;
        name = w->_ndColumnname;
    } else if (w->_stOperator) {
        word1 = w->_stOperator;
        name = w->_ndOperator;
    } else if (w->_stIndextype) {
        word1 = w->_stIndextype;
        name = w->_ndIndextype;
    } else if (w->_stMaterialized) {
        word1 = w->_stMaterialized;
        word2 = w->_stView;
        name = w->_ndMaterializedView;
    } else if (w->_stMining) {
        word1 = w->_stMining;
        word2 = w->_stModel;
        name = w->_ndModel;
    }
    // Slots still null are dropped by Join, so one list serves the one-word and two-word object
    // kinds.
    return Join({w->_stComment, w->_stOn, word1, word2, name, w->_stIs, w->_stContent}, pretty);
}

// The stored description uses names as written, while GetAsPrettyText uses them as laid out.
// Keywords and the comment text are the same in both.
void TOracleCommentOnSqlStmt::BuildSqlDesc() { FSqlDesc = Text(false); }

std::u16string TOracleCommentOnSqlStmt::GetAsPrettyText() { return Text(true); }

void TOracleCommentOnSqlStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TOracleCommentOnSqlStmt* w = Twin();
    if (!w) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    // Visits the parts in the order Text prints them. The two branch chains must stay in step, or
    // the walk and the description would disagree about a new object kind.
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(w->_stComment, pVisitor);
        LzVisit(w->_stOn, pVisitor);
        if (w->_stTable) {
            LzVisit(w->_stTable, pVisitor);
            LzVisit(w->_ndTablename, pVisitor);
        } else if (w->_stColumn) {
            LzVisit(w->_stColumn, pVisitor);
            LzVisit(w->_ndColumnname, pVisitor);
        } else if (w->_stOperator) {
            LzVisit(w->_stOperator, pVisitor);
            LzVisit(w->_ndOperator, pVisitor);
        } else if (w->_stIndextype) {
            LzVisit(w->_stIndextype, pVisitor);
            LzVisit(w->_ndIndextype, pVisitor);
        } else if (w->_stMaterialized) {
            LzVisit(w->_stMaterialized, pVisitor);
            LzVisit(w->_stView, pVisitor);
            LzVisit(w->_ndMaterializedView, pVisitor);
        } else if (w->_stMining) {
            LzVisit(w->_stMining, pVisitor);
            LzVisit(w->_stModel, pVisitor);
            LzVisit(w->_ndModel, pVisitor);
        }
        LzVisit(w->_stIs, pVisitor);
        LzVisit(w->_stContent, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// CREATE SEQUENCE

TOracleCreateSequenceStmt::TOracleCreateSequenceStmt(TDbVendor pDbVendor) : TCustomOracleSqlStmt(pDbVendor)
{
    SqlStatementType = sstOracleCreateSequence;
    StatementClass = TLzStmtClass::OracleCreateSequence;
}

_TOracleCreateSequenceStmt* TOracleCreateSequenceStmt::Twin() const
{
    return fcRoot && fcRoot->Nodetype() == T_OracleCreateSequenceStmt
               ? static_cast<_TOracleCreateSequenceStmt*>(fcRoot)
               : nullptr;
}

int TOracleCreateSequenceStmt::DoParseStatement(TCustomSqlStatement*)
{
    _TOracleCreateSequenceStmt* w = Twin();
    if (!w)
        return -1;
    try {
        // Only the last token of the name is marked as the sequence: in hr.seq1 that is seq1, and
        // the qualifier hr keeps its own type.
        if (w->_ndSequenceName)
            if (TSourceToken* last = w->_ndSequenceName->GetLastToken())
                last->DBObjType = ttobjSequence;
        sequenceName = w->_ndSequenceName;
        options = w->_lstOptions;
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TOracleCreateSequenceStmt::BuildSqlDesc()
{
    _TOracleCreateSequenceStmt* w = Twin();
    FSqlDesc.clear();
    if (!w)
        return;
    // The header line comes first, as in CREATE SEQUENCE seq1, and it is the whole description
    // when there is no option list.
    FSqlDesc = T(w->_stCreate) + u" " + T(w->_stSequence) + u" " +
               (w->_ndSequenceName ? w->_ndSequenceName->AsText() : std::u16string());
    if (!w->_lstOptions)
        return;
    std::u16string text;
    // A line break is ensured before each option is appended, so every option starts on its own
    // line. List entries of another node type are skipped.
    for (int i = 0; i < w->_lstOptions->Count(); ++i)
        if (auto* o = dynamic_cast<TLz_SequenceOption*>(w->_lstOptions->NodeAt(i)))
            text = EnsureTrailingLineBreak(text) + o->AsText();
    // The string constructor takes an unsigned count, so a negative indent must be turned into 0
    // or it would become a huge length. These blanks go in front of the first option; with an
    // indent of 4, it starts in the fifth column.
    const int indent = GlobalFmtOpt->IndentLen();
    FSqlDesc = EnsureTrailingLineBreak(FSqlDesc) + std::u16string(indent > 0 ? indent : 0, u' ') +
               IndentLines(text, indent);
}

void TOracleCreateSequenceStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TOracleCreateSequenceStmt* w = Twin();
    if (!w) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(w->_stCreate, pVisitor);
        LzVisit(w->_stSequence, pVisitor);
        LzVisit(w->_ndSequenceName, pVisitor);
        // Visits the two words and the value of each option directly; the option node itself is
        // not handed to the visitor here.
        if (w->_lstOptions)
            for (int i = 0; i < w->_lstOptions->Count(); ++i)
                if (auto* o = dynamic_cast<TLz_SequenceOption*>(w->_lstOptions->NodeAt(i))) {
                    LzVisit(o->_stToken1, pVisitor);
                    LzVisit(o->_stToken2, pVisitor);
                    LzVisit(o->_ndValue, pVisitor);
                }
    });
}

void TOracleCreateSequenceStmt::ppv3_linebreak()
{
    _TOracleCreateSequenceStmt* w = Twin();
    if (!w || !w->_lstOptions)
        return;
    // Gives the formatted statement the same shape as the description: each option on its own
    // line, indented by the configured width. The break is set on the option's first word, so an
    // option without one is left alone.
    for (int i = 0; i < w->_lstOptions->Count(); ++i)
        if (auto* o = dynamic_cast<TLz_SequenceOption*>(w->_lstOptions->NodeAt(i)); o && o->_stToken1) {
            o->_stToken1->Setpp_linebreakbefore(1);
            o->_stToken1->Setpp_spacebefore(GlobalFmtOpt->IndentLen());
        }
}

// ---------------------------------------------------------------------------------------------
// CREATE SYNONYM

TOracleCreateSynonymStmt::TOracleCreateSynonymStmt(TDbVendor pDbVendor) : TCustomOracleSqlStmt(pDbVendor)
{
    SqlStatementType = sstOracleCreateSynonym;
    StatementClass = TLzStmtClass::OracleCreateSynonym;
    // Holds until DoParseStatement finds the PUBLIC keyword.
    isPublic = false;
}

_TOracleCreateSynonymStmt* TOracleCreateSynonymStmt::Twin() const
{
    return fcRoot && fcRoot->Nodetype() == T_OracleCreateSynonymStmt ? static_cast<_TOracleCreateSynonymStmt*>(fcRoot)
                                                                     : nullptr;
}

int TOracleCreateSynonymStmt::DoParseStatement(TCustomSqlStatement*)
{
    _TOracleCreateSynonymStmt* w = Twin();
    if (!w)
        return -1;
    try {
        // As with sequences, only the last part of a qualified name is marked, so a schema prefix
        // is not taken for the synonym.
        if (w->_ndSynonymName)
            if (TSourceToken* last = w->_ndSynonymName->GetLastToken())
                last->DBObjType = ttobjSynonym;
        synonymName = w->_ndSynonymName;
        forName = w->_ndForName;
        // The presence of the keyword token is the flag; its text is not examined.
        isPublic = w->_stPublic != nullptr;
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TOracleCreateSynonymStmt::BuildSqlDesc()
{
    _TOracleCreateSynonymStmt* w = Twin();
    // OR, REPLACE and PUBLIC are null when not written, and Join leaves no gap for them: CREATE
    // SYNONYM s FOR t has single blanks throughout. Without a record the description is empty.
    FSqlDesc = w ? Join({w->_stCreate, w->_stOr, w->_stReplace, w->_stPublic, w->_stSynonym, w->_ndSynonymName,
                         w->_stFor, w->_ndForName},
                        false)
                 : std::u16string();
}

void TOracleCreateSynonymStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TOracleCreateSynonymStmt* w = Twin();
    if (!w) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        // The element type is spelled out because the list mixes token and node pointers, from
        // which no common type could be deduced. The order matches BuildSqlDesc, and words that
        // were not written are passed to LzVisit as null.
        for (TLzVisitedAbs* p : std::initializer_list<TLzVisitedAbs*>{w->_stCreate, w->_stOr, w->_stReplace,
                                                                      w->_stPublic, w->_stSynonym, w->_ndSynonymName,
                                                                      w->_stFor, w->_ndForName})
            LzVisit(p, pVisitor);
    });
}
