/*
 * Reads an ini file whole in the constructor into a flat list of section, key and value, then
 * answers each lookup by a linear scan of it. Names are upper-cased both when stored and when
 * asked for, so matching ignores case. The typed reads pass what Find gives to a static parser and
 * fall back to the default when either fails.
 */
#include "core/LzIniFile.h"

#include <climits>

#include "core/LzText.h"
#include "core/LzTextFile.h"

TLzIniFile::TLzIniFile(const std::string& path)
{
    std::string bytes;
    if (!LzReadFileBytes(path, bytes))
        return;
    exists_ = true;
    const std::u16string text = LzDecodeText(bytes);
    std::u16string section;
    std::size_t pos = 0;
    // CR LF yields an extra empty line between the two characters, skipped below. At the end eol
    // is text.size(), so pos becomes one more and the loop stops.
    while (pos <= text.size()) {
        auto eol = text.find_first_of(u"\r\n", pos);
        if (eol == std::u16string::npos)
            eol = text.size();
        const std::u16string line = LzTrim(text.substr(pos, eol - pos));
        pos = eol + 1;
        if (line.empty() || line[0] == u';' || line[0] == u'#')
            continue;
        if (line[0] == u'[') {
            const auto close = line.find(u']');
            // For "[ab]" close is 3, so the name is 2 characters from index 1; without a "]" the
            // rest of the line is the name.
            section = LzUpperCase(LzTrim(line.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1)));
            continue;
        }
        const auto eq = line.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        std::u16string value = LzTrim(line.substr(eq + 1));
        // Trimming came first, so blanks inside the quotes stay. The size check keeps a lone quote
        // from counting as both ends.
        if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
            value = value.substr(1, value.size() - 2);
        // Repeated keys are all stored, and Find stops at the first in file order. Keys above any
        // header get an empty section.
        entries_.push_back({section, LzUpperCase(LzTrim(line.substr(0, eq))), value});
    }
}

const TLzIniFile::Entry* TLzIniFile::Find(const std::u16string& section, const std::u16string& key) const
{
    const std::u16string s = LzUpperCase(section), k = LzUpperCase(key);
    for (const auto& e : entries_)
        if (e.section == s && e.key == k)
            return &e;
    return nullptr;
}

bool TLzIniFile::ValueExists(const std::u16string& section, const std::u16string& key) const
{
    return Find(section, key) != nullptr;
}

std::u16string TLzIniFile::ReadString(const std::u16string& section, const std::u16string& key,
                                      const std::u16string& def) const
{
    const Entry* e = Find(section, key);
    return e ? e->value : def;
}

bool TLzIniFile::ParseInteger(const std::u16string& text, int& value)
{
    const std::u16string t = LzTrim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    if (i >= t.size())
        return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        v = v * 10 + (t[i] - u'0');
        // Stops long before v can overflow, yet lets 2147483648 through: with a minus sign that is
        // INT_MIN, without one the check after the loop rejects it.
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool TLzIniFile::ParseBool(const std::u16string& text, bool& value)
{
    const std::u16string t = LzUpperCase(LzTrim(text));
    if (t == u"TRUE") {
        value = true;
        return true;
    }
    if (t == u"FALSE") {
        value = false;
        return true;
    }
    int n = 0;
    if (!ParseInteger(t, n))
        return false;
    value = n != 0;
    return true;
}

int TLzIniFile::ReadInteger(const std::u16string& section, const std::u16string& key, int def) const
{
    const Entry* e = Find(section, key);
    int v = 0;
    return e && ParseInteger(e->value, v) ? v : def;
}

bool TLzIniFile::ReadBool(const std::u16string& section, const std::u16string& key, bool def) const
{
    const Entry* e = Find(section, key);
    bool v = false;
    return e && ParseBool(e->value, v) ? v : def;
}
