// Option files of the options object: both formats written and read back, and the reading rules
// of the value forms.
#include <functional>

#include <gtest/gtest.h>

#include "OutputTestSupport.h"
#include "core/CodeTemplates.h"
#include "core/FmtOptFiles.h"
#include "core/HighlighterAttributes.h"

namespace {

// A name without a descriptor is reported here with its text, before the reference is formed. The
// check is an EXPECT because ASSERT leaves through a bare return, which a function returning a
// value cannot compile.
const TLzOptionDescriptor& Option(const char* name)
{
    const TLzOptionDescriptor* d = TLzFmtOpt::FindDescriptor(name);
    EXPECT_NE(d, nullptr) << name;
    return *d;
}

// Gives an option a value other than its default that its file form keeps.
void Change(TLzFmtOpt& o, const TLzOptionDescriptor& d)
{
    const std::string name = d.name;
    switch (d.kind) {
    // The added text carries an inner space and a semicolon, so the round trip also shows that
    // neither one cuts a value short in the file.
    case TLzOptionKind::String: d.setText(o, d.getText(o) + u" x;y"); return;
    case TLzOptionKind::Bool: d.setInt(o, d.getInt(o) ? 0 : 1); return;
    case TLzOptionKind::Int: d.setInt(o, d.getInt(o) + 3); return;
    case TLzOptionKind::Char: d.setInt(o, u'q'); return;
    case TLzOptionKind::Enum:
        // The named enums get a fixed member because a file format does not keep every member:
        // format 2 reads outputfmt=rtf as ofSql, and format 1 reads an alignment of none as
        // aloRight. The other enums step to the next member and wrap, so with three members 2
        // becomes (2 + 1) % 3 = 0.
        if (name == "DbVendor")
            d.setInt(o, DbVOracle);
        else if (name == "OutputFmt")
            d.setInt(o, ofhtmlkeeplayout);
        else if (name == "Select_keywords_alignOption")
            d.setInt(o, aloRight);
        else
            d.setInt(o, (d.getInt(o) + 1) % d.enumCount);
        return;
    }
}

// Both sides of a comparison become text here, so one EXPECT_EQ serves all option kinds. The
// number's digits are ASCII, which makes widening them char by char exact.
std::u16string ValueOf(const TLzFmtOpt& o, const TLzOptionDescriptor& d)
{
    if (d.kind == TLzOptionKind::String)
        return d.getText(o);
    const std::string s = std::to_string(d.getInt(o));
    return std::u16string(s.begin(), s.end());
}

// Every template and shortcut option name.
std::vector<std::string> BracketedNames()
{
    // A template option's name is its family's prefix followed directly by a part name, so the
    // list holds families times parts names, then the shortcuts.
    std::vector<std::string> names;
    for (const auto& f : CodeTemplateFamilies())
        for (const char* part : kCodeTemplateParts)
            names.push_back(std::string(f.prefix) + part);
    for (const char* s : ShortcutOptionNames())
        names.emplace_back(s);
    return names;
}

}  // namespace

