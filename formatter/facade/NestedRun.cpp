// The facade's side of the nested runs the statement model starts (model/NestedRun.h): each is
// a TKorvel of its own.
#include "model/NestedRun.h"

#include "facade/Korvel.h"

namespace {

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
    int FormatText(const std::u16string& text, std::u16string& formatted) override
    {
        fKorvel.SetSqlTextFromString(text);
        const int r = fKorvel.PrettyPrint();
        if (r == 0)
            formatted = fKorvel.FormattedSql();
        return r;
    }

private:
    TKorvel fKorvel;
};

}  // namespace

std::unique_ptr<TLzNestedRun> NewNestedRun(TDbVendor vendor)
{
    return std::make_unique<TKorvelNestedRun>(vendor);
}
