#pragma once
// The dictionary texts of the object pages, line by line. Every value is a
// bind variable; the names of the parameters are the pages' own.

#include <QStringList>

QStringList TableColumnsSQL();
QStringList ViewColumnsSQL();
QStringList TableCommentSQL();
QStringList TableConstraintsSQL();
// With the referenced table and column names as extra columns (table page).
QStringList ConstraintColumnsSQL(bool RefNames);
QStringList TableTriggersSQL();
// The indexes of a table (Column "table_name") or one index ("index_name");
// Descend: with the column order.
QStringList IndexesSQL(const QString& Column, bool Descend);
// Grants on an object of the page's schema (Param: the object parameter).
QStringList GrantsSQL(const QString& Param);
QStringList SynonymsSQL(const QString& Param);
// Objects of the schema that depend on the object; Package: without its own body.
QStringList DependenciesSQL(const QString& Param, bool Package);
QStringList ReferencesShellSQL(bool ReferencedBy);
QStringList ReferencedBy1SQL();
QStringList ReferencedBy2SQL();
QStringList References1SQL();
QStringList References2SQL();
QStringList TableParametersSQL();
QStringList IndexParametersSQL();
QStringList TableTriggerSourceSQL();
