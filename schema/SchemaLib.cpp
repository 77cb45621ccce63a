/*
 * Builds and runs the ALTER, DROP and REVOKE statements for constraints, triggers, synonyms and
 * privileges, and stores named object filters in the ini file. The Get...SQL builders only make
 * text; the routines that act on a session pass that text to RunStatement, which turns a
 * std::exception into an error box and a false result. The bulk routines first read the names from
 * the Oracle dictionary through Rows and then run one statement per row. Filters live in one ini
 * section whose keys are compared in decoded form, and the ini file is opened anew for each
 * operation.
 */
#include "schema/SchemaLib.h"

#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <exception>

namespace {

// The position in this list is the kind index that ObjectTypeToName and NameToObjectType exchange,
// so reordering or inserting entries changes the meaning of indexes held by callers. A new kind
// belongs at the end, after USER at 11.
const QStringList& KindNames() {
  static const QStringList Names = {"TABLE",    "VIEW",  "FUNCTION", "PROCEDURE", "PACKAGE",       "TRIGGER",
                                    "CONSTRAINT", "INDEX", "SEQUENCE", "SYNONYM", "DATABASE LINK", "USER"};
  return Names;
}

const QString KFilterSection = QStringLiteral("SchemaObjectFilters");

// Runs one statement; the error box shows a failure.
bool RunStatement(oradb::TOraSession& Session, const QString& SQL) {
  try {
    Session.ExecSQL(SQL);
    return true;
  } catch (const std::exception& E) {
    // The exception stops here, so a loop over many objects goes on with the next one after the
    // user closes the box. Exceptions not derived from std::exception still pass through.
    ShowErrorMessage(QString::fromUtf8(E.what()));
    return false;
  }
}

// Rows of a dictionary text with P_OWNER (and P_OBJECT_NAME) bound: the named columns.
std::vector<QStringList> Rows(oradb::TOraSession& Session, const QString& SQL, const QString& Owner,
                              const QString& Object, const QStringList& Columns) {
  // The rows are copied into plain strings and the query is closed before returning, so callers
  // can run DDL on the same session without an open cursor. A failure of the query itself is not
  // caught here and reaches the caller.
  oradb::TOraQuery Q;
  Q.SetSession(&Session);
  Q.SetSQLText(SQL);
  BindParam(Q, QStringLiteral("P_OWNER"), Owner);
  // Statements that only filter by owner have no such parameter; BindParam then does nothing,
  // which is why callers can pass an empty Object.
  BindParam(Q, QStringLiteral("P_OBJECT_NAME"), Object);
  std::vector<QStringList> Result;
  OpenAndWait(Q);
  for (Q.First(); !Q.Eof(); Q.Next()) {
    QStringList Row;
    // Values follow the order of Columns, not of the SELECT list, so callers index Row by the
    // names they asked for.
    for (const QString& C : Columns) Row << Q.FieldByName(C)->AsString();
    Result.push_back(Row);
  }
  Q.Close();
  return Result;
}

}  // namespace

QString ObjectTypeToName(int Index) { return Index >= 0 && Index < KindNames().size() ? KindNames()[Index] : QString(); }

int NameToObjectType(const QString& Name) {
  const int I = int(KindNames().indexOf(Name));
  // 255 lies outside the valid indexes 0 to 11, so passing it back to ObjectTypeToName gives an
  // empty string.
  return I < 0 ? 255 : I;
}


void BindParam(oradb::TOraDataSet& Query, const QString& Name, const QVariant& Value) {
  // A missing parameter is skipped silently, which lets one caller serve statements with different
  // parameter sets. Strings take the SetAsString path; other types are handed over as a variant.
  if (oradb::TOraParam* P = Query.Params().FindParam(Name)) {
    if (Value.typeId() == QMetaType::QString)
      P->SetAsString(Value.toString());
    else
      P->SetValue(Value);
  }
}

