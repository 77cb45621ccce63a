// The options object and the formatter options reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/FmtOpt.h"
#include "core/LzIniFile.h"
#include "facade/OptionsReader.h"

namespace {

// An ini file in a fresh temporary folder, removed with the object.
class TempIni {
public:
    // The object's own address goes into the folder name, so two instances alive at once do not
    // share a folder. The folder has to exist before the stream opens, because an output stream
    // creates a file but no missing folders.
    explicit TempIni(const std::string& content)
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("tidewell_ini_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        std::ofstream(path()) << content;
    }
    // Takes the whole folder away, so the path is valid only while the object lives. A test must
    // keep the object in scope until its last read.
    ~TempIni() { std::filesystem::remove_all(dir_); }
    std::string path() const { return (dir_ / "Quillet.ini").string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace

// Pins the values a new object holds. Other tests here lean on them: 2 for the indent, 999 for the
// line width and 10 for the font size are the starting points against which a change, or the lack
// of one, is judged.
TEST(FmtOpt, Defaults)
{
    TLzFmtOpt o(nullptr);
    // Filling in the defaults during construction does not count as a change.
    EXPECT_FALSE(o.Dirty);
    EXPECT_EQ(o.IndentLen(), 2);
    EXPECT_EQ(o.LineWidth(), 999);
    EXPECT_EQ(o.case_keywords(), coUppercase);
    EXPECT_EQ(o.case_identifier(), coNoChange);
    // Compares the two options with each other instead of with a constant, so table names must
    // start out with the same case rule as identifiers.
    EXPECT_EQ(o.case_table_name(), o.case_identifier());
    EXPECT_EQ(o.case_funcname(), coInitCap);
    EXPECT_EQ(o.QuotedCharOfEachLine(), u'"');
    EXPECT_EQ(o.OutputVarname(), u"varname1");
    EXPECT_EQ(o.DictionaryFile(), u"english.dic");
    EXPECT_EQ(o.LinefeedsComma_option(), lfAfterComma);
    EXPECT_EQ(o.FunctionCall_Parameters_Style(), asWrapped);
    EXPECT_EQ(o.BEStyle_BlockIndentSize(), 4);
    EXPECT_EQ(o.HighlightingFontsize(), 10);
    EXPECT_EQ(o.HighlightingFontsize2(), 2);
    EXPECT_EQ(o.EmptyLines(), eloRemove);
    EXPECT_EQ(o.NewLine(), u"\r\n");
    EXPECT_EQ(o.SupportedDbVendors(), u" oracle mysql msaccess db2 mssql");
    EXPECT_NE(o.wb, nullptr);

    // An option without a default keeps a changed value through InitDefaultConfig.
    o.SetSelect_Having_Style(asWrapped);
    // This changes an option that does have a default, as the contrast to the style above. After
    // the reset the indent is 2 again, while the style stays wrapped, and the mark left by the
    // indent change is cleared.
    o.SetIndentLen(7);
    o.InitDefaultConfig();
    EXPECT_EQ(o.Select_Having_Style(), asWrapped);
    EXPECT_EQ(o.IndentLen(), 2);
    EXPECT_FALSE(o.Dirty);
}

// Setters differ in two ways: whether they clamp the value, and whether they set Dirty. The table
// runs one setter per row on a new object and checks both effects.
TEST(FmtOpt, SetterRules)
{
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so a row can hold its own
        // setter and getter. Enum and boolean results are cast to int to share one expected field.
        void (*apply)(TLzFmtOpt&);
        int (*read)(const TLzFmtOpt&);
        int expected;
        bool dirty;
    };
    // Clamped options stay within 0 to 30, so 45 becomes 30 and -3 becomes 0. Setting the value
    // already held leaves Dirty false, except for the font size, where even 10 over 10 marks. The
    // second font size follows the first in steps: 8 gives 1, 10 gives 2, 13 gives 3. Size 11 has
    // no step of its own, so after 16 the value 4 stays. The plain setters store a new value
    // without marking it.
    const std::vector<Case> cases = {
        {"clamp high", [](TLzFmtOpt& o) { o.SetIndentLen(45); }, [](const TLzFmtOpt& o) { return o.IndentLen(); }, 30, true},
        {"clamp low", [](TLzFmtOpt& o) { o.SetTabSize(-3); }, [](const TLzFmtOpt& o) { return o.TabSize(); }, 0, true},
        {"clamp same", [](TLzFmtOpt& o) { o.SetBEStyle_BlockIndentSize(4); },
         [](const TLzFmtOpt& o) { return o.BEStyle_BlockIndentSize(); }, 4, false},
        {"clamp left block", [](TLzFmtOpt& o) { o.SetBEStyle_Block_leftBEIndentSize(99); },
         [](const TLzFmtOpt& o) { return o.BEStyle_Block_leftBEIndentSize(); }, 30, true},
        {"marks same", [](TLzFmtOpt& o) { o.SetSelect_Columnlist_Style(asStacked); },
         [](const TLzFmtOpt& o) { return int(o.Select_Columnlist_Style()); }, asStacked, false},
        {"marks changed", [](TLzFmtOpt& o) { o.SetSelect_Columnlist_Style(asWrapped); },
         [](const TLzFmtOpt& o) { return int(o.Select_Columnlist_Style()); }, asWrapped, true},
        {"plain", [](TLzFmtOpt& o) { o.SetLinefeedsComma_option(lfBeforeComma); },
         [](const TLzFmtOpt& o) { return int(o.LinefeedsComma_option()); }, lfBeforeComma, false},
        {"plain unchecked", [](TLzFmtOpt& o) { o.SetInsert_Columns_Per_line(77); },
         [](const TLzFmtOpt& o) { return o.Insert_Columns_Per_line(); }, 77, false},
        {"font size always marks", [](TLzFmtOpt& o) { o.SetHighlightingFontsize(10); },
         [](const TLzFmtOpt& o) { return o.HighlightingFontsize2(); }, 2, true},
        {"font size 11 after 16", [](TLzFmtOpt& o) { o.SetHighlightingFontsize(16); o.SetHighlightingFontsize(11); },
         [](const TLzFmtOpt& o) { return o.HighlightingFontsize2(); }, 4, true},
        {"font size 13", [](TLzFmtOpt& o) { o.SetHighlightingFontsize(13); },
         [](const TLzFmtOpt& o) { return o.HighlightingFontsize2(); }, 3, true},
        {"font size 8", [](TLzFmtOpt& o) { o.SetHighlightingFontsize(8); },
         [](const TLzFmtOpt& o) { return o.HighlightingFontsize2(); }, 1, true},
        {"string exact", [](TLzFmtOpt& o) { o.SetOutputVarname(u"VARNAME1"); },
         [](const TLzFmtOpt& o) { return int(o.OutputVarname() == u"VARNAME1"); }, 1, true},
    };
    for (const auto& c : cases) {
        // A new object for each row makes Dirty start false and keeps one row's values from
        // reaching the next.
        TLzFmtOpt o(nullptr);
        c.apply(o);
        EXPECT_EQ(c.read(o), c.expected) << c.what;
        EXPECT_EQ(o.Dirty, c.dirty) << c.what;
    }
}

TEST(FmtOpt, LinkedSettersAssignAndQuickSets)
{
    TLzFmtOpt o(nullptr);
    // One setter drives two other options. False turns the new line off and selects the wrapped
    // style, true turns it on and selects stacked. Going both ways means neither result can come
    // from the defaults alone.
    o.SetLinebreakBeforeParamInExec(false);
    EXPECT_FALSE(o.exec_first_paramater_in_newline());
    EXPECT_EQ(o.exec_parameters_style(), asWrapped);
    o.SetLinebreakBeforeParamInExec(true);
    EXPECT_TRUE(o.exec_first_paramater_in_newline());
    EXPECT_EQ(o.exec_parameters_style(), asStacked);

    // The line width is set to 80 here but still reads 999 in the target, since Assign leaves that
    // option out. The other five values are carried over.
    TLzFmtOpt src(nullptr);
    src.SetIndentLen(6);
    src.SetLinefeedsAndOr_option(lfAfterAndOr);
    src.SetAssignment_option(aoFixed);
    src.SetSelect_keywords_alignOption(aloRight);
    src.SetLinefeedsComma_option(lfBeforeComma);
    src.SetLineWidth(80);
    TLzFmtOpt dst(nullptr);
    dst.Assign(src);
    EXPECT_EQ(dst.IndentLen(), 6);
    EXPECT_EQ(dst.LinefeedsAndOr_option(), lfAfterAndOr);
    EXPECT_EQ(dst.Assignment_option(), aoFixed);
    EXPECT_EQ(dst.Select_keywords_alignOption(), aloRight);
    EXPECT_EQ(dst.LinefeedsComma_option(), lfBeforeComma);
    EXPECT_EQ(dst.LineWidth(), 999);

    dst.SetSelect_Columnlist_Style(asWrapped);
    // Spreads the select column list style to the other list styles, so the wrapped style set just
    // before shows up in the update list, expressions and function parameters.
    dst.QuickSetAllAlignStyle();
    EXPECT_EQ(dst.Update_Columnlist_Style(), asWrapped);
    EXPECT_EQ(dst.Expression_Align_Style(), asWrapped);
    EXPECT_EQ(dst.functionparamsalignstyle(), asWrapped);
    // Works from values that arrived through Assign above: the right alignment of the select
    // keywords reaches the variable alignment, and the comma placement reaches the create table
    // field list. Moving this ahead of Assign would change the expected results.
    dst.QuickSetAllAlignOption();
    EXPECT_EQ(dst.VarAlign_option(), aloRight);
    EXPECT_EQ(dst.Createtable_Fieldlist_Comma_option(), lfBeforeComma);
    EXPECT_TRUE(dst.Select_ColumnAlias_IsAlign());
}

// Prefixes are separated by commas and compared without regard to case, so V_ in the list matches
// v_name. These calls change the shared options object, and the list is left empty at the end.
TEST(FmtOpt, IdentifierPrefixes)
{
    GlobalFmtOpt->Setidentifier_prefix_list(u"p_,V_");
    EXPECT_TRUE(GlobalFmtOpt->startWithIdentifierPrefix(u"v_name"));
    EXPECT_FALSE(GlobalFmtOpt->startWithIdentifierPrefix(u"name"));
    // The trailing comma leaves an empty piece after p_. It must not count as a prefix, because an
    // empty prefix would match every name, v_x included.
    GlobalFmtOpt->Setidentifier_prefix_list(u"p_,");
    EXPECT_TRUE(GlobalFmtOpt->startWithIdentifierPrefix(u"P_x"));
    EXPECT_FALSE(GlobalFmtOpt->startWithIdentifierPrefix(u"v_x"));
    GlobalFmtOpt->Setidentifier_prefix_list(u"");
    EXPECT_FALSE(GlobalFmtOpt->startWithIdentifierPrefix(u"p_x"));
}

// Descriptors give access to an option by its name, with the kind telling which accessor fits. An
// unknown name gives a null pointer, so callers have to check before using the result.
TEST(FmtOpt, DescriptorTable)
{
    const auto* d = TLzFmtOpt::FindDescriptor("IndentLen");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, TLzOptionKind::Int);
    TLzFmtOpt o(nullptr);
    // Writing by name obeys the same limits as calling the setter directly.
    d->setInt(o, 45);
    EXPECT_EQ(d->getInt(o), 30);  // through the setter: clamped
    const auto* s = TLzFmtOpt::FindDescriptor("OutputVarname");
    ASSERT_NE(s, nullptr);
    s->setText(o, u"sql");
    EXPECT_EQ(o.OutputVarname(), u"sql");
    const auto* e = TLzFmtOpt::FindDescriptor("case_keywords");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, TLzOptionKind::Enum);
    EXPECT_EQ(e->enumCount, 5);
    EXPECT_EQ(TLzFmtOpt::FindDescriptor("NoSuchOption"), nullptr);
}

