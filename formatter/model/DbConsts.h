// TLzDbConsts: whether a word is an Oracle SQL keyword, a PL/SQL reserved word or a PL/SQL
// keyword (fixed upper-case lists, compared without regard to case).
#pragma once

#include <string>

class TLzDbConsts {
public:
    bool isoraclekeyword(const std::u16string& pStr) const;
    bool isplsqlreservedwords(const std::u16string& pStr) const;
    bool isplsqlkeywords(const std::u16string& pStr) const;
    // A PL/SQL reserved word, else the answer of isplsqlkeywords.
    bool isplsqlreserved_or_keywords(const std::u16string& pStr) const;
};
