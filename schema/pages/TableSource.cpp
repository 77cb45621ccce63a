// The table page's DDL script: CREATE TABLE with its columns (and storage
// and parameters when chosen), comments, indexes, primary and foreign keys
// (and deferrable unique keys and CHECKs), triggers, synonyms and grants,
// read from the dictionary. Names are written through QuoteName, so a plain
// upper-case name stays as it is and any other is quoted; comments are SQL
// string literals.

#include "db/OraDataSet.h"
#include "schema/SchemaLib.h"
#include "schema/SchemaObjectLib.h"
#include "schema/pages/ObjectQueries.h"
#include "schema/pages/TableBrowser.h"
#include "schema/pages/TableSourceOptions.h"

#include <QApplication>

using oradb::TOraQuery;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Wraps a text in single quotes and doubles those inside, so it's becomes 'it''s'. An empty text
// gives '', which in a COMMENT statement means no comment.
QString Literal(const QString& Text) {
  QString T = Text;
  T.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + T + QLatin1Char('\'');
}

QString Text(TOraQuery& Q, const char* Field) { return Q.FieldByName(QString::fromLatin1(Field))->AsString(); }

// The first row of a parameter text for the table, as a name -> text map.
struct TParams {
  // Runs the query at once, so an object is ready to be read when constructed. The SQL has to use
  // the parameters P_OWNER and P_TABLE_NAME.
  TParams(oradb::TOraSession* Session, const QStringList& SQL, const QString& Owner, const QString& Table) {
    Q.SetSession(Session);
    Q.SetSQLText(SQL.join(QLatin1Char('\n')));
    BindParam(Q, QStringLiteral("P_OWNER"), Owner);
    BindParam(Q, QStringLiteral("P_TABLE_NAME"), Table);
    OpenAndWait(Q);
  }
  // No row gives an empty string for every name, without touching the fields of an empty result.
  QString operator[](const char* Field) { return Q.IsEmpty() ? QString() : Text(Q, Field); }
  TOraQuery Q;
};

// Writes the physical attributes as one block. Table adds PCTUSED, which Oracle does not accept
// for an index, and BufferPool adds the BUFFER_POOL line. A table uses both, an index only
// BufferPool, and a primary key's USING INDEX neither. The block ends without a line break, so the
// caller adds what follows.
QString StorageLines(TParams& P, bool Table, bool BufferPool) {
  QString S = QStringLiteral("TABLESPACE    %1").arg(P["TABLESPACE_NAME"]) + CrLf;
  if (Table) S += QStringLiteral("PCTUSED       %1").arg(P["PCT_USED"]) + CrLf;
  S += QStringLiteral("PCTFREE       %1").arg(P["PCT_FREE"]) + CrLf;
  S += QStringLiteral("INITRANS      %1").arg(P["INI_TRANS"]) + CrLf;
  S += QStringLiteral("MAXTRANS      %1").arg(P["MAX_TRANS"]) + CrLf;
  S += QStringLiteral("STORAGE (") + CrLf;
  S += QStringLiteral("  INITIAL     %1").arg(P["INITIAL_EXTENT"]) + CrLf;
  S += QStringLiteral("  NEXT        %1").arg(P["NEXT_EXTENT"]) + CrLf;
  S += QStringLiteral("  MINEXTENTS  %1").arg(P["MIN_EXTENTS"]) + CrLf;
  S += QStringLiteral("  MAXEXTENTS  %1").arg(P["MAX_EXTENTS"]) + CrLf;
  S += QStringLiteral("  PCTINCREASE %1").arg(P["PCT_INCREASE"]) + CrLf;
  if (BufferPool) S += QStringLiteral("  BUFFER_POOL %1").arg(P["BUFFER_POOL"]) + CrLf;
  return S + QLatin1Char(')');
}

