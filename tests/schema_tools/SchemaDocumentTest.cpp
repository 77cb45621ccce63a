/*
 * Tests the builder that writes a schema's documentation as HTML, and the host object that
 * controls a text browser. Build runs the builder on a server prepared once for the suite, with a
 * fixed date so that the text can be compared. The tests check the text for structure, escaping
 * and chapter numbers, render it to an image, and stop a build halfway through the callbacks. The
 * host test needs no server: it sets options and checks both the reported flags and the browser.
 */
#include "ToolServer.h"

#include "schema/tools/SchemaDocument.h"
#include "schema/tools/SchemaDocumentTexts.h"
#include "schema/tools/WebBrowserHost.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QXmlStreamReader>

namespace {

// The folder comes from the environment, or is the temp folder when the variable is not set, and
// is created if needed, so callers can write to the path at once.
QString ArtifactPath(const QString& Name) {
  const QString Folder = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(Folder);
  return QDir(Folder).filePath(Name);
}

class SchemaDocumentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    CreateToolServers(Root.path());
    const oradb::OraServerCatalog Catalog(QDir(oradb::OraServerRoot::Path()).filePath(QStringLiteral("SRV.A")));
    // Both users have to exist before the GRANT statements below name them.
    Catalog.CreateUser(QStringLiteral("SCOTT"), KToolPassword);
    Catalog.CreateUser(QStringLiteral("ADAMS"), KToolPassword);
    auto S = ToolSession(QStringLiteral("SRV.A"));
    for (const char* SQL : {
             "CREATE TABLE dept (deptno NUMBER(2) PRIMARY KEY, dname VARCHAR2(14) DEFAULT 'NEW')",
             "CREATE TABLE emp (empno NUMBER(4) PRIMARY KEY, ename VARCHAR2(10) NOT NULL, "
             "deptno NUMBER(2) REFERENCES dept (deptno))",
             "CREATE INDEX emp_ename ON emp (ename)",
             "COMMENT ON TABLE emp IS 'Staff <b>&amp; \"friends\"</b>'",
             "COMMENT ON COLUMN emp.ename IS 'Name & <initials>'",
             "GRANT SELECT, UPDATE ON emp TO scott",
             "GRANT SELECT, INSERT ON emp TO adams",
             "CREATE SYNONYM staff FOR emp",
             "CREATE SEQUENCE emp_seq START WITH 10 INCREMENT BY 5",
             "CREATE OR REPLACE FUNCTION bonus (p NUMBER) RETURN NUMBER IS\nBEGIN\n  RETURN p * 2; -- a < b\nEND;",
             "CREATE OR REPLACE PROCEDURE raise_all IS\nBEGIN\n  NULL;\nEND;",
             "CREATE OR REPLACE TRIGGER emp_bi BEFORE INSERT ON emp FOR EACH ROW\nBEGIN\n  NULL;\nEND;",
         })
      S->ExecSQL(QString::fromUtf8(SQL));
    S->Commit();
  }
  QString Build(const std::function<bool()>& Cancelled = {}, const std::function<void(int, const QString&)>& OnStep = {}) {
    auto S = ToolSession(QStringLiteral("SRV.A"));
    TSchemaDocumentBuilder B(*S, QStringLiteral("HR"), QStringLiteral("SRV.A"));
    // The title carries the date; fixed here, it can be compared as 13.12.2026.
    B.Today = QDate(2026, 12, 13);
    B.Cancelled = Cancelled;
    B.OnStep = OnStep;
    return B.Build();
  }
};

TEST_F(SchemaDocumentTest, TheFileNameJoinsSchemaAndServer) {
  // The dot in SRV.A becomes an underscore, which leaves .html as the only extension.
  EXPECT_EQ(SchemaDocumentFileName(QStringLiteral("HR"), QStringLiteral("SRV.A")), QStringLiteral("HR_SRV_A.html"));
  EXPECT_EQ(SchemaDocumentTextCount(), 57);
}

