/*
 * Checks what highlighters have in common, mostly through the SQL highlighter: character classes,
 * attributes and their change notifications, expanded positions, the class registry and saving
 * colours to an ini file. Scanning follows one order: SetLine already loads the first token, the
 * getters read it, and Next moves on until GetEol is true. Attribute changes travel from the
 * attribute through its highlighter to the hooked recorder, whose list of senders shows both how
 * many notifications came and from whom.
 */
#include "TokenScan.h"

#include "editor/highlight/InkHighlighterRegistry.h"
#include "editor/highlight/InkIniFile.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/highlight/InkURIHighlighter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(HighlighterFrameworkTest, CharacterClasses)
{
    TInkSQLHighlighter H;
    const struct
    {
        char16_t c;
        // The classes are independent of each other: the euro sign counts as white yet does not
        // break a word, while the comma and the degree sign break a word without being white.
        bool White, WordBreak, Ident;
    } Cases[] = {
        {u' ', true, true, false},      {u'\t', true, true, false}, {u'\u20AC', true, false, false},
        {u'a', false, false, true},     {u',', false, true, false}, {u'_', false, false, true},
        {u'\u00E4', false, false, true}, {u'\u00B0', false, true, false},
    };
    for (const auto& Case : Cases) {
        const QChar c(Case.c);
        // The qualified call picks the base class rule even where the SQL highlighter has its own;
        // IsWordBreakChar below is called unqualified, so the highlighter's own rule applies
        // there.
        EXPECT_EQ(H.TInkCustomHighlighter::IsWhiteChar(c), Case.White) << int(Case.c);
        EXPECT_EQ(H.IsWordBreakChar(c), Case.WordBreak) << int(Case.c);
        EXPECT_EQ(H.TInkCustomHighlighter::IsIdentChar(c), Case.Ident) << int(Case.c);
    }
}

TEST(HighlighterFrameworkTest, IntegerStyleBits)
{
    TInkHighlighterAttributes A(QStringLiteral("Key"), QStringLiteral("Key word"));
    // Bold is worth 1, italic 2, underline 4 and strikeout 8. So 5 = 1 + 4 reads as bold and
    // underline, and bold, italic and strikeout add up to 1 + 2 + 8 = 11.
    A.SetIntegerStyle(5);
    EXPECT_EQ(A.Style(), (TFontStyles{fsBold, fsUnderline}));
    A.SetStyle({fsBold, fsItalic, fsStrikeOut});
    EXPECT_EQ(A.IntegerStyle(), 11);
    // 16 lies above the four style bits and is dropped, which leaves 2, italic.
    A.SetIntegerStyle(16 + 2);
    EXPECT_EQ(A.Style(), TFontStyles{fsItalic});
}

TEST(HighlighterFrameworkTest, ChangesNotifyHooksOnceInsideAnUpdate)
{
    TInkSQLHighlighter H;
    TChangeRecorder Recorder;
    std::vector<QObject*>& Senders = Recorder.Senders;
    H.HookAttrChangeEvent(Recorder.Event());

    H.KeyAttri()->SetForeground(clBlue);
    H.KeyAttri()->SetForeground(clBlue);  // no change, no notification
    ASSERT_EQ(Senders.size(), 1u);
    // Outside an update the sender is the changed attribute itself.
    EXPECT_EQ(Senders[0], H.KeyAttri());

    Senders.clear();
    // Three changes inside the update collapse into one notification at EndUpdate. Its sender is
    // null, because no single attribute stands for them all.
    H.BeginUpdate();
    H.CommentAttri()->SetForeground(clGreen);
    H.StringAttri()->SetForeground(clPurple);
    H.NumberAttri()->SetBackground(clYellow);
    EXPECT_TRUE(Senders.empty());
    H.EndUpdate();
    EXPECT_EQ(Senders, std::vector<QObject*>{nullptr});
    H.EndUpdate();  // unbalanced: nothing happens
    EXPECT_EQ(Senders.size(), 1u);

    Senders.clear();
    H.SetEnabled(false);
    EXPECT_EQ(Senders, std::vector<QObject*>{nullptr});

    // Event() builds a new value here, so unhooking has to recognise the handler by its object and
    // method. The count staying at 1 after the next colour change shows that it did.
    H.UnhookAttrChangeEvent(Recorder.Event());
    H.KeyAttri()->SetForeground(clRed);
    EXPECT_EQ(Senders.size(), 1u);
}

