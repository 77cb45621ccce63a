/*
 * Parses the four T-SQL transaction statements and writes them back as words joined by single
 * blanks. A static initializer registers one factory per statement class. DoParseStatement runs
 * the shared parse, casts the root to the expected node kind and copies its tokens into public
 * fields. Words() then lists the tokens in writing order, and the text, the pretty text and the
 * visit draw on that list. For SAVE, COMMIT and ROLLBACK, Words() reads fields that
 * DoParseStatement fills, so parsing has to come first; BEGIN TRAN reads its node directly.
 */
#include "dialects/mssql/MssqlTranStatements.h"

#include <exception>

#include "core/SourceToken.h"
#include "dialects/mssql/MssqlRawNodes.h"

namespace {

// The lambda runs during static initialization, and its returned true exists only to give the
// constant a value.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlBeginTran,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlBeginTran(v); });
    RegisterStatementClass(TLzStmtClass::MssqlSaveTran,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlSaveTran(v); });
    RegisterStatementClass(TLzStmtClass::MssqlCommit,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlCommit(v); });
    RegisterStatementClass(TLzStmtClass::MssqlRollback,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlRollback(v); });
    return true;
}();

// The callback picks plain or pretty text. It dereferences the token, so the list must not hold
// null.
template <typename F>
std::u16string JoinWords(const std::vector<TSourceToken*>& words, F text)
{
    std::u16string s;
    for (TSourceToken* t : words) {
        // Tests the text so far, not the index: BEGIN, TRAN, t1 gives "BEGIN TRAN t1" with no
        // blank at either end.
        if (!s.empty())
            s += u' ';
        s += text(t);
    }
    return s;
}

// The words of COMMIT, ROLLBACK and SAVE: the node's raw tokens 0 and 1 (the keyword and its kind
// word, when written) and the name.
TSourceToken* RawWord(TLz_Node* root, int i)
{
    // With a single raw token, i = 1 fails the count test and gives nullptr, which callers read as
    // "no kind word written".
    return root && root->HasRawTokens() && root->RawTokens()->Count() > i ? root->RawToken(i) : nullptr;
}

}  // namespace

// Calling this makes the linker take this object file from a static library; otherwise it could be
// dropped along with gRegistered and its registrations.
void RegisterMssqlTranStatements() { (void)gRegistered; }

// ---- _TMssqlBeginTran

_TMssqlBeginTran::_TMssqlBeginTran(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlBeginTran; }

TSourceToken* _TMssqlBeginTran::GetEndToken()
{
    // _stDistributed and _stWith are not candidates: in the written order TRAN follows the one and
    // MARK the other, so neither ends the statement.
    return MssqlLastOf({_stBegin, _stTran, _stTransactionName, _stMark, _stDescription, stTA()});
}

// ---- TMssqlTranStatement

void TMssqlTranStatement::BuildSqlDesc() { FSqlDesc = JoinWords(Words(), [](TSourceToken* t) { return t->AsText(); }); }

std::u16string TMssqlTranStatement::GetAsPrettyText()
{
    return JoinWords(Words(), [](TSourceToken* t) { return t->AsPrettyText(); });
}

void TMssqlTranStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    // Without a root the visitor is not called at all. With a root of another kind, BEGIN TRAN
    // still opens its frame, but Words() gives it nothing to visit.
    if (!OwnRoot())
        return;
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : Words())
            LzVisit(t, pVisitor);
    });
}

// ---- TMssqlBeginTran

TMssqlBeginTran::TMssqlBeginTran(TDbVendor pDbVendor)
    : TMssqlTranStatement(pDbVendor, sstMssqlBeginTran, T_MssqlBeginTran)
{
}

