#pragma once
// Helpers of the syntax view's tests (their statements are ASCII).
#include "tidewell/SyntaxView.h"

#include <optional>
#include <string>
#include <vector>

namespace syntaxtest {

// The text a span covers; "-" for an empty span.
inline std::string Text(const std::u16string& sql, tidewell::SyntaxSpan s)
{
    if (s.empty()) return "-";
    const std::u16string part = sql.substr(size_t(s.begin), size_t(s.end - s.begin));
    return std::string(part.begin(), part.end());
}

// The lines `describe(sql, part, out)` writes for each part of the view of
// `text`, the parts in the order of the text; "(no view)" where the grammar
// refuses the text.
template <class Describe>
std::vector<std::string> DescribeParts(const std::string& text, const tidewell::SyntaxOptions& options, Describe describe)
{
    const std::u16string sql(text.begin(), text.end());
    const std::optional<tidewell::SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
    if (!view) return {"(no view)"};
    std::vector<std::string> out;
    const auto walk = [&](const auto& self, const tidewell::SyntaxNode& n) -> void {
        describe(sql, n, out);
        for (const tidewell::SyntaxNode& c : n.children) self(self, c);
    };
    walk(walk, *view);
    return out;
}

// The lines `line(sql, part)` gives for the parts of the view of `text`, in
// the order of the text, the parts within one that has a line indented two
// spaces under it (a part without one, "", adds no level); "(no view)" where
// the grammar refuses the text.
template <class Line>
std::vector<std::string> IndentedParts(const std::string& text, const tidewell::SyntaxOptions& options, Line line)
{
    const std::u16string sql(text.begin(), text.end());
    const std::optional<tidewell::SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
    if (!view) return {"(no view)"};
    std::vector<std::string> out;
    const auto walk = [&](const auto& self, const tidewell::SyntaxNode& n, const std::string& indent) -> void {
        const std::string own = line(sql, n);
        if (!own.empty()) out.push_back(indent + own);
        for (const tidewell::SyntaxNode& c : n.children) self(self, c, own.empty() ? indent : indent + "  ");
    };
    walk(walk, *view, "");
    return out;
}

}  // namespace syntaxtest
