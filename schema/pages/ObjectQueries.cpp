/*
 * Builds the Oracle data dictionary queries of the object pages as lists of text lines. No
 * function here runs a query: a page takes the list, binds the named parameters and opens it.
 * Object and schema names go in as bind variables, and only parameter names, one column name and
 * optional lines are spliced into the text. Columns with quoted mixed-case aliases carry display
 * headings, while the plain ones are names for code to read. The foreign key queries come in
 * pairs, where the first lists constraints and the second takes one constraint name.
 */
#include "schema/pages/ObjectQueries.h"

namespace {

// The data type text of a column of all_tab_columns s, padded to 14.
// The ID, name and data type columns. Neither is padded to a width: padding to a fixed width
// cuts what is longer (a TIMESTAMP(6) WITH TIME ZONE, a NVARCHAR2(2000), a long name), and the
// grid sizes its columns to their texts.
QStringList DataTypeLines() {
  // The last line ends in a comma, so a caller must append at least one more select item before
  // its FROM, and that FROM must name all_tab_columns as s. Types missing from the DECODE get
  // null, which Oracle concatenates as nothing, so a DATE stays DATE. A NUMBER with precision 10
  // and scale 2 reads NUMBER(10, 2), and with scale 0 it reads NUMBER(10).
  return {"SELECT   s.column_id \"ID\", s.column_name \"Column Name\",",
          "            s.data_type",
          "         || DECODE (s.data_type,",
          "                    'VARCHAR2', '(' || TO_CHAR (s.data_length) || ')',",
          "                    'RAW', '(' || TO_CHAR (s.data_length) || ')',",
          "                    'CHAR', '(' || TO_CHAR (s.data_length) || ')',",
          "                    'NCHAR', '(' || TO_CHAR (s.data_length) || ')',",
          "                    'NVARCHAR2', '(' || TO_CHAR (s.data_length) || ')',",
          "                    'NUMBER', DECODE (s.data_precision,",
          "                                      '', '',",
          "                                      '(' || TO_CHAR (s.data_precision) || DECODE(s.data_scale, "
          "'0', '', ', ' || TO_CHAR (s.data_scale)) || ')'",
          "                                     )",
          "                   ) \"Data Type\","};
}

}  // namespace

// The subquery co finds the primary key columns and their positions. Its outer join keeps the
// columns outside the key, and all columns of a table without a primary key, with an empty Pk. The
// owner is tested on every view involved, since the same table or constraint name may exist in
// several schemas. The p_owner and p_table_name binds occur more than once, so they have to be
// bound by name.
QStringList TableColumnsSQL() {
  return DataTypeLines() +
         QStringList{"         RPAD(co.pk, 1) \"Pk\", DECODE (s.nullable, 'Y', 'Null', 'Not null') \"Nullable\", "
                     "s.data_default \"Default\",",
                     "         c.comments \"Comments\"",
                     "    FROM all_col_comments c,",
                     "         all_tab_columns s,",
                     "         (SELECT b.position pk, b.column_name",
                     "            FROM all_constraints a, all_cons_columns b",
                     "           WHERE a.table_name = :p_table_name",
                     "             AND a.constraint_name = b.constraint_name",
                     "             AND a.constraint_type = 'P'",
                     "             AND a.owner = :p_owner",
                     "             AND b.owner = :p_owner) co",
                     "   WHERE c.table_name = s.table_name",
                     "     AND c.column_name = s.column_name",
                     "     AND s.table_name = :p_table_name",
                     "     AND co.column_name(+) = c.column_name",
                     "     AND s.owner = :p_owner",
                     "     AND c.owner = :p_owner",
                     "ORDER BY s.column_id"};
}

// Takes the object name as p_view_name, not p_table_name as the table version does. There is no
// key subquery, so the result has no Pk column and the positions after Data Type differ from those
// of TableColumnsSQL.
QStringList ViewColumnsSQL() {
  return DataTypeLines() + QStringList{"         DECODE (s.nullable, 'Y', 'Null', 'Not null') \"Nullable\",",
                                            "         c.comments \"Comments\"",
                                            "    FROM all_col_comments c,",
                                            "         all_tab_columns s",
                                            "   WHERE c.table_name = s.table_name",
                                            "     AND c.column_name = s.column_name",
                                            "     AND s.table_name = :p_view_name",
                                            "     AND c.owner = :p_owner",
                                            "     AND s.owner = :p_owner",
                                            "ORDER BY s.column_id"};
}

