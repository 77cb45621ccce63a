#pragma once

// The small ini file the highlighters keep their attribute settings in. The
// whole file is read at construction; sections and keys compare without case;
// lines, their order and comments survive a write, and UpdateFile writes back.

#include <QString>
#include <QStringList>

class TInkIniFile
{
public:
    explicit TInkIniFile(const QString& FileName);

    const QString& FileName() const { return fFileName; }
    // True when the section exists and holds at least one key.
    bool SectionHasValues(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Key) const;
    QString ReadString(const QString& Section, const QString& Key, const QString& Default) const;
    // A value that is not an integer (decimal, or hexadecimal with "$" or "0x") gives Default.
    int ReadInteger(const QString& Section, const QString& Key, int Default) const;
    void WriteString(const QString& Section, const QString& Key, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Key, int Value);
    // Writes the lines back; False when the file cannot be written.
    bool UpdateFile() const;

private:
    // Index of the section's header line, -1 when absent.
    int FindSection(const QString& Section) const;
    // Index of the key's line inside the section that starts at SectionLine, -1 when absent.
    int FindKey(int SectionLine, const QString& Key) const;
    int SectionEnd(int SectionLine) const;

    QString fFileName;
    QStringList fLines;
};