TEST(HighlighterFrameworkTest, AssignColorAndStyleAndStoredness)
{
    TInkSQLHighlighter H;
    TInkHighlighterAttributes* Key = H.KeyAttri();
    EXPECT_FALSE(Key->IsStyleStored());
    TChangeRecorder Recorder;
    H.HookAttrChangeEvent(Recorder.Event());
    TInkHighlighterAttributes Other(QStringLiteral("Other"), QStringLiteral("Other"));
    Other.SetForeground(clRed);
    Other.SetBackground(clWhite);
    Other.SetStyle({fsItalic});
    // Foreground, background and style all change, yet only one notification arrives. The name is
    // not part of the assignment, and assigning equal values again further down stays silent.
    Key->AssignColorAndStyle(Other);
    EXPECT_EQ(Recorder.Senders.size(), 1u);
    EXPECT_EQ(Key->Name(), QStringLiteral("ReservedWord"));
    EXPECT_EQ(Key->Foreground(), clRed);
    EXPECT_TRUE(Key->IsStyleStored());
    EXPECT_TRUE(Key->IsForegroundStored());
    Key->AssignColorAndStyle(Other);
    EXPECT_EQ(Recorder.Senders.size(), 1u);
}

TEST(HighlighterFrameworkTest, CaseInsensitiveScanKeepsOriginalSpelling)
{
    TInkSQLHighlighter H;
    H.SetLine(QStringLiteral("SELECT x"), 3);
    EXPECT_EQ(H.GetToken(), QStringLiteral("SELECT"));
    EXPECT_EQ(H.GetTokenKind(), TInkSQLHighlighter::tkKey);
    EXPECT_EQ(H.LineNumber(), 3);
    // The comparison runs against the lower-cased line, so callers must pass lower case even
    // though GetToken returns the text as typed.
    EXPECT_TRUE(H.CurrentIdentEquals(QStringLiteral("select")));
    EXPECT_FALSE(H.CurrentIdentEquals(QStringLiteral("SELECT")));
    H.NextToEol();
    EXPECT_TRUE(H.GetEol());
}

TEST(HighlighterFrameworkTest, ExpandedPositionsSkipWideGlyphFillers)
{
    TInkSQLHighlighter H;
    const QString Line = QStringLiteral("\u4E2Dab c");
    const QString Expanded = QStringLiteral("\u4E2D\uE000ab c");
    H.SetLineExpandedAtWideGlyphs(Line, Expanded, 0);
    std::vector<std::pair<QString, int>> Tokens;
    while (!H.GetEol()) {
        Tokens.emplace_back(H.GetExpandedToken(), H.GetExpandedTokenPos());
        H.Next();
    }
    // The filler at index 1 belongs to the token behind it, which therefore starts at 1 and is
    // three characters long; the space follows at 4.
    const std::vector<std::pair<QString, int>> Expected = {
        {QStringLiteral("\u4E2D"), 0}, {QStringLiteral("\uE000ab"), 1}, {QStringLiteral(" "), 4}, {QStringLiteral("c"), 5}};
    EXPECT_EQ(Tokens, Expected);
    // Plain position 1 maps to the filler's own place, 1. From position 2 on the filler is
    // counted: 2 becomes 3, and the line end 5 becomes 6.
    EXPECT_EQ(H.PosToExpandedPos(1), 1);
    EXPECT_EQ(H.PosToExpandedPos(2), 3);
    EXPECT_EQ(H.PosToExpandedPos(5), 6);

    H.SetLine(Line, 0);  // a plain line again: expanded positions are the plain ones
    EXPECT_EQ(H.PosToExpandedPos(2), 2);
    H.Next();
    EXPECT_EQ(H.GetExpandedTokenPos(), 1);
    EXPECT_EQ(H.GetExpandedToken(), QStringLiteral("ab"));
}