// Name and owner together identify one object, so this gives at most one row; its comment is null
// when none was set.
QStringList TableCommentSQL() {
  return {"SELECT comments", "  FROM all_tab_comments", " WHERE table_name = :p_table_name", "   AND owner = :p_owner"};
}

// The last four columns keep the raw dictionary values beside the readable ones: constraint_type
// is the one-letter code behind Type, and r_constraint_name is the value ConstraintColumnsSQL
// needs as p_r_constraint_name. The DECODE has no default, so a type other than P, R, C or U shows
// an empty Type.
QStringList TableConstraintsSQL() {
  return {"SELECT constraint_name \"Constraint Name\",",
          "       DECODE(constraint_type, 'P', 'Primary Key', 'R', 'Referential Integrity', 'C', 'Check', 'U', "
          "'Unique Key') \"Type\",",
          "       INITCAP(status) \"Status\", search_condition \"Search Condition\", constraint_type, "
          "r_constraint_name, \"DEFERRABLE\", deferred",
          "  FROM all_constraints",
          " WHERE table_name = :p_table_name",
          "   AND owner = :p_owner",
          "ORDER BY 1"};
}

// Pairs each column of a constraint with the column at the same position in the referenced
// constraint. For a two-column foreign key, position 1 meets position 1 of the referenced key and
// position 2 meets position 2. With RefNames the referenced table and column also come separately,
// so code need not split the joined text.
QStringList ConstraintColumnsSQL(bool RefNames) {
  QStringList L = {"SELECT a.position \"Position\",", "       a.table_name || '.' || a.column_name \"Constraint Column\","};
  if (RefNames)
    L << "       b.table_name || '.' || b.column_name \"Ref. Column\","
      << "       b.table_name ref_table_name,"
      << "       b.column_name ref_column_name";
  else
    L << "       b.table_name || '.' || b.column_name \"Ref. Column\"";
  // Every condition on b carries the outer join mark. Were one of them left without it, a check or
  // unique constraint, which has no referenced constraint, would return no rows at all.
  return L + QStringList{"  FROM all_cons_columns a, all_cons_columns b",
                         " WHERE a.constraint_name = :p_constraint_name",
                         "   AND a.owner = :p_owner",
                         "   AND b.constraint_name (+) = :p_r_constraint_name",
                         "   AND b.owner (+) = :p_owner",
                         "   AND b.position (+) = a.position",
                         "ORDER BY 1"};
}

// The description and trigger_body columns come last and hold the source text of the trigger, so
// one query can serve both a list and a source display.
QStringList TableTriggersSQL() {
  return {"SELECT   trigger_name \"Trigger Name\", trigger_type \"Type\", triggering_event \"Triggering Event\", "
          "INITCAP(status) \"Status\", description, trigger_body",
          "    FROM all_triggers", "   WHERE table_name = :p_table_name", "     AND owner = :p_owner", "ORDER BY 1"};
}

// Column becomes part of the SQL text, so it must be a real column of all_ind_columns and never
// user input. Any value other than "table_name" selects the bind :p_object_name, so the page has
// to bind the matching parameter.
QStringList IndexesSQL(const QString& Column, bool Descend) {
  const QString Param = Column == QStringLiteral("table_name") ? QStringLiteral(":p_table_name")
                                                               : QStringLiteral(":p_object_name");
  // The result has one row per index column, not per index. An index on three columns gives three
  // rows with the same name, uniqueness and status.
  QStringList L = {"SELECT   dic.index_name \"Index Name\",", "         di.uniqueness \"Uniqueness\",",
                   "         INITCAP(di.status) \"Status\","};
  // This line sits in the middle of the select list, so with Descend every later column moves one
  // place to the right. Reading the columns by name avoids that difference.
  if (Descend) L << "         dic.descend \"Order\",";
  // The final sort keeps the rows of one index together and in key order, which matters because
  // the order of the columns is part of the index definition.
  return L + QStringList{"         dic.column_position \"Position\",",
                         "         dic.column_name \"Column Name\",",
                         "         di.logging \"Logging\",",
                         "         di.degree \"Degree\"",
                         "    FROM all_indexes di, all_ind_columns dic",
                         "   WHERE dic.table_name = di.table_name",
                         "     AND dic.index_name = di.index_name",
                         "     AND dic." + Column + " = " + Param,
                         "     AND di.owner = :p_owner",
                         "     AND dic.index_owner = :p_owner",
                         "ORDER BY dic.index_name, dic.column_position"};
}

