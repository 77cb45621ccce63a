/*
 * Checks the message catalogues and the translation of forms from language files. Catalogue
 * getters find an item by name in a string holder and return its joined, trimmed lines.
 * UpdateLanguage takes the section named after the form's object name and applies its keys to the
 * child components by their object names, with suffixes for shortcuts, hints, radio items and tree
 * columns. The Translation fixture redirects the languages folder into a temporary directory and
 * resets it afterwards, because that folder is a setting shared beyond a single test.
 */
#include "TempIni.h"

#include "common/Dialog.h"
#include "common/IniFile.h"
#include "common/LanguageDataModule.h"
#include "common/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

TEST(Catalogues, LookupIgnoresCaseAndTrims) {
  TLanguageDataModule* M = LanguageDataModule();
  using Getter = QString (TLanguageDataModule::*)(const QString&) const;
  // Each row holds a pointer to a getter, so one loop can cover several catalogues. The names vary
  // in case and outer blanks on purpose.
  const struct { Getter Get; const char* Name; const char* Text; } Cases[] = {
      {&TLanguageDataModule::GetYesOrNoMessage, "savechanges", "Save changes?"},
      {&TLanguageDataModule::GetYesOrNoMessage, " DOCUMENTTIMECHANGED ", "Document %s's time/date changed. Reload?"},
      {&TLanguageDataModule::GetMessage, "LatestVersion", "You are using the latest version."},
      {&TLanguageDataModule::GetErrorMessage, "filenotfound", "File '%s' not found."},
      {&TLanguageDataModule::GetWarningMessage, "FileAccessError", "File %s access error."},
      {&TLanguageDataModule::GetConstant, "previewpage", "Page: %d"},  // stored with a leading blank
      {&TLanguageDataModule::GetConstant, "SearchFor", "Search for '%s'"},
      {&TLanguageDataModule::GetConstant, "SMsgDlgNoToAll", "N&o to All"},
      {&TLanguageDataModule::GetFileTypes, "zip", "Zip Files (*.zip)|*.zip"},
      {&TLanguageDataModule::GetFileTypes, "SQL", "SQL Files (*.sql)"},
      {&TLanguageDataModule::GetConvertConstant, "NauticalMiles", "Nautical Miles"},
      {&TLanguageDataModule::GetTidewell, "beforeandor", "Before AND/OR"},
  };
  for (const auto& C : Cases) EXPECT_EQ((M->*C.Get)(C.Name), C.Text) << C.Name;
  // The counts are exact, so adding or removing a catalogue entry means changing the number here
  // too.
  EXPECT_EQ(M->ConstantMultiStringHolder->MultipleStrings().Count(), 126);
  EXPECT_EQ(M->FileTypesMultiStringHolder->MultipleStrings().Count(), 60);
  EXPECT_EQ(M->ConvertConstantMultiStringHolder->MultipleStrings().Count(), 142);
  EXPECT_EQ(M->TidewellMultiStringHolder->MultipleStrings().Count(), 15);
  // The getter returns a pointer to UTF-16 text, which fromUtf16 reads up to the terminating zero.
  EXPECT_EQ(QString::fromUtf16(M->GetPConstant("SaveAs")), "Save As");
  // An unknown name raises instead of giving an empty text, and the message quotes the name as it
  // was asked for.
  try {
    M->GetMessage("NoSuchItem");
    FAIL() << "no exception";
  } catch (const EVXMultiStringHolderException& E) {
    EXPECT_STREQ(E.what(), "No item found with name \"NoSuchItem\"");
  }
}

TEST(Catalogues, ItemNamesAreTrimmedAndUnique) {
  TVXMultiStringHolder H;
  auto* A = H.MultipleStrings().Add();
  A->SetName("  SaveChanges ");
  EXPECT_EQ(A->Name(), "SaveChanges");
  A->Strings() << "" << "  first line" << "second line  " << "";
  EXPECT_EQ(H.GetItemByName("SAVECHANGES"), A);
  // Inserting at 0 moves A to index 1. The new item has no name yet, so its display name is a
  // placeholder while Name() stays empty.
  auto* B = H.MultipleStrings().Insert(0);
  EXPECT_EQ(H.MultipleStrings().Items(0), B);
  EXPECT_EQ(B->DisplayName(), "(unnamed)");
  EXPECT_THROW(B->SetName("savechanges"), EVXMultiStringHolderException);
  // The duplicate check doesn't skip the item being renamed, so setting a name it already has
  // raises as well.
  EXPECT_THROW(A->SetName("SaveChanges"), EVXMultiStringHolderException);  // itself included
  B->SetName("Other");
  // Blanks trim to an empty name, which is accepted and clears the earlier "Other".
  B->SetName("   ");
  EXPECT_EQ(B->Name(), "");
  // A getter joins the lines and trims the ends.
  TLanguageDataModule M;
  auto* Item = M.MessageMultiStringHolder->MultipleStrings().Add();
  Item->SetName("Lines");
  Item->Strings() = A->Strings();
  // The four lines join to "\n  first line\nsecond line  \n". Trimming the whole then removes the
  // outer line breaks and blanks, while the break in the middle stays.
  EXPECT_EQ(M.GetMessage("lines"), "first line\nsecond line");
}

