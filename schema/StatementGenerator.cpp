/*
 * Builds the four statement texts from a schema, an object and its column list, without touching a
 * session. Every name passes through GenName, and every value becomes a bind variable named by
 * BindName. WrapList breaks the SELECT and INSERT lists at the margin, while UPDATE puts one
 * column on a line. UPDATE and DELETE end with the conditions from KeyConditions.
 */
#include "schema/StatementGenerator.h"

#include "schema/SchemaLib.h"

namespace {

const QString KCRLF = QStringLiteral("\r\n");

// Writes the names after Line, wrapping where the margin is reached; wrapped
// lines start with Indent blanks. Answers the text, the pending line appended.
QString WrapList(QString Line, const QStringList& Names, int RightMargin, int Indent) {
  QString Text;
  for (int I = 0; I < Names.size(); ++I) {
    Line += Names[I];
    const bool More = I + 1 < Names.size();
    if (More) Line += QStringLiteral(", ");
    const QString& Next = More ? Names[I + 1] : Names[I];
    // The test runs after a name is added, so a line holds at least one name even when it is wider
    // than the margin. With a margin of 20, "SELECT id, name, " is 17 long and address would make
    // 24, so address starts a new line. For the last name Next is that name itself; the line is
    // then written either here or after the loop, never twice.
    if (RightMargin < Line.size() + Next.size()) {
      Text += Line;
      if (More) Text += KCRLF;
      Line = QString(Indent, QLatin1Char(' '));
    }
  }
  if (!Line.trimmed().isEmpty()) Text += Line;
  return Text;
}

QStringList Names(const QList<TGenColumn>& Columns, const QString& Prefix = QString()) {
  QStringList N;
  for (const TGenColumn& C : Columns) N << Prefix + GenName(C.Name.trimmed());
  return N;
}

// A bind name for a column: its generated name without quotes, blanks and
// other characters a bind name cannot hold turned into "_".
QString BindName(const QString& Name) {
  // A quoted name keeps its case here: "My Col" becomes My_Col, while a plain EMPNO becomes empno.
  QString B = GenName(Name.trimmed()).remove(QLatin1Char('"'));
  for (QChar& C : B)
    if (!(C.isLetterOrNumber() || C == QLatin1Char('_') || C == QLatin1Char('$') || C == QLatin1Char('#')))
      C = QLatin1Char('_');
  return B;
}

QString Target(const QString& Schema, const QString& Object) {
  return GenName(Schema.trimmed()) + QLatin1Char('.') + GenName(Object.trimmed());
}

QString KeyConditions(const QList<TGenColumn>& Columns) {
  QString Text;
  bool First = true;
  for (const TGenColumn& C : Columns) {
    if (!C.Pk) continue;
    const QString N = GenName(C.Name.trimmed());
    // The old_ prefix keeps the key's former value apart from the new one that UPDATE binds under
    // the plain name, so a key column can itself be changed.
    Text += (First ? QStringLiteral(" WHERE ") : KCRLF + QStringLiteral("   AND ")) + N + QStringLiteral(" = :old_") + BindName(C.Name);
    First = false;
  }
  return Text;
}

}  // namespace

QString GenName(const QString& Name) {
  const QString Q = QuoteName(Name);
  // QuoteName returns a plain name unchanged, so equality means it may be lower-cased; the server
  // folds it back to upper case.
  return Q == Name ? Name.toLower() : Q;
}

QString GenerateSelectStatement(const QString& Schema, const QString& Object, const QList<TGenColumn>& Columns,
                                int RightMargin) {
  return WrapList(QStringLiteral("SELECT "), Names(Columns), RightMargin, 7) + KCRLF + QStringLiteral("  FROM ") +
         Target(Schema, Object);
}

QString GenerateInsertStatement(const QString& Schema, const QString& Object, const QList<TGenColumn>& Columns,
                                int RightMargin) {
  QString Text = QStringLiteral("INSERT INTO ") + Target(Schema, Object) + KCRLF;
  // Twelve blanks and the bracket take 13 characters, as does the VALUES opening below, so wrapped
  // names line up behind the bracket.
  Text += WrapList(QString(12, QLatin1Char(' ')) + QLatin1Char('('), Names(Columns), RightMargin, 13) +
          QStringLiteral(")") + KCRLF;
  QStringList Binds;
  for (const TGenColumn& C : Columns) Binds << QLatin1Char(':') + BindName(C.Name);
  Text += WrapList(QStringLiteral("     VALUES ("), Binds, RightMargin, 13) + QStringLiteral(")");
  return Text;
}

QString GenerateUpdateStatement(const QString& Schema, const QString& Object, const QList<TGenColumn>& Columns) {
  QString Text = QStringLiteral("UPDATE ") + Target(Schema, Object) + KCRLF + QStringLiteral("   SET ");
  const QStringList N = Names(Columns);
  for (int I = 0; I < N.size(); ++I) {
    Text += N[I] + QStringLiteral(" = :") + BindName(Columns[I].Name);
    if (I + 1 < N.size()) Text += QStringLiteral(", ") + KCRLF + QString(7, QLatin1Char(' '));
  }
  return Text + KCRLF + KeyConditions(Columns);
}

QString GenerateDeleteStatement(const QString& Schema, const QString& Object, const QList<TGenColumn>& Columns) {
  return QStringLiteral("DELETE ") + Target(Schema, Object) + KCRLF + KeyConditions(Columns);
}