// The table a script is written for: its session, owner, name and quoted "OWNER"."NAME".
struct TScriptTable {
  // The session is only borrowed. Owner and Name stay unquoted because they are bound as
  // parameters, while Qualified goes into the script text as it is.
  oradb::TOraSession* Session;
  QString Owner, Name, Qualified;
};

// CREATE INDEX statements from the index query's rows (one row per indexed column, in order).
QString IndexesScript(TOraQuery& I, const TScriptTable& T, TTableSourceOptionsDialog* O) {
  // Remembered holds the index whose column list is being written. A new name starts a statement,
  // so the rows of one index must be adjacent: (IX1, A), (IX1, B), (IX2, C) give one statement on
  // (A, B) and one on (C).
  QString Out, Remembered;
  const QString S = QuoteName(T.Owner);
  I.First();
  while (!I.Eof()) {
    const QString Name = Text(I, "Index Name");
    if (Name != Remembered) {
      Remembered = Name;
      Out += QStringLiteral("CREATE ") +
             (Text(I, "Uniqueness") == QStringLiteral("UNIQUE") ? QStringLiteral("UNIQUE ") : QString()) +
             QStringLiteral("INDEX ") + S + QLatin1Char('.') + QuoteName(Name) + QStringLiteral(" ON ") + T.Qualified +
             CrLf + QLatin1Char('(');
    }
    Out += QuoteName(Text(I, "Column Name"));
    // The cursor moves on before the separator is chosen, since only the next row tells whether
    // the list goes on with a comma or closes.
    I.Next();
    // Eof is tested first so that no field is read past the last row.
    if (I.Eof() || Text(I, "Index Name") != Remembered) {
      Out += QLatin1Char(')');
      if (O->Storage() || O->Parameters()) {
        TParams P(T.Session, IndexParametersSQL(), T.Owner, T.Name);
        if (O->Storage()) Out += CrLf + StorageLines(P, false, true);
        if (O->Parameters()) Out += CrLf + P["PARALLEL"];
      }
      Out += QLatin1Char(';') + CrLf + CrLf;
    } else {
      Out += QStringLiteral(", ");
    }
  }
  return Out;
}

// A deferrable constraint is made so again, in the state it starts each transaction in.
QString StateLine(TOraQuery& C) {
  // Returns nothing for a constraint that is not deferrable, so callers can append the result
  // without a test. Otherwise the text brings its own leading line break. INITIALLY IMMEDIATE is
  // left out because it is Oracle's default.
  if (Text(C, "DEFERRABLE") != QStringLiteral("DEFERRABLE")) return QString();
  return CrLf + QStringLiteral("DEFERRABLE") +
         (Text(C, "DEFERRED") == QStringLiteral("DEFERRED") ? QStringLiteral(" INITIALLY DEFERRED") : QString());
}

