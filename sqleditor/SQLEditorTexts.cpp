/*
 * Text helpers for the SQL editor, none of which keeps state between calls. One group prepares or
 * classifies a statement: it strips comments and leading parentheses, rewrites EXEC calls,
 * recognises queries and splits DESCRIBE into owner and table. Others read an error position,
 * format a duration and fetch translated texts with a fallback. The rest return the dictionary
 * queries for columns, completion, compile errors and the explain plan, whose values are bound by
 * the caller through the named parameters.
 */
#include "sqleditor/SQLEditorTexts.h"

#include "common/LanguageDataModule.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>

// Works line by line and carries InComment over to the next line. Each line kept ends in CR LF,
// whatever break the source had and even if it was the last, so the result can be longer than a
// text without comments.
QString RemoveComments(const QString& Text) {
  QString Result;
  bool InComment = false;
  const QStringList Lines = Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (const QString& Line : Lines) {
    if (!InComment) {
      const int Dash = Line.indexOf(QStringLiteral("--"));
      QString Kept = Dash >= 0 ? Line.left(Dash) : Line;
      const int Open = Line.indexOf(QStringLiteral("/*"));
      // A "/*" inside the line comment opens nothing.
      if (Open >= 0 && (Dash < 0 || Open < Dash)) {
        Kept = Line.left(Open);
        InComment = true;
        const int Close = Line.indexOf(QStringLiteral("*/"), Open + 2);
        if (Close >= 0) {
          Kept += Line.mid(Close + 2);
          InComment = false;
        }
      }
      Result += Kept + QStringLiteral("\r\n");
    } else {
      // A line wholly inside the comment adds nothing, not even a break, so line numbers in the
      // result can be lower than in the source.
      const int Close = Line.indexOf(QStringLiteral("*/"));
      if (Close >= 0) {
        // The line break stays: the text after the comment is a line of its own.
        Result += Line.mid(Close + 2) + QStringLiteral("\r\n");
        InComment = false;
      }
    }
  }
  return Result;
}

// Trims after each parenthesis, so "( (SELECT 1))" becomes "SELECT 1))"; closing ones stay. A
// blank before the first parenthesis leaves the text as it is.
QString RemoveLeadingParentheses(const QString& Text) {
  QString Result = Text;
  while (Result.startsWith(QLatin1Char('('))) Result = Result.mid(1).trimmed();
  return Result;
}

bool ParseErrorLineColumn(const QString& Message, int& Line, int& Column) {
  Line = 1;
  Column = 1;
  const int Blank = Message.indexOf(QLatin1Char(' '));
  const QString Head = Blank >= 0 ? Message.left(Blank) : Message;
  const int Slash = Head.indexOf(QLatin1Char('/'));
  if (Slash < 0) return false;
  bool OkL = false, OkC = false;
  const int L = Head.left(Slash).toInt(&OkL);
  const int C = Head.mid(Slash + 1).toInt(&OkC);
  if (!OkL || !OkC) return false;
  Line = L;
  Column = C;
  return true;
}

// 3725042 gives "01:02:05.042". Hours are not wrapped at 24 and take more digits from 100 on;
// negative times count as zero.
QString FormatElapsed(qint64 Milliseconds) {
  if (Milliseconds < 0) Milliseconds = 0;
  const qint64 H = Milliseconds / 3600000;
  const qint64 M = Milliseconds / 60000 % 60;
  const qint64 S = Milliseconds / 1000 % 60;
  const qint64 Z = Milliseconds % 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(H, 2, 10, QLatin1Char('0'))
      .arg(M, 2, 10, QLatin1Char('0'))
      .arg(S, 2, 10, QLatin1Char('0'))
      .arg(Z, 3, 10, QLatin1Char('0'));
}

