#include "common/Dialog.h"

#include "common/LanguageDataModule.h"

#include <QKeyEvent>

TDialog::TDialog(QWidget* AOwner) : QDialog(AOwner) {}

void TDialog::StoreDesignedSize() {
  OrigWidth = width();
  OrigHeight = height();
}

void TDialog::showEvent(QShowEvent* Event) {
  if (OrigWidth == 0 && OrigHeight == 0) StoreDesignedSize();
  UpdateLanguage(this, QString());
  QDialog::showEvent(Event);
}

void TDialog::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    Event->accept();
    reject();
    return;
  }
  QDialog::keyPressEvent(Event);
}
