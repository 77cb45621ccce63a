// The engine refuses a query, row change, view or table the grammar does not
// read, so every such statement of the real-world Oracle scripts the library's tests
// keep (everyday queries, install and export scripts, schema scripts) must be
// read by the grammar: refusing can cost no answer on SQL people write.
#include "db/OraScript.h"
#include "db/tree/StatementOutline.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace real_world_outlines {

QString ReadData(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The cases of a data file: the texts between lines "@@@@", its header (up
// to the first such line) left out.
QStringList Cases(const QString& path) {
  QStringList cases = ReadData(path).split(QRegularExpression(QStringLiteral("\\r?\\n@@@@\\r?\\n?")));
  if (!cases.isEmpty()) cases.removeFirst();
  return cases;
}

// A statement's text without the SQL*Plus lines and comments in front of it.
QString WithoutScriptLines(const QString& sql) {
  static const QRegularExpression scriptLine(
      QStringLiteral("^\\s*(--.*|/\\*[^\\n]*\\*/\\s*|(REM|REMARK|PROMPT|SET|CONN|CONNECT|SHOW|SPOOL|WHENEVER|DEFINE|UNDEFINE|"
                     "COLUMN|COL|TTITLE|BTITLE|BREAK|COMPUTE|EXIT|QUIT|PAUSE|ACCEPT|VARIABLE|VAR|PRINT|EXEC|EXECUTE)\\b.*|@.*)?$"),
      QRegularExpression::CaseInsensitiveOption);
  QStringList lines = sql.split(u'\n');
  while (!lines.isEmpty() && scriptLine.match(lines.front()).hasMatch()) lines.removeFirst();
  return lines.join(u'\n').trimmed();
}

// A query (in brackets or not), an INSERT, UPDATE or DELETE, a view or a table: what the engine refuses unread.
bool RefusedUnread(const QString& sql) {
  static const QRegularExpression head(
      QStringLiteral("^[(\\s]*(SELECT|WITH)\\b|^(INSERT|UPDATE|DELETE)\\b|"
                     "^CREATE\\s+(OR\\s+REPLACE\\s+)?((NO)?FORCE\\s+)?((NON)?EDITIONABLE\\s+)?(EDITIONING\\s+)?VIEW\\b|"
                     "^CREATE\\s+(GLOBAL\\s+TEMPORARY\\s+)?TABLE\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return head.match(sql).hasMatch();
}

TEST(RealWorldOutlines, EveryQueryRowChangeViewAndTableOfTheScriptsIsRead) {
  const QString tests = QStringLiteral(QUILLET_TESTS_DIR);
  QStringList files = {tests + QStringLiteral("/formatter_select/data/oracle_queries.sql")};
  for (const char* name : {"export", "install", "oms_scripts", "schema", "schema_objects", "unreadable_units"})
    files << tests + QStringLiteral("/formatter_ddl/data/oracle_%1.sql").arg(QLatin1String(name));
  bool any = false;
  for (const QString& file : files) {
    const QStringList cases = Cases(file);
    EXPECT_FALSE(cases.isEmpty()) << file.toStdString();
    for (const QString& text : cases)
      for (const TDAStatement& st : oradb::SplitScript(text)) {
        const QString sql = WithoutScriptLines(st.SQL);
        if (st.Plsql || !RefusedUnread(sql)) continue;
        any = true;
        EXPECT_TRUE(oradb::OutlineFromTree(sql)) << file.toStdString() << ":\n" << sql.toStdString();
      }
  }
  EXPECT_TRUE(any);
}

}  // namespace real_world_outlines