// Turns the EXEC shorthand into an anonymous block: "EXEC p(1)" becomes "BEGIN  p(1); END;". The
// case of the call is kept, since the upper-case copy serves only for the comparison.
QString RewriteExecCall(const QString& Text) {
  const QString Upper = Text.toUpper();
  // The word must be followed by white space or the end of the text, so EXECUTION does not match.
  // The size is tested first because at() must not read past the end.
  auto Word = [&](const QString& W) {
    return Upper.startsWith(W) && (Upper.size() == W.size() || Upper.at(W.size()).isSpace());
  };
  if (Word(QStringLiteral("EXECUTE"))) return QStringLiteral("BEGIN ") + Text.mid(7) + QStringLiteral("; END;");
  if (Word(QStringLiteral("EXEC"))) return QStringLiteral("BEGIN ") + Text.mid(4) + QStringLiteral("; END;");
  return Text;
}

// Expects upper-case text without leading blanks. SELECT needs no blank after it, so "SELECT*"
// counts; DESC must be a whole word.
bool IsQueryText(const QString& UpperText) {
  if (UpperText.startsWith(QStringLiteral("SELECT"))) return true;
  for (const QString& W : {QStringLiteral("DESCRIBE"), QStringLiteral("DESC")})
    if (UpperText.startsWith(W) && (UpperText.size() == W.size() || UpperText.at(W.size()).isSpace())) return true;
  return false;
}

// "desc scott.emp;" gives owner SCOTT, table EMP and Qualified true; "desc emp" takes Schema as
// the owner. With no name after the word it returns false and leaves the outputs unchanged.
bool ParseDescribe(const QString& Text, const QString& Schema, QString& Owner, QString& Table, bool* Qualified) {
  const QString Upper = Text.trimmed().toUpper();
  QString Rest;
  for (const QString& W : {QStringLiteral("DESCRIBE"), QStringLiteral("DESC")})
    if (Upper.startsWith(W) && (Upper.size() == W.size() || Upper.at(W.size()).isSpace())) {
      Rest = Upper.mid(W.size()).trimmed();
      break;
    }
  if (Rest.isEmpty()) return false;
  // A lone semicolon leaves an empty table name here, which the last line reports as false.
  if (Rest.endsWith(QLatin1Char(';'))) Rest = Rest.chopped(1).trimmed();
  Owner = Schema.toUpper();
  Table = Rest;
  const int Dot = Rest.indexOf(QLatin1Char('.'));
  if (Qualified) *Qualified = Dot >= 0;
  if (Dot >= 0) {
    Owner = Rest.left(Dot).trimmed();
    Table = Rest.mid(Dot + 1).trimmed();
  }
  auto Unquote = [](QString& S) {
    // At least two characters are needed, or a single quote mark would count as both the opening
    // and the closing one.
    if (S.size() >= 2 && S.startsWith(QLatin1Char('"')) && S.endsWith(QLatin1Char('"'))) S = S.mid(1, S.size() - 2);
  };
  Unquote(Owner);
  Unquote(Table);
  return !Table.isEmpty();
}

// A catalogue name other than the two tested is looked up among the constants. Any exception gives
// Fallback, so a missing translation does not stop the caller.
QString CatalogueText(const char* Catalogue, const char* Name, const char* Fallback) {
  try {
    const QString Item = QString::fromLatin1(Name);
    const QByteArray Kind(Catalogue);
    if (Kind == "YesOrNo") return LanguageDataModule()->GetYesOrNoMessage(Item);
    if (Kind == "ErrorMessage") return LanguageDataModule()->GetErrorMessage(Item);
    return LanguageDataModule()->GetConstant(Item);
  } catch (...) {
    return QString::fromLatin1(Fallback);
  }
}

