#include "AboutDialog.h"

#include "common/FileUtils.h"
#include "common/GeneralLib.h"
#include "controls/StyleUtils.h"

#include <QBoxLayout>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace {
QPointer<TAboutDialog>& Instance() {
  static QPointer<TAboutDialog> Dialog;
  return Dialog;
}
}  // namespace

TAboutDialog::TAboutDialog(QWidget* Parent) : TDialog(Parent) {
  setObjectName(QStringLiteral("AboutDialog"));
  setWindowTitle(QStringLiteral("About Quillet"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* Layout = new QVBoxLayout(this);
  auto* Top = new QFrame(this);
  Top->setObjectName(QStringLiteral("TopPanel"));
  Top->setStyleSheet(QStringLiteral("#TopPanel { background: white; }"));
  auto* TopLayout = new QVBoxLayout(Top);
  auto* Name = new QLabel(QStringLiteral("Quillet"), Top);
  Name->setObjectName(QStringLiteral("ProgramNameLabel"));
  QFont Big = Name->font();
  Big.setPixelSize(27);
  Name->setFont(Big);
  VersionLabel = new QLabel(QStringLiteral("Version %s (%d-bit)"), Top);
  VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
  OSLabel = new QLabel(Top);
  OSLabel->setObjectName(QStringLiteral("OSLabel"));
  MemoryAvailableLabel = new QLabel(QStringLiteral("Memory Available to Windows: %s"), Top);
  MemoryAvailableLabel->setObjectName(QStringLiteral("MemoryAvailableLabel"));
  for (QWidget* W : {static_cast<QWidget*>(Name), static_cast<QWidget*>(VersionLabel),
                     static_cast<QWidget*>(OSLabel), static_cast<QWidget*>(MemoryAvailableLabel)})
    TopLayout->addWidget(W);
  Layout->addWidget(Top);
  auto* Line = new QFrame(this);
  Line->setFrameShape(QFrame::HLine);
  Layout->addWidget(Line);
  auto* Thanks = new QLabel(QStringLiteral("Thanks to"), this);
  Thanks->setObjectName(QStringLiteral("ThanksToLabel"));
  Layout->addWidget(Thanks);
  const char* const Links[][2] = {{"The Qt Project", "https://www.qt.io"},
                                  {"SQLite", "https://www.sqlite.org"},
                                  {"GoogleTest", "https://github.com/google/googletest"}};
  for (const auto& L : Links) {
    auto* Link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(L[1]), QLatin1String(L[0])), this);
    Link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(Link, &QLabel::linkActivated, this, [](const QString& Url) { BrowseURL(Url); });
    Layout->addWidget(Link);
  }
  auto* Ok = new QPushButton(QStringLiteral("&OK"), this);
  Ok->setObjectName(QStringLiteral("OKButton"));
  Ok->setDefault(true);
  connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
  Layout->addWidget(Ok, 0, Qt::AlignRight);
  adjustSize();
  StoreDesignedSize();
}

TAboutDialog::~TAboutDialog() {
  if (Instance() == this) Instance() = nullptr;
}

QString TAboutDialog::Version() const { return GetFileVersion(QString()); }

QString TAboutDialog::FormatMemory(qulonglong Bytes) {
  return QLocale().toString(Bytes / 1024) + QStringLiteral(" KB");
}

qulonglong TAboutDialog::AvailableMemory() {
  QFile File(QStringLiteral("/proc/meminfo"));
  if (!File.open(QIODevice::ReadOnly)) return 0;
  const QString Text = QString::fromLatin1(File.readAll());
  const QRegularExpressionMatch M = QRegularExpression(QStringLiteral("MemAvailable:\\s*(\\d+)\\s*kB")).match(Text);
  return M.hasMatch() ? M.captured(1).toULongLong() * 1024 : 0;
}

void TAboutDialog::FillLabels() {
  VersionLabel->setText(QStringLiteral("Version %1 (%2-bit)").arg(Version()).arg(int(sizeof(void*) * 8)));
  OSLabel->setText(GetOSInfo());
  MemoryAvailableLabel->setText(QStringLiteral("Memory Available: %1").arg(FormatMemory(AvailableMemory())));
}

void TAboutDialog::Open() {
  FillLabels();
  exec();
}

TAboutDialog* AboutDialog() {
  if (!Instance()) Instance() = new TAboutDialog(nullptr);
  SetStyledFormSize(Instance());
  return Instance();
}
