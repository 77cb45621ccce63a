#pragma once
// The named text catalogues of the program and the translation of forms from
// language files ("<Language>.lng" in the "Languages" folder beside the
// executable: one ini section per form or frame, keyed by objectNames).

#include "common/MultiStringHolder.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

class TLanguageDataModule : public QObject {
 public:
  TLanguageDataModule();
  ~TLanguageDataModule() override;

  TVXMultiStringHolder* YesOrNoMultiStringHolder;
  TVXMultiStringHolder* MessageMultiStringHolder;
  TVXMultiStringHolder* ErrorMessageMultiStringHolder;
  TVXMultiStringHolder* WarningMessageMultiStringHolder;
  TVXMultiStringHolder* ConstantMultiStringHolder;
  TVXMultiStringHolder* FileTypesMultiStringHolder;
  TVXMultiStringHolder* ConvertConstantMultiStringHolder;
  TVXMultiStringHolder* TidewellMultiStringHolder;

  // The item's lines joined with line breaks and trimmed at both ends; an
  // unknown name raises EVXMultiStringHolderException.
  QString GetYesOrNoMessage(const QString& Name) const;
  QString GetMessage(const QString& Name) const;
  QString GetErrorMessage(const QString& Name) const;
  QString GetWarningMessage(const QString& Name) const;
  QString GetConstant(const QString& Name) const;
  QString GetFileTypes(const QString& Name) const;
  QString GetConvertConstant(const QString& Name) const;
  QString GetTidewell(const QString& Name) const;

  // A NUL-terminated copy of GetConstant(Name), owned by the module.
  const char16_t* GetPConstant(const QString& Name);

 private:
  void FillCatalogues();
  static QString Text(const TVXMultiStringHolder* Holder, const QString& Name);

  std::vector<std::unique_ptr<char16_t[]>> FHookedConstantsList;
};

// The one module, made on first use.
TLanguageDataModule* LanguageDataModule();

// Key "Language" of section "Options" of the ini file, Default when missing.
QString GetSelectedLanguage(const QString& Default);

// Translates a form or frame and what it holds from the language file. An
// empty Language means the selected one; a language name that is not a bare
// file name (a path separator, "..") is ignored.
void UpdateLanguage(QWidget* Control, const QString& Language);

// The folder of language files: "Languages" beside the executable, unless
// pointed elsewhere (tests; an empty name restores the default).
QString GetLanguagesFolder();
void SetLanguagesFolder(const QString& Folder);

// A name taken from settings that must stay a plain file name in its folder.
bool IsBareFileName(const QString& Name);
