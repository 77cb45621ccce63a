// The date and time format pages: the format and a live example from the server.
#include "options/OptionsPages.h"

#include "common/OptionsContainer.h"
#include "connections/DateFromDual.h"
#include "controls/VXControls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace {

// One legend row: the format element in bold, then its meaning. Both texts go through fromLatin1,
// so characters outside Latin-1 would come out wrong.
struct TLegend {
  const char* Element;
  const char* Text;
};

const TLegend KDateLegend[] = {
    {"D", "Day of week (1-7)."},
    {"DD", "Day of month (1-31)."},
    {"DDD", "Day of year (1-366)."},
    {"DAY", "Name of day, padded with blanks to display width of the widest name of day in the date language used "
            "for this element."},
    {"MM", "Month (01-12; January = 01)."},
    {"MON", "Abbreviated name of month."},
    {"MONTH", "Name of month, padded with blanks to display width of the widest name of month in the date language "
              "used for this element."},
    {"YY", "Year last 2 digits"},
    {"YYYY", "Year as 4 digits"},
};

const TLegend KTimeLegend[] = {
    {"HH", "Hour of day (1-12)."},
    {"HH24", "Hour of day (0-23)."},
    {"MI", "Minute (0-59)."},
    {"SS", "Second (0-59)."},
};

}  // namespace

// One class serves both the date and the time page; the Time flag picks the captions, the legend
// and the option that is edited.
TOptionsDateFormatFrame::TOptionsDateFormatFrame(QWidget* AOwner, bool Time) : TOptionsFrame(AOwner) {
  // The lambdas below keep this pointer, so the container must stay at its address for as long as
  // the page exists.
  QString* Target = Time ? &OptionsContainer()->TimeFormat : &OptionsContainer()->DateFormat;
  AddLabel(Time ? QStringLiteral("Use the Time Format property to specify the default time format used when Oracle "
                                 "makes conversions from internal time format into string values and vice versa.")
                : QStringLiteral("Use the Date Format to specify the default date format used when Oracle makes "
                                 "conversions from internal date format into string values and vice versa."));
  AddLabel(Time ? QStringLiteral("Time Format") : QStringLiteral("Date Format"));
  FEdit = new TVXEdit(this);
  FEdit->setObjectName(QStringLiteral("FormatEdit"));
  // Inserting at count() - 1 puts the widget before the layout's last item, which therefore stays
  // at the bottom.
  Layout()->insertWidget(Layout()->count() - 1, FEdit);
  AddLabel(QStringLiteral("Example"));
  FExample = new TVXEdit(this);
  FExample->setObjectName(QStringLiteral("ExampleEdit"));
  FExample->setReadOnly(true);
  Layout()->insertWidget(Layout()->count() - 1, FExample);
  auto* Legend = new QWidget(this);
  auto* Grid = new QGridLayout(Legend);
  Grid->setContentsMargins(0, 8, 0, 0);
  int Row = 0;
  // The parameter is generic because the two legends are arrays of different length and so of
  // different type. Row is raised only in the second addWidget, so both labels land in the same
  // row: the nine date elements fill rows 0 to 8.
  auto AddRows = [&](const auto& Rows) {
    for (const TLegend& L : Rows) {
      auto* E = new QLabel(QString::fromLatin1(L.Element), Legend);
      QFont Bold = E->font();
      Bold.setBold(true);
      E->setFont(Bold);
      auto* T = new QLabel(QString::fromLatin1(L.Text), Legend);
      T->setWordWrap(true);
      Grid->addWidget(E, Row, 0, Qt::AlignTop);
      Grid->addWidget(T, Row++, 1);
    }
  };
  if (Time) AddRows(KTimeLegend);
  else AddRows(KDateLegend);
  Layout()->insertWidget(Layout()->count() - 1, Legend);

  // Typing restarts a short delay, so a fast typist sends one query per pause,
  // not one per key.
  FDelay = new QTimer(this);
  FDelay->setSingleShot(true);
  FDelay->setInterval(KExampleDelay);
  connect(FDelay, &QTimer::timeout, this, [this] { UpdateExample(); });
  // textEdited reports typing but not setText, so loading the page does not start the delay.
  // Calling start() on a running timer begins the interval again.
  connect(FEdit, &QLineEdit::textEdited, this, [this] { FDelay->start(); });
  OnGetData([this, Target] {
    FEdit->setText(*Target);
    // Called directly, since setText above does not trigger the delay.
    UpdateExample();
  });
  // Stored exactly as typed, also when the server rejects it.
  OnPutData([this, Target] { *Target = FEdit->text(); });
}

// Asks the server for the example and shows it in green, or shows an error text in red.
void TOptionsDateFormatFrame::UpdateExample() {
  // Drops a pending delay, so a direct call is not followed by a second query for the same text.
  FDelay->stop();
  // A blank format sends no query and leaves the last example standing.
  if (FEdit->text().trimmed().isEmpty()) return;
  QPalette P = FExample->palette();
  try {
    // A missing session takes the same path as a format the server rejects.
    if (!FSession) throw std::runtime_error("no session");
    // The query runs before the field is touched, so a throw goes straight to the red branch.
    const QString Text = GetDateFromDual(*FSession, FEdit->text());
    P.setColor(QPalette::Text, Qt::darkGreen);
    FExample->setPalette(P);
    FExample->setText(Text);
  } catch (const std::exception&) {
    P.setColor(QPalette::Text, Qt::red);
    FExample->setPalette(P);
    FExample->setText(QStringLiteral("Invalid date format!"));
  }
}
