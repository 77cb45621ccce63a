/*
 * Keeps an ini file as a plain list of text lines and searches it afresh for each read or write.
 * FindSection locates a header, SectionEnd bounds it and FindKey searches between the two; reading
 * and writing both build on these. Writes touch only the lines in memory until UpdateFile saves
 * them.
 */
#include "editor/highlight/InkIniFile.h"

#include "common/FileSave.h"

#include <QFile>
#include <QTextStream>

#include <cstdint>

namespace {

bool IsSectionLine(const QString& Line, QString* Name = nullptr)
{
    const QString t = Line.trimmed();
    // The size test keeps a lone bracket from counting as a header; "[]" passes and has an empty
    // name.
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (Name)
        *Name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool IsCommentOrBlank(const QString& Line)
{
    const QString t = Line.trimmed();
    return t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
}

} // namespace

TInkIniFile::TInkIniFile(const QString& FileName) : fFileName(FileName)
{
    QFile File(FileName);
    // A file that cannot be opened leaves the list empty, so reads give their defaults.
    if (!File.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream In(&File);
    while (!In.atEnd())
        fLines.append(In.readLine());
}

int TInkIniFile::FindSection(const QString& Section) const
{
    QString Name;
    // When a section name occurs twice, only the first one is read and written.
    for (int i = 0; i < fLines.size(); ++i)
        if (IsSectionLine(fLines[i], &Name) && Name.compare(Section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TInkIniFile::SectionEnd(int SectionLine) const
{
    int i = SectionLine + 1;
    while (i < fLines.size() && !IsSectionLine(fLines[i]))
        ++i;
    // The result is exclusive: the next header's index, or the line count for the last section.
    return i;
}

int TInkIniFile::FindKey(int SectionLine, const QString& Key) const
{
    const int End = SectionEnd(SectionLine);
    for (int i = SectionLine + 1; i < End; ++i) {
        if (IsCommentOrBlank(fLines[i]))
            continue;
        const int Eq = int(fLines[i].indexOf(u'='));
        // An "=" in first position gives no key, so such a line is passed over.
        if (Eq > 0 && fLines[i].left(Eq).trimmed().compare(Key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TInkIniFile::SectionHasValues(const QString& Section) const
{
    const int s = FindSection(Section);
    if (s < 0)
        return false;
    const int End = SectionEnd(s);
    for (int i = s + 1; i < End; ++i)
        if (!IsCommentOrBlank(fLines[i]) && fLines[i].indexOf(u'=') > 0)
            return true;
    return false;
}

bool TInkIniFile::ValueExists(const QString& Section, const QString& Key) const
{
    const int s = FindSection(Section);
    return s >= 0 && FindKey(s, Key) >= 0;
}

QString TInkIniFile::ReadString(const QString& Section, const QString& Key, const QString& Default) const
{
    const int s = FindSection(Section);
    const int k = s < 0 ? -1 : FindKey(s, Key);
    if (k < 0)
        return Default;
    // Splits at the first "=" only, so "a = b = c" gives "b = c" for key "a".
    return fLines[k].mid(fLines[k].indexOf(u'=') + 1).trimmed();
}

int TInkIniFile::ReadInteger(const QString& Section, const QString& Key, int Default) const
{
    const QString Text = ReadString(Section, Key, QString());
    // A missing key and a key with nothing behind "=" both end here.
    if (Text.isEmpty())
        return Default;
    bool Ok = false;
    qint64 Value = 0;
    if (Text.startsWith(u'$'))
        Value = Text.mid(1).toLongLong(&Ok, 16);
    else if (Text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        Value = Text.mid(2).toLongLong(&Ok, 16);
    else
        Value = Text.toLongLong(&Ok, 10);
    // Colours are 32-bit patterns: keep the bits of hexadecimal values above INT_MAX.
    if (!Ok || Value < INT32_MIN || Value > UINT32_MAX)
        return Default;
    // "$FF0000FF" is 4278190335 and becomes -16776961. WriteInteger stores that as a decimal,
    // which reads back as the same int.
    return int(std::uint32_t(Value));
}

void TInkIniFile::WriteString(const QString& Section, const QString& Key, const QString& Value)
{
    const QString Line = Key + u'=' + Value;
    int s = FindSection(Section);
    if (s < 0) {
        if (!fLines.isEmpty() && !fLines.last().trimmed().isEmpty())
            fLines.append(QString());
        fLines.append(u'[' + Section + u']');
        fLines.append(Line);
        return;
    }
    const int k = FindKey(s, Key);
    if (k >= 0) {
        // The whole line is replaced, so spacing around "=" and the old spelling of the key go
        // with it.
        fLines[k] = Line;
        return;
    }
    // Behind the section's last key, before blank lines that separate it from the next.
    int At = SectionEnd(s);
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, At moves from 3 to
    // 2. It never passes the header itself.
    while (At > s + 1 && fLines[At - 1].trimmed().isEmpty())
        --At;
    fLines.insert(At, Line);
}

void TInkIniFile::WriteInteger(const QString& Section, const QString& Key, int Value)
{
    WriteString(Section, Key, QString::number(Value));
}

bool TInkIniFile::UpdateFile() const
{
    QString Text;
    for (const QString& Line : fLines)
        Text += Line + QLatin1Char('\n');
    try {
        SaveFileBytes(fFileName, Text.toUtf8());
        return true;
    } catch (const EFileSaveError&) {
        return false;  // the file is as it was
    }
}
