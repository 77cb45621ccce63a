/*
 * Gives a session the Oracle data dictionary (ALL_, USER_ and DBA_ views, DICTIONARY) as temporary
 * views. They read two sources: side tables in the SYS catalogue, and temporary ORA$ tables that
 * are a snapshot of the schemas' files. Install creates the tables and views and has to run before
 * Refresh. Refresh compares a fingerprint of the schemas with the last one and calls rebuild only
 * when it differs; rebuild parses each schema's stored SQL and fills the snapshot. ReadsDictionary
 * tells whether a statement names one of these views.
 */
#include "db/dictionary/OraDictionary.h"

#include "db/OraError.h"
#include "db/OraServer.h"
#include "db/SqlFunctions.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/dictionary/TableDdlParser.h"
#include "db/dictionary/VirtualColumnTypes.h"
#include "db/ddl/IdentityColumns.h"
#include "db/ddl/PrivateTemporaryTables.h"
#include "db/ddl/RowIdKey.h"
#include "db/ddl/SequenceOptions.h"
#include "db/ddl/TableRebuild.h"

#include <QFileInfo>
#include <QHash>

#include <map>
#include <set>

#include "db/CrossSchemaViews.h"

namespace oradb {
namespace {

// Side tables of the catalogue; created once per server (roles and grants
// with the server's catalogue, see PrivilegeTablesSql).
const char* const kSideTables =
    "CREATE TABLE IF NOT EXISTS SYS.OBJ$ (OWNER TEXT NOT NULL, OBJECT_NAME TEXT NOT NULL, OBJECT_TYPE TEXT NOT NULL,"
    " STATUS TEXT NOT NULL DEFAULT 'VALID', CREATED TEXT, LAST_DDL_TIME TEXT, PRIMARY KEY (OWNER, OBJECT_NAME, OBJECT_TYPE));"
    "CREATE TABLE IF NOT EXISTS SYS.SOURCE$ (OWNER TEXT NOT NULL, NAME TEXT NOT NULL, TYPE TEXT NOT NULL, LINE INTEGER NOT NULL,"
    " TEXT TEXT, PRIMARY KEY (OWNER, NAME, TYPE, LINE));"
    "CREATE TABLE IF NOT EXISTS SYS.ERROR$ (OWNER TEXT NOT NULL, NAME TEXT NOT NULL, TYPE TEXT NOT NULL, SEQUENCE INTEGER NOT NULL,"
    " LINE INTEGER, POSITION INTEGER, TEXT TEXT, MESSAGE_NUMBER INTEGER);"
    "CREATE TABLE IF NOT EXISTS SYS.TRIGGER$ (OWNER TEXT NOT NULL, TRIGGER_NAME TEXT NOT NULL, TRIGGER_TYPE TEXT, TRIGGERING_EVENT TEXT,"
    " TABLE_OWNER TEXT, BASE_OBJECT_TYPE TEXT, TABLE_NAME TEXT, STATUS TEXT NOT NULL DEFAULT 'ENABLED', DESCRIPTION TEXT,"
    " TRIGGER_BODY TEXT, PRIMARY KEY (OWNER, TRIGGER_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.SYN$ (OWNER TEXT NOT NULL, SYNONYM_NAME TEXT NOT NULL, TABLE_OWNER TEXT, TABLE_NAME TEXT,"
    " DB_LINK TEXT, CREATED TEXT, PRIMARY KEY (OWNER, SYNONYM_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.LINK$ (OWNER TEXT NOT NULL, DB_LINK TEXT NOT NULL, USERNAME TEXT, HOST TEXT, CREATED TEXT,"
    " PRIMARY KEY (OWNER, DB_LINK));"
    "CREATE TABLE IF NOT EXISTS SYS.TABPRIV$ (GRANTEE TEXT NOT NULL, OWNER TEXT NOT NULL, TABLE_NAME TEXT NOT NULL, GRANTOR TEXT NOT NULL,"
    " PRIVILEGE TEXT NOT NULL, GRANTABLE TEXT NOT NULL DEFAULT 'NO', PRIMARY KEY (GRANTEE, OWNER, TABLE_NAME, PRIVILEGE));"
    "CREATE TABLE IF NOT EXISTS SYS.CONSTATE$ (OWNER TEXT NOT NULL, CONSTRAINT_NAME TEXT NOT NULL, STATUS TEXT NOT NULL,"
    " PRIMARY KEY (OWNER, CONSTRAINT_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.RECYCLEBIN$ (OWNER TEXT NOT NULL, OBJECT_NAME TEXT NOT NULL, ORIGINAL_NAME TEXT NOT NULL,"
    " OPERATION TEXT NOT NULL DEFAULT 'DROP', TYPE TEXT NOT NULL, TS_NAME TEXT, CREATETIME TEXT, DROPTIME TEXT,"
    " CAN_UNDROP TEXT NOT NULL DEFAULT 'YES', CAN_PURGE TEXT NOT NULL DEFAULT 'YES', PRIMARY KEY (OWNER, OBJECT_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.STATS$ (OWNER TEXT NOT NULL, TABLE_NAME TEXT NOT NULL, NUM_ROWS INTEGER, LAST_ANALYZED TEXT,"
    " PRIMARY KEY (OWNER, TABLE_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.USEREXT$ (USERNAME TEXT PRIMARY KEY, ACCOUNT_STATUS TEXT, LOCK_DATE TEXT, EXPIRY_DATE TEXT,"
    " DEFAULT_TABLESPACE TEXT, TEMPORARY_TABLESPACE TEXT, PROFILE TEXT);"
    "CREATE TABLE IF NOT EXISTS SYS.TABCOMPRESS$ (OWNER TEXT NOT NULL, TABLE_NAME TEXT NOT NULL, COMPRESS_FOR TEXT NOT NULL,"
    " PRIMARY KEY (OWNER, TABLE_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.TABSTORAGE$ (OWNER TEXT NOT NULL, TABLE_NAME TEXT NOT NULL, TABLESPACE_NAME TEXT,"
    " PCT_FREE INTEGER, PCT_USED INTEGER, INI_TRANS INTEGER, MAX_TRANS INTEGER, INITIAL_EXTENT INTEGER, NEXT_EXTENT INTEGER,"
    " MIN_EXTENTS INTEGER, MAX_EXTENTS INTEGER, PCT_INCREASE INTEGER, BUFFER_POOL TEXT, LOGGING TEXT, CACHE TEXT, DEGREE TEXT,"
    " ROW_MOVEMENT TEXT, SEGMENT_CREATED TEXT, PRIMARY KEY (OWNER, TABLE_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.INDSTORAGE$ (OWNER TEXT NOT NULL, INDEX_NAME TEXT NOT NULL, TABLESPACE_NAME TEXT,"
    " PCT_FREE INTEGER, INI_TRANS INTEGER, MAX_TRANS INTEGER, INITIAL_EXTENT INTEGER, NEXT_EXTENT INTEGER, MIN_EXTENTS INTEGER,"
    " MAX_EXTENTS INTEGER, PCT_INCREASE INTEGER, BUFFER_POOL TEXT, LOGGING TEXT, DEGREE TEXT, PRIMARY KEY (OWNER, INDEX_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.VIEWTEXT$ (OWNER TEXT NOT NULL, VIEW_NAME TEXT NOT NULL, TEXT TEXT, PRIMARY KEY (OWNER, VIEW_NAME));"
    // A view's WITH READ ONLY, which is no part of its query's text.
    "CREATE TABLE IF NOT EXISTS SYS.VIEWOPT$ (OWNER TEXT NOT NULL, VIEW_NAME TEXT NOT NULL, READ_ONLY TEXT NOT NULL,"
    " CONSTRAINT_NAME TEXT NOT NULL, PRIMARY KEY (OWNER, VIEW_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.TEMPTAB$ (OWNER TEXT NOT NULL, TABLE_NAME TEXT NOT NULL, DURATION TEXT NOT NULL,"
    " PRIMARY KEY (OWNER, TABLE_NAME));"
    // The schemas whose tables hold foreign keys to another schema's tables
    // (R_OWNER): a session writing either attaches the other, whose rows the
    // key's checks read. A pair may outlive its keys; the tables' text is what holds them.
    "CREATE TABLE IF NOT EXISTS SYS.XKEY$ (OWNER TEXT NOT NULL, R_OWNER TEXT NOT NULL, PRIMARY KEY (OWNER, R_OWNER));"
    // Privileges granted on some columns of a table (REFERENCES (columns)).
    "CREATE TABLE IF NOT EXISTS SYS.COLPRIV$ (GRANTEE TEXT NOT NULL, OWNER TEXT NOT NULL, TABLE_NAME TEXT NOT NULL, COLUMN_NAME TEXT NOT NULL,"
    " GRANTOR TEXT NOT NULL, PRIVILEGE TEXT NOT NULL, GRANTABLE TEXT NOT NULL DEFAULT 'NO',"
    " PRIMARY KEY (GRANTEE, OWNER, TABLE_NAME, COLUMN_NAME, PRIVILEGE));"
    "CREATE TABLE IF NOT EXISTS SYS.IDNSEQ$ (OWNER TEXT NOT NULL, SEQUENCE_NAME TEXT NOT NULL, GENERATION TEXT NOT NULL,"
    " PRIMARY KEY (OWNER, SEQUENCE_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.TYPE$ (OWNER TEXT NOT NULL, TYPE_NAME TEXT NOT NULL, TYPECODE TEXT NOT NULL, ATTRIBUTES INTEGER,"
    " COLL_TYPE TEXT, UPPER_BOUND INTEGER, ELEM_TYPE_OWNER TEXT, ELEM_TYPE_NAME TEXT, LENGTH INTEGER, PRECISION INTEGER, SCALE INTEGER,"
    " CHAR_USED TEXT, PRIMARY KEY (OWNER, TYPE_NAME));"
    "CREATE TABLE IF NOT EXISTS SYS.TYPEATTR$ (OWNER TEXT NOT NULL, TYPE_NAME TEXT NOT NULL, ATTR_NAME TEXT NOT NULL,"
    " ATTR_TYPE_OWNER TEXT, ATTR_TYPE_NAME TEXT, LENGTH INTEGER, PRECISION INTEGER, SCALE INTEGER, CHAR_USED TEXT, ATTR_NO INTEGER,"
    " PRIMARY KEY (OWNER, TYPE_NAME, ATTR_NAME));"
    "INSERT OR IGNORE INTO SYS.PROPS$ VALUES ('DDL_SEQ', '0');";

// The session's snapshot of every schema's catalogue.
const char* const kSnapshot =
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$TABLES\" (OWNER TEXT, TABLE_NAME TEXT, TABLE_TYPE TEXT, SQL TEXT);"
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$COLUMNS\" (OWNER TEXT, TABLE_NAME TEXT, COLUMN_ID INTEGER, COLUMN_NAME TEXT,"
    " DATA_TYPE TEXT, DATA_LENGTH INTEGER, DATA_PRECISION INTEGER, DATA_SCALE INTEGER, NULLABLE TEXT, DATA_DEFAULT TEXT,"
    " CHAR_LENGTH INTEGER, CHAR_USED TEXT, DEFAULT_ON_NULL TEXT, IDENTITY_SEQ TEXT, VIRTUAL TEXT);"
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$CONS\" (OWNER TEXT, CONSTRAINT_NAME TEXT, CONSTRAINT_TYPE TEXT, TABLE_NAME TEXT,"
    " SEARCH_CONDITION TEXT, R_OWNER TEXT, R_CONSTRAINT_NAME TEXT, DELETE_RULE TEXT, GENERATED TEXT, INDEX_NAME TEXT,"
    " \"DEFERRABLE\" TEXT, \"DEFERRED\" TEXT);"
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$CONSCOLS\" (OWNER TEXT, CONSTRAINT_NAME TEXT, TABLE_NAME TEXT, COLUMN_NAME TEXT, POSITION INTEGER);"
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$INDEXES\" (OWNER TEXT, INDEX_NAME TEXT, TABLE_NAME TEXT, UNIQUENESS TEXT,"
    " ENGINE_NAME TEXT);"
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$INDCOLS\" (OWNER TEXT, INDEX_NAME TEXT, TABLE_NAME TEXT, COLUMN_NAME TEXT,"
    " COLUMN_POSITION INTEGER, DESCEND TEXT, COLUMN_EXPRESSION TEXT);"
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$DEPS\" (OWNER TEXT, NAME TEXT, TYPE TEXT, REFERENCED_OWNER TEXT, REFERENCED_NAME TEXT,"
    " REFERENCED_TYPE TEXT);"
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$ARGS\" (OWNER TEXT, OBJECT_NAME TEXT, PACKAGE_NAME TEXT, OVERLOAD TEXT,"
    " SUBPROGRAM_ID INTEGER, ARGUMENT_NAME TEXT, POSITION INTEGER, SEQUENCE INTEGER, DATA_TYPE TEXT, PLS_TYPE TEXT,"
    " DEFAULTED TEXT, IN_OUT TEXT);"
    "CREATE TEMP TABLE IF NOT EXISTS PLAN_TABLE (STATEMENT_ID TEXT, PLAN_ID INTEGER, TIMESTAMP TEXT, REMARKS TEXT, OPERATION TEXT,"
    " OPTIONS TEXT, OBJECT_NODE TEXT, OBJECT_OWNER TEXT, OBJECT_NAME TEXT, OBJECT_ALIAS TEXT, OBJECT_TYPE TEXT, OPTIMIZER TEXT,"
    " ID INTEGER, PARENT_ID INTEGER, DEPTH INTEGER, POSITION INTEGER, COST INTEGER, CARDINALITY INTEGER, BYTES INTEGER);"
    "CREATE TEMP TABLE IF NOT EXISTS \"ORA$PRIVTEMP\" (SID INTEGER, OWNER TEXT, TABLE_NAME TEXT, DURATION TEXT);";

// The creation time of objects the catalogue has no record of: the owner's.
#define ORA_CREATED(owner, name, type)                                                                         \
  "COALESCE((SELECT CREATED FROM SYS.OBJ$ o WHERE o.OWNER = " owner " AND o.OBJECT_NAME = " name               \
  " AND o.OBJECT_TYPE = " type "), (SELECT CREATED FROM SYS.USER$ u WHERE u.USERNAME = " owner "))"
// Time of the last DDL, with the same fallback to the owner's creation time. The arguments are
// pasted into the SQL text as string literals: a column goes in as "x.OBJECT_TYPE", while a fixed
// type needs its own SQL quotes, "'TABLE'".
#define ORA_DDLTIME(owner, name, type)                                                                         \
  "COALESCE((SELECT LAST_DDL_TIME FROM SYS.OBJ$ o WHERE o.OWNER = " owner " AND o.OBJECT_NAME = " name         \
  " AND o.OBJECT_TYPE = " type "), (SELECT CREATED FROM SYS.USER$ u WHERE u.USERNAME = " owner "))"

// A view's name and its SQL, which is used in two ways. In kViews it is a whole SELECT. In
// kUserViews it is a view and the start of a condition, which Install completes with "=
// ORA_USER()". The DBA_ entries there write 1 = 1 OR before the column, so the owner test lets
// each row through while the ORA_SEES filter inside the ALL_ view still applies.
struct ViewDef {
  const char* name;
  const char* sql;
};

// Facts the engine does not have are constants or NULL under the server's column names, so that
// queries written for the server still find their columns. Views that hide what the user may not
// see filter with ORA_SEES(owner, name). An entry added here also appears in ViewNames, and
// through it in DICTIONARY and ReadsDictionary; kSubjects can hold a wording for it.
const ViewDef kViews[] = {
    {"ALL_TABLES",
     "SELECT t.OWNER, t.TABLE_NAME, COALESCE(g.TABLESPACE_NAME, 'USERS') TABLESPACE_NAME, NULL CLUSTER_NAME, NULL IOT_NAME,"
     " 'VALID' STATUS, COALESCE(g.PCT_FREE, 10) PCT_FREE, g.PCT_USED, COALESCE(g.INI_TRANS, 1) INI_TRANS,"
     " COALESCE(g.MAX_TRANS, 255) MAX_TRANS, COALESCE(g.INITIAL_EXTENT, 65536) INITIAL_EXTENT,"
     " COALESCE(g.NEXT_EXTENT, 1048576) NEXT_EXTENT, COALESCE(g.MIN_EXTENTS, 1) MIN_EXTENTS,"
     " COALESCE(g.MAX_EXTENTS, 2147483645) MAX_EXTENTS, g.PCT_INCREASE, COALESCE(g.LOGGING, 'YES') LOGGING, 'N' BACKED_UP,"
     " s.NUM_ROWS, s.LAST_ANALYZED, COALESCE(g.DEGREE, '1') DEGREE, '1' INSTANCES, COALESCE(g.CACHE, 'N') CACHE,"
     " COALESCE(g.BUFFER_POOL, 'DEFAULT') BUFFER_POOL, 'NO' PARTITIONED,"
     " CASE WHEN tt.DURATION IS NULL THEN 'N' ELSE 'Y' END TEMPORARY, tt.DURATION,"
     " CASE WHEN z.COMPRESS_FOR IS NULL THEN 'DISABLED' ELSE 'ENABLED' END COMPRESSION, z.COMPRESS_FOR,"
     " 'YES' MONITORING, 'NO' DROPPED, COALESCE(g.ROW_MOVEMENT, 'DISABLED') ROW_MOVEMENT,"
     " COALESCE(g.SEGMENT_CREATED, 'YES') SEGMENT_CREATED"
     " FROM \"ORA$TABLES\" t LEFT JOIN SYS.STATS$ s ON s.OWNER = t.OWNER AND s.TABLE_NAME = t.TABLE_NAME"
     " LEFT JOIN SYS.TABCOMPRESS$ z ON z.OWNER = t.OWNER AND z.TABLE_NAME = t.TABLE_NAME"
     " LEFT JOIN SYS.TABSTORAGE$ g ON g.OWNER = t.OWNER AND g.TABLE_NAME = t.TABLE_NAME"
     " LEFT JOIN SYS.TEMPTAB$ tt ON tt.OWNER = t.OWNER AND tt.TABLE_NAME = t.TABLE_NAME"
     " WHERE t.TABLE_TYPE = 'TABLE' AND ORA_SEES(t.OWNER, t.TABLE_NAME)"},
    // The database's tablespaces: fixed, as the engine keeps every segment in its schema's file.
    {"DBA_TABLESPACES",
     "SELECT column1 TABLESPACE_NAME, 8192 BLOCK_SIZE, column3 INITIAL_EXTENT, column4 NEXT_EXTENT, 1 MIN_EXTENTS,"
     " CASE WHEN column2 = 'TEMPORARY' THEN NULL ELSE 2147483645 END MAX_EXTENTS, 2147483645 MAX_SIZE, NULL PCT_INCREASE,"
     " column3 MIN_EXTLEN, 'ONLINE' STATUS, column2 CONTENTS, column5 LOGGING, 'NO' FORCE_LOGGING, 'LOCAL' EXTENT_MANAGEMENT,"
     " column6 ALLOCATION_TYPE, column7 SEGMENT_SPACE_MANAGEMENT, 'NO' BIGFILE FROM (VALUES"
     " ('SYSTEM', 'PERMANENT', 65536, NULL, 'LOGGING', 'SYSTEM', 'MANUAL'),"
     " ('SYSAUX', 'PERMANENT', 65536, NULL, 'LOGGING', 'SYSTEM', 'AUTO'),"
     " ('UNDOTBS1', 'UNDO', 65536, NULL, 'LOGGING', 'SYSTEM', 'MANUAL'),"
     " ('TEMP', 'TEMPORARY', 1048576, 1048576, 'NOLOGGING', 'UNIFORM', 'MANUAL'),"
     " ('USERS', 'PERMANENT', 65536, NULL, 'LOGGING', 'SYSTEM', 'AUTO'))"},
    {"ALL_MVIEWS",
     "SELECT NULL OWNER, NULL MVIEW_NAME, NULL CONTAINER_NAME, NULL QUERY, NULL QUERY_LEN, NULL UPDATABLE,"
     " NULL REFRESH_MODE, NULL REFRESH_METHOD, NULL LAST_REFRESH_DATE WHERE 0"},
    {"ALL_TAB_COLUMNS",
     "SELECT OWNER, TABLE_NAME, COLUMN_NAME, DATA_TYPE, NULL DATA_TYPE_MOD, NULL DATA_TYPE_OWNER, DATA_LENGTH, DATA_PRECISION,"
     " DATA_SCALE, NULLABLE, COLUMN_ID, LENGTH(DATA_DEFAULT) DEFAULT_LENGTH, DATA_DEFAULT, DATA_LENGTH CHAR_COL_DECL_LENGTH,"
     " CHAR_LENGTH, CHAR_USED, DEFAULT_ON_NULL, CASE WHEN IDENTITY_SEQ IS NULL THEN 'NO' ELSE 'YES' END IDENTITY_COLUMN"
     " FROM \"ORA$COLUMNS\" WHERE ORA_SEES(OWNER, TABLE_NAME)"},
    // The same with the columns' inner facts (a virtual column's among them).
    {"ALL_TAB_COLS",
     "SELECT OWNER, TABLE_NAME, COLUMN_NAME, DATA_TYPE, NULL DATA_TYPE_MOD, NULL DATA_TYPE_OWNER, DATA_LENGTH, DATA_PRECISION,"
     " DATA_SCALE, NULLABLE, COLUMN_ID, LENGTH(DATA_DEFAULT) DEFAULT_LENGTH, DATA_DEFAULT, DATA_LENGTH CHAR_COL_DECL_LENGTH,"
     " CHAR_LENGTH, CHAR_USED, 'NO' HIDDEN_COLUMN, COALESCE(VIRTUAL, 'NO') VIRTUAL_COLUMN,"
     " CASE WHEN VIRTUAL = 'YES' THEN NULL ELSE COLUMN_ID END SEGMENT_COLUMN_ID, COLUMN_ID INTERNAL_COLUMN_ID,"
     " 'YES' USER_GENERATED, COLUMN_NAME QUALIFIED_COL_NAME, DEFAULT_ON_NULL,"
     " CASE WHEN IDENTITY_SEQ IS NULL THEN 'NO' ELSE 'YES' END IDENTITY_COLUMN"
     " FROM \"ORA$COLUMNS\" WHERE ORA_SEES(OWNER, TABLE_NAME)"},
    {"ALL_TAB_IDENTITY_COLS",
     "SELECT c.OWNER, c.TABLE_NAME, c.COLUMN_NAME, i.GENERATION GENERATION_TYPE, i.SEQUENCE_NAME,"
     " 'START WITH: ' || COALESCE(s.START_WITH, s.LAST_NUMBER) || ', INCREMENT BY: ' || s.INCREMENT_BY || ', MAX_VALUE: ' ||"
     " TO_CHAR(s.MAX_VALUE) || ', MIN_VALUE: ' ||"
     " TO_CHAR(s.MIN_VALUE) || ', CYCLE_FLAG: ' || s.CYCLE_FLAG ||"
     " ', CACHE_SIZE: ' || s.CACHE_SIZE || ', ORDER_FLAG: ' || s.ORDER_FLAG ||"
     " ', SCALE_FLAG: N, EXTEND_FLAG: N, SESSION_FLAG: N, KEEP_VALUE: N' IDENTITY_OPTIONS"
     " FROM \"ORA$COLUMNS\" c JOIN SYS.IDNSEQ$ i ON i.OWNER = c.OWNER AND i.SEQUENCE_NAME = c.IDENTITY_SEQ"
     " JOIN SYS.SEQ$ s ON s.SEQUENCE_OWNER = i.OWNER AND s.SEQUENCE_NAME = i.SEQUENCE_NAME WHERE ORA_SEES(c.OWNER, c.TABLE_NAME)"},
    {"ALL_TAB_COMMENTS",
     "SELECT t.OWNER, t.TABLE_NAME, t.TABLE_TYPE, c.COMMENTS FROM \"ORA$TABLES\" t LEFT JOIN SYS.COM$ c"
     " ON c.OWNER = t.OWNER AND c.TABLE_NAME = t.TABLE_NAME AND c.COLUMN_NAME = '' WHERE ORA_SEES(t.OWNER, t.TABLE_NAME)"},
    {"ALL_COL_COMMENTS",
     "SELECT s.OWNER, s.TABLE_NAME, s.COLUMN_NAME, c.COMMENTS FROM \"ORA$COLUMNS\" s LEFT JOIN SYS.COM$ c"
     " ON c.OWNER = s.OWNER AND c.TABLE_NAME = s.TABLE_NAME AND c.COLUMN_NAME = s.COLUMN_NAME WHERE ORA_SEES(s.OWNER, s.TABLE_NAME)"},
    {"ALL_CONSTRAINTS",
     "SELECT c.OWNER, c.CONSTRAINT_NAME, c.CONSTRAINT_TYPE, c.TABLE_NAME, c.SEARCH_CONDITION,"
     " SUBSTR(c.SEARCH_CONDITION, 1, 4000) SEARCH_CONDITION_VC, c.R_OWNER, c.R_CONSTRAINT_NAME,"
     " c.DELETE_RULE, COALESCE(st.STATUS, 'ENABLED') STATUS, c.\"DEFERRABLE\", c.\"DEFERRED\","
     " CASE WHEN st.STATUS = 'DISABLED' THEN 'NOT VALIDATED' ELSE 'VALIDATED' END VALIDATED, c.GENERATED, NULL BAD,"
     " NULL RELY, " ORA_DDLTIME("c.OWNER", "c.TABLE_NAME", "'TABLE'") " LAST_CHANGE, c.OWNER INDEX_OWNER, c.INDEX_NAME"
     " FROM \"ORA$CONS\" c LEFT JOIN SYS.CONSTATE$ st ON st.OWNER = c.OWNER AND st.CONSTRAINT_NAME = c.CONSTRAINT_NAME"
     " WHERE ORA_SEES(c.OWNER, c.TABLE_NAME)"
     // A view's WITH READ ONLY is a constraint of the view's (type O).
     " UNION ALL SELECT o.OWNER, o.CONSTRAINT_NAME, 'O', o.VIEW_NAME, NULL, NULL, NULL, NULL, NULL, 'ENABLED', 'NOT DEFERRABLE',"
     " 'IMMEDIATE', 'NOT VALIDATED', CASE WHEN o.CONSTRAINT_NAME LIKE 'SYS\\_C%' ESCAPE '\\' THEN 'GENERATED NAME' ELSE 'USER NAME' END,"
     " NULL, NULL, " ORA_DDLTIME("o.OWNER", "o.VIEW_NAME", "'VIEW'") ", NULL, NULL FROM SYS.VIEWOPT$ o"
     " WHERE o.READ_ONLY = 'Y' AND ORA_SEES(o.OWNER, o.VIEW_NAME)"},
    {"ALL_CONS_COLUMNS",
     "SELECT OWNER, CONSTRAINT_NAME, TABLE_NAME, COLUMN_NAME, POSITION FROM \"ORA$CONSCOLS\" WHERE ORA_SEES(OWNER, TABLE_NAME)"},
    {"ALL_INDEXES",
     "SELECT i.OWNER, i.INDEX_NAME, 'NORMAL' INDEX_TYPE, i.OWNER TABLE_OWNER, i.TABLE_NAME, 'TABLE' TABLE_TYPE, i.UNIQUENESS,"
     " 'DISABLED' COMPRESSION, COALESCE(x.TABLESPACE_NAME, 'USERS') TABLESPACE_NAME, COALESCE(x.INI_TRANS, 2) INI_TRANS,"
     " COALESCE(x.MAX_TRANS, 255) MAX_TRANS, COALESCE(x.INITIAL_EXTENT, 65536) INITIAL_EXTENT,"
     " COALESCE(x.NEXT_EXTENT, 1048576) NEXT_EXTENT, COALESCE(x.MIN_EXTENTS, 1) MIN_EXTENTS,"
     " COALESCE(x.MAX_EXTENTS, 2147483645) MAX_EXTENTS, x.PCT_INCREASE, COALESCE(x.PCT_FREE, 10) PCT_FREE,"
     " COALESCE(x.LOGGING, 'YES') LOGGING, 'VALID' STATUS, s.NUM_ROWS, s.LAST_ANALYZED, COALESCE(x.DEGREE, '1') DEGREE,"
     " '1' INSTANCES, 'NO' PARTITIONED, 'N' TEMPORARY, 'N' GENERATED, COALESCE(x.BUFFER_POOL, 'DEFAULT') BUFFER_POOL, 'NO' DROPPED"
     " FROM \"ORA$INDEXES\" i LEFT JOIN SYS.STATS$ s ON s.OWNER = i.OWNER AND s.TABLE_NAME = i.TABLE_NAME"
     " LEFT JOIN SYS.INDSTORAGE$ x ON x.OWNER = i.OWNER AND x.INDEX_NAME = i.INDEX_NAME"
     " WHERE ORA_SEES(i.OWNER, i.TABLE_NAME)"},
    {"ALL_IND_COLUMNS",
     "SELECT OWNER INDEX_OWNER, INDEX_NAME, OWNER TABLE_OWNER, TABLE_NAME, COLUMN_NAME, COLUMN_POSITION,"
     " (SELECT DATA_LENGTH FROM \"ORA$COLUMNS\" c WHERE c.OWNER = i.OWNER AND c.TABLE_NAME = i.TABLE_NAME"
     " AND c.COLUMN_NAME = i.COLUMN_NAME) COLUMN_LENGTH, 0 CHAR_LENGTH, DESCEND FROM \"ORA$INDCOLS\" i"
     " WHERE ORA_SEES(i.OWNER, i.TABLE_NAME)"},
    {"ALL_IND_EXPRESSIONS",
     "SELECT OWNER INDEX_OWNER, INDEX_NAME, OWNER TABLE_OWNER, TABLE_NAME, COLUMN_EXPRESSION, COLUMN_POSITION"
     " FROM \"ORA$INDCOLS\" i WHERE COLUMN_EXPRESSION IS NOT NULL AND ORA_SEES(i.OWNER, i.TABLE_NAME)"},
    {"ALL_VIEWS",
     "SELECT t.OWNER, t.TABLE_NAME VIEW_NAME, LENGTH(COALESCE(v.TEXT, t.SQL)) TEXT_LENGTH, COALESCE(v.TEXT, t.SQL) TEXT,"
     " NULL TYPE_TEXT_LENGTH, NULL TYPE_TEXT, NULL OID_TEXT_LENGTH, NULL OID_TEXT, NULL VIEW_TYPE_OWNER, NULL VIEW_TYPE,"
     " NULL SUPERVIEW_NAME, COALESCE(o.READ_ONLY, 'N') READ_ONLY"
     " FROM \"ORA$TABLES\" t LEFT JOIN SYS.VIEWTEXT$ v ON v.OWNER = t.OWNER AND v.VIEW_NAME = t.TABLE_NAME"
     " LEFT JOIN SYS.VIEWOPT$ o ON o.OWNER = t.OWNER AND o.VIEW_NAME = t.TABLE_NAME"
     " WHERE t.TABLE_TYPE = 'VIEW' AND ORA_SEES(t.OWNER, t.TABLE_NAME)"},
    {"ALL_SOURCE", "SELECT OWNER, NAME, TYPE, LINE, TEXT FROM SYS.SOURCE$ WHERE ORA_SEES(OWNER, NAME)"},
    {"ALL_TRIGGERS",
     "SELECT OWNER, TRIGGER_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, TABLE_OWNER, BASE_OBJECT_TYPE, TABLE_NAME, NULL COLUMN_NAME,"
     " 'REFERENCING NEW AS NEW OLD AS OLD' REFERENCING_NAMES, NULL WHEN_CLAUSE, STATUS, DESCRIPTION, 'PL/SQL' ACTION_TYPE,"
     " TRIGGER_BODY FROM SYS.TRIGGER$ WHERE ORA_SEES(OWNER, TRIGGER_NAME) OR TABLE_OWNER = ORA_USER()"},
    {"ALL_SEQUENCES",
     "SELECT SEQUENCE_OWNER, SEQUENCE_NAME, MIN_VALUE, MAX_VALUE, INCREMENT_BY, CYCLE_FLAG, ORDER_FLAG, CACHE_SIZE, LAST_NUMBER"
     " FROM SYS.SEQ$ WHERE ORA_SEES(SEQUENCE_OWNER, SEQUENCE_NAME)"},
    {"ALL_SYNONYMS",
     "SELECT OWNER, SYNONYM_NAME, TABLE_OWNER, TABLE_NAME, DB_LINK FROM SYS.SYN$"
     " WHERE ORA_SEES(OWNER, SYNONYM_NAME) OR ORA_SEES(TABLE_OWNER, TABLE_NAME)"},
    {"ALL_DB_LINKS", "SELECT OWNER, DB_LINK, USERNAME, HOST, CREATED FROM SYS.LINK$ WHERE ORA_SEES(OWNER, DB_LINK)"},
    {"ALL_USERS", "SELECT USERNAME, USER_ID, CREATED FROM SYS.USER$"},
    {"DBA_USERS",
     "SELECT u.USERNAME, u.USER_ID, NULL PASSWORD, COALESCE(e.ACCOUNT_STATUS, u.ACCOUNT_STATUS) ACCOUNT_STATUS,"
     " COALESCE(e.LOCK_DATE, u.LOCKED_AT) LOCK_DATE,"
     " e.EXPIRY_DATE, COALESCE(e.DEFAULT_TABLESPACE, 'USERS') DEFAULT_TABLESPACE,"
     " COALESCE(e.TEMPORARY_TABLESPACE, 'TEMP') TEMPORARY_TABLESPACE, u.CREATED, COALESCE(e.PROFILE, 'DEFAULT') PROFILE,"
     " 'DEFAULT_CONSUMER_GROUP' INITIAL_RSRC_CONSUMER_GROUP, NULL EXTERNAL_NAME"
     " FROM SYS.USER$ u LEFT JOIN SYS.USEREXT$ e ON e.USERNAME = u.USERNAME"},
    {"DBA_ROLES", "SELECT ROLE, PASSWORD_REQUIRED FROM SYS.ROLE$"},
    {"DBA_ROLE_PRIVS", "SELECT GRANTEE, GRANTED_ROLE, ADMIN_OPTION, DEFAULT_ROLE FROM SYS.ROLEGRANT$"},
    {"DBA_TAB_PRIVS", "SELECT GRANTEE, OWNER, TABLE_NAME, GRANTOR, PRIVILEGE, GRANTABLE, 'NO' HIERARCHY FROM SYS.TABPRIV$"},
    {"DBA_SYS_PRIVS", "SELECT GRANTEE, PRIVILEGE, ADMIN_OPTION FROM SYS.SYSAUTH$"},
    {"USER_SYS_PRIVS",
     "SELECT GRANTEE USERNAME, PRIVILEGE, ADMIN_OPTION FROM SYS.SYSAUTH$ WHERE GRANTEE IN (ORA_USER(), 'PUBLIC')"},
    {"ALL_TAB_PRIVS",
     "SELECT GRANTOR, GRANTEE, OWNER TABLE_SCHEMA, TABLE_NAME, PRIVILEGE, GRANTABLE, 'NO' HIERARCHY FROM SYS.TABPRIV$"
     " WHERE ORA_USER() IN (GRANTOR, GRANTEE, OWNER) OR GRANTEE = 'PUBLIC' OR ORA_SEES(OWNER, TABLE_NAME)"},
    {"ALL_DEPENDENCIES",
     "SELECT OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, REFERENCED_TYPE, NULL REFERENCED_LINK_NAME,"
     " 'HARD' DEPENDENCY_TYPE FROM \"ORA$DEPS\" WHERE ORA_SEES(OWNER, NAME)"},
    {"ALL_OBJECTS",
     "SELECT x.OWNER, x.OBJECT_NAME, NULL SUBOBJECT_NAME, NULL OBJECT_ID, NULL DATA_OBJECT_ID, x.OBJECT_TYPE,"
     " COALESCE(x.C, " ORA_CREATED("x.OWNER", "x.OBJECT_NAME", "x.OBJECT_TYPE") ") CREATED,"
     " " ORA_DDLTIME("x.OWNER", "x.OBJECT_NAME", "x.OBJECT_TYPE") " LAST_DDL_TIME,"
     " NULL TIMESTAMP, x.STATUS, CASE WHEN x.OBJECT_TYPE = 'TABLE' AND EXISTS (SELECT 1 FROM SYS.TEMPTAB$ tt"
     " WHERE tt.OWNER = x.OWNER AND tt.TABLE_NAME = x.OBJECT_NAME) THEN 'Y' ELSE 'N' END TEMPORARY, x.GENERATED, 'N' SECONDARY FROM ("
     " SELECT OWNER, TABLE_NAME OBJECT_NAME, TABLE_TYPE OBJECT_TYPE, CASE WHEN TABLE_TYPE = 'VIEW' THEN COALESCE((SELECT"
     " o.STATUS FROM SYS.OBJ$ o WHERE o.OWNER = \"ORA$TABLES\".OWNER AND o.OBJECT_NAME = TABLE_NAME AND o.OBJECT_TYPE = 'VIEW'),"
     " 'VALID') ELSE 'VALID' END STATUS, 'N' GENERATED, NULL C FROM \"ORA$TABLES\""
     " UNION ALL SELECT OWNER, INDEX_NAME, 'INDEX', 'VALID', 'N', NULL FROM \"ORA$INDEXES\""
     " UNION ALL SELECT SEQUENCE_OWNER, SEQUENCE_NAME, 'SEQUENCE', 'VALID', 'N', CREATED FROM SYS.SEQ$"
     " UNION ALL SELECT OWNER, SYNONYM_NAME, 'SYNONYM', 'VALID', 'N', CREATED FROM SYS.SYN$"
     " UNION ALL SELECT OWNER, DB_LINK, 'DATABASE LINK', 'VALID', 'N', CREATED FROM SYS.LINK$"
     " UNION ALL SELECT OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, 'N', CREATED FROM SYS.OBJ$"
     "  WHERE OBJECT_TYPE IN ('FUNCTION', 'PROCEDURE', 'PACKAGE', 'PACKAGE BODY', 'TRIGGER', 'TYPE', 'TYPE BODY')) x"
     " WHERE ORA_SEES(x.OWNER, x.OBJECT_NAME)"},
    {"ALL_ARGUMENTS",
     "SELECT OWNER, OBJECT_NAME, PACKAGE_NAME, NULL OBJECT_ID, OVERLOAD, SUBPROGRAM_ID, ARGUMENT_NAME, POSITION, SEQUENCE,"
     " 0 DATA_LEVEL, DATA_TYPE, DEFAULTED, NULL DEFAULT_VALUE, NULL DEFAULT_LENGTH, IN_OUT, NULL DATA_LENGTH,"
     " NULL DATA_PRECISION, NULL DATA_SCALE, CASE WHEN DATA_TYPE IN ('NUMBER', 'FLOAT') THEN 10 END RADIX,"
     " NULL CHARACTER_SET_NAME, NULL TYPE_OWNER, NULL TYPE_NAME, NULL TYPE_SUBNAME, NULL TYPE_LINK, PLS_TYPE,"
     " NULL CHAR_LENGTH, NULL CHAR_USED FROM \"ORA$ARGS\" WHERE ORA_SEES(OWNER, COALESCE(PACKAGE_NAME, OBJECT_NAME))"},
    {"ALL_TYPES",
     "SELECT OWNER, TYPE_NAME, NULL TYPE_OID, TYPECODE, ATTRIBUTES, 0 METHODS, 'NO' PREDEFINED, 'NO' INCOMPLETE, 'YES' FINAL,"
     " 'YES' INSTANTIABLE, 'YES' PERSISTABLE, NULL SUPERTYPE_OWNER, NULL SUPERTYPE_NAME, ATTRIBUTES LOCAL_ATTRIBUTES,"
     " 0 LOCAL_METHODS, NULL TYPEID FROM SYS.TYPE$ WHERE ORA_SEES(OWNER, TYPE_NAME)"},
    {"ALL_COLL_TYPES",
     "SELECT OWNER, TYPE_NAME, COLL_TYPE, UPPER_BOUND, NULL ELEM_TYPE_MOD, ELEM_TYPE_OWNER, ELEM_TYPE_NAME, LENGTH, PRECISION,"
     " SCALE, CASE WHEN CHAR_USED IS NOT NULL THEN 'CHAR_CS' END CHARACTER_SET_NAME, NULL ELEM_STORAGE, 'YES' NULLS_STORED,"
     " CHAR_USED FROM SYS.TYPE$ WHERE TYPECODE = 'COLLECTION' AND ORA_SEES(OWNER, TYPE_NAME)"},
    {"ALL_TYPE_ATTRS",
     "SELECT OWNER, TYPE_NAME, ATTR_NAME, NULL ATTR_TYPE_MOD, ATTR_TYPE_OWNER, ATTR_TYPE_NAME, LENGTH, PRECISION, SCALE,"
     " CASE WHEN CHAR_USED IS NOT NULL THEN 'CHAR_CS' END CHARACTER_SET_NAME, ATTR_NO, 'NO' INHERITED, CHAR_USED"
     " FROM SYS.TYPEATTR$ WHERE ORA_SEES(OWNER, TYPE_NAME)"},
    {"USER_ERRORS",
     "SELECT NAME, TYPE, SEQUENCE, LINE, POSITION, TEXT, 'ERROR' ATTRIBUTE, MESSAGE_NUMBER FROM SYS.ERROR$"
     " WHERE OWNER = ORA_USER()"},
    {"ALL_ERRORS",
     "SELECT OWNER, NAME, TYPE, SEQUENCE, LINE, POSITION, TEXT, 'ERROR' ATTRIBUTE, MESSAGE_NUMBER FROM SYS.ERROR$"
     " WHERE ORA_SEES(OWNER, NAME)"},
    {"USER_RECYCLEBIN",
     "SELECT OBJECT_NAME, ORIGINAL_NAME, OPERATION, TYPE, TS_NAME, CREATETIME, DROPTIME, NULL DROPSCN, NULL PARTITION_NAME,"
     " CAN_UNDROP, CAN_PURGE, NULL RELATED, NULL BASE_OBJECT, NULL PURGE_OBJECT, 8 SPACE FROM SYS.RECYCLEBIN$"
     " WHERE OWNER = ORA_USER()"},
    {"RECYCLEBIN", "SELECT * FROM USER_RECYCLEBIN"},
    {"DBA_RECYCLEBIN",
     "SELECT OWNER, OBJECT_NAME, ORIGINAL_NAME, OPERATION, TYPE, TS_NAME, CREATETIME, DROPTIME, CAN_UNDROP, CAN_PURGE"
     " FROM SYS.RECYCLEBIN$"},
    // Private temporary tables: every session's, as the process keeps them (no statistics are gathered on them).
    {"DBA_PRIVATE_TEMP_TABLES",
     "SELECT SID, SID \"SERIAL#\", OWNER, TABLE_NAME, 'TEMP' TABLESPACE_NAME, DURATION, NULL NUM_ROWS, NULL BLOCKS,"
     " NULL AVG_ROW_LEN, NULL LAST_ANALYZED, NULL TXN_ID, NULL SAVE_POINT_NUM FROM \"ORA$PRIVTEMP\""},
    {"USER_PRIVATE_TEMP_TABLES",
     "SELECT SID, SID \"SERIAL#\", TABLE_NAME, 'TEMP' TABLESPACE_NAME, DURATION, NULL NUM_ROWS, NULL BLOCKS,"
     " NULL AVG_ROW_LEN, NULL LAST_ANALYZED, NULL TXN_ID, NULL SAVE_POINT_NUM FROM \"ORA$PRIVTEMP\" WHERE OWNER = ORA_USER()"},
};

// The USER_ forms: the ALL_ view restricted to the login user.
const ViewDef kUserViews[] = {
    {"USER_TABLES", "ALL_TABLES WHERE OWNER"},
    {"USER_TAB_COLUMNS", "ALL_TAB_COLUMNS WHERE OWNER"},
    {"USER_TAB_COLS", "ALL_TAB_COLS WHERE OWNER"},
    {"USER_TAB_IDENTITY_COLS", "ALL_TAB_IDENTITY_COLS WHERE OWNER"},
    {"DBA_TAB_IDENTITY_COLS", "ALL_TAB_IDENTITY_COLS WHERE 1 = 1 OR OWNER"},
    {"USER_TAB_COMMENTS", "ALL_TAB_COMMENTS WHERE OWNER"},
    {"USER_COL_COMMENTS", "ALL_COL_COMMENTS WHERE OWNER"},
    {"USER_CONSTRAINTS", "ALL_CONSTRAINTS WHERE OWNER"},
    {"USER_CONS_COLUMNS", "ALL_CONS_COLUMNS WHERE OWNER"},
    {"USER_INDEXES", "ALL_INDEXES WHERE OWNER"},
    {"USER_IND_COLUMNS", "ALL_IND_COLUMNS WHERE INDEX_OWNER"},
    {"USER_IND_EXPRESSIONS", "ALL_IND_EXPRESSIONS WHERE INDEX_OWNER"},
    {"USER_VIEWS", "ALL_VIEWS WHERE OWNER"},
    {"USER_MVIEWS", "ALL_MVIEWS WHERE OWNER"},
    {"USER_SOURCE", "ALL_SOURCE WHERE OWNER"},
    {"USER_TRIGGERS", "ALL_TRIGGERS WHERE OWNER"},
    {"USER_SEQUENCES", "ALL_SEQUENCES WHERE SEQUENCE_OWNER"},
    {"USER_SYNONYMS", "ALL_SYNONYMS WHERE OWNER"},
    {"USER_DB_LINKS", "ALL_DB_LINKS WHERE OWNER"},
    {"USER_OBJECTS", "ALL_OBJECTS WHERE OWNER"},
    {"USER_DEPENDENCIES", "ALL_DEPENDENCIES WHERE OWNER"},
    {"USER_ARGUMENTS", "ALL_ARGUMENTS WHERE OWNER"},
    {"USER_TAB_PRIVS", "ALL_TAB_PRIVS WHERE TABLE_SCHEMA"},
    {"USER_ROLE_PRIVS", "DBA_ROLE_PRIVS WHERE GRANTEE"},
    {"USER_USERS", "DBA_USERS WHERE USERNAME"},
    {"DBA_OBJECTS", "ALL_OBJECTS WHERE 1 = 1 OR OWNER"},
    {"USER_TYPES", "ALL_TYPES WHERE OWNER"},
    {"DBA_TYPES", "ALL_TYPES WHERE 1 = 1 OR OWNER"},
    {"USER_COLL_TYPES", "ALL_COLL_TYPES WHERE OWNER"},
    {"DBA_COLL_TYPES", "ALL_COLL_TYPES WHERE 1 = 1 OR OWNER"},
    {"USER_TYPE_ATTRS", "ALL_TYPE_ATTRS WHERE OWNER"},
    {"DBA_TYPE_ATTRS", "ALL_TYPE_ATTRS WHERE 1 = 1 OR OWNER"},
    {"DBA_TABLES", "ALL_TABLES WHERE 1 = 1 OR OWNER"},
    {"USER_TABLESPACES", "DBA_TABLESPACES WHERE 1 = 1 OR TABLESPACE_NAME"},
};

// Takes text with several statements in it, as kSideTables and kSnapshot are. Statements with
// parameters go through SqliteStmt instead.
void exec(sqlite3* db, const QString& sql) { RunStatements(db, sql); }

// What DICTIONARY says of each view: what the rows describe, by the view's
// name without its ALL_/USER_/DBA_ prefix.
const std::pair<const char*, const char*> kSubjects[] = {
    {"TABLES", "relational tables"},
    {"MVIEWS", "materialized views"},
    {"TAB_COLUMNS", "columns of tables, views and clusters"},
    {"TAB_COLS", "columns of tables, views and clusters, their inner facts included"},
    {"TAB_IDENTITY_COLS", "identity columns of tables"},
    {"TAB_COMMENTS", "comments on tables and views"},
    {"COL_COMMENTS", "comments on columns of tables and views"},
    {"CONSTRAINTS", "constraint definitions on tables"},
    {"CONS_COLUMNS", "columns in constraint definitions"},
    {"INDEXES", "indexes"},
    {"IND_COLUMNS", "columns comprising indexes on tables"},
    {"IND_EXPRESSIONS", "functional index expressions on tables"},
    {"VIEWS", "views"},
    {"SOURCE", "source of stored objects"},
    {"TRIGGERS", "triggers"},
    {"SEQUENCES", "sequences"},
    {"SYNONYMS", "synonyms"},
    {"DB_LINKS", "database links"},
    {"USERS", "users of the database"},
    {"ROLES", "roles that exist in the database"},
    {"ROLE_PRIVS", "roles granted to users and roles"},
    {"TAB_PRIVS", "grants on objects"},
    {"SYS_PRIVS", "system privileges granted to users and roles"},
    {"DEPENDENCIES", "dependencies to and from objects"},
    {"OBJECTS", "objects"},
    {"ERRORS", "current errors on stored objects"},
    {"RECYCLEBIN", "objects in the recycle bin"},
    {"ARGUMENTS", "arguments of functions and procedures"},
    {"TYPES", "types"},
    {"COLL_TYPES", "named collection types"},
    {"TYPE_ATTRS", "attributes of types"},
    {"TABLESPACES", "tablespaces"},
    {"PRIVATE_TEMP_TABLES", "private temporary tables"},
};

// The comment of a dictionary view, as DICTIONARY shows it.
QString viewComment(const QString& name) {
  // The names that do not follow the prefix pattern are answered first. DICT and RECYCLEBIN have
  // no underscore to cut at, and PLAN_TABLE would be cut into PLAN and TABLE.
  if (name == u"PLAN_TABLE") return QStringLiteral("Plans of statements that EXPLAIN PLAN explained");
  if (name == u"DICTIONARY" || name == u"DICT") return QStringLiteral("Description of data dictionary tables and views");
  if (name == u"RECYCLEBIN") return QStringLiteral("Synonym for USER_RECYCLEBIN");
  // Only the first underscore separates the prefix: USER_TAB_COLUMNS gives USER and TAB_COLUMNS,
  // which kSubjects then has to match as a whole.
  const qsizetype cut = name.indexOf(u'_');
  const QString prefix = name.left(cut), rest = name.mid(cut + 1);
  // A view that kSubjects does not list is still described, by the rest of its name in lower case.
  QString subject = rest.toLower();
  for (const auto& [key, text] : kSubjects)
    if (rest == QLatin1String(key)) subject = QString::fromLatin1(text);
  if (prefix == u"USER") return QStringLiteral("Description of the user's own %1").arg(subject);
  if (prefix == u"DBA") return QStringLiteral("Description of all %1 in the database").arg(subject);
  return QStringLiteral("Description of %1 accessible to the user").arg(subject);
}


struct SchemaSnapshot {
  // A constraint with the table it belongs to. The constraints of a whole schema sit in one list,
  // so readers of the list compare the table as well.
  struct Cons {
    ParsedConstraint c;
    QString table;
  };
  std::vector<Cons> cons;
};

// Runs a prepared insert once and readies it for the next row.
void runOnce(SqliteStmt& st) {
  // A reset alone keeps the old bindings. Clearing them makes a parameter that is not bound for
  // the next row NULL, which insertIndexes relies on for the expression column. It also means that
  // each row must bind its owner and table again.
  st.Step();
  sqlite3_reset(st.Handle());
  sqlite3_clear_bindings(st.Handle());
}

// The names of a table's columns (the types are not needed here).
std::vector<std::pair<QString, QString>> columnsOf(sqlite3* db, const QString& table) {
  std::vector<std::pair<QString, QString>> out;
  // In table_xinfo, hidden is 0 for an ordinary column, 2 for a virtual generated one and 3 for a
  // stored generated one. The value left out, 1, marks hidden columns of SQLite's virtual tables.
  SqliteStmt q(db, QStringLiteral("SELECT name, type FROM pragma_table_xinfo(?) WHERE hidden IN (0, 2, 3)"));
  q.Bind(1, table);
  while (q.Step()) out.push_back({q.Text(0), q.Text(1)});
  return out;
}

// The expressions of an index as written, in their order: the notes its
// engine text keeps after each one (IndexDdl).
QStringList indexedExpressions(sqlite3* db, const QString& index) {
  SqliteStmt q(db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND name = ?"));
  q.Bind(1, index);
  QStringList out;
  if (!q.Step()) return out;
  const QString sql = q.Text(0);
  static const QLatin1String mark("/*ORA$INDEXED ");
  for (qsizetype at = sql.indexOf(mark); at >= 0; at = sql.indexOf(mark, at + 1)) {
    const qsizetype end = sql.indexOf(QLatin1String(" */"), at);
    // A note that is not closed ends the search; the ones found before it are kept.
    if (end < 0) break;
    out << sql.mid(at + mark.size(), end - at - mark.size());
  }
  return out;
}

// The indexes of a table and their columns, into the dictionary's index rows.
void insertIndexes(sqlite3* db, const QString& owner, const QString& table, bool isTable, const QString& rowIdKey,
                   const std::vector<SchemaSnapshot::Cons>& cons, SqliteStmt& insIdx, SqliteStmt& insIdxCol) {
  // Indexes, the ones made for keys named after their constraint.
  SqliteStmt il(db, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?)"));
  il.Bind(1, table);
  // Name, uniqueness and origin of each index. SQLite's origin is c for CREATE INDEX, u for a
  // UNIQUE constraint and pk for a primary key. They are gathered first so that the names of the
  // explicit indexes are known before a row is written.
  std::vector<std::tuple<QString, bool, QString>> indexes;
  while (isTable && il.Step()) indexes.emplace_back(il.Text(0), il.Int(1) != 0, il.Text(2));
  // A row-id key has no index of the engine's own; the server lists its key's index all the same.
  if (isTable && !rowIdKey.isEmpty()) indexes.emplace_back(QString(), true, QStringLiteral("pk"));
  // Names given by CREATE INDEX, used further down to leave out a key's automatic index when its
  // constraint has the same name as one of them.
  std::set<QString> explicitNames;
  for (const auto& [iname, unique, origin] : indexes)
    if (origin == u"c") explicitNames.insert(iname);
  // (A view has no indexes, and one whose tables are gone no columns.)
  const std::vector<std::pair<QString, QString>> columns = indexes.empty() ? std::vector<std::pair<QString, QString>>() : columnsOf(db, table);
  for (const auto& [iname, unique, origin] : indexes) {
    // The index's columns with their descending flag.
    std::vector<std::pair<QString, bool>> cols;
    // Only the entry added above for a row-id key has an empty name. There is nothing to ask the
    // engine about, and its one column is the key itself.
    if (iname.isEmpty()) {
      cols.push_back({rowIdKey, false});
    } else {
      // Rows with key = 1 are the indexed columns; the others are what SQLite appends to find the
      // table row. An indexed expression has no column name, which the loop below takes as its
      // sign.
      SqliteStmt ix(db, QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"));
      ix.Bind(1, iname);
      while (ix.Step()) cols.push_back({ix.Text(0), ix.Int(1) != 0});
    }
    QString name = iname;
    // An automatic index such as sqlite_autoindex_DEPT_1 is shown under its constraint's name, for
    // instance PK_DEPT. If no constraint matches, the engine's name stays.
    if (origin != u"c") {
      for (const auto& k : cons) {
        if (k.table != table || (origin == u"pk" ? k.c.type != 'P' : k.c.type != 'U')) continue;
        QStringList names;
        for (const auto& cc : cols) names << cc.first;
        // A table has one primary key, so its type is enough. Of several UNIQUE constraints, the
        // one with the same columns in the same order is taken.
        if (origin == u"pk" || names == k.c.columns) {
          name = k.c.name;
          break;
        }
      }
    }
    // A key that uses an index of its own name shows that index only.
    if (origin != u"c" && explicitNames.count(name)) continue;
    // Parameter 2 is the name shown to the user; parameter 5 keeps the engine's own name, which is
    // empty for a row-id key.
    insIdx.Bind(1, owner).Bind(2, name).Bind(3, table).Bind(4, unique ? QStringLiteral("UNIQUE") : QStringLiteral("NONUNIQUE"));
    insIdx.Bind(5, iname);
    runOnce(insIdx);
    const QStringList written = iname.isEmpty() ? QStringList() : indexedExpressions(db, iname);
    // pos counts all columns of the index from 1. expressions counts only the indexed expressions,
    // and so also points at the next note in written.
    int pos = 0, expressions = 0;
    for (const auto& [col, desc] : cols) {
      insIdxCol.Bind(1, owner).Bind(2, name).Bind(3, table).Bind(5, ++pos);
      insIdxCol.Bind(6, desc ? QStringLiteral("DESC") : QStringLiteral("ASC"));
      // An expression is a hidden column of the table on the server, named after its number.
      if (col.isEmpty() && expressions < written.size()) {
        // The number continues after the table's columns: with 8 columns, the first expression is
        // SYS_NC00009$ and the second SYS_NC00010$. The count starts again with each index.
        insIdxCol.Bind(4, QStringLiteral("SYS_NC%1$").arg(int(columns.size()) + expressions + 1, 5, 10, QLatin1Char('0')));
        insIdxCol.Bind(7, ShownExpression(written[expressions++], columns));
      } else {
        // The expression parameter is left unbound and so goes in as NULL; ALL_IND_EXPRESSIONS
        // shows only rows where it is not NULL.
        insIdxCol.Bind(4, col);
      }
      runOnce(insIdxCol);
    }
  }
}

}  // namespace

// Stores the connection and the server's folder and creates nothing. Install has to run before the
// first Refresh, which empties tables that Install makes.
OraDictionary::OraDictionary(sqlite3* db, const QString& folder) : FDb(db), FFolder(folder) {}

const QStringList& OraDictionary::ViewNames() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid.
  static const QStringList names = [] {
    QStringList n;
    for (const ViewDef& v : kViews) n << QString::fromLatin1(v.name);
    for (const ViewDef& v : kUserViews) n << QString::fromLatin1(v.name);
    // These three have no entry in either table: PLAN_TABLE is a table of the snapshot script, and
    // the other two are made by installDictionaryView.
    n << QStringLiteral("PLAN_TABLE") << QStringLiteral("DICTIONARY") << QStringLiteral("DICT");
    return n;
  }();
  return names;
}

void OraDictionary::Install() {
  // A read-only server has them from when it was writable.
  if (!StorageIsReadOnly(OraServerCatalog::CatalogFile(FFolder))) {
    // The script ends by adding a row to SYS.PROPS$, a table it does not create itself: SYS must
    // be attached and hold PROPS$ by now. INSERT OR IGNORE and IF NOT EXISTS leave what an earlier
    // session stored as it is.
    exec(FDb, QString::fromLatin1(kSideTables));
    exec(FDb, QString::fromLatin1(CrossViewTableSql()));
    ddl::UpgradeSequenceTable(FDb);
  }
  // Temporary tables belong to the connection and not to the catalogue's file, so they are made on
  // a read-only server as well.
  exec(FDb, QString::fromLatin1(kSnapshot));
  for (const ViewDef& v : kViews)
    exec(FDb, QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS %1 AS %2").arg(QLatin1String(v.name), QLatin1String(v.sql)));
  // "ALL_IND_COLUMNS WHERE INDEX_OWNER" becomes SELECT * FROM ALL_IND_COLUMNS WHERE INDEX_OWNER =
  // ORA_USER(). The entry must therefore end in the name of the column that holds the owner.
  for (const ViewDef& v : kUserViews)
    exec(FDb, QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS %1 AS SELECT * FROM %2 = ORA_USER()")
                  .arg(QLatin1String(v.name), QLatin1String(v.sql)));
  installDictionaryView();
}

// DICTIONARY (and its synonym DICT): one row per dictionary view with what it describes.
void OraDictionary::installDictionaryView() {
  // DICTIONARY and DICT are two views over one table, so that they cannot differ.
  exec(FDb, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS \"ORA$DICT\" (TABLE_NAME TEXT PRIMARY KEY, COMMENTS TEXT);"
                           "CREATE TEMP VIEW IF NOT EXISTS DICTIONARY AS SELECT TABLE_NAME, COMMENTS FROM \"ORA$DICT\";"
                           "CREATE TEMP VIEW IF NOT EXISTS DICT AS SELECT TABLE_NAME, COMMENTS FROM \"ORA$DICT\";"));
  // TABLE_NAME is the primary key, so a second Install on the same connection replaces the rows
  // instead of failing on them.
  SqliteStmt ins(FDb, QStringLiteral("INSERT OR REPLACE INTO temp.\"ORA$DICT\" VALUES (?, ?)"));
  for (const QString& name : ViewNames()) {
    ins.Bind(1, name).Bind(2, viewComment(name)).Step();
    sqlite3_reset(ins.Handle());
  }
}

bool OraDictionary::ReadsDictionary(const QString& sql) {
  // A set of its own, built once, because this test may run on many statements and ViewNames is a
  // plain list.
  static const QSet<QString> names = [] {
    QSet<QString> s;
    for (const QString& n : ViewNames()) s.insert(n);
    return s;
  }();
  // Most statements name no dictionary view: skip the tokenizer for them.
  static const QStringList hints{QStringLiteral("ALL_"), QStringLiteral("USER_"), QStringLiteral("DBA_"), QStringLiteral("PLAN_TABLE"),
                                 QStringLiteral("RECYCLEBIN"), QStringLiteral("DICT")};
  // Each name in ViewNames contains one of the hints, so a statement without any of them cannot
  // name a dictionary view. A view added under a name that has none of them needs a new hint, or
  // it would not be recognised here.
  if (std::none_of(hints.begin(), hints.end(), [&](const QString& h) { return sql.contains(h, Qt::CaseInsensitive); })) return false;
  // The hints let more through than they should: SELECT USER_ID FROM T contains USER_ but names no
  // dictionary view. Only whole names found by the tokenizer decide.
  const std::vector<QString> named = NamesIn(sql);
  return std::any_of(named.begin(), named.end(), [&](const QString& n) { return names.contains(n); });
}

// Builds text such as HR:12;SCOTT:57;341, each schema with its file's version and then DDL_SEQ.
// The text is only compared for equality, so a change to any of its parts leads to a rebuild.
QString OraDictionary::fingerprint(const QStringList& schemas) const {
  QString fp;
  for (const QString& s : schemas) {
    const QString file = OraServerCatalog::SchemaFile(FFolder, s);
    // A user without a file is left out here as in rebuild. When the file appears or goes, the
    // text changes with it.
    if (!QFileInfo::exists(file)) continue;
    SqliteDb db(file, SQLITE_OPEN_READONLY);
    // SQLite raises this number with each change to a file's schema. Row changes leave it alone,
    // so ordinary writes do not cause a rebuild.
    SqliteStmt q(db.Handle(), QStringLiteral("PRAGMA schema_version"));
    fp += s + u':' + (q.Step() ? q.Text(0) : QString()) + u';';
  }
  // DDL_SEQ lives in the catalogue: a new value causes a rebuild even when no schema's file has
  // changed.
  SqliteStmt q(FDb, QStringLiteral("SELECT VALUE FROM SYS.PROPS$ WHERE NAME = 'DDL_SEQ'"));
  if (q.Step()) fp += q.Text(0);
  return fp;
}

void OraDictionary::Refresh() {
  // Comes before the fingerprint test, which returns early when no schema has changed and would
  // leave the private tables stale.
  refreshPrivateTables();
  QStringList schemas;
  {
    // The names are read in a fixed order, as the same schemas in another order would give another
    // fingerprint. The braces end the query before the other reads begin.
    SqliteStmt q(FDb, QStringLiteral("SELECT USERNAME FROM SYS.USER$ ORDER BY USERNAME"));
    while (q.Step()) schemas << q.Text(0);
  }
  const QString fp = fingerprint(schemas);
  // The snapshot still describes the schemas, so a call without any DDL in between costs only the
  // version checks.
  if (fp == FFingerprint) return;
  rebuild(schemas);
  // Stored only after rebuild has returned: if it throws, the next Refresh tries again. As fp was
  // taken before the rebuild, a change made while it ran also shows as a difference next time.
  FFingerprint = fp;
}

// Private temporary tables come and go without a change to any schema: read each time.
void OraDictionary::refreshPrivateTables() {
  // Emptied and filled again in full, since nothing here tells which private tables have come or
  // gone.
  exec(FDb, QStringLiteral("DELETE FROM temp.\"ORA$PRIVTEMP\""));
  SqliteStmt ins(FDb, QStringLiteral("INSERT INTO temp.\"ORA$PRIVTEMP\" VALUES (?, ?, ?, ?)"));
  for (const ddl::PrivateTable& t : ddl::PrivateTables(FFolder)) {
    ins.Bind(1, t.session).Bind(2, t.owner).Bind(3, t.name).Bind(4, t.duration).Step();
    sqlite3_reset(ins.Handle());
  }
}

namespace {

// The views over other users' objects, which no schema's file holds: their
// columns as the catalogue noted them when they were made, and what they read.
void addCrossViews(sqlite3* db) {
  // The SQL column is NULL, as no schema's file holds a statement for such a view. ALL_VIEWS falls
  // back on that column only when SYS.VIEWTEXT$ has no text.
  SqliteStmt insTable(db, QStringLiteral("INSERT INTO temp.\"ORA$TABLES\" VALUES (?, ?, 'VIEW', NULL)"));
  // The columns not listed, DATA_DEFAULT and IDENTITY_SEQ, stay NULL. The view's columns are shown
  // as nullable and as not virtual.
  SqliteStmt insCol(db, QStringLiteral("INSERT INTO temp.\"ORA$COLUMNS\" (OWNER, TABLE_NAME, COLUMN_ID, COLUMN_NAME, DATA_TYPE,"
                                       " DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE, CHAR_LENGTH, CHAR_USED, DEFAULT_ON_NULL,"
                                       " VIRTUAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Y', ?, ?, 'NO', 'NO')"));
  // The kind of the object read is looked up in the snapshot, and TABLE is assumed when it is not
  // there. The parameters are numbered because owner and name of that object are each used twice.
  SqliteStmt insDep(db, QStringLiteral("INSERT INTO temp.\"ORA$DEPS\" SELECT ?1, ?2, 'VIEW', ?3, ?4, COALESCE((SELECT TABLE_TYPE"
                                       " FROM temp.\"ORA$TABLES\" WHERE OWNER = ?3 AND TABLE_NAME = ?4 LIMIT 1), 'TABLE')"));
  const std::vector<CrossView> views = ReadCrossViews(db);
  for (const CrossView& v : views) {
    insTable.Bind(1, v.owner).Bind(2, v.name);
    runOnce(insTable);
    // COLUMN_ID counts from 1 in the order the catalogue noted the columns.
    int id = 0;
    for (const auto& [column, type] : v.Shape()) {
      const OraTypeInfo info = DescribeDeclaredType(type);
      insCol.Bind(1, v.owner).Bind(2, v.name).Bind(3, ++id).Bind(4, column).Bind(5, info.dataType).Bind(6, info.length);
      // A negative precision means that the type has none, which the dictionary shows as NULL.
      insCol.Bind(7, info.precision < 0 ? QVariant() : QVariant(info.precision));
      // The scale has a marker value of its own for "none", because a negative scale is valid in
      // Oracle: NUMBER(5,-2) rounds to hundreds.
      insCol.Bind(8, info.scale == OraTypeInfo::kNoScale ? QVariant() : QVariant(info.scale));
      insCol.Bind(9, info.charLength).Bind(10, info.charUsed.isEmpty() ? QVariant() : QVariant(info.charUsed));
      runOnce(insCol);
    }
  }
  // A second pass, after all these views are in ORA$TABLES: a view that reads another one of them
  // then finds it there as a VIEW. In a single pass, one inserted later would be recorded as a
  // TABLE.
  for (const CrossView& v : views)
    for (const auto& [owner, name] : v.Reads()) {
      insDep.Bind(1, v.owner).Bind(2, v.name).Bind(3, owner).Bind(4, name);
      runOnce(insDep);
    }
}

// What the owner's stored units read: the names of its objects (name -> TABLE or VIEW) in their source.
void addUnitDependencies(sqlite3* db, const QString& owner, const std::map<QString, QString>& kinds, SqliteStmt& insDep) {
  // Puts each unit's lines back into one text. The inner ORDER BY is there because group_concat
  // joins the rows as they arrive, and lines out of order would break up whatever spans them.
  SqliteStmt src(db, QStringLiteral("SELECT NAME, TYPE, group_concat(TEXT, '') FROM (SELECT * FROM SYS.SOURCE$ WHERE OWNER = ?"
                                    " ORDER BY NAME, TYPE, LINE) GROUP BY NAME, TYPE"));
  src.Bind(1, owner);
  // The synonyms its units may read through: the owner's own, else public ones.
  std::map<QString, QString> synonyms;  // name -> the synonym's owner
  // The comparison with 'PUBLIC' gives 0 for the owner's own synonyms and 1 for public ones, so
  // the own ones come first.
  SqliteStmt syn(db, QStringLiteral("SELECT SYNONYM_NAME, OWNER FROM SYS.SYN$ WHERE OWNER IN (?, 'PUBLIC') ORDER BY OWNER = 'PUBLIC'"));
  syn.Bind(1, owner);
  while (syn.Step()) synonyms.emplace(syn.Text(0), syn.Text(1));
  while (src.Step()) {
    // Names already dealt with in this unit, so that one used ten times still gives a single
    // dependency row.
    std::set<QString> seen;
    const QString name = src.Text(0), type = src.Text(1);
    for (const QString& n : NamesIn(src.Text(2))) {
      if (!seen.insert(n).second) continue;
      // An object of the owner's hides a synonym of the same name, so the synonyms are asked only
      // when kinds has no entry. A name found in neither gives no row.
      if (auto it = kinds.find(n); it != kinds.end()) {
        insDep.Bind(1, owner).Bind(2, name).Bind(3, type).Bind(4, owner).Bind(5, n).Bind(6, it->second);
        runOnce(insDep);
      } else if (auto s = synonyms.find(n); s != synonyms.end()) {
        // The dependency is on the synonym and not on what it stands for, so the referenced owner
        // is the synonym's, for example PUBLIC.
        insDep.Bind(1, owner).Bind(2, name).Bind(3, type).Bind(4, s->second).Bind(5, n).Bind(6, QStringLiteral("SYNONYM"));
        runOnce(insDep);
      }
    }
  }
}

// The constraints of every schema read, with the parent key of each foreign key (of its own schema or another's).
void insertConstraints(const std::map<QString, std::vector<SchemaSnapshot::Cons>>& allCons, SqliteStmt& insCons, SqliteStmt& insConsCol) {
  for (const auto& [owner, cons] : allCons)
    for (const auto& k : cons) {
      QString rName;
      // A REFERENCES clause without a schema means the table's own schema.
      const QString rOwner = k.c.refOwner.isEmpty() ? owner : k.c.refOwner;
      if (k.c.type == 'R') {
        const auto parents = allCons.find(rOwner);
        // If the parent's schema was not read, there is nothing to search: the foreign key is
        // still listed, with its R_OWNER but without the name of the parent key.
        for (const auto& p : parents == allCons.end() ? std::vector<SchemaSnapshot::Cons>() : parents->second) {
          if (p.table != k.c.refTable || (p.c.type != 'P' && p.c.type != 'U')) continue;
          // REFERENCES DEPT without columns means the primary key of DEPT. With columns, the key
          // must have the same ones in the same order, and may then be a primary or a unique one.
          if ((k.c.refColumns.isEmpty() && p.c.type == 'P') || p.c.columns == k.c.refColumns) {
            rName = p.c.name;
            break;
          }
        }
      }
      // The type is one character, P, U, R or C, stored as text. Columns that make sense for one
      // type only are bound as NULL for the rest: R_OWNER and DELETE_RULE for R, INDEX_NAME for P
      // and U.
      insCons.Bind(1, owner).Bind(2, k.c.name).Bind(3, QString(QChar::fromLatin1(k.c.type))).Bind(4, k.table);
      insCons.Bind(5, ConditionAsWritten(k.c.condition)).Bind(6, k.c.type == 'R' ? QVariant(rOwner) : QVariant());
      insCons.Bind(7, rName).Bind(8, k.c.type == 'R' ? QVariant(k.c.deleteRule) : QVariant());
      // Judged by the name alone, so a constraint that a user names SYS_C... shows as generated
      // too. The view options in ALL_CONSTRAINTS use the same prefix.
      insCons.Bind(9, k.c.name.startsWith(u"SYS_C") ? QStringLiteral("GENERATED NAME") : QStringLiteral("USER NAME"));
      // insertIndexes lists the index of a key under the constraint's name, so this name leads to
      // its row in ALL_INDEXES.
      insCons.Bind(10, k.c.type == 'P' || k.c.type == 'U' ? QVariant(k.c.name) : QVariant());
      insCons.Bind(11, k.c.deferrable ? QStringLiteral("DEFERRABLE") : QStringLiteral("NOT DEFERRABLE"));
      insCons.Bind(12, k.c.initiallyDeferred ? QStringLiteral("DEFERRED") : QStringLiteral("IMMEDIATE"));
      runOnce(insCons);
      int pos = 0;
      for (const QString& col : k.c.columns) {
        insConsCol.Bind(1, owner).Bind(2, k.c.name).Bind(3, k.table).Bind(4, col);
        // Columns of a key have a place in it, counted from 1; those of a check have none and get
        // NULL.
        insConsCol.Bind(5, k.c.type == 'C' ? QVariant() : QVariant(++pos));
        runOnce(insConsCol);
      }
    }
}

}  // namespace

// Fills the snapshot again from nothing. Each schema's file is read in turn for its tables,
// columns, indexes and dependencies. Two things wait until all files are read: the constraints,
// whose parent key may be in another schema, and the views over other users' objects, which look
// up what they read in the finished table list.
void OraDictionary::rebuild(const QStringList& schemas) {
  // ORA$PRIVTEMP is not in this list: refreshPrivateTables empties and fills it on each Refresh.
  for (const char* t : {"ORA$TABLES", "ORA$COLUMNS", "ORA$CONS", "ORA$CONSCOLS", "ORA$INDEXES", "ORA$INDCOLS", "ORA$DEPS"})
    exec(FDb, QStringLiteral("DELETE FROM temp.\"%1\"").arg(QLatin1String(t)));
  // The inserts are prepared once on the session's connection and used for all schemas; the files
  // themselves are read through connections of their own.
  SqliteStmt insTable(FDb, QStringLiteral("INSERT INTO temp.\"ORA$TABLES\" VALUES (?, ?, ?, ?)"));
  SqliteStmt insCol(FDb, QStringLiteral("INSERT INTO temp.\"ORA$COLUMNS\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  SqliteStmt insCons(FDb, QStringLiteral("INSERT INTO temp.\"ORA$CONS\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  SqliteStmt insConsCol(FDb, QStringLiteral("INSERT INTO temp.\"ORA$CONSCOLS\" VALUES (?, ?, ?, ?, ?)"));
  SqliteStmt insIdx(FDb, QStringLiteral("INSERT INTO temp.\"ORA$INDEXES\" VALUES (?, ?, ?, ?, ?)"));
  SqliteStmt insIdxCol(FDb, QStringLiteral("INSERT INTO temp.\"ORA$INDCOLS\" VALUES (?, ?, ?, ?, ?, ?, ?)"));
  SqliteStmt insDep(FDb, QStringLiteral("INSERT INTO temp.\"ORA$DEPS\" VALUES (?, ?, ?, ?, ?, ?)"));
  const auto run = runOnce;
  // A negative number stands for "not given" and is shown as NULL.
  const auto nullable = [](int v) { return v < 0 ? QVariant() : QVariant(v); };
  // The views over other users' objects are no schema file's, but what their owner's views and units read all the same.
  const std::vector<CrossView> crossViews = ReadCrossViews(FDb);
  // Each schema's constraints, written once all are read: a foreign key may reference another schema's key.
  std::map<QString, std::vector<SchemaSnapshot::Cons>> allCons;

  for (const QString& owner : schemas) {
    const QString file = OraServerCatalog::SchemaFile(FFolder, owner);
    // A user may have no file, and opening it read-only would then fail.
    if (!QFileInfo::exists(file)) continue;
    // Opened directly by its path, so the schemas the session has not attached are in the snapshot
    // as well. What the user may see of it is decided later by ORA_SEES in the views.
    SqliteDb db(file, SQLITE_OPEN_READONLY);
    // A view's query calls the engine's functions: without them it has no columns here.
    static FunctionContext viewColumns;
    // The functions are registered with a pointer to the context, so it has to outlive the
    // connection; being static, one context serves all schemas and later rebuilds.
    RegisterOraFunctions(db.Handle(), &viewColumns);
    struct Obj {
      QString type, name, sql;
    };
    std::vector<Obj> objects;
    {
      // Leaves out SQLite's internal tables and the dropped ones in the recycle bin. The
      // underscore is escaped because it is a wildcard in LIKE: without that, a user's table
      // SQLITEXDATA would be hidden as well.
      SqliteStmt q(db.Handle(), QStringLiteral("SELECT type, name, sql FROM sqlite_schema WHERE type IN ('table', 'view')"
                                               " AND name NOT LIKE 'sqlite!_%' ESCAPE '!' AND name NOT LIKE 'BIN$%' ORDER BY name"));
      while (q.Step()) objects.push_back({q.Text(0) == u"view" ? QStringLiteral("VIEW") : QStringLiteral("TABLE"), q.Text(1), q.Text(2)});
    }
    std::map<QString, QString> kinds;  // name -> TABLE / VIEW
    // Filled for the whole schema before the objects are described, because a view may read one
    // whose name sorts after its own.
    for (const Obj& o : objects) kinds[o.name] = o.type;
    // emplace does not replace, so an object that the schema's file does hold keeps its own kind.
    for (const CrossView& v : crossViews)
      if (v.owner == owner) kinds.emplace(v.name, QStringLiteral("VIEW"));
    // Gathers the constraints of all tables of this schema; it is passed to insertIndexes for each
    // table and moved into allCons at the end.
    std::vector<SchemaSnapshot::Cons> cons;
    for (const Obj& o : objects) {
      insTable.Bind(1, owner).Bind(2, o.name).Bind(3, o.type).Bind(4, o.sql);
      run(insTable);
      std::set<QString> pkColumns;
      ParsedTable parsed;
      // A view leaves parsed empty, and with it the constraint loops below have nothing to do.
      if (o.type == u"TABLE") parsed = ParseCreateTable(o.sql);
      for (const ParsedConstraint& c : parsed.constraints)
        if (c.type == 'P') pkColumns.insert(c.columns.begin(), c.columns.end());
      // Row-id keys and INTEGER keys carry the user's type beside the engine's (RowIdKey.h).
      const QHash<QString, QString> userTypes = MarkedColumnTypes(o.sql);
      // Name of the single INTEGER key column, if the table has one. SQLite stores such a key as
      // the row id and makes no index for it, so insertIndexes has to add the entry itself.
      QString rowIdKey;
      try {
        // The extended list: a virtual column (a generated one) is a column of the table too; one
        // written without a type has its expression's.
        struct Listed {
          int cid;
          QString name, engineType, type, dflt;
          bool nullDefault, notNull, key, generated;
        };
        std::vector<Listed> listed;
        // Name and shown type of all columns. Complete before the second loop starts, because a
        // virtual column's expression may use a column that is declared after it.
        std::vector<std::pair<QString, QString>> declared;
        SqliteStmt ti(db.Handle(), QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?)"
                                                  " WHERE hidden IN (0, 2, 3)"));
        ti.Bind(1, o.name);
        while (ti.Step()) {
          // The type the user wrote replaces the engine's where the table's text carries a mark
          // for it. engineType keeps the other one, which the row-id test below needs.
          listed.push_back({int(ti.Int(0)), ti.Text(1), ti.Text(2), userTypes.value(ti.Text(1), ti.Text(2)), ti.Text(4), ti.Value(4).isNull(),
                            ti.Int(3) != 0, ti.Int(5) > 0, ti.Int(6) != 0});
          declared.push_back({listed.back().name, listed.back().type});
        }
        int keyColumns = 0;
        for (Listed& c : listed) {
          // Only a key of one column can be the row id. In a key of (INTEGER, TEXT) the first
          // column sets the name and the second clears it again. The engine's type is compared
          // because it, not the type shown to the user, makes the column a row id.
          if (c.key && ++keyColumns == 1 && c.engineType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) rowIdKey = c.name;
          if (keyColumns > 1) rowIdKey.clear();
          QString expression;
          if (c.generated) {
            expression = VirtualExpressionAsWritten(GeneratedDefinition(o.sql, c.name));
            // A virtual column may be declared without a type. It then gets one derived from its
            // expression and the types of the other columns; this has to happen before
            // DescribeDeclaredType reads c.type.
            if (c.type.isEmpty()) c.type = DerivedColumnType(expression, declared);
          }
          const OraTypeInfo info = DescribeDeclaredType(c.type);
          // SQLite counts columns from 0 and COLUMN_ID from 1.
          insCol.Bind(1, owner).Bind(2, o.name).Bind(3, c.cid + 1).Bind(4, c.name).Bind(5, info.dataType);
          insCol.Bind(6, info.length).Bind(7, nullable(info.precision)).Bind(8, info.scale == OraTypeInfo::kNoScale ? QVariant() : QVariant(info.scale));
          // A virtual column shows its expression in DATA_DEFAULT. For the others, a column with
          // no default must give NULL and not an empty text, which is why nullDefault is kept
          // apart from dflt.
          const QVariant dataDefault = c.generated ? QVariant(ShownExpression(expression, declared)) : c.nullDefault ? QVariant() : QVariant(DefaultAsWritten(c.dflt));
          // A key column counts as NOT NULL even if it is not declared so: SQLite does not report
          // it for a plain PRIMARY KEY, while on the server the key implies it.
          insCol.Bind(9, c.notNull || c.key ? QStringLiteral("N") : QStringLiteral("Y")).Bind(10, dataDefault);
          insCol.Bind(11, info.charLength).Bind(12, info.charUsed.isEmpty() ? QVariant() : QVariant(info.charUsed));
          const QString engineDefault = c.nullDefault ? QString() : c.dflt;
          // The engine's text of the default carries this comment as the mark of DEFAULT ON NULL.
          // It is looked for in the raw text, not in the one DefaultAsWritten returns.
          insCol.Bind(13, engineDefault.contains(QLatin1String("/*ORA$ON NULL*/")) ? QStringLiteral("YES") : QStringLiteral("NO"));
          // An identity column is recognised by the sequence its default uses.
          // ALL_TAB_IDENTITY_COLS joins this name with SYS.IDNSEQ$, and a NULL here shows as
          // IDENTITY_COLUMN = NO.
          const QString identity = ddl::IdentitySequenceIn(DefaultAsWritten(engineDefault));
          insCol.Bind(14, identity.isEmpty() ? QVariant() : QVariant(identity));
          insCol.Bind(15, c.generated ? QStringLiteral("YES") : QStringLiteral("NO"));
          run(insCol);
        }
      } catch (const EOraError&) {
        // A view whose tables are gone has no columns to show.
      }
      int index = 0;
      for (const ParsedConstraint& c : parsed.constraints) {
        // Counted before the test that may skip the constraint. If the second of three is skipped,
        // the third still gets number 3, as in constraintsOf of ConstraintNames.cpp, so an error
        // message and the dictionary give it the same generated name.
        ++index;
        // The engine's NOT NULL on key columns is implied by the key.
        if (c.notNull && c.name.isEmpty() && pkColumns.count(c.columns.value(0))) continue;
        SchemaSnapshot::Cons k{c, o.name};
        if (k.c.name.isEmpty()) k.c.name = GeneratedConstraintName(owner, o.name, index);
        cons.push_back(k);
      }
      // Has to follow the loop above, since the indexes of keys take their names from the
      // constraints in cons.
      insertIndexes(db.Handle(), owner, o.name, o.type == u"TABLE", rowIdKey, cons, insIdx, insIdxCol);
      // What a view reads.
      if (o.type == u"VIEW") {
        std::set<QString> seen;
        // The text is the whole CREATE VIEW statement, so the view's own name is among the words.
        // The test below drops it, along with repeats and with words that name no table or view of
        // this schema.
        for (const QString& n : NamesIn(o.sql)) {
          auto it = kinds.find(n);
          if (it == kinds.end() || n == o.name || !seen.insert(n).second) continue;
          insDep.Bind(1, owner).Bind(2, o.name).Bind(3, QStringLiteral("VIEW")).Bind(4, owner).Bind(5, n).Bind(6, it->second);
          run(insDep);
        }
      }
    }
    // Moved, as this schema does not need the list again; insertConstraints reads it once all
    // schemas are in.
    allCons[owner] = std::move(cons);
    // The units' source is in the SYS catalogue and not in the schema's file, so this reads from
    // the session's connection.
    addUnitDependencies(FDb, owner, kinds, insDep);
  }
  // Only now is each parent key in allCons, whatever the order of the schemas. HR comes before
  // SCOTT, so a key of HR pointing into SCOTT would find nothing if it were written inside the
  // loop.
  insertConstraints(allCons, insCons, insConsCol);
  // Comes last because it takes the kind of the objects these views read from ORA$TABLES, which
  // the loop has filled.
  addCrossViews(FDb);
}

}  // namespace oradb