// Gives each test its own empty Languages folder inside the temporary directory. The override is
// set after the base SetUp, which has to provide Dir first, and is cleared before the base
// TearDown.
class Translation : public TempIniTest {
 protected:
  void SetUp() override {
    TempIniTest::SetUp();
    ASSERT_TRUE(QDir(Dir.path()).mkpath("Languages"));
    SetLanguagesFolder(Dir.filePath("Languages"));
  }
  void TearDown() override {
    SetLanguagesFolder(QString());
    TempIniTest::TearDown();
  }
  // Language files are UTF-16 little-endian with a byte-order mark.
  void WriteLanguage(const QString& Name, const QString& Text) {
    QFile F(Dir.filePath("Languages/" + Name + ".lng"));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    QByteArray Bytes("\xFF\xFE", 2);
    // Writes the low byte first to match the mark above: Ü, U+00DC, becomes the bytes DC 00.
    for (QChar C : Text) Bytes.append(char(C.unicode() & 0xFF)).append(char(C.unicode() >> 8));
    F.write(Bytes);
  }
};

// Creates a named child and adds it to the parent's layout if there is one. The object name
// matters because it is the key looked up in the language file; the parent owns the widget.
template <class T>
T* Make(QWidget* Parent, const char* Name) {
  auto* W = new T(Parent);
  W->setObjectName(Name);
  if (Parent->layout()) Parent->layout()->addWidget(W);
  return W;
}

