#pragma once

// The ordered list of registered highlighter classes. The one global list
// exists from first use to shutdown and already holds the system's own
// highlighters (SQL and URI).

#include "editor/highlight/InkHighlighter.h"

#include <vector>

class TInkHighlighterList
{
public:
    int Count() const { return int(fList.size()); }
    // None for an index outside the list.
    TInkCustomHighlighterClass GetItem(int Index) const;
    // Index of the first class whose language name equals Name exactly, -1 when none.
    int FindByName(const QString& Name) const;
    int FindByFriendlyName(const QString& FriendlyName) const;
    // Index of the first class of which Comp is an instance, -1 when none.
    int FindByClass(const QObject* Comp) const;
    // Appends a class that is not yet in the list.
    void Add(TInkCustomHighlighterClass Class);

private:
    std::vector<TInkCustomHighlighterClass> fList;
};

TInkHighlighterList& HighlighterRegistry();
void RegisterHighlighterClass(TInkCustomHighlighterClass Class);
