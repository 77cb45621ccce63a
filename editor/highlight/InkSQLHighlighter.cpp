/*
 * Cuts lines of SQL into tokens and gives each a kind that depends on the chosen dialect. Next
 * looks at the state in fRange and the character at Run, then calls one scanning method, which
 * sets fTokenID and moves Run behind the token. fRange carries an open string or block comment
 * from one line to the next. Words are classified through fKeywords, a hash table filled from the
 * dialect's word lists and the caller's table and function names; it is rebuilt whenever one of
 * these changes.
 */
#include "editor/highlight/InkSQLHighlighter.h"

#include <array>

namespace {

const QString kSQLFilter = QStringLiteral("SQL Files (*.sql)|*.sql");

// GetKeyWords order of AddKeywords: the word kinds of the completion list.
constexpr std::array kKeywordOrder{
    TInkSQLTypes::tkKey,      TInkSQLTypes::tkPLSQL,          TInkSQLTypes::tkDatatype, TInkSQLTypes::tkException,
    TInkSQLTypes::tkFunction, TInkSQLTypes::tkDefaultPackage, TInkSQLTypes::tkSQLPlus,  TInkSQLTypes::tkComment,
};

bool IsAsciiLetter(ushort c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

const TInkHighlighterClassInfo& TInkSQLHighlighter::StaticClassInfo()
{
    // One static object serves all callers, so its address can stand for the class, as the
    // registry's duplicate test requires.
    static const TInkHighlighterClassInfo Info{
        "TInkSQLHighlighter",
        [] { return QStringLiteral("SQL"); },
        [] { return QStringLiteral("SQL"); },
        [] { return TInkHighlighterCapabilities{hcRegistry}; },
        [](const QObject* Obj) { return dynamic_cast<const TInkSQLHighlighter*>(Obj) != nullptr; },
        [](QObject* AOwner) -> TInkCustomHighlighter* { return new TInkSQLHighlighter(AOwner); },
    };
    return Info;
}

TInkSQLHighlighter::TInkSQLHighlighter(QObject* AOwner) : TInkCustomHighlighter(AOwner)
{
    fCaseSensitive = false;
    fCommentAttri = MakeAttribute(QStringLiteral("Comment"), QStringLiteral("Comment"), {fsItalic});
    fConditionalCommentAttri = MakeAttribute(QStringLiteral("ConditionalComment"),
                                             QStringLiteral("Conditional Comment"), {fsItalic});
    fDataTypeAttri = MakeAttribute(QStringLiteral("DataType"), QStringLiteral("Data Type"), {fsBold});
    fDefaultPackageAttri =
        MakeAttribute(QStringLiteral("DefaultPackages"), QStringLiteral("Default Packages"), {fsBold});
    fDelimitedIdentifierAttri =
        MakeAttribute(QStringLiteral("DelimitedIdentifier"), QStringLiteral("Delimited Identifier"), {});
    fExceptionAttri = MakeAttribute(QStringLiteral("Exception"), QStringLiteral("Exception"), {fsItalic});
    fFunctionAttri = MakeAttribute(QStringLiteral("Function"), QStringLiteral("Function"), {fsBold});
    fIdentifierAttri = MakeAttribute(QStringLiteral("Identifier"), QStringLiteral("Identifier"), {});
    fKeyAttri = MakeAttribute(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"), {fsBold});
    fNumberAttri = MakeAttribute(QStringLiteral("Number"), QStringLiteral("Number"), {});
    fPLSQLAttri =
        MakeAttribute(QStringLiteral("PLSQL-ReservedWord"), QStringLiteral("PL/SQL Reserved Word"), {fsBold});
    fSpaceAttri = MakeAttribute(QStringLiteral("Space"), QStringLiteral("Space"), {});
    fSQLPlusAttri =
        MakeAttribute(QStringLiteral("SQLPlus-Command"), QStringLiteral("SQL*Plus Command"), {fsBold});
    fStringAttri = MakeAttribute(QStringLiteral("String"), QStringLiteral("String"), {});
    fSymbolAttri = MakeAttribute(QStringLiteral("Symbol"), QStringLiteral("Symbol"), {});
    fTableNameAttri = MakeAttribute(QStringLiteral("TableName"), QStringLiteral("Table Name"), {});
    fVariableAttri = MakeAttribute(QStringLiteral("Variable"), QStringLiteral("Variable"), {});
    HookAttributeChanges();
    fDefaultFilter = kSQLFilter;
    fRange = rsUnknown;
    fDialect = sqlStandard;
    // Has to follow the dialect assignment, because both the word lists and the set of identifier
    // characters depend on it.
    RebuildKeywordTable();
}

TInkSQLHighlighter::~TInkSQLHighlighter() = default;

TInkHighlighterAttributes* TInkSQLHighlighter::MakeAttribute(const QString& Name, const QString& FriendlyName,
                                                             TFontStyles Style)
{
    auto Attr = std::make_unique<TInkHighlighterAttributes>(Name, FriendlyName);
    Attr->SetStyle(Style);
    // Ownership moves into AddAttribute; the fields keep only the plain pointer it returns.
    return AddAttribute(std::move(Attr));
}

// ---- properties

TInkHighlighterAttributes* TInkSQLHighlighter::GetDefaultAttribute(int Index) const
{
    switch (Index) {
    case 0: return fCommentAttri;
    case 1: return fIdentifierAttri;
    case 2: return fKeyAttri;
    case 3: return fStringAttri;
    case 4: return fSpaceAttri;
    case 5: return fSymbolAttri;
    default: return nullptr;
    }
}

QString TInkSQLHighlighter::GetDefaultFilter() const
{
    return fDefaultFilter;
}

bool TInkSQLHighlighter::IsDefaultFilterStored() const
{
    return fDefaultFilter != kSQLFilter;
}

QString TInkSQLHighlighter::GetSampleSource() const
{
    switch (fDialect) {
    case sqlOracle:
        return QStringLiteral(
            "PROMPT Oracle sample source\n"
            "SET SERVEROUTPUT ON\n"
            "/* block comment\n"
            "   over two lines */\n"
            "DECLARE\n"
            "  v_count NUMBER(10) := 0;\n"
            "  v_name  VARCHAR2(30) := 'it''s';\n"
            "BEGIN\n"
            "  SELECT COUNT(*) INTO v_count FROM employees WHERE dept_id = :dept;\n"
            "  DBMS_OUTPUT.PUT_LINE(v_name || ': ' || TO_CHAR(v_count));\n"
            "EXCEPTION\n"
            "  WHEN NO_DATA_FOUND THEN\n"
            "    NULL; -- nothing to report\n"
            "END;\n"
            "/\n");
    case sqlMySQL:
        return QStringLiteral("# MySQL sample source\n"
                              "SELECT `id`, CONCAT(first_name, ' ', last_name) AS name\n"
                              "  FROM customers /*! STRAIGHT_JOIN */ WHERE id > 10;\n");
    case sqlMSSQL7:
    case sqlMSSQL2K:
        return QStringLiteral("-- MS SQL Server sample source\n"
                              "SELECT [Order ID], GETDATE() FROM orders WHERE id = @id\n"
                              "PRINT @@ROWCOUNT\n");
    default:
        return QStringLiteral("/* SQL sample source */\n"
                              "SELECT name, COUNT(*) FROM items\n"
                              " WHERE price > 10.5 -- cheap ones excluded\n"
                              " GROUP BY name;\n");
    }
}

void TInkSQLHighlighter::SetSQLDialect(TSQLDialect Value)
{
    if (Value == fDialect)
        return;
    fDialect = Value;
    // Entries of the old dialect cannot stay: the word lists differ, and so may the identifier
    // characters and hash values.
    RebuildKeywordTable();
}

void TInkSQLHighlighter::SetTableNames(const QStringList& Value)
{
    fTableNames = Value;
    // The table is rebuilt from scratch rather than extended, so names no longer in the list lose
    // their kind.
    RebuildKeywordTable();
}

void TInkSQLHighlighter::SetFunctionNames(const QStringList& Value)
{
    fFunctionNames = Value;
    RebuildKeywordTable();
}

void TInkSQLHighlighter::Assign(const TInkCustomHighlighter& Source)
{
    TInkCustomHighlighter::Assign(Source);
    // A source of another highlighter class has no dialect to offer, so this object then keeps its
    // own.
    if (auto* Sql = dynamic_cast<const TInkSQLHighlighter*>(&Source))
        SetSQLDialect(Sql->SQLDialect());
}

// ---- words

bool TInkSQLHighlighter::IsIdentChar(QChar AChar) const
{
    const ushort c = AChar.unicode();
    // The six codes above 127 are the letters Ä, Å, Ö, ä, å and ö; they count as word characters
    // in all dialects.
    if ((c >= '0' && c <= '9') || IsAsciiLetter(c) || c == '_' || c == 196 || c == 197 || c == 214 || c == 228 ||
        c == 229 || c == 246)
        return true;
    switch (fDialect) {
    case sqlOracle: return c == '#' || c == '$';
    case sqlNexus:
        return c == '#' || c == '$' || c == '!' || c == '^' || c == '{' || c == '}' || c == '~';
    // Makes "order-id" a single word in this dialect. Scanning loops must therefore also ask
    // IsIdentStop, or a "--" comment right behind a word would be taken into it.
    case sqlStandard: return c == '-';
    case sqlMSSQL7:
    case sqlMSSQL2K: return c == '@';
    default: return false;
    }
}

// Reads one character past Index, so Text needs a terminator behind its last character, as the
// data of a QString has.
bool TInkSQLHighlighter::IsIdentStop(const QChar* Text, int Index) const
{
    // An identifier never swallows the "--" that starts a comment.
    return Text[Index] == u'-' && Text[Index + 1] == u'-';
}

// Gives a letter's weight in the hash: "a" is 2, "z" is 27, and upper and lower case weigh the
// same, so the hash ignores their case. Digits and other characters weigh 0. Shared values, such
// as "@" and "w" at 24 for SQL Server, only cause collisions, which the comparison of the full
// word settles.
int TInkSQLHighlighter::CharValue(QChar c) const
{
    const ushort u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 2;
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 2;
    if (u == '_')
        return 1;
    if (u == '@' && (fDialect == sqlMSSQL7 || fDialect == sqlMSSQL2K))
        return 24;
    return 0;
}

// Hashes the identifier that starts at Index and returns its length in Len; a start on a
// non-identifier character gives 0 for both. Each step doubles the key and adds the character's
// weight: "as" gives 2, then 2 * 2 + 20 = 24. Only the low eight bits are returned, so just the
// last eight characters count, and unsigned wrap-around on long words does no harm.
int TInkSQLHighlighter::WordHash(const QChar* Text, int Index, int TextLen, int& Len) const
{
    std::uint32_t Key = 0;
    int i = Index;
    while (i < TextLen && IsIdentChar(Text[i]) && !IsIdentStop(Text, i)) {
        Key = 2 * Key + std::uint32_t(CharValue(Text[i]));
        ++i;
    }
    Len = i - Index;
    return int(Key & 0xFF);
}

// Classifies the word at Run without moving Run. The hash picks a bucket, then length and text
// must both match; a word that is not in the table is an ordinary identifier.
TInkSQLTypes::TtkTokenKind TInkSQLHighlighter::WordKind()
{
    int Len = 0;
    const int Key = WordHash(fLine, Run, fLineLen, Len);
    SetIdentRange(Run, Len);
    if (const auto* Bucket = fKeywords.Get(Key)) {
        for (const TInkHashEntry& Entry : *Bucket) {
            // Stopping here relies on each bucket being ordered by rising word length.
            if (Entry.fKeyLen > Len)
                break;
            if (Entry.fKeyLen == Len && CurrentIdentEquals(Entry.fKeyword))
                return TtkTokenKind(Entry.fKind);
        }
    }
    return tkIdentifier;
}

bool TInkSQLHighlighter::IsKeyword(const QString& AKeyword) const
{
    if (AKeyword.isEmpty())
        return false;
    int Len = 0;
    const QChar* Text = reinterpret_cast<const QChar*>(AKeyword.utf16());
    const int Key = WordHash(Text, 0, int(AKeyword.size()), Len);
    const auto* Bucket = fKeywords.Get(Key);
    if (!Bucket)
        return false;
    for (const TInkHashEntry& Entry : *Bucket) {
        if (Entry.fKeyLen > int(AKeyword.size()))
            break;
        if (Entry.fKeyword == AKeyword) {
            // The first entry with this text decides. Table names, SQL*Plus commands and the words
            // that start a comment are in the table too, but do not count as keywords.
            switch (Entry.fKind) {
            case tkDatatype:
            case tkDefaultPackage:
            case tkException:
            case tkFunction:
            case tkKey:
            case tkPLSQL: return true;
            default: return false;
            }
        }
    }
    return false;
}

QString TInkSQLHighlighter::GetKeyWords(int TokenKind) const
{
    // The bounds rely on tkComment being the lowest and tkDelimitedIdentifier the highest kind
    // that may have words; reordering the enum would break this test and the loop in
    // RebuildKeywordTable.
    if (TokenKind < tkComment || TokenKind > tkDelimitedIdentifier)
        return QString();
    return SQLDialectWords(fDialect, TtkTokenKind(TokenKind));
}

void TInkSQLHighlighter::AddKeywords(QStringList& StringList) const
{
    // Appends to whatever StringList already holds. Commas separate the words, and surrounding
    // blanks are cut off.
    for (const TtkTokenKind Kind : kKeywordOrder) {
        const QStringList Words = GetKeyWords(Kind).split(u',', Qt::SkipEmptyParts);
        for (const QString& Word : Words) {
            const QString Trimmed = Word.trimmed();
            if (!Trimmed.isEmpty())
                StringList.append(Trimmed);
        }
    }
}

void TInkSQLHighlighter::AddKeywordEntry(const QString& Word, int Kind)
{
    // Words are stored in lower case and hashed by the same WordHash that lookups use; a different
    // hash on either side would put them in buckets no lookup visits.
    const QString Lower = UnicodeLowerCase(Word);
    int Len = 0;
    const int Key = WordHash(reinterpret_cast<const QChar*>(Lower.utf16()), 0, int(Lower.size()), Len);
    fKeywords.Put(Key, TInkHashEntry{int(Lower.size()), Lower, Kind});
}

// Adds the caller's names behind the dialect's own words. Names that differ only in case count as
// the same.
void TInkSQLHighlighter::AddNameEntries(const QStringList& Names, int Kind)
{
    for (const QString& Name : Names) {
        if (Name.isEmpty())
            continue;
        const QString Lower = UnicodeLowerCase(Name);
        int Len = 0;
        const int Key = WordHash(reinterpret_cast<const QChar*>(Lower.utf16()), 0, int(Lower.size()), Len);
        bool Present = false;
        // Looking into this one bucket is enough, since an equal word has the same hash.
        if (const auto* Bucket = fKeywords.Get(Key))
            for (const TInkHashEntry& Entry : *Bucket)
                if (Entry.fKeyword.compare(Lower, Qt::CaseInsensitive) == 0) {
                    Present = true;
                    break;
                }
        // A listed word keeps its kind; a repeated name is entered once.
        if (!Present)
            AddKeywordEntry(Name, Kind);
    }
}

// Refills the table in order of precedence: dialect words first, then table names, then function
// names. AddNameEntries skips words already present, so a name in both lists stays a table name,
// and neither list can change the kind of a dialect word.
void TInkSQLHighlighter::RebuildKeywordTable()
{
    fKeywords.Clear();
    for (int Kind = tkComment; Kind < tkDelimitedIdentifier; ++Kind) {
        const QString Words = GetKeyWords(Kind);
        const int Len = int(Words.size());
        int i = 0;
        while (i < Len) {
            // Anything that is not an identifier character separates words. For "ab,cd" the first
            // pass takes 0 to 2, the second skips the comma and takes 3 to 5.
            while (i < Len && !IsIdentChar(Words[i]))
                ++i;
            const int Start = i;
            while (i < Len && IsIdentChar(Words[i]))
                ++i;
            // Separators at the end of the list leave i equal to Start, which must not add an
            // empty word.
            if (i > Start)
                AddKeywordEntry(Words.mid(Start, i - Start), Kind);
        }
    }
    AddNameEntries(fTableNames, tkTableName);
    AddNameEntries(fFunctionNames, tkFunction);
    NotifyAttrChange(this);
}

// ---- scanning

bool TInkSQLHighlighter::GetEol() const
{
    // Run equal to fLineLen is not yet the end: Next still delivers a tkNull token there, and
    // NullProc then steps one further. An empty line thus yields one tkNull token.
    return Run > fLineLen;
}

void TInkSQLHighlighter::SetRange(std::intptr_t Value)
{
    // Restores the state in which an earlier line ended. Numbers outside the enum fall back to
    // rsUnknown, which relies on rsUnknown being its first and rsConditionalComment its last
    // value.
    fRange = (Value >= rsUnknown && Value <= rsConditionalComment) ? TRangeState(Value) : rsUnknown;
}

TInkHighlighterAttributes* TInkSQLHighlighter::GetTokenAttribute() const
{
    switch (fTokenID) {
    case tkComment: return fCommentAttri;
    case tkDatatype: return fDataTypeAttri;
    case tkDefaultPackage: return fDefaultPackageAttri;
    case tkException: return fExceptionAttri;
    case tkFunction: return fFunctionAttri;
    case tkIdentifier: return fIdentifierAttri;
    case tkKey: return fKeyAttri;
    case tkNull: return nullptr;
    case tkNumber: return fNumberAttri;
    case tkSpace: return fSpaceAttri;
    case tkPLSQL: return fPLSQLAttri;
    case tkSQLPlus: return fSQLPlusAttri;
    case tkString: return fStringAttri;
    case tkSymbol: return fSymbolAttri;
    case tkTableName: return fTableNameAttri;
    // Characters the scanner does not recognise look like identifiers; only tkNull has no
    // attribute.
    case tkUnknown: return fIdentifierAttri;
    case tkVariable: return fVariableAttri;
    case tkConditionalComment: return fConditionalCommentAttri;
    case tkDelimitedIdentifier: return fDelimitedIdentifierAttri;
    }
    return nullptr;
}

void TInkSQLHighlighter::Symbol(int Len, TtkTokenKind Kind)
{
    fTokenID = Kind;
    Run += Len;
}

// Leaves fRange alone, so a comment of this sort ends with its line.
void TInkSQLHighlighter::ToLineEnd(TtkTokenKind Kind)
{
    fTokenID = Kind;
    Run = fLineLen;
}

void TInkSQLHighlighter::NullProc()
{
    fTokenID = tkNull;
    // This step beyond fLineLen is what makes GetEol true.
    ++Run;
}

void TInkSQLHighlighter::SpaceProc()
{
    // Next sorts out the codes 0, 10 and 13 before calling this, so the token starts with another
    // character up to 32; line breaks behind it are taken into the same run.
    fTokenID = tkSpace;
    ++Run;
    while (Run < fLineLen && fLine[Run].unicode() <= 32)
        ++Run;
}

void TInkSQLHighlighter::CRProc()
{
    fTokenID = tkSpace;
    ++Run;
    // CR and LF together form one token.
    if (fLine[Run] == QChar(10))
        ++Run;
}

void TInkSQLHighlighter::LFProc()
{
    fTokenID = tkSpace;
    ++Run;
}

void TInkSQLHighlighter::IdentProc()
{
    // Must come before Run moves, because WordKind reads the word at Run.
    fTokenID = WordKind();
    Run += fStringLen;
    // The remark commands make the rest of the line a comment.
    if (fTokenID == tkComment)
        Run = fLineLen;
}

void TInkSQLHighlighter::NumberProc()
{
    fTokenID = tkNumber;
    ++Run;
    for (;;) {
        // No length test is needed: the terminator behind the line is neither digit, dot nor minus
        // and ends the loop.
        const QChar c = fLine[Run];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            ++Run;
        } else if (c == u'.') {
            if (fLine[Run + 1] == u'.')  // a range "1..5" ends the number
                break;
            ++Run;
        } else if (c == u'-') {
            if (fLine[Run + 1] == u'-')  // "--" starts a comment, also right behind a number
                break;
            ++Run;
        } else {
            break;
        }
    }
}

void TInkSQLHighlighter::StringProc()
{
    // Reached at the end of a line inside an open string. fRange stays rsString, so the next line
    // continues the string.
    if (Run >= fLineLen) {
        NullProc();
        return;
    }
    fTokenID = tkString;
    // A quote at the start of a continued string closes it.
    if (fRange == rsString && Run == 0 && fLine[0] == u'\'') {
        ++Run;
        fRange = rsUnknown;
        return;
    }
    // Assumes the string stays open; only a closing quote below sets the state back.
    fRange = rsString;
    // In MySQL 'it\'s' is one token, because the quote behind the backslash does not close it.
    const bool BackslashEscapes = fDialect == sqlMySQL;
    for (;;) {
        if (IsAtLineEnd(Run))
            break;
        // Steps before testing, so the opening quote is not taken for the closing one. A doubled
        // quote needs no rule of its own: 'it''s' becomes the string tokens 'it' and 's', side by
        // side.
        ++Run;
        if (fLine[Run] == u'\'' && !(BackslashEscapes && fLine[Run - 1] == u'\\'))
            break;
    }
    if (Run < fLineLen && fLine[Run] == u'\'') {
        ++Run;
        fRange = rsUnknown;
    }
}

// Scans a quoted name up to Close, starting on the opening character. With "]" as Close, "[a]]b]"
// is one token. A name without its closing character runs to the end of the line and does not
// continue on the next, since fRange is not touched.
void TInkSQLHighlighter::DelimitedProc(QChar Close)
{
    fTokenID = tkDelimitedIdentifier;
    ++Run;
    while (Run < fLineLen) {
        if (fLine[Run] == Close) {
            if (fLine[Run + 1] == Close) {  // doubled: one literal closing character
                Run += 2;
                continue;
            }
            ++Run;
            return;
        }
        ++Run;
    }
}

void TInkSQLHighlighter::CommentRangeProc()
{
    // The kind has to be taken first, because closing the comment resets fRange.
    fTokenID = fRange == rsConditionalComment ? tkConditionalComment : tkComment;
    while (!IsAtLineEnd(Run)) {
        if (fLine[Run] == u'*' && fLine[Run + 1] == u'/') {
            Run += 2;
            fRange = rsUnknown;
            return;
        }
        ++Run;
    }
}

// Decides what ":" or "@" begins. SQL Server's "@@" names go through the keyword table, "@" in
// MySQL and Oracle and ":" outside Oracle and Ingres are plain symbols, and the rest are
// variables: "@id" in SQL Server is one token of three characters.
void TInkSQLHighlighter::VariableProc()
{
    const QChar c = fLine[Run];
    const bool MSSQL = fDialect == sqlMSSQL7 || fDialect == sqlMSSQL2K;
    if (MSSQL && c == u'@' && fLine[Run + 1] == u'@') {
        IdentProc();
        return;
    }
    if (c == u'@' && (fDialect == sqlMySQL || fDialect == sqlOracle)) {
        Symbol(1);
        return;
    }
    if (c == u':' && fDialect != sqlOracle && fDialect != sqlIngres) {
        Symbol(1);
        return;
    }
    fTokenID = tkVariable;
    ++Run;
    while (IsIdentChar(fLine[Run]) && !IsIdentStop(fLine, Run))
        ++Run;
}

void TInkSQLHighlighter::Next()
{
    fTokenPos = Run;
    const ushort c = fLine[Run].unicode();
    // The state comes before the character: inside an open comment or string, quotes, dashes and
    // words have no meaning of their own.
    switch (fRange) {
    case rsComment:
    case rsConditionalComment:
        if (c == 0)
            NullProc();
        else if (c == 10)
            LFProc();
        else if (c == 13)
            CRProc();
        else
            CommentRangeProc();
        break;
    case rsString:
        if (c == 10)
            LFProc();
        else if (c == 13)
            CRProc();
        else
            StringProc();
        break;
    default:
        // Tested before the character is looked at, so nothing behind the end of the line is
        // scanned as text.
        if (Run >= fLineLen) {
            NullProc();
            break;
        }
        if (IsAsciiLetter(c) || c == '_') {
            IdentProc();
            break;
        }
        if (c >= '0' && c <= '9') {
            NumberProc();
            break;
        }
        switch (c) {
        case 0: NullProc(); break;
        case 10: LFProc(); break;
        case 13: CRProc(); break;
        case '\'': StringProc(); break;
        case '"': DelimitedProc(u'"'); break;
        case '-':
            if (fLine[Run + 1] == u'-')
                ToLineEnd(tkComment);
            else
                Symbol(1);
            break;
        case '/':
            if (fLine[Run + 1] == u'*') {
                Run += 2;
                fRange = rsComment;
                if (fDialect == sqlMySQL && fLine[Run] == u'!') {
                    ++Run;
                    fRange = rsConditionalComment;
                }
                CommentRangeProc();
            } else if (fLine[Run + 1] == u'=') {
                Symbol(2);
            } else if (fDialect == sqlNexus && fLine[Run + 1] == u'/') {
                ToLineEnd(tkComment);
            } else {
                Symbol(1);
            }
            break;
        case ':':
        case '@': VariableProc(); break;
        case '<':
            // The third character is read only when the second is "<", so the lookahead cannot
            // pass the terminator. "<<=" takes 3 characters, "<<" and "<=" take 2.
            if (fLine[Run + 1] == u'<')
                Symbol(fLine[Run + 2] == u'=' ? 3 : 2);
            else
                Symbol(fLine[Run + 1] == u'=' ? 2 : 1);
            break;
        case '=':
        // Takes "==", "=>", ">=" and ">>" as one symbol each.
        case '>': Symbol(fLine[Run + 1] == u'=' || fLine[Run + 1] == u'>' ? 2 : 1); break;
        case '&': Symbol(fLine[Run + 1] == u'&' || fLine[Run + 1] == u'=' ? 2 : 1); break;
        case '|': Symbol(fLine[Run + 1] == u'|' || fLine[Run + 1] == u'=' ? 2 : 1); break;
        case '+': Symbol(fLine[Run + 1] == u'+' || fLine[Run + 1] == u'=' ? 2 : 1); break;
        case '!':
        case '%':
        case '*':
        case '^': Symbol(fLine[Run + 1] == u'=' ? 2 : 1); break;
        case '(':
        case ')':
        case ',':
        case '.':
        case ';':
        case '?':
        case ']':
        case '{':
        case '}':
        case '~': Symbol(1); break;
        case '[':
            if (fDialect == sqlMSSQL7 || fDialect == sqlMSSQL2K)
                DelimitedProc(u']');
            else
                Symbol(1);
            break;
        case '#':
            if (fDialect == sqlMySQL)
                ToLineEnd(tkComment);
            else
                Symbol(1, tkUnknown);
            break;
        case '`':
            if (fDialect == sqlMySQL)
                DelimitedProc(u'`');
            else
                Symbol(1, tkUnknown);
            break;
        default:
            // The remaining control characters count as blanks here, since 0, 10 and 13 have their
            // own cases above.
            if (c <= 32)
                SpaceProc();
            else
                Symbol(1, tkUnknown);
            break;
        }
        break;
    }
    // Every token covers at least one character, so a scan always ends.
    if (Run == fTokenPos)
        ++Run;
    // The base class goes last, when fTokenID, fTokenPos and Run already describe the finished
    // token.
    TInkCustomHighlighter::Next();
}
