#include "core/LzCase.h"

#include <vector>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/WordBuilder.h"

namespace {

std::u16string InitCap(const std::u16string& s)
{
    std::u16string r = LzLowerCase(s);
    if (!r.empty())
        r = LzUpperCase(r.substr(0, 1)) + r.substr(1);
    return r;
}

bool IsAliasKind(TDBObjType k) { return k == ttObjTableAlias || k == ttObjFieldAlias || k == ttObjAlias; }

}  // namespace

std::u16string IndentLines(const std::u16string& s, int count)
{
    if (count < 0)
        count = 0;
    const std::u16string brk = std::u16string(kLzCrLf) + std::u16string(static_cast<std::size_t>(count), u' ');
    std::u16string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') {
            r += brk;
            ++i;
        } else {
            r += s[i];
        }
    }
    r = TrimTrailingBlanks(r);
    if (GlobalFmtOpt && GlobalFmtOpt->UseTab())
        r = SpacesToTabs(r);
    return r;
}

std::u16string SpacesToTabs(const std::u16string& s)
{
    if (s.empty())
        return s;
    const int tabSize = GlobalFmtOpt ? GlobalFmtOpt->TabSize() : 0;
    std::vector<std::u16string> lines;
    std::u16string cur;
    bool pending = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            lines.push_back(cur);
            cur.clear();
            pending = false;
        } else {
            cur += s[i];
            pending = true;
        }
    }
    if (pending)
        lines.push_back(cur);
    std::u16string r;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::u16string& line = lines[n];
        int tabs = 0, spaces = 0;
        std::size_t i = 0;
        for (; i < line.size() && (line[i] == u' ' || line[i] == u'\t'); ++i) {
            if (line[i] == u'\t') {
                ++tabs;
            } else if (++spaces == tabSize && tabSize > 0) {
                spaces = 0;
                ++tabs;
            }
        }
        if (n > 0)
            r += kLzCrLf;
        r += std::u16string(static_cast<std::size_t>(tabs), u'\t');
        r += std::u16string(static_cast<std::size_t>(spaces), u' ');
        r += line.substr(i);
    }
    return r;
}

std::u16string ConvertCase(const std::u16string& s, TCaseOption option, TTokenType tokenType)
{
    if (s.empty() || option == coNoChange)
        return s;
    std::u16string prefix, word, suffix;
    if (tokenType == ttDQString || tokenType == ttDBString) {
        word = UnquoteName(s);
        const std::size_t q = (s.size() - word.size()) / 2;
        prefix = s.substr(0, q);
        suffix = s.substr(s.size() - q);
        // An unbalanced or padded quote leaves a word that is not the middle of the text: keep it.
        if (s.compare(q, word.size(), word) != 0)
            return s;
    } else if (tokenType == ttSqlVar) {
        prefix = s.substr(0, 1);
        word = s.substr(1);
    } else {
        word = s;
    }
    switch (option) {
    case coUppercase:
        word = LzUpperCase(word);
        break;
    case coLowercase:
        word = LzLowerCase(word);
        break;
    case coInitCap:
        word = InitCap(word);
        break;
    case coInitCapEachWord: {
        word = LzLowerCase(word);
        TLzWordBuilder* wb = GlobalFmtOpt ? GlobalFmtOpt->wb : nullptr;
        if (wb) {
            wb->splitWords.clear();
            if (wb->DoSplitWords(word) > 0) {
                std::u16string joined;
                for (const auto& piece : wb->splitWords)
                    joined += piece.size() >= 2 ? InitCap(piece) : piece;
                word = joined;
            }
        }
        break;
    }
    default:
        break;
    }
    return prefix + word + suffix;
}

void ApplyTokenCase(TSourceToken* token)
{
    if (!token || !GlobalFmtOpt)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    const TTokenType tt = token->TokenType;
    const TDBObjType k = token->DBObjType;
    const std::u16string& text = token->SourceCode;
    // A quoted name is case-sensitive: another case would name another object.
    if (tt == ttDQString || tt == ttDBString)
        return;
    TCaseOption opt;
    if (tt == ttKeyWord) {
        opt = o.case_keywords();
    } else if (k == ttObjFunction) {
        if (token->MyTag & 4)
            return;
        if (o.startWithIdentifierPrefix(text))
            opt = o.case_prefix_identitfer();
        else if (token->MyTag & 1)
            opt = coLowercase;
        else if (token->DbVendor == DbVMssql && IsBuiltinFunction(text))
            opt = o.case_builtinfunc();
        else
            opt = o.case_funcname();
    } else if (k == ttObjDataType) {
        opt = o.case_datatype();
    } else if (tt == ttIdentifier || tt == ttKeyWord_NotUsed) {
        if (o.startWithIdentifierPrefix(text))
            opt = o.case_prefix_identitfer();
        else if (k == ttObjTable)
            opt = o.case_table_name();
        else if (k == ttObjField)
            opt = o.case_column_name();
        else if (IsAliasKind(k))
            opt = o.case_alias_name();
        else
            opt = o.case_identifier();
    } else if (tt == ttSqlVar) {
        opt = o.case_variable_name();
    } else {
        return;
    }
    token->SourceCode = ConvertCase(text, opt, tt);
}
