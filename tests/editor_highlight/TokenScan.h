#pragma once

// Runs the token loop of an editor over one line and records every token.

#include "editor/highlight/InkHighlighter.h"

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

struct TScannedToken
{
    QString Text;
    int Kind = 0;
    int Pos = 0;
    bool operator==(const TScannedToken& o) const { return Text == o.Text && Kind == o.Kind; }
};

inline std::ostream& operator<<(std::ostream& os, const TScannedToken& t)
{
    return os << '"' << t.Text.toStdString() << "\":" << t.Kind << '@' << t.Pos;
}

// The expected tokens of a line: text and kind of each.
inline std::vector<TScannedToken> Toks(std::initializer_list<std::pair<const char*, int>> List)
{
    std::vector<TScannedToken> Result;
    for (const auto& [Text, Kind] : List)
        Result.push_back({QString::fromUtf8(Text), Kind, 0});
    return Result;
}

// Scans Line starting in Range; Range receives the state at the line's end.
inline std::vector<TScannedToken> ScanLine(TInkCustomHighlighter& H, const QString& Line, std::intptr_t& Range)
{
    if (Range == 0)
        H.ResetRange();
    else
        H.SetRange(Range);
    H.SetLine(Line, 0);
    std::vector<TScannedToken> Tokens;
    int Expected = 0;
    while (!H.GetEol()) {
        // Tokens are contiguous and cover the line.
        if (H.GetTokenPos() != Expected)
            ADD_FAILURE() << "gap before token at " << H.GetTokenPos() << " in " << Line.toStdString();
        Tokens.push_back({H.GetToken(), H.GetTokenKind(), H.GetTokenPos()});
        Expected = H.GetTokenPos() + int(H.GetToken().size());
        H.Next();
    }
    if (Expected != Line.size())
        ADD_FAILURE() << "tokens end at " << Expected << " in " << Line.toStdString();
    Range = H.GetRange();
    return Tokens;
}

inline std::vector<TScannedToken> ScanLine(TInkCustomHighlighter& H, const QString& Line)
{
    std::intptr_t Range = 0;
    return ScanLine(H, Line, Range);
}

// Records the senders of a highlighter's change notifications.
struct TChangeRecorder
{
    std::vector<QObject*> Senders;
    void Changed(QObject* Sender) { Senders.push_back(Sender); }
    TInkNotifyEventChain::TNotifyEvent Event() { return {this, &TChangeRecorder::Changed}; }
};
