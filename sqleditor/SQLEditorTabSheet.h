#pragma once
// The frame on one document tab of an SQL editor page: a panel holding the
// document's editor.

#include <QWidget>

class QFrame;
class TInkCompletionProposal;
class TVXOraInkEdit;

class TSQLEditorTabSheetFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TSQLEditorTabSheetFrame(QWidget* AOwner = nullptr);

  QFrame* Panel = nullptr;
  TVXOraInkEdit* OraInkEdit = nullptr;
  // Word completion from the document's words and the SQL keywords.
  TInkCompletionProposal* InkCompletionProposal = nullptr;
  // Fills the word list; false leaves the popup closed (no words).
  bool InkCompletionProposalExecute();

  // Right padding of the panel and the editor's style.
  void UpdateOptionsAndStyles(int Right);
  bool MinimapVisible() const;
  void SetMinimapVisible(bool Value);
  // Releasing the dragged right edge stores its column as the right margin option.
  void OraInkEditRightEdgeMouseUp();
};
