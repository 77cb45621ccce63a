/*
 * Tests printing from page measurements to a finished PDF and the on-screen preview. Margins in
 * millimetres become printer dots, lines are wrapped to the printable width and spread over pages,
 * and headers and footers are expanded for each page; the preview then shows the same pages
 * scaled. Most tests use default A4 metrics and a small image as the painter's target, so no
 * printer is needed. The settings stream is checked both for an exact round trip and for refusing
 * damaged data.
 */
#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/print/InkEditPrint.h"
#include "editor/print/InkEditPrintPreview.h"
#include "editor_edit/InkEditEditSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace {

// Output goes to the directory named by the environment variable, or to the system's temporary
// directory when it is unset. mkpath also creates missing parents and accepts a directory that
// already exists.
QString ArtifactDir() {
  const QString dir = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(dir);
  return dir;
}

TEST(PrinterMetrics, A4DefaultsWithoutAPrinter) {
  TInkEditPrinterInfo info;
  info.SetDefaults();
  EXPECT_EQ(info.PhysicalWidth(), 2481);
  EXPECT_EQ(info.PrintableHeight(), 3407);
  EXPECT_EQ(info.PixFromLeft(25), 230);
  // At 300 dots per inch, 25 mm is 295.28 dots from the paper's edge. Positions count from the
  // printable area, which starts 50 dots down, so the result is 245.
  EXPECT_EQ(info.PixFromTop(25), InkRound(25 * 300 / 25.4 - 50));
  // Halves round to the even neighbour, unlike qRound, so 2.5 goes down and 3.5 goes up.
  EXPECT_EQ(InkRound(2.5), 2);
  EXPECT_EQ(InkRound(3.5), 4);
}

TEST(PrinterMetrics, UnitsConvertFromAndToMillimetres) {
  TInkEditPrintMargins m;
  m.SetUnitSystem(usCM);
  // The value is read in the unit set at that moment: 2.5 cm is the same distance as 25 mm, and
  // changing the unit later only changes how it is reported.
  m.SetLeft(2.5);
  m.SetUnitSystem(usMM);
  EXPECT_DOUBLE_EQ(m.Left(), 25);
  m.SetUnitSystem(usInch);
  EXPECT_DOUBLE_EQ(m.Left(), 25 / 25.4);
  m.SetUnitSystem(muThousandthsOfInches);
  EXPECT_DOUBLE_EQ(m.Left(), 25 * 1000 / 25.4);
}

TEST(PrinterMetrics, MirroredMarginsPutTheGutterInside) {
  TInkEditPrinterInfo info;
  info.SetDefaults();
  TInkEditPrintMargins m;
  m.SetMirrorMargins(true);
  m.SetGutter(10);
  // Nothing is drawn on this image; the painter is there to supply a font for measuring.
  QImage img(8, 8, QImage::Format_RGB32);
  QPainter p(&img);
  m.InitPage(p, 1, info, false, false, 0);
  // The defaults are 25 mm on the left and 15 mm on the right. Page 1 adds the gutter of 10 on the
  // left, giving 35 and 15; page 2 swaps the sides, giving 15 and 35.
  EXPECT_EQ(m.PLeft, info.PixFromLeft(35));
  EXPECT_EQ(m.PRight, info.PrintableWidth() - info.PixFromRight(15));
  m.InitPage(p, 2, info, false, false, 0);
  EXPECT_EQ(m.PLeft, info.PixFromLeft(15));
  EXPECT_EQ(m.PRight, info.PrintableWidth() - info.PixFromRight(35));
  // Line numbers kept out of the margin widen the left edge by "100: ".
  m.SetMirrorMargins(false);
  m.SetGutter(0);
  m.InitPage(p, 1, info, true, false, 100);
  EXPECT_EQ(m.PLeft, info.PixFromLeft(25) + QFontMetrics(p.font()).horizontalAdvance(QStringLiteral("100: ")));
  // With the numbers placed in the margin, the text edge stays at the plain 25 mm.
  m.InitPage(p, 1, info, true, true, 100);
  EXPECT_EQ(m.PLeft, info.PixFromLeft(25));
}

struct MacroCase {
  const char* Text;
  bool Roman;
  const char* Expected;
};

class HeaderMacros : public testing::TestWithParam<MacroCase> {};

