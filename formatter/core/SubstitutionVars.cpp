/*
 * Finds the ampersand variables in a SQL text, lets a handler give them values and writes those
 * values into the text. Scan appends one entry per occurrence to the current list and notes its
 * offset in FPositions; ProcessIt then calls the handler and replaces the occurrences from last to
 * first. Offsets and entries are paired by counting back from the end of the list, so entries that
 * stood there before the scan take no part in the replacement.
 */
#include "core/SubstitutionVars.h"

#include <algorithm>
#include <stdexcept>

#include "core/LzText.h"

TSubstitutionVarList::TSubstitutionVarList(bool IsOwnsObjects) : FOwnsObjects(IsOwnsObjects) {}

TSubstitutionVarList::~TSubstitutionVarList() { Clear(); }

void TSubstitutionVarList::Clear()
{
    // The items leave the member first, so the list already reads as empty while they are deleted.
    std::vector<TSubstitutionVar*> items;
    items.swap(fcList);
    if (FOwnsObjects)
        for (TSubstitutionVar* v : items)
            delete v;
}

void TSubstitutionVarList::ClearAndFree()
{
    std::vector<TSubstitutionVar*> items;
    items.swap(fcList);
    for (TSubstitutionVar* v : items)
        delete v;
    // Variables added from here on are not freed by Clear or the destructor.
    FOwnsObjects = false;
}

int TSubstitutionVarList::IndexOf(const TSubstitutionVar* pcSubstitutionVar) const
{
    const auto it = std::find(fcList.begin(), fcList.end(), pcSubstitutionVar);
    return it == fcList.end() ? -1 : static_cast<int>(it - fcList.begin());
}

TSubstitutionVar* TSubstitutionVarList::SubstitutionVars(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("list index out of bounds");
    return fcList[static_cast<std::size_t>(index)];
}

int TSubstitutionVarList::GetSubstitutionVarIndexByName(const std::u16string& psSubstitutionVarName) const
{
    // The name is compared with its ampersands, as Scan stores it: "&A" finds "&a" but not "&&a".
    const std::u16string wanted = LzUpperCase(psSubstitutionVarName);
    for (int i = 0; i < Count(); ++i)
        if (LzUpperCase(fcList[static_cast<std::size_t>(i)]->VarName()) == wanted)
            return i;
    return -1;
}

// FOwnList is declared before FSubstitutionVarList and so is built first; swapping the two
// declarations would make get() read an unbuilt pointer.
TSubStitutionVarProcess::TSubStitutionVarProcess()
    : FOwnList(std::make_unique<TSubstitutionVarList>(true)), FSubstitutionVarList(FOwnList.get())
{
}

TSubStitutionVarProcess::~TSubStitutionVarProcess() = default;

namespace {

// A character that continues a variable's name. The digit 0 is not one: it ends the name.
bool IsVarNameChar(char16_t c)
{
    return (c >= u'1' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
           c == u'#' || c == u'$';
}

}  // namespace

void TSubStitutionVarProcess::Scan()
{
    // Only the offsets are reset. The list keeps its entries, so a second run adds its own behind
    // them.
    FPositions.clear();
    // Quoted strings and comments are not skipped: an "&" there is a variable too.
    const std::u16string& text = FSqlText;
    std::size_t p = text.find(u'&');
    while (p != std::u16string::npos) {
        std::size_t e = p + 1;
        // At most two ampersands belong to one name: "&&&a" gives "&&" and then "&a".
        if (e < text.size() && text[e] == u'&')
            ++e;
        while (e < text.size() && IsVarNameChar(text[e]))
            ++e;
        auto* v = new TSubstitutionVar();
        v->SetVarName(text.substr(p, e - p));
        if (FSubstitutionVarList) {
            FSubstitutionVarList->Add(v);
            FPositions.push_back(p);
        } else {
            delete v;
        }
        if (e >= text.size())
            break;
        p = text.find(u'&', e);
    }
}

void TSubStitutionVarProcess::ProcessIt()
{
    try {
        Scan();
        if (!FSubstitutionVarProcessEvent || !FSubstitutionVarList)
            return;
        FSubstitutionVarProcessEvent(FSubstitutionVarList);
        // Entries the scan added, from the last to the first, so that the places before stay.
        if (static_cast<std::size_t>(FSubstitutionVarList->Count()) < FPositions.size())
            return;
        // With 5 entries in the list and 3 offsets, first is 2, and entries 2 to 4 belong to this
        // scan.
        const std::size_t first = static_cast<std::size_t>(FSubstitutionVarList->Count()) - FPositions.size();
        for (std::size_t i = FPositions.size(); i-- > 0;) {
            TSubstitutionVar* v = FSubstitutionVarList->SubstitutionVars(static_cast<int>(first + i));
            if (v->VarValue().empty())
                v->SetVarValue(u" ");
            // An entry is replaced only if its name still stands at its offset, so one the handler
            // renamed is skipped.
            if (FSqlText.compare(FPositions[i], v->VarName().size(), v->VarName()) == 0)
                FSqlText.replace(FPositions[i], v->VarName().size(), v->VarValue());
        }
    } catch (...) {
        // The text keeps what was done so far.
    }
}
