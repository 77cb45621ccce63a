// The dictionary texts the program runs, unchanged, with their binds, on the
// fixture schema.
#include "DictionaryFixture.h"

#include "db/OraError.h"

using namespace oradb;

namespace {

// One dictionary text with its binds and expected rows. The fields are filled by position in the
// table below, so their order matters, and a new field belongs at the end with a default, as
// anyOrder has.
struct TextCase {
  // Shown through SCOPED_TRACE when a case fails; it has no part in the query.
  const char* name;
  // The breaks are part of what is tested. PackageBodySQL ends in a line commented out with --,
  // which reaches the engine as it stands, and several texts end in an empty string, which leaves
  // a trailing line break after the last clause.
  QStringList lines;  // joined with line breaks, as the program does
  // Keys are bind names in upper case without the colon, even where the text writes :p_owner in
  // lower case. One entry serves each use of the name in a text, as with :P_SCHEMA, which
  // TablesSQL uses twice. Texts without binds pass an empty map. The :p_line in PackageBodySQL
  // gets no entry because it stands inside a comment.
  std::map<QString, QVariant> binds;
  // Columns are split by |, and ~ marks a column without a value, such as r_constraint_name for
  // the check constraint CK_EMP_SAL. Line breaks inside a value are kept: source lines end in \n
  // except the last one of a unit, and a trigger body spans several lines within one row.
  QStringList rows;
  // Set for AllConstrainsSQL alone. Its DECODE sorts P as A, U as B and R as C, and leaves other
  // types as they are, so a check constraint of type C ties with the foreign keys. The two primary
  // keys tie as well, and the order within a tie is left to the engine.
  bool anyOrder = false;  // the text orders only partly
};

// Owner of the fixture objects, in upper case because the dictionary stores unquoted names that
// way and the texts compare them exactly.
const QString kScott = QStringLiteral("SCOTT");

}  // namespace

