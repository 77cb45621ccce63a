/*
 * Builds a local demo database with ports, cargo types, vessels, voyages and manifest lines, and
 * gives back the folder that holds it. The settings, read from the environment or filled in by the
 * caller, go to EnsureDemoServer, which returns at once when the server exists. Otherwise it
 * creates a catalog and an administrator in a side folder, logs in as that user, has
 * CreateSampleSchema fill the schema through the session, and renames the folder into place. The
 * constant tables supply the fixed rows and the names, while a seeded generator picks the rest.
 */
#include "db/OraDemoServer.h"

#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/OraServer.h"
#include "db/OraSession.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace oradb {
namespace {

// A small deterministic generator, so every demo server holds the same rows.
struct Lcg {
  // Each draw advances this state, so adding, removing or reordering a draw changes the values of
  // all rows generated after it.
  quint64 state = 20240229;
  int next(int bound) {
    // The unsigned product wraps modulo 2^64, which is the generator's modulus.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The low bits of such a generator repeat in short cycles, so only the top 31 are used. The
    // result lies in 0 to bound - 1, and bound must be positive.
    return int((state >> 33) % quint64(bound));
  }
};

// Name, country code and UNLOCODE of each port. The position plus one becomes PORT_ID, and the
// third column must stay unique and within five characters to satisfy the table.
const char* const kPorts[][3] = {
    {"Rotterdam", "NL", "NLRTM"}, {"Antwerp", "BE", "BEANR"},   {"Hamburg", "DE", "DEHAM"},
    {"Gdansk", "PL", "PLGDN"},    {"Gothenburg", "SE", "SEGOT"}, {"Helsinki", "FI", "FIHEL"},
    {"Tallinn", "EE", "EETLL"},   {"Riga", "LV", "LVRIX"},       {"Aarhus", "DK", "DKAAR"},
    {"Oslo", "NO", "NOOSL"},      {"Felixstowe", "GB", "GBFXT"}, {"Le Havre", "FR", "FRLEH"},
    {"Bilbao", "ES", "ESBIO"},    {"Lisbon", "PT", "PTLIS"},     {"Genoa", "IT", "ITGOA"},
    {"Piraeus", "GR", "GRPIR"},   {"Valletta", "MT", "MTMLA"},   {"Koper", "SI", "SIKOP"},
    {"Constanta", "RO", "ROCND"}, {"Valencia", "ES", "ESVLC"},   {"Marseille", "FR", "FRMRS"},
    {"Klaipeda", "LT", "LTKLJ"},  {"Bremerhaven", "DE", "DEBRV"}, {"Dublin", "IE", "IEDUB"},
};
// Code, description and hazard flag; the CHECK constraint on CARGO_TYPES accepts only Y or N for
// the flag.
const char* const kCargo[][3] = {
    {"CONT", "General containers", "N"}, {"REEF", "Refrigerated containers", "N"}, {"BULK", "Dry bulk", "N"},
    {"GRAI", "Grain", "N"},              {"TIMB", "Timber", "N"},                  {"STEE", "Steel coils", "N"},
    {"CARS", "Vehicles", "N"},           {"CHEM", "Chemicals", "Y"},               {"FUEL", "Fuel oil", "Y"},
    {"LNGA", "Liquefied gas", "Y"},      {"PAPR", "Paper rolls", "N"},             {"MACH", "Machinery", "N"},
};
// The vessel loop draws with the literal bounds 12 and 10 for these two arrays, so a change in
// their length must be made there too.
const char* const kVesselWords[] = {"Northern", "Baltic", "Silver", "Morning", "Amber", "Coastal",
                                    "Polar",    "Iron",   "Blue",   "Swift",   "Quiet", "Golden"};
const char* const kVesselNouns[] = {"Star", "Tern", "Heron", "Wind", "Trader", "Spirit", "Crest", "Pioneer", "Gull", "Reach"};

}  // namespace

// A blank user name keeps the default of the settings. The password is taken untrimmed and stays
// empty when the variable is unset, which matters only once a server has to be created.
DemoServerSettings DemoServerSettings::FromEnvironment() {
  DemoServerSettings s;
  const QString user = qEnvironmentVariable("QUILLET_DEMO_USER");
  if (!user.trimmed().isEmpty()) s.user = user.trimmed();
  s.password = qEnvironmentVariable("QUILLET_DEMO_PASSWORD");
  return s;
}

