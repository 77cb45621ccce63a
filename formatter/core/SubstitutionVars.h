// Substitution variables of SQL*Plus scripts: a name written with a leading "&" (or "&&") whose
// value the user supplies before the text runs. TSubStitutionVarProcess finds every occurrence
// in a text, lets the caller's handler fill in the values, and puts each value in place of its
// variable. The parser facade and a statement that lexes its own text run it when their
// substitution option is on and a handler is set; FormatSQL sets none.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TSubstitutionVarList;

class TSubstitutionVar {
public:
    TSubstitutionVar() = default;
    const std::u16string& VarName() const { return fVarName; }
    void SetVarName(const std::u16string& v) { fVarName = v; }
    const std::u16string& VarParam() const { return fVarParam; }
    void SetVarParam(const std::u16string& v) { fVarParam = v; }
    const std::u16string& VarValue() const { return FVarValue; }
    void SetVarValue(const std::u16string& v) { FVarValue = v; }

private:
    std::u16string FVarValue;
    // As written, with its leading "&" or "&&".
    std::u16string fVarName;
    // Never filled by the library.
    std::u16string fVarParam;
};

// The handler the host supplies: it sets VarValue of the entries it knows.
using TOnSubstitutionVarEvent = std::function<void(TSubstitutionVarList* aSubstitutionVarList)>;

class TSubstitutionVarList {
public:
    explicit TSubstitutionVarList(bool IsOwnsObjects);
    ~TSubstitutionVarList();
    TSubstitutionVarList(const TSubstitutionVarList&) = delete;
    TSubstitutionVarList& operator=(const TSubstitutionVarList&) = delete;

    int Count() const { return static_cast<int>(fcList.size()); }
    // Empties the list; an owning list frees the items.
    void Clear();
    // Empties the list and frees the items whatever the ownership; the list owns nothing after.
    void ClearAndFree();
    void Add(TSubstitutionVar* pcSubstitutionVar) { fcList.push_back(pcSubstitutionVar); }
    TSubstitutionVar* First() const { return SubstitutionVars(0); }
    int IndexOf(const TSubstitutionVar* pcSubstitutionVar) const;
    // Index errors throw std::out_of_range.
    TSubstitutionVar* SubstitutionVars(int index) const;
    // The first variable with this name, letter case aside; -1 when none.
    int GetSubstitutionVarIndexByName(const std::u16string& psSubstitutionVarName) const;
    bool OwnsObjects() const { return FOwnsObjects; }

private:
    std::vector<TSubstitutionVar*> fcList;
    bool FOwnsObjects;
};

class TSubStitutionVarProcess {
public:
    TSubStitutionVarProcess();
    ~TSubStitutionVarProcess();
    TSubStitutionVarProcess(const TSubStitutionVarProcess&) = delete;
    TSubStitutionVarProcess& operator=(const TSubStitutionVarProcess&) = delete;

    TSubstitutionVarList* SubstitutionVarList() const { return FSubstitutionVarList; }
    // Only replaces the reference: the previous list is neither freed nor cleared.
    void SetSubstitutionVarList(TSubstitutionVarList* v) { FSubstitutionVarList = v; }
    const std::u16string& SqlText() const { return FSqlText; }
    void SetSqlText(const std::u16string& v) { FSqlText = v; }
    const TOnSubstitutionVarEvent& SubstitutionVarProcessEvent() const { return FSubstitutionVarProcessEvent; }
    void SetSubstitutionVarProcessEvent(TOnSubstitutionVarEvent v) { FSubstitutionVarProcessEvent = std::move(v); }

    // Finds the variables (one entry per occurrence, in text order), asks the handler for the
    // values and puts each entry's value (an empty value as one blank) where its own occurrence
    // stood. The places are the ones the scan found, not a search for the name: "&a" never takes
    // the place of the "&a" that begins "&ab", and a value holding "&a" is not read again.
    // Without a handler the text stays as it is. Failures are swallowed: the text keeps the
    // state it had reached.
    void ProcessIt();

private:
    void Scan();

    // Where each entry of the scan stands in the text.
    std::vector<std::size_t> FPositions;
    std::unique_ptr<TSubstitutionVarList> FOwnList;
    TSubstitutionVarList* FSubstitutionVarList;
    std::u16string FSqlText;
    TOnSubstitutionVarEvent FSubstitutionVarProcessEvent;
};
