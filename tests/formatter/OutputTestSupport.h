// Helpers of the output tests: a scratch folder, files, and the options object reset around a test.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/FmtOpt.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "dialects/mssql/MssqlRawStatements.h"
#include "support/Utf8Decode.h"

// The shared library registers its grammars when it is loaded; a test program links the static
// library, so it registers them itself.
inline const bool kOutputTestGrammars =
    (RegisterOracleSqlGrammar(), RegisterPlsqlGrammar(), RegisterMssqlSqlGrammar(), RegisterMssqlRawStatements(), true);

// A fresh folder under the test temporary folder, removed with its files at the end.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string tmpl = ::testing::TempDir() + "tidewell_out_XXXXXX";
        if (char* made = ::mkdtemp(tmpl.data()))
            path_ = made;
    }
    ~ScratchDir()
    {
        if (!path_.empty())
            std::system(("rm -rf '" + path_ + "'").c_str());
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline std::u16string U16(const std::string& s) { return DecodeUtf8(s); }

// The global options back at their defaults when the test ends.
struct GlobalOptionsReset {
    GlobalOptionsReset() { GlobalFmtOpt->InitDefaultConfig(); }
    ~GlobalOptionsReset() { GlobalFmtOpt->InitDefaultConfig(); }
};