TEST_F(Translation, TranslatesComponentsByClass) {
  // Plain keys carry captions, ":s" a shortcut, ":h" a hint and ":1" a tree column, while a digit
  // right after a radio group's name numbers an item. ChildLabel appears in both sections to show
  // which windows a call reaches.
  WriteLanguage("Deutsch", QString::fromUtf8(
      "[TestForm]\n"
      "Caption=Testformular\n"
      "OkButton=Übernehmen\n"
      "NameLabel=Name:\n"
      "InnerLabel=Innen\n"
      "CaseCheckBox=Groß/klein\n"
      "OptionsGroupBox=Optionen\n"
      "SourceTabSheet=Quelltext\n"
      "FindAction=Suchen\n"
      "FindAction:s=Ctrl+Shift+F\n"
      "FindAction:h=Text suchen\n"
      "IconAction=Symbol\n"
      "IconAction:h=Nur Symbol\n"
      "WhenRadioGroup=Wann\n"
      "WhenRadioGroup0=Vorher\n"
      "WhenRadioGroup1=Nachher\n"
      "WhenRadioGroup3=Nie\n"
      "EmptyRadioGroup=Leer\n"
      "EmptyRadioGroup1=Unerreichbar\n"
      "ObjectTree:h=Objekte\n"
      "ObjectTree:1=Typ\n"
      "ChildLabel=Nicht hier\n"
      "[ChildDialog]\n"
      "ChildLabel=Kind\n"));
  QWidget Form;
  Form.setObjectName("TestForm");
  Form.setWindowTitle("Test Form");
  new QVBoxLayout(&Form);
  auto* Ok = Make<QPushButton>(&Form, "OkButton");
  Ok->setText("OK");
  auto* Name = Make<QLabel>(&Form, "NameLabel");
  // No key exists for this label, so its designed text must survive.
  auto* Untouched = Make<QLabel>(&Form, "UntouchedLabel");
  Untouched->setText("Designed");
  auto* Inner = Make<QWidget>(&Form, "InnerPanel");
  auto* InnerLabel = new QLabel(Inner);
  InnerLabel->setObjectName("InnerLabel");
  auto* Case = Make<QCheckBox>(&Form, "CaseCheckBox");
  auto* Group = Make<QGroupBox>(&Form, "OptionsGroupBox");
  auto* Tabs = Make<QTabWidget>(&Form, "PageControl");
  // Created without a parent because addTab hands the page to the tab widget.
  auto* Page = new QWidget;
  Page->setObjectName("SourceTabSheet");
  Tabs->addTab(Page, "Source");
  auto* Find = new QAction("Find", &Form);
  Find->setObjectName("FindAction");
  auto* Icon = new QAction(&Form);
  Icon->setObjectName("IconAction");
  auto* When = Make<TVXRadioGroup>(&Form, "WhenRadioGroup");
  // The language file has items 0, 1 and 3. Reading stops at the gap, so "Nie" is never reached
  // and the designed third item disappears: three items become two.
  When->SetItems({"Before", "After", "Instead"});
  auto* Empty = Make<TVXRadioGroup>(&Form, "EmptyRadioGroup");
  // Item 0 is missing here, so the same rule leaves the group with no items at all, even though
  // item 1 is present.
  Empty->SetItems({"One"});
  auto* Tree = Make<QTreeWidget>(&Form, "ObjectTree");
  Tree->setHeaderLabels({"Name", "Type"});
  auto* Child = new QDialog(&Form);
  Child->setObjectName("ChildDialog");
  auto* ChildLabel = new QLabel("Child", Child);
  ChildLabel->setObjectName("ChildLabel");

  UpdateLanguage(&Form, "Deutsch");

  EXPECT_EQ(Form.windowTitle(), "Testformular");
  EXPECT_EQ(Ok->text(), QString::fromUtf8("Übernehmen"));
  EXPECT_EQ(Name->text(), "Name:");
  EXPECT_EQ(Untouched->text(), "Designed");
  EXPECT_EQ(InnerLabel->text(), "Innen");
  // A check box caption gains a leading blank and a group box title one on each side, although the
  // file has none; the radio group title below stays as written.
  EXPECT_EQ(Case->text(), QString::fromUtf8(" Groß/klein"));
  EXPECT_EQ(Group->title(), " Optionen ");
  EXPECT_EQ(Tabs->tabText(0), "Quelltext");
  EXPECT_EQ(Find->text(), "Suchen");
  EXPECT_EQ(Find->shortcut(), QKeySequence("Ctrl+Shift+F"));
  EXPECT_EQ(Find->toolTip(), "Text suchen");
  // The file does have a caption for this action, but an action designed without text keeps none.
  // Its hint is applied all the same.
  EXPECT_EQ(Icon->text(), "");  // no caption to translate
  EXPECT_EQ(Icon->toolTip(), "Nur Symbol");
  EXPECT_EQ(When->title(), "Wann");
  EXPECT_EQ(When->Items(), QStringList({"Vorher", "Nachher"}));
  EXPECT_EQ(Empty->title(), "Leer");
  EXPECT_TRUE(Empty->Items().isEmpty());
  EXPECT_EQ(Tree->toolTip(), "Objekte");
  // Column 0 has no key and keeps its designed header.
  EXPECT_EQ(Tree->headerItem()->text(0), "Name");
  EXPECT_EQ(Tree->headerItem()->text(1), "Typ");
  EXPECT_EQ(ChildLabel->text(), "Child");  // a separate window has its own section
}

TEST_F(Translation, LanguageComesFromTheIniAndMustBeABareName) {
  WriteLanguage("Deutsch", "[TestDialog]\nCaption=Dialog\nOkButton=Gut\n");
  ASSERT_TRUE(QDir(Dir.path()).mkpath("Other"));
  // A real language file outside the folder, so an unchanged caption comes from refusing the path
  // and not from an absent file.
  QFile::copy(Dir.filePath("Languages/Deutsch.lng"), Dir.filePath("Other/Evil.lng"));
  TDialog Dialog;
  Dialog.setObjectName("TestDialog");
  Dialog.setWindowTitle("Designed");
  auto* Ok = new QPushButton("OK", &Dialog);
  Ok->setObjectName("OkButton");
  // The first three are not bare names; the last is one, but has no file. All leave the dialog
  // untouched without raising.
  for (const char* Bad : {"../Other/Evil", "..", "Other/Evil", "Missing"}) {
    UpdateLanguage(&Dialog, Bad);
    EXPECT_EQ(Dialog.windowTitle(), "Designed") << Bad;
  }
  UpdateLanguage(&Dialog, QString());  // no language chosen
  EXPECT_EQ(Dialog.windowTitle(), "Designed");
  {
    // The inner block destroys this object before the language is read back from the file.
    TBigIniFile Ini(IniName);
    Ini.WriteString("Options", "Language", "Deutsch");
  }
  // The stored value wins over the argument.
  EXPECT_EQ(GetSelectedLanguage("x"), "Deutsch");
  Dialog.show();  // a dialog translates itself when shown
  EXPECT_EQ(Dialog.windowTitle(), "Dialog");
  EXPECT_EQ(Ok->text(), "Gut");
  EXPECT_GT(Dialog.OrigWidth, 0);
  // Escape must both hide the dialog and leave it with the rejected result.
  QTest::keyClick(&Dialog, Qt::Key_Escape);
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
}

}  // namespace