// Returns only when the query no longer executes, so the rows can be read straight away. Event
// handlers may run in between, in slices of up to 20 ms, so a caller must cope with user actions
// arriving before this returns.
void OpenAndWait(oradb::TOraDataSet& Query) {
  Query.Open();
  while (Query.Executing()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString GetConstraintStatusSQL(const QString& Owner, const QString& Table, const QString& Constraint, bool Enable) {
  // CASCADE is added only when disabling, because Oracle refuses to disable a primary or unique
  // key while enabled foreign keys depend on it. Enabling leaves the fourth place empty and
  // trimmed() removes the blank before it. The single arg call fills all places in one pass, so a
  // name containing %2 is not expanded again.
  return QStringLiteral("ALTER TABLE %1 %2 CONSTRAINT %3 %4")
      .arg(QualifiedName(Owner, Table), Enable ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"),
           QuoteName(Constraint), Enable ? QString() : QStringLiteral("CASCADE"))
      .trimmed();
}

QString GetTriggerStatusSQL(const QString& Owner, const QString& Trigger, bool Enable) {
  return QStringLiteral("ALTER TRIGGER %1 %2")
      .arg(QualifiedName(Owner, Trigger), Enable ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"));
}

QString GetDropConstraintSQL(const QString& Owner, const QString& Table, const QString& Constraint) {
  // There is no CASCADE here: Oracle rejects dropping a key that foreign keys still reference, and
  // DropConstraint then shows that error.
  return QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(QualifiedName(Owner, Table), QuoteName(Constraint));
}

QString GetDropTriggerSQL(const QString& Owner, const QString& Trigger) {
  return QStringLiteral("DROP TRIGGER %1").arg(QualifiedName(Owner, Trigger));
}

QString GetDropSynonymSQL(const QString& SynonymOwner, const QString& Synonym) {
  // Oracle takes no owner prefix for a public synonym, so PUBLIC selects another statement form
  // instead of being used as a schema name. The comparison is exact, so "public" in lower case
  // counts as an ordinary owner.
  if (SynonymOwner == QStringLiteral("PUBLIC")) return QStringLiteral("DROP PUBLIC SYNONYM %1").arg(QuoteName(Synonym));
  return QStringLiteral("DROP SYNONYM %1").arg(QualifiedName(SynonymOwner, Synonym));
}

QString GetRevokeSQL(const QString& Owner, const QString& Privilege, const QString& ObjectName, const QString& Grantee) {
  // The privilege comes from the grid of granted privileges: only words.
  QString P = Privilege.trimmed().toUpper();
  // The privilege is a keyword phrase and cannot be quoted like a name, so its characters are
  // checked instead. "create any_x" passes as upper case, while "SELECT, UPDATE" fails on the
  // comma and gives an empty string, which RevokePrivilege reports as unknown.
  for (QChar C : P)
    if (!(C.isLetter() || C == QLatin1Char(' ') || C == QLatin1Char('_'))) return QString();
  return QStringLiteral("REVOKE %1 ON %2 FROM %3").arg(P, QualifiedName(Owner, ObjectName), QuoteName(Grantee));
}

bool SetConstraintStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Table, bool Enable,
                         const QString& Constraint) {
  return RunStatement(Session, GetConstraintStatusSQL(Owner, Table, Constraint, Enable));
}

bool DropConstraint(oradb::TOraSession& Session, const QString& Owner, const QString& Table,
                    const QString& Constraint) {
  // False means either that the user declined or that the statement failed; callers cannot tell
  // the two apart from the result.
  if (!AskYesOrNo(QStringLiteral("Drop constraint %1, are you sure?").arg(Constraint))) return false;
  return RunStatement(Session, GetDropConstraintSQL(Owner, Table, Constraint));
}

bool SetTriggerStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Trigger, bool Enable) {
  return RunStatement(Session, GetTriggerStatusSQL(Owner, Trigger, Enable));
}

bool DropTrigger(oradb::TOraSession& Session, const QString& Owner, const QString& Trigger) {
  if (!AskYesOrNo(QStringLiteral("Drop trigger %1.%2, are you sure?").arg(Owner, Trigger))) return false;
  return RunStatement(Session, GetDropTriggerSQL(Owner, Trigger));
}

bool RevokePrivilege(oradb::TOraSession& Session, const QString& Owner, const QString& Privilege,
                     const QString& ObjectName, const QString& Grantee) {
  if (!AskYesOrNo(QStringLiteral("Revoke privilege %1, are you sure?").arg(Privilege))) return false;
  // The text is built after the question, so an unusable privilege is reported only once the user
  // has agreed, and nothing is sent to the server.
  const QString SQL = GetRevokeSQL(Owner, Privilege, ObjectName, Grantee);
  if (SQL.isEmpty()) {
    ShowErrorMessage(QStringLiteral("Unknown privilege: %1").arg(Privilege));
    return false;
  }
  return RunStatement(Session, SQL);
}

bool DropSynonym(oradb::TOraSession& Session, const QString& SynonymOwner, const QString& Synonym) {
  if (!AskYesOrNo(QStringLiteral("Drop synonym %1, are you sure?").arg(Synonym))) return false;
  return RunStatement(Session, GetDropSynonymSQL(SynonymOwner, Synonym));
}

void SetAllConstraintsStatus(oradb::TOraSession& Session, const QString& Owner, bool Enable) {
  // The EXISTS test keeps only constraints whose table is in all_tables, which leaves out those on
  // views, since ALTER TABLE would not fit them. DECODE sorts primary keys (P to A) before unique
  // keys (U to B) and foreign keys (R to C), because a foreign key can be enabled only when the
  // key it references is enabled.
  const QString SQL = QStringLiteral(
      "SELECT c.constraint_name, c.table_name\n  FROM all_constraints c\nWHERE c.owner = :P_OWNER\n"
      "     AND EXISTS (SELECT 1 FROM all_tables\n                           WHERE owner = :P_OWNER\n"
      "                                 AND table_name = c.table_name)\n"
      "ORDER BY DECODE(c.constraint_type, 'P', 'A', 'U', 'B', 'R', 'C', c.constraint_type)");
  auto R = Rows(Session, SQL, Owner, QString(), {"TABLE_NAME", "CONSTRAINT_NAME"});
  // Enabling goes primary keys first; disabling the other way round.
  if (!Enable) std::reverse(R.begin(), R.end());
  // Results are ignored on purpose of the loop: a constraint that fails shows its own box and the
  // remaining ones are still tried.
  for (const QStringList& Row : R) SetConstraintStatus(Session, Owner, Row[0], Enable, Row[1]);
}

void SetObjectConstraintsStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Table, bool Enable) {
  const QString SQL = QStringLiteral(
      "SELECT constraint_name, table_name\n  FROM all_constraints\n WHERE owner = :P_OWNER\n"
      "   AND table_name = :P_OBJECT_NAME\nORDER BY DECODE(constraint_type, 'P', 'A', 'U', 'B', 'R', 'C', constraint_type)");
  // Uses the same order as SetAllConstraintsStatus, so a table that references itself gets its
  // primary key enabled before the foreign key and disabled after it.
  auto R = Rows(Session, SQL, Owner, Table, {"TABLE_NAME", "CONSTRAINT_NAME"});
  if (!Enable) std::reverse(R.begin(), R.end());
  for (const QStringList& Row : R) SetConstraintStatus(Session, Owner, Row[0], Enable, Row[1]);
}

