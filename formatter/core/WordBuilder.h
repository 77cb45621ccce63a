// TLzWordBuilder: splits a run of letters (customerorderid) into the dictionary words it is made
// of; plus the built-in name tests of the case and highlighting code.
#pragma once

#include <string>
#include <vector>

#include "core/LzComponent.h"
#include "core/LzTypes.h"

class TLzWordBuilder : public TLzComponent {
public:
    explicit TLzWordBuilder(TLzComponent* AOwner = nullptr);

    // Reads dictionaryfile (one word a line, ascending order; "--" lines and empty lines skipped).
    // A missing file changes nothing.
    void LoadDictionary();
    void LoadUserDictionary(const std::u16string&) {}
    // Dictionary positions of the words that start with the two letters sch, ech.
    bool GetRange(char16_t sch, char16_t ech, int& s, int& e) const;
    // Appends the pieces of s to splitWords; answers how many of them are dictionary words.
    int DoSplitWords(const std::u16string& s);
    // The same into a list of the caller's: the writer's case mapping splits words this way, so
    // that formatting calls on several threads, which share the options' word builder, do not
    // share one list.
    int DoSplitWords(const std::u16string& s, std::vector<std::u16string>& pieces);

    int DicIndex[26][26];
    int UserDicIndex[26][26];
    std::vector<std::u16string> Dictionary;
    std::vector<std::u16string> splitWords;
    std::u16string dictionaryfile;
};

bool IsBuiltinFunction(const std::u16string& name);
bool IsVendorBuiltinFunction(const std::u16string& name, TDbVendor vendor);
bool IsMssqlSystemProcName(const std::u16string& name);
bool IsMssqlGlobalVariable(const std::u16string& name);