TEST_P(HeaderMacros, Expand) {
  THeader h;
  h.Add(QString::fromUtf8(GetParam().Text), nullptr, taLeftJustify, 1);
  // Page count 12 comes first, then page number 3, followed by the title, the time and the date.
  EXPECT_EQ(h.Get(0)->GetText(12, 3, GetParam().Roman, QStringLiteral("T"), QStringLiteral("10:00"),
                              QStringLiteral("1.2.2026"))
                .toStdString(),
            GetParam().Expected);
}

// Macro names match in any case, and Roman numerals apply to both page number and page count. In
// $X$TITLE$ the unknown $X stays as text and does not use up the second dollar sign, so $TITLE$
// still expands and gives $XT. Text made of blanks alone expands to nothing.
INSTANTIATE_TEST_SUITE_P(Table, HeaderMacros,
                         testing::Values(MacroCase{"Page: $PAGENUM$ of $PAGECOUNT$", false, "Page: 3 of 12"},
                                         MacroCase{"Page: $PAGENUM$ of $PAGECOUNT$", true, "Page: III of XII"},
                                         MacroCase{"$pagenum$/$Title$", false, "3/T"},
                                         MacroCase{"$X$TITLE$", false, "$XT"}, MacroCase{"cost $", false, "cost $"},
                                         MacroCase{"$DATETIME$|$TIMEDATE$", false, "1.2.2026 10:00|10:00 1.2.2026"},
                                         MacroCase{"  ", false, ""}));

TEST(HeaderFooter, RomanNumeralsAndLineFixing) {
  // 1994 splits into 1000, 900, 90 and 4, that is M, CM, XC and IV. Zero has no numeral and gives
  // an empty string.
  EXPECT_EQ(IntToRoman(1994), QStringLiteral("MCMXCIV"));
  EXPECT_EQ(IntToRoman(0), QString());
  THeader h;
  h.Add(QStringLiteral("c"), nullptr, taLeftJustify, 7);
  h.Add(QStringLiteral("a"), nullptr, taLeftJustify, 1);
  h.Add(QStringLiteral("b"), nullptr, taCenter, 3);
  TInkEditPrintMargins m;
  QImage img(8, 8, QImage::Format_RGB32);
  QPainter p(&img);
  h.InitPrint(p, 1, QString(), &m);
  EXPECT_EQ(h.LineCount(), 3);
  EXPECT_EQ(h.Get(0)->Text(), QStringLiteral("a"));
  EXPECT_EQ(h.Get(2)->LineNumber(), 3);
  EXPECT_GT(h.FrameHeight(), 0);
  TFooter empty;
  empty.InitPrint(p, 1, QString(), &m);
  // A footer without items reports -1 rather than 0.
  EXPECT_EQ(empty.FrameHeight(), -1);
  // Identifiers stay what Add returned.
  h.Delete(1);
  EXPECT_EQ(h.Count(), 2);
}

TEST(HeaderFooter, TextFormRoundTrips) {
  THeader h;
  TInkPrintFont f;
  f.Font = QFont(QStringLiteral("DejaVu Sans"));
  f.Font.setPointSize(12);
  f.Font.setBold(true);
  f.Color = clRed;
  // The text holds a slash, a backslash and a macro to show that such characters survive the text
  // form unchanged and that macros are stored unexpanded.
  h.Add(QStringLiteral("a/b\\c $PAGENUM$"), &f, taRightJustify, 2);
  h.Add(QStringLiteral("second"), nullptr, taCenter, 2);
  const QString s = h.AsString();
  THeader g;
  g.SetAsString(s);
  ASSERT_EQ(g.Count(), 2);
  EXPECT_EQ(g.Get(0)->Text(), QStringLiteral("a/b\\c $PAGENUM$"));
  EXPECT_EQ(g.Get(0)->Font().Color, clRed);
  EXPECT_TRUE(g.Get(0)->Font().Font.bold());
  EXPECT_EQ(g.Get(0)->Font().Font.pointSize(), 12);
  EXPECT_EQ(g.Get(0)->Alignment(), taRightJustify);
  EXPECT_EQ(g.Get(1)->Alignment(), taCenter);
  // Writing the loaded header again must give the same string, which also covers properties not
  // compared one by one above.
  EXPECT_EQ(g.AsString(), s);
}