int TMssqlBeginTran::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    // The result of the shared parse is not looked at; this cast decides. It gives null both for a
    // missing root and for a root of another kind, and either returns -1 with the fields
    // untouched.
    auto* node = dynamic_cast<_TMssqlBeginTran*>(Root());
    if (!node)
        return -1;
    try {
        TransactionNameToken = node->_stTransactionName;
        isDistributed = node->_stDistributed != nullptr;
        // Taken from WITH alone, so it can be true for a statement without a name, whose text
        // leaves the mark out.
        isWithMark = node->_stWith != nullptr;
        WithMarkDescriptionToken = node->_stDescription;
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

std::vector<TSourceToken*> TMssqlBeginTran::Words()
{
    auto* node = dynamic_cast<_TMssqlBeginTran*>(OwnRoot());
    if (!node)
        return {};
    // BEGIN DISTRIBUTED TRAN t1 WITH MARK 'd' gives seven words in this order; plain BEGIN TRAN
    // gives two.
    std::vector<TSourceToken*> words{node->_stBegin};
    if (node->_stDistributed)
        words.push_back(node->_stDistributed);
    words.push_back(node->_stTran);
    // WITH MARK is written only after a name: the grammar takes it without one, the text not.
    if (node->_stTransactionName) {
        words.push_back(node->_stTransactionName);
        if (node->_stWith) {
            words.push_back(node->_stWith);
            words.push_back(node->_stMark);
            if (node->_stDescription)
                words.push_back(node->_stDescription);
        }
    }
    return words;
}

// ---- TMssqlSaveTran

TMssqlSaveTran::TMssqlSaveTran(TDbVendor pDbVendor) : TMssqlTranStatement(pDbVendor, sstMssqlSaveTran, T_MssqlSaveTrans) {}

int TMssqlSaveTran::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlDummyStmt*>(Root());
    if (!node)
        return -1;
    // Words() needs this value to tell a kind word from a name in raw token 1; the initial 0 would
    // treat either as a kind word.
    transtype = node->_transtype;
    transname = node->_transname;
    return 0;
}

std::vector<TSourceToken*> TMssqlSaveTran::Words()
{
    TLz_Node* root = OwnRoot();
    if (!root)
        return {};
    // SAVE TRAN p has type 3: raw tokens 0 and 1, then the name. SAVE p has type 5: raw token 1 is
    // p itself, and taking it here as well would write "SAVE p p".
    std::vector<TSourceToken*> words{RawWord(root, 0)};
    // SAVE name keeps the name as its second raw token: only a kind word is taken from there.
    if (transtype != 5)
        if (TSourceToken* kind = RawWord(root, 1))
            words.push_back(kind);
    if (transname)
        words.push_back(transname);
    return words;
}

// ---- TMssqlCommitOrRollback

TMssqlCommitOrRollback::TMssqlCommitOrRollback(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TMssqlTranStatement(pDbVendor, type, tag)
{
}

int TMssqlCommitOrRollback::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlDummyStmt*>(Root());
    if (!node)
        return -1;
    // Each handled type sets both fields, so parsing again leaves no stale kind word and at most
    // one of the two is non-null. Any other type keeps the earlier values.
    switch (node->_transtype) {
    case 1: stWork = nullptr; stTran = nullptr; break;
    case 2: stWork = RawWord(node, 1); stTran = nullptr; break;
    case 3: case 4: stWork = nullptr; stTran = RawWord(node, 1); break;
    default: break;
    }
    transname = node->_transname;
    return 0;
}

std::vector<TSourceToken*> TMssqlCommitOrRollback::Words()
{
    TLz_Node* root = OwnRoot();
    if (!root)
        return {};
    std::vector<TSourceToken*> words{RawWord(root, 0)};
    // Since at most one field is set, the choice is just "the kind word, if there is one".
    // ROLLBACK TRAN p gives its raw token 0, stTran and p.
    if (TSourceToken* kind = stWork ? stWork : stTran)
        words.push_back(kind);
    if (transname)
        words.push_back(transname);
    return words;
}

TMssqlCommit::TMssqlCommit(TDbVendor pDbVendor) : TMssqlCommitOrRollback(pDbVendor, sstMssqlCommit, T_MssqlCommit) {}

TMssqlRollback::TMssqlRollback(TDbVendor pDbVendor) : TMssqlCommitOrRollback(pDbVendor, sstMssqlRollback, T_MssqlRollback) {}