QString EnsureDemoServer(const DemoServerSettings& settings) {
  const QString service = settings.serviceName.toUpper();
  const QString folder = QDir(OraServerRoot::Path()).filePath(service);
  OraServerCatalog catalog(folder);
  // An existing server is returned untouched, before the password check, so later starts work
  // without the variable and a changed password has no effect here.
  if (catalog.Exists()) return folder;
  if (settings.password.isEmpty())
    throw EDatabaseError(QStringLiteral("The demo server needs a password: set QUILLET_DEMO_PASSWORD"));
  // Build under a side name and move it in place, so an interrupted first
  // start leaves no half-made server behind.
  const QString buildingService = service + QStringLiteral(".BUILDING");
  const QString building = QDir(OraServerRoot::Path()).filePath(buildingService);
  // The side name is the same on every run, so remains of an interrupted build are cleared first.
  QDir(building).removeRecursively();
  OraServerCatalog(building).Create();
  OraServerCatalog(building).CreateAdministrator(settings.user, settings.password);
  {
    // The block destroys the session before the folder is renamed, since some platforms refuse to
    // move a folder with files still open in it.
    TOraSession session;
    session.SetUsername(settings.user);
    session.SetPassword(settings.password);
    session.SetServer(QStringLiteral("localhost/") + buildingService);
    session.Connect();
    CreateSampleSchema(session);
    session.Disconnect();
  }
  // When the rename fails but a server now stands at the target, that one is used and the new copy
  // is dropped; otherwise the failure is reported.
  if (!QDir().rename(building, folder)) {
    QDir(building).removeRecursively();
    if (!catalog.Exists())
      throw EDatabaseError(QStringLiteral("Cannot create the demo server folder %1").arg(folder));
  }
  return folder;
}