// ALTER TABLE ... ADD CONSTRAINT statements of the primary and foreign keys
// among the constraint query's rows, and of the deferrable unique keys and
// CHECKs: a unique index stands for an immediate unique key, and only a
// deferrable CHECK would lose what it is without one.
QString KeysScript(TOraQuery& C, const TScriptTable& T, TTableSourceOptionsDialog* O) {
  QString Out;
  for (C.First(); !C.Eof(); C.Next()) {
    const QString Type = Text(C, "Type");
    const bool Fk = Type == QStringLiteral("Referential Integrity"), Pk = Type == QStringLiteral("Primary Key");
    const bool Deferrable = Text(C, "DEFERRABLE") == QStringLiteral("DEFERRABLE");
    const bool Uk = Type == QStringLiteral("Unique Key") && Deferrable, Ck = Type == QStringLiteral("Check") && Deferrable;
    // Immediate unique keys, immediate checks and constraints of other types are passed over here.
    if (!Fk && !Pk && !Uk && !Ck) continue;
    // The constraint's own row holds the whole condition, so a check is finished here without the
    // column query that keys need.
    if (Ck) {
      Out += QStringLiteral("ALTER TABLE ") + T.Qualified + QStringLiteral(" ADD (") + CrLf + QStringLiteral("  CONSTRAINT ") +
             QuoteName(Text(C, "Constraint Name")) + CrLf + QStringLiteral("  CHECK (") + Text(C, "Search Condition") +
             QLatin1Char(')') + StateLine(C) + QStringLiteral(");") + CrLf + CrLf;
      continue;
    }
    // A separate query per constraint reads its columns, one row each; for a foreign key the same
    // row also carries the referenced column.
    TOraQuery Cols;
    Cols.SetSession(T.Session);
    Cols.SetSQLText(ConstraintColumnsSQL(true).join(QLatin1Char('\n')));
    BindParam(Cols, QStringLiteral("P_OWNER"), T.Owner);
    BindParam(Cols, QStringLiteral("P_CONSTRAINT_NAME"), Text(C, "Constraint Name"));
    BindParam(Cols, QStringLiteral("P_R_CONSTRAINT_NAME"), Text(C, "R_CONSTRAINT_NAME"));
    OpenAndWait(Cols);
    // Collects the REFERENCES clause while Out receives the constraint's own columns. It stays
    // empty for other key types, and the tests below rely on that.
    QString R;
    Out += QStringLiteral("ALTER TABLE ") + T.Qualified + QStringLiteral(" ADD (") + CrLf + QStringLiteral("  CONSTRAINT ") +
           QuoteName(Text(C, "Constraint Name")) + CrLf;
    if (Fk) {
      R = QStringLiteral("  REFERENCES ") + QuoteName(Text(Cols, "REF_TABLE_NAME")) + QStringLiteral(" (");
      Out += QStringLiteral("  FOREIGN KEY (");
    } else {
      Out += Pk ? QStringLiteral("  PRIMARY KEY (") : QStringLiteral("  UNIQUE (");
    }
    Cols.First();
    while (!Cols.Eof()) {
      if (Fk) R += QuoteName(Text(Cols, "REF_COLUMN_NAME").trimmed());
      const QString Column = Text(Cols, "Constraint Column");
      // Keeps what follows the first dot: "JOBS.JOB_ID" gives JOB_ID. Without a dot indexOf
      // returns -1, so mid starts at 0 and the whole name is kept.
      Out += QuoteName(Column.mid(Column.indexOf(QLatin1Char('.')) + 1).trimmed());
      Cols.Next();
      // As with the indexes, the step to the next row comes first. For a foreign key on (A, B) to
      // (X, Y), the first pass adds a comma to both lists; the second closes the column list, then
      // appends R and closes it too.
      if (Cols.Eof()) {
        Out += QLatin1Char(')');
        if (!R.isEmpty()) Out += CrLf + R + QLatin1Char(')');
        if (Pk && O->Storage()) {
          TParams P(T.Session, TableParametersSQL(), T.Owner, T.Name);
          QString Lines = StorageLines(P, false, false);
          Out += CrLf + QStringLiteral("USING INDEX") + CrLf + Lines;
        }
        // The state goes after the key's other clauses but inside the parenthesis opened by ADD.
        Out += StateLine(C) + QStringLiteral(");") + CrLf + CrLf;
      } else {
        if (!R.isEmpty()) R += QStringLiteral(", ");
        Out += QStringLiteral(", ");
      }
    }
  }
  return Out;
}

}  // namespace

