#pragma once

// Regular-expression search engine (PCRE2 through QRegularExpression) and the
// wildcard engine built on it.

#include "editor/search/InkEditSearchCustom.h"

#include <QList>
#include <QRegularExpression>

class TInkEditRegexSearch : public TInkEditSearchCustom
{
public:
    explicit TInkEditRegexSearch(QObject* AOwner = nullptr);
    ~TInkEditRegexSearch() override;

    QString GetPattern() const override;
    void SetPattern(const QString& Value) override;
    // The stored length and 1-based position of match Index; an index outside
    // the results raises EInkError.
    int GetLength(int Index) const override;
    int GetResult(int Index) const override;
    int GetResultCount() const override { return int(fPositions.size()); }
    // Only the case switch matters here; whole-word and the rest are ignored.
    void SetOptions(TInkSearchOptions Value) override;
    // Raises EInkError with the engine's message for an invalid expression.
    int FindAll(const QString& NewText) override;
    // Every match in aOccurrence replaced by the template aReplacement, in which
    // $0..$9, ${n} and ${name} (also \0..\9) stand for groups of the match;
    // $$ and \\ give a literal $ or backslash.
    QString Replace(const QString& aOccurrence, const QString& aReplacement) override;

    // Turns a template into the text for one match (exposed for the tests and for
    // callers that replace one match at a time).
    static QString ExpandTemplate(const QRegularExpressionMatch& Match, const QString& Template);

protected:
    void SetExpression(const QString& Expression);

private:
    void CheckValid() const;

    QRegularExpression fRegExpr;
    QList<int> fPositions;
    QList<int> fLengths;
};

// Wildcards: "*" is any run of characters, "?" zero or one character; every
// other character keeps its meaning in the regular expression.
class TInkEditWildcardSearch : public TInkEditRegexSearch
{
public:
    explicit TInkEditWildcardSearch(QObject* AOwner = nullptr);

    QString GetPattern() const override { return fPattern; }
    void SetPattern(const QString& Value) override;

    static QString WildcardToRegex(const QString& Pattern);

private:
    QString fPattern;
};