TEST(IniFile, ValuesAndKinds)
{
    // The text packs several rules into one file. Key=9 sits in another section and must not be
    // found, the blanks around key and 12 are trimmed, and the later KEY=13 loses to the first
    // entry. The value 12x is not read as 12 but gives the caller's default, and the quotes around
    // a b are removed.
    TempIni ini("; comment\n[other]\nKey=9\n[TideWell]\n key = 12 \nKEY=13\nflag=tRuE\nbad=12x\nneg=-3\nq=\"a b\"\n");
    TLzIniFile f(ini.path());
    EXPECT_TRUE(f.Exists());
    EXPECT_EQ(f.ReadInteger(u"tidewell", u"Key", 0), 12);  // first occurrence, names ignore case
    EXPECT_EQ(f.ReadInteger(u"tidewell", u"bad", 5), 5);
    EXPECT_EQ(f.ReadInteger(u"tidewell", u"neg", 5), -3);
    EXPECT_TRUE(f.ReadBool(u"tidewell", u"flag", false));
    EXPECT_TRUE(f.ReadBool(u"tidewell", u"bad", true));
    EXPECT_EQ(f.ReadString(u"tidewell", u"q", u""), u"a b");
    EXPECT_EQ(f.ReadInteger(u"nosection", u"key", 4), 4);
    // A file that does not exist is no error: reads simply return the default they are given.
    TLzIniFile missing("/nonexistent/folder/Quillet.ini");
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.ReadInteger(u"tidewell", u"key", 4), 4);
}

