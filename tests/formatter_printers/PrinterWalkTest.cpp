// The printer walk over the test data of every dialect: each statement with a printer prints,
// scans back to its own tokens and leaves the tree as it found it (PrinterWalker.h).
#include <gtest/gtest.h>

#include <string>

#include "PrinterWalker.h"
#include "SelectTestSupport.h"

namespace {

// Runs the printer walk over a table of SQL data files, each row giving one parameterized test. A
// row names a directory, a file and a dialect. The test reads the file into separate texts, hands
// each to WalkPrinters and turns every fault string that comes back into a test failure. The texts
// share nothing but a running count of statements.
struct WalkCase {
    const char* dir;  // under tests/
    const char* file;
    // Used both to split the file's statements and to scan the printed text back, so it must be
    // the dialect the file is written in.
    TDbVendor vendor;
};

class PrinterWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PrinterWalk, EveryStatementPrintsAndScansBack)
{
    const WalkCase& c = GetParam();
    const std::vector<std::u16string> cases = ReadCases(std::string(TIDEWELL_TEST_ROOT) + "/" + c.dir, c.file);
    // Fatal, as the loop below would have nothing to walk; the message names the file.
    ASSERT_FALSE(cases.empty()) << c.file;
    int statements = 0;
    for (const std::u16string& text : cases) {
        // The walk prints under the global format options as they stand; nothing here sets or
        // saves them.
        const TPrinterWalkResult r = WalkPrinters(c.vendor, text);
        statements += r.statements;
        // ADD_FAILURE does not end the test, so one run reports the faults of all texts in the
        // file.
        for (const std::string& fault : r.faults)
            ADD_FAILURE() << c.file << ": " << fault;
    }
    // Counts statements as split, before parsing, so those that do not parse or have no printer
    // count too.
    EXPECT_GT(statements, 0);
}

INSTANTIATE_TEST_SUITE_P(
    TestData, PrinterWalk,
    ::testing::Values(WalkCase{"formatter_select/data", "oracle_queries.sql", DbVOracle},
                      WalkCase{"formatter_select/data", "oracle_outside.sql", DbVOracle},
                      WalkCase{"formatter_dml/data", "oracle_dml.sql", DbVOracle},
                      WalkCase{"formatter_ddl/data", "oracle_schema.sql", DbVOracle},
                      WalkCase{"formatter_ddl/data", "oracle_schema_objects.sql", DbVOracle},
                      WalkCase{"formatter_ddl/data", "oracle_install.sql", DbVOracle},
                      WalkCase{"formatter_ddl/data", "oracle_export.sql", DbVOracle},
                      WalkCase{"formatter_ddl/data", "oracle_unreadable_units.sql", DbVOracle},
                      WalkCase{"formatter_plsql/data", "app_packages.sql", DbVOracle},
                      WalkCase{"formatter_plsql/data", "app_packages_control.sql", DbVOracle},
                      WalkCase{"formatter_plsql/data", "deploy_blocks.sql", DbVOracle},
                      WalkCase{"formatter_plsql/data", "oracle_idioms.sql", DbVOracle},
                      WalkCase{"formatter_mssql/data", "mssql_batches.sql", DbVMssql},
                      WalkCase{"formatter_mssql/data", "mssql_broker_maintenance.sql", DbVMssql},
                      WalkCase{"formatter_mssql/data", "mssql_queries.sql", DbVMssql},
                      WalkCase{"formatter_mssql/data", "mssql_routines.sql", DbVMssql},
                      WalkCase{"formatter_mssql/data", "mssql_scripts.sql", DbVMssql},
                      WalkCase{"formatter_mssql/data", "mssql_security_cleanup.sql", DbVMssql},
                      WalkCase{"formatter_mysql/data", "mysql_app.sql", DbVMysql},
                      WalkCase{"formatter_mysql/data", "mysql_routines.sql", DbVMysql},
                      WalkCase{"formatter_mysql/data", "mysql_dump.sql", DbVMysql},
                      WalkCase{"formatter_mysql/data", "mysql_dump_routines.sql", DbVMysql},
                      WalkCase{"formatter_db2/data", "db2_app.sql", DbVDB2},
                      WalkCase{"formatter_db2/data", "db2_routines.sql", DbVDB2},
                      WalkCase{"formatter_db2/data", "db2_schema.sql", DbVDB2},
                      WalkCase{"formatter_db2/data", "db2_changes.sql", DbVDB2},
                      WalkCase{"formatter_access/data", "access_app.sql", DbVAccess}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
        // Only the file name goes into the test name, so it must be unique in the table even
        // across directories.
        std::string name = info.param.file;
        // GoogleTest takes only letters, digits and underscores here: "oracle_dml.sql" becomes
        // "oracle_dml_sql".
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

}  // namespace
