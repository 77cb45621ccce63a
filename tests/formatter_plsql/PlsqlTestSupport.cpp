/*
 * Gives the PL/SQL tests their parsing and comparing helpers. One path runs a single text through
 * splitting, syntax check and model building and keeps the result of each stage; another only
 * splits a script. The remaining helpers turn expression trees and error lists into plain strings,
 * find a source token again in printed text, and hold the global formatting options at known
 * values for one scope. Statements handed out here come from the list of a TKorvel kept in the
 * same struct, so that struct has to stay alive while they are in use.
 */
#include "PlsqlTestSupport.h"

#include <optional>
#include <typeinfo>

#include "DmlTestSupport.h"
#include "SelectTestSupport.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "facade/Korvel.h"
#include "model/DynamicSql.h"
#include "model/StatementList.h"
#include "tree/Expression.h"

namespace {
// A test program links the static library: it registers the PL/SQL grammar itself, and names
// the DML statement classes so that theirs are registered as in the shared library.
const bool kPlsql = (RegisterPlsqlGrammar(), true);
// Taking typeid of a class makes this object file refer to that class's type information, which
// gives the linker a reason to bring in the library member defining it. The order of the entries
// has no meaning, and nothing reads the array; the constructor below merely mentions it so that it
// counts as used.
const std::type_info* const kDmlClasses[] = {&typeid(TInsertSqlStatement), &typeid(TUpdateSqlStatement),
                                             &typeid(TDeleteSqlStatement), &typeid(TMergeSqlStatement)};
}  // namespace

// Runs the stages in order and stops at the first one that cannot go on. A result that was not
// reached keeps its initial -1, so a test can tell "not run" from a returned code: text whose
// first statement is not PL/SQL leaves unit null and all three numbers at -1, while a failed check
// fills the two check fields and leaves parseResult at -1.
ParsedUnit::ParsedUnit(const std::u16string& text)
{
    (void)kPlsql;
    (void)kDmlClasses;
    korvel = std::make_unique<TKorvel>(DbVOracle);
    korvel->SetSqlTextFromString(text);
    korvel->GetRawSqlStatements();
    // The cast gives null for a statement of another class, which ends the constructor early. The
    // pointer is borrowed from korvel's list, and ParsedUnit never deletes it.
    unit = dynamic_cast<TPlsqlStatement*>(korvel->SqlStatements()->GetStatement(0));
    if (!unit)
        return;
    // The error count is copied right after the check, before DoParseStatement runs, so it cannot
    // include anything that the later stage reports.
    checkResult = unit->CheckSyntax();
    checkErrors = unit->ErrorCount();
    // The model is built only from a clean check that also left a root node; otherwise this stage
    // is skipped.
    if (checkResult == 0 && unit->Root())
        parseResult = unit->DoParseStatement(nullptr);
}

ParsedUnit::~ParsedUnit() = default;

// Walks the tree recursively and writes one pair of parentheses for each operator node, so a test
// can read precedence and associativity from a string. For a + b * c with the plus at the root,
// the right side yields (b * c) first and the whole becomes (a + (b * c)).
std::u16string Grouped(TLz_Node* node)
{
    auto* e = AsExpr(node);
    // A node that is not an expression ends the recursion with its own text, and a null node gives
    // an empty string.
    if (!e)
        return node ? node->AsText() : std::u16string();
    const bool hasOp = e->opname != nullptr;
    // A node with no operator and only a left operand just wraps another one. Passing through it
    // keeps the output to one pair per operator: a wrapper around a + b still gives (a + b), not
    // ((a + b)).
    if (!hasOp && e->lexpr && !e->rexpr)
        return Grouped(e->lexpr);
    if (!hasOp)
        return e->AsText();
    // Either operand may be missing, and its space goes with it: a minus with only a right operand
    // a gives (- a).
    std::u16string s = u"(";
    if (e->lexpr)
        s += Grouped(e->lexpr) + u" ";
    s += e->opname->SourceCode;
    if (e->rexpr)
        s += u" " + Grouped(e->rexpr);
    return s + u")";
}

