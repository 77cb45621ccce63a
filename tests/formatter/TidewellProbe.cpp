// A hand tool for reading the formatter's answers to whole scripts, built on request:
//   tidewell_probe <vendor> <file>...   (vendor: 0 T-SQL, 1 Oracle, 2 MySQL, 3 MS Access, 5 DB2)
// Each file is formatted through the built library's exports, as the program calls them, and
// the answer is printed. Below it the tool reports what a reader would otherwise have to spot:
// an answer that refuses the text, one whose words differ from the input's (letter case of
// words outside quotes aside), and one that a second pass changes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TidewellLibrary.h"
#include "support/Utf8Decode.h"

namespace {

std::string ToUtf8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The text without its blanks, letters outside quotes folded to upper case: two texts that
// hold the same words in the same order give the same key, whatever their layout.
std::u16string WordKey(const std::u16string& s)
{
    std::u16string key;
    char16_t quote = 0;
    for (char16_t c : s) {
        if (quote) {
            key += c;
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            quote = c;
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        key += (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    }
    return key;
}

// Where two keys first differ, with a little of each around it.
void ReportDifference(const std::u16string& a, const std::u16string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const size_t from = i > 40 ? i - 40 : 0;
    std::printf("    input:  ...%s...\n", ToUtf8(a.substr(from, 80)).c_str());
    std::printf("    answer: ...%s...\n", ToUtf8(b.substr(from, 80)).c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tidewell_probe <vendor> <file>...\n");
        return 2;
    }
    TidewellLibrary library(TIDEWELL_LIBRARY_PATH);
    if (!library.Loaded()) {
        std::fprintf(stderr, "cannot load %s\n", TIDEWELL_LIBRARY_PATH);
        return 2;
    }
    const int vendor = std::atoi(argv[1]);
    int troubles = 0;
    for (int f = 2; f < argc; ++f) {
        const std::u16string input = ReadUtf8File(argv[f]);
        const std::u16string answer = library.Format(input, vendor);
        std::printf("==== %s\n%s\n", argv[f], ToUtf8(answer).c_str());
        if (answer.rfind(u"-- not a valid SQL clause", 0) == 0) {
            std::printf("!! refused\n");
            ++troubles;
            continue;
        }
        if (WordKey(input) != WordKey(answer)) {
            std::printf("!! words differ\n");
            ReportDifference(WordKey(input), WordKey(answer));
            ++troubles;
        }
        if (library.Format(answer, vendor) != answer) {
            std::printf("!! a second pass changes the answer\n");
            ++troubles;
        }
    }
    return troubles ? 1 : 0;
}
