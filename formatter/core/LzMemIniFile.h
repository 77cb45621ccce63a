// An ini file held in memory: read whole, changed key by key, written back in one piece. Sections
// and keys are matched ignoring case; a new key goes to the end of its section, a new section to
// the end of the file; every other line stays as it was read.
#pragma once

#include <string>
#include <vector>

class TLzMemIniFile {
public:
    TLzMemIniFile() = default;
    // Reads the file (UTF-8 or UTF-16 by its byte-order mark, else Windows-1252 when it is no valid
    // UTF-8); a missing file gives an empty ini.
    explicit TLzMemIniFile(const std::string& path);

    void SetText(const std::u16string& text);
    // The lines, each ended by CR LF.
    std::u16string Text() const;
    // Writes the text to the file it was read from as UTF-8, whole (temporary file and rename);
    // false when it cannot be written, the file then unchanged.
    bool UpdateFile() const;

    bool ValueExists(const std::u16string& section, const std::u16string& key) const;
    std::u16string ReadString(const std::u16string& section, const std::u16string& key,
                              const std::u16string& def) const;
    // A decimal integer; anything else gives def.
    int ReadInteger(const std::u16string& section, const std::u16string& key, int def) const;
    void WriteString(const std::u16string& section, const std::u16string& key, const std::u16string& value);
    void WriteInteger(const std::u16string& section, const std::u16string& key, int value);

private:
    // The line index of a key's line in a section, or -1.
    int FindKey(const std::u16string& section, const std::u16string& key) const;
    int FindSection(const std::u16string& section) const;

    std::string FPath;
    std::vector<std::u16string> FLines;
};