// Each error becomes one line ending in a line feed, in the order of the list, so a statement
// without errors gives an empty string.
std::string ErrorText(TCustomSqlStatement& s)
{
    std::string out;
    for (int i = 0; i < s.Errors().ErrorCount(); ++i) {
        const auto& e = s.Errors()[i];
        out += Utf8(e.Hint) + " at '" + Utf8(e.Token) + "'\n";
    }
    return out;
}

// Tries the token as written first and the laid out SQL second. Only the word is lowered here, so
// lowerText has to arrive in lower case already or capitals in it will never match.
std::size_t FindPrintedToken(const std::u16string& lowerText, const TSourceToken* t, std::size_t at, std::size_t& length)
{
    // Without a line break find_first_of returns npos, and substr then takes the whole text, so
    // tokens of one line need no special case.
    const auto firstLine = [](const std::u16string& x) { return LzLowerCase(x.substr(0, x.find_first_of(u"\r\n"))); };
    std::u16string word = firstLine(t->SourceCode);
    std::size_t found = lowerText.find(word, at);
    // The second search is for string literals that were not found as written. If the literal
    // yields no laid out SQL, word and found stay as they were and the caller gets npos.
    if (found == std::u16string::npos && t->TokenType == ttSQString)
        if (const std::optional<std::u16string> sql = LzFormatLiteralSql(DbVOracle, t->SourceCode)) {
            // The opening quote is put in front of the first laid out line and counts towards the
            // length. SQL laid out as SELECT * followed by a FROM line is looked for as 'select *,
            // which is 9 characters.
            word = u"'" + firstLine(*sql);
            found = lowerText.find(word, at);
        }
    // Set from the word searched last, even when nothing was found, so the length means something
    // only if the returned position is not npos.
    length = word.size();
    return found;
}

// Saves the value of each described option before changing any. An entry uses just one half of
// Saved, the text for string options and the number for the other kinds, and its place in fSaved
// is the only link to its descriptor.
TPlsqlOptionsGuard::TPlsqlOptionsGuard()
{
    for (const TLzOptionDescriptor& d : TLzFmtOpt::Descriptors())
        fSaved.push_back(d.kind == TLzOptionKind::String ? Saved{0, d.getText(*GlobalFmtOpt)}
                                                          : Saved{d.getInt(*GlobalFmtOpt), {}});
    // The reset has to follow the saving loop, or the defaults would be saved instead of the
    // earlier values. It also has to precede the two setters, since it would otherwise undo them.
    GlobalFmtOpt->InitDefaultConfig();
    GlobalFmtOpt->SetIndentLen(2);
    GlobalFmtOpt->SetUseTab(false);
}

// Writes the saved values back by position, which relies on Descriptors() listing the options in
// the same order as in the constructor. The kind chooses the same half of Saved that was filled
// there. Guards that are nested unwind correctly because the inner one is destroyed first.
TPlsqlOptionsGuard::~TPlsqlOptionsGuard()
{
    const auto& ds = TLzFmtOpt::Descriptors();
    for (std::size_t i = 0; i < ds.size() && i < fSaved.size(); ++i)
        if (ds[i].kind == TLzOptionKind::String)
            ds[i].setText(*GlobalFmtOpt, fSaved[i].text);
        else
            ds[i].setInt(*GlobalFmtOpt, fSaved[i].value);
}

// Stops after splitting: unlike ParsedUnit it runs neither the syntax check nor the model
// building, so a test that needs those calls them on the statement it takes from At.
PlsqlScript::PlsqlScript(const std::u16string& text) : korvel(std::make_unique<TKorvel>(DbVOracle))
{
    (void)kPlsql;
    korvel->SetSqlTextFromString(text);
    korvel->GetRawSqlStatements();
}

int PlsqlScript::Count() const { return korvel->SqlStatements()->Count(); }

// The statement still belongs to the list inside korvel, so the pointer should not be kept longer
// than this PlsqlScript.
TCustomSqlStatement* PlsqlScript::At(int i) const { return korvel->SqlStatements()->GetStatement(i); }
