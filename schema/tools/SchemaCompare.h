#pragma once
// "Compare Schemas": two schemas chosen among the sessions of the open schema
// browser pages. For each, one query lists the objects, source lines,
// comments and column names of the ticked kinds in a tree per schema; then
// every row the other schema has too is removed from both trees, so each
// tree keeps only what the other lacks or has differently.

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QTabWidget;
class QTreeWidget;

namespace oradb {
class TOraQuery;
class TOraSession;
}  // namespace oradb

// The image indexes of the object kinds, shared with the object search.
struct TKindImages {
  const char* Kind;  // "table", "view", ... as in ":img_idx_<kind>_root"
  int Root;
  int Child;
};
const QList<TKindImages>& KindImages();
// Binds every image parameter the query's text has.
void BindKindImages(oradb::TOraQuery& Query);

// The fourteen compare texts in check-box order: the captions and the texts.
QStringList SchemaCompareCaptions();
QString SchemaCompareText(int Index);
// The ticked texts joined by " UNION ALL " and ordered; empty when none is ticked.
QString SchemaCompareSQL(const QList<bool>& Ticked);

// Fills a tree from an open query: a group node per run of OBJECT_TYPE.
void FillCompareTree(QTreeWidget* Tree, oradb::TOraQuery& Query);
// Removes from both trees the rows the other has too (text and result equal,
// one for one, within the paired groups of one type), then captions each
// group "%s [%d]" and drops the empty ones. Step runs after each group of Tree1.
void CompareTrees(QTreeWidget* Tree1, QTreeWidget* Tree2, const std::function<void(int)>& Step = {});

class TSchemaCompareForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TSchemaCompareForm(QWidget* Parent = nullptr);
  ~TSchemaCompareForm() override;
  // Keeps the sessions and lists them ("%s@%s", user and server) on both sides.
  void Open(const QList<oradb::TOraSession*>& Sessions);
  // Chooses the session at Index for side 0 or 1; compares when both have one.
  void SelectSchema(int Side, int Index);
  void Compare();

  QComboBox* SchemaComboBox[2] = {};
  QCheckBox* KindCheckBox[14] = {};
  QTabWidget* PageControl = nullptr;
  QTreeWidget* Tree[2] = {};
  QProgressBar* ProgressBar = nullptr;

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  QList<QPointer<oradb::TOraSession>> FSessions;
  std::unique_ptr<oradb::TOraQuery> FQuery[2];
  QString FUserName[2];
};

TSchemaCompareForm* SchemaCompareForm();
