/*
 * Builds the Oracle DDL scripts for creating and altering a table, as plain text from the values
 * passed in; nothing here talks to a database. AlterTableSQL writes the statements for unused
 * columns first, then continues with RecreateScript or InPlaceScript. Edited rows are matched to
 * the columns as read by ColumnId, and RowName and DefaultSQL choose between dictionary text and
 * typed text on that match. RecreateBlockers is a separate query: AlterTableSQL does not call it,
 * so a caller has to ask it before requesting a recreate. The constraint, index and trigger
 * helpers serve mainly the recreate path.
 */
#include "schema/dialogs/TableDdl.h"

#include "schema/dialogs/DdlNames.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Matches by prefix because DefaultSQL passes the full type text, size included: "VARCHAR2(30)"
// has to count as VARCHAR2. A true result means that a default typed for the column is a value to
// be quoted.
bool HasSize(const QString& Type) {
  for (const char* T : {"NCHAR", "NVARCHAR2", "RAW", "VARCHAR2"})
    if (Type.startsWith(QLatin1String(T))) return true;
  return false;
}

// A new or typed name when the row is not the dictionary's own, else the
// dictionary name quoted where needed.
QString RowName(const TColumnRow& Row, const TColumnRow* Original) {
  // Both sides are trimmed, so stray blanks around an unchanged name do not make it a typed one.
  // An unchanged name goes through QuoteName, which starts from the dictionary spelling, and not
  // through TypedName, which is for user input.
  if (Original && Row.ColumnName.trimmed() == Original->ColumnName.trimmed()) return QuoteName(Original->ColumnName.trimmed());
  return TypedName(Row.ColumnName);
}

// The result points into Originals, so it is valid only while that list lives and is not changed.
// Null means a column added in the dialog, or an id that the list does not hold.
const TColumnRow* OriginalOf(const TColumnRow& Row, const QList<TColumnRow>& Originals) {
  if (Row.ColumnId.isEmpty()) return nullptr;
  for (const TColumnRow& O : Originals)
    if (O.ColumnId == Row.ColumnId) return &O;
  return nullptr;
}

// A default as SQL text. The dictionary's default is SQL already and is
// written as it stands; one typed in the dialog for a character or raw
// column is taken as the value itself and quoted, unless it is a quoted
// literal already.
QString DefaultSQL(const TColumnRow& Row, const TColumnRow* Original) {
  const QString D = Row.ColumnDefault.trimmed();
  // This test has to come before the quoting: an untouched SYS_CONTEXT or USER default of a
  // VARCHAR2 column is an expression, and quoting it would turn it into a fixed string.
  if (Original && D == Original->ColumnDefault.trimmed()) return D;
  // The size test keeps a lone quote character from passing as a literal, since it both starts and
  // ends with a quote.
  const bool Literal = D.size() >= 2 && D.startsWith(QLatin1Char('\'')) && D.endsWith(QLatin1Char('\''));
  // For a VARCHAR2(10) column a typed abc goes through QuoteLiteral, while a typed 'abc' is kept.
  // For a NUMBER or DATE column HasSize is false, so typed text such as 0 or SYSDATE is written as
  // it stands.
  if (HasSize(DataTypeText(Row)) && !Literal) return QuoteLiteral(D);
  return D;
}

// A default made of blanks counts as none. The script builders use this same test for the DEFAULT
// keyword and for the spacing around it, so the two cannot disagree.
bool HasDefault(const TColumnRow& Row) { return !Row.ColumnDefault.trimmed().isEmpty(); }

}  // namespace

bool IsTrue(const QString& Flag) { return Flag.trimmed().toUpper() == QStringLiteral("TRUE"); }

QString DataTypeText(const TColumnRow& Row) {
  const QString Type = Row.DataType.trimmed();
  if (Type == QStringLiteral("VARCHAR2") || Type == QStringLiteral("NCHAR") || Type == QStringLiteral("NVARCHAR2") ||
      Type == QStringLiteral("RAW"))
    return Type + QStringLiteral("(%1)").arg(Row.ColumnSize.trimmed());
  // The scale is looked at only inside this branch: precision 10 and scale 2 give "NUMBER(10, 2)",
  // precision 10 alone gives "NUMBER(10)", and a scale without a precision is dropped, leaving
  // "NUMBER".
  if (Type == QStringLiteral("NUMBER") && !Row.ColumnPrecision.trimmed().isEmpty()) {
    QString T = Type + QStringLiteral("(%1").arg(Row.ColumnPrecision.trimmed());
    if (!Row.Scale.trimmed().isEmpty()) T += QStringLiteral(", %1").arg(Row.Scale.trimmed());
    return T + QLatin1Char(')');
  }
  return Type;
}

// 26 characters plus the four of "_OLD" make 30, the classic Oracle limit for an identifier.
// RecreateScript calls this both for the table rename and for the SELECT that copies the data, so
// both must keep using the same function.
QString OldName(const QString& Name) { return Name.left(26) + QStringLiteral("_OLD"); }

