/*
 * Checks the options container against its ini file and the widgets it is applied to. ReadIniFile
 * fills the members from the [Options] section, falling back to declared defaults, and
 * WriteIniFile puts them back while preserving unrelated content. Many checks go through the
 * property table, so they follow the options as these change. AssignTo passes settings to a status
 * bar or to a target type registered beforehand. A fresh container holds no defaults until
 * ReadIniFile has run.
 */
#include "TempIni.h"

#include "common/IniFile.h"
#include "common/OptionsContainer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

using Options = TempIniTest;

// Gives an option's value as the text that the persistence would store, so it can be compared with
// the default text of its attribute.
QString TextOf(const TIniProperty& P, const TIniPersistent& O) { return TIniPersist::ValueToText(P, P.Get(O)); }

TEST_F(Options, MissingFileGivesEveryDefault) {
  TQuilletOptionsContainer O;
  O.ReadIniFile();
  const auto Props = O.IniProperties();
  // This total must change together with the option tables; ASSERT stops the test before the loop
  // if they disagree.
  ASSERT_EQ(Props.size(), 69u + 31u);  // two options of the base class are not stored
  // A Windows default family that is not installed becomes the DejaVu one of its kind.
  auto Installed = [](const QString& Family, const QString& Mapped) {
    return QFontDatabase::hasFamily(Family) || !QFontDatabase::hasFamily(Mapped) ? Family : Mapped;
  };
  const QString Mono = Installed("Courier New", "DejaVu Sans Mono"), Sans = Installed("Tahoma", "DejaVu Sans");
  for (const TIniProperty* P : Props) {
    EXPECT_EQ(P->Attribute.Section(), "Options");
    const QString Name = P->Attribute.Name();
    // Keys that don't end in "FontName" must match their declared default exactly. For the others,
    // a Tahoma default expects the sans family and any other default the monospaced one.
    const QString Expected = !Name.endsWith("FontName") ? P->Attribute.DefaultValue()
                             : P->Attribute.DefaultValue() == "Tahoma" ? Sans : Mono;
    EXPECT_EQ(TextOf(*P, O), Expected) << Name.toStdString();
  }
  // A few typed spot checks, including the members whose key differs.
  EXPECT_EQ(O.FontName, Mono);
  EXPECT_EQ(O.StatusBarFontName, Sans);
  EXPECT_EQ(O.FontSize, 9);
  EXPECT_EQ(O.ColorBrightness, 2);
  EXPECT_EQ(O.MarginRightMargin, 80);
  EXPECT_FALSE(O.UndoAfterSave);
  EXPECT_TRUE(O.TabsToSpaces);
  EXPECT_EQ(O.DateFormat, "DD.MM.YYYY");
  EXPECT_EQ(O.TimeFormat, "HH24:MI:SS");
  EXPECT_EQ(O.MainMenuSystemFontName, QApplication::font("QMenu").family());
}

TEST_F(Options, BooleansReadInBothFormsAndWriteAsWords) {
  WriteFile("[Options]\nAutoIndent=0\nAutoSave=1\nSmartTabs=True\nTabsToSpaces=False\nShadows=yes\n");
  TQuilletOptionsContainer O;
  O.ReadIniFile();
  EXPECT_FALSE(O.AutoIndent);
  EXPECT_TRUE(O.AutoSave);
  EXPECT_TRUE(O.SmartTabs);
  EXPECT_FALSE(O.TabsToSpaces);
  EXPECT_TRUE(O.Shadows);  // no Boolean text: the default
  O.WriteIniFile();
  const TBigIniFile Ini(IniName);
  EXPECT_EQ(Ini.ReadString("Options", "AutoIndent", ""), "False");
  EXPECT_EQ(Ini.ReadString("Options", "AutoSave", ""), "True");
  EXPECT_EQ(Ini.ReadString("Options", "UnfoAfterSave", ""), "False");
}

TEST_F(Options, BadNumbersFallBackAndTheRestIsRead) {
  // One unreadable and one empty number fall back to their defaults without stopping the keys
  // after them. The RightMargin key fills the member MarginRightMargin.
  WriteFile("[Options]\nFontSize=abc\nMinimapWidth=\nTabWidth=4\nFontName=Mono\nRightMargin=120\n");
  TQuilletOptionsContainer O;
  O.ReadIniFile();
  EXPECT_EQ(O.FontSize, 9);
  EXPECT_EQ(O.MinimapWidth, 100);
  EXPECT_EQ(O.TabWidth, 4);
  EXPECT_EQ(O.FontName, "Mono");  // a stored family is kept, installed or not
  EXPECT_EQ(O.MarginRightMargin, 120);
}

TEST_F(Options, WrittenFileReadsBackToTheSameValues) {
  TQuilletOptionsContainer A;
  A.ReadIniFile();
  // Change every option: numbers up, flags flipped, texts altered.
  for (const TIniProperty* P : A.IniProperties()) {
    const QVariant V = P->Get(A);
    // Adding 7 turns a font size of 9 into 16. For enumerations, 1 - V swaps 0 and 1, which covers
    // the flags. The suffix for texts adds a blank, a non-ASCII letter and the characters that ini
    // syntax itself uses.
    if (P->Kind == TIniTypeKind::tkInteger) P->Set(A, V.toInt() + 7);
    else if (P->Kind == TIniTypeKind::tkEnumeration) P->Set(A, 1 - V.toInt());
    else P->Set(A, V.toString() + QString::fromUtf8(" ä=;[x]"));
  }
  A.WriteIniFile();
  TQuilletOptionsContainer B;
  B.ReadIniFile();
  for (const TIniProperty* P : A.IniProperties())
    EXPECT_EQ(P->Get(B), P->Get(A)) << P->Attribute.Name().toStdString();
}