void CreateSampleSchema(TOraSession& s) {
  // Order matters: a table comes after those it references, and the view, indexes and comments
  // after their tables. Adjacent literals join into one statement, so a comma is what separates
  // two statements.
  const char* const ddl[] = {
      "CREATE TABLE PORTS (PORT_ID NUMBER(6) PRIMARY KEY, NAME VARCHAR2(40) NOT NULL,"
      " COUNTRY_CODE CHAR(2) NOT NULL, UNLOCODE VARCHAR2(5) NOT NULL UNIQUE)",
      "CREATE TABLE CARGO_TYPES (CARGO_TYPE_CODE VARCHAR2(4) PRIMARY KEY, DESCRIPTION VARCHAR2(60) NOT NULL,"
      " HAZARDOUS CHAR(1) DEFAULT 'N' NOT NULL CHECK (HAZARDOUS IN ('Y', 'N')))",
      "CREATE TABLE VESSELS (VESSEL_ID NUMBER(6) PRIMARY KEY, NAME VARCHAR2(40) NOT NULL,"
      " IMO_NUMBER VARCHAR2(7) NOT NULL UNIQUE, HOME_PORT_ID NUMBER(6) REFERENCES PORTS (PORT_ID),"
      " GROSS_TONNAGE NUMBER(9), BUILT DATE)",
      "CREATE TABLE VOYAGES (VOYAGE_ID NUMBER(8) PRIMARY KEY, VESSEL_ID NUMBER(6) NOT NULL REFERENCES VESSELS (VESSEL_ID),"
      " FROM_PORT_ID NUMBER(6) NOT NULL REFERENCES PORTS (PORT_ID), TO_PORT_ID NUMBER(6) NOT NULL REFERENCES PORTS (PORT_ID),"
      " DEPARTED DATE NOT NULL, ARRIVED DATE, STATUS VARCHAR2(10) DEFAULT 'PLANNED' NOT NULL)",
      "CREATE TABLE MANIFEST_LINES (VOYAGE_ID NUMBER(8) NOT NULL REFERENCES VOYAGES (VOYAGE_ID), LINE_NO NUMBER(4) NOT NULL,"
      " CARGO_TYPE_CODE VARCHAR2(4) NOT NULL REFERENCES CARGO_TYPES (CARGO_TYPE_CODE), WEIGHT_TONNES NUMBER(10,2) NOT NULL,"
      " DECLARED_VALUE NUMBER(12,2), NOTES CLOB, PRIMARY KEY (VOYAGE_ID, LINE_NO))",
      "CREATE INDEX VESSELS_HOME_PORT_IX ON VESSELS (HOME_PORT_ID)",
      "CREATE INDEX VOYAGES_VESSEL_IX ON VOYAGES (VESSEL_ID)",
      "CREATE INDEX VOYAGES_DEPARTED_IX ON VOYAGES (DEPARTED)",
      "CREATE INDEX MANIFEST_CARGO_IX ON MANIFEST_LINES (CARGO_TYPE_CODE)",
      "CREATE VIEW VOYAGE_SUMMARY AS SELECT v.VOYAGE_ID, s.NAME VESSEL, f.NAME FROM_PORT, t.NAME TO_PORT, v.DEPARTED,"
      " v.ARRIVED, v.STATUS, (SELECT SUM(m.WEIGHT_TONNES) FROM MANIFEST_LINES m WHERE m.VOYAGE_ID = v.VOYAGE_ID) TOTAL_TONNES"
      " FROM VOYAGES v JOIN VESSELS s ON s.VESSEL_ID = v.VESSEL_ID JOIN PORTS f ON f.PORT_ID = v.FROM_PORT_ID"
      " JOIN PORTS t ON t.PORT_ID = v.TO_PORT_ID",
      "COMMENT ON TABLE PORTS IS 'Sea ports served by the fleet'",
      "COMMENT ON COLUMN PORTS.UNLOCODE IS 'UN/LOCODE of the port'",
      "COMMENT ON TABLE CARGO_TYPES IS 'Kinds of cargo with their hazard class'",
      "COMMENT ON TABLE VESSELS IS 'Ships of the fleet'",
      "COMMENT ON COLUMN VESSELS.IMO_NUMBER IS 'Seven-digit IMO ship identification number'",
      "COMMENT ON COLUMN VESSELS.GROSS_TONNAGE IS 'Gross tonnage in GT'",
      "COMMENT ON TABLE VOYAGES IS 'Passages of a vessel from one port to another'",
      "COMMENT ON COLUMN VOYAGES.STATUS IS 'PLANNED, AT SEA or ARRIVED'",
      "COMMENT ON TABLE MANIFEST_LINES IS 'Cargo carried on a voyage'",
      "COMMENT ON COLUMN MANIFEST_LINES.WEIGHT_TONNES IS 'Net weight in metric tonnes'",
      "COMMENT ON TABLE VOYAGE_SUMMARY IS 'Voyages with vessel, ports and total weight'",
  };
  for (const char* sql : ddl) s.ExecSQL(QString::fromLatin1(sql));

  Lcg rng;
  const int ports = int(std::size(kPorts));
  for (int i = 0; i < ports; ++i)
    s.ExecSQL(QStringLiteral("INSERT INTO PORTS VALUES (:id, :name, :country, :code)"),
              {i + 1, QString::fromLatin1(kPorts[i][0]), QString::fromLatin1(kPorts[i][1]), QString::fromLatin1(kPorts[i][2])});
  for (const auto& c : kCargo)
    s.ExecSQL(QStringLiteral("INSERT INTO CARGO_TYPES VALUES (:code, :description, :hazardous)"),
              {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2])});
  const int vessels = 120;
  for (int i = 1; i <= vessels; ++i) {
    const QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(kVesselWords[rng.next(12)]),
                                                     QString::fromLatin1(kVesselNouns[rng.next(10)]));
    // Days stop at 28 so that every month gives a valid date.
    const QDate built(1990 + rng.next(34), 1 + rng.next(12), 1 + rng.next(28));
    // The step of 37 keeps the numbers unique and seven digits long, from 9100037 to 9104440.
    s.ExecSQL(QStringLiteral("INSERT INTO VESSELS VALUES (:id, :name, :imo, :home, :gt, :built)"),
              {i, name, QString::number(9100000 + i * 37), 1 + rng.next(ports), 2000 + rng.next(90000),
               built.startOfDay()});
  }
  const int voyages = 1500;
  int lines = 0;
  const QDate start(2023, 1, 1);
  for (int v = 1; v <= voyages; ++v) {
    const int from = 1 + rng.next(ports);
    // Moves 1 to 23 places round the 24 ports, so the destination differs from the origin: from
    // 24, a draw of 0 gives 1 and a draw of 22 gives 23.
    const int to = 1 + (from + rng.next(ports - 1)) % ports;
    // Integer division spreads the voyages over 600 days in id order: voyage 1 falls on day 0,
    // voyage 5 on day 2, voyage 1500 on day 600. The hour is 6 to 19.
    const QDateTime departed = start.addDays(v * 600 / voyages).startOfDay().addSecs(3600 * (6 + rng.next(14)));
    // June 1, 2024 is day 517, so voyages 1 to 1292 have arrived and the rest are at sea with a
    // null ARRIVED.
    const bool arrived = departed.date() < QDate(2024, 6, 1);
    s.ExecSQL(QStringLiteral("INSERT INTO VOYAGES VALUES (:id, :vessel, :from_port, :to_port, :departed, :arrived, :status)"),
              {v, 1 + rng.next(vessels), from, to == from ? (to % ports) + 1 : to, departed,
               arrived ? QVariant(departed.addSecs(3600 * (20 + rng.next(140)))) : QVariant(),
               arrived ? QStringLiteral("ARRIVED") : QStringLiteral("AT SEA")});
    const int count = 1 + rng.next(5);
    for (int l = 1; l <= count; ++l, ++lines) {
      const auto& c = kCargo[rng.next(int(std::size(kCargo)))];
      // Quarter tonnes from 12.5 to 5012.25 fit the two decimals of the column exactly, and so
      // does the value derived from them.
      const double weight = (50 + rng.next(20000)) / 4.0;
      s.ExecSQL(QStringLiteral("INSERT INTO MANIFEST_LINES VALUES (:voyage, :line, :cargo, :weight, :value, :notes)"),
                {v, l, QString::fromLatin1(c[0]), weight, weight * (40 + rng.next(400)),
                 rng.next(6) == 0 ? QVariant(QStringLiteral("Stowed %1, handle with care.").arg(rng.next(2) ? "below deck" : "on deck"))
                                  : QVariant()});
    }
  }
  s.Commit();
  // Starts at 1501, the first id the sample voyages leave free.
  s.ExecSQL(QStringLiteral("CREATE SEQUENCE VOYAGE_SEQ START WITH %1 INCREMENT BY 1 NOCACHE").arg(voyages + 1));
}

}  // namespace oradb
