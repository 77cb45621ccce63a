/*
 * Checks how objects described by a property table are loaded from and saved to an ini file. A
 * sample class with one member per supported kind supplies the table, and TIniPersist walks it in
 * both directions. The tests cover missing keys, readable values, unreadable values, a full round
 * trip and a property whose kind can't be converted. The fixture supplies the ini path and the
 * file writer that the tests share.
 */
#include "TempIni.h"

#include "common/IniFile.h"
#include "common/IniPersist.h"

#include <QLocale>

namespace {

enum class TCaret { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };

// A class of every kind the persistence handles, with one plain field.
class TSample : public TIniPersistent {
 public:
  int Count = 0;
  qint64 Big = 0;
  bool Flag = false;
  bool FieldFlag = false;
  QChar Letter;
  QString Text;
  double Ratio = 0;
  TCaret Caret = TCaret::ctVerticalLine;
  unsigned Styles = 0;

  // The table is built once and never resized afterwards, so the returned pointers into it stay
  // valid for the life of the program and are shared by all instances.
  std::vector<const TIniProperty*> IniProperties() const override {
    static const std::vector<TIniProperty> Table = [] {
      std::vector<TIniProperty> T{
          IniProperty(&TSample::Count, IniValueAttribute("S", "Count", "5")),
          IniProperty(&TSample::Big, IniValueAttribute("S", "Big", "-1")),
          IniProperty(&TSample::Flag, IniValueAttribute("S", "Flag", true)),
          IniProperty(&TSample::FieldFlag, IniValueAttribute("S", "FieldFlag", true)),
          IniProperty(&TSample::Letter, IniValueAttribute("S", "Letter", "x")),
          IniProperty(&TSample::Text, IniValueAttribute("S", "Text", "dflt")),
          IniProperty(&TSample::Ratio, IniValueAttribute("S", "Ratio", "0.5")),
          IniEnumProperty(&TSample::Caret, IniValueAttribute("S", "Caret", "ctBlock"),
                          {"ctVerticalLine", "ctHorizontalLine", "ctHalfBlock", "ctBlock"}),
          IniSetProperty(&TSample::Styles, IniValueAttribute("S", "Styles", "fsBold"),
                         {"fsBold", "fsItalic", "fsUnderline"}),
      };
      // Index 3 is the FieldFlag row. Inserting a row above it would move the mark to another
      // property.
      T[3].IsField = true;
      return T;
    }();
    std::vector<const TIniProperty*> List;
    for (const TIniProperty& P : Table) List.push_back(&P);
    return List;
  }
};

using IniPersist = TempIniTest;

TEST_F(IniPersist, EveryKindLoadsWithDefaultsAndFallbacks) {
  TSample Missing;
  TIniPersist::Load(IniName, Missing);
  EXPECT_EQ(Missing.Count, 5);
  EXPECT_EQ(Missing.Big, -1);
  EXPECT_TRUE(Missing.Flag);
  EXPECT_EQ(Missing.Letter, u'x');
  EXPECT_EQ(Missing.Text, "dflt");
  EXPECT_DOUBLE_EQ(Missing.Ratio, 0.5);
  EXPECT_EQ(Missing.Caret, TCaret::ctBlock);
  // A set is stored as bits in the order of its name list, so fsBold is bit 0, value 1.
  EXPECT_EQ(Missing.Styles, 1u);

  // Count uses the $ prefix for hexadecimal, so $1F gives 31. The enum name differs in case from
  // the table and is still matched.
  WriteFile("[S]\nCount=$1F\nBig=9000000000\nFlag=1\nFieldFlag=0\nLetter=\nText=\nRatio=2.25\n"
            "Caret=cthalfblock\nStyles=[fsItalic,fsUnderline]\n");
  TSample Read;
  TIniPersist::Load(IniName, Read);
  EXPECT_EQ(Read.Count, 31);
  EXPECT_EQ(Read.Big, 9000000000);
  EXPECT_TRUE(Read.Flag);
  EXPECT_FALSE(Read.FieldFlag);  // a number still reads as a Boolean
  EXPECT_TRUE(Read.Letter.isNull());
  EXPECT_EQ(Read.Text, "");  // present but empty is not missing
  EXPECT_DOUBLE_EQ(Read.Ratio, 2.25);
  EXPECT_EQ(Read.Caret, TCaret::ctHalfBlock);
  // fsItalic is 2 and fsUnderline is 4, which makes 6; the square brackets around the list are
  // accepted.
  EXPECT_EQ(Read.Styles, 6u);

  // The keys exist but their text doesn't convert, so each member gets its declared default. An
  // empty number counts as unreadable, unlike the empty string above.
  WriteFile("[S]\nCount=\nBig=abc\nFlag=maybe\nRatio=x\nCaret=ctNone\nStyles=fsStrikeOut\n");
  TSample Bad;
  TIniPersist::Load(IniName, Bad);
  EXPECT_EQ(Bad.Count, 5);
  EXPECT_EQ(Bad.Big, -1);
  EXPECT_TRUE(Bad.Flag);
  EXPECT_DOUBLE_EQ(Bad.Ratio, 0.5);
  EXPECT_EQ(Bad.Caret, TCaret::ctBlock);
  EXPECT_EQ(Bad.Styles, 1u);
}

TEST_F(IniPersist, SaveWritesEveryKeyAndReadsBack) {
  TSample A;
  A.Count = -7;
  A.Big = 1234567890123;
  A.Flag = false;
  A.FieldFlag = true;
  A.Letter = u'Q';
  A.Text = " spaced ";
  A.Ratio = 3.5;
  A.Caret = TCaret::ctHorizontalLine;
  A.Styles = 5;
  TIniPersist::Save(IniName, A);
  const TBigIniFile Ini(IniName);
  EXPECT_EQ(Ini.ReadString("S", "Flag", ""), "False");
  EXPECT_EQ(Ini.ReadString("S", "FieldFlag", ""), "True");
  EXPECT_EQ(Ini.ReadString("S", "Caret", ""), "ctHorizontalLine");
  EXPECT_EQ(Ini.ReadString("S", "Styles", ""), "fsBold,fsUnderline");
  // The fraction is written with the locale's decimal separator, so a fixed "3.5" here would fail
  // on some systems.
  EXPECT_EQ(Ini.ReadString("S", "Ratio", ""), QLocale().toString(3.5));
  TSample B;
  TIniPersist::Load(IniName, B);
  // Comparing through the table brings a newly added property into the round trip without a new
  // line here.
  for (const TIniProperty* P : A.IniProperties())
    EXPECT_EQ(P->Get(B), P->Get(A)) << P->Attribute.Name().toStdString();
}

TEST_F(IniPersist, UnsupportedKindRaises) {
  // Built from the attribute alone, not through a helper such as IniProperty, so conversion raises
  // in both directions.
  TIniProperty P(IniValueAttribute("S", "K", "1"));
  QVariant V;
  EXPECT_THROW(TIniPersist::TextToValue(P, "1", V), EIniPersist);
  EXPECT_THROW(TIniPersist::ValueToText(P, V), EIniPersist);
}

}  // namespace
