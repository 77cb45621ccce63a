/*
 * Finds the object a name stands for by asking the data dictionary and following synonyms to their
 * end. SynonymTarget tries the name as an object, then as a synonym of its owner, then as a public
 * one, and Follow walks on from the first synonym found. A chain that cannot be resolved ends in
 * an EOraError, while a name that is simply unknown gives an empty result.
 */
#include "sqleditor/SynonymTarget.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"
#include "db/OraSession.h"

#include <QSet>

#include <optional>

namespace {

const QString KPublic = QStringLiteral("PUBLIC");

// What a synonym names; the link is empty for a local target.
struct TSynonymRow {
  TObjectName Target;
  QString Link;
};

// The lookups share one query, so each closes it before returning and hands back copied values,
// not an open cursor.
class TDictionary {
 public:
  explicit TDictionary(oradb::TOraSession* Session) { FQuery.SetSession(Session); }

  // Whether Owner.Name is an object a name can stand for (no synonym, index or body).
  bool IsObject(const TObjectName& O) {
    return Any(QStringLiteral("SELECT 1 FROM all_objects WHERE owner = :p_owner AND object_name = :p_name"
                              " AND object_type IN ('TABLE', 'VIEW', 'MATERIALIZED VIEW', 'SEQUENCE', 'FUNCTION',"
                              " 'PROCEDURE', 'PACKAGE', 'TYPE')"),
               O);
  }

  // Whether the session sees any object Owner.Name.
  bool Exists(const TObjectName& O) {
    return Any(QStringLiteral("SELECT 1 FROM all_objects WHERE owner = :p_owner AND object_name = :p_name"), O);
  }

  std::optional<TSynonymRow> Synonym(const TObjectName& O) {
    Open(QStringLiteral("SELECT table_owner, table_name, db_link FROM all_synonyms"
                        " WHERE owner = :p_owner AND synonym_name = :p_name"),
         O);
    std::optional<TSynonymRow> Row;
    if (!FQuery.Eof())
      Row = TSynonymRow{{FQuery.Fields(0)->AsString(), FQuery.Fields(1)->AsString()}, FQuery.Fields(2)->AsString()};
    FQuery.Close();
    return Row;
  }

 private:
  void Open(const QString& SQL, const TObjectName& O) {
    FQuery.Close();
    FQuery.SetSQLText(SQL);
    FQuery.ParamByName(QStringLiteral("p_owner"))->SetAsString(O.Owner);
    FQuery.ParamByName(QStringLiteral("p_name"))->SetAsString(O.Name);
    FQuery.Open();
  }

  bool Any(const QString& SQL, const TObjectName& O) {
    Open(SQL, O);
    const bool Found = !FQuery.Eof();
    FQuery.Close();
    return Found;
  }

  oradb::TOraQuery FQuery;
};

QString Key(const TObjectName& O) { return O.Owner + QLatin1Char('.') + O.Name; }

// The end of the chain that starts with Synonym (named From).
TObjectName Follow(TDictionary& D, TSynonymRow Synonym, const TObjectName& From) {
  // Starts with From, so a synonym that leads back to the first one is caught. With A.S naming B.T
  // and B.T naming A.S, the second step finds A.S in the set and raises 1775.
  QSet<QString> Seen{Key(From)};
  for (;;) {
    if (!Synonym.Link.isEmpty())
      throw oradb::EOraError(2019, QStringLiteral("connection description for remote database not found"));
    const TObjectName T = Synonym.Target;
    // A real object ends the chain before a synonym is looked for.
    if (D.IsObject(T)) return T;
    TObjectName Next = T;
    std::optional<TSynonymRow> Row = D.Synonym(Next);
    if (!Row) {
      // A target X.Y without a synonym of its own is tried as PUBLIC.Y. Next takes the new owner,
      // so Seen records the synonym really used.
      Next.Owner = KPublic;
      Row = D.Synonym(Next);
    }
    if (!Row) throw oradb::EOraError(980, QStringLiteral("synonym translation is no longer valid"));
    if (Seen.contains(Key(Next))) throw oradb::EOraError(1775, QStringLiteral("looping chain of synonyms"));
    Seen.insert(Key(Next));
    Synonym = *Row;
  }
}

}  // namespace

std::optional<TObjectName> SynonymTarget(oradb::TOraSession* Session, const TObjectName& Object, bool Qualified) {
  TDictionary D(Session);
  if (D.IsObject(Object)) return Object;
  // The owner's synonym hides a public one of the same name. If its chain is broken, the error is
  // raised and the public one is not tried.
  if (std::optional<TSynonymRow> Own = D.Synonym(Object)) return Follow(D, *Own, Object);
  const TObjectName Public{KPublic, Object.Name};
  // A written owner rules out public synonyms.
  if (!Qualified)
    if (std::optional<TSynonymRow> Row = D.Synonym(Public)) return Follow(D, *Row, Public);
  // Catches objects of the kinds IsObject leaves out, such as an index; they stand for themselves.
  if (D.Exists(Object)) return Object;
  return std::nullopt;
}