TEST(Printing, WrapPositionsFollowTheBreakSets) {
  std::vector<TWrapPos> w;
  EXPECT_TRUE(FindWrapPositions(QStringLiteral("short"), QStringLiteral(" "), 10, w));
  EXPECT_TRUE(w.empty());
  // Each row holds at most 10 characters and ends after its last break character. The first row
  // could reach index 9, and its last break is the comma at 7, so the next starts at 8; from there
  // the last break is the space at 16, so the third starts at 17.
  ASSERT_TRUE(FindWrapPositions(QStringLiteral("aaa bbb,ccc dddd eee"), QStringLiteral("\t ,-"), 10, w));
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].Index, 8);   // after the comma
  EXPECT_EQ(w[1].Index, 17);  // after the space before "eee"
  // Thirty characters without a break cannot be wrapped this way, and the false result tells the
  // caller so.
  EXPECT_FALSE(FindWrapPositions(QString(30, QLatin1Char('x')), QStringLiteral(" "), 10, w));
  ASSERT_TRUE(FindWrapPositions(QStringLiteral("f(a).g(b);h(c)"), QStringLiteral(").;"), 6, w));
  // The first six characters end at g; the last break among them is the dot at 4, so the next row
  // starts at 5.
  EXPECT_EQ(w[0].Index, 5);
}

TEST(Printing, RowsAndPagesOfTheLayout) {
  TInkEditPrint pr;
  pr.PrinterInfo().SetDefaults();
  EXPECT_EQ(pr.PageCount(), 1);  // an empty document still has one page
  // A line of 200 characters without breaks takes three rows at 80 cells.
  TInkPrintFont f;
  f.Font = QFont(QStringLiteral("DejaVu Sans Mono"));
  f.Font.setPointSize(10);
  pr.SetFont(f);
  pr.SetLines({QString(200, QLatin1Char('x'))});
  QImage img(8, 8, QImage::Format_RGB32);
  QPainter p(&img);
  pr.UpdatePages(p);
  const int cols = pr.MaxCol();
  ASSERT_GT(cols, 20);
  // Enough lines for pages: rows per page from the margins.
  QStringList many;
  for (int i = 0; i < 300; ++i) many << QStringLiteral("line %1").arg(i + 1);
  pr.SetLines(many);
  pr.UpdatePages(p);
  // Integer division: a partly fitting row at the bottom does not count.
  const int rows = (pr.Margins().PBottom - pr.Margins().PTop) / pr.LineHeight();
  EXPECT_EQ(pr.PageFirstLine(2), rows);
  // Rounds up, so a partly filled last page counts: with 70 rows, 369 / 70 gives 5 pages.
  EXPECT_EQ(pr.PageCount(), (300 + rows - 1) / rows);
  // A wrapped line is never split over two pages: its rows push the next line on.
  many[rows - 2] = QString(3 * cols, QLatin1Char('y'));
  pr.SetLines(many);
  pr.UpdatePages(p);
  // With 50 rows, the long line has index 48 and begins when two rows are left for its three. It
  // still belongs to page 1, and page 2 begins with index 49.
  EXPECT_EQ(pr.PageFirstLine(2), rows - 1);
}