void SetAllTriggersStatus(oradb::TOraSession& Session, const QString& Owner, bool Enable) {
  const QString SQL = QStringLiteral("SELECT trigger_name\n  FROM all_triggers\n WHERE owner = :P_OWNER");
  // The complete name list is read before the first ALTER TRIGGER runs, so the changes cannot
  // disturb the reading.
  for (const QStringList& Row : Rows(Session, SQL, Owner, QString(), {"TRIGGER_NAME"}))
    SetTriggerStatus(Session, Owner, Row[0], Enable);
}

void SetObjectTriggersStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Object, bool Enable) {
  const QString SQL = QStringLiteral(
      "SELECT trigger_name, description, trigger_body\n  FROM all_triggers \nWHERE table_owner = :P_OWNER \n"
      "   AND table_name = :P_OBJECT_NAME");
  for (const QStringList& Row : Rows(Session, SQL, Owner, Object, {"TRIGGER_NAME"}))
    SetTriggerStatus(Session, Owner, Row[0], Enable);
}

QStringList GetHighlighterObjects(oradb::TOraSession& Session, const QString& Owner, bool Typed) {
  const QString SQL = QStringLiteral(
      "SELECT object_type type, object_name name, 1\n  FROM all_objects\n WHERE owner = :P_OWNER\n"
      "   AND object_type IN ('TABLE', 'VIEW', 'FUNCTION', 'PROCEDURE', 'PACKAGE', 'SEQUENCE', 'SYNONYM')\n"
      "ORDER BY 1, 2, 3");
  QStringList Result;
  // Only the name is lowered when Typed is set: EMP of type TABLE gives "TABLE: emp". Untyped
  // names keep the dictionary's case. The ordering puts types together, with names sorted within
  // each.
  for (const QStringList& Row : Rows(Session, SQL, Owner, QString(), {"TYPE", "NAME"}))
    Result << (Typed ? Row[0] + QStringLiteral(": ") + Row[1].toLower() : Row[1]);
  return Result;
}

