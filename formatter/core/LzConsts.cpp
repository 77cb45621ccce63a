/*
 * Turns dialect, object-kind and operator numbers into UTF-16 names by indexing three tables with
 * the value itself. Each lookup checks the range first, so an int outside the enumeration gives a
 * fallback name instead of reading past the table.
 */
#include "core/LzConsts.h"

namespace {

const char16_t* const kVendorNames[kDbVendorCount] = {u"mssql",    u"oracle",   u"mysql",    u"msaccess",
                                                      u"generic",  u"db2",      u"sybase",   u"informix",
                                                      u"postgres", u"firebird", u"mdx"};

const char16_t* const kDBObjTypeNames[kDBObjTypeCount] = {
    u"unknown",      u"table",          u"tablecte",        u"tabletemp",     u"tablepivot",
    u"tablevar",     u"field",          u"table alias",     u"field alias",   u"alias",
    u"datatype",     u"function",       u"procedure",       u"trigger",       u"view",
    u"index",        u"Oracle ExceptionName", u"Oracle hint", u"Schema",      u"Database",
    u"Server",       u"sequence",       u"sequence value",  u"synonym",       u"procedure parameter",
    u"local variable", u"package",      u"Object Property", u"Object Method", u"MaterializedView",
    u"Mining Model", u"index type",     u"operator",        u"constant"};

// Each entry of the .def list becomes one u"" string of its name, and its value is ignored. Names
// are found by position, so the list must run from 0 in value order without gaps.
const char16_t* const kOpTypeNames[kOpTypeCount] = {
#define LZ_OP_TYPE(name, value) u## #name,
#include "core/OpType.def"
#undef LZ_OP_TYPE
};

}  // namespace

const char16_t* VendorNames(int vendor)
{
    return vendor >= 0 && vendor < kDbVendorCount ? kVendorNames[vendor] : kVendorNames[DbVGeneric];
}

const char16_t* DBObjTypeNames(int kind)
{
    return kind >= 0 && kind < kDBObjTypeCount ? kDBObjTypeNames[kind] : kDBObjTypeNames[0];
}

const char16_t* OpTypeNames(int op) { return op >= 0 && op < kOpTypeCount ? kOpTypeNames[op] : kOpTypeNames[0]; }
