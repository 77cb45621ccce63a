// What the text steps of lz_reduce_in_place share: each gives back the adjusted parser or the
// reason it refuses the text, and gives a parser it already adjusted back as it is (its mark is
// in the text), so running the tool twice changes nothing.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

// Refuses the text: no adjusted parser, only the reason.
template <class Result>
Result& LzStepRefused(Result& result, const std::string& why)
{
    result.ok = false;
    result.text.clear();
    result.error = why;
    return result;
}

// True (with the text given back as it is) when the step's mark is already in the text.
template <class Result>
bool LzStepDoneAlready(const std::string& text, const std::string& mark, Result& result)
{
    if (text.find(mark) == std::string::npos)
        return false;
    result.ok = true;
    result.text = text;
    return true;
}

// How often part stands in text (not overlapping).
inline std::size_t LzCount(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The rule lengths of bison's one table yyr2, by rule number (each a small number); false when
// the text has no such table. tableEnd, when asked, is where the table's text ends ("};\n").
inline bool LzRuleLengths(const std::string& text, std::vector<int>& lengths, std::size_t* tableEnd = nullptr)
{
    static const std::string table = "yyr2[] =\n{";
    const std::size_t at = text.find(table);
    if (at == std::string::npos || LzCount(text, table) != 1)
        return false;
    const std::size_t end = text.find('}', at);
    if (end == std::string::npos || (tableEnd && text.compare(end, 3, "};\n") != 0))
        return false;
    if (tableEnd)
        *tableEnd = end + 3;
    std::istringstream numbers(text.substr(at + table.size(), end - at - table.size()));
    for (std::string item; std::getline(numbers, item, ',');) {
        const std::size_t b = item.find_first_not_of(" \t\n");
        if (b == std::string::npos)
            continue;
        const std::size_t e = item.find_last_not_of(" \t\n");
        const std::string n = item.substr(b, e + 1 - b);
        if (n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos)
            return false;
        lengths.push_back(std::stoi(n));
    }
    return !lengths.empty();
}
