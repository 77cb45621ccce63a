#include "schema/dialogs/TableDdl.h"

#include "schema/dialogs/DdlNames.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool HasSize(const QString& Type) {
  for (const char* T : {"NCHAR", "NVARCHAR2", "RAW", "VARCHAR2"})
    if (Type.startsWith(QLatin1String(T))) return true;
  return false;
}

// A new or typed name when the row is not the dictionary's own, else the
// dictionary name quoted where needed.
QString RowName(const TColumnRow& Row, const TColumnRow* Original) {
  if (Original && Row.ColumnName.trimmed() == Original->ColumnName.trimmed()) return QuoteName(Original->ColumnName.trimmed());
  return TypedName(Row.ColumnName);
}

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
  if (Original && D == Original->ColumnDefault.trimmed()) return D;
  const bool Literal = D.size() >= 2 && D.startsWith(QLatin1Char('\'')) && D.endsWith(QLatin1Char('\''));
  if (HasSize(DataTypeText(Row)) && !Literal) return QuoteLiteral(D);
  return D;
}

bool HasDefault(const TColumnRow& Row) { return !Row.ColumnDefault.trimmed().isEmpty(); }

}  // namespace

bool IsTrue(const QString& Flag) { return Flag.trimmed().toUpper() == QStringLiteral("TRUE"); }

QString DataTypeText(const TColumnRow& Row) {
  const QString Type = Row.DataType.trimmed();
  if (Type == QStringLiteral("VARCHAR2") || Type == QStringLiteral("NCHAR") || Type == QStringLiteral("NVARCHAR2") ||
      Type == QStringLiteral("RAW"))
    return Type + QStringLiteral("(%1)").arg(Row.ColumnSize.trimmed());
  if (Type == QStringLiteral("NUMBER") && !Row.ColumnPrecision.trimmed().isEmpty()) {
    QString T = Type + QStringLiteral("(%1").arg(Row.ColumnPrecision.trimmed());
    if (!Row.Scale.trimmed().isEmpty()) T += QStringLiteral(", %1").arg(Row.Scale.trimmed());
    return T + QLatin1Char(')');
  }
  return Type;
}

QString OldName(const QString& Name) { return Name.left(26) + QStringLiteral("_OLD"); }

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
  QString ColumnComments;
  for (int I = 0; I < Rows.size(); ++I) {
    const TColumnRow& R = Rows[I];
    const QString Name = TypedName(R.ColumnName);
    S += QStringLiteral("  ") + PadRight(Name, NameWidth);
    const bool NotNull = IsTrue(R.Nullable);
    if (!NotNull && !HasDefault(R))
      S += DataTypeText(R).trimmed();
    else
      S += PadRight(DataTypeText(R), TypeWidth);
    if (HasDefault(R)) S += QStringLiteral("DEFAULT ") + R.ColumnDefault;
    if (NotNull) S += (HasDefault(R) ? QStringLiteral(" ") : QString()) + QStringLiteral("NOT NULL");
    if (!R.ColumnComment.isEmpty())
      ColumnComments += QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3;").arg(Target, Name, QuoteLiteral(R.ColumnComment)) + KLB;
    if (I < Rows.size() - 1) S += QLatin1Char(',') + KLB;
  }
  S += KLB + QStringLiteral(");") + KLB;
  if (!Comment.isEmpty() || !ColumnComments.isEmpty()) S += KLB;
  if (!Comment.isEmpty()) S += QStringLiteral("COMMENT ON TABLE %1 IS %2;").arg(Target, QuoteLiteral(Comment)) + KLB;
  S += ColumnComments + KLB;
  if (!Keys.isEmpty())
    S += QStringLiteral("ALTER TABLE %1 ADD (").arg(Target) + KLB +
         QStringLiteral("PRIMARY KEY (%1));").arg(Keys.join(QStringLiteral(", ")));
  return S.trimmed();
}

