// Code-language output and line numbers: the template frames, the escaping that keeps the SQL
// exactly as it was in each language's string, checked by the language's own compiler where
// this machine has it, and the line numbers of the plain and markup formats.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OutputTestSupport.h"
#include "core/HighlighterAttributes.h"
#include "core/CodeLanguageOutput.h"
#include "facade/Korvel.h"

namespace {

// Empty lines in the middle are kept, but a final line break opens no further line:
// "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& sep)
{
    std::string r;
    for (std::size_t i = 0; i < lines.size(); ++i)
        r += (i ? sep : "") + lines[i];
    return r;
}

// Asks the shell, whose "command -v" exits with 0 only when it finds the name; what it prints is
// thrown away.
bool HasTool(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Runs a shell command in a folder; its standard output, or "<failed>" and the log.
std::string RunIn(const ScratchDir& dir, const std::string& command)
{
    const std::string out = dir.File("out.txt");
    const std::string log = dir.File("log.txt");
    // Standard output and errors go to separate files, so a warning cannot mix with the text to
    // compare. In a chain such as "a && b" the shell applies these redirections to b alone, which
    // is why the Pascal build sends its compiler's output to /dev/null itself.
    const int rc = std::system(("cd '" + dir.Path() + "' && " + command + " >'" + out + "' 2>'" + log + "'").c_str());
    return rc == 0 ? ReadBytes(out) : "<failed> " + ReadBytes(log) + ReadBytes(out);
}

}  // namespace

TEST(CodeTemplates, CSharpFrameOfTwoLines)
{
    GlobalOptionsReset reset;
    // Two lines of SQL give three of code: the declaration with an empty string, then one
    // statement for each line. Only the last goes without the blank and the "\n" escape.
    EXPECT_EQ(Utf8(WrapCodeLanguageLines(u"a\r\nb", ofCsharp, sstSelect, 0)),
              "String varname1 = \"\";\r\n"
              "varname1 = varname1 +\"a \"+\"\\n\";\r\n"
              "varname1 = varname1 +\"b\";\r\n");
    // The number is appended to the configured name, "varname1" and 2 here. Number 0 appends
    // nothing, as the frame above shows.
    EXPECT_EQ(Utf8(CodeVariableName(2)), "varname12");
}

TEST(CodeTemplates, FirstAndLastLinesOfEveryLanguage)
{
    GlobalOptionsReset reset;
    GlobalFmtOpt->SetOutputVarname(u"s");
    struct Case {
        TOutputFmt format;
        TSqlStatementType type;
        const char* expected;  // of the lines "x" and "y"
    };
    // The blank after x keeps the words apart once the host program joins its literals: "x " and
    // "y" become "x y". The two ofproc rows differ only in statement type, which decides between
    // the plain and the EXECUTE frame.
    const Case cases[] = {
        {ofCsharpsbd, sstSelect, "StringBuilder  s = new StringBuilder();\r\ns.Append(\"x \\n\");\r\ns.Append(\"y\");\r\n"},
        {ofvb, sstSelect, "s = \"\"\r\ns = s & \"x \" & vbCrLf\r\ns = s & \"y\"\r\n"},
        {ofvbsbd, sstSelect,
         "Dim  s As new System.Text.StringBuilder\r\ns.Append(\"x \" & vbCrLf)\r\ns.Append(\"y\")\r\n"},
        {ofjava, sstSelect, "String s = \"\"\r\n+ \"x \"\r\n+ \"y\";\r\n"},
        {ofjavasbf, sstSelect, "StringBuffer  s = new StringBuffer();\r\ns.append(\"x \");\r\ns.append(\"y\");\r\n"},
        {ofvc, sstSelect, "strcat(s, \"\");\r\nstrcat(s, \"x \");\r\nstrcat(s, \"y\");\r\n"},
        {ofpascal, sstSelect, "s := ''\r\n+'x '\r\n+'y';\r\n"},
        {ofphp, sstSelect, "$s = \"\";\r\n$s .= \"x \";\r\n$s .= \"y\" ;\r\n"},
        {ofproc, sstSelect, "EXEC SQL x\r\ny\r\n"},
        {ofproc, sstplsql_block, "EXEC SQL EXECUTE \r\nx\r\ny\r\nEND-EXEC;\r\n"},
        {ofprocobol, sstSelect, "EXEC SQL \r\nx\r\ny\r\nEND-EXEC.\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(WrapCodeLanguageLines(u"x\r\ny", c.format, c.type, 0)), c.expected) << int(c.format);
    // One line takes the first-line text, the prefix and the last-line suffix only.
    EXPECT_EQ(Utf8(WrapCodeLanguageLines(u"x", ofjava, sstSelect, 1)), "String s1 = \"\"\r\n+ \"x\";\r\n");
}

TEST(CodeTemplates, EscapingForTheLiteralTheTemplateOpens)
{
    const std::u16string line = u"'a\\b' \"q\" $v {w} #x ?""?= it's";
    struct Case {
        TOutputFmt format;
        // The format alone does not settle the escaping. C# doubles quotes after @" but puts a
        // backslash before them after a plain ", and PHP escapes $ in double quotes but not in
        // single ones. With the empty prefix no literal is open and the line passes unchanged.
        const char16_t* prefix;
        const char* expected;
    };
    const Case cases[] = {
        {ofCsharp, u"v = v +\"", "'a\\\\b' \\\"q\\\" $v {w} #x ?""?= it's"},
        {ofCsharp, u"v = v + @\"", "'a\\b' \"\"q\"\" $v {w} #x ?""?= it's"},
        {ofjava, u"+ \"", "'a\\\\b' \\\"q\\\" $v {w} #x ?""?= it's"},
        {ofvc, u"strcat(v, \"", "'a\\\\b' \\\"q\\\" $v {w} #x ?\\?= it's"},
        {ofphp, u"$v .= \"", "'a\\\\b' \\\"q\\\" \\$v {w} #x ?""?= it's"},
        {ofphp, u"$v .= '", "\\'a\\\\b\\' \"q\" $v {w} #x ?""?= it\\'s"},
        {ofvb, u"v = v & \"", "'a\\b' \"\"q\"\" $v {w} #x ?""?= it's"},
        {ofpascal, u"+'", "''a\\b'' \"q\" $v {w} #x ?""?= it''s"},
        {ofproc, u"", "'a\\b' \"q\" $v {w} #x ?""?= it's"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(EscapeCodeLine(line, c.format, c.prefix)), c.expected) << int(c.format);
}

// A query whose text holds every character a host language's string could read as its own.
const char16_t* const kAwkwardQuery =
    u"select 'it''s \\ \"q\" $x {y} #z ?""?=' as a, \"Odd \"\"Name\"\"\" /* $v {w} # \"c\" \\ */\n"
    u"from dual\nwhere b = 'a{b}' -- end \"q\" \\ $";

TEST(CodeTemplates, CompiledProgramsHoldTheFormattedSql)
{
    GlobalOptionsReset reset;
    TKorvel plain(DbVOracle);
    plain.SetSqlTextFromString(kAwkwardQuery);
    ASSERT_EQ(plain.PrettyPrint(), 0) << Utf8(plain.ErrorMessages());
    const std::vector<std::string> lines = SplitCrLf(Utf8(plain.FormattedSql()));
    // Three lines or more mean at least two seams where the separator is put to the test.
    ASSERT_GE(lines.size(), 3u);

    struct Language {
        const char* name;
        TOutputFmt format;
        const char* tool;
        const char* file;
        // The generated Java declares sql itself, while the C and Pascal frames only append or
        // assign, so there the surrounding program declares it. The C array is static and thus
        // zeroed, which gives the first strcat a terminated string to append to.
        std::string before, after;  // the program around the generated code
        const char* build;          // command that compiles and runs it
        const char* separator;      // what the template puts between two lines
    };
    const Language languages[] = {
        {"Java", ofjava, "javac", "Q.java", "public class Q { public static void main(String[] a) {\n",
         "\nSystem.out.print(sql); } }\n", "javac -encoding UTF-8 Q.java && java -cp . Q", " "},
        {"Java StringBuffer", ofjavasbf, "javac", "Q.java", "public class Q { public static void main(String[] a) {\n",
         "\nSystem.out.print(sql.toString()); } }\n", "javac -encoding UTF-8 Q.java && java -cp . Q", " "},
        {"C", ofvc, "gcc", "q.c", "#include <stdio.h>\n#include <string.h>\nint main(void) { static char sql[65536];\n",
         "\nfputs(sql, stdout); return 0; }\n", "gcc -std=c11 -Wall -Werror -o q q.c && ./q", " "},
        {"Pascal", ofpascal, "fpc", "q.pas", "program q;\n{$mode objfpc}{$H+}\nvar sql: AnsiString;\nbegin\n",
         "\nwrite(sql);\nend.\n", "fpc -v0 q.pas >/dev/null && ./q", " "},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        if (!HasTool(l.tool)) {
            std::cout << "[  SKIPPED ] " << l.name << ": no " << l.tool << " here\n";
            // Passes over this language only; GTEST_SKIP would leave the whole test and drop the
            // languages after it.
            continue;
        }
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(kAwkwardQuery);
        const std::string code = Utf8(k.ToCodeLanguage(u"sql", l.format));
        // One folder per pass, since both Java entries write Q.java and compile to the same class.
        ScratchDir dir;
        WriteBytes(dir.File(l.file), l.before + code + l.after);
        // A build or run that fails comes back as text starting with "<failed>", which cannot
        // equal the SQL, so it needs no check of its own.
        EXPECT_EQ(RunIn(dir, l.build), Join(lines, l.separator)) << code;
    }
}

TEST(CodeTemplates, StatementsGetNumberedVariablesAndProCBlocks)
{
    GlobalOptionsReset reset;
    TKorvel k(DbVOracle);
    k.SetSqlTextFromString(u"select 1 from dual;\nselect 2 from dual;\nselect 3 from dual;");
    const std::string java = Utf8(k.ToJava(u"sql"));
    for (const char* decl : {"String sql = ", "String sql1 = ", "String sql2 = "})
        EXPECT_NE(java.find(decl), std::string::npos) << decl << "\n" << java;
    // The std::string is needed to join the texts: adding a char to a bare literal would move the
    // pointer instead.
    EXPECT_EQ(java.find(';' + std::string(" from")), std::string::npos);
    // The name passed to ToJava holds for that call; the global option keeps its value.
    EXPECT_EQ(Utf8(GlobalFmtOpt->OutputVarname()), "varname1");

    TKorvel block(DbVOracle);
    block.SetSqlTextFromString(u"begin\n  null;\nend;");
    const std::string proc = Utf8(block.ToProc());
    // rfind from position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(proc.rfind("EXEC SQL EXECUTE \r\n", 0), 0u) << proc;
    EXPECT_NE(proc.find("\r\nEND-EXEC;\r\n"), std::string::npos) << proc;
}

TEST(LineNumbers, PlainTextWidthsBasesAndMargins)
{
    GlobalOptionsReset reset;
    GlobalFmtOpt->Setlinenumber_enabled(true);
    struct Case {
        int lines;
        bool zeroBased;
        int left, right;
        const char* first;
        const char* last;
    };
    // The digits follow the number of lines, not the highest number printed: ten lines from zero
    // end at 09, a hundred at 099. Around them come the margins, so left 2 and right 1 turn "l0"
    // into two blanks, "000", one blank and "l0".
    const Case cases[] = {
        {3, false, 0, 2, "1  l0", "3  l2"},
        {10, false, 0, 2, "01  l0", "10  l9"},
        {10, true, 1, 0, " 00l0", " 09l9"},
        {100, true, 2, 1, "  000 l0", "  099 l99"},
    };
    for (const Case& c : cases) {
        GlobalFmtOpt->Setlinenumber_0_based(c.zeroBased);
        GlobalFmtOpt->Setlinenumber_leftmargin(c.left);
        GlobalFmtOpt->Setlinenumber_rightmargin(c.right);
        std::u16string text;
        for (int i = 0; i < c.lines; ++i)
            text += u"l" + U16(std::to_string(i)) + u"\r\n";
        const std::vector<std::string> out = SplitCrLf(Utf8(AddLineNumbers(text, ofSql)));
        // The final line break must not earn a number of its own. Stopping here also keeps front()
        // and back() off an empty vector.
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.lines));
        EXPECT_EQ(out.front(), c.first);
        EXPECT_EQ(out.back(), c.last);
    }
    // Numbering is still on, yet code-language output comes back untouched.
    EXPECT_EQ(Utf8(AddLineNumbers(u"a\r\nb\r\n", ofjava)), "a\r\nb\r\n");
}

TEST(LineNumbers, MarkupFormatsNumberTheirTextLines)
{
    GlobalOptionsReset reset;
    GlobalFmtOpt->Setlinenumber_enabled(true);
    TKorvel html(DbVOracle);
    html.SetSqlTextFromString(u"select a,\n b from t");
    const std::string h = Utf8(html.ToHtml(ofhtml));
    const std::string mark = Utf8(GlobalFmtOpt->HighlightingElements(sfkNumber)->GetHtmlSpanStart());
    std::size_t numbers = 0;
    for (std::size_t at = h.find(mark); at != std::string::npos; at = h.find(mark, at + 1))
        ++numbers;
    // A lower bound, because the formatter decides where the lines break.
    EXPECT_GE(numbers, 2u) << h;
    EXPECT_NE(h.find(mark + "1</span>&nbsp;&nbsp;"), std::string::npos) << h;

    TKorvel rtf(DbVOracle);
    rtf.SetSqlTextFromString(u"select a from t");
    const std::vector<std::string> r = SplitCrLf(Utf8(rtf.ToRTF(ofrtf)));
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0].find("\\cf2 1"), std::string::npos) << r[0];
    EXPECT_EQ(r[1].rfind("\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0\\plain \\f0\\fs20\\cf2 1\\plain\\f0\\fs20   ", 0), 0u) << r[1];

    TKorvel plain(DbVOracle);
    plain.SetSqlTextFromString(u"select a,\n b from t");
    ASSERT_EQ(plain.PrettyPrint(), 0);
    const std::string numbered = Utf8(plain.FormattedSql());
    // The same object is formatted again without numbers, and the numbered text, saved above, must
    // equal that result with numbers put in by hand.
    GlobalFmtOpt->Setlinenumber_enabled(false);
    ASSERT_EQ(plain.PrettyPrint(), 0);
    std::string expected;
    // These numbers are not padded, which matches only up to nine lines; from ten on the first
    // would be 01.
    int n = 0;
    for (const std::string& line : SplitCrLf(Utf8(plain.FormattedSql())))
        expected += std::to_string(++n) + "  " + line + "\r\n";
    EXPECT_EQ(numbered, expected);
}
