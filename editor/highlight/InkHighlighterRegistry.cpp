/*
 * Keeps highlighter classes in registration order and finds them by linear search, where the
 * earliest match wins. HighlighterRegistry builds the one global list on its first call, and
 * RegisterHighlighterClass appends to it.
 */
#include "editor/highlight/InkHighlighterRegistry.h"

#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/highlight/InkURIHighlighter.h"

#include <algorithm>

TInkCustomHighlighterClass TInkHighlighterList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return fList[size_t(Index)];
}

int TInkHighlighterList::FindByName(const QString& Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (fList[size_t(i)]->LanguageName() == Name)
            return i;
    return -1;
}

int TInkHighlighterList::FindByFriendlyName(const QString& FriendlyName) const
{
    for (int i = 0; i < Count(); ++i)
        if (fList[size_t(i)]->FriendlyLanguageName() == FriendlyName)
            return i;
    return -1;
}

int TInkHighlighterList::FindByClass(const QObject* Comp) const
{
    // A null object belongs to no class, so it is answered before IsInstance is asked.
    if (!Comp)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (fList[size_t(i)]->IsInstance(Comp))
            return i;
    return -1;
}

void TInkHighlighterList::Add(TInkCustomHighlighterClass Class)
{
    // Classes are compared by address, so a class must hand out the same info object each time to
    // be recognised as a duplicate.
    if (Class && std::find(fList.begin(), fList.end(), Class) == fList.end())
        fList.push_back(Class);
}

TInkHighlighterList& HighlighterRegistry()
{
    // Registration happens here rather than in static initialisers of the
    // highlighter units, which a static library would drop when unreferenced.
    static TInkHighlighterList Registry = [] {
        // Fills a local list directly: calling RegisterHighlighterClass here would re-enter the
        // initialiser of Registry.
        TInkHighlighterList List;
        List.Add(&TInkSQLHighlighter::StaticClassInfo());
        List.Add(&TInkURIHighlighter::StaticClassInfo());
        return List;
    }();
    return Registry;
}

void RegisterHighlighterClass(TInkCustomHighlighterClass Class)
{
    HighlighterRegistry().Add(Class);
}
