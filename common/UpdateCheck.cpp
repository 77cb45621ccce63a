/*
 * Asks the configured server whether a newer version exists and, if the user agrees, downloads its
 * zip file. CheckForUpdates drives it: it reads the server from the ini file, fetches a short text
 * with GetURLText, compares it with the given version and passes the download address to the
 * shared dialog. Both transfers take https addresses only and wait in a local event loop, so they
 * look synchronous to the caller while events are still handled. TDownloadURLDialog writes chunks
 * into a TFileSaver as they arrive and commits only after a complete transfer.
 */
#include "common/UpdateCheck.h"

#include "common/FileDialogs.h"
#include "common/FileSave.h"
#include "common/GeneralLib.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"

#include <QAction>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr qint64 KMaxReply = 65536;
constexpr int KTimeoutMs = 20000;

bool IsHttpsUrl(const QUrl& Url) { return Url.isValid() && Url.scheme().compare(u"https", Qt::CaseInsensitive) == 0; }

QNetworkRequest MakeRequest(const QUrl& Url) {
  QNetworkRequest Request(Url);
  Request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // Redirects may not leave HTTPS.
  Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // Counts time without any data arriving, not the whole transfer, so a slow download that keeps
  // moving is not cut after 20 seconds.
  Request.setTransferTimeout(KTimeoutMs);
  return Request;
}

TDownloadURLDialog*& DialogInstance() {
  static TDownloadURLDialog* Dialog = nullptr;
  return Dialog;
}

}  // namespace

QString GetUpdateServer() {
  const TBigIniFile Ini(GetIniFilename());
  return Ini.ReadString(QStringLiteral("Quillet"), QStringLiteral("UpdateServer"), QString()).trimmed();
}

QString ReplyText(const QByteArray& Reply) {
  auto Decode = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString Text = Decode(Reply);
  if (Decode.hasError()) Text = QString::fromLatin1(Reply);
  const qsizetype Open = Text.indexOf(QLatin1String("<p>"));
  if (Open < 0) return Text;
  // With "1.2" between the two tags at the start of the reply, Open is 0 and Close is 6, so 6 - 0
  // - 3 = 3 characters are taken from position 3. An opening tag without its end gives an empty
  // text, which IsNewVersionReply treats as no new version.
  const qsizetype Close = Text.indexOf(QLatin1String("</p>"), Open + 3);
  return Close < 0 ? QString() : Text.mid(Open + 3, Close - Open - 3);
}

bool IsNewVersionReply(const QString& Reply, const QString& Version) {
  return !Reply.trimmed().isEmpty() && Reply != Version;
}

bool GetURLText(const QString& URL, QString& Text, QString& Error) {
  Text.clear();
  const QUrl Url(URL);
  if (!IsHttpsUrl(Url)) {
    Error = QStringLiteral("Only https:// addresses are used: %1").arg(URL);
    return false;
  }
  QNetworkAccessManager Manager;
  QNetworkReply* Reply = Manager.get(MakeRequest(Url));
  QByteArray Bytes;
  QEventLoop Loop;
  QObject::connect(Reply, &QNetworkReply::readyRead, &Loop, [&] {
    Bytes += Reply->read(KMaxReply - Bytes.size());
    if (Bytes.size() >= KMaxReply) Loop.quit();  // a longer reply is cut here
  });
  QObject::connect(Reply, &QNetworkReply::finished, &Loop, &QEventLoop::quit);
  // A reply that has already finished will not signal again, and waiting for it would hang.
  if (!Reply->isFinished()) Loop.exec();
  const bool Cut = Bytes.size() >= KMaxReply;
  // Collects what arrived with the end of the reply and was not read by the handler.
  if (!Cut) Bytes += Reply->read(KMaxReply - Bytes.size());
  // A cut reply counts as success, with its first 65536 bytes. The state is read before abort and
  // delete below.
  const bool Ok = Cut || Reply->error() == QNetworkReply::NoError;
  if (!Ok) Error = Reply->errorString();
  Reply->abort();
  delete Reply;
  if (Ok) Text = ReplyText(Bytes);
  return Ok;
}

