// The layout options of DECLARE lists and table variables, and of blocks and branches, that the
// host's settings do not carry: each case sets them on the options object, formats its text
// twice and puts every option back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/FmtOpt.h"
#include "facade/FormatFacade.h"

namespace {

// The options these cases change, kept and put back whole.
struct TKeptOptions {
    // Reads the twelve options in the initializer list. Members are initialized in the order they
    // are declared, not in the order written here, and the others are read through o, so o has to
    // stay the first member.
    TKeptOptions()
        : o(*GlobalFmtOpt), listStyle(o.declare_list_style()), comma(o.declare_comma_option()),
          breakAfter(o.LinebreakAfterDeclare()), itemInNewLine(o.Createtable_ListitemInNewLine()),
          leftOnNewline(o.BEStyle_createtable_leftBEOnNewline()), rightOnNewline(o.BEStyle_createtable_rightBEOnNewline()),
          leftIndent(o.BEStyle_createtable_leftBEIndentSize()), rightIndent(o.BEStyle_createtable_rightBEIndentSize()),
          alignTypes(o.Parameters_align_datatype()), alignIf(o.AlignIFStatement()),
          blankLines(o.InsertBlankLineInBatchSqls()), setRuns(o.NoEmptyLinesBetweenMultiSetStmts())
    {
    }
    // Runs at the end of the scope even when an expectation has failed. An option that a new case
    // changes needs a field, a read in the constructor and a line here, or its value leaks into
    // later cases.
    ~TKeptOptions()
    {
        o.Setdeclare_list_style(listStyle);
        o.Setdeclare_comma_option(comma);
        o.SetLinebreakAfterDeclare(breakAfter);
        o.SetCreatetable_ListitemInNewLine(itemInNewLine);
        o.SetBEStyle_createtable_leftBEOnNewline(leftOnNewline);
        o.SetBEStyle_createtable_rightBEOnNewline(rightOnNewline);
        o.SetBEStyle_createtable_leftBEIndentSize(leftIndent);
        o.SetBEStyle_createtable_rightBEIndentSize(rightIndent);
        o.SetParameters_align_datatype(alignTypes);
        o.SetAlignIFStatement(alignIf);
        o.SetInsertBlankLineInBatchSqls(blankLines);
        o.SetNoEmptyLinesBetweenMultiSetStmts(setRuns);
    }
    // A reference to the global object, not a copy, so what a case sets here is what the formatter
    // sees.
    TLzFmtOpt& o;
    TAlignStyle listStyle;
    TLinefeedsCommaOption comma;
    bool breakAfter, itemInNewLine, leftOnNewline, rightOnNewline;
    int leftIndent, rightIndent;
    bool alignTypes, alignIf, blankLines, setRuns;
};

// Goes through the facade directly instead of FormatMssql, which CheckOptionCases calls to bring
// the defaults onto the options object; here the option just set has to stay in force.
std::u16string FormatOnce(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    EXPECT_EQ(FormatWithFacade(text, DbVMssql, lines), 0) << Narrow(text);
    std::u16string s;
    // The last line gets a line end too, matching CrLfLines; with no lines the result is empty.
    for (const std::u16string& l : lines) s += l + u"\r\n";
    return s;
}

struct TOptionCase {
    const char* what;
    // Changes only what differs from the defaults; the row called "defaults" changes nothing.
    std::function<void(TLzFmtOpt&)> set;
    const char16_t* input;
    std::u16string answer;
};

void CheckOptionCases(const std::vector<TOptionCase>& cases)
{
    // Has to come before the first TKeptOptions, which saves whatever values it finds.
    FormatMssql(u"select 1");  // the settings' defaults on the options object
    for (const TOptionCase& c : cases) {
        // Made inside the loop and before the setter runs, so each case starts from the saved
        // values and not from the previous case's options.
        TKeptOptions kept;
        c.set(kept.o);
        const std::u16string once = FormatOnce(c.input);
        EXPECT_EQ(Narrow(once), Narrow(c.answer)) << c.what;
        // Runs under the same option, as kept is still alive. Comparing with once, not the
        // expected answer, keeps a wrong layout apart from an unstable one.
        EXPECT_EQ(Narrow(FormatOnce(once)), Narrow(once)) << c.what;
    }
}

// With leading commas the first name has none, so its padding makes up for it. In the first case
// "DECLARE " is 8 wide and ",@bb " 5 more, so types start after 13 characters and @a gets three
// blanks; with a blank after the comma it is 14 and four.
TEST(MssqlDeclareLayout, VariableLists)
{
    const char16_t* list = u"declare @a int, @bb varchar(10), @c as money = 0";
    CheckOptionCases({
        {"commas before the items", [](TLzFmtOpt& o) { o.Setdeclare_comma_option(lfBeforeComma); }, list,
         CrLfLines({u"DECLARE @a   INT", u"        ,@bb VARCHAR(10)", u"        ,@c  AS MONEY = 0"})},
        {"commas before the items, a blank after them",
         [](TLzFmtOpt& o) { o.Setdeclare_comma_option(lfbeforeCommaWithSpace); }, list,
         CrLfLines({u"DECLARE @a    INT", u"        , @bb VARCHAR(10)", u"        , @c  AS MONEY = 0"})},
        // Kept on its line, the list joins its variables by their commas alone, and nothing is aligned.
        {"wrapped", [](TLzFmtOpt& o) { o.Setdeclare_list_style(asWrapped); }, list,
         CrLfLines({u"DECLARE @a INT,@bb VARCHAR(10),@c AS MONEY = 0"})},
        {"the list below DECLARE", [](TLzFmtOpt& o) { o.SetLinebreakAfterDeclare(true); }, list,
         CrLfLines({u"DECLARE", u"  @a  INT,", u"  @bb VARCHAR(10),", u"  @c  AS MONEY = 0"})},
        {"a single variable stays", [](TLzFmtOpt& o) { o.SetLinebreakAfterDeclare(true); }, u"declare @x int",
         CrLfLines({u"DECLARE @x INT"})},
        {"types not aligned", [](TLzFmtOpt& o) { o.SetParameters_align_datatype(false); }, list,
         CrLfLines({u"DECLARE @a INT,", u"        @bb VARCHAR(10),", u"        @c AS MONEY = 0"})},
    });
}

// Elements stand three further in than a parenthesis on its own line: 2 gives 5, and an indent of
// 4 gives 7. When the first element shares that line, the others line up right after the
// parenthesis, at 3.
TEST(MssqlDeclareLayout, TableVariables)
{
    const char16_t* table = u"declare @t table (id int not null, name varchar(20), primary key (id))";
    CheckOptionCases({
        {"defaults", [](TLzFmtOpt&) {}, table,
         CrLfLines({u"DECLARE @t TABLE", u"  (", u"     id   INT NOT NULL,", u"     name VARCHAR(20),", u"     PRIMARY KEY (id)", u"  )"})},
        {"parentheses on the lines of the items",
         [](TLzFmtOpt& o) {
             // The two flags act on different ends: this one brings the opening parenthesis up
             // beside TABLE, the next lets the closing one follow the last element.
             o.SetBEStyle_createtable_leftBEOnNewline(false);
             o.SetBEStyle_createtable_rightBEOnNewline(false);
         },
         table, CrLfLines({u"DECLARE @t TABLE (", u"  id   INT NOT NULL,", u"  name VARCHAR(20),", u"  PRIMARY KEY (id))"})},
        {"items on the line of the parenthesis", [](TLzFmtOpt& o) { o.SetCreatetable_ListitemInNewLine(false); }, table,
         CrLfLines({u"DECLARE @t TABLE", u"  (id   INT NOT NULL,", u"   name VARCHAR(20),", u"   PRIMARY KEY (id)", u"  )"})},
        {"indented parentheses",
         [](TLzFmtOpt& o) {
             o.SetBEStyle_createtable_leftBEIndentSize(4);
             o.SetBEStyle_createtable_rightBEIndentSize(4);
         },
         table,
         CrLfLines({u"DECLARE @t TABLE", u"    (", u"       id   INT NOT NULL,", u"       name VARCHAR(20),", u"       PRIMARY KEY (id)",
                    u"    )"})},
    });
}

// By default a SET next to a DECLARE is parted by a blank line. Switching off the option for SET
// runs also parts one DECLARE from the next, as the second case shows.
TEST(MssqlDeclareLayout, BodiesAndBranches)
{
    CheckOptionCases({
        {"no blank lines", [](TLzFmtOpt& o) { o.SetInsertBlankLineInBatchSqls(false); },
         u"begin set @a = 1 select 1 print 2 end", CrLfLines({u"BEGIN", u"  SET @a = 1", u"  SELECT 1", u"  PRINT 2", u"END"})},
        {"set runs broken up", [](TLzFmtOpt& o) { o.SetNoEmptyLinesBetweenMultiSetStmts(false); },
         u"begin set @a = 1 set @b = 2 declare @c int declare @d int select 1 end",
         CrLfLines({u"BEGIN", u"  SET @a = 1", u"", u"  SET @b = 2", u"", u"  DECLARE @c INT", u"", u"  DECLARE @d INT", u"", u"  SELECT 1",
                    u"END"})},
        {"set and declare apart", [](TLzFmtOpt&) {}, u"begin set @a = 1 declare @c int end",
         CrLfLines({u"BEGIN", u"  SET @a = 1", u"", u"  DECLARE @c INT", u"END"})},
    });
}

}  // namespace
