// A read-only ini file: the whole file is read once; sections and keys are matched ignoring case;
// the first occurrence of a key in a section wins. UTF-8 (with or without a byte-order mark) and
// UTF-16 with a byte-order mark are read as such; any other bytes as Windows-1252.
#pragma once

#include <string>
#include <vector>

class TLzIniFile {
public:
    // A missing or unreadable file gives an empty ini: every read answers its default.
    explicit TLzIniFile(const std::string& path);
    bool Exists() const { return exists_; }
    bool ValueExists(const std::u16string& section, const std::u16string& key) const;
    std::u16string ReadString(const std::u16string& section, const std::u16string& key,
                              const std::u16string& def) const;
    // A decimal integer (optional sign, blanks around it); anything else gives def.
    int ReadInteger(const std::u16string& section, const std::u16string& key, int def) const;
    // "True"/"False" in any case, or an integer (0 false, any other true); anything else gives def.
    bool ReadBool(const std::u16string& section, const std::u16string& key, bool def) const;

    static bool ParseInteger(const std::u16string& text, int& value);
    static bool ParseBool(const std::u16string& text, bool& value);

private:
    struct Entry {
        std::u16string section;  // upper-cased
        std::u16string key;      // upper-cased
        std::u16string value;
    };
    const Entry* Find(const std::u16string& section, const std::u16string& key) const;
    std::vector<Entry> entries_;
    bool exists_ = false;
};