// Runs the texts as they stand, so the engine has to cope with their mix of old outer joins,
// DECODE, CONNECT BY, quoted aliases and uneven spacing. A text changed in the program has to be
// changed here too, or this test goes on checking the old wording. BuildFixture comes first
// because nearly all expected rows describe its objects.
TEST_F(DictionaryTest, ProgramTextsRunUnchangedOnTheFixture) {
  BuildFixture();
  // The texts name the same owner in two ways, some as P_SCHEMA and others as P_OWNER, so there is
  // a base map for each. A case has to use the one whose key its text mentions.
  const std::map<QString, QVariant> schema{{QStringLiteral("P_SCHEMA"), kScott}};
  const std::map<QString, QVariant> owner{{QStringLiteral("P_OWNER"), kScott}};
  // Builds the binds of one case from a base map plus one more entry. The map is taken by value,
  // so schema and owner stay unchanged for the cases that follow. For example, with(owner,
  // "P_OBJECT_NAME", "PKG") gives P_OWNER = SCOTT and P_OBJECT_NAME = PKG.
  auto with = [](std::map<QString, QVariant> m, const char* k, const char* v) {
    // Would replace the value if the key were already there, so a case can also override an entry
    // of the base map.
    m[QString::fromLatin1(k)] = QString::fromLatin1(v);
    return m;
  };
  // Some results need a second look. DBLinksSQL filters on the user the link connects as, not on
  // its owner, so it binds BOB. PrivilegesQuery lists only what reaches ADAMS through roles, so
  // the UPDATE granted to ADAMS directly is absent. ObjectsSQL outer-joins to the invalid objects;
  // there are none, yet its three rows must survive with no status. GrantsQuery compares :p_owner
  // with itself, so the owner does not narrow its rows. Creation times change from run to run, so
  // CreationAndModificationTimestampSQL counts the row instead of showing them.
  const TextCase cases[] = {
      {"SchemasSQL", {"SELECT username FROM all_users WHERE username IN ('SCOTT') OR (1 = 0) ORDER BY 1"}, {}, {"SCOTT"}},
      {"TablesSQL",
       {"SELECT   1 Id, table_name NAME, 'TABLE' TYPE, '' extratype, '' status", "FROM all_tables", "WHERE owner = :P_SCHEMA",
        "AND table_name NOT IN (SELECT mview_name FROM all_mviews WHERE owner = :P_SCHEMA)", ""},
       schema, {"1|DEPT|TABLE|~|~", "1|EMP|TABLE|~|~"}},
      {"ViewsSQL",
       {"SELECT 2, view_name, type, extratype, status", "FROM", "(SELECT   view_name, 'VIEW' type, '' extratype, '' status",
        "FROM all_views", "WHERE owner = :P_SCHEMA", "UNION ALL", "SELECT   mview_name, 'VIEW', 'M', ''", "FROM all_mviews",
        "WHERE owner = :P_SCHEMA)", "WHERE 1 = 1", ""},
       schema, {"2|EMP_V|VIEW|~|~"}},
      {"PackagesSQL",
       {"SELECT   DISTINCT 5, NAME, type, '', '' status", "FROM all_source", "WHERE TYPE = 'PACKAGE'", "AND owner = :P_SCHEMA", ""},
       schema, {"5|PKG|PACKAGE|~|~"}},
      {"TriggersSQL", {"SELECT   6, trigger_name, 'TRIGGER', '', status", "FROM all_triggers", "WHERE owner = :P_SCHEMA", ""}, schema,
       {"6|EMP_BI|TRIGGER|~|ENABLED"}},
      {"IndexesSQL", {"SELECT   8, index_name, 'INDEX', '', '' status", "FROM all_indexes", "WHERE owner = :P_SCHEMA", "ORDER BY 2"},
       schema, {"8|EMP_NAME_IX|INDEX|~|~", "8|PK_DEPT|INDEX|~|~", "8|PK_EMP|INDEX|~|~", "8|UK_DEPT_DNAME|INDEX|~|~"}},
      {"SequencesSQL", {"SELECT   9, sequence_name, 'SEQUENCE', '', '' status", "FROM all_sequences", "WHERE sequence_owner = :P_SCHEMA", ""},
       schema, {"9|EMP_SEQ|SEQUENCE|~|~"}},
      {"SynonymsSQL", {"SELECT   10, synonym_name, 'SYNONYM', '', '' status", "FROM all_synonyms", "WHERE table_owner = :P_SCHEMA", "ORDER BY 2"},
       schema, {"10|EMPLOYEES|SYNONYM|~|~", "10|PUB_DEPT|SYNONYM|~|~"}},
      {"DBLinksSQL", {"SELECT   11, db_link, 'DATABASE LINK', '', '' status", "FROM all_db_links", "WHERE username = :P_SCHEMA", ""},
       {{QStringLiteral("P_SCHEMA"), QStringLiteral("BOB")}}, {"11|REMOTE|DATABASE LINK|~|~"}},
      {"UsersSQL", {"SELECT   username name, 'USER' type, account_status status", "FROM dba_users", "", "ORDER BY 1"}, {},
       {"ADAMS|USER|EXPIRED", "SCOTT|USER|OPEN"}},
      {"InvalidObjectsQuery",
       {"SELECT   object_type || ' ' || owner || '.' || object_name NAME, 'INVALID OBJECT' TYPE, 'DISABLED' status", "FROM all_objects",
        "WHERE status = 'INVALID'", "AND owner = :P_SCHEMA", "ORDER BY 1"},
       schema, {}},
      {"RecycleBinQuery", {"SELECT   original_name NAME, 'RECYCLE BIN' TYPE, 'ENABLED' status", "FROM user_recyclebin", "ORDER BY 1"}, {}, {}},
      {"ConstraintTableNameSQL", {"SELECT table_name FROM all_constraints WHERE constraint_name = :p_object_name AND owner = :p_owner"},
       with(owner, "P_OBJECT_NAME", "FK_EMP_DEPT"), {"EMP"}},
      {"SynonymOwnerSQL", {"SELECT owner FROM all_synonyms WHERE synonym_name = :p_object_name AND table_owner = :p_owner"},
       with(owner, "P_OBJECT_NAME", "PUB_DEPT"), {"PUBLIC"}},
      {"PackageSpecificationSQL",
       {"SELECT text", "FROM all_source", "WHERE name = :p_object_name", "AND type = 'PACKAGE'", "AND owner = :p_owner", "ORDER BY line"},
       with(owner, "P_OBJECT_NAME", "PKG"), {"PACKAGE pkg AS\n", "  PROCEDURE p;\n", "END pkg;"}},
      {"PackageBodySQL",
       {"SELECT text", "FROM all_source", "WHERE name = :p_object_name", "AND type = 'PACKAGE BODY'", "AND owner = :p_owner", "--   AND line = :p_line"},
       with(owner, "P_OBJECT_NAME", "PKG"),
       {"PACKAGE BODY pkg AS\n", "  PROCEDURE p IS\n", "  BEGIN\n", "    NULL;\n", "  END;\n", "END pkg;"}},
      {"ConstraintTypeAndNameSQL",
       {"SELECT DECODE(constraint_type, 'O', 'VIEW', 'TABLE') type, table_name name FROM all_constraints WHERE constraint_name = :constraint_name"},
       {{QStringLiteral("CONSTRAINT_NAME"), QStringLiteral("PK_DEPT")}}, {"TABLE|DEPT"}},
      {"Table ConstraintsQuery",
       {"SELECT constraint_name \"Constraint Name\",",
        "       DECODE(constraint_type, 'P', 'Primary Key', 'R', 'Referential Integrity', 'C', 'Check', 'U', 'Unique Key') \"Type\",",
        "       INITCAP(status) \"Status\", search_condition \"Search Condition\", constraint_type, r_constraint_name",
        "  FROM all_constraints", " WHERE table_name = :p_table_name", "   AND owner = :p_owner", "ORDER BY 1"},
       with(owner, "P_TABLE_NAME", "EMP"),
       {"CK_EMP_SAL|Check|Enabled|SAL > 0|C|~", "FK_EMP_DEPT|Referential Integrity|Enabled|~|R|PK_DEPT", "PK_EMP|Primary Key|Enabled|~|P|~"}},
      {"Table TriggersQuery",
       {"SELECT   trigger_name \"Trigger Name\", trigger_type \"Type\", triggering_event \"Triggering Event\", INITCAP(status) \"Status\", description, trigger_body",
        "    FROM all_triggers", "   WHERE table_name = :p_table_name", "     AND owner = :p_owner", "ORDER BY 1"},
       with(owner, "P_TABLE_NAME", "EMP"),
       {"EMP_BI|BEFORE EACH ROW|INSERT|Enabled|emp_bi BEFORE INSERT ON emp FOR EACH ROW\n|BEGIN\n  NULL;\nEND;"}},
      {"IndexesDescendSQL",
       {"SELECT   dic.index_name \"Index Name\",", "         di.uniqueness \"Uniqueness\",", "         INITCAP(di.status) \"Status\",",
        "         dic.descend \"Order\",", "         dic.column_position \"Position\",", "         dic.column_name \"Column Name\",",
        "         di.logging \"Logging\",", "         di.degree \"Degree\"", "    FROM all_indexes di, all_ind_columns dic",
        "   WHERE dic.table_name = di.table_name", "     AND dic.index_name = di.index_name", "     AND dic.table_name = :p_table_name",
        "     AND di.owner = :p_owner", "     AND dic.index_owner = :p_owner", "ORDER BY dic.index_name, dic.column_position"},
       with(owner, "P_TABLE_NAME", "EMP"),
       {"EMP_NAME_IX|NONUNIQUE|Valid|ASC|1|ENAME|YES|1", "EMP_NAME_IX|NONUNIQUE|Valid|DESC|2|SAL|YES|1", "PK_EMP|UNIQUE|Valid|ASC|1|EMPNO|YES|1"}},
      {"GrantsQuery",
       {"SELECT   grantee \"Granted To\", privilege \"Privilege\", grantable \"Grantable\", grantor \"Grantor\"", "    FROM all_tab_privs",
        "   WHERE table_name = :p_table_name", "     AND :p_owner = :p_owner", "ORDER BY 1, 2"},
       with(owner, "P_TABLE_NAME", "EMP"), {"CLERK|SELECT|NO|SCOTT"}},
      {"Table SynonymsQuery",
       {"SELECT owner \"Synonym Owner\", synonym_name \"Synonym Name\", table_owner \"Object Owner\", table_name \"Object Name\"",
        "  FROM all_synonyms", " WHERE table_name = :p_table_name", "   AND table_owner = :p_owner"},
       with(owner, "P_TABLE_NAME", "EMP"), {"SCOTT|EMPLOYEES|SCOTT|EMP"}},
      {"DependenciesQuery",
       {"SELECT   d.name \"Name\", d.type \"Type\", INITCAP(o.status) \"Status\"", "    FROM all_dependencies d, all_objects o",
        "   WHERE d.referenced_name = :p_table_name", "     AND d.owner = :p_owner", "     AND o.object_name = d.name", "ORDER BY 1"},
       with(owner, "P_TABLE_NAME", "EMP"), {"EMP_BI|TRIGGER|Valid", "EMP_V|VIEW|Valid"}},
      {"Table SourceQuery", {"SELECT comments", "  FROM all_tab_comments", " WHERE table_name = :p_table_name", "   AND owner = :p_owner"},
       with(owner, "P_TABLE_NAME", "EMP"), {"Employees"}},
      {"ReferencedBy1SQL",
       {"SELECT t.table_name, t.constraint_name, tc.column_name", "  FROM all_constraints  t, all_cons_columns tc",
        "WHERE t.table_name = :p_table_name", "     AND t.constraint_type in ('P', 'U')", "     AND tc.constraint_name = t.constraint_name",
        "     AND t.owner = :p_owner", "    AND tc.owner = t.owner", "ORDER BY t.constraint_name, tc.position"},
       with(owner, "P_TABLE_NAME", "DEPT"), {"DEPT|PK_DEPT|DEPTNO", "DEPT|UK_DEPT_DNAME|DNAME"}},
      {"ReferencedBy2SQL",
       {"SELECT t.table_name, t.constraint_name, tc.column_name", "  FROM all_constraints t, all_cons_columns tc",
        " WHERE t.constraint_type = 'R'", "   AND tc.constraint_name = t.constraint_name", "   AND t.owner = :p_owner",
        "   AND tc.owner = t.owner", "   AND t.r_constraint_name = :p_constraint_name", "ORDER BY t.table_name DESC, tc.position"},
       with(owner, "P_CONSTRAINT_NAME", "PK_DEPT"), {"EMP|FK_EMP_DEPT|DEPTNO"}},
      {"References1SQL",
       {"SELECT t.table_name, t.constraint_name, t.r_constraint_name, tc.column_name", "  FROM all_constraints  t, all_cons_columns tc",
        "WHERE t.table_name = :p_table_name", "     AND t.constraint_type= 'R'", "     AND tc.constraint_name = t.constraint_name",
        "     AND t.owner = :p_owner", "    AND tc.owner = t.owner", "ORDER BY t.constraint_name, tc.position"},
       with(owner, "P_TABLE_NAME", "EMP"), {"EMP|FK_EMP_DEPT|PK_DEPT|DEPTNO"}},
      {"TableParametersSQL",
       {"SELECT tablespace_name, NVL(pct_used, 0) pct_used, pct_free, ini_trans, max_trans, initial_extent,",
        "       NVL(next_extent, initial_extent) next_extent,",
        "       min_extents, max_extents, NVL(pct_increase, 0) pct_increase, buffer_pool,",
        "       DECODE(logging, 'YES', 'LOGGING', 'NOLOGGING') logging,",
        "       DECODE(compression, 'ENABLED', 'COMPRESS', 'NOCOMPRESS') compression,",
        "       DECODE(cache, 'Y', 'CACHE', 'NOCACHE') cache,", "       DECODE(degree, '1', 'NOPARALLEL', 'PARALLEL') parallel,",
        "       DECODE(monitoring, 'YES', 'MONITORING', 'NOMONITORING') monitoring", "  FROM all_tables", " WHERE owner = :P_OWNER",
        "   AND table_name = :P_TABLE_NAME"},
       with(owner, "P_TABLE_NAME", "EMP"),
       {"USERS|0|10|1|255|65536|1048576|1|2147483645|0|DEFAULT|LOGGING|NOCOMPRESS|NOCACHE|NOPARALLEL|MONITORING"}},
      {"CreationAndModificationTimestampSQL",
       {"SELECT COUNT(*) FROM (SELECT created, last_ddl_time", "  FROM all_objects", " WHERE owner = :owner",
        "   AND object_name = :object) WHERE created IS NOT NULL"},
       {{QStringLiteral("OWNER"), kScott}, {QStringLiteral("OBJECT"), QStringLiteral("EMP")}}, {"1"}},
      {"AllConstrainsSQL",
       {"SELECT c.constraint_name, c.table_name", "  FROM all_constraints c", "WHERE c.owner = :P_OWNER",
        "     AND EXISTS (SELECT 1 FROM all_tables", "                           WHERE owner = :P_OWNER",
        "                                 AND table_name = c.table_name)",
        "ORDER BY DECODE(c.constraint_type, 'P', 'A', 'U', 'B', 'R', 'C', c.constraint_type)"},
       owner, {"PK_DEPT|DEPT", "PK_EMP|EMP", "UK_DEPT_DNAME|DEPT", "CK_EMP_SAL|EMP", "FK_EMP_DEPT|EMP", "SYS_C|DEPT"}, true},
      {"ObjectTriggersSQL",
       {"SELECT trigger_name, description, trigger_body", "  FROM all_triggers ", "WHERE table_owner = :P_OWNER ",
        "   AND table_name = :P_OBJECT_NAME"},
       with(owner, "P_OBJECT_NAME", "EMP"), {"EMP_BI|emp_bi BEFORE INSERT ON emp FOR EACH ROW\n|BEGIN\n  NULL;\nEND;"}},
      {"SynonymQuery",
       {"SELECT s.owner \"Synonym Owner\", s.synonym_name \"Synonym Name\", s.table_owner \"Object Owner\", s.table_name \"Object Name\",",
        "       o.object_type \"Object Type\", s.db_link \"DB Link\"", "  FROM all_synonyms s, all_objects o",
        " WHERE s.synonym_name = :p_object_name", "   AND o.object_name = s.table_name", "   AND s.table_owner = :p_owner",
        "   AND o.owner = :p_owner"},
       with(owner, "P_OBJECT_NAME", "PUB_DEPT"), {"PUBLIC|PUB_DEPT|SCOTT|DEPT|TABLE|~"}},
      {"DBLinkQuery",
       {"SELECT db_link \"Link Name\", host \"Host\", username \"User Name\"", "  FROM all_db_links", " WHERE db_link = :p_object_name",
        "   AND username = :p_owner"},
       {{QStringLiteral("P_OBJECT_NAME"), QStringLiteral("REMOTE")}, {QStringLiteral("P_OWNER"), QStringLiteral("BOB")}},
       {"REMOTE|remote_db|BOB"}},
      {"SequenceQuery",
       {"SELECT last_number \"Last Number\", ", "       min_value \"Min Value\", ",
        "       increment_by \"Increment By\", ", "       cache_size \"Cache Size\", ",
        "       DECODE(cycle_flag, 'N', 'No', 'Yes') \"Cycle\",", "       DECODE(order_flag, 'N', 'No', 'Yes') \"Order\"",
        "  FROM all_sequences", " WHERE sequence_name = :p_object_name", "   AND sequence_owner = :p_owner"},
       with(owner, "P_OBJECT_NAME", "EMP_SEQ"), {"10|1|1|20|No|No"}},
      {"UserQuery",
       {"SELECT 'User id' \"Field\", TO_CHAR(user_id) \"Value\"", "  FROM dba_users", " WHERE username = :p_object_name", "UNION ALL",
        "SELECT 'Username', TO_CHAR(username)", "  FROM dba_users", " WHERE username = :p_object_name", "UNION ALL",
        "SELECT 'Account Status', TO_CHAR(account_status)", "  FROM dba_users", " WHERE username = :p_object_name", " UNION ALL",
        "SELECT 'Default Tablespace', TO_CHAR(default_tablespace)", "  FROM dba_users", " WHERE username = :p_object_name", " UNION ALL",
        "SELECT 'Profile', TO_CHAR(profile)", "  FROM dba_users", " WHERE username = :p_object_name"},
       {{QStringLiteral("P_OBJECT_NAME"), QStringLiteral("ADAMS")}},
       {"User id|102", "Username|ADAMS", "Account Status|EXPIRED", "Default Tablespace|USERS", "Profile|DEFAULT"}},
      {"ErrorsQuery", {"SELECT line, position, text ", "    FROM user_errors ", "   WHERE name = :p_name", "ORDER BY sequence"},
       {{QStringLiteral("P_NAME"), QStringLiteral("PKG")}}, {}},
      {"RolesQuery",
       {"SELECT grantee, granted_role, admin_option, default_role", "  FROM dba_role_privs", "START WITH grantee = :p_object_name",
        "CONNECT BY PRIOR granted_role = grantee"},
       {{QStringLiteral("P_OBJECT_NAME"), QStringLiteral("ADAMS")}}, {"ADAMS|CLERK|YES|YES"}},
      {"PrivilegesQuery",
       {"SELECT grantee, privilege, grantor, owner, table_name", "  FROM dba_tab_privs", " WHERE grantee IN (SELECT granted_role",
        "  FROM dba_role_privs", "START WITH grantee = :p_object_name", "CONNECT BY PRIOR granted_role = grantee)",
        "ORDER BY grantee, privilege, table_name"},
       {{QStringLiteral("P_OBJECT_NAME"), QStringLiteral("ADAMS")}}, {"CLERK|SELECT|SCOTT|SCOTT|EMP"}},
      {"ObjectsSQL",
       {"SELECT a.id, a.name, a.type, a.extratype, NVL(a.status, b.status) status", "FROM",
        "(SELECT   1 Id, table_name NAME, 'TABLE' TYPE, '' extratype, '' status FROM all_tables WHERE owner = :P_SCHEMA"
        " UNION ALL SELECT   9, sequence_name, 'SEQUENCE', '', '' status FROM all_sequences WHERE sequence_owner = :P_SCHEMA) a,",
        "(SELECT DISTINCT object_name, 'DISABLED' status", "FROM all_objects", "WHERE status = 'INVALID'", "AND owner = :P_SCHEMA) b",
        "WHERE b.object_name (+) = a.name", "ORDER BY 1, 2"},
       schema, {"1|DEPT|TABLE|~|~", "1|EMP|TABLE|~|~", "9|EMP_SEQ|SEQUENCE|~|~"}},
      {"DistinctGrantedRolesSQL", {"SELECT DISTINCT granted_role FROM dba_role_privs ORDER BY 1"}, {}, {"CLERK"}},
      {"ObjectNamesSQL",
       {"SELECT table_name FROM all_tables WHERE owner = :P_SCHEMA ", "UNION ALL ", "SELECT  view_name FROM all_views WHERE owner = :P_SCHEMA ",
        "UNION ALL ", "SELECT DISTINCT NAME FROM all_source WHERE TYPE IN ('FUNCTION', 'PROCEDURE', 'PACKAGE') AND owner = :P_SCHEMA ",
        "UNION ALL ", "SELECT sequence_name FROM all_sequences WHERE sequence_owner = :P_SCHEMA ", "ORDER BY 1"},
       schema, {"DEPT", "EMP", "EMP_SEQ", "EMP_V", "PKG"}},
      {"TableColumnsSQL", {"SELECT column_name FROM all_tab_columns WHERE table_name = :P_TABLE_NAME AND owner = :P_SCHEMA ORDER BY column_id"},
       with(schema, "P_TABLE_NAME", "DEPT"), {"DEPTNO", "DNAME", "LOC"}},
      {"ViewTextSQL",
       {"SELECT text, '' type ", "  FROM all_views", " WHERE view_name = :p_view_name", "   AND owner = :p_owner", " UNION ALL ",
        "SELECT query, 'M' ", "  FROM all_mviews", " WHERE mview_name = :p_view_name", "   AND owner = :p_owner"},
       with(owner, "P_VIEW_NAME", "EMP_V"), {"SELECT empno, ename FROM emp|~"}},
      {"ViewColumnsSQL",
       {"SELECT  s.column_id,  s.column_name, c.comments", "    FROM all_col_comments c,", "         all_tab_columns s",
        "   WHERE c.table_name = s.table_name", "     AND c.column_name = s.column_name", "     AND s.table_name = :p_view_name",
        "     AND c.owner = :p_owner", "     AND s.owner = :p_owner", "ORDER BY s.column_id"},
       with(owner, "P_VIEW_NAME", "EMP_V"), {"1|EMPNO|~", "2|ENAME|~"}},
      {"Document PrimaryKeysSQL",
       {"SELECT a.table_name, a.constraint_name, b.position, b.column_name", "FROM all_tables t, all_constraints a, all_cons_columns b",
        "WHERE a.constraint_name = b.constraint_name", "AND a.constraint_type = 'P'", "AND a.table_name = t.table_name",
        "AND t.owner = :p_owner", "AND a.owner = :p_owner", "AND b.owner = :p_owner",
        "AND t.table_name NOT IN (SELECT mview_name FROM all_mviews)", "ORDER BY 1, 3"},
       owner, {"DEPT|PK_DEPT|1|DEPTNO", "EMP|PK_EMP|1|EMPNO"}},
      {"Document ForeignKeysSQL",
       {"SELECT a.table_name, a.constraint_name, b.position, b.column_name,", "c.table_name || '.' || c.column_name ref_column_name",
        "FROM all_tables t, all_constraints a, all_cons_columns b, all_cons_columns c", "WHERE c.POSITION = b.POSITION",
        "AND a.constraint_name = b.constraint_name", "AND a.r_constraint_name = c.constraint_name", "AND a.constraint_type = 'R'",
        "AND a.table_name =t.table_name", "AND t.owner = :p_owner", "AND a.owner = :p_owner", "AND b.owner = :p_owner",
        "AND c.owner = :p_owner", "AND t.table_name NOT IN (SELECT mview_name FROM all_mviews)", "ORDER BY 1, 2, 3"},
       owner, {"EMP|FK_EMP_DEPT|1|DEPTNO|DEPT.DEPTNO"}},
      {"Document SequencesSQL",
       {"SELECT   sequence_name, min_value,", "DECODE(max_value, 1E27,'999999999999999999999999999', max_value)  max_value, increment_by, last_number,",
        "cache_size,", "DECODE(cycle_flag, 'N', 'No', 'Yes') cycle_flag,", "DECODE(order_flag, 'N', 'No', 'Yes') order_flag",
        "FROM all_sequences", "WHERE  sequence_owner = :p_owner", "ORDER BY 1"},
       owner, {"EMP_SEQ|1|9223372036854775807|1|10|20|No|No"}},
  };
  // All cases share the one schema built above and only read from it, so they do not depend on
  // each other's order.
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Caught per case, so a text the engine rejects is reported with its message under its name
    // and the others still run.
    try {
      // Not const, because the branch below rewrites and sorts the rows in place.
      QStringList rows = Query(c.lines.join(u'\n'), c.binds);
      // Cuts the generated part out of constraint names before comparing: a row made of SYS_C,
      // some digits and |DEPT becomes SYS_C|DEPT, which is how the expected row is written. The
      // table name after the | is kept, so a constraint on the wrong table still fails.
      if (c.anyOrder) {
        // Generated names differ per server: compare their prefix.
        for (QString& r : rows)
          if (r.startsWith(QLatin1String("SYS_C"))) r = QStringLiteral("SYS_C") + r.mid(r.indexOf(u'|'));
        // A copy, since the case itself is const and sorting works in place.
        QStringList expected = c.rows;
        // Sorting comes after the names are cut, so that the order depends only on the text being
        // compared. Both lists must be sorted the same way; here they become CK_EMP_SAL,
        // FK_EMP_DEPT, PK_DEPT, PK_EMP, SYS_C and UK_DEPT_DNAME.
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        // Sorted comparison still catches missing, extra and doubled rows; only their order is
        // ignored.
        EXPECT_EQ(rows, expected);
        // Checks the part of the order that the text does fix. The rows above have been sorted, so
        // the query runs again to see the order as delivered: primary keys sort as A, so the first
        // row must be PK_DEPT or PK_EMP. With fewer than two rows there is no order to check, and
        // the short circuit also keeps first() away from an empty list. Another case that sets
        // anyOrder has to deliver a PK_ row first as well, or this line needs its own expectation.
        EXPECT_TRUE(rows.size() < 2 || Query(c.lines.join(u'\n'), c.binds).first().startsWith(QLatin1String("PK_")));
      } else {
        // Order counts here, also for texts without an ORDER BY. UserQuery, for instance, expects
        // its UNION ALL branches in the order they are written, from User id to Profile, and
        // PackageBodySQL expects the source lines in sequence.
        EXPECT_EQ(rows, c.rows);
      }
    } catch (const EOraError& e) {
      // Records the failure without leaving the loop; the message from the engine usually points
      // at the construct it refused.
      ADD_FAILURE() << e.Message().toStdString();
    }
  }
}
