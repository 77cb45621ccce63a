#pragma once
// The check for a newer version and its download dialog. The home server's
// address is a setting (key "UpdateServer" of section "Quillet" in the ini
// file) and must be an https:// address; the check and the download talk
// HTTPS only. A download is saved where the user says and never run.

#include "common/Dialog.h"

#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QNetworkReply;
class QProgressBar;
class QPushButton;

QString GetUpdateServer();

// One GET of a short reply over HTTPS (at most 65,536 bytes). The text between
// the first "<p>" and the next "</p>" when the reply holds "<p>", else the
// whole reply. False with Error set when the address is not https or the
// request fails.
bool GetURLText(const QString& URL, QString& Text, QString& Error);
QString GetURLText(const QString& URL);  // empty on any failure
QString ReplyText(const QByteArray& Reply);
// A reply names a new version unless it is blank or equals Version exactly.
bool IsNewVersionReply(const QString& Reply, const QString& Version);

// Asks the home server for the current version and offers its download.
// Every failure is shown in an error box and changes nothing.
void CheckForUpdates(const QString& AppName, const QString& Version);

class TDownloadURLDialog : public TDialog {
 public:
  explicit TDownloadURLDialog(QWidget* AOwner = nullptr);
  ~TDownloadURLDialog() override;

  // Asks where to save and downloads there; answers the file name, or an
  // empty text when the user cancelled or the download failed (a partial
  // file is removed).
  QString Open(const QString& DefaultFileName, const QString& DownloadURL);

  QLabel* InformationLabel;
  QProgressBar* ProgressBar;
  QPushButton* Button;
  QAction* CancelAction;
  QAction* OKAction;

 private:
  void BindButton(QAction* Action);
  void CancelActionExecute();

  bool FCancel = false;
  QPointer<QNetworkReply> FReply;
};

// The single download dialog, made on first use.
TDownloadURLDialog* DownloadURLDialog();
