#pragma once
// Line hashes for the text compare: 32-bit FNV-1a over whole UTF-16 units, so
// lines that differ only in non-Latin letters hash apart. Hashes still
// collide now and then; HashLines makes equal values mean equal lines.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Optionally without white space (RemoveWhiteSpace) and with A..Z lower-cased.
// The empty text hashes to 2166136261.
std::uint32_t HashLine(const QString& Line, bool IgnoreCase, bool IgnoreBlanks);

// The text a line is compared by under the two flags.
QString CompareTextOfLine(const QString& Line, bool IgnoreCase, bool IgnoreBlanks);

// One value per line of both lists (Left first, then Right), each the line's
// hash unless another line with different compare text already owns that
// hash: then an unused value. So two lines get equal values exactly when
// their compare texts are equal.
void HashLines(const QStringList& Left, const QStringList& Right, bool IgnoreCase, bool IgnoreBlanks,
               std::vector<std::int32_t>& LeftHashes, std::vector<std::int32_t>& RightHashes);
