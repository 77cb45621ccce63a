#include "PrinterWalker.h"

#include <memory>
#include <optional>
#include <typeinfo>

#include "core/FmtOpt.h"
#include "dialects/access/AccessSqlParser.h"
#include "dialects/db2/Db2SqlParser.h"
#include "dialects/mssql/MssqlRawStatements.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/mysql/MySQLSqlParser.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "dialects/oracle/plsql/PlsqlStatement.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateTableStatement.h"
#include "statements/CreateViewStatement.h"
#include "statements/DeleteStatement.h"
#include "statements/DropStatements.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/SimpleStatements.h"
#include "statements/UpdateStatement.h"
#include "core/LzText.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/DynamicSql.h"
#include "model/StatementList.h"
#include "printers/PrinterSupport.h"
#include "support/Utf8Decode.h"
#include "tree/Node.h"

namespace {

// A string literal of SQL in the form the walk compares: an EXECUTE IMMEDIATE printer lays the
// SQL of such a literal out anew, so its words count (in capitals, blanks and line breaks left
// out), not its layout.
std::optional<std::u16string> ComparableSqlLiteral(const TSourceToken* t)
{
    if (t->TokenType != ttSQString)
        return std::nullopt;
    // The N of a Unicode literal stays in front of its laid out SQL.
    const std::u16string prefix = LzUnicodeLiteralPrefix(t->SourceCode);
    const std::u16string literal = t->SourceCode.substr(prefix.size());
    if (!LzFormatLiteralSql(t->DbVendor, literal))
        return std::nullopt;
    const std::optional<std::u16string> value = LzLiteralValue(t->DbVendor, literal);
    std::u16string words;
    for (char16_t c : value ? *value : std::u16string())
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            words += c;
    return LzUpperCase(prefix) + u"'" + LzUpperCase(words);
}

// A token in the form the walk compares.
std::u16string Comparable(const TSourceToken* t)
{
    const std::u16string text = t->SourceCode;
    if (const std::optional<std::u16string> sql = ComparableSqlLiteral(t))
        return *sql;
    if (!text.empty() && (text[0] == u'\'' || text[0] == u'"' || text[0] == u'[' || text[0] == u'`'))
        return text;
    return LzLowerCase(text);
}

std::vector<std::u16string> TokensOf(TSourceTokenList* list)
{
    std::vector<std::u16string> out;
    for (int i = 0; list && i < list->Count(); ++i)
        if (TSourceToken* t = (*list)[i]; t && IsSolidTokenType(t->TokenType))
            out.push_back(Comparable(t));
    return out;
}

void DropFinalSemicolon(std::vector<std::u16string>& tokens)
{
    // ";" ends a statement, "@" a DB2 one, and the delimiter a MySQL script's DELIMITER line
    // chose ("//", "$$") a routine of that script.
    if (!tokens.empty() && (tokens.back() == u";" || tokens.back() == u"@" || tokens.back() == u"//" ||
                            tokens.back() == u"$$"))
        tokens.pop_back();
}

// The fields of a token a printer may touch while it writes.
struct TTokenState {
    TSourceToken* token;
    int ppStep;
    TTokenType type;
    TCommentStyle style;
    bool operator==(const TTokenState&) const = default;
};

std::vector<TTokenState> StateOf(TSourceTokenList* list)
{
    std::vector<TTokenState> out;
    for (int i = 0; list && i < list->Count(); ++i)
        if (TSourceToken* t = (*list)[i])
            out.push_back({t, t->ppStep(), t->TokenType, t->CommentStyle});
    return out;
}

// Every node of a tree that has a printer.
class TPrintedNodes : public TLzVisitorAbs {
public:
    void PreExecute(TLzVisitedAbs* pVisited) override
    {
        if (TLz_Node* n = pVisited ? pVisited->AsNode() : nullptr; n && n->PrettyPrinter())
            nodes.push_back(n);
    }
    std::vector<TLz_Node*> nodes;
};

// A new run of the dialect over text, split into its statements.
std::unique_ptr<TKorvel> Split(TDbVendor vendor, const std::u16string& text)
{
    auto korvel = std::make_unique<TKorvel>(vendor);
    korvel->SetSqlTextFromString(text);
    korvel->GetRawSqlStatements();
    return korvel;
}

std::string Name(TLz_Node* n) { return typeid(*n).name(); }

void CheckStatement(TDbVendor vendor, TCustomSqlStatement* st, TPrinterWalkResult& r)
{
    const std::string head = Utf8(st->RawTokenText().substr(0, 60));
    const auto before = StateOf(st->SourceTokenList());
    const bool mark = st->InPrettyPrint;
    const std::u16string printed = st->PrettyPrinter()->AsPrettyText();
    const TPrintOutcome outcome = st->PrettyPrinter()->LastOutcome();
    if (StateOf(st->SourceTokenList()) != before)
        r.faults.push_back(Name(st) + " changed token fields: " + head);
    if (st->InPrettyPrint != mark)
        r.faults.push_back(Name(st) + " left InPrettyPrint changed: " + head);
    if (outcome != TPrintOutcome::Printed) {
        r.faults.push_back(Name(st) + " did not print a parsed statement: " + head);
        return;
    }
    ++r.printed;
    std::vector<std::u16string> want = TokensOf(st->SourceTokenList());
    std::vector<std::u16string> got = ComparableTokens(vendor, printed);
    DropFinalSemicolon(want);
    DropFinalSemicolon(got);
    if (want != got) {
        std::size_t i = 0;
        while (i < want.size() && i < got.size() && want[i] == got[i])
            ++i;
        r.faults.push_back(Name(st) + " scans back differently at token " + std::to_string(i) + " ('" +
                           (i < want.size() ? Utf8(want[i]) : "<end>") + "' became '" +
                           (i < got.size() ? Utf8(got[i]) : "<end>") + "'):\n" + Utf8(printed));
    }
}

// A statement with errors whose printer takes it as not parsed: it prints nothing and leaves the
// errors as they are. False when the printer prints it all the same.
bool UnreadStatement(TCustomSqlStatement* st, TPrinterWalkResult& r)
{
    const int errors = st->ErrorCount();
    const std::u16string printed = st->PrettyPrinter()->AsPrettyText();
    if (st->PrettyPrinter()->LastOutcome() == TPrintOutcome::Printed)
        return false;
    if (!printed.empty() || st->ErrorCount() != errors)
        r.faults.push_back(Name(st) + " printed a statement that did not parse, or changed its errors: " +
                           Utf8(st->RawTokenText().substr(0, 60)));
    return true;
}

void CheckNodes(TCustomSqlStatement* st, TPrinterWalkResult& r)
{
    TPrintedNodes walk;
    st->Iterate(&walk);
    for (TLz_Node* n : walk.nodes) {
        if (n == st)
            continue;
        const std::u16string text = n->PrettyPrinter()->AsPrettyText();
        ++r.nodes;
        if (n->PrettyPrinter()->LastOutcome() == TPrintOutcome::WrongOwner)
            r.faults.push_back(Name(n) + " printer has the wrong owner");
        else if (n->PrettyPrinter()->LastOutcome() == TPrintOutcome::Printed)
            if (TSourceToken* lost = PPFirstMissingToken(n, text))
                r.faults.push_back(Name(n) + " loses '" + Utf8(lost->SourceCode) + "' in:\n" + Utf8(text));
    }
}

// A test program links the static library: it registers every dialect's grammars itself, and
// names the statement classes so that their registrations are linked in as in the shared library.
const std::type_info* const kStatementClasses[] = {
    &typeid(TInsertSqlStatement),      &typeid(TUpdateSqlStatement),    &typeid(TDeleteSqlStatement),
    &typeid(TCreateViewSqlStatement),  &typeid(TDropTableSqlStatement), &typeid(TCreateTableSqlStatement),
    &typeid(TCreateIndexSqlStatement), &typeid(TAlterTableStatement),   &typeid(TDropIndexSqlStatement),
    &typeid(TDropViewSqlStatement),    &typeid(TTruncateTable),         &typeid(TMergeSqlStatement),
    &typeid(TAlterSessionStatement)};

void RegisterDialects()
{
    static const bool registered = (RegisterOracleSqlGrammar(), RegisterPlsqlGrammar(), RegisterPlsqlStatementClass(),
                                    RegisterMssqlSqlGrammar(), RegisterMssqlRawStatements(), RegisterMySQLSqlGrammar(),
                                    RegisterDb2SqlGrammar(), RegisterAccessSqlGrammar(), true);
    (void)registered;
    (void)kStatementClasses;
}

void Warm(TDbVendor vendor)
{
    RegisterDialects();
    // A formatting run registers the dialect's grammars and statement classes.
    TKorvel warm(vendor);
    warm.SetSqlTextFromString(u"select 1 from t;");
    warm.PrettyPrint();
}

}  // namespace

