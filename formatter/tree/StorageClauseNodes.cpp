/*
 * Turns the parsed storage clauses of CREATE INDEX, CREATE VIEW and CREATE TABLE back into text
 * and walks them for visitors. Most text getters pass a kind (plain, pretty or XML) down to Tok
 * and NodeText, which pick the matching form of a token or node and give empty text for an absent
 * one. Blanks, line breaks and indents are added here, around those pieces. Each Iterate repeats
 * the part order of its text methods, so a change to one must be made in the other too.
 */
#include "tree/StorageClauseNodes.h"

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

// The values travel as plain int, the parameter type of the private Parts and Text methods in the
// node classes.
enum TextKind { kPlain, kPretty, kXml };

// Null gives an empty string, so callers can join optional tokens without testing them. A blank
// the caller adds itself is still written.
std::u16string Tok(TSourceToken* t, int kind)
{
    if (!t)
        return {};
    return kind == kXml ? t->AsXmlText() : LzTokText(t, kind == kPretty);
}

// Same null rule as Tok, for child nodes; the node chooses its own layout for the requested kind.
std::u16string NodeText(TLz_Node* n, int kind)
{
    if (!n)
        return {};
    return kind == kXml ? n->AsXmlText() : kind == kPretty ? n->AsPrettyText() : n->AsText();
}

// Visits in the order listed. Null entries are not filtered out here but passed on to LzVisit.
void VisitTokens(std::initializer_list<TSourceToken*> tokens, TLzVisitorAbs* pVisitor)
{
    for (TSourceToken* t : tokens)
        LzVisit(t, pVisitor);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CREATE INDEX options

std::u16string TLz_CreateIndexOption::Parts(int kind)
{
    // The parts are joined in clause order: INCLUDE, WHERE, WITH, ON, FILESTREAM_ON. Each part
    // after INCLUDE first ends the text so far with a line break, so an absent part leaves no line
    // of its own.
    std::u16string s = NodeText(_ndCreateindex_option_include, kind);
    // The filter is a bare holder, so its keyword and predicate are written from its slots and not
    // through the holder's own text.
    if (TLz_DummyNode* w = _ndCreateindex_option_where)
        s = EnsureTrailingLineBreak(s) + Tok(w->token1, kind) + u" " + NodeText(w->node1, kind);
    if (_ndCreateindex_option_with)
        s = EnsureTrailingLineBreak(s) + NodeText(_ndCreateindex_option_with, kind);
    if (_ndCreateindex_option_on)
        s = EnsureTrailingLineBreak(s) + NodeText(_ndCreateindex_option_on, kind);
    // The holder's used slots are token3 and token4, not the first two; Iterate reads the same
    // pair.
    if (TLz_DummyNode* f = _ndCreateindex_option_filestream)
        s = EnsureTrailingLineBreak(s) + Tok(f->token3, kind) + u" " + Tok(f->token4, kind);
    return s;
}

std::u16string TLz_CreateIndexOption::GetAsText() { return Parts(kPlain); }
std::u16string TLz_CreateIndexOption::GetAsPrettyText() { return Parts(kPretty); }
std::u16string TLz_CreateIndexOption::GetAsXmlText() { return Parts(kXml); }

// Holders for the filter and FILESTREAM_ON are opened up here, so the visitor gets their tokens
// directly; the other three parts are visited as nodes and walk themselves.
void TLz_CreateIndexOption::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndCreateindex_option_include, pVisitor);
        if (TLz_DummyNode* w = _ndCreateindex_option_where) {
            LzVisit(w->token1, pVisitor);
            LzVisit(w->node1, pVisitor);
        }
        LzVisit(_ndCreateindex_option_with, pVisitor);
        LzVisit(_ndCreateindex_option_on, pVisitor);
        if (TLz_DummyNode* f = _ndCreateindex_option_filestream) {
            LzVisit(f->token3, pVisitor);
            LzVisit(f->token4, pVisitor);
        }
    });
}