TEST_F(SchemaDocumentTest, TheDocumentIsWellFormedEscapedUtf8HtmlAndRenders) {
  const QString Html = Build();
  {
    QFile F(ArtifactPath(QStringLiteral("HR_SRV_A.html")));
    if (F.open(QIODevice::WriteOnly)) F.write(Html.toUtf8());
  }
  // Well-formed: every element closed, every value escaped.
  QXmlStreamReader Xml(Html);
  while (!Xml.atEnd()) Xml.readNext();
  // The reader stops at the first error as well as at the end, so the loop ends either way and the
  // error state tells which.
  EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString() << " at line " << Xml.lineNumber();
  EXPECT_TRUE(Html.startsWith(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>")));
  EXPECT_TRUE(Html.contains(QStringLiteral("<h2>HR@SRV.A, 13.12.2026</h2>")));
  // The table comment itself contains an escaped ampersand, and it is taken as plain text: its
  // ampersand is escaped once more instead of being passed through.
  EXPECT_TRUE(Html.contains(QStringLiteral("<p>Staff &lt;b&gt;&amp;amp; &quot;friends&quot;&lt;/b&gt;</p>")));
  EXPECT_TRUE(Html.contains(QStringLiteral("Name &amp; &lt;initials&gt;")));
  EXPECT_TRUE(Html.contains(QStringLiteral("RETURN p * 2; -- a &lt; b")));
  EXPECT_TRUE(Html.contains(QStringLiteral("<p>STAFF (PRIVATE)</p>")));
  // No views: the functions take chapter 2 in the contents and the chapters.
  EXPECT_FALSE(Html.contains(QStringLiteral("VIEWS")));
  EXPECT_TRUE(Html.contains(QStringLiteral("2 <a href=\"#sec-2\">FUNCTIONS</a><br/>")));
  EXPECT_TRUE(Html.contains(QStringLiteral("<h2><a id=\"sec-2\" name=\"sec-2\"/>2 FUNCTIONS</h2>")));
  // Two grantees with two privileges each: two rows.
  EXPECT_TRUE(Html.contains(QStringLiteral("<tr><td>ADAMS</td><td>INSERT, SELECT</td></tr>")));
  EXPECT_TRUE(Html.contains(QStringLiteral("<tr><td>SCOTT</td><td>SELECT, UPDATE</td></tr>")));
  EXPECT_TRUE(Html.contains(QStringLiteral("<pre>\r\nCREATE OR REPLACE TRIGGER emp_bi BEFORE INSERT ON emp")));
  EXPECT_TRUE(Html.endsWith(QStringLiteral("</body></html>\r\n")));

  // Saved as UTF-8 and rendered as a test artefact.
  TSchemaDocumentForm Form;
  QTextBrowser* Browser = Form.WebBrowser;
  Browser->setHtml(Html);
  QTextDocument* Doc = Browser->document();
  // The width goes first, because the height of the document, and with it the image size, depends
  // on where lines wrap.
  Doc->setTextWidth(900);
  QImage Image(Doc->size().toSize(), QImage::Format_ARGB32);
  Image.fill(Qt::white);
  {
    QPainter P(&Image);
    Doc->drawContents(&P);
  }
  EXPECT_GT(Image.height(), 400);
  EXPECT_TRUE(Image.save(ArtifactPath(QStringLiteral("HR_SRV_A.png"))));
}

TEST_F(SchemaDocumentTest, ACancelDuringTheTablesEndsTheDocumentThere) {
  bool InTables = false;
  QStringList Steps;
  const QString Html = Build([&InTables] { return InTables; }, [&](int Step, const QString& Message) {
    Steps << Message;
    // Step 4 is the tables: from then on Cancelled answers true, while the four steps before it
    // run undisturbed.
    InTables = Step == 4;
  });
  EXPECT_EQ(Steps, (QStringList{"Adding header...", "Adding styles...", "Adding title...", "Adding table of contents...",
                                "Adding tables..."}));
  // The heading is written before the cancel takes effect; the later chapters and the closing tags
  // are not.
  EXPECT_TRUE(Html.contains(QStringLiteral("TABLES</h2>")));
  EXPECT_FALSE(Html.contains(QStringLiteral("FUNCTIONS</h2>")));
  EXPECT_FALSE(Html.contains(QStringLiteral("</body></html>")));
}

TEST(WebBrowserHost, HostInformationFollowsTheSettings) {
  QTextBrowser Browser;
  TWBContainer Host(&Browser);
  TDocHostUIInfo Info;
  ASSERT_EQ(Host.GetHostInfo(Info), S_OK);
  EXPECT_EQ(Info.cbSize, 20u);
  // With the default options nothing but the two theme bits may be set.
  EXPECT_EQ(Info.dwFlags & ~unsigned(DOCHOSTUIFLAG_THEME | DOCHOSTUIFLAG_NOTHEME), 0u);
  EXPECT_TRUE(Info.pchHostCss.isEmpty());
  Host.ShowScrollBars = Host.Show3DBorder = Host.AllowTextSelection = false;
  Host.CSS = QStringLiteral("p { color: red }");
  Host.GetHostInfo(Info);
  // Three options switched off give 8 + 4 + 1 = 13, so of the low four bits only 2 stays clear.
  EXPECT_EQ(Info.dwFlags & 0xF, 8u | 4u | 1u);
  EXPECT_EQ(Info.pchHostCss, Host.CSS);
  // Carries the same options over to the browser widget, which the next four checks read.
  Host.ApplyHostInfo();
  EXPECT_EQ(Browser.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Browser.frameShape(), QFrame::NoFrame);
  EXPECT_FALSE(Browser.textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_EQ(Browser.document()->defaultStyleSheet(), Host.CSS);
  // The context menu: the browser's own, or the control's (none at all without one).
  EXPECT_EQ(Host.ShowContextMenu(0, {}), S_FALSE);
  Host.UseCustomCtxMenu = true;
  EXPECT_EQ(Host.ShowContextMenu(0, {}), S_OK);
  EXPECT_EQ(TBaseWBContainer::ContainerOf(&Browser), &Host);
  // Starts as a non-null pointer, so the check below shows that a refused call still clears its
  // output.
  void* Object = &Browser;
  EXPECT_EQ(Host.GetMoniker(&Object), E_NOTIMPL);
  EXPECT_EQ(Object, nullptr);
  EXPECT_EQ(Host.QueryInterface(QStringLiteral("IOleClientSite"), &Object), S_OK);
  EXPECT_EQ(Host.QueryInterface(QStringLiteral("IDispatch"), &Object), E_NOINTERFACE);
  QWidget NotABrowser;
  // A plain widget is refused in the constructor, so no host comes to exist for it.
  EXPECT_THROW(TWBContainer Bad(&NotABrowser), std::runtime_error);
}

}  // namespace