TEST(Printing, PageOffsetAndStatusEvents) {
  TInkEditPrint pr;
  pr.PrinterInfo().SetDefaults();
  pr.SetLines({QStringLiteral("select 1 from dual;")});
  pr.Header().Add(QStringLiteral("$PAGENUM$ of $PAGECOUNT$"), nullptr, taLeftJustify, 1);
  pr.SetPageOffset(10);
  QStringList seen;
  pr.OnPrintStatus = [&](QObject*, TInkPrintStatus s, int page, bool&) { seen << QStringLiteral("%1:%2").arg(s).arg(page); };
  pr.OnPrintLine = [&](QObject*, int line, int page) { seen << QStringLiteral("L%1:%2").arg(line).arg(page); };
  QImage img(2481, 3507, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  // Painting one page reports that page and its lines but no start or end of a job; Print adds
  // those, as the PDF test shows.
  pr.PrintToCanvas(p, 1);
  // The status is shown as its number, and both line and page count from 1. The page offset does
  // not show up in the events.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("1:1"), QStringLiteral("L1:1")}));
  // The offset moves only the page number, so page 1 prints as 11 while the count stays at 1.
  EXPECT_EQ(pr.Header().Get(0)->GetText(pr.PageCount(), 1 + pr.PageOffset(), false, {}, {}, {}),
            QStringLiteral("11 of 1"));
}

TEST(Printing, SettingsStreamRoundTripsAndRejectsDamage) {
  TInkEditPrint a;
  a.SetTitle(QStringLiteral("Report"));
  a.SetDocTitle(QStringLiteral("Job"));
  a.SetLineNumbers(true);
  a.SetLineOffset(4);
  a.Margins().SetGutter(7);
  a.Footer().Add(QStringLiteral("$PAGENUM$"), nullptr, taCenter, 1);
  a.Footer().SetRomanNumbers(true);
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  a.SaveToStream(buf);
  const QByteArray bytes = buf.data();
  TInkEditPrint b;
  buf.seek(0);
  b.LoadFromStream(buf);
  EXPECT_EQ(b.Title(), QStringLiteral("Report"));
  EXPECT_EQ(b.DocTitle(), QStringLiteral("Job"));
  EXPECT_TRUE(b.LineNumbers());
  EXPECT_EQ(b.LineOffset(), 4);
  EXPECT_DOUBLE_EQ(b.Margins().Gutter(), 7);
  ASSERT_EQ(b.Footer().Count(), 1);
  EXPECT_TRUE(b.Footer().RomanNumbers());
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  b.SaveToStream(out);
  // Comparing the bytes covers every stored setting, including those not checked by name.
  EXPECT_EQ(out.data(), bytes);

  // Cut short, or a length far beyond what remains: a clear error, nothing changed.
  for (const QByteArray& bad : {bytes.left(bytes.size() - 3), [&] {
                                  QByteArray x = bytes;
                                  x[23] = char(0x7F);  // the high byte of the default font name length
                                  return x;
                                }()}) {
    QBuffer in;
    in.setData(bad);
    in.open(QIODevice::ReadOnly);
    TInkEditPrint c;
    EXPECT_THROW(c.LoadFromStream(in), EInkError);
    // Title and footer must still have their defaults, so a load may not apply anything before the
    // whole stream has proved readable.
    EXPECT_EQ(c.Title(), QString());
    EXPECT_EQ(c.Footer().Count(), 0);
  }
}

TEST(PrintPreview, SheetGeometry) {
  TInkEditPrint pr;
  pr.PrinterInfo().SetDefaults();
  TInkEditPrintPreview pv;
  pv.SetBorderStyleSingle(false);
  pv.SetInkEditPrint(&pr);
  pv.SetScaleMode(pscWholePage);
  // The vertical scroll bar's width is added so that the viewport itself comes to 709 pixels; the
  // assertion below stops the test if it does not, since the later numbers depend on it.
  pv.resize(709 + pv.verticalScrollBar()->sizeHint().width(), 477);
  pv.show();
  QApplication::processEvents();
  ASSERT_EQ(pv.viewport()->size(), QSize(709, 477));
  // The sheet keeps the paper's proportions: a height of 451 gives 451 * 2481 / 3507, about 319.
  EXPECT_EQ(pv.PageSize(), QPoint(319, 451));
  EXPECT_EQ(pv.SheetRect().topLeft(), QPoint(194, 12));
  // Setting a percentage also leaves whole-page mode.
  pv.SetScalePercent(200);
  EXPECT_EQ(pv.ScaleMode(), pscUserScaled);
  if (pv.logicalDpiX() == 96 && pv.logicalDpiY() == 96) {
    // At 96 dots per inch the 2481 by 3507 dots of the sheet shrink to 794 by 1122, doubled by the
    // 200 percent. Other screen resolutions give other sizes, hence the condition.
    EXPECT_EQ(pv.PageSize(), QPoint(1588, 2244));
  }
  QApplication::processEvents();
  EXPECT_TRUE(pv.horizontalScrollBar()->isVisible());
  EXPECT_TRUE(pv.verticalScrollBar()->isEnabled());
  // The same percentage again switches a whole-page view back to user scaling.
  int scaleChanges = 0;
  // Attached only now, so that the scale changes made above are not counted.
  pv.OnScaleChange = [&](QObject*) { ++scaleChanges; };
  pv.SetScaleMode(pscWholePage);
  pv.SetScalePercent(200);
  EXPECT_EQ(pv.ScaleMode(), pscUserScaled);
  EXPECT_EQ(scaleChanges, 3);  // the mode change, then the percentage
}

TEST(PrintPreview, PagingStaysInsideTheDocument) {
  TInkEditPrint pr;
  pr.PrinterInfo().SetDefaults();
  QStringList many;
  for (int i = 0; i < 200; ++i) many << QStringLiteral("row %1").arg(i);
  pr.SetLines(many);
  TInkEditPrintPreview pv;
  pv.SetInkEditPrint(&pr);
  pv.SetScaleMode(pscWholePage);
  const int count = pv.PageCount();
  ASSERT_GT(count, 1);
  // Stepping back from the first page or forward from the last leaves the page number where it is.
  pv.PreviousPage();
  EXPECT_EQ(pv.PageNumber(), 1);
  pv.LastPage();
  pv.NextPage();
  EXPECT_EQ(pv.PageNumber(), count);
  // Dragging the thumb shows a hint with the page under it; the end of the scroll hides the hint
  // but keeps its window, so the pointer stays usable.
  pv.VerticalScroll(SB_THUMBTRACK, 2);
  ASSERT_NE(pv.ScrollHintWindow(), nullptr);
  EXPECT_EQ(pv.ScrollHintWindow()->text(), QStringLiteral("Page: 2"));
  pv.VerticalScroll(SB_ENDSCROLL);
  EXPECT_FALSE(pv.ScrollHintWindow()->isVisible());
  // Ctrl+wheel down on the last page scrolls instead of paging.
  pv.LastPage();
  pv.WheelDelta(-120, true);
  EXPECT_EQ(pv.PageNumber(), count);
  // One notch up together with Ctrl goes back a page.
  pv.WheelDelta(120, true);
  EXPECT_EQ(pv.PageNumber(), count - 1);
}

TEST(Printing, SqlDocumentToPdfAndPreviewImage) {
  auto e = MakeEdit<TInkEdit>();
  TInkSQLHighlighter hl;
  e->SetHighlighter(&hl);
  QStringList sql;
  // Ninety long statements give the layout enough rows for a second page, which the page count
  // check below needs.
  for (int i = 0; i < 90; ++i)
    sql << QStringLiteral("SELECT e.empno, e.ename, d.dname FROM emp e JOIN dept d ON d.deptno = e.deptno "
                          "WHERE e.sal > %1 AND e.comm IS NOT NULL ORDER BY e.ename; -- query %2")
               .arg(1000 + i)
               .arg(i + 1);
  e->SetLines(sql);
  TInkEditPrint pr;
  pr.SetInkEdit(e.get());
  pr.SetTitle(QStringLiteral("emp.sql"));
  pr.SetLineNumbers(true);
  pr.SetColors(true);
  pr.Header().Add(QStringLiteral("$TITLE$"), nullptr, taLeftJustify, 1);
  pr.Header().Add(QStringLiteral("Page: $PAGENUM$ of $PAGECOUNT$"), nullptr, taRightJustify, 1);
  pr.Footer().Add(QStringLiteral("$DATE$"), nullptr, taCenter, 1);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(300);
  const QString pdf = ArtifactDir() + QStringLiteral("/printed_sql.pdf");
  // A PDF left from an earlier run would otherwise satisfy the checks even if nothing was printed.
  QFile::remove(pdf);
  printer.setOutputFileName(pdf);
  pr.SetPrinter(&printer);
  QStringList status;
  pr.OnPrintStatus = [&](QObject*, TInkPrintStatus s, int page, bool&) { status << QStringLiteral("%1:%2").arg(s).arg(page); };
  pr.Print();
  const int pages = pr.PageCount();
  EXPECT_GE(pages, 2);
  // Status 0 opens the job on page 1, and status 2 closes it on the last page.
  EXPECT_EQ(status.first(), QStringLiteral("0:1"));
  EXPECT_EQ(status.last(), QStringLiteral("2:%1").arg(pages));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));

  TInkEditPrintPreview pv;
  pv.SetInkEditPrint(&pr);
  pv.resize(640, 860);
  pv.SetScaleMode(pscWholePage);
  pv.UpdatePreview();
  QImage img(pv.viewport()->size(), QImage::Format_RGB32);
  QPainter p(&img);
  pv.PaintTo(p, img.rect());
  // The painter has to finish before the image is saved and its pixels are read.
  p.end();
  EXPECT_TRUE(img.save(ArtifactDir() + QStringLiteral("/print_preview_sql.png")));
  // The sheet is white with dark text on it.
  const QRect sheet = pv.SheetRect();
  // Three pixels inside the corner lies within the page margin, so no text can reach this point.
  EXPECT_EQ(img.pixelColor(sheet.left() + 3, sheet.top() + 3), QColor(Qt::white));
  // Counts pixels darker than mid-grey; a blank sheet would give 0. The limit of 100 is low, so
  // the check does not depend on the font in use.
  int dark = 0;
  for (int y = sheet.top(); y < sheet.bottom(); ++y)
    for (int x = sheet.left(); x < sheet.right(); ++x) dark += qGray(img.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100);
}

}  // namespace
