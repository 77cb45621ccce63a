// Hand-built token lists for the token and run-text tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SourceTokenList.h"

struct TokSpec {
    TTokenType type;
    int code;
    std::u16string text;
};

// An owning list whose tokens know their container and position, as the facade fills it.
inline std::unique_ptr<TSourceTokenList> MakeTokens(const std::vector<TokSpec>& specs)
{
    auto list = std::make_unique<TSourceTokenList>(true);
    for (const auto& s : specs) {
        auto* t = new TSourceToken(nullptr);
        t->TokenType = s.type;
        t->TokenCode = s.code;
        t->SourceCode = s.text;
        t->Container = list.get();
        t->posinlist = list->Add(t);
    }
    return list;
}

// Shorthands for the common token kinds.
inline TokSpec Id(const std::u16string& s) { return {ttIdentifier, 264, s}; }
inline TokSpec Kw(const std::u16string& s) { return {ttKeyWord, 301, s}; }
inline TokSpec Sp(const std::u16string& s = u" ") { return {ttWhiteSpace, 259, s}; }
inline TokSpec Nl(const std::u16string& s = u"\r\n") { return {ttReturn, 260, s}; }
inline TokSpec LineCmt(const std::u16string& s) { return {ttDoublehyphenComment, 258, s}; }
inline TokSpec BlockCmt(const std::u16string& s) { return {ttSlashStarComment, 257, s}; }
inline TokSpec Punct(const std::u16string& s, TTokenType t = ttSymbol) { return {t, static_cast<int>(s[0]), s}; }