QString FormatSchemaObjectFilterKey(const QString& ObjectType, const QString& Name, const QString& SchemaName) {
  return QStringLiteral("%1;%2;%3").arg(ObjectType, Name, SchemaName);
}

namespace {
// The encoded key of a decoded one as it stands in the file (keys may differ
// only in how they were written, so the decoded forms are compared).
QString FindFilterKey(const TBigIniFile& Ini, const QString& Key) {
  // The encoded spelling is returned because ReadString and DeleteKey need the key as it stands in
  // the file. An empty result means no match; with several matches the first in section order
  // wins.
  for (const QString& K : Ini.ReadSection(KFilterSection))
    if (DecodeString(K) == Key) return K;
  return QString();
}
}  // namespace

QString GetSchemaObjectFilter(const QString& Key) {
  const TBigIniFile Ini(GetIniFilename());
  const QString K = FindFilterKey(Ini, Key);
  // An absent filter and one stored with an empty list both give an empty string;
  // SchemaObjectFilterExists separates the two.
  if (K.isEmpty()) return QString();
  return DecodeString(Ini.ReadString(KFilterSection, K, QString()));
}

bool SchemaObjectFilterExists(const QString& Key) {
  const TBigIniFile Ini(GetIniFilename());
  return !FindFilterKey(Ini, Key).isEmpty();
}

void WriteSchemaObjectFilter(const QString& Key, const QString& List) {
  TBigIniFile Ini(GetIniFilename());
  const QString K = FindFilterKey(Ini, Key);
  // The old entry goes first because its encoded spelling may differ from the one EncodeString
  // gives now; otherwise two entries could decode to the same key and FindFilterKey would keep
  // finding the earlier one.
  if (!K.isEmpty()) Ini.DeleteKey(KFilterSection, K);
  Ini.WriteString(KFilterSection, EncodeString(Key), EncodeString(List));
  Ini.UpdateFile();
}

void DeleteSchemaObjectFilter(const QString& Key) {
  TBigIniFile Ini(GetIniFilename());
  const QString K = FindFilterKey(Ini, Key);
  if (K.isEmpty()) return;
  Ini.DeleteKey(KFilterSection, K);
  Ini.UpdateFile();
}

QStringList GetSchemaObjectFilterNames(const QString& ObjectType, const QString& SchemaName) {
  const TBigIniFile Ini(GetIniFilename());
  QStringList Names;
  for (const QString& K : Ini.ReadSection(KFilterSection)) {
    const QStringList Parts = DecodeString(K).split(QLatin1Char(';'));
    // The kind is the first part and the schema the last, so a filter name may itself contain
    // semicolons: "TABLE;a;b;HR" splits into four parts and the middle two are joined back to
    // "a;b". Keys with fewer than three parts are ignored.
    if (Parts.size() >= 3 && Parts.first() == ObjectType && Parts.last() == SchemaName)
      Names << Parts.mid(1, Parts.size() - 2).join(QLatin1Char(';'));
  }
  return Names;
}

QString QuoteNameList(const QStringList& Names) {
  QStringList Q;
  // Each name is taken by value because replace changes it in place. O'X becomes 'O''X', and an
  // empty list gives an empty string.
  for (QString N : Names) Q << QLatin1Char('\'') + N.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
  return Q.join(QLatin1Char(','));
}

QStringList ParseNameList(const QString& List) {
  QStringList Names;
  int I = 0;
  const int N = int(List.size());
  while (I < N) {
    while (I < N && (List[I] == QLatin1Char(',') || List[I].isSpace())) ++I;
    if (I >= N) break;
    if (List[I] != QLatin1Char('\'')) {  // an unquoted name runs to the next comma
      const int End = List.indexOf(QLatin1Char(','), I);
      Names << List.mid(I, End < 0 ? -1 : End - I).trimmed();
      I = End < 0 ? N : End;
      continue;
    }
    QString Name;
    ++I;
    while (I < N) {
      if (List[I] == QLatin1Char('\'')) {
        // Two quotes in a row stand for one quote inside the name, so this must be tested before a
        // quote is taken as the closing one.
        if (I + 1 < N && List[I + 1] == QLatin1Char('\'')) {
          Name += QLatin1Char('\'');
          I += 2;
          continue;
        }
        ++I;
        break;
      }
      Name += List[I++];
    }
    // Text that ends without a closing quote also arrives here, and the name then holds everything
    // up to the end.
    Names << Name;
  }
  return Names;
}
