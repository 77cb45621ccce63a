/*
 * Keeps two process-wide tables of grammar entries, SQL and PL/SQL, indexed by vendor number.
 * Registration fills a slot, and a factory later picks its entry by its normalized vendor to make
 * or run a parser. Registration must therefore come before the lookup, or the create methods
 * return null.
 */
#include "model/ParserFactory.h"

#include <array>

#include "model/Dialect.h"

namespace {

constexpr std::size_t kVendors = 11;

struct Registry {
    std::array<TLzYaccEntry, kVendors> sql{};
    std::array<TLzYaccEntry, kVendors> plsql{};
};

// Built on first call, so a grammar registering during static initialization still finds a
// constructed table.
Registry& Grammars()
{
    static Registry r;
    return r;
}

// A negative value wraps to a huge size_t, so it too lands in slot 0.
std::size_t Slot(TDbVendor v) { return static_cast<std::size_t>(v) < kVendors ? static_cast<std::size_t>(v) : 0; }

}  // namespace

TDbVendor TLzParserFactory::NormalizeVendor(int vendor)
{
    // Order matters: 11 first becomes DbVGeneric, which the next line turns into DbVMssql.
    if (vendor < 0 || vendor > 10) vendor = DbVGeneric;
    if (vendor == DbVGeneric) vendor = DbVMssql;
    return static_cast<TDbVendor>(vendor);
}

TLzParserFactory::TLzParserFactory(TDbVendor pdbvendor) : FDbVendor(NormalizeVendor(pdbvendor)) {}

TLzCustomLexer* TLzParserFactory::CreateLexerInstance()
{
    FDbVendor = NormalizeVendor(FDbVendor);
    return DialectOf(FDbVendor).NewLexer();
}

TLzCustomParser* TLzParserFactory::CreateYaccInstance(TLzComponent* owner)
{
    FDbVendor = NormalizeVendor(FDbVendor);
    const TLzYaccEntry& e = Grammars().sql[Slot(FDbVendor)];
    return e.create ? e.create(owner, FDbVendor) : nullptr;
}

TLzCustomParser* TLzParserFactory::CreateYaccPlSQLInstance(TLzComponent* owner)
{
    FDbVendor = NormalizeVendor(FDbVendor);
    const TLzYaccEntry& e = Grammars().plsql[Slot(FDbVendor)];
    return e.create ? e.create(owner, FDbVendor) : nullptr;
}

int TLzParserFactory::RunYacc(TLzCustomParser* parser, TCustomSqlStatement* stmt, TSourceTokenList* tokens,
                              TLz_Node** root) const
{
    const TLzYaccEntry& e = Grammars().sql[Slot(FDbVendor)];
    if (!parser || !e.parse) return -1;
    return e.parse(parser, stmt, tokens, root);
}

void TLzParserFactory::RegisterYacc(TDbVendor vendor, const TLzYaccEntry& entry)
{
    // Replaces any earlier entry for the slot; the vendor is not normalized here.
    Grammars().sql[Slot(vendor)] = entry;
}

void TLzParserFactory::RegisterPlsqlYacc(TDbVendor vendor, const TLzYaccEntry& entry)
{
    Grammars().plsql[Slot(vendor)] = entry;
}