TEST(HighlighterFrameworkTest, RegistryFindsTheSystemHighlighters)
{
    TInkHighlighterList& Registry = HighlighterRegistry();
    // Nothing is registered by this test beforehand, so the entries must already be there on first
    // access.
    const int Sql = Registry.FindByName(QStringLiteral("SQL"));
    ASSERT_GE(Sql, 0);
    EXPECT_EQ(Registry.GetItem(Sql), &TInkSQLHighlighter::StaticClassInfo());
    EXPECT_EQ(Registry.FindByName(QStringLiteral("sql")), -1);
    EXPECT_GE(Registry.FindByFriendlyName(QStringLiteral("URI")), 0);
    // Count() is one past the last valid index, and such an index gives null instead of an
    // exception.
    EXPECT_EQ(Registry.GetItem(Registry.Count()), nullptr);

    TInkURIHighlighter Uri;
    EXPECT_EQ(Registry.GetItem(Registry.FindByClass(&Uri)), &TInkURIHighlighter::StaticClassInfo());
    QObject Plain;
    EXPECT_EQ(Registry.FindByClass(&Plain), -1);

    EXPECT_EQ(Uri.FoldRegions().Count(), 0);  // a highlighter starts without fold regions

    const int Before = Registry.Count();
    RegisterHighlighterClass(&TInkSQLHighlighter::StaticClassInfo());  // already there
    EXPECT_EQ(Registry.Count(), Before);

    // The caller owns the highlighter that Create returns; here the unique_ptr deletes it.
    std::unique_ptr<TInkCustomHighlighter> Made(Registry.GetItem(Sql)->Create(nullptr));
    EXPECT_EQ(Made->ExportName(), QStringLiteral("SQL"));
    EXPECT_EQ(Uri.ExportName(), QStringLiteral("URI"));
    EXPECT_EQ(Made->LanguageName(), QStringLiteral("SQL"));
}

TEST(HighlighterFrameworkTest, AttributeSettingsRoundTripThroughAnIniFile)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("colors.ini"));
    {
        // The inner block closes the file, and so flushes it, before the highlighter opens the
        // same path.
        QFile Seed(File);
        ASSERT_TRUE(Seed.open(QIODevice::WriteOnly));
        Seed.write("; kept\n[Other]\nx=1\n");
    }
    TInkSQLHighlighter Saved;
    EXPECT_FALSE(Saved.LoadFromFile(File));  // no attribute sections yet
    Saved.KeyAttri()->SetForeground(clNavy);
    Saved.StringAttri()->SetBackground(clWindow);
    Saved.CommentAttri()->SetStyle({fsBold, fsStrikeOut});
    ASSERT_TRUE(Saved.SaveToFile(File));

    // A fresh highlighter starts with an italic comment style, so bold with strikeout can only
    // have come from the file.
    TInkSQLHighlighter Loaded;
    ASSERT_TRUE(Loaded.LoadFromFile(File));
    for (int i = 0; i < Saved.GetAttrCount(); ++i) {
        EXPECT_EQ(Loaded.GetAttribute(i)->Foreground(), Saved.GetAttribute(i)->Foreground()) << i;
        EXPECT_EQ(Loaded.GetAttribute(i)->Background(), Saved.GetAttribute(i)->Background()) << i;
        EXPECT_EQ(Loaded.GetAttribute(i)->Style(), Saved.GetAttribute(i)->Style()) << i;
    }
    const TInkIniFile Ini(File);
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("Other"), QStringLiteral("X"), 0), 1);  // foreign sections survive
    // Sections and keys are found regardless of case, and a colour is stored as an integer.
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("reservedword"), QStringLiteral("foreground"), 0), clNavy);
}

TEST(HighlighterFrameworkTest, ColourConversion)
{
    EXPECT_EQ(TColorToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(TColorToQColor(clNavy), QColor(0, 0, 128));
    // clNone stands for no colour, so it must become an invalid QColor and not black.
    EXPECT_FALSE(TColorToQColor(clNone).isValid());
    EXPECT_EQ(QColorToTColor(QColor(0, 128, 0)), clGreen);
}

} // namespace
