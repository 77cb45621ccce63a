#pragma once
// The base of every page of the options dialog. A page is made on its entry's
// first showing: the constructor builds its controls, Init fills fixed item
// lists and previews, GetData copies the option values into the controls.
// PutData copies the controls back; the dialog calls it for every page it
// made when it closes with OK, and never otherwise.
//
// Most controls are bound to one option through the helpers below, which also
// record how the value travels both ways; a page overrides Init, GetData or
// PutData only for what a binding cannot say.

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QBoxLayout;
class TQuilletOptionsContainer;

// The options object the pages edit.
TQuilletOptionsContainer& PageOptions();
// A text of the catalogue of constants, or Fallback when the catalogue lacks it.
QString CatalogueConstant(const char* Name, const char* Fallback);

class QComboBox;
class QLabel;
class QToolButton;
class TVXCheckBox;
class TVXComboBox;
class TVXEdit;

// A label that shows a font in its own face as "Name Sizept", with a button
// beside it (hint "Select a font") that opens the font dialog.
class TFontLabel : public QWidget {
  Q_OBJECT
 public:
  explicit TFontLabel(QWidget* Parent = nullptr);
  QString FontName() const { return FName; }
  int FontSize() const { return FSize; }
  void SetLabelFont(const QString& Name, int Size);
  QString Text() const;
  QLabel* Label() const { return FLabel; }
  QToolButton* Button() const { return FButton; }

 signals:
  void FontChosen();

 private:
  QLabel* FLabel;
  QToolButton* FButton;
  QString FName;
  int FSize = 0;
};

class TOptionsFrame : public QFrame {
  Q_OBJECT
 public:
  // AOwner is the options form; the page is placed in its page area.
  explicit TOptionsFrame(QWidget* AOwner);
  QWidget* FOwnerForm;

  virtual void Init() {}
  virtual void GetData();
  virtual void PutData();

  // The value of a number edit: its decimal number, or Fallback when it holds none.
  static int NumberOf(const TVXEdit* Edit, int Fallback);

 protected:
  QBoxLayout* Layout() const { return FLayout; }
  // Controls placed from the top, each bound to one option.
  TVXCheckBox* AddCheckBox(const QString& Caption, bool* Target);
  TVXEdit* AddNumberEdit(const QString& Caption, int* Target, int Fallback);
  // A drop-down list that stores its item's position; a stored value outside
  // the list shows no item.
  TVXComboBox* AddList(const QString& Caption, const QStringList& Items, int* Target);
  // An editable combo box whose text is stored as typed.
  TVXComboBox* AddEditableCombo(const QString& Caption, const QStringList& Items, QString* Target);
  QComboBox* AddColorBox(const QString& Caption, QString* Target);
  TFontLabel* AddFontLabel(const QString& Caption, QString* Name, int* Size);
  QLabel* AddLabel(const QString& Text);
  // Runs on GetData / PutData after the bindings.
  void OnGetData(std::function<void()> F) { FGetters.push_back(std::move(F)); }
  void OnPutData(std::function<void()> F) { FPutters.push_back(std::move(F)); }
  // Places the next controls into Target instead of the page itself.
  void SetTarget(QBoxLayout* Target) { FTarget = Target; }

 private:
  QBoxLayout* FLayout;
  QBoxLayout* FTarget;
  std::vector<std::function<void()>> FGetters;
  std::vector<std::function<void()>> FPutters;
};