// Works in two passes: the first finds the key columns and the widest name and type, the second
// writes the column lines padded to those widths. Comments and the key follow as statements of
// their own, since COMMENT ON and ALTER TABLE need the table to exist.
QString CreateTableSQL(const QString& Schema, const QString& Table, const QString& Comment,
                       const QList<TColumnRow>& Rows) {
  const QString Target = QuoteName(Schema) + QLatin1Char('.') + TypedName(Table);
  QString S = QStringLiteral("CREATE TABLE %1").arg(Target) + KLB + QLatin1Char('(') + KLB;
  QStringList Keys;
  int NameWidth = 0, TypeWidth = 0;
  for (const TColumnRow& R : Rows) {
    if (IsTrue(R.PrimaryKey)) Keys << TypedName(R.ColumnName);
    NameWidth = std::max(NameWidth, int(TypedName(R.ColumnName).size()));
    TypeWidth = std::max(TypeWidth, int(DataTypeText(R).trimmed().size()));
  }
  // Filled while the column lines are written but appended after the closing bracket, because a
  // COMMENT statement cannot stand inside the column list.
  QString ColumnComments;
  for (int I = 0; I < Rows.size(); ++I) {
    const TColumnRow& R = Rows[I];
    const QString Name = TypedName(R.ColumnName);
    S += QStringLiteral("  ") + PadRight(Name, NameWidth);
    const bool NotNull = IsTrue(R.Nullable);
    // With neither a default nor NOT NULL to follow, the type ends the line and is left unpadded,
    // so no blanks trail before the comma.
    if (!NotNull && !HasDefault(R))
      S += DataTypeText(R).trimmed();
    else
      S += PadRight(DataTypeText(R), TypeWidth);
    if (HasDefault(R)) S += QStringLiteral("DEFAULT ") + R.ColumnDefault;
    if (NotNull) S += (HasDefault(R) ? QStringLiteral(" ") : QString()) + QStringLiteral("NOT NULL");
    if (!R.ColumnComment.isEmpty())
      ColumnComments += QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3;").arg(Target, Name, QuoteLiteral(R.ColumnComment)) + KLB;
    // The comma goes after every column but the last, as Oracle refuses one before the closing
    // bracket.
    if (I < Rows.size() - 1) S += QLatin1Char(',') + KLB;
  }
  S += KLB + QStringLiteral(");") + KLB;
  if (!Comment.isEmpty() || !ColumnComments.isEmpty()) S += KLB;
  if (!Comment.isEmpty()) S += QStringLiteral("COMMENT ON TABLE %1 IS %2;").arg(Target, QuoteLiteral(Comment)) + KLB;
  S += ColumnComments + KLB;
  // The key is added without a constraint name, so the server generates one. Flagged columns A and
  // B, in row order, give "PRIMARY KEY (A, B)"; with no flagged column the statement is left out.
  if (!Keys.isEmpty())
    S += QStringLiteral("ALTER TABLE %1 ADD (").arg(Target) + KLB +
         QStringLiteral("PRIMARY KEY (%1));").arg(Keys.join(QStringLiteral(", ")));
  return S.trimmed();
}

