/*
 * Builds the parse nodes of the T-SQL load and switch statements from the tokens and sub-nodes the
 * grammar rules hand over. Clauses with several parts arrive packed in a TLz_DummyNode, and the
 * actions for UPDATETEXT and BULK INSERT unpack them into named fields, where null means the part
 * was not written. Words of the syntax pass through Keyword() in most actions, while data such as
 * a file name or an option's value is stored as it came. The nodes work out their end token from
 * these fields on request, so a field left unset also changes where a statement ends.
 */
#include "dialects/mssql/MssqlLoadNodes.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Node.h"

namespace {

TSourceToken* EndOf(TLz_Node* n) { return n ? n->EndToken() : nullptr; }

}  // namespace

// ---- _TMssqlUpdateText

_TMssqlUpdateText::_TMssqlUpdateText(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlUpdateText; }

TSourceToken* _TMssqlUpdateText::GetEndToken()
{
    // Optional parts are passed even when null. With no source given, the delete length is the
    // last token of the statement proper; a source name needs no entry because its pointer follows
    // it.
    return MssqlLastOf({_stDeleteLength, _stInsertedData, _stSrcTextPtr, stTA()});
}

// ---- _TMssqlDisableTrigger

_TMssqlDisableTrigger::_TMssqlDisableTrigger(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_MssqlDisableTrigger;
}

TSourceToken* _TMssqlDisableTrigger::GetEndToken()
{
    TSourceToken* target = nullptr;
    // An object name ends inside its own node, so node1 is asked first. Otherwise the target is
    // one or two plain tokens: DATABASE fills only token1, while ALL and its next word fill both.
    if (_ndOnObject)
        target = _ndOnObject->node1 ? EndOf(_ndOnObject->node1) : MssqlLastOf({_ndOnObject->token1, _ndOnObject->token2});
    return MssqlLastOf({_stOn, target, stTA()});
}

// ---- _TMssqlBulkInsert

_TMssqlBulkInsert::_TMssqlBulkInsert(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlBulkInsert; }

// Without a WITH clause _Rparen is null and the file token closes the statement.
TSourceToken* _TMssqlBulkInsert::GetEndToken() { return MssqlLastOf({_kwDatafile, _Rparen, stTA()}); }

// ---- _TMssqlBulkInsertOption

_TMssqlBulkInsertOption::_TMssqlBulkInsertOption(TLzComponent* AOwner) : _TMssqlElement(AOwner) {}

// The three tokens match the three shapes of an option: a lone word ends at its name, an
// assignment at its value and ORDER at its ")".
TSourceToken* _TMssqlBulkInsertOption::GetEndToken() { return MssqlLastOf({_kwOptionName, _kwOptionValue, _stRparen}); }

// Shared by the plain and the pretty text, which differ only in the function passed in. The option
// name is used without a null test, so it must be set. With a comma as separator, ORDER (a ASC, b)
// comes out as "ORDER (a ASC,b )": no blank follows the "(" or the comma, but one precedes the
// ")".
template <typename F>
std::u16string _TMssqlBulkInsertOption::Text(F text)
{
    std::u16string s = text(_kwOptionName);
    for (TSourceToken* t : {_stEqual, _kwOptionValue, _stLparen})
        if (t)
            s += u" " + text(t);
    for (int i = 0; _lstColumns && i < _lstColumns->Count(); ++i) {
        auto* column = dynamic_cast<TLz_DummyNode*>(_lstColumns->NodeAt(i));
        if (!column)
            continue;
        // TokenBefore is the separator ahead of a column; the first column never writes one, even
        // if its node holds it.
        if (i > 0 && column->TokenBefore)
            s += text(column->TokenBefore);
        s += text(column->token1);
        if (column->token2)
            s += u" " + text(column->token2);
    }
    if (_stRparen)
        s += u" " + text(_stRparen);
    return s;
}

std::u16string _TMssqlBulkInsertOption::GetAsText()
{
    return Text([](TSourceToken* t) { return t->AsText(); });
}

std::u16string _TMssqlBulkInsertOption::GetAsPrettyText()
{
    return Text([](TSourceToken* t) { return t->AsPrettyText(); });
}

void _TMssqlBulkInsertOption::Iterate(TLzVisitorAbs* pVisitor)
{
    // Visits the tokens in the order Text() writes them, so the two must change together. A
    // column's tokens are visited directly, without a visit to the column node itself.
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_kwOptionName, _stEqual, _kwOptionValue, _stLparen})
            if (t)
                LzVisit(t, pVisitor);
        for (int i = 0; _lstColumns && i < _lstColumns->Count(); ++i) {
            auto* column = dynamic_cast<TLz_DummyNode*>(_lstColumns->NodeAt(i));
            if (!column)
                continue;
            if (i > 0 && column->TokenBefore)
                LzVisit(column->TokenBefore, pVisitor);
            LzVisit(column->token1, pVisitor);
            if (column->token2)
                LzVisit(column->token2, pVisitor);
        }
        if (_stRparen)
            LzVisit(_stRparen, pVisitor);
    });
}

// ---- rule actions

TLz_DummyNode* MssqlCarrier(TLzParserMssqlSql* parser, TSourceToken* token1, TSourceToken* token2, TSourceToken* token3,
                            TLz_Node* node1)
{
    // list1 cannot be passed here, so a carrier meant for MssqlBulkInsert needs its option list
    // set separately.
    auto* n = parser->yaccmakenode<TLz_DummyNode>();
    n->token1 = token1;
    n->token2 = token2;
    n->token3 = token3;
    n->node1 = node1;
    return n;
}