// Gives INCLUDE (a) for one column: the blank after the keyword is fixed, and none is added inside
// the parentheses.
std::u16string TLz_CreateIndexOption_Include::GetAsText()
{
    return Tok(_stInclude, kPlain) + u" " + Tok(_stLparen, kPlain) + ExprListAsText(_lstNamelist) + Tok(_stRparen, kPlain);
}

std::u16string TLz_CreateIndexOption_Include::GetAsPrettyText()
{
    return Tok(_stInclude, kPretty) + u" " + Tok(_stLparen, kPretty) + ExprListAsPrettyText(_lstNamelist) +
           Tok(_stRparen, kPretty);
}

std::u16string TLz_CreateIndexOption_Include::GetAsXmlText()
{
    return Tok(_stInclude, kXml) + u" " + Tok(_stLparen, kXml) + ListToXmlText(_lstNamelist) + Tok(_stRparen, kXml);
}

void TLz_CreateIndexOption_Include::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        VisitTokens({_stInclude, _stLparen}, pVisitor);
        IterateExprList(_lstNamelist, pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}

namespace {

// One WITH option: its name, equals sign and value, with blanks between them or without.
std::u16string WithItem(TLz_Node* node, int kind, bool spaced)
{
    // An item that is not a holder is written by its own text method, and the spaced flag has no
    // effect on it.
    auto* d = dynamic_cast<TLz_DummyNode*>(node);
    if (!d)
        return NodeText(node, kind);
    std::u16string s = Tok(d->token1, kind);
    // An option may be a name alone, so token2 and token3 are tested before a blank is added.
    // FILLFACTOR, = and 80 give FILLFACTOR = 80 when spaced, and FILLFACTOR=80 when not.
    for (TSourceToken* t : {d->token2, d->token3})
        if (t)
            s += (spaced ? u" " : u"") + Tok(t, kind);
    // The partitions tail brings its own leading blank and is empty when the item has none, so it
    // can be appended without a test.
    return s + IndexOptionPartitionsText(d, kind == kPretty);
}

}  // namespace

std::u16string IndexOptionPartitionsText(TLz_DummyNode* item, bool pretty)
{
    // token4, the ON keyword, decides whether there is a tail; the remaining slots are not looked
    // at without it.
    if (!item || !item->token4)
        return {};
    const int kind = pretty ? kPretty : kPlain;
    // Ranges 1 TO 3 and 5 come out as " ON PARTITIONS (1 TO 3, 5)", with the leading blank that
    // separates the tail from the option value.
    std::u16string s = u" " + Tok(item->token4, kind) + u" " + Tok(item->token5, kind) + u" " + Tok(item->token6, kind);
    for (int i = 0; item->list1 && i < item->list1->Count(); ++i) {
        // The comma is stored on the range that follows it, so the first range is skipped.
        if (i > 0)
            s += Tok(item->list1->Items(i).tokenBefore(), kind) + u" ";
        if (auto* r = dynamic_cast<TLz_DummyNode*>(item->list1->NodeAt(i))) {
            s += Tok(r->token1, kind);
            // A single partition number has only token1; TO and the last number are added just
            // when present.
            for (TSourceToken* t : {r->token2, r->token3})
                if (t)
                    s += u" " + Tok(t, kind);
        }
    }
    return s + Tok(item->token7, kind);
}

// Uses the same token4 test and the same order as IndexOptionPartitionsText, so the visitor meets
// the tail's tokens as they are written.
void IterateIndexOptionPartitions(TLz_DummyNode* item, TLzVisitorAbs* pVisitor)
{
    if (!item || !item->token4)
        return;
    VisitTokens({item->token4, item->token5, item->token6}, pVisitor);
    for (int i = 0; item->list1 && i < item->list1->Count(); ++i) {
        if (i > 0)
            LzVisit(item->list1->Items(i).tokenBefore(), pVisitor);
        if (auto* r = dynamic_cast<TLz_DummyNode*>(item->list1->NodeAt(i)))
            VisitTokens({r->token1, r->token2, r->token3}, pVisitor);
    }
    LzVisit(item->token7, pVisitor);
}

