/*
 * Keeps an ini file as its raw lines and searches them anew on each call, so there is no index to
 * keep in step with edits. Reads take a line apart when asked; writes replace or insert one line,
 * which leaves comments and blank lines in place. Changes stay in memory until UpdateFile joins
 * the lines and writes them out.
 */
#include "core/LzMemIniFile.h"

#include "core/LzIniFile.h"
#include "core/LzText.h"
#include "core/LzTextFile.h"

namespace {

std::u16string Trimmed(const std::u16string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t'))
        ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.substr(b, e - b);
}

// The section name of a "[name]" line, or false.
bool SectionOfLine(const std::u16string& line, std::u16string& name)
{
    const std::u16string t = Trimmed(line);
    // The bracket must close the line: "[a] x" is no header here. "[]" is one, with an empty name.
    if (t.size() < 2 || t.front() != u'[' || t.back() != u']')
        return false;
    name = Trimmed(t.substr(1, t.size() - 2));
    return true;
}

// The key and value of a "key=value" line, or false.
bool KeyOfLine(const std::u16string& line, std::u16string& key, std::u16string& value)
{
    const std::size_t eq = line.find(u'=');
    if (eq == std::u16string::npos)
        return false;
    key = Trimmed(line.substr(0, eq));
    value = line.substr(eq + 1);
    // The outputs are already overwritten when this answers false. The value keeps its blanks and
    // quotes; only the key is trimmed.
    return !key.empty() && key.front() != u';';
}

}  // namespace

TLzMemIniFile::TLzMemIniFile(const std::string& path) : FPath(path)
{
    std::string bytes;
    if (LzReadFileBytes(path, bytes))
        SetText(LzDecodeText(bytes));
}

void TLzMemIniFile::SetText(const std::u16string& text)
{
    FLines.clear();
    std::u16string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            FLines.push_back(line);
            line.clear();
            // CR LF is one line end; a lone CR or LF also ends a line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no line end, while text ending in one gets no extra empty line:
    // "a\r\n" gives one line, "a\r\nb" two.
    if (!line.empty())
        FLines.push_back(line);
}

std::u16string TLzMemIniFile::Text() const
{
    std::u16string r;
    for (const std::u16string& l : FLines)
        r += l + u"\r\n";
    return r;
}

bool TLzMemIniFile::UpdateFile() const
{
    return LzWriteFileAtomically(FPath, U16ToUtf8(Text()));
}

int TLzMemIniFile::FindSection(const std::u16string& section) const
{
    std::u16string name;
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (SectionOfLine(FLines[i], name) && LzSameText(name, section))
            return static_cast<int>(i);
    return -1;
}

int TLzMemIniFile::FindKey(const std::u16string& section, const std::u16string& key) const
{
    const int s = FindSection(section);
    if (s < 0)
        return -1;
    std::u16string name;
    std::u16string value;
    for (std::size_t i = static_cast<std::size_t>(s) + 1; i < FLines.size(); ++i) {
        // The search ends at the next header, so when a section name occurs twice only the first
        // one's keys are found.
        if (SectionOfLine(FLines[i], name))
            break;
        if (KeyOfLine(FLines[i], name, value) && LzSameText(name, key))
            return static_cast<int>(i);
    }
    return -1;
}

bool TLzMemIniFile::ValueExists(const std::u16string& section, const std::u16string& key) const
{
    return FindKey(section, key) >= 0;
}

std::u16string TLzMemIniFile::ReadString(const std::u16string& section, const std::u16string& key,
                                         const std::u16string& def) const
{
    const int i = FindKey(section, key);
    if (i < 0)
        return def;
    std::u16string name;
    std::u16string value;
    // FindKey has already accepted this line, so the result needs no check.
    KeyOfLine(FLines[static_cast<std::size_t>(i)], name, value);
    return value;
}

int TLzMemIniFile::ReadInteger(const std::u16string& section, const std::u16string& key, int def) const
{
    int v = def;
    // A missing key reads as empty text, which ParseInteger rejects, so it gives def just as a
    // malformed number does.
    if (!TLzIniFile::ParseInteger(ReadString(section, key, u""), v))
        return def;
    return v;
}

void TLzMemIniFile::WriteString(const std::u16string& section, const std::u16string& key, const std::u16string& value)
{
    const std::u16string line = key + u"=" + value;
    const int k = FindKey(section, key);
    if (k >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and blanks around the
        // old "=" go.
        FLines[static_cast<std::size_t>(k)] = line;
        return;
    }
    const int s = FindSection(section);
    if (s < 0) {
        FLines.push_back(u"[" + section + u"]");
        FLines.push_back(line);
        return;
    }
    // After the section's last key, before the blank lines that part it from the next section.
    std::size_t at = static_cast<std::size_t>(s) + 1;
    std::u16string name;
    // With the header at 4, keys at 5 and 6, a blank at 7 and the next header at 8, at ends as 7
    // and the blank moves down. Comment lines count as content; a section without any gets the key
    // right below its header.
    for (std::size_t i = at; i < FLines.size() && !SectionOfLine(FLines[i], name); ++i)
        if (!Trimmed(FLines[i]).empty())
            at = i + 1;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), line);
}

void TLzMemIniFile::WriteInteger(const std::u16string& section, const std::u16string& key, int value)
{
    const std::string s = std::to_string(value);
    // Digits and the minus sign are ASCII, so each char widens to the same UTF-16 unit.
    WriteString(section, key, std::u16string(s.begin(), s.end()));
}