namespace {

// One column line of a CREATE TABLE or ADD list.
QString ColumnLine(const TColumnRow& R, const TColumnRow* Original, int NameWidth, int TypeWidth, bool* WroteDefault) {
  // RowName must be used here as it was when NameWidth was measured, else the columns of the list
  // would not line up. A null Original marks an added column, whose name and default are both
  // treated as typed.
  QString S = QStringLiteral("  ") + PadRight(RowName(R, Original), NameWidth);
  const bool NotNull = IsTrue(R.Nullable);
  if (!NotNull && !HasDefault(R))
    S += DataTypeText(R).trimmed();
  else
    S += PadRight(DataTypeText(R), TypeWidth);
  if (HasDefault(R)) {
    S += QStringLiteral(" DEFAULT ") + DefaultSQL(R, Original);
    // The flag is set to true but not reset, so one variable can collect the answer over many
    // lines. The caller has to start it at false, and may pass null when it does not need the
    // answer.
    if (WroteDefault) *WroteDefault = true;
  }
  if (NotNull) S += (HasDefault(R) ? QStringLiteral(" ") : QString()) + QStringLiteral("NOT NULL");
  return S;
}

// Writes one ALTER TRIGGER per trigger, with Word being DISABLE or ENABLE, then a closing "/"
// line. Without triggers the text is empty, and InPlaceScript relies on that to leave out the
// heading as well.
QString TriggerSwitch(const TAlterTableInput& In, const QString& Word) {
  QString S;
  for (const TTableTrigger& T : In.Triggers)
    S += QStringLiteral("ALTER TRIGGER %1 %2").arg(QualifiedName(In.Schema, T.Name), Word) + QLatin1Char(';') + KLB;
  if (!In.Triggers.isEmpty()) S += KLB + QLatin1Char('/') + KLB;
  return S;
}

// Own columns of a dictionary constraint under the names the edited list gives them.
QString RenamedColumns(const TAlterTableInput& In, const QStringList& Columns) {
  QStringList Out;
  for (const QString& C : Columns) {
    // The dictionary name is the fallback: it stays when the name matches no original column or
    // when no edited row has that column's id. A rename of DEPT to DIVISION is found through the
    // shared ColumnId, so a key on DEPT is written on DIVISION.
    QString Name = QuoteName(C);
    for (const TColumnRow& O : In.Originals)
      if (O.ColumnName.trimmed() == C)
        for (const TColumnRow& R : In.Rows)
          if (R.ColumnId == O.ColumnId) Name = RowName(R, &O);
    Out << Name;
  }
  return Out.join(QStringLiteral(", "));
}

// The edited row of an original column; none when the column is dropped (or
// set unused, which a recreate does not carry).
const TColumnRow* EditedRow(const TAlterTableInput& In, const QString& Column, const TColumnRow** Original = nullptr) {
  // Goes from the dictionary name to the original, then by ColumnId to the edited row, so a
  // renamed column is still found. The optional Original is written only on success; callers have
  // to set it to null beforehand.
  for (const TColumnRow& O : In.Originals)
    if (O.ColumnName.trimmed() == Column)
      for (const TColumnRow& R : In.Rows)
        if (R.ColumnId == O.ColumnId && !IsTrue(R.Unused)) {
          if (Original) *Original = &O;
          return &R;
        }
  return nullptr;
}

// Compares with the dictionary spelling exactly, letter case included. It is what separates the
// columns in a check condition from keywords and functions, which look the same to the pattern.
bool IsColumnOf(const TAlterTableInput& In, const QString& Column) {
  for (const TColumnRow& O : In.Originals)
    if (O.ColumnName.trimmed() == Column) return true;
  return false;
}

// A column's NOT NULL as the dictionary lists it: the column list carries it.
bool IsNotNullCheck(const TTableConstraint& C) {
  // The pattern is anchored at both ends, so "ENAME" IS NOT NULL is taken for the column's own
  // flag, while ENAME IS NOT NULL AND SAL > 0 is not and is carried over as a real check.
  static const QRegularExpression NotNull(QStringLiteral("^\\s*(\"[^\"]+\"|\\w+)\\s+IS\\s+NOT\\s+NULL\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
  return C.Type == QStringLiteral("C") && NotNull.match(C.Condition).hasMatch();
}

// The names a check condition reads, outside its string literals: each
// match's captured 1 is a quoted name, 2 a plain one.
const QRegularExpression& ConditionNames() {
  // The literal alternative stands first and swallows a whole string, doubled quotes included. In
  // STATUS <> 'STATUS' the first word is captured as a name, while the second is consumed as a
  // literal with neither group set.
  static const QRegularExpression Names(QStringLiteral("'(?:[^']|'')*'|\"((?:[^\"]|\"\")+)\"|\\b([A-Za-z][A-Za-z0-9_$#]*)\\b"));
  return Names;
}

// The original column a name of a condition stands for, or an empty text.
QString ConditionColumn(const TAlterTableInput& In, const QRegularExpressionMatch& M) {
  // A quoted name keeps its case and has its doubled quotes undone; a plain one is put in upper
  // case, as Oracle does with unquoted identifiers, so that emp_no finds the dictionary's EMP_NO.
  // A group that took no part has a start of -1, which is how literals are told apart.
  const QString Name = M.capturedStart(1) >= 0 ? M.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                                               : M.captured(2).toUpper();
  return M.capturedStart(1) >= 0 || M.capturedStart(2) >= 0 ? (IsColumnOf(In, Name) ? Name : QString()) : QString();
}

// The condition with renamed columns under their new names.
QString RenamedCondition(const TAlterTableInput& In, const QString& Condition) {
  // Copies the condition piece by piece, exchanging only the column names. With SAL renamed to
  // PAY, "SAL > 0" becomes "PAY > 0", and operators, literals and spacing are kept as they were.
  QString Out;
  qsizetype Last = 0;
  auto It = ConditionNames().globalMatch(Condition);
  while (It.hasNext()) {
    const QRegularExpressionMatch M = It.next();
    const QString Column = ConditionColumn(In, M);
    const TColumnRow* O = nullptr;
    const TColumnRow* R = Column.isEmpty() ? nullptr : EditedRow(In, Column, &O);
    // Last is not moved for a skipped match, so a keyword, literal or function name is copied
    // along with the text before the next column, or by the final mid.
    if (!R) continue;
    Out += Condition.mid(Last, M.capturedStart() - Last) + RowName(*R, O);
    Last = M.capturedEnd();
  }
  return Out + Condition.mid(Last);
}

// The columns of a constraint or index the recreate loses.
QStringList DroppedColumns(const TAlterTableInput& In, const QStringList& Columns) {
  // A column marked unused counts as dropped too, because EditedRow passes over it. So does the
  // empty name that stands for an index expression, which is why RecreateBlockers tests for
  // expressions before it calls this.
  QStringList Dropped;
  for (const QString& C : Columns)
    if (!EditedRow(In, C)) Dropped << C;
  return Dropped;
}

QString DeleteRuleText(const TTableConstraint& C) {
  // Only the two rules that Oracle has a clause for give text. NO ACTION is the behaviour without
  // a clause and cannot be written out, so it gives an empty text, as does an empty rule.
  const QString Rule = C.DeleteRule.trimmed().toUpper();
  return Rule == QStringLiteral("CASCADE") || Rule == QStringLiteral("SET NULL") ? QStringLiteral(" ON DELETE ") + Rule
                                                                                 : QString();
}

// ALTER TABLE ... ADD CONSTRAINT for a key, unique, foreign key or check of the table.
QString AddConstraintSQL(const TAlterTableInput& In, const QString& Target, const TTableConstraint& C) {
  QString K = QStringLiteral("ALTER TABLE %1").arg(Target) + KLB + QStringLiteral("  ADD CONSTRAINT %1").arg(QuoteName(C.Name)) + KLB;
  if (C.Type == QStringLiteral("P") || C.Type == QStringLiteral("U"))
    return K + QStringLiteral("  %1 (%2);").arg(C.Type == QStringLiteral("P") ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE"),
                                                 RenamedColumns(In, C.Columns)) + KLB + KLB;
  if (C.Type == QStringLiteral("R"))
    return K + QStringLiteral("  FOREIGN KEY (%1)").arg(RenamedColumns(In, C.Columns)) + KLB +
           QStringLiteral("  REFERENCES %1 (%2)%3;").arg(QualifiedName(In.Schema, C.RefTable), JoinIdents(C.RefColumns), DeleteRuleText(C)) +
           KLB + KLB;
  // Whatever is not P, U or R is written as a check, so the caller has to filter the types.
  // RecreateScript does so through Carried, which also holds back the NOT NULL checks.
  return K + QStringLiteral("  CHECK (%1);").arg(RenamedCondition(In, C.Condition.trimmed())) + KLB + KLB;
}

QString CreateIndexSQL(const TAlterTableInput& In, const QString& Target, const TTableIndex& I) {
  // Columns are translated one at a time so that DESC can be put after the right one: columns A
  // and B with the flags false and true give "A, B DESC". Descending.value yields false past the
  // end of its list, so a short list means ascending.
  QStringList Columns;
  for (int C = 0; C < I.Columns.size(); ++C)
    Columns << RenamedColumns(In, {I.Columns[C]}) + (I.Descending.value(C) ? QStringLiteral(" DESC") : QString());
  return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4);")
             .arg(I.Unique ? QStringLiteral("UNIQUE ") : QString(), QualifiedName(In.Schema, I.Name), Target,
                  Columns.join(QStringLiteral(", "))) + KLB;
}

// A foreign key of another table, made again to point at the new table.
QString AddReferencingKeySQL(const TAlterTableInput& In, const QString& Target, const TTableConstraint& C) {
  // The other table is not being edited, so its own columns keep their names; only the referenced
  // columns pass through RenamedColumns. The statement alters the table under C.Owner, which need
  // not be the schema of the recreated table.
  return QStringLiteral("ALTER TABLE %1").arg(QualifiedName(C.Owner, C.Table)) + KLB +
         QStringLiteral("  ADD CONSTRAINT %1").arg(QuoteName(C.Name)) + KLB +
         QStringLiteral("  FOREIGN KEY (%1)").arg(JoinIdents(C.Columns)) + KLB +
         QStringLiteral("  REFERENCES %1 (%2)%3;").arg(Target, RenamedColumns(In, C.RefColumns), DeleteRuleText(C)) + KLB + KLB;
}

}  // namespace

// Collects at most one sentence for each constraint, index and referencing key, naming just the
// first lost column. An empty list means that RecreateScript can rebuild them all from the edited
// rows.
QStringList RecreateBlockers(const TAlterTableInput& In) {
  QStringList B;
  const QString Lost = QStringLiteral("%1 %2: its column %3 is dropped.");
  for (const TTableConstraint& C : In.Constraints) {
    // Dropping a column takes its NOT NULL with it, and for a kept column the flag is in the
    // column list, so such a check does not stand in the way.
    if (IsNotNullCheck(C)) continue;
    QStringList Dropped = DroppedColumns(In, C.Columns);
    if (C.Type == QStringLiteral("C")) {
      // The condition is searched as well as the column list, since a rebuilt check would fail on
      // a dropped column that its text still names.
      auto It = ConditionNames().globalMatch(C.Condition);
      while (It.hasNext())
        if (const QString Column = ConditionColumn(In, It.next()); !Column.isEmpty() && !EditedRow(In, Column))
          Dropped << Column;
    }
    if (!Dropped.isEmpty()) B << Lost.arg(QStringLiteral("Constraint"), C.Name, Dropped.first());
  }
  for (const TTableIndex& I : In.Indexes) {
    // Has to be tested before DroppedColumns, which would report the empty name as a dropped
    // column and give the wrong reason.
    if (I.Columns.contains(QString())) B << QStringLiteral("Index %1: it indexes an expression.").arg(I.Name);
    else if (const QStringList Dropped = DroppedColumns(In, I.Columns); !Dropped.isEmpty())
      B << Lost.arg(QStringLiteral("Index"), I.Name, Dropped.first());
  }
  for (const TTableConstraint& C : In.ReferencingKeys)
    if (const QStringList Dropped = DroppedColumns(In, C.RefColumns); !Dropped.isEmpty())
      B << QStringLiteral("Foreign key %1 of %2: the column %3 it references is dropped.")
               .arg(C.Name, QualifiedName(C.Owner, C.Table), Dropped.first());
  return B;
}

QString QualifiedTriggerHead(const QString& Schema, const QString& Table, const QString& Trigger, const QString& Description) {
  QString D = Description;
  // The name at the start, when the description gives it without its owner.
  int I = 0;
  while (I < D.size() && D[I].isSpace()) ++I;
  // The quoted form is compared exactly and the bare one without regard to case. A space must
  // follow the name, so TRG is not found in TRG_AUDIT, nor in a description that starts with TRG
  // as an owner and a dot.
  for (const QString& Form : {QuoteName(Trigger), Trigger}) {
    const bool Quoted = Form.startsWith(QLatin1Char('"'));
    const int After = I + int(Form.size());
    if (D.mid(I, Form.size()).compare(Form, Quoted ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0 && After < D.size() &&
        D[After].isSpace()) {
      D = D.left(I) + QualifiedName(Schema, Trigger) + D.mid(After);
      break;
    }
  }
  // The table after ON, likewise.
  const QString Name = QuoteName(Table);
  // The name has to follow ON directly, so a table already written with its owner is left alone.
  // It is escaped because Oracle names may hold $, which has a meaning in a pattern. "ON EMP"
  // becomes "ON" with the qualified name; only the first match is replaced.
  const QRegularExpression On(QStringLiteral("\\bON\\s+") + QRegularExpression::escape(Name) + QStringLiteral("(?=\\s|$)"),
                              Name.startsWith(QLatin1Char('"')) ? QRegularExpression::NoPatternOption
                                                                : QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch M = On.match(D);
  if (M.hasMatch()) D.replace(M.capturedStart(), M.capturedLength(), QStringLiteral("ON ") + QualifiedName(Schema, Table));
  return D;
}

namespace {

// Gathers the statements by kind first, then joins them in an order that matters: names are freed
// before they are used again, data is copied before constraints and triggers exist, and other
// tables' foreign keys return only after the key they refer to. The old table stays behind under
// its OldName, as no statement drops it.
QString RecreateScript(const TAlterTableInput& In, const QString& Target) {
  QString K, T, G, S, Indexes, Referencing, Unlink, Unindex;
  for (const TTableConstraint& C : In.Constraints) {
    const bool Carried = C.Type == QStringLiteral("P") || C.Type == QStringLiteral("U") ||
                         C.Type == QStringLiteral("R") || (C.Type == QStringLiteral("C") && !IsNotNullCheck(C));
    if (Carried) K += AddConstraintSQL(In, Target, C);
  }
  // Index names are the schema's: the old table's go, the new table gets them.
  for (const TTableIndex& I : In.Indexes) {
    Unindex += QStringLiteral("DROP INDEX %1;").arg(QualifiedName(In.Schema, I.Name)) + KLB;
    Indexes += CreateIndexSQL(In, Target, I);
  }
  // Other tables' keys would follow the rename to the old table: they are
  // taken off first and made again on the new one.
  for (const TTableConstraint& C : In.ReferencingKeys) {
    Unlink += QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2;").arg(QualifiedName(C.Owner, C.Table), QuoteName(C.Name)) + KLB;
    Referencing += AddReferencingKeySQL(In, Target, C);
  }
  for (const TTableTrigger& Tr : In.Triggers)
    T += QStringLiteral("CREATE OR REPLACE TRIGGER ") + QualifiedTriggerHead(In.Schema, In.Table, Tr.Name, Tr.Description) + Tr.Body + KLB + KLB + KLB + QLatin1Char('/') + KLB;
  // Joins neighbouring grants of one grantee into a single statement: SELECT to HR, INSERT to HR
  // and SELECT to APP give two GRANT lines. Grants of a grantee that are not adjacent give
  // separate statements. J starts at I, so each round takes at least one grant and the loop ends.
  for (int I = 0; I < In.Grants.size();) {
    QStringList Privileges;
    int J = I;
    for (; J < In.Grants.size() && In.Grants[J].Grantee == In.Grants[I].Grantee; ++J) Privileges << In.Grants[J].Privilege;
    G += QStringLiteral("GRANT %1 ON %2 TO %3;").arg(Privileges.join(QStringLiteral(", ")), Target, QuoteName(In.Grants[I].Grantee)) + KLB;
    I = J;
  }
  if (!Unlink.isEmpty()) S += QStringLiteral("-- drop foreign keys of other tables that point at the table") + KLB + Unlink + KLB;
  // Renaming is needed only when a carried constraint or a trigger will take its old name again. A
  // table with nothing but NOT NULL checks skips the block.
  if (!K.isEmpty() || !T.isEmpty()) {
    S += QStringLiteral("-- rename current constraints and triggers") + KLB;
    // These statements address the old table by Target, so they have to stand before the table
    // rename. Constraint names are unique within a schema, so the new table could not take them
    // while the old one holds them.
    for (const TTableConstraint& C : In.Constraints)
      S += QStringLiteral("ALTER TABLE %1 RENAME CONSTRAINT %2 TO %3;").arg(Target, QuoteName(C.Name), QuoteName(OldName(C.Name))) + KLB;
    if (!In.Constraints.isEmpty()) S += KLB;
    for (const TTableTrigger& Tr : In.Triggers)
      S += QStringLiteral("ALTER TRIGGER %1 RENAME TO %2;").arg(QualifiedName(In.Schema, Tr.Name), QuoteName(OldName(Tr.Name))) + KLB;
    if (!In.Triggers.isEmpty()) S += KLB;
  }
  if (!Unindex.isEmpty()) S += QStringLiteral("-- drop indexes (made again on the new table)") + KLB + Unindex + KLB;
  S += QStringLiteral("-- rename current table") + KLB;
  // The turning point of the script: before it Target means the old table, after it the new one. A
  // statement meant for the old table must go above this line or use the OldName form.
  S += QStringLiteral("ALTER TABLE %1 RENAME TO %2;").arg(Target, QuoteName(OldName(In.Table))) + KLB + KLB;
  S += QStringLiteral("-- create new table") + KLB + QStringLiteral("CREATE TABLE %1").arg(Target) + KLB + QLatin1Char('(') + KLB;
  // Columns marked unused are not carried into the new table.
  QList<TColumnRow> Rows;
  for (const TColumnRow& R : In.Rows)
    if (!IsTrue(R.Unused)) Rows << R;
  int NameWidth = 0, TypeWidth = 0;
  for (const TColumnRow& R : Rows) {
    NameWidth = std::max(NameWidth, int(RowName(R, OriginalOf(R, In.Originals)).size()));
    TypeWidth = std::max(TypeWidth, int(DataTypeText(R).trimmed().size()));
  }
  QString ColumnComments;
  for (int I = 0; I < Rows.size(); ++I) {
    const TColumnRow* O = OriginalOf(Rows[I], In.Originals);
    // No default flag is collected here, since the new table has no triggers until after the copy
    // and nothing has to be switched off.
    S += ColumnLine(Rows[I], O, NameWidth, TypeWidth, nullptr);
    if (!Rows[I].ColumnComment.isEmpty())
      ColumnComments += QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3;")
                            .arg(Target, RowName(Rows[I], O), QuoteLiteral(Rows[I].ColumnComment)) + KLB;
    if (I < Rows.size() - 1) S += QLatin1Char(',') + KLB;
  }
  S += KLB + QStringLiteral(");") + KLB;
  if (!In.Comment.isEmpty() || !ColumnComments.isEmpty()) S += KLB + QStringLiteral("-- add comments") + KLB;
  if (!In.Comment.isEmpty()) S += QStringLiteral("COMMENT ON TABLE %1 IS %2;").arg(Target, QuoteLiteral(In.Comment)) + KLB;
  S += ColumnComments + KLB;
  // The two lists are matched by position in the INSERT ... SELECT, so they must grow together. A
  // column added in the dialog is in neither and takes its default, or NULL, in the copied rows.
  QString NewNames, OldNames;
  int Counter = 1;
  for (const TColumnRow& R : Rows) {
    if (const TColumnRow* O = OriginalOf(R, In.Originals)) {
      if (!NewNames.isEmpty()) {
        NewNames += QStringLiteral(", ");
        OldNames += QStringLiteral(", ");
      }
      // Breaks the line before the fifth, tenth and so on. Counter runs over all carried rows,
      // added ones too, so an added column in fifth place means no break there. The nine blanks
      // line up with the text after "  SELECT ".
      if (Counter % 5 == 0) {
        NewNames += KLB + QStringLiteral("  ");
        OldNames += KLB + QString(9, QLatin1Char(' '));
      }
      NewNames += RowName(R, O);
      OldNames += QuoteName(O->ColumnName.trimmed());
    }
    ++Counter;
  }
  S += QStringLiteral("-- copy data to the new table") + KLB;
  S += QStringLiteral("INSERT INTO %1 (").arg(Target) + KLB + QStringLiteral("  %1)").arg(NewNames) + KLB +
       QStringLiteral("  SELECT %1").arg(OldNames) + KLB +
       QStringLiteral("    FROM %1;").arg(QualifiedName(In.Schema, OldName(In.Table))) + KLB + KLB;
  S += QStringLiteral("COMMIT;") + KLB;
  // Adding the constraints after the copy checks the rows in one go. The keys come before the
  // foreign keys of other tables, which can only refer to columns that already have a primary or
  // unique key.
  if (!K.isEmpty()) S += QStringLiteral("-- create constraints") + KLB + K;
  if (!Indexes.isEmpty()) S += QStringLiteral("-- create indexes") + KLB + Indexes + KLB;
  if (!Referencing.isEmpty()) S += QStringLiteral("-- create foreign keys of other tables") + KLB + Referencing;
  if (!T.isEmpty()) S += QStringLiteral("-- create triggers") + KLB + T;
  if (!G.isEmpty()) S += QStringLiteral("-- grant privileges") + KLB + G;
  return S;
}

QString InPlaceScript(const TAlterTableInput& In, const QString& Target) {
  int NameWidth = 0, TypeWidth = 0;
  for (const TColumnRow& R : In.Rows)
    if (R.ColumnId.isEmpty()) {
      // Only added columns are measured, since they alone are written as aligned lines; the rest
      // appear in MODIFY statements of their own.
      NameWidth = std::max(NameWidth, int(TypedName(R.ColumnName).size()));
      TypeWidth = std::max(TypeWidth, int(DataTypeText(R).trimmed().size()));
    }
  QString Renames, Comments, Additions, Drops;
  QStringList TypeChanges, NullChanges, KeyList;
  bool Defaults = false, KeyChanged = false;
  for (const TColumnRow& R : In.Rows) {
    const TColumnRow* O = OriginalOf(R, In.Originals);
    if (O && R.ColumnName.trimmed() != O->ColumnName.trimmed())
      Renames += QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3;")
                     .arg(Target, QuoteName(O->ColumnName.trimmed()), RowName(R, O)) + KLB;
    if (O && R.ColumnComment != O->ColumnComment)
      Comments += QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3;").arg(Target, RowName(R, O), QuoteLiteral(R.ColumnComment)) + KLB;
    if (R.ColumnId.isEmpty()) {
      if (!Additions.isEmpty()) Additions += QStringLiteral(", ") + KLB;
      // Passing Defaults lets an added column with a default ask for the trigger switching, just
      // as a changed default of an existing column does below.
      Additions += ColumnLine(R, nullptr, NameWidth, TypeWidth, &Defaults);
      // A new key column changes the key as much as a changed flag does.
      if (IsTrue(R.PrimaryKey)) KeyChanged = true;
    }
  }
  for (const TColumnRow& R : In.Rows) {
    const TColumnRow* O = OriginalOf(R, In.Originals);
    if (!O) continue;
    const QString Name = RowName(R, O);
    // The type is compared by its parts, blanks ignored, and any difference writes the whole type
    // again. A size going from 20 to 40 gives "ENAME VARCHAR2(40)" under MODIFY.
    if (R.DataType.trimmed() != O->DataType.trimmed() || R.ColumnPrecision.trimmed() != O->ColumnPrecision.trimmed() ||
        R.Scale.trimmed() != O->Scale.trimmed() || R.ColumnSize.trimmed() != O->ColumnSize.trimmed())
      TypeChanges << QStringLiteral("  ") + Name + QLatin1Char(' ') + DataTypeText(R);
    const bool NotNull = IsTrue(R.Nullable), WasNotNull = IsTrue(O->Nullable);
    const bool DefaultChanged = R.ColumnDefault.trimmed() != O->ColumnDefault.trimmed();
    if (NotNull != WasNotNull || DefaultChanged) {
      QString Item = QStringLiteral("  ") + Name + QLatin1Char(' ') + DataTypeText(R);
      if (DefaultChanged) {
        // A cleared default has to be set to NULL, else the old one stays.
        Item += QStringLiteral(" DEFAULT ") + (HasDefault(R) ? DefaultSQL(R, O) : QStringLiteral("NULL"));
        Defaults = true;
      }
      // Only a change of the flag writes a keyword: the server refuses NULL
      // or NOT NULL for a column that is so already.
      if (NotNull && !WasNotNull) Item += QStringLiteral(" NOT NULL");
      if (!NotNull && WasNotNull) Item += QStringLiteral(" NULL");
      NullChanges << Item;
    }
    if (IsTrue(R.PrimaryKey)) KeyList << Name;
    if (IsTrue(R.PrimaryKey) != IsTrue(O->PrimaryKey)) KeyChanged = true;
  }
  for (const TColumnRow& O : In.Originals) {
    bool Kept = false;
    // A column counts as dropped when its id is gone from the edited list. A renamed column keeps
    // its id, so it is not dropped, and neither is one merely flagged unused, which AlterTableSQL
    // deals with.
    for (const TColumnRow& R : In.Rows) Kept = Kept || R.ColumnId == O.ColumnId;
    if (!Kept) Drops += QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;").arg(Target, QuoteName(O.ColumnName.trimmed())) + KLB;
  }
  QString S;
  if (In.Comment != In.OriginalComment)
    S += QStringLiteral("-- set table comment") + KLB +
         QStringLiteral("COMMENT ON TABLE %1 IS %2;").arg(Target, QuoteLiteral(In.Comment)) + KLB + KLB;
  if (!Comments.isEmpty()) S += QStringLiteral("-- set column comments") + KLB + Comments + KLB;
  if (!Renames.isEmpty()) S += QStringLiteral("-- rename columns") + KLB + Renames + KLB;
  if (!Drops.isEmpty()) S += QStringLiteral("-- drop columns") + KLB + Drops + KLB;
  // The same flag governs this block and the ENABLE block further down, and both go over the same
  // trigger list, so every trigger that is disabled is enabled again after the ADD and MODIFY
  // statements.
  if (Defaults) {
    const QString Switch = TriggerSwitch(In, QStringLiteral("DISABLE"));
    if (!Switch.isEmpty()) S += QStringLiteral("-- disable constraints and triggers") + KLB + Switch;
  }
  if (!Additions.isEmpty())
    S += QStringLiteral("-- add columns") + KLB + QStringLiteral("ALTER TABLE %1 ADD (").arg(Target) + KLB + Additions + KLB +
         QStringLiteral(");") + KLB;
  if (!TypeChanges.isEmpty()) {
    S += QStringLiteral("-- modify column type") + KLB;
    for (const QString& Item : TypeChanges) S += QStringLiteral("ALTER TABLE %1 MODIFY ").arg(Target) + KLB + Item + QLatin1Char(';') + KLB;
  }
  for (const QString& Item : NullChanges)
    S += QStringLiteral("-- modify column") + KLB + QStringLiteral("ALTER TABLE %1 MODIFY ").arg(Target) + KLB + Item +
         QLatin1Char(';') + KLB;
  if (Defaults) {
    const QString Switch = TriggerSwitch(In, QStringLiteral("ENABLE"));
    if (!Switch.isEmpty()) S += QStringLiteral("-- enable constraints and triggers") + KLB + Switch;
  }
  if (KeyChanged) {
    QString Drop, KeyName;
    for (const TTableConstraint& C : In.Constraints)
      if (C.Type == QStringLiteral("P")) {
        Drop += QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2;").arg(Target, QuoteName(C.Name)) + KLB;
        // The dropped key's name is kept for the new one. Only a table that had no key gets a
        // made-up name, so EMP gives EMP_PK.
        if (KeyName.isEmpty()) KeyName = C.Name;
      }
    if (!Drop.isEmpty()) S += QStringLiteral("-- drop primary key") + KLB + Drop + KLB;
    QStringList Columns;
    for (const TColumnRow& R : In.Rows)
      if (IsTrue(R.PrimaryKey)) Columns << RowName(R, OriginalOf(R, In.Originals));
    // When the last key flag was cleared, the old key is dropped and none is made. Otherwise the
    // key lists the flagged columns in grid order, added ones included.
    if (!Columns.isEmpty()) {
      if (KeyName.isEmpty()) KeyName = In.Table + QStringLiteral("_PK");
      S += QStringLiteral("-- create primary key") + KLB + QStringLiteral("ALTER TABLE %1").arg(Target) + KLB +
           QStringLiteral("  ADD CONSTRAINT %1").arg(QuoteName(KeyName)) + KLB +
           QStringLiteral("  PRIMARY KEY (%1);").arg(Columns.join(QStringLiteral(", "))) + KLB + KLB + KLB;
    }
  }
  // Written unconditionally, so an alter without changes gives "COMMIT;" and not an empty text. A
  // caller cannot detect "nothing to do" by testing for emptiness.
  S += QStringLiteral("COMMIT;");
  return S;
}

}  // namespace

// Unused columns are handled first in both modes and under their dictionary names, since no rename
// has run at that point. A row without an original is passed over: an added column does not exist
// on the server yet.
QString AlterTableSQL(const TAlterTableInput& In) {
  const QString Target = QualifiedName(In.Schema, In.Table);
  QString S, Unused;
  for (const TColumnRow& R : In.Rows)
    if (const TColumnRow* O = OriginalOf(R, In.Originals); O && IsTrue(R.Unused))
      Unused += QStringLiteral("ALTER TABLE %1 SET UNUSED COLUMN %2;").arg(Target, QuoteName(O->ColumnName.trimmed())) + KLB;
  if (!Unused.isEmpty()) {
    S += QStringLiteral("-- set unused columns") + KLB + Unused + KLB;
    // DROP UNUSED COLUMNS takes no column list: it removes every unused column of the table,
    // including ones marked in an earlier session.
    if (In.DropUnusedColumns)
      S += QStringLiteral("-- drop unused columns") + KLB + QStringLiteral("ALTER TABLE %1 DROP UNUSED COLUMNS;").arg(Target) + KLB + KLB;
  }
  S += In.Recreate ? RecreateScript(In, Target) : InPlaceScript(In, Target);
  return S.trimmed();
}
