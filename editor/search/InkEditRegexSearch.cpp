/*
 * Searches and replaces with QRegularExpression. FindAll fills two parallel lists, fPositions and
 * fLengths, which GetResult and GetLength read by the same zero-based index until the next
 * FindAll. Replace runs its own match over the text it is given and leaves those lists alone. The
 * wildcard class translates its pattern and inherits the matching.
 */
#include "editor/search/InkEditRegexSearch.h"

#include <QRegularExpressionMatchIterator>

TInkEditRegexSearch::TInkEditRegexSearch(QObject* AOwner) : TInkEditSearchCustom(AOwner)
{
    // Case-insensitive until the options say otherwise.
    fRegExpr.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
}

TInkEditRegexSearch::~TInkEditRegexSearch() = default;

QString TInkEditRegexSearch::GetPattern() const
{
    return fRegExpr.pattern();
}

void TInkEditRegexSearch::SetPattern(const QString& Value)
{
    SetExpression(Value);
}

void TInkEditRegexSearch::SetExpression(const QString& Expression)
{
    fRegExpr.setPattern(Expression);
}

void TInkEditRegexSearch::SetOptions(TInkSearchOptions Value)
{
    auto Options = fRegExpr.patternOptions();
    Options.setFlag(QRegularExpression::CaseInsensitiveOption, !Value.contains(ssoMatchCase));
    fRegExpr.setPatternOptions(Options);
}

// A bad pattern is accepted when set and reported only when FindAll or Replace runs; without this
// test globalMatch would yield no matches and the error would look like an empty result.
void TInkEditRegexSearch::CheckValid() const
{
    if (!fRegExpr.isValid())
        throw EInkError(QStringLiteral("Invalid regular expression \"%1\": %2 at offset %3")
                            .arg(fRegExpr.pattern(), fRegExpr.errorString())
                            .arg(fRegExpr.patternErrorOffset()));
}

int TInkEditRegexSearch::GetLength(int Index) const
{
    if (Index < 0 || Index >= fLengths.size())
        throw EInkError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return fLengths[Index];
}

int TInkEditRegexSearch::GetResult(int Index) const
{
    if (Index < 0 || Index >= fPositions.size())
        throw EInkError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return fPositions[Index];
}

int TInkEditRegexSearch::FindAll(const QString& NewText)
{
    // Cleared before the check, so a pattern that raises leaves no earlier results behind.
    fPositions.clear();
    fLengths.clear();
    CheckValid();
    // The iterator steps past an empty match by one character, so a pattern
    // that can match nothing still ends.
    auto It = fRegExpr.globalMatch(NewText);
    while (It.hasNext()) {
        const QRegularExpressionMatch Match = It.next();
        // Positions are 1-based: searching b in abcb gives 2 and 4.
        fPositions.append(int(Match.capturedStart(0)) + 1);
        fLengths.append(int(Match.capturedLength(0)));
    }
    return int(fPositions.size());
}

// Unbraced references take one digit, so $12 is group 1 followed by the character 2, and ${12} is
// needed for group 12. With captures a and b, $2-$1 becomes b-a.
QString TInkEditRegexSearch::ExpandTemplate(const QRegularExpressionMatch& Match, const QString& Template)
{
    QString Result;
    Result.reserve(Template.size());
    const int Len = int(Template.size());
    for (int i = 0; i < Len; ++i) {
        const QChar c = Template[i];
        const QChar n = i + 1 < Len ? Template[i + 1] : QChar(0);
        if (c == u'\\' && n.isDigit()) {
            Result += Match.captured(n.digitValue());
            ++i;
        } else if (c == u'\\' && (n == u'\\' || n == u'$')) {
            Result += n;
            ++i;
        } else if (c == u'$' && n == u'$') {
            Result += u'$';
            ++i;
        } else if (c == u'$' && n.isDigit()) {
            Result += Match.captured(n.digitValue());
            ++i;
        } else if (c == u'$' && n == u'{') {
            const int Close = int(Template.indexOf(u'}', i + 2));
            // Without a closing brace the $ is plain text, and the loop goes on with the { itself.
            if (Close < 0) {
                Result += c;
                continue;
            }
            const QString Ref = Template.mid(i + 2, Close - i - 2);
            bool IsNumber = false;
            const int Group = Ref.toInt(&IsNumber);
            // A group that does not exist or took no part in the match gives an empty string and
            // so adds nothing.
            Result += IsNumber ? Match.captured(Group) : Match.captured(Ref);
            i = Close;
        } else {
            Result += c;
        }
    }
    return Result;
}

QString TInkEditRegexSearch::Replace(const QString& aOccurrence, const QString& aReplacement)
{
    CheckValid();
    QString Result;
    qsizetype Done = 0;
    auto It = fRegExpr.globalMatch(aOccurrence);
    while (It.hasNext()) {
        const QRegularExpressionMatch Match = It.next();
        // Copies the text between matches. For b+ on abbc with x, a is copied, x is added, Done
        // becomes 3, and the tail c completes axc.
        Result += aOccurrence.mid(Done, Match.capturedStart(0) - Done);
        Result += ExpandTemplate(Match, aReplacement);
        Done = Match.capturedEnd(0);
    }
    Result += aOccurrence.mid(Done);
    return Result;
}

TInkEditWildcardSearch::TInkEditWildcardSearch(QObject* AOwner) : TInkEditRegexSearch(AOwner) {}

void TInkEditWildcardSearch::SetPattern(const QString& Value)
{
    fPattern = Value;
    SetExpression(WildcardToRegex(Value));
}

// Each character grows to two at most, which the reserve covers: a*b? becomes a.*b.?, where the ?
// part matches one character or none.
QString TInkEditWildcardSearch::WildcardToRegex(const QString& Pattern)
{
    QString Result;
    Result.reserve(Pattern.size() * 2);
    for (const QChar c : Pattern) {
        if (c == u'*')
            Result += QStringLiteral(".*");
        else if (c == u'?')
            Result += QStringLiteral(".?");
        else
            Result += c;
    }
    return Result;
}