std::string TPrinterStatement::Printed() const
{
    if (!statement)
        return "<no statement>";
    std::string s = Utf8(statement->PrettyPrinter() ? statement->PrettyPrinter()->AsPrettyText() : statement->AsPrettyText());
    for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;)
        s.replace(at, 2, "|");
    return s;
}

TPrinterStatement PrinterStatement(TDbVendor vendor, const std::u16string& text)
{
    Warm(vendor);
    TPrinterStatement p;
    p.run = Split(vendor, text);
    if (p.run->SqlStatements()->Count() == 0)
        return p;
    p.statement = p.run->SqlStatements()->GetStatement(0);
    p.parsed = p.statement->Parse();
    PPCreatePrinters(p.statement);
    return p;
}

TSavedOptions::TSavedOptions()
{
    for (const TLzOptionDescriptor& d : TLzFmtOpt::Descriptors())
        FSaved.push_back(d.kind == TLzOptionKind::String ? TSaved{0, d.getText(*GlobalFmtOpt)}
                                                          : TSaved{d.getInt(*GlobalFmtOpt), {}});
    GlobalFmtOpt->InitDefaultConfig();
}

TSavedOptions::~TSavedOptions()
{
    const auto& ds = TLzFmtOpt::Descriptors();
    for (std::size_t i = 0; i < ds.size() && i < FSaved.size(); ++i)
        if (ds[i].kind == TLzOptionKind::String)
            ds[i].setText(*GlobalFmtOpt, FSaved[i].text);
        else
            ds[i].setInt(*GlobalFmtOpt, FSaved[i].value);
}

std::vector<std::u16string> ComparableTokens(TDbVendor vendor, const std::u16string& text)
{
    std::unique_ptr<TKorvel> run = Split(vendor, text);
    std::vector<std::u16string> out;
    for (int i = 0; i < run->SqlStatements()->Count(); ++i) {
        std::vector<std::u16string> part = TokensOf(run->SqlStatements()->GetStatement(i)->SourceTokenList());
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

TPrinterWalkResult WalkPrinters(TDbVendor vendor, const std::u16string& script)
{
    TPrinterWalkResult r;
    Warm(vendor);
    std::unique_ptr<TKorvel> run = Split(vendor, script);
    r.statements = run->SqlStatements()->Count();
    for (int i = 0; i < r.statements; ++i) {
        TCustomSqlStatement* st = run->SqlStatements()->GetStatement(i);
        if (st->Parse() != 0)
            continue;
        PPCreatePrinters(st);
        if (!st->PrettyPrinter())
            continue;
        // Read only by skipping what the grammar could not: a printer may take it as not parsed.
        if (st->ErrorCount() > 0 && UnreadStatement(st, r))
            continue;
        CheckStatement(vendor, st, r);
        CheckNodes(st, r);
    }
    return r;
}