// An empty answer can mean a failure or an empty reply; use the other overload to tell them apart.
QString GetURLText(const QString& URL) {
  QString Text, Error;
  return GetURLText(URL, Text, Error) ? Text : QString();
}

void CheckForUpdates(const QString& AppName, const QString& Version) {
  try {
    const QString Server = GetUpdateServer();
    if (Server.isEmpty()) {
      ShowErrorMessage(QStringLiteral("No update server is set (key \"UpdateServer\" of section \"Quillet\" in %1).")
                           .arg(GetIniFilename()));
      return;
    }
    if (!IsHttpsUrl(QUrl(Server))) {
      ShowErrorMessage(QStringLiteral("The update server must be an https:// address: %1").arg(Server));
      return;
    }
    QUrl Url(Server + QStringLiteral("/newversioncheck.php"));
    QUrlQuery Query;
    Query.addQueryItem(QStringLiteral("a"), AppName.toLower());
    Query.addQueryItem(QStringLiteral("v"), Version);
    Url.setQuery(Query);
    QString Reply, Error;
    bool Ok;
    {
      // The inner block ends the wait cursor before any message box opens.
      const TWaitCursor Wait;
      Ok = GetURLText(Url.toString(), Reply, Error);
    }
    if (!Ok) {
      ShowErrorMessage(QStringLiteral("Cannot check for a new version: %1").arg(Error));
      return;
    }
    TLanguageDataModule* Texts = LanguageDataModule();
    if (!IsNewVersionReply(Reply, Version)) {
      ShowInfoMessage(Texts->GetMessage(QStringLiteral("LatestVersion")));
      return;
    }
    if (!AskYesOrNo(Format(Texts->GetYesOrNoMessage(QStringLiteral("NewVersion")),
                           {Reply.trimmed(), AppName, QStringLiteral("\r\n\r\n")})))
      return;
    const QString File = DownloadURLDialog()->Open(AppName + QStringLiteral(".zip"),
                                                   Server + QStringLiteral("/downloads/") + AppName + QStringLiteral(".zip"));
    // Opens the folder that holds the zip, not the zip itself; a cancelled or failed download
    // gives an empty name and opens nothing.
    if (!File.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(File).absolutePath()));
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
}

TDownloadURLDialog::TDownloadURLDialog(QWidget* AOwner)
    : TDialog(AOwner ? AOwner : MainWindowForDialogs()),
      InformationLabel(new QLabel(this)),
      ProgressBar(new QProgressBar(this)),
      Button(new QPushButton(this)),
      CancelAction(new QAction(QStringLiteral("Cancel"), this)),
      OKAction(new QAction(QStringLiteral("&OK"), this)) {
  setObjectName(QStringLiteral("DownloadURLDialog"));
  setWindowTitle(QStringLiteral("Download"));
  setWindowFlags(windowFlags() | Qt::Tool);
  InformationLabel->setObjectName(QStringLiteral("InformationLabel"));
  InformationLabel->setAlignment(Qt::AlignCenter);
  InformationLabel->setTextFormat(Qt::PlainText);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  Button->setObjectName(QStringLiteral("Button"));
  CancelAction->setObjectName(QStringLiteral("CancelAction"));
  OKAction->setObjectName(QStringLiteral("OKAction"));
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(InformationLabel);
  Layout->addWidget(ProgressBar);
  Layout->addWidget(Button, 0, Qt::AlignCenter);
  connect(CancelAction, &QAction::triggered, this, [this] { CancelActionExecute(); });
  connect(OKAction, &QAction::triggered, this, &QDialog::accept);
  connect(Button, &QPushButton::clicked, this, [this] {
    (Button->property("BoundAction").toString() == u"OK" ? OKAction : CancelAction)->trigger();
  });
  resize(420, 140);
  StoreDesignedSize();
}

TDownloadURLDialog::~TDownloadURLDialog() {
  // The owner window may delete the dialog, so the shared pointer is cleared and the next
  // DownloadURLDialog() makes a new one.
  if (DialogInstance() == this) DialogInstance() = nullptr;
}

void TDownloadURLDialog::BindButton(QAction* Action) {
  Button->setText(Action->text());
  // The one button serves as Cancel during the transfer and as OK afterwards; the property tells
  // the click handler which action to trigger.
  Button->setProperty("BoundAction", Action == OKAction ? QStringLiteral("OK") : QStringLiteral("Cancel"));
}