namespace {

// The data type of column s as the grids show it: "VARCHAR2(40)", "NUMBER(6)",
// "NUMBER(12, 2)" (the scale only when WithScale), padded to 14.
QString DataTypeExpression(bool WithScale) {
  // The text refers to its columns through the alias s, so a query using it must give that name to
  // its column table.
  return QStringLiteral(
             "RPAD (   s.data_type\n"
             "               || DECODE (s.data_type,\n"
             "                          'VARCHAR2', '(' || TO_CHAR (s.data_length) || ')',\n"
             "                          'RAW', '(' || TO_CHAR (s.data_length) || ')',\n"
             "                          'CHAR', '(' || TO_CHAR (s.data_length) || ')',\n"
             "                          'NCHAR', '(' || TO_CHAR (s.data_length) || ')', \n"
             "                          'NVARCHAR2', '(' || TO_CHAR (s.data_length) || ')', \n"
             "                          'NUMBER', DECODE (s.data_precision,\n"
             "                                            '', '',\n"
             "                                            '(' || TO_CHAR (s.data_precision) %1|| ')'\n"
             "                                           )\n"
             "                         ),\n"
             "               14\n"
             "              )")
      .arg(WithScale ? QStringLiteral("|| DECODE(s.data_scale, '0', '', ', ' || TO_CHAR (s.data_scale)) ") : QString());
}

}  // namespace

QString ColumnsSQL() {
  // The outer join on co keeps columns outside the primary key. For those inside it, primary_key
  // is the position in the key, so 2 marks its second column.
  return QStringLiteral("SELECT   s.column_id, RPAD (s.column_name, 30) column_name,\n         ") + DataTypeExpression(false) +
         QStringLiteral(
             " data_type,\n"
             "         RPAD(co.pk, 1) primary_key, DECODE (s.nullable, 'Y', 'Null', 'Not null') nullable, s.data_default,\n"
             "         c.comments\n"
             "    FROM all_col_comments c,\n"
             "         all_tab_columns s,\n"
             "         (SELECT b.position pk, b.column_name\n"
             "            FROM all_constraints a, all_cons_columns b\n"
             "           WHERE a.owner = :p_owner\n"
             "             AND a.table_name = :p_table_name\n"
             "             AND a.constraint_name = b.constraint_name\n"
             "             AND a.constraint_type = 'P') co\n"
             "   WHERE c.table_name = s.table_name\n"
             "     AND c.column_name = s.column_name\n"
             "     AND c.owner = s.owner\n"
             "     AND s.owner = :p_owner\n"
             "     AND s.table_name = :p_table_name\n"
             "     AND co.column_name(+) = c.column_name\n"
             "ORDER BY s.column_id\n");
}

QString CompletionColumnsSQL() {
  // Each row has the bare name in lower case and an item for display, such as "empno: NUMBER(4)".
  // The table is bound as p_object_name here, not as p_table_name.
  return QStringLiteral("SELECT   LOWER(s.column_name) column_name, LOWER(s.column_name) || ': ' || ") +
         DataTypeExpression(true) +
         QStringLiteral(
             " item\n"
             "    FROM all_tab_columns c, all_tab_columns s\n"
             "   WHERE  c.table_name = s.table_name\n"
             "     AND c.column_name = s.column_name\n"
             "     AND s.table_name = :p_object_name\n"
             "     AND c.owner = :p_owner\n"
             "     AND s.owner = :p_owner\n"
             "ORDER BY s.column_id\n");
}

QString ErrorsSQL() {
  // user_errors holds the errors of the connected user's own objects, so there is no owner to
  // bind.
  return QStringLiteral(
      "SELECT line, position, text \n"
      "    FROM user_errors \n"
      "   WHERE name = :p_name\n"
      "ORDER BY sequence\n");
}

QString ExplainPlanSQL() {
  // The statement id is needed in all three places. WHERE is applied after the tree is built, so
  // without the other two, rows of other statements with the same ids would join in. Each level
  // indents by one blank, and the operation is cut to 30 characters, indent included.
  return QStringLiteral(
      "SELECT     SUBSTR (   LPAD ('  ', LEVEL - 1)\n"
      "                   || operation\n"
      "                   || DECODE (options, '', '', ' (' || options || ')'),\n"
      "                   1,\n"
      "                   30\n"
      "                  ) \"Operation\",\n"
      "           object_name \"Object\"\n"
      "      FROM plan_table\n"
      "     WHERE statement_id = :p_statement_id\n"
      "START WITH ID = 0 AND statement_id = :p_statement_id\n"
      "CONNECT BY PRIOR ID = parent_id AND statement_id = :p_statement_id\n");
}
