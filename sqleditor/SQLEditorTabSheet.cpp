#include "sqleditor/SQLEditorTabSheet.h"

#include "common/OptionsContainer.h"
#include "controls/StyleUtils.h"
#include "editor/InkEditOptions.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QFontDatabase>
#include <QFrame>
#include <QVBoxLayout>

TSQLEditorTabSheetFrame::TSQLEditorTabSheetFrame(QWidget* AOwner) : QWidget(AOwner) {
  auto* Outer = new QVBoxLayout(this);
  Outer->setContentsMargins(0, 0, 0, 0);
  Panel = new QFrame(this);
  Panel->setObjectName(QStringLiteral("Panel"));
  Panel->setFrameShape(QFrame::NoFrame);
  Outer->addWidget(Panel);
  auto* Inner = new QVBoxLayout(Panel);
  OraInkEdit = new TVXOraInkEdit(Panel);
  OraInkEdit->setObjectName(QStringLiteral("OraInkEdit"));
  QFont Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  Font.setPixelSize(13);
  OraInkEdit->SetFont(Font);
  OraInkEdit->RightEdge().SetPosition(OptionsContainer()->MarginRightMargin);
  OraInkEdit->SetWantTabs(true);
  Inner->addWidget(OraInkEdit);
  OraInkEdit->OnRightEdgeMouseUp = [this](TCustomInkEdit*) { OraInkEditRightEdgeMouseUp(); };
  UpdateOptionsAndStyles(GetStyledRightPadding());
}

void TSQLEditorTabSheetFrame::UpdateOptionsAndStyles(int Right) {
  Panel->layout()->setContentsMargins(1, 1, Right, 2);
}

bool TSQLEditorTabSheetFrame::MinimapVisible() const { return OraInkEdit->Minimap().Visible(); }

void TSQLEditorTabSheetFrame::SetMinimapVisible(bool Value) {
  OraInkEdit->Minimap().SetVisible(Value);
  UpdateOptionsAndStyles(GetStyledRightPadding());
}

void TSQLEditorTabSheetFrame::OraInkEditRightEdgeMouseUp() {
  OptionsContainer()->MarginRightMargin = OraInkEdit->RightEdge().Position();
}