void TDownloadURLDialog::CancelActionExecute() {
  // Set before abort(), which emits finished at once: the handler in Open must already see the
  // cancel.
  FCancel = true;
  InformationLabel->setText(LanguageDataModule()->GetConstant(QStringLiteral("DownloadCancelling")));
  if (FReply) FReply->abort();
  reject();
}

QString TDownloadURLDialog::Open(const QString& DefaultFileName, const QString& DownloadURL) {
  FCancel = false;
  BindButton(CancelAction);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  TLanguageDataModule* Texts = LanguageDataModule();
  int FilterIndex = 1;
  if (!SaveFile(this, QString(), Texts->GetFileTypes(QStringLiteral("Zip")), Texts->GetConstant(QStringLiteral("SaveAs")),
                FilterIndex, DefaultFileName, QStringLiteral("zip")))
    return QString();
  const QString FileName = Files.value(0);
  const QUrl Url(DownloadURL);
  if (!IsHttpsUrl(Url)) {
    ShowErrorMessage(QStringLiteral("Only https:// addresses are used: %1").arg(DownloadURL));
    return QString();
  }
  std::unique_ptr<TFileSaver> Target;
  try {
    // Opened before the request, so a file that cannot be opened for writing is reported without
    // any download.
    Target = std::make_unique<TFileSaver>(FileName);
  } catch (const EFileSaveError& E) {
    ShowErrorMessage(E.Message());
    return QString();
  }
  QString WriteError;
  InformationLabel->setText(DownloadURL);
  QNetworkAccessManager Manager;
  FReply = Manager.get(MakeRequest(Url));
  bool WriteFailed = false;
  connect(FReply, &QNetworkReply::readyRead, this, [&] {
    const QByteArray Chunk = FReply->readAll();
    if (WriteFailed) return;
    try {
      Target->Write(Chunk);
    } catch (const EFileSaveError& E) {
      // Both values must be set before abort(), whose finished signal runs the handler below that
      // shows WriteError.
      WriteFailed = true;
      WriteError = E.Message();
      FReply->abort();
    }
  });
  connect(FReply, &QNetworkReply::downloadProgress, this, [this](qint64 Received, qint64 Total) {
    // An unknown size arrives as -1 and gives the range 0 to 0, which Qt shows as a busy bar.
    // Sizes beyond int are capped: 3000000000 becomes 2147483647.
    ProgressBar->setMaximum(Total > 0 ? int(std::min<qint64>(Total, INT_MAX)) : 0);
    ProgressBar->setValue(int(std::min<qint64>(Received, INT_MAX)));
  });
  bool Ok = false;
  connect(FReply, &QNetworkReply::finished, this, [&] {
    Ok = !FCancel && !WriteFailed && FReply->error() == QNetworkReply::NoError;
    try {
      if (Ok) {
        // The last bytes may not have had a readyRead of their own, so they are written before the
        // commit.
        Target->Write(FReply->readAll());
        Target->Commit();
      }
    } catch (const EFileSaveError& E) {
      Ok = false;
      WriteFailed = true;
      WriteError = E.Message();
    }
    if (!Ok) Target->Cancel();
    InformationLabel->setText(Ok ? Texts->GetConstant(QStringLiteral("DownloadDone"))
                                 : (FCancel ? Texts->GetConstant(QStringLiteral("DownloadCancelling"))
                                            : WriteFailed ? WriteError : FReply->errorString()));
    BindButton(OKAction);
  });
  exec();
  // The dialog can also be closed by its window frame while data still flows. Aborting here runs
  // the finished handler while the locals it captured by reference still exist.
  if (FReply && !FReply->isFinished()) {
    FCancel = true;
    FReply->abort();
  }
  if (FReply) FReply->deleteLater();
  FReply = nullptr;
  // May follow a Cancel already made in the finished handler, so TFileSaver has to accept a second
  // one.
  if (!Ok) Target->Cancel();
  return Ok ? FileName : QString();
}

TDownloadURLDialog* DownloadURLDialog() {
  if (!DialogInstance()) DialogInstance() = new TDownloadURLDialog();
  return DialogInstance();
}