TEST(OptionsReader, DefaultsWithoutIni)
{
    TLzFmtOpt o(nullptr);
    // Values that differ from the defaults are set first, so the checks prove that the reader
    // resets the object even when there is no file to read.
    o.SetIndentLen(9);
    o.Setcase_keywords(coLowercase);
    ReadFormatterOptionsInto(o, "/nonexistent/folder/Quillet.ini");
    EXPECT_EQ(o.IndentLen(), 2);
    EXPECT_EQ(o.case_keywords(), coUppercase);
    // The reader has defaults of its own on top of the object's: a new object leaves identifiers
    // unchanged, but after reading they are lower case.
    EXPECT_EQ(o.case_identifier(), coLowercase);
    EXPECT_EQ(o.case_quoted_identifier(), coNoChange);
    EXPECT_EQ(o.case_funcname(), coInitCap);
    EXPECT_TRUE(o.AlignAliasInSelectList());
    EXPECT_TRUE(o.Select_FromclauseJoinOnInNewline());
    EXPECT_TRUE(o.WSPadding_OperatorArithmetic());
    EXPECT_TRUE(o.BEStyle_Block_leftBEOnNewline());
    EXPECT_FALSE(o.WSPadding_ParenthesesInExpression());
}

TEST(OptionsReader, ValuesFromIni)
{
    struct Case {
        std::string line;
        int (*read)(const TLzFmtOpt&);
        int expected;
    };
    auto indent = [](const TLzFmtOpt& o) { return o.IndentLen(); };
    auto alias = [](const TLzFmtOpt& o) { return int(o.AlignAliasInSelectList()); };
    auto keywords = [](const TLzFmtOpt& o) { return int(o.case_keywords()); };
    auto leftBlock = [](const TLzFmtOpt& o) { return o.BEStyle_Block_leftBEIndentSize(); };
    auto perLine = [](const TLzFmtOpt& o) { return o.Insert_Columns_Per_line(); };
    auto useTab = [](const TLzFmtOpt& o) { return int(o.UseTab()); };
    // Numbers out of range are clamped, while text that is no number gives the default, so abc
    // yields an indent of 2. For a boolean, 2 counts as true and yes leaves the default true. An
    // enum number outside its values is not clamped: 7 and -1 both fall back to upper case.
    const std::vector<Case> cases = {
        {"IndentationIndentLength=45", indent, 30},
        {"IndentationIndentLength=-3", indent, 0},
        {"IndentationIndentLength=abc", indent, 2},
        {"SelectColumnListAlignAlias=0", alias, 0},
        {"SelectColumnListAlignAlias=2", alias, 1},
        {"SelectColumnListAlignAlias=yes", alias, 1},
        {"SelectColumnListAlignAlias=False", alias, 0},
        {"IndentationUseTab=TRUE", useTab, 1},
        {"IndentationUseTab=true", useTab, 1},
        {"CapitalizationKeywords=1", keywords, coLowercase},
        {"CapitalizationKeywords=7", keywords, coUppercase},
        {"CapitalizationKeywords=-1", keywords, coUppercase},
        {"IndentationBlockLeftIndentSize=99", leftBlock, 30},
        {"InsertColumnsPerLine=5", perLine, 5},
    };
    for (const auto& c : cases) {
        // Lines end in \r\n here, so a carriage return left on the value would spoil the parsing
        // of every row.
        TempIni ini("[Tidewell]\r\n" + c.line + "\r\n");
        TLzFmtOpt o(nullptr);
        ReadFormatterOptionsInto(o, ini.path());
        EXPECT_EQ(c.read(o), c.expected) << c.line;
    }
}
