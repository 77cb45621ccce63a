#include "common/Dialog.h"

#include "common/LanguageDataModule.h"

#include <QKeyEvent>
#include <QScreen>

TDialog::TDialog(QWidget* AOwner, Qt::WindowFlags Flags) : QDialog(AOwner, Flags) {}

void TDialog::StoreDesignedSize() {
  OrigWidth = width();
  OrigHeight = height();
}

void TDialog::showEvent(QShowEvent* Event) {
  if (OrigWidth == 0 && OrigHeight == 0) StoreDesignedSize();
  UpdateLanguage(this, QString());
  FitToLayout();
  QDialog::showEvent(Event);
}

void TDialog::FitToLayout() {
  // A size set at design time is kept when the layout fits in it; a larger
  // font or a longer translation grows the dialog instead of cramping it,
  // up to the screen it opens on.
  QSize Wanted = size().expandedTo(sizeHint()).expandedTo(minimumSizeHint());
  if (const QScreen* Screen = screen()) Wanted = Wanted.boundedTo(Screen->availableGeometry().size());
  if (Wanted != size()) resize(Wanted);
}

void TDialog::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    Event->accept();
    reject();
    return;
  }
  QDialog::keyPressEvent(Event);
}
