#pragma once

// The exchangeable search engine of the editor control. The control's
// search-and-replace hands it one line at a time and asks for every match.

#include "editor/InkTypes.h"

#include <QObject>
#include <QString>

class TInkEditSearchCustom : public QObject
{
public:
    explicit TInkEditSearchCustom(QObject* AOwner = nullptr) : QObject(AOwner) {}
    ~TInkEditSearchCustom() override = default;

    virtual QString GetPattern() const = 0;
    virtual void SetPattern(const QString& Value) = 0;
    // Length in characters of match Index (0-based) of the last FindAll.
    virtual int GetLength(int Index) const = 0;
    // 1-based position in the searched text where match Index starts.
    virtual int GetResult(int Index) const = 0;
    virtual int GetResultCount() const = 0;
    // Write-only: engines take what concerns them and ignore the rest.
    virtual void SetOptions(TInkSearchOptions Value) = 0;
    // Searches the whole of NewText, keeps every match and returns their number.
    virtual int FindAll(const QString& NewText) = 0;
    // The text that replaces the found text aOccurrence.
    virtual QString Replace(const QString& aOccurrence, const QString& aReplacement) = 0;

    QString Pattern() const { return GetPattern(); }
    void setPattern(const QString& Value) { SetPattern(Value); }
    int ResultCount() const { return GetResultCount(); }
    int Results(int Index) const { return GetResult(Index); }
    int Lengths(int Index) const { return GetLength(Index); }
    void setOptions(TInkSearchOptions Value) { SetOptions(Value); }
};
