#pragma once
// Rewrites Oracle SQL into the embedded engine's dialect, token by token and
// never by recognising whole texts: unquoted names upper-cased, '' as NULL,
// DATE/TIMESTAMP literals, SYSDATE, USER, ROWNUM, DECODE, NVL2, ||, MINUS,
// sequence NEXTVAL/CURRVAL, RETURNING ... INTO, FOR UPDATE, Oracle-style
// column headings for unnamed select items, + and - as ORA_ADD/ORA_SUB calls
// (dates are ISO texts, so only the values tell date arithmetic in days from
// numbers), (+) outer-join markers as LEFT JOINs, and START WITH / CONNECT BY
// blocks as a depth-first recursive common table expression. Functions that map one to one
// (NVL, TO_CHAR, LPAD, ...) are registered with the engine instead
// (see SqlFunctions). Each rewrite is a pass in a file of its own under
// db/translate/; TranslateSql runs them in order.
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace oradb {

// The columns of a table as its DDL declares them, for the checks and
// conversions of values written into it.
struct TableShape {
  QString owner, table;
  std::vector<std::pair<QString, QString>> columns;  // (name, declared type) in order
  QString query = {};  // a view's query as written (its computed columns have no declared type); empty for a table
  QString rowIdKey = {};  // the key column the engine keeps as the row id (never NULL: db/ddl/RowIdKey.h); empty for none
  std::vector<QString> generated = {};  // the virtual columns: no write gives them a value
  // A column's default, as the engine evaluates it, and how writes meet it.
  struct Default {
    QString column;
    QString engineText;
    bool onNull = false;  // DEFAULT ON NULL: a NULL written takes the default too
    bool always = false;  // a GENERATED ALWAYS identity: no value may be written into it
  };
  std::vector<Default> defaults = {};
};

struct TranslateOptions {
  // Append the row identity of a single-table query as a last column "ROWID$".
  bool addRowId = false;
  // Maps a name used as "X." prefix to the engine's database name when it
  // names a schema ("main" for the session's own); empty when it does not.
  std::function<QString(const QString&)> schemaName;
  // Whether a table or view of the session's own schema has the session's
  // own rows: named with the schema, it is named without, as the engine finds those rows.
  std::function<bool(const QString&)> sessionRows;
  // The name of the connection's temporary view that stands for a view of
  // another user's objects, given the engine's database name and the view's
  // name; empty for any other object.
  std::function<QString(const QString& db, const QString& name)> crossView;
  // The shape of [schema.]table as written (schema empty for the session's
  // own); nullopt when it is no table of the server.
  std::function<std::optional<TableShape>(const QString& schema, const QString& table)> tableShape;
  // Whether [schema.][package.]function, its names as the engine names them
  // joined by dots, is a stored function the session may call: a name read as
  // a value that no column in scope has is then a call of it, as the server
  // calls a function without arguments written without parentheses. Unset: none is.
  std::function<bool(const QString&)> storedFunction;
  // The session's date format: string literals compared with dates are read with it.
  QString dateFormat = QStringLiteral("DD-MON-RR");
  // The binds (upper-cased names) whose values are CHAR rather than VARCHAR2:
  // they compare blank-padded with CHAR columns and literals.
  std::vector<QString> charBinds = {};
  // The session found every value an INSERT ... VALUES binds into a checked
  // column stored as it comes (Translation::boundChecks): the text writes
  // those parameters as they are, without the checks or the CASE that
  // chooses between them. The checks are listed all the same.
  bool valuesChecked = false;
  // The PL/SQL runtime's query of a PL/SQL expression (OraExecOptions::
  // plsqlExpression): conditions may stand as operands there.
  bool plsqlExpression = false;
};

struct Translation {
  QString sql;                       // the engine's text
  std::vector<QString> binds;        // ?1, ?2, ... are these parameter names (upper-cased)
  std::vector<QString> intoParams;   // RETURNING ... INTO targets, in order
  std::vector<QString> qualifiers;   // names used as "X." prefixes: candidate schemas
  // The tables and views the statement names with their schema, (schema,
  // name) as the engine names them, at any depth: read from the parse, so a
  // name split by comments or quoted reads the same and no column or alias
  // does; nullopt when the grammar does not read the text.
  std::optional<std::vector<std::pair<QString, QString>>> schemaTables;
  bool isQuery = false;              // SELECT or WITH
  bool rowIdAdded = false;           // the last column is the row identity
  QString firstWord;                 // upper-cased first keyword ("SELECT", "UPDATE", ...)
  std::vector<bool> textColumns;     // a query's columns that are character values, whatever their texts look like
  // The parameters an INSERT ... VALUES writes straight into columns that
  // check what they store, each with its column's check (OraColumnFit's
  // code, size and scale; rowIdKey: the table's row-id key, which also
  // takes ORA_KEY's). The text reads each as
  // CASE WHEN <CheckedValuesParameter()> THEN value ELSE <checked value> END:
  // the session binds 1 there only when it found every value stored as it
  // comes, and NULL otherwise, so the engine's own checks answer.
  struct BoundCheck {
    QString bind;
    QString fitCode;
    int size = 0, scale = 0;
    bool rowIdKey = false;
  };
  std::vector<BoundCheck> boundChecks;

  // Offset in the source text for a byte offset in the engine's UTF-8 text; -1 when unknown.
  int SourceOffset(int utf8Offset) const;

  std::vector<std::pair<int, int>> map;  // (UTF-8 offset of an emitted token, its source offset)
};

// Raises EOraError for texts that cannot be translated (two statements in one
// text, an empty text, a bad date literal, a DECODE with too few arguments,
// (+) forms the server refuses too: ORA-01416, 01468, 01719, 25156, 30563;
// a hierarchical query over a join: ORA-03001).
Translation TranslateSql(const QString& text, const TranslateOptions& options = {});

// The parameter of a translation with boundChecks (see there); its name
// holds a blank, so no user's bind variable can take it.
QString CheckedValuesParameter();

// The heading the server gives an unnamed select item written as `text`:
// the text without blanks, upper-cased outside double quotes.
QString ItemHeading(const QString& text);

}  // namespace oradb