TLz_Node* MssqlUpdateText(TLzParserMssqlSql* parser, TSourceToken* keyword, TLz_Attr* dest, TSourceToken* pointer,
                          TSourceToken* offset, TSourceToken* length, TLz_DummyNode* source)
{
    auto* n = parser->yaccmakenode<_TMssqlUpdateText>();
    n->_stUpdateText = Keyword(keyword);
    n->_ndDestTableColumn = dest;
    n->_stDestTextPtr = pointer;
    n->_stInsertOffset = offset;
    n->_stDeleteLength = length;
    // All three parts are copied without asking which form was written: inline data leaves the
    // source name and pointer null, and a source column leaves the data null.
    if (source) {
        n->_stInsertedData = source->token1;
        n->_ndSrcTableColumn = source->node1;
        n->_stSrcTextPtr = source->token2;
    }
    return n;
}

TLz_Node* MssqlDisableTrigger(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* trigger,
                              TSourceToken* all, TLz_List* names, TSourceToken* on, TLz_DummyNode* target)
{
    auto* n = parser->yaccmakenode<_TMssqlDisableTrigger>();
    n->_stDisable = Keyword(keyword);
    n->_stTrigger = Keyword(trigger);
    n->_stAll = Keyword(all);
    n->_lstTriggerNameList = names;
    n->_stOn = Keyword(on);
    n->_ndOnObject = target;
    return n;
}

TLz_Node* MssqlBulkInsert(TLzParserMssqlSql* parser, TSourceToken* bulk, TSourceToken* insert, TLz_Attr* table,
                          TSourceToken* from, TSourceToken* file, TLz_DummyNode* with)
{
    auto* n = parser->yaccmakenode<_TMssqlBulkInsert>();
    n->_kwBulk = Keyword(bulk);
    n->_kwInsert = Keyword(insert);
    n->_ndTableName = table;
    n->_kwFrom = Keyword(from);
    // The file is a value and not a word of the syntax, so it does not go through Keyword().
    n->_kwDatafile = file;
    if (with) {
        n->_kwWith = Keyword(with->token1);
        n->_Lparen = with->token2;
        n->_Rparen = with->token3;
        n->_ndOptions = with->list1;
    }
    return n;
}

TLz_Node* MssqlBulkOption(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* equal, TSourceToken* value)
{
    auto* n = parser->yaccmakenode<_TMssqlBulkInsertOption>();
    n->_kwOptionName = Keyword(name);
    // Both are null for an option that is a word alone, and Text() and Iterate() then skip them.
    n->_stEqual = equal;
    n->_kwOptionValue = value;
    return n;
}

TLz_Node* MssqlBulkOrderOption(TLzParserMssqlSql* parser, TSourceToken* order, TSourceToken* lparen, TLz_List* columns,
                               TSourceToken* rparen)
{
    auto* n = parser->yaccmakenode<_TMssqlBulkInsertOption>();
    // The "=" and the value stay null in this form, so Text() goes from ORDER straight to the "(".
    n->_kwOptionName = Keyword(order);
    n->_stLparen = lparen;
    n->_lstColumns = columns;
    n->_stRparen = rparen;
    return n;
}

TLz_Node* MssqlReportedRawStatement(TLzParserMssqlSql* parser, TSqlStatementType type, TSourceToken* keyword)
{
    // The node gets the general tag T_MssqlDummyStmt whatever the statement; _reportedType is what
    // tells them apart.
    TLz_Node* n = MssqlRawStatement(parser, T_MssqlDummyStmt, keyword);
    if (auto* d = dynamic_cast<_TMssqlDummyStmt*>(n))
        d->_reportedType = type;
    // The option after WITH (OVERRIDE, NOWAIT, LOG) is a word of the statement, cased as one.
    const TSourceToken* before = nullptr;
    if (n->HasRawTokens())
        for (TSourceToken* t : *n->RawTokens()) {
            // Skipping tokens that are not solid keeps `before` on the last real word, so WITH is
            // still recognised across a blank.
            if (!IsSolidTokenType(t->TokenType))
                continue;
            if (before && before->TokenCode == mssql::RW_WITH && (t->TokenCode == TC_IDENT || t->TokenCode > 300))
                Keyword(t);
            // Moves on at every solid token, so only the word directly after WITH is treated: in
            // "WITH a, b" that is a, not b.
            before = t;
        }
    return n;
}

void MssqlTruncatePartitions(TLzParserMssqlSql* parser, TLz_Node* truncate, std::initializer_list<TSourceToken*> words,
                             TLz_List* ranges)
{
    // With another kind of node, or a word count other than six, nothing is attached and the
    // caller gets no signal.
    auto* n = dynamic_cast<_TMssqlTruncateTable*>(truncate);
    if (!n || words.size() != 6)
        return;
    auto* d = parser->yaccmakenode<TLz_DummyNode>();
    const auto* w = words.begin();
    // The order of `words` fixes the slots: token3 is PARTITIONS, and the ranges in list1 belong
    // between token4 and token5, the inner parentheses.
    d->token1 = w[0];
    d->token2 = w[1];
    d->token3 = w[2];
    d->token4 = w[3];
    d->token5 = w[4];
    d->token6 = w[5];
    d->list1 = ranges;
    n->_ndWithPartitions = d;
}
