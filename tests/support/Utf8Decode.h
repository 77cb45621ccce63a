#pragma once
// UTF-8 text files read by the formatter tests, as UTF-16 (supplementary
// characters as surrogate pairs). A stray or cut-short sequence decodes to
// whatever bits it holds rather than failing: the inputs are our own files.
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

inline std::u16string DecodeUtf8(const std::string& s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) { cp = c & 0x07; extra = 3; }
        else if (c >= 0xE0) { cp = c & 0x0F; extra = 2; }
        else if (c >= 0xC0) { cp = c & 0x1F; extra = 1; }
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += 1 + extra;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            r += static_cast<char16_t>(0xD800 + (cp >> 10));
            r += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            r += static_cast<char16_t>(cp);
        }
    }
    return r;
}

// A UTF-16 text for a test's trace: ASCII as it stands, anything else as '?'.
inline std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// A file's whole UTF-8 text, decoded; empty when it cannot be read.
inline std::u16string ReadUtf8File(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return DecodeUtf8(s.str());
}
