#pragma once
// The SELECT, INSERT, UPDATE and DELETE texts of a table or view put on the
// clipboard by the schema browser: column lists wrapped at the right margin,
// key conditions on the primary-key columns. Plain names are lower-cased,
// names that need quotes keep their case inside them.

#include <QString>
#include <QStringList>

struct TGenColumn {
  QString Name;
  bool Pk = false;
};

// A name as generated: lower case when plain, else quoted as it stands.
QString GenName(const QString& Name);
QString GenerateSelectStatement(const QString& Schema, const QString& Object, const QList<TGenColumn>& Columns,
                                int RightMargin);
QString GenerateInsertStatement(const QString& Schema, const QString& Object, const QList<TGenColumn>& Columns,
                                int RightMargin);
QString GenerateUpdateStatement(const QString& Schema, const QString& Object, const QList<TGenColumn>& Columns);
QString GenerateDeleteStatement(const QString& Schema, const QString& Object, const QList<TGenColumn>& Columns);