TEST(OptionFiles, EveryOptionOfAFormatSurvivesWritingAndReading)
{
    struct Format {
        const char* name;
        int (TLzFmtOpt::*save)(const std::u16string&);
        int (TLzFmtOpt::*read)(const std::u16string&);
        // Picks the keys that take part: format 2 goes by format2Read, so a key it does not read
        // back is neither changed nor compared.
        bool (*inFile)(const TLzOptionFileKey&);
        bool fullFile;  // highlighter, templates and shortcuts too
    };
    const Format formats[] = {
        {"format 1", &TLzFmtOpt::SaveConfigToFile, &TLzFmtOpt::ReadConfigFromFile,
         [](const TLzOptionFileKey& k) { return k.format1; }, true},
        {"format 2", &TLzFmtOpt::SaveConfigToFile2, &TLzFmtOpt::ReadConfigFromFile2,
         [](const TLzOptionFileKey& k) { return k.format2Read; }, false},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        ScratchDir dir;
        const std::u16string file = U16(dir.File("options.ini"));
        TLzFmtOpt written;
        // In the file's key order: a setter with side effects comes before the keys it sets.
        for (const TLzOptionFileKey& k : OptionFileKeys())
            if (f.inFile(k))
                Change(written, Option(k.property));
        if (f.fullFile) {
            // The spaces at both ends, the inner brackets and the quotes survive only if the
            // reader strips just the outer pair of brackets that encloses a value.
            for (const std::string& n : BracketedNames())
                Option(n.c_str()).setText(written, u"  [edge] %varname% \"q\" ");
            // Only this element is changed, so the loop over all elements below also catches
            // attributes that land on the wrong element.
            written.HighlightingElements(sfkFunction)->setAttributes(0x123456, false, true, true, true);
            written.SetHighlightingFontname(u"DejaVu Sans Mono");
            written.SetHighlightingFontsize(13);
        }
        ASSERT_EQ((written.*f.save)(file), 0);
        // The setters above changed the object, and a successful save has to leave it marked as
        // unchanged.
        EXPECT_FALSE(written.Dirty);

        // A fresh object starts at the defaults, so a key that is not written or not read shows up
        // as a default where the changed value is expected.
        TLzFmtOpt read;
        ASSERT_EQ((read.*f.read)(file), 0);
        for (const TLzOptionFileKey& k : OptionFileKeys()) {
            if (f.inFile(k)) {
                // The expected value is what the written object reports after its setter ran, not
                // the value Change passed in, so a setter may adjust its input.
                EXPECT_EQ(Utf8(ValueOf(read, Option(k.property))), Utf8(ValueOf(written, Option(k.property))))
                    << Utf8(k.key);
            }
        }
        if (!f.fullFile)
            continue;
        for (const std::string& n : BracketedNames())
            EXPECT_EQ(Utf8(Option(n.c_str()).getText(read)), "  [edge] %varname% \"q\" ") << n;
        EXPECT_EQ(Utf8(read.HighlightingFontname()), "DejaVu Sans Mono");
        EXPECT_EQ(read.HighlightingFontsize(), 13);
        for (int e = 0; e < kHighlightingElementCount; ++e) {
            const auto* a = read.HighlightingElements(static_cast<TLzHighlightingElement>(e));
            const auto* b = written.HighlightingElements(static_cast<TLzHighlightingElement>(e));
            EXPECT_EQ(a->Foreground(), b->Foreground()) << e;
            EXPECT_EQ(a->StyleFlags(), b->StyleFlags()) << e;
            // The size was set once for the whole highlighter, yet each element has to report it
            // after reading.
            EXPECT_EQ(a->Size(), 13);
        }
    }
}