// Puts the script together in a fixed order, each part only if its option is set. Most parts
// reopen the page's own queries, so the grids on the other tabs are refreshed along the way and
// their cursors move. With no option set the result is empty.
QString TTableBrowserFrame::TableSource() {
  TTableSourceOptionsDialog* O = TableSourceOptionsDialog();
  const QString S = QuoteName(FSchemaParam), T = QuoteName(FObjectName);
  const QString ST = S + QLatin1Char('.') + T;
  // CommentBuffer is filled while the columns are written and used later by the comments part, so
  // column comments appear only when both options are set.
  QString Out, CommentBuffer;
  if (O->CreateTable()) {
    TOraQuery* C = Query(QStringLiteral("ColumnsQuery"));
    OpenQuery(C, true);
    // A global temporary table is made as one again, its rows kept as long as before.
    TParams Kind(FSession,
                 {QStringLiteral("SELECT temporary, duration FROM all_tables WHERE owner = :P_OWNER AND table_name = :P_TABLE_NAME")},
                 FSchemaParam, FObjectName);
    const bool Temporary = Kind["TEMPORARY"] == QStringLiteral("Y");
    Out += (Temporary ? QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ") : QStringLiteral("CREATE TABLE ")) + ST + CrLf +
           QLatin1Char('(') + CrLf;
    // A first pass measures the widest name and type so that the second can align them. Names are
    // measured after quoting, because the quotes count: My Col has 6 characters but takes 8 in the
    // script.
    int Wn = 0, Wt = 0;
    for (C->First(); !C->Eof(); C->Next()) {
      Wn = std::max(Wn, int(QuoteName(Text(*C, "Column Name").trimmed()).size()));
      Wt = std::max(Wt, int(Text(*C, "Data Type").trimmed().size()));
    }
    C->First();
    while (!C->Eof()) {
      const QString Name = QuoteName(Text(*C, "Column Name").trimmed());
      const bool NotNull = Text(*C, "Nullable").toUpper() == QStringLiteral("NOT NULL");
      const bool HasDefault = !C->FieldByName(QStringLiteral("Default"))->IsNull();
      Out += QStringLiteral("  ") + PadRight(Name, Wn);
      // The type is padded only when a default or NOT NULL follows it, which avoids trailing
      // blanks on plain columns.
      if (!NotNull && !HasDefault)
        Out += Text(*C, "Data Type").trimmed();
      else
        Out += PadRight(Text(*C, "Data Type"), Wt);
      // The default has to come before NOT NULL, as Oracle does not accept them the other way
      // round.
      if (HasDefault) Out += QStringLiteral("DEFAULT ") + Text(*C, "Default").trimmed();
      if (NotNull) Out += (HasDefault ? QStringLiteral(" ") : QString()) + QStringLiteral("NOT NULL");
      // The three values are passed in a single arg call, so a comment that itself contains %1 is
      // not taken for a placeholder, as it could be with chained calls.
      CommentBuffer += QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3;").arg(ST, Name, Literal(Text(*C, "Comments"))) + CrLf;
      C->Next();
      // Tested after moving on, so the last column gets no comma.
      if (!C->Eof()) Out += QLatin1Char(',') + CrLf;
    }
    Out += CrLf + QLatin1Char(')');
    if (Temporary) {
      // SYS$SESSION means the rows last for the session; any other duration is written as deletion
      // at commit.
      Out += CrLf + (Kind["DURATION"] == QStringLiteral("SYS$SESSION") ? QStringLiteral("ON COMMIT PRESERVE ROWS")
                                                                      : QStringLiteral("ON COMMIT DELETE ROWS"));
      // Of the physical attributes the server takes only the tablespace for such a table.
      if (O->Storage()) Out += CrLf + QStringLiteral("TABLESPACE    %1").arg(TParams(FSession, TableParametersSQL(), FSchemaParam, FObjectName)["TABLESPACE_NAME"]);
    } else if (O->Storage() || O->Parameters()) {
      // One query serves both options, as the storage values and the parameters come from the same
      // row.
      TParams P(FSession, TableParametersSQL(), FSchemaParam, FObjectName);
      if (O->Storage()) Out += CrLf + StorageLines(P, true, true);
      if (O->Parameters())
        Out += CrLf + P["LOGGING"] + CrLf + P["COMPRESSION"] + CrLf + P["CACHE"] + CrLf + P["PARALLEL"] + CrLf +
               P["MONITORING"];
    }
    Out += QLatin1Char(';') + CrLf + CrLf;
    // Pending events are handled after each part, so other handlers of the application can run
    // while the script is still being built.
    QApplication::processEvents();
  }
  if (O->Comments()) {
    TOraQuery* C = Query(QStringLiteral("SourceQuery"));
    // Usually the query is already open for this table, since its opening is what starts the
    // script. It is not reopened through OpenQuery here: AfterOpen would answer SourceQuery with
    // GenerateTableSource, which calls this method again.
    if (!C->Active() || C->property("BoundObject").toString() != FSchemaParam + QLatin1Char('.') + FObjectName) {
      BindParams(C);
      C->Close();
      OpenAndWait(*C);
    }
    C->First();
    Out += QStringLiteral("COMMENT ON TABLE %1 IS %2;").arg(ST, Literal(C->IsEmpty() ? QString() : Text(*C, "COMMENTS"))) +
           CrLf + CommentBuffer + CrLf;
    QApplication::processEvents();
  }
  if (O->Indexes()) {
    TOraQuery* I = Query(QStringLiteral("IndexesQuery"));
    // The text must be set here because OpenQuery consults TabQuery only when it is called without
    // a query.
    I->SetSQLText(IndexesText());
    OpenQuery(I, true);
    Out += IndexesScript(*I, {FSession, FSchemaParam, FObjectName, ST}, O);
    QApplication::processEvents();
  }
  if (O->Constraints()) {
    TOraQuery* C = Query(QStringLiteral("ConstraintsQuery"));
    OpenQuery(C, true);
    Out += KeysScript(*C, {FSession, FSchemaParam, FObjectName, ST}, O);
    // KeysScript leaves the cursor past the last row, so it is put back for the constraints grid.
    C->First();
    QApplication::processEvents();
  }
  if (O->Triggers()) {
    TOraQuery Q;
    Q.SetSession(FSession);
    Q.FetchRows = 1;
    Q.SetSQLText(TableTriggerSourceSQL().join(QLatin1Char('\n')));
    BindParam(Q, QStringLiteral("P_TABLE_NAME"), FObjectName);
    BindParam(Q, QStringLiteral("P_OWNER"), FSchemaParam);
    OpenAndWait(Q);
    // A trigger body contains semicolons of its own, so each trigger ends with a line holding only
    // a slash, which SQL*Plus takes as the end of a PL/SQL block.
    for (Q.First(); !Q.Eof(); Q.Next())
      Out += TriggerText(Text(Q, "DESCRIPTION"), Text(Q, "TRIGGER_BODY")) + CrLf + QLatin1Char('/') + CrLf;
    QApplication::processEvents();
  }
  if (O->Synonyms()) {
    TOraQuery* Q = Query(QStringLiteral("SynonymsQuery"));
    OpenQuery(Q, true);
    for (Q->First(); !Q->Eof(); Q->Next()) {
      // A public synonym is created with the PUBLIC keyword and no owner in front; others get
      // their quoted owner as a prefix.
      const QString Owner = Text(*Q, "Synonym Owner");
      Out += QStringLiteral("CREATE OR REPLACE ") +
             (Owner == QStringLiteral("PUBLIC") ? QStringLiteral("PUBLIC SYNONYM ")
                                                : QStringLiteral("SYNONYM %1.").arg(QuoteName(Owner))) +
             QStringLiteral("%1 FOR %2;").arg(QuoteName(Text(*Q, "Synonym Name")),
                                              QualifiedName(Text(*Q, "Object Owner"), Text(*Q, "Object Name"))) +
             CrLf + CrLf;
    }
    QApplication::processEvents();
  }
  if (O->Grants()) {
    TOraQuery* Q = Query(QStringLiteral("GrantsQuery"));
    OpenQuery(Q, true);
    Out += GrantsScript(*Q, ST);
    QApplication::processEvents();
  }
  // Removes the blank lines that the last part leaves at the end.
  return Out.trimmed();
}
