#pragma once
// Text routines of statement execution and the data-dictionary texts the SQL
// editor page runs. Positions shown to users count from 1.

#include <QString>

// The text without "--" line comments and "/* */" block comments, line by line
// (kept parts joined with CR LF).
QString RemoveComments(const QString& Text);
// The text without leading "(" characters, trimmed after each.
QString RemoveLeadingParentheses(const QString& Text);
// Line and column from a message that starts "line/column ..."; false when
// the part before the first blank holds no "/" or either side is no integer.
bool ParseErrorLineColumn(const QString& Message, int& Line, int& Column);
// "hh:nn:ss.zzz" of a duration in milliseconds.
QString FormatElapsed(qint64 Milliseconds);
// "EXEC x" and "EXECUTE x" become the anonymous block "BEGIN  x; END;" (the
// blank after the word kept); other texts are returned unchanged.
QString RewriteExecCall(const QString& Text);
// For a text starting with DESC or DESCRIBE: the owner (Schema unless the name
// is "owner.table") and the table name, upper-cased; false for other texts.
// Qualified, when given, says whether the owner was written.
bool ParseDescribe(const QString& Text, const QString& Schema, QString& Owner, QString& Table,
                   bool* Qualified = nullptr);
// The word that names the kind of a path: true when the key text starts with
// SELECT, or with DESC/DESCRIBE as a whole word.
bool IsQueryText(const QString& UpperText);

// The trimmed text of an item of the Constant, YesOrNo or ErrorMessage
// catalogue ("Constant", "YesOrNo", "ErrorMessage"); Fallback when the
// catalogues do not hold it.
QString CatalogueText(const char* Catalogue, const char* Name, const char* Fallback);

// The column list of a table for DESC; binds :p_owner and :p_table_name.
QString ColumnsSQL();
// Columns of a table for completion; binds :p_object_name and :p_owner.
QString CompletionColumnsSQL();
// Compile errors of a unit; binds :p_name.
QString ErrorsSQL();
// The plan rows of one statement id; binds :p_statement_id.
QString ExplainPlanSQL();
