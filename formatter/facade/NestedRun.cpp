// The facade's side of the nested runs the statement model starts (model/NestedRun.h): each is
// a TKorvel of its own.
#include "model/NestedRun.h"

#include "core/FmtOpt.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"

namespace {

// Each object owns one TKorvel, so a nested parse keeps its statements and tokens apart from those
// of the run that started it. Read Statements() after ParseText, since both work on that same
// member.
class TKorvelNestedRun final : public TLzNestedRun {
public:
    explicit TKorvelNestedRun(TDbVendor vendor) : fKorvel(static_cast<int>(vendor)) {}

    int ParseText(const std::u16string& text) override
    {
        fKorvel.SetSqlTextFromString(text);
        return fKorvel.Parse();
    }
    TLzStatementList* Statements() override { return fKorvel.SqlStatements(); }
    TSourceTokenList* Tokens() override { return fKorvel.SourceTokenList(); }
    void ScanInto(TLzComponent* aowner, const std::u16string& text, TSourceTokenList* into) override
    {
        fKorvel.ParseStrToTokenList(aowner, text, into, csOriginal);
    }
private:
    TKorvel fKorvel;
};

}  // namespace

std::unique_ptr<TLzNestedRun> NewNestedRun(TDbVendor vendor)
{
    return std::make_unique<TKorvelNestedRun>(vendor);
}

namespace {

// Counted per thread, so nesting on one thread does not use up the depth of another.
thread_local int tNestedFormatDepth = 0;

// One nested formatting run: the depth counted, the options it switches off given back.
class TNestedFormatScope {
public:
    // The flag is saved before the body switches it off. A run nested in another saves false and
    // gives back false, so the caller's own value returns with the outermost scope.
    TNestedFormatScope() : fLineNumbers(GlobalFmtOpt->linenumber_enabled())
    {
        ++tNestedFormatDepth;
        GlobalFmtOpt->Setlinenumber_enabled(false);
    }
    ~TNestedFormatScope()
    {
        GlobalFmtOpt->Setlinenumber_enabled(fLineNumbers);
        --tNestedFormatDepth;
    }
    TNestedFormatScope(const TNestedFormatScope&) = delete;
    TNestedFormatScope& operator=(const TNestedFormatScope&) = delete;

private:
    bool fLineNumbers;
};

}  // namespace

// On false, whether from the depth limit or a failed format, the caller's `formatted` keeps its
// old content, because the result is built in `out` first.
bool FormatNestedSql(TDbVendor vendor, const std::u16string& text, std::u16string& formatted)
{
    if (tNestedFormatDepth >= kMaxNestedFormatDepth)
        return false;
    // Opened after the depth test, so a refused call touches neither the counter nor the options.
    const TNestedFormatScope scope;
    std::u16string out;
    if (FormatTextWithFacade(text, vendor, out) != 0)
        return false;
    formatted = std::move(out);
    return true;
}