// Puts one option on a line, with blanks around the equals sign.
std::u16string TLz_CreateIndexOption_With::GetAsPrettyText()
{
    std::u16string s = Tok(_stWith, kPretty) + u" " + Tok(_stLparen, kPretty);
    // The options are gathered in a block of their own first, because the indent is the width of
    // the opening text and must apply to the options alone.
    std::u16string block;
    const int n = _lstItemlist ? _lstItemlist->Count() : 0;
    for (int i = 0; i < n; ++i) {
        block += WithItem(_lstItemlist->NodeAt(i), kPretty, true);
        // The comma comes from the next item but is written at the end of the current line, before
        // the break. The last item gets neither.
        if (i + 1 < n)
            block = EnsureTrailingLineBreak(block + Tok(_lstItemlist->Items(i + 1).tokenBefore(), kPretty));
    }
    // After WITH and "(" the last line is 6 characters long, and that width is the indent handed
    // on for the block.
    s += IndentLines(block, LastLineLength(s));
    return s + Tok(_stRparen, kPretty);
}

// Also breaks the line after each comma, but without indenting, and writes the options unspaced.
std::u16string TLz_CreateIndexOption_With::GetAsText()
{
    std::u16string s = Tok(_stWith, kPlain) + u" " + Tok(_stLparen, kPlain);
    const int n = _lstItemlist ? _lstItemlist->Count() : 0;
    for (int i = 0; i < n; ++i) {
        s += WithItem(_lstItemlist->NodeAt(i), kPlain, false);
        if (i + 1 < n)
            s = EnsureTrailingLineBreak(s + Tok(_lstItemlist->Items(i + 1).tokenBefore(), kPlain));
    }
    // A blank goes before the closing parenthesis, as in WITH (FILLFACTOR=80 ). The parentheses
    // are optional, and the test avoids a trailing blank when there are none.
    if (_stRparen)
        s += u" " + Tok(_stRparen, kPlain);
    return s;
}

// Keeps the unspaced options and the blank before ")" of the plain text, but adds no line breaks
// between items.
std::u16string TLz_CreateIndexOption_With::GetAsXmlText()
{
    std::u16string s = Tok(_stWith, kXml) + u" " + Tok(_stLparen, kXml);
    const int n = _lstItemlist ? _lstItemlist->Count() : 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            s += Tok(_lstItemlist->Items(i).tokenBefore(), kXml);
        s += WithItem(_lstItemlist->NodeAt(i), kXml, false);
    }
    if (_stRparen)
        s += u" " + Tok(_stRparen, kXml);
    return s;
}

// Opens each holder in place: name, equals sign and value, then the partitions tail, with the
// separating comma visited before the item it belongs to.
void TLz_CreateIndexOption_With::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        VisitTokens({_stWith, _stLparen}, pVisitor);
        const int n = _lstItemlist ? _lstItemlist->Count() : 0;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                LzVisit(_lstItemlist->Items(i).tokenBefore(), pVisitor);
            if (auto* d = dynamic_cast<TLz_DummyNode*>(_lstItemlist->NodeAt(i))) {
                VisitTokens({d->token1, d->token2, d->token3}, pVisitor);
                IterateIndexOptionPartitions(d, pVisitor);
            }
        }
        LzVisit(_stRparen, pVisitor);
    });
}

std::u16string TLz_CreateIndexOption_On::Text(int kind)
{
    std::u16string s = Tok(_stOn, kind);
    // The first target set wins: DEFAULT, then file group, then partition scheme. With none set
    // the text is just ON. Iterate tests them in the same order, so both agree on the target.
    if (_stDefault)
        return s + u" " + Tok(_stDefault, kind);
    if (_stFilegroup_name)
        return s + u" " + Tok(_stFilegroup_name, kind);
    if (_stPartition_scheme_name) {
        // Each kind has its own list routine. The scheme name and "(" are joined without a blank,
        // giving ON ps(c) for scheme ps and column c.
        const std::u16string columns = kind == kXml      ? ListToXmlText(_lstColumnList)
                                       : kind == kPretty ? ExprListAsPrettyText(_lstColumnList)
                                                         : NodeListAsCommaText(_lstColumnList);
        s += u" " + Tok(_stPartition_scheme_name, kind) + Tok(_stLparen, kind) + columns + Tok(_stRparen, kind);
    }
    return s;
}