TEST_F(Options, WriteDropsObsoleteKeysAndKeepsTheRest) {
  // Mixes current options, obsolete keys, comments, a key that belongs to no option and a second
  // section, so that each kind can be followed through one write.
  WriteFile(
      "; settings\n"
      "[Options]\n"
      "Language=Deutsch\n"
      "MarginWidth=40\n"
      "FontSize=11\n"
      "; view toggles\n"
      "EnableWordWrap=1\n"
      "MarginLineNumbers=1\n"
      "StyleFilename=Dark\n"
      "UseSystemFont=0\n"
      "ObjectCreationAndModificationTimestamp=1\n"
      "[Quillet]\n"
      "Version=1.0\n");
  TQuilletOptionsContainer O;
  O.ReadIniFile();
  EXPECT_TRUE(O.EnableWordWrap);
  O.WriteIniFile();
  const QString Text = QString::fromUtf8(ReadFile());
  // The line break and the equals sign make this match a whole key, not a longer one that contains
  // the same words.
  for (const char* Gone : {"MarginWidth", "MarginLineNumbers", "UseSystemFont", "ObjectCreationAndModificationTimestamp"})
    EXPECT_FALSE(Text.contains("\n" + QLatin1String(Gone) + "=")) << Gone;
  EXPECT_FALSE(Text.contains("MainMenuSystemFont"));  // not stored
  // Existing keys keep their place and comments, with values rewritten: EnableWordWrap=1 becomes
  // True. Options not yet in the file follow the last existing key of the section, before
  // [Quillet].
  EXPECT_TRUE(Text.startsWith(
      "; settings\n[Options]\nLanguage=Deutsch\nFontSize=11\n; view toggles\nEnableWordWrap=True\n"
      "StyleFilename=Dark\nAnimationDuration=150\n"));
  EXPECT_TRUE(Text.endsWith("TimeFormat=HH24:MI:SS\n[Quillet]\nVersion=1.0\n"));
}

TEST_F(Options, AssignToStatusBarAndRegisteredTargets) {
  TQuilletOptionsContainer O;
  O.ReadIniFile();
  QStatusBar Bar;
  // With the system font chosen, AssignTo must leave the bar's font alone, so the font is kept for
  // comparison.
  const QFont Before = Bar.font();
  O.StatusBarUseSystemFont = true;
  O.AssignTo(&Bar);
  EXPECT_EQ(Bar.font(), Before);
  O.StatusBarUseSystemFont = false;
  O.StatusBarFontName = "DejaVu Sans";
  O.StatusBarFontSize = 10;
  O.AssignTo(&Bar);
  EXPECT_EQ(Bar.font().family(), "DejaVu Sans");
  EXPECT_EQ(Bar.font().pointSize(), 10);
  EXPECT_EQ(Bar.height(), 21);

  QLabel Label;
  // Must come before the registration below, since a label is an unknown target until then.
  EXPECT_THROW(O.AssignTo(&Label), EAssignError);
  // The callback returns true if it handled the object and false to decline it. Registration is
  // made on the class, not on O, and this test doesn't undo it.
  TOptionsContainer::RegisterAssignTarget([](const TOptionsContainer& Opt, QObject* Dest) {
    auto* L = qobject_cast<QLabel*>(Dest);
    if (L) L->setText(Opt.FontName);
    return L != nullptr;
  });
  O.AssignTo(&Label);
  EXPECT_EQ(Label.text(), O.FontName);
  EXPECT_FALSE(Label.text().isEmpty());
}

// Panels in the status bar's font fit the bar whole at any size: none is cut at its lower edge.
TEST_F(Options, StatusBarPanelsFitTheBar) {
  TQuilletOptionsContainer O;
  O.ReadIniFile();
  O.StatusBarUseSystemFont = false;
  O.StatusBarFontName = "DejaVu Sans";
  for (int Size : {6, 8, 10, 14, 20}) {
    SCOPED_TRACE(Size);
    QMainWindow W;
    auto* Bar = new QStatusBar(&W);
    W.setStatusBar(Bar);
    QList<QLabel*> Panels;
    for (int I = 0; I < 4; ++I) {
      // The accented capital and the descender use the full height of the font, so clipping at
      // either edge would matter.
      auto* Panel = new QLabel(QStringLiteral("Modified Êg"), Bar);
      // The last panel has stretch 1 and takes the remaining width.
      Bar->addWidget(Panel, I == 3 ? 1 : 0);
      Panels << Panel;
    }
    O.StatusBarFontSize = Size;
    O.AssignTo(Bar);
    W.resize(600, 300);
    W.show();
    // Lets the pending layout events run; the sizes measured below would otherwise be stale.
    QCoreApplication::processEvents();
    for (QLabel* Panel : Panels) {
      EXPECT_GE(Panel->height(), Panel->sizeHint().height());
      // QRect::bottom() is the last row inside the rectangle, so the lowest row allowed is height
      // - 1.
      EXPECT_LE(Panel->geometry().bottom(), Bar->height() - 1);
    }
  }
}

TEST_F(Options, AccessorKeepsOneInstance) {
  TQuilletOptionsContainer* A = OptionsContainer();
  EXPECT_EQ(A, OptionsContainer());
  EXPECT_EQ(A->FontSize, 0);  // nothing is loaded until ReadIniFile
  // Releases the shared instance; A must not be used after this.
  FreeOptionsContainer();
}

}  // namespace