// Param is the bare parameter name; the colon is added here. Oracle's all_tab_privs lists grants
// on other objects than tables too, with the object name in table_name, so the same text serves
// pages of several object types.
QStringList GrantsSQL(const QString& Param) {
  return {"SELECT   grantee \"Granted To\", privilege \"Privilege\", grantable \"Grantable\", grantor \"Grantor\"",
          "    FROM all_tab_privs", "   WHERE table_name = :" + Param, "     AND table_schema = :p_owner",
          "ORDER BY 1, 2"};
}

// The filter is on the target of the synonym and not on its owner, so synonyms in other schemas
// and public ones are listed as well.
QStringList SynonymsSQL(const QString& Param) {
  return {"SELECT owner \"Synonym Owner\", synonym_name \"Synonym Name\", table_owner \"Object Owner\", table_name "
          "\"Object Name\"",
          "  FROM all_synonyms", " WHERE table_name = :" + Param, "   AND table_owner = :p_owner"};
}

// The join to all_objects supplies the status and has to compare the type as well as owner and
// name, because a package and its body share one name. Only dependents in the schema p_owner are
// returned, as d.owner is tested too.
QStringList DependenciesSQL(const QString& Param, bool Package) {
  QStringList L = {"SELECT DISTINCT d.name \"Name\", d.type \"Type\", INITCAP(o.status) \"Status\"",
                   "    FROM all_dependencies d, all_objects o",
                   "   WHERE d.referenced_name = :" + Param,
                   "     AND d.referenced_owner = :p_owner",
                   "     AND d.name = o.object_name",
                   "     AND o.owner = d.owner",
                   "     AND o.object_type = d.type",
                   "     AND d.owner = :p_owner"};
  // A package body depends on its own specification and has the same name, so without this test
  // the package would list itself. Param now occurs twice in the text, under one bind name.
  if (Package) L << "     AND d.name <> :" + Param;
  return L << "ORDER BY 1";
}

// Gives one row of blanks that fixes the headings and text widths of the references grid: 30
// characters for names, 300 for column lists. Comparing each parameter with itself filters nothing
// when it has a value but makes both binds exist in the statement; with a null value the test is
// not true and no row comes back. The flag only swaps which side's three columns come first.
QStringList ReferencesShellSQL(bool ReferencedBy) {
  return {ReferencedBy ? "SELECT LPAD(' ', 30) \"Table\", LPAD(' ', 300) \"Columns\", LPAD(' ', 30) \"Foreign Key\", "
                         "LPAD(' ', 30) \"Ref. Table\", LPAD(' ', 300) \"Ref. Columns\", LPAD(' ', 30) \"Ref. "
                         "Constraint\""
                       : "SELECT LPAD(' ', 30) \"Ref. Table\", LPAD(' ', 300) \"Ref. Columns\", LPAD(' ', 30) \"Ref. "
                         "Constraint\", LPAD(' ', 30) \"Table\", LPAD(' ', 300) \"Columns\", LPAD(' ', 30) \"Foreign "
                         "Key\"",
          "  FROM DUAL", " WHERE :P_TABLE_NAME = :P_TABLE_NAME", "   AND :P_OWNER = :P_OWNER"};
}

// Lists the primary and unique keys of the table, since either kind can be the target of a foreign
// key. A key on two columns gives two rows, adjacent and in key order.
QStringList ReferencedBy1SQL() {
  return {"SELECT t.table_name, t.constraint_name, tc.column_name", "  FROM all_constraints  t, all_cons_columns tc",
          "WHERE t.table_name = :p_table_name", "     AND t.constraint_type in ('P', 'U')",
          "     AND tc.constraint_name = t.constraint_name", "     AND t.owner = :p_owner",
          "    AND tc.owner = t.owner", "ORDER BY t.constraint_name, tc.position"};
}

