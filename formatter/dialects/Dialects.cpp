// The registered dialects: one line per dialect. DialectOf is the one place that maps a vendor
// to its dialect; a vendor no dialect serves gets one with no scanner and no passes.
#include <array>
#include <memory>
#include <vector>

#include "dialects/access/AccessDialect.h"
#include "dialects/db2/Db2Dialect.h"
#include "dialects/mssql/MssqlDialect.h"
#include "dialects/mysql/MySQLDialect.h"
#include "dialects/oracle/OracleDialect.h"
#include "model/Dialect.h"
#include "model/ParserFactory.h"
#include "statements/SimpleStatements.h"

namespace {

// A vendor without a dialect of its own: nothing to scan, so nothing to split.
class TUnservedDialect final : public TLzDialect {
public:
    explicit TUnservedDialect(TDbVendor vendor) : fVendor(vendor) {}
    TDbVendor Vendor() const override { return fVendor; }

private:
    TDbVendor fVendor;
};

struct TRegistry {
    std::array<const TLzDialect*, kDbVendorCount> dialects{};
    std::vector<std::unique_ptr<TLzDialect>> unserved;

    // Out of line: the look-up in DialectOf, asked for every name a parse resolves, stays a
    // few instructions instead of taking the construction's register saves.
    [[gnu::noinline]] TRegistry()
    {
        RegisterSharedStatementClasses();
        for (const TLzDialect* d : {
                 &OracleDialect(),
                 &MssqlDialect(),
                 &MySQLDialect(),
                 &AccessDialect(),
                 &Db2Dialect(),
             })
            dialects[static_cast<std::size_t>(d->Vendor())] = d;
        for (std::size_t v = 0; v < dialects.size(); ++v) {
            if (dialects[v]) continue;
            unserved.push_back(std::make_unique<TUnservedDialect>(static_cast<TDbVendor>(v)));
            dialects[v] = unserved.back().get();
        }
        for (std::size_t v = 0; v < served.size(); ++v)
            served[v] = dialects[static_cast<std::size_t>(TLzParserFactory::NormalizeVendor(static_cast<int>(v)))];
    }

    // The dialect each vendor in range is served by, the vendor normalized once here: the
    // statement model asks for the dialect of every name it resolves.
    std::array<const TLzDialect*, kDbVendorCount> served{};
};

}  // namespace

const TLzDialect& DialectOf(TDbVendor vendor)
{
    static const TRegistry registry;
    const auto v = static_cast<std::size_t>(vendor);
    if (v < registry.served.size()) [[likely]]
        return *registry.served[v];
    return *registry.dialects[static_cast<std::size_t>(TLzParserFactory::NormalizeVendor(vendor))];
}
