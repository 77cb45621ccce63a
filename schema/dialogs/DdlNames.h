#pragma once
// How names and literals enter the DDL the dialogs generate: dictionary
// names through QuoteName, typed names through TypedName (both in SqlNames),
// link names, literals and name lists here.

#include "schema/SqlNames.h"

#include <QString>
#include <QStringList>

// A database link name (dots allowed between its parts).
QString LinkName(const QString& Text);
// A text as a string literal: single quotes around, inner quotes doubled.
QString QuoteLiteral(const QString& Text);
// The names joined by ", ", each through QuoteName.
QString JoinIdents(const QStringList& Names);