namespace {

// One column line of a CREATE TABLE or ADD list.
QString ColumnLine(const TColumnRow& R, const TColumnRow* Original, int NameWidth, int TypeWidth, bool* WroteDefault) {
  QString S = QStringLiteral("  ") + PadRight(RowName(R, Original), NameWidth);
  const bool NotNull = IsTrue(R.Nullable);
  if (!NotNull && !HasDefault(R))
    S += DataTypeText(R).trimmed();
  else
    S += PadRight(DataTypeText(R), TypeWidth);
  if (HasDefault(R)) {
    S += QStringLiteral(" DEFAULT ") + DefaultSQL(R, Original);
    if (WroteDefault) *WroteDefault = true;
  }
  if (NotNull) S += (HasDefault(R) ? QStringLiteral(" ") : QString()) + QStringLiteral("NOT NULL");
  return S;
}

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
    QString Name = QuoteName(C);
    for (const TColumnRow& O : In.Originals)
      if (O.ColumnName.trimmed() == C)
        for (const TColumnRow& R : In.Rows)
          if (R.ColumnId == O.ColumnId) Name = RowName(R, &O);
    Out << Name;
  }
  return Out.join(QStringLiteral(", "));
}

}  // namespace

QString QualifiedTriggerHead(const QString& Schema, const QString& Table, const QString& Trigger, const QString& Description) {
  QString D = Description;
  // The name at the start, when the description gives it without its owner.
  int I = 0;
  while (I < D.size() && D[I].isSpace()) ++I;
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
  const QRegularExpression On(QStringLiteral("\\bON\\s+") + QRegularExpression::escape(Name) + QStringLiteral("(?=\\s|$)"),
                              Name.startsWith(QLatin1Char('"')) ? QRegularExpression::NoPatternOption
                                                                : QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch M = On.match(D);
  if (M.hasMatch()) D.replace(M.capturedStart(), M.capturedLength(), QStringLiteral("ON ") + QualifiedName(Schema, Table));
  return D;
}

namespace {

QString RecreateScript(const TAlterTableInput& In, const QString& Target) {
  QString K, T, G, S;
  for (const TTableConstraint& C : In.Constraints) {
    if (C.Type != QStringLiteral("P") && C.Type != QStringLiteral("R")) continue;
    K += QStringLiteral("ALTER TABLE %1").arg(Target) + KLB + QStringLiteral("  ADD CONSTRAINT %1").arg(QuoteName(C.Name)) + KLB;
    if (C.Type == QStringLiteral("P")) {
      K += QStringLiteral("  PRIMARY KEY (%1);").arg(RenamedColumns(In, C.Columns)) + KLB + KLB;
    } else {
      K += QStringLiteral("  FOREIGN KEY (%1)").arg(RenamedColumns(In, C.Columns)) + KLB;
      K += QStringLiteral("  REFERENCES %1 (%2);").arg(QualifiedName(In.Schema, C.RefTable), JoinIdents(C.RefColumns)) + KLB + KLB;
    }
  }
  for (const TTableTrigger& Tr : In.Triggers)
    T += QStringLiteral("CREATE OR REPLACE TRIGGER ") + QualifiedTriggerHead(In.Schema, In.Table, Tr.Name, Tr.Description) + Tr.Body + KLB + KLB + KLB + QLatin1Char('/') + KLB;
  for (int I = 0; I < In.Grants.size();) {
    QStringList Privileges;
    int J = I;
    for (; J < In.Grants.size() && In.Grants[J].Grantee == In.Grants[I].Grantee; ++J) Privileges << In.Grants[J].Privilege;
    G += QStringLiteral("GRANT %1 ON %2 TO %3;").arg(Privileges.join(QStringLiteral(", ")), Target, QuoteName(In.Grants[I].Grantee)) + KLB;
    I = J;
  }
  if (!K.isEmpty() || !T.isEmpty()) {
    S += QStringLiteral("-- rename current constraints and triggers") + KLB;
    for (const TTableConstraint& C : In.Constraints)
      S += QStringLiteral("ALTER TABLE %1 RENAME CONSTRAINT %2 TO %3;").arg(Target, QuoteName(C.Name), QuoteName(OldName(C.Name))) + KLB;
    if (!In.Constraints.isEmpty()) S += KLB;
    for (const TTableTrigger& Tr : In.Triggers)
      S += QStringLiteral("ALTER TRIGGER %1 RENAME TO %2;").arg(QualifiedName(In.Schema, Tr.Name), QuoteName(OldName(Tr.Name))) + KLB;
    if (!In.Triggers.isEmpty()) S += KLB;
  }
  S += QStringLiteral("-- rename current table") + KLB;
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
  QString NewNames, OldNames;
  int Counter = 1;
  for (const TColumnRow& R : Rows) {
    if (const TColumnRow* O = OriginalOf(R, In.Originals)) {
      if (!NewNames.isEmpty()) {
        NewNames += QStringLiteral(", ");
        OldNames += QStringLiteral(", ");
      }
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
  if (!K.isEmpty()) S += QStringLiteral("-- create constraints") + KLB + K;
  if (!T.isEmpty()) S += QStringLiteral("-- create triggers") + KLB + T;
  if (!G.isEmpty()) S += QStringLiteral("-- grant privileges") + KLB + G;
  return S;
}

QString InPlaceScript(const TAlterTableInput& In, const QString& Target) {
  int NameWidth = 0, TypeWidth = 0;
  for (const TColumnRow& R : In.Rows)
    if (R.ColumnId.isEmpty()) {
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
      Additions += ColumnLine(R, nullptr, NameWidth, TypeWidth, &Defaults);
      // A new key column changes the key as much as a changed flag does.
      if (IsTrue(R.PrimaryKey)) KeyChanged = true;
    }
  }
  for (const TColumnRow& R : In.Rows) {
    const TColumnRow* O = OriginalOf(R, In.Originals);
    if (!O) continue;
    const QString Name = RowName(R, O);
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
        if (KeyName.isEmpty()) KeyName = C.Name;
      }
    if (!Drop.isEmpty()) S += QStringLiteral("-- drop primary key") + KLB + Drop + KLB;
    QStringList Columns;
    for (const TColumnRow& R : In.Rows)
      if (IsTrue(R.PrimaryKey)) Columns << RowName(R, OriginalOf(R, In.Originals));
    if (!Columns.isEmpty()) {
      if (KeyName.isEmpty()) KeyName = In.Table + QStringLiteral("_PK");
      S += QStringLiteral("-- create primary key") + KLB + QStringLiteral("ALTER TABLE %1").arg(Target) + KLB +
           QStringLiteral("  ADD CONSTRAINT %1").arg(QuoteName(KeyName)) + KLB +
           QStringLiteral("  PRIMARY KEY (%1);").arg(Columns.join(QStringLiteral(", "))) + KLB + KLB + KLB;
    }
  }
  S += QStringLiteral("COMMIT;");
  return S;
}

}  // namespace

QString AlterTableSQL(const TAlterTableInput& In) {
  const QString Target = QualifiedName(In.Schema, In.Table);
  QString S, Unused;
  for (const TColumnRow& R : In.Rows)
    if (const TColumnRow* O = OriginalOf(R, In.Originals); O && IsTrue(R.Unused))
      Unused += QStringLiteral("ALTER TABLE %1 SET UNUSED COLUMN %2;").arg(Target, QuoteName(O->ColumnName.trimmed())) + KLB;
  if (!Unused.isEmpty()) {
    S += QStringLiteral("-- set unused columns") + KLB + Unused + KLB;
    if (In.DropUnusedColumns)
      S += QStringLiteral("-- drop unused columns") + KLB + QStringLiteral("ALTER TABLE %1 DROP UNUSED COLUMNS;").arg(Target) + KLB + KLB;
  }
  S += In.Recreate ? RecreateScript(In, Target) : InPlaceScript(In, Target);
  return S.trimmed();
}
