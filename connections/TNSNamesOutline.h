#pragma once
// The outline of a tnsnames file: its aliases, and for an alias the protocol,
// host, port, SID and service name entries of its description. Positions are
// 0-based character offsets into the text (a line break of the editor's text
// counts as its two characters).

#include <QList>
#include <QString>

struct TTNSNamesNode {
  int Kind = 0;        // 0 alias, 1 child (an address or connect-data entry)
  int Position = 0;    // offset of the entry's text
  QString Name;        // the alias name, or the child's text (at most 255 characters)
  int ImageIndex = 16; // 16 alias, 17 child
};

// The aliases in name order (letter case ignored by the locale's rules).
// Comments ("#...") are left out.
QList<TTNSNamesNode> TNSNamesAliases(const QString& Text);
// The children of an alias, searched in its description: from Position (the
// alias entry's own place), so a mention of the name earlier in the file (a
// comment) does not hide them.
QList<TTNSNamesNode> TNSNamesChildren(const QString& Text, const QString& Alias, int Position);
