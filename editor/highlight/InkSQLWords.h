#pragma once

// Types of the SQL highlighter and its word lists by dialect.

#include <QString>

#include <cstdint>

struct TInkSQLTypes
{
    // The value of GetTokenKind.
    enum TtkTokenKind : int {
        tkComment = 0,
        tkDatatype = 1,
        tkDefaultPackage = 2,
        tkException = 3,
        tkFunction = 4,
        tkIdentifier = 5,
        tkKey = 6,
        tkNull = 7,
        tkNumber = 8,
        tkSpace = 9,
        tkPLSQL = 10,
        tkSQLPlus = 11,
        tkString = 12,
        tkSymbol = 13,
        tkTableName = 14,
        tkUnknown = 15,
        tkVariable = 16,
        tkConditionalComment = 17,
        tkDelimitedIdentifier = 18,
    };

    // What is open at the end of a line.
    enum TRangeState : std::uint8_t {
        rsUnknown = 0,
        rsComment = 1,
        rsString = 2,
        rsConditionalComment = 3,
    };

    enum TSQLDialect : int {
        sqlStandard = 0,
        sqlInterbase6 = 1,
        sqlMSSQL7 = 2,
        sqlMySQL = 3,
        sqlOracle = 4,
        sqlSybase = 5,
        sqlIngres = 6,
        sqlMSSQL2K = 7,
        sqlPostgres = 8,
        sqlNexus = 9,
    };
};

// The comma-separated words of one token kind in a dialect; empty when the
// dialect has none of that kind.
QString SQLDialectWords(TInkSQLTypes::TSQLDialect Dialect, TInkSQLTypes::TtkTokenKind Kind);