// Works from the other end than ReferencedBy1SQL: p_constraint_name is the name of a primary or
// unique key, and the rows are the columns of the foreign keys in the schema that point to it.
QStringList ReferencedBy2SQL() {
  return {"SELECT t.table_name, t.constraint_name, tc.column_name", "  FROM all_constraints t, all_cons_columns tc",
          " WHERE t.constraint_type = 'R'", "   AND tc.constraint_name = t.constraint_name",
          "   AND t.owner = :p_owner", "   AND tc.owner = t.owner", "   AND t.r_constraint_name = :p_constraint_name",
          "ORDER BY t.table_name DESC, tc.position"};
}

// Lists the foreign keys of the table itself, one row per column. The r_constraint_name in each
// row is the name References2SQL can take to find the other side.
QStringList References1SQL() {
  return {"SELECT t.table_name, t.constraint_name, t.r_constraint_name, tc.column_name",
          "  FROM all_constraints  t, all_cons_columns tc", "WHERE t.table_name = :p_table_name",
          "     AND t.constraint_type= 'R'", "     AND tc.constraint_name = t.constraint_name",
          "     AND t.owner = :p_owner", "    AND tc.owner = t.owner", "ORDER BY t.constraint_name, tc.position"};
}

// Does not test the constraint type, so it reads the columns of whichever constraint is named, be
// it a primary or a unique key.
QStringList References2SQL() {
  return {"SELECT t.table_name, t.constraint_name, tc.column_name", "  FROM all_constraints t, all_cons_columns tc",
          " WHERE tc.constraint_name = t.constraint_name", "   AND t.owner = :p_owner", "   AND tc.owner = t.owner",
          "   AND t.constraint_name = :p_constraint_name", "ORDER BY t.table_name DESC, tc.position"};
}

// Null storage values get a usable stand-by: pct_used and pct_increase become 0, and next_extent
// falls back to initial_extent. Flags such as logging are turned into the keywords of a CREATE
// TABLE statement, so YES becomes LOGGING and anything else NOLOGGING.
QStringList TableParametersSQL() {
  return {"SELECT tablespace_name, NVL(pct_used, 0) pct_used, pct_free, ini_trans, max_trans, initial_extent,",
          "       NVL(next_extent, initial_extent) next_extent,",
          "       min_extents, max_extents, NVL(pct_increase, 0) pct_increase, buffer_pool,",
          "       DECODE(logging, 'YES', 'LOGGING', 'NOLOGGING') logging,",
          "       DECODE(compression, 'ENABLED', 'COMPRESS', 'NOCOMPRESS') compression,",
          "       DECODE(cache, 'Y', 'CACHE', 'NOCACHE') cache,",
          "       DECODE(degree, '1', 'NOPARALLEL', 'PARALLEL') parallel,",
          "       DECODE(monitoring, 'YES', 'MONITORING', 'NOMONITORING') monitoring",
          "  FROM all_tables",
          " WHERE owner = :P_OWNER",
          "   AND table_name = :P_TABLE_NAME"};
}

// The filter is the table name and not an index name, so a table with three indexes gives three
// rows. Here p_owner is compared with the owner of the index.
QStringList IndexParametersSQL() {
  return {"SELECT tablespace_name, pct_free, ini_trans, max_trans, initial_extent,",
          "       NVL(next_extent, initial_extent) next_extent,",
          "       min_extents, max_extents, NVL(pct_increase, 0) pct_increase, buffer_pool,",
          "       DECODE(degree, '1', 'NOPARALLEL', 'PARALLEL') parallel",
          "  FROM all_indexes",
          " WHERE owner = :P_OWNER",
          "   AND table_name = :P_TABLE_NAME"};
}

// Returns just the two source columns, one row for each trigger of the table. There is no ORDER
// BY, so the order of the rows is not defined.
QStringList TableTriggerSourceSQL() {
  return {"SELECT   description, trigger_body", "    FROM all_triggers", "   WHERE table_name = :p_table_name",
          "     AND owner = :p_owner"};
}