TEST(OptionFiles, ValueFormsFallBackAsTheirRulesSay)
{
    struct Case {
        const char* name;
        bool format2;
        const char* mainLines;  // lines of section "main", or "-" for no file at all
        const char* option;
        // Left empty as {} where a case starts from the defaults.
        std::function<void(TLzFmtOpt&)> before;  // prepares the options object
        int64_t expected;
        int result;
    };
    // The inner lambda copies c, because it is called long after setCase has returned.
    auto setCase = [](TCaseOption c) { return [c](TLzFmtOpt& o) { o.Setcase_keywords(c); }; };
    // Several cases differ in one point only. An unknown case name resets coInitCap to coNoChange
    // in format 1 but leaves it alone in format 2. A style key with nothing after the equals sign
    // gives asWrapped, while an absent key gives asStacked. With no file, format 1 returns -1 and
    // still takes IndentLen from 7 back to 2, whereas format 2 returns 0.
    const Case cases[] = {
        {"case name in other letters", false, "keywordcs=Lowercase", "case_keywords", {}, coLowercase, 0},
        {"unknown case, format 1", false, "keywordcs=bold", "case_keywords", setCase(coInitCap), coNoChange, 0},
        {"unknown case, format 2", true, "keywordcs=bold", "case_keywords", setCase(coInitCap), coInitCap, 0},
        {"empty style", false, "Select_Columnlist_Style=", "Select_Columnlist_Style", {}, asWrapped, 0},
        {"missing style", false, "outputfmt=sql", "Select_Columnlist_Style", {}, asStacked, 0},
        {"size clamped", false, "indentlen=99", "IndentLen", {}, 30, 0},
        {"comma spelled as written", false, "Select_Columnlist_Comma=NolinebreakComma", "Select_Columnlist_Comma",
         {}, lfNolinebreakComma, 0},
        {"keep-layout HTML", false, "outputfmt=HTMLKeepLayout", "OutputFmt", {}, ofhtmlkeeplayout, 0},
        {"RTF unknown to format 2", true, "outputfmt=rtf", "OutputFmt", {}, ofSql, 0},
        {"none align, format 2", true, "Select_keywords_alignOption=none", "Select_keywords_alignOption", {},
         aloNone, 0},
        {"none align, format 1", false, "Select_keywords_alignOption=none", "Select_keywords_alignOption", {},
         aloRight, 0},
        {"integer that is no integer", false, "LineWidth=wide", "LineWidth", {}, 999, 0},
        {"format 2 of no file reads its defaults", true, "-", "BEStyle_Function_leftBEIndentSize", {}, 1, 0},
        {"format 1 of no file sets the defaults", false, "-", "IndentLen",
         [](TLzFmtOpt& o) { o.SetIndentLen(7); }, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        TLzFmtOpt o;
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (c.before)
            c.before(o);
        const std::string path = dir.File("o.ini");
        // For "-" nothing is written, so the path set below names a file that does not exist.
        if (std::string(c.mainLines) != "-")
            WriteBytes(path, std::string("[main]\r\n") + c.mainLines + "\r\n");
        o.SetConfigFile(U16(path));
        EXPECT_EQ(c.format2 ? o.ReadConfig2() : o.ReadConfig(), c.result);
        EXPECT_EQ(Option(c.option).getInt(o), c.expected);
    }
}

TEST(OptionFiles, BracketedValuesAndMissingFiles)
{
    ScratchDir dir;
    const std::string path = dir.File("t.ini");
    // Covers a bracketed value, whose inner spaces are kept, and an unbracketed one, which reads
    // as empty and not as the default. CSharpFirstLineStr is left out on purpose for the
    // missing-key check.
    WriteBytes(path, "[codetemplate]\nvbFirstLineStr=[ x ]\njavaFirstLineStr=x\n[shortcut]\nsql_shortcut=[Ctrl+1]\n");
    TLzFmtOpt o;
    ASSERT_EQ(o.ReadConfigFromFile(U16(path)), 0);
    EXPECT_EQ(Utf8(o.vbFirstLineStr()), " x ");
    EXPECT_EQ(Utf8(o.javaFirstLineStr()), "");
    EXPECT_EQ(Utf8(o.sql_shortcut()), "Ctrl+1");
    // A key that is missing reads its default template.
    EXPECT_EQ(Utf8(o.CSharpFirstLineStr()), "String %varname% = \"\";%linebreak%");
    // Reading from an explicit path does not make that path the object's own config file.
    EXPECT_TRUE(o.ConfigFile().empty());

    // Unlike ReadConfig on a missing file, which sets the defaults, this call fails and leaves the
    // options untouched, so 9 must remain.
    o.SetIndentLen(9);
    EXPECT_EQ(o.ReadConfigFromFile(U16(dir.File("none.ini"))), -1);
    EXPECT_EQ(o.IndentLen(), 9);
}

TEST(OptionFiles, SavingKeepsOtherSectionsAndRefusesWhatALineCannotHold)
{
    ScratchDir dir;
    const std::string path = dir.File("keep.ini");
    WriteBytes(path, "; mine\r\n[other]\r\nkey=value\r\n");
    TLzFmtOpt o;
    ASSERT_EQ(o.SaveConfigToFile(U16(path)), 0);
    const std::string saved = ReadBytes(path);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the comment and the foreign section stay first, byte for byte.
    EXPECT_EQ(saved.rfind("; mine\r\n[other]\r\nkey=value\r\n", 0), 0u);
    EXPECT_NE(saved.find("[highlighter]"), std::string::npos);

    // A value with a line break would end its line early and turn its tail into a key: the
    // save is refused and the file stays as it was.
    o.Setoracle_customized_keywords(u"a\r\nkeywordcs=lowercase");
    EXPECT_EQ(o.SaveConfigToFile(U16(path)), -1);
    EXPECT_EQ(ReadBytes(path), saved);
    // The folder "missing" was never created, so the file cannot be opened for writing.
    EXPECT_EQ(o.SaveConfigToFile2(U16(dir.File("missing/folder.ini"))), -1);
}

TEST(OptionFiles, DefaultsOfTemplatesAndShortcuts)
{
    TLzFmtOpt o;
    EXPECT_FALSE(o.Dirty);
    for (const char* s : ShortcutOptionNames())
        EXPECT_TRUE(Option(s).getText(o).empty()) << s;
    // Setting the value an option already has must not mark the object as changed; the different
    // value after it must.
    o.SetvbFirstLineStr(o.vbFirstLineStr());
    EXPECT_FALSE(o.Dirty);
    o.SetvbFirstLineStr(u"x");
    EXPECT_TRUE(o.Dirty);
    // Puts the default back over the "x" set above. The other templates checked below were not
    // changed, so they show their initial values.
    o.InitVbTemplate();
    EXPECT_EQ(Utf8(o.vbFirstLineStr()), "%varname% = \"\"%linebreak%");
    EXPECT_EQ(Utf8(o.vbsbFirstLineStr()), "Dim  %varname% As new System.Text.StringBuilder%linebreak%");
    EXPECT_EQ(Utf8(o.phpLastCharOfLastLine()), "\" ;");
    EXPECT_EQ(Utf8(o.PascalFirstCharOfEachLine()), "+'");
}