std::u16string TLz_CreateIndexOption_On::GetAsText() { return Text(kPlain); }
std::u16string TLz_CreateIndexOption_On::GetAsPrettyText() { return Text(kPretty); }
std::u16string TLz_CreateIndexOption_On::GetAsXmlText() { return Text(kXml); }

void TLz_CreateIndexOption_On::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stOn, pVisitor);
        // The else-if chain mirrors the early returns in Text: just one target is visited.
        if (_stDefault) {
            LzVisit(_stDefault, pVisitor);
        } else if (_stFilegroup_name) {
            LzVisit(_stFilegroup_name, pVisitor);
        } else if (_stPartition_scheme_name) {
            VisitTokens({_stPartition_scheme_name, _stLparen}, pVisitor);
            IterateExprList(_lstColumnList, pVisitor);
            LzVisit(_stRparen, pVisitor);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// CREATE VIEW attributes

std::u16string TLz_CreateViewAttribute::GetAsText()
{
    // The attributes are tokens, not nodes, so the list is joined by a token routine here and
    // walked by IterateTokenList below.
    return Tok(_stWith, kPlain) + u" " + TokenListAsCommaText(_lstViewAttributeList);
}

std::u16string TLz_CreateViewAttribute::GetAsPrettyText()
{
    return Tok(_stWith, kPretty) + u" " + ListToPrettyText(_lstViewAttributeList, false);
}

std::u16string TLz_CreateViewAttribute::GetAsXmlText()
{
    return Tok(_stWith, kXml) + u" " + ListToXmlText(_lstViewAttributeList);
}

void TLz_CreateViewAttribute::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stWith, pVisitor);
        IterateTokenList(_lstViewAttributeList, pVisitor, true);
    });
}

// ---------------------------------------------------------------------------------------------
// File group

std::u16string TLz_MssqlOnFileGroupClause::Text(bool pretty)
{
    const int kind = pretty ? kPretty : kPlain;
    // _type alone selects the form; the fields of other forms are ignored even if set. Type 3
    // gives ON ps(c), and type 4 starts with LOCK and has no ON.
    switch (_type) {
    case 1: return Tok(_stOn, kind) + u" " + NodeText(_stFileGroup, kind);
    case 2: return Tok(_stOn, kind) + u" " + Tok(_stDefault, kind);
    case 3:
        return Tok(_stOn, kind) + u" " + NodeText(_ndPartitionSchemeName, kind) + Tok(_stLparen, kind) +
               NodeText(_ndpartitionColumnName, kind) + Tok(_stRparen, kind);
    case 4: return Tok(_stLock, kind) + u" " + Tok(_stLockIdent, kind);
    // The initial _type of 0 lands here, so a clause whose type was not set writes nothing.
    default: return {};
    }
}

std::u16string TLz_MssqlOnFileGroupClause::GetAsText()
{
    // A text set from outside is the clause's text; only the pretty text is built from the parts.
    if (!StoredText().empty())
        return StoredText();
    return Text(false);
}

std::u16string TLz_MssqlOnFileGroupClause::GetAsPrettyText() { return Text(true); }

// Switches on _type as Text does, and visits nothing for a value outside 1 to 4. A stored text has
// no influence on the walk.
void TLz_MssqlOnFileGroupClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        switch (_type) {
        case 1: LzVisit(_stOn, pVisitor); LzVisit(_stFileGroup, pVisitor); break;
        case 2: VisitTokens({_stOn, _stDefault}, pVisitor); break;
        case 3:
            LzVisit(_stOn, pVisitor);
            LzVisit(_ndPartitionSchemeName, pVisitor);
            LzVisit(_stLparen, pVisitor);
            LzVisit(_ndpartitionColumnName, pVisitor);
            LzVisit(_stRparen, pVisitor);
            break;
        case 4: VisitTokens({_stLock, _stLockIdent}, pVisitor); break;
        default: break;
        }
    });
}
