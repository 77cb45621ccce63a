#pragma once
// The light outline of a package part: a line scan with the SQL tokenizer that
// finds the members (procedures, functions, types, cursors, constants,
// exceptions and variables) and the parameters of procedures, functions and
// types. Not a parser: one declaration a line, continued up to its ";".

#include <QString>
#include <QStringList>

#include <vector>

struct TOutlineMember {
  QString NodeText;    // the name, with ": " and the return type for a RETURN clause
  QString SourceType;  // the kind word
  int ImageIndex = 0;
  int CaretX = 0;  // column of the name in its line (from 1; 0 when absent)
  int CaretY = 0;  // line (from 1)
  QStringList Parameters;
};

struct TPackageOutline {
  bool Wrapped = false;
  std::vector<TOutlineMember> Members;
};

// Scans the whole source of a package's head, or of its body when Body.
TPackageOutline ScanPackageSource(const QString& Source, bool Body);
