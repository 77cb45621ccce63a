/*
 * Keeps the tokens of one dotted SQL name, sorts them into roles (server, database, schema,
 * object, column, member) and writes or walks the name. AttrFormType tells where the dots stand,
 * relname is the first word and fParts holds what follows it. doParse sets the form and a
 * resolving context, then Resolve takes the object road or the column road by location; both mark
 * tokens, chain qualifiers and report events to the statement. AttrStatusType then steers the
 * plain text: below 0 it is written by form, otherwise by roles. FormText and ForEachPart must
 * agree on the part order, because the bounds come from that walk.
 */
#include "tree/DottedName.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/DummyNode.h"

namespace {

// Values compared with TokenCode. The nextval and currval codes turn seq.nextval into a sequence
// reference in ClassifyDotted; the update code guards SetAttrLastTokenObjType.
constexpr int kCodeUpdate = 304;
constexpr int kCodeNextval = 530;
constexpr int kCodeCurrval = 532;

// Null yields an empty text, so the writers below can put every optional part without testing it
// first.
std::u16string Text(TSourceToken* t, bool pretty)
{
    if (!t)
        return {};
    return pretty ? t->AsPrettyText() : t->SourceCode;
}

// Makes the token that stands for a level the text leaves out, such as the schema in db..t. With
// it the chain from the written database down to the table has no gap.
std::unique_ptr<TSourceToken> MakePlaceholder(TDBObjType kind)
{
    auto t = std::make_unique<TSourceToken>(nullptr);
    t->DBObjType = kind;
    return t;
}

}  // namespace

TLz_Attr::TLz_Attr(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_Attr; }

// A statement holds a name for nearly every column it mentions: the rarer parts belong in the
// rare record, and the form and status stay in the two bytes the base leaves.
static_assert(sizeof(void*) != 8 || sizeof(TLz_Attr) <= 144, "a name grew");

TLz_Attr::~TLz_Attr() = default;

// ---------------------------------------------------------------------------------------------
// Roles

void TLz_Attr::MarkPartAsked(TSourceToken* t)
{
    // The first part a name takes asks the statement it is parsed for (or, when it took none
    // before, the statement resolving it); the answer holds for the whole parse.
    if (FPartLinks == kPartLinksUnknown)
        FPartLinks = !OwnerStmt() || OwnerStmt()->KeepsNameLinks() ? kPartLinksKept : kPartLinksLeft;
    if (FPartLinks == kPartLinksKept)
        t->SetParentAttr(this);
}

// Unlike the other role setters this one leaves DBObjType alone: an object may be a table, view,
// sequence or function, and the callers mark which.
void TLz_Attr::SetObjectNameToken(TSourceToken* t)
{
    FObjectNameToken = t;
    MarkPart(t);
}

// A name part's setter keeps the token, marks which kind of object it names and points it back
// at the name it belongs to.
void TLz_Attr::TakeNamePart(TSourceToken*& field, TSourceToken* t, TDBObjType kind)
{
    field = t;
    // Null clears the field and marks nothing.
    if (t) {
        t->DBObjType = kind;
        MarkPart(t);
    }
}

void TLz_Attr::SetSchemaNameToken(TSourceToken* t) { TakeNamePart(FSchemaNameToken, t, ttobjSchema); }
void TLz_Attr::SetDatabaseNameToken(TSourceToken* t)
{
    // The rare record is not created just to store a null. Once it exists the null must still be
    // written, or a value from an earlier parse would remain. The server, property and method
    // setters follow the same rule.
    if (t || FRare)
        TakeNamePart(Rare().FDatabaseNameToken, t, ttobjDatabase);
}
void TLz_Attr::SetServerNameToken(TSourceToken* t)
{
    if (t || FRare)
        TakeNamePart(Rare().FServerNameToken, t, ttobjServer);
}
void TLz_Attr::SetColumnNameToken(TSourceToken* t) { TakeNamePart(FColumnNameToken, t, ttObjField); }
void TLz_Attr::SetObjectPropertyNameToken(TSourceToken* t)
{
    if (t || FRare)
        TakeNamePart(Rare().FObjectPropertyNameToken, t, ttobjObjectProperty);
}
void TLz_Attr::SetObjectMethodNameToken(TSourceToken* t)
{
    if (t || FRare)
        TakeNamePart(Rare().FObjectMethodNameToken, t, ttobjObjectMethod);
}

void TLz_Attr::SetMiscToken(TSourceToken* t)
{
    // Same rule as for the rare roles. The token's kind is left as it is, since a miscellaneous
    // token may be a variable or already marked as something else.
    if (!t && !FRare)
        return;
    Rare().FMiscToken = t;
    MarkPart(t);
}

TSourceToken* TLz_Attr::GetDefaultServerToken()
{
    auto& placeholder = Rare().fDefaultServerToken;
    if (!placeholder)
        placeholder = MakePlaceholder(ttobjServer);
    return placeholder.get();
}

TSourceToken* TLz_Attr::GetDefaultDatabaseToken()
{
    auto& placeholder = Rare().fDefaultDatabaseToken;
    if (!placeholder)
        placeholder = MakePlaceholder(ttobjDatabase);
    return placeholder.get();
}

TSourceToken* TLz_Attr::GetDefaultSchemaToken()
{
    auto& placeholder = Rare().fDefaultSchemaToken;
    if (!placeholder)
        placeholder = MakePlaceholder(ttobjSchema);
    return placeholder.get();
}

// ---------------------------------------------------------------------------------------------
// Name getters

int TLz_Attr::AttrCount() const { return PartCount(); }

// Gives the i-th part after relname, or null outside the range. ClassifyDotted relies on that null
// when it reads the second to fifth parts of a shorter name.
TSourceToken* TLz_Attr::AttrToken(int i) const
{
    if (i < 0 || i >= PartCount())
        return nullptr;
    // Slot 0 holds the first separator, hence the offset. For a.b.c relname is a and the slots are
    // ".", b, c, so AttrToken(0) is b and AttrToken(1) is c.
    return fParts[static_cast<std::size_t>(i) + 1];
}

void TLz_Attr::AppendPart(TSourceToken* dot, TSourceToken* part)
{
    // Only the first separator gets a slot of its own. Later ones hang on the part they precede as
    // its TokenBefore, where the text, XML and walk code look for them.
    if (fParts.empty())
        fParts.push_back(this, dot);
    else
        part->SetTokenBefore(dot);
    fParts.push_back(this, part);
}

// Takes the last part, else relname, else the object token. The result is also marked as a part of
// this name, so the call is not a pure read.
TSourceToken* TLz_Attr::GetLastToken()
{
    TSourceToken* t = nullptr;
    if (AttrCount() > 0)
        t = AttrToken(AttrCount() - 1);
    else if (relname)
        t = relname;
    else
        t = FObjectNameToken;
    MarkPart(t);
    return t;
}

// Follows the InPrettyPrint switch, whereas Getfirstname uses the pretty text in either mode.
std::u16string TLz_Attr::Getlastname()
{
    return Text(LastNameToken(), InPrettyPrint);
}

std::u16string TLz_Attr::Getfirstname()
{
    // An OPENDATASOURCE call takes the place of the first word; its six tokens are joined without
    // blanks.
    if (opendatasource()) {
        std::u16string s;
        for (TSourceToken* t : {opendatasource()->token1, opendatasource()->token2, opendatasource()->token3,
                                opendatasource()->token4, opendatasource()->token5, opendatasource()->token6})
            s += Text(t, true);
        return s;
    }
    return Text(relname, true);
}

// Cuts the plain text at its last dot: "a.b.c" gives "a.b". A text without a dot, or whose last
// dot is its first character as in ".t", gives an empty prefix.
std::u16string TLz_Attr::GetPrefix()
{
    const std::u16string s = AsText();
    if (s.size() < 2)
        return {};
    const auto dot = s.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0)
        return {};
    return s.substr(0, dot);
}

std::u16string TLz_Attr::GetDbLink() { return dblink() ? dblink()->AsText() : std::u16string(); }
std::u16string TLz_Attr::GetDbLinkAsPrettyText() { return dblink() ? dblink()->AsPrettyText() : std::u16string(); }

// True when relname or a later part carries the field kind, so the answer depends on what the
// grammar or a resolution has marked so far. IsTable works the same way.
bool TLz_Attr::IsField() const
{
    if (relname && relname->DBObjType == ttObjField)
        return true;
    for (int i = 0; i < AttrCount(); ++i)
        if (AttrToken(i) && AttrToken(i)->DBObjType == ttObjField)
            return true;
    return false;
}

bool TLz_Attr::IsTable() const
{
    if (relname && relname->DBObjType == ttObjTable)
        return true;
    for (int i = 0; i < AttrCount(); ++i)
        if (AttrToken(i) && AttrToken(i)->DBObjType == ttObjTable)
            return true;
    return false;
}

// Fills in the form only when it is still -1: a lone word becomes form 1, a name with further
// parts form 0. A form set before stays.
void TLz_Attr::SetAttrTypeDirectly()
{
    if (AttrFormType == -1 && relname)
        AttrFormType = fParts.empty() ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Texts

std::u16string TLz_Attr::FormText(bool pretty)
{
    std::u16string s;
    auto put = [&](TSourceToken* t) { s += Text(t, pretty); };
    auto putAttrs = [&]() {
        for (int i = 0; i < AttrCount(); ++i) {
            TSourceToken* t = AttrToken(i);
            // The first part's separator is put by the form case that calls this. A later part
            // brings its own in TokenBefore, falls back to stDot(), or needs none when the part is
            // itself a dot token.
            if (i > 0 && t && t->TokenType != ttDot) {
                if (t->TokenBefore())
                    put(t->TokenBefore());
                else
                    put(stDot());
            }
            put(t);
        }
    };
    // With single letters for words, form 2 reads .t, form 3 .s.t, form 4 ..t, forms 5 and 7 d..t,
    // form 6 v...t and form 8 v.d..t. A new form needs a case here and in ForEachPart.
    switch (AttrFormType) {
    case 1:
        put(relname);
        break;
    case 2:
        put(stDot1());
        put(relname);
        break;
    case 3:
        put(stDot1());
        put(relname);
        put(stDot2());
        putAttrs();
        break;
    case 4:
        put(stDot1());
        put(stDot2());
        putAttrs();
        break;
    case 5:
    case 7:
        put(relname);
        put(stDot1());
        put(stDot2());
        putAttrs();
        break;
    case 6:
        put(relname);
        put(stDot1());
        put(stDot2());
        put(stDot3());
        putAttrs();
        break;
    case 8:
        put(relname);
        put(stDot1());
        put(stRelName2());
        put(stDot2());
        put(stDot3());
        putAttrs();
        break;
    case 9:
        if (opendatasource())
            for (TSourceToken* t : {opendatasource()->token1, opendatasource()->token2, opendatasource()->token3,
                                    opendatasource()->token4, opendatasource()->token5, opendatasource()->token6})
                put(t);
        // The three dots are written even when their tokens are missing, so a left-out database or
        // schema still keeps its position.
        s += stDot1() ? Text(stDot1(), pretty) : u".";
        put(DatabaseNameToken());
        s += stDot2() ? Text(stDot2(), pretty) : u".";
        put(FSchemaNameToken);
        s += stDot3() ? Text(stDot3(), pretty) : u".";
        put(FObjectNameToken);
        break;
    default:  // -1 and 0
        put(relname);
        put(TokenSep());
        putAttrs();
        break;
    }
    return s;
}

// Builds the text from the role tokens, from the inside out: column and members first, then
// object, schema, database and server are put in front.
std::u16string TLz_Attr::ResolvedText()
{
    // The written separator is reused for the column's members and after the schema, so a DB2 name
    // with -> or .. keeps it; a name without one gets a plain dot.
    const std::u16string sep = TokenSep() ? TokenSep()->SourceCode : std::u16string(u".");
    std::u16string s;
    if (FColumnNameToken) {
        s = FColumnNameToken->SourceCode;
        // The second property and second method are written only behind a first property. A DB2
        // c..p..m() has c as column, p as property and m as second method, and comes out in that
        // order.
        if (ObjectPropertyNameToken()) {
            s += sep + ObjectPropertyNameToken()->SourceCode;
            if (ObjectProperty2NameToken())
                s += sep + ObjectProperty2NameToken()->SourceCode;
            if (ObjectMethod2NameToken())
                s += sep + ObjectMethod2NameToken()->SourceCode;
        } else if (ObjectMethodNameToken()) {
            s += sep + ObjectMethodNameToken()->SourceCode;
        }
    } else if (TSourceToken* misc = MiscToken()) {
        s = misc->SourceCode;
    }
    // With a column the object goes in front of it. Without one the object is the whole text so
    // far and replaces a miscellaneous token's text.
    if (FObjectNameToken)
        s = FColumnNameToken ? FObjectNameToken->SourceCode + u"." + s : FObjectNameToken->SourceCode;
    // The outer levels are nested: the database is written only with a schema, and the server only
    // with a database.
    if (FSchemaNameToken) {
        s = FSchemaNameToken->SourceCode + sep + s;
        if (DatabaseNameToken()) {
            s = DatabaseNameToken()->SourceCode + u"." + s;
            if (ServerNameToken())
                s = ServerNameToken()->SourceCode + u"." + s;
        }
    }
    if (opendatasource()) {
        std::u16string head;
        for (TSourceToken* t : {opendatasource()->token1, opendatasource()->token2, opendatasource()->token3,
                                opendatasource()->token4, opendatasource()->token5, opendatasource()->token6})
            head += Text(t, false);
        // Each missing level leaves its dot. With neither database nor schema, the call followed
        // by table t gets two dots here and one more below: call...t.
        if (!DatabaseNameToken())
            head += u".";
        if (!FSchemaNameToken)
            head += u".";
        s = head + u"." + s;
    }
    return s;
}

// A stored text wins over everything else and is returned as it is, without the link or sort word
// being added.
std::u16string TLz_Attr::GetAsText()
{
    if (!StoredText().empty())
        return StoredText();
    // A status below 0 marks a name whose roles cannot be relied on, as the failing
    // classifications set it; its text comes from the form. Status 0 and 1 both use the roles.
    std::u16string s = AttrStatusType < 0 ? FormText(false) : ResolvedText();
    if (dblinkToken())
        s += dblinkToken()->SourceCode;
    if (dblink())
        s += dblink()->AsText();
    if (sortToken())
        s += u" " + sortToken()->SourceCode;
    return s;
}

// Applies the marking an end walk would leave behind without doing the walk. A database link that
// already knows its end is not marked again.
void TLz_Attr::MarkAsEndWalked()
{
    MarkFunctionName();
    if (dblink() && !dblink()->KnownEndToken())
        dblink()->MarkAsEndWalked();
}

// Returns the one token whose source text equals the whole plain text, or null when more than one
// piece would be joined. Its tests mirror GetAsText and ResolvedText and have to change with them.
TSourceToken* TLz_Attr::SoleTextToken() const
{
    if (!StoredText().empty() || dblinkToken() || dblink() || sortToken())
        return nullptr;
    // An unresolved name qualifies only as a single word; the other forms write dots or parts as
    // well.
    if (AttrStatusType < 0)
        return AttrFormType == 1 ? relname : nullptr;
    // The resolved form: one role token and nothing joined to it.
    if (FSchemaNameToken || opendatasource())
        return nullptr;
    // A column stands alone only without an object in front and without a property or method
    // behind it.
    if (FColumnNameToken)
        return FObjectNameToken || ObjectPropertyNameToken() || ObjectMethodNameToken() ? nullptr : FColumnNameToken;
    return FObjectNameToken ? FObjectNameToken : MiscToken();
}

std::u16string TLz_Attr::GetAsPrettyText()
{
    std::u16string s = FormText(true);
    if (dblinkToken())
        s += dblinkToken()->AsPrettyText();
    if (dblink())
        s += dblink()->AsPrettyText();
    if (sortToken())
        s += u" " + sortToken()->AsPrettyText();
    return s;
}

std::u16string TLz_Attr::GetAsXmlText()
{
    std::u16string s = u"<attr>";
    // Starts each piece on a line of its own by ending the text so far with a line break first.
    auto add = [&](const std::u16string& piece) {
        s = EnsureTrailingLineBreak(s);
        s += piece;
    };
    if (relname)
        add(relname->AsXmlText());
    if (opendatasource()) {
        std::u16string line;
        for (TSourceToken* t : {opendatasource()->token1, opendatasource()->token2, opendatasource()->token3,
                                opendatasource()->token4, opendatasource()->token5, opendatasource()->token6})
            line += Text(t, false);
        add(line);
    }
    if (TokenSep())
        add(TokenSep()->AsXmlText());
    for (int i = 0; i < AttrCount(); ++i) {
        TSourceToken* t = AttrToken(i);
        if (i > 0 && t) {
            // Same choice of separator as in FormText, except that a missing stDot() writes
            // nothing.
            if (t->TokenBefore())
                add(t->TokenBefore()->AsXmlText());
            else if (t->TokenType != ttDot && stDot())
                add(stDot()->AsXmlText());
        }
        if (t)
            add(t->AsXmlText());
    }
    if (dblinkToken())
        add(dblinkToken()->AsXmlText());
    if (dblink())
        add(dblink()->AsXmlText());
    add(u"</attr>");
    return s;
}

// The parts of a name in text order, the order every walk visits them in.
template <class F>
void TLz_Attr::ForEachPart(F&& f)
{
    // Missing parts are passed on as null, for example a sort token the name does not have, so a
    // callback must accept null.
    auto attrParts = [&] {
        for (int i = 0; i < AttrCount(); ++i) {
            TSourceToken* t = AttrToken(i);
            if (i > 0 && t) {
                if (t->TokenBefore())
                    f(t->TokenBefore());
                else if (t->TokenType != ttDot)
                    f(stDot());
            }
            f(t);
        }
    };
    // Words written before the name (T-SQL's NEXT VALUE FOR sequence) come first.
    if (HasRawTokens()) {
        // Raw tokens count as leading words only when they stand before this token in the same
        // list. A name with neither relname nor parts passes none of them on.
        const TSourceToken* first = relname ? relname : (AttrCount() > 0 ? AttrToken(0) : nullptr);
        // Read in place: asking for the list would make one for a name's lone raw token.
        for (int i = 0; i < RawTokenCount(); ++i)
            if (TSourceToken* t = RawToken(i); first && t->Container == first->Container && t->posinlist < first->posinlist)
                f(t);
    }
    // The order of the calls is the text order and must match FormText: GetStartToken and
    // GetEndToken take the first and last tokens they meet here.
    switch (AttrFormType) {
    case 1:
        f(relname);
        f(sortToken());
        break;
    case 2:
        f(stDot1());
        f(relname);
        break;
    case 3:
        f(stDot1());
        f(relname);
        f(stDot2());
        attrParts();
        break;
    case 4:
        f(stDot1());
        f(stDot2());
        attrParts();
        break;
    case 5:
    case 7:
        f(relname);
        f(stDot1());
        f(stDot2());
        attrParts();
        break;
    case 6:
        f(relname);
        f(stDot1());
        f(stDot2());
        f(stDot3());
        attrParts();
        break;
    case 8:
        f(relname);
        f(stDot1());
        f(stRelName2());
        f(stDot2());
        f(stDot3());
        attrParts();
        break;
    case 9:
        if (opendatasource())
            for (TSourceToken* t : {opendatasource()->token1, opendatasource()->token2, opendatasource()->token3,
                                    opendatasource()->token4, opendatasource()->token5, opendatasource()->token6})
                f(t);
        f(stDot1());
        f(DatabaseNameToken());
        f(stDot2());
        f(FSchemaNameToken);
        f(stDot3());
        f(FObjectNameToken);
        break;
    default:  // -1 and 0
        f(relname);
        f(TokenSep());
        attrParts();
        f(sortToken());
        break;
    }
    // This is the link as a single token. A link that is a node of its own is not passed here;
    // Iterate visits it afterwards.
    f(dblinkToken());
}

// A function call's name is marked a function whenever the name is walked (the call flags it
// as its name when walked itself): resolution may have given its last part another kind, and
// the casing and the markup read the function kind.
void TLz_Attr::MarkFunctionName()
{
    if (!isfuncname)
        return;
    // These forms are left as they are, so a function name of a single word keeps the kind its
    // token already has.
    switch (AttrFormType) {
    case 1:
    case 2:
    case 9:
        return;
    default:
        break;
    }
    // Only the last part names the function: in s.f() the f is marked and s is not. Without parts,
    // relname is marked for forms -1 and 0.
    if (AttrCount() > 0) {
        if (TSourceToken* last = AttrToken(AttrCount() - 1))
            last->DBObjType = ttObjFunction;
    } else if (relname && (AttrFormType < 3 || AttrFormType > 8)) {
        relname->DBObjType = ttObjFunction;
    }
}

void TLz_Attr::Iterate(TLzVisitorAbs* pVisitor)
{
    // The kind is set before the first token is visited, so a visitor that reads DBObjType already
    // sees the function kind.
    LzIterateFrame(pVisitor, this, [&] {
        MarkFunctionName();
        ForEachPart([&](TSourceToken* t) { LzVisit(t, pVisitor); });
        LzVisit(dblink(), pVisitor);
    });
}

// The bounds come from the parts themselves, as the token walk would find them: the first part
// in a token list, and the last solid such part (else that first one). A database link that is a
// name of its own is walked instead, so its own known bounds are honoured as before. Either way
// the name is marked as the walk marks it.
TSourceToken* TLz_Attr::GetStartToken()
{
    // A start found earlier is final. Resolving the name again does not move it.
    if (FStartToken)
        return FStartToken;
    if (dblink())
        return TLz_Node::GetStartToken();
    MarkFunctionName();
    // A token without a Container stands in no token list, as a made-up one does, and cannot be a
    // bound; the full walk then looks for the first part that can.
    if (TSourceToken* first = PlainFirstPart(); first && first->Container) {
        FStartToken = first;
    } else {
        ForEachPart([&](TSourceToken* t) {
            if (!FStartToken && t && t->Container)
                FStartToken = t;
        });
    }
    // Set only when a token was found, so a name whose tokens are in no list yet is searched again
    // on the next call.
    FStartWalked = FStartToken != nullptr;
    return FStartToken;
}

TSourceToken* TLz_Attr::GetEndToken()
{
    if (FEndToken)
        return FEndToken;
    if (dblink())
        return TLz_Node::GetEndToken();
    MarkFunctionName();
    // A solid last part of a plain name is the last solid part the walk would meet.
    if (TSourceToken* last = PlainLastPart(); last && last->Container && last->IsSolidToken())
        return FEndToken = last;
    ForEachPart([&](TSourceToken* t) {
        // A token that is not solid is taken only while nothing has been found; after that only
        // solid ones move the end forward.
        if (t && t->Container && (!FEndToken || t->IsSolidToken()))
            FEndToken = t;
    });
    return FEndToken;
}

// A plain name (one part, or a dotted name) with none of the rare parts and no words before it
// walks relname first and its last written part last: most names are such, and their bounds
// need no walk.
bool TLz_Attr::IsPlainForm() const
{
    // The mere existence of the rare record rules the short cut out, even if its fields are empty.
    // That costs a walk but cannot give a wrong bound.
    return !FRare && (AttrFormType == 1 || AttrFormType <= 0) && !HasRawTokens();
}

TSourceToken* TLz_Attr::PlainFirstPart() const { return IsPlainForm() ? relname : nullptr; }

TSourceToken* TLz_Attr::PlainLastPart() const
{
    if (!IsPlainForm())
        return nullptr;
    return AttrFormType == 1 || PartCount() == 0 ? relname : AttrToken(PartCount() - 1);
}

// ---------------------------------------------------------------------------------------------
// Resolution

void TLz_Attr::doParse(TLzNodeStatement* pSql, TLz_Node* Sender, TLzOwnerLocation pLocation)
{
    // A name the grammar marked parts of already asked the statement it was parsed for, whose
    // outermost statement is the resolving statement's too.
    if (FPartLinks == kPartLinksUnknown)
        FPartLinks = !pSql || pSql->KeepsNameLinks() ? kPartLinksKept : kPartLinksLeft;
    // The context lives on the stack for the length of this call. The helpers below read
    // statement, sender and location through FResolving and must not keep the pointer.
    const TLzAttrResolving resolving{pSql, Sender, pLocation};
    const TLzAttrResolving* const outer = FResolving;
    // The previous context is put back by the destructor on every way out, an exception included,
    // so a nested doParse on the same name returns to the outer one's values.
    FResolving = &resolving;
    struct TRestore {
        TLz_Attr* name;
        const TLzAttrResolving* outer;
        ~TRestore() { name->FResolving = outer; }
    } restore{this, outer};
    Location = pLocation;
    // Must come before Resolve: both roads switch on the form and would assign no roles to a name
    // still at -1.
    SetAttrTypeDirectly();
    Resolve(pSql, pLocation);
}

void TLz_Attr::Resolve(TLzNodeStatement* pSql, TLzOwnerLocation pLocation)
{
    // Gives the kind the location asks for, unless the last token is already marked as a function:
    // a table position can hold a call, which must be reported as a function.
    auto giveKind = [&](TDBObjType k) {
        TSourceToken* last = GetLastToken();
        ResolveAsObjectName(last && last->DBObjType == ttObjFunction ? ttObjFunction : k);
    };
    // These locations fix the kind of object by themselves. The others fall through and are
    // decided by vendor and by the last token.
    switch (pLocation) {
    case eltable:
    case elaltertable:
    case elcreatetable:
    case eldroptable:
    case elcreatetriggerTableName:
    case eltruncatetable:
    case elForeignKeyRefTable:
    case elMssqlBulkInsert:
        giveKind(ttObjTable);
        return;
    case elOracleCommentMaterializedView:
        ResolveAsObjectName(ttobjMaterializedView);
        return;
    case eldropview:
    case elCreateView:
        ResolveAsObjectName(ttObjView);
        return;
    case eldropIndex:
        ResolveAsObjectName(ttObjIndex);
        return;
    case elcreatetriggerTriggerName:
        ResolveAsObjectName(ttObjTrigger);
        return;
    case elColumnMethod:
        ResolveAsColumnRef();
        return;
    default:
        break;
    }
    // In T-SQL the target of INTO is a table. For other vendors the name goes on to the general
    // rule below, where a variable ends as the miscellaneous token.
    if (pLocation == elintoclause && (pSql ? pSql->StmtVendor() : DBVendor()) == DbVMssql) {
        ResolveAsObjectName(ttObjTable);
        return;
    }
    // A name that ends in a function is an object with qualifiers; what remains is read as a
    // column reference.
    TSourceToken* last = GetLastToken();
    if (last && last->DBObjType == ttObjFunction)
        ResolveAsObjectName(ttObjFunction);
    else
        ResolveAsColumnRef();
}

// Events are sent in the name of the calling node only when it is a field of the model, otherwise
// in the name of this node. TableSender does the same for tables.
TLz_Node* TLz_Attr::FieldSender()
{
    if (ResolvingSender() && ResolvingSender()->ModelKind() == TLzModelKind::Field)
        return ResolvingSender();
    return this;
}

TLz_Node* TLz_Attr::TableSender()
{
    if (ResolvingSender() && ResolvingSender()->ModelKind() == TLzModelKind::Table)
        return ResolvingSender();
    return this;
}

// Asks the statement whether the token names one of its tables or aliases. Without a statement the
// answer is false, so the column road then falls back to its other readings.
bool TLz_Attr::TableTest(TSourceToken* t)
{
    return ResolvingSql() && t && ResolvingSql()->TableOrTableAlias(t, ResolvingLocation(), ResolvingSender());
}

void TLz_Attr::MarkLocation(TSourceToken* t)
{
    if (t)
        t->Location = ResolvingLocation();
}

// Links two neighbouring levels in both directions, as schema and table in s.t. It does nothing
// when either is null, so callers may pass levels that were not written.
void TLz_Attr::Chain(TSourceToken* qualifier, TSourceToken* qualified)
{
    if (!qualifier || !qualified)
        return;
    // The statement may put off the downward link to the related tokens; the upward link to the
    // parent is set here regardless.
    if (!ResolvingSql() || !ResolvingSql()->DefersRelation(qualifier, qualified))
        qualifier->RelatedTokens()->Add(qualified);
    qualified->SetParentToken(qualifier);
}

void TLz_Attr::ReportFunction(TSourceToken* t, TLz_Node* sender)
{
    if (ResolvingSql() && t)
        ResolvingSql()->DoOnFunctionTokenEvent(sender, t, ResolvingLocation());
}

// Turns the kind into the matching statement event. Kinds without a case, such as an index or a
// materialized view, are marked on the token but raise no event.
void TLz_Attr::ReportObject(TSourceToken* t, TDBObjType k, TLz_Node* sender)
{
    if (!ResolvingSql() || !t)
        return;
    switch (k) {
    case ttObjTable:
    case ttobjTableTemp:
    case ttobjTableVar:
        ResolvingSql()->DoOnTableTokenEvent(sender, t, false);
        break;
    case ttObjTrigger:
        ResolvingSql()->DoOnTriggerTokenEvent(sender, t, ResolvingLocation());
        break;
    case ttObjView:
        ResolvingSql()->DoOnViewTokenEvent(sender, t);
        break;
    case ttobjSequence:
        ResolvingSql()->DoOnSequenceTokenEvent(sender, t);
        break;
    case ttobjPackage:
        ResolvingSql()->DoOnPackageTokenEvent(sender, t);
        break;
    case ttObjFunction:
        // A function is reported with the resolving sender and not with the one passed in, as the
        // direct calls of ReportFunction on the object road do.
        ReportFunction(t, ResolvingSender());
        break;
    default:
        break;
    }
}

// The object road: the last part names the object and everything before it is a qualifier.
void TLz_Attr::ResolveAsObjectName(TDBObjType objectType)
{
    AttrDBObjectType = 2;
    // Set before the form is handled, because KindForms may overwrite it with -1 when the number
    // of parts does not fit the form.
    AttrStatusType = 0;
    switch (AttrFormType) {
    case 1:
        KindSingle(objectType);
        break;
    // Behind OPENDATASOURCE the object is marked and reported as a table whatever kind was asked
    // for. Its role tokens are only read here, so they must be set before.
    case 9:
        if (FObjectNameToken) {
            FObjectNameToken->DBObjType = ttObjTable;
            MarkLocation(FObjectNameToken);
            if (ResolvingSql())
                ResolvingSql()->DoOnTableTokenEvent(TableSender(), FObjectNameToken, false);
        }
        break;
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        KindForms(objectType);
        break;
    default:
        break;
    }
}

// The column road: the name is read as a column with optional qualifiers and members.
void TLz_Attr::ResolveAsColumnRef()
{
    AttrDBObjectType = 1;
    AttrStatusType = 0;
    switch (AttrFormType) {
    case 0:
        ClassifyDotted();
        break;
    case 1:
        ClassifySingle();
        break;
    case 2:
        // A leading dot with a single word gives no column role; the status makes GetAsText write
        // the name by its form.
        AttrStatusType = -1;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        ClassifyForms();
        break;
    default:
        break;
    }
}

void TLz_Attr::KindSingle(TDBObjType k)
{
    if (!relname)
        return;
    // The vendor matters only for T-SQL's table variables and temporary tables: asked there.
    auto isMssql = [this] { return (ResolvingSql() ? ResolvingSql()->StmtVendor() : DBVendor()) == DbVMssql; };
    TLz_Node* sender = TableSender();
    // A T-SQL variable such as @t is a table variable only where a table node asks or in an INTO
    // clause. Elsewhere none of the branches below takes it, unless it is marked as a function.
    if (relname->TokenType == ttSqlVar && (sender != this || ResolvingLocation() == elintoclause) && isMssql()) {
        relname->DBObjType = ttobjTableVar;
        SetObjectNameToken(relname);
        MarkLocation(relname);
        if (ResolvingSql())
            ResolvingSql()->DoOnTableTokenEvent(sender, relname, false);
        return;
    }
    if (relname->DBObjType == ttObjFunction) {
        SetObjectNameToken(relname);
        ReportFunction(relname, ResolvingSender());
        return;
    }
    // Only a word without a kind is given one. A word marked earlier as something else keeps its
    // mark and raises no event here.
    if (relname->DBObjType == ttObjUnknown && relname->TokenType != ttSqlVar) {
        TDBObjType kind = k;
        // In T-SQL #tmp becomes a temporary table even if a plain table was asked for; in other
        // dialects the same word gets the kind asked for.
        if (!relname->SourceCode.empty() && relname->SourceCode[0] == u'#' && isMssql())
            kind = ttobjTableTemp;
        relname->DBObjType = kind;
        SetObjectNameToken(relname);
        MarkLocation(relname);
        // A temporary table is reported with its own kind; the trigger test looks at the kind
        // asked for. Other kinds are only marked.
        if (kind == ttObjTable || kind == ttobjTableTemp || kind == ttObjView)
            ReportObject(relname, kind, sender);
        else if (k == ttObjTrigger)
            ReportObject(relname, ttObjTrigger, sender);
    }
}

// The schema is set and reported before the object, so a listener hears of the qualifier first.
// The two wider versions below put the database and then the server in front in the same way.
void TLz_Attr::AssignSchemaObject(TSourceToken* schema, TSourceToken* object, TDBObjType k)
{
    SetSchemaNameToken(schema);
    if (ResolvingSql() && schema)
        ResolvingSql()->DoOnSchemaTokenEvent(this, schema, ResolvingLocation());
    SetObjectNameToken(object);
    Chain(schema, object);
    if (!object)
        return;
    // A function keeps its kind instead of taking k, and its location is not marked here.
    if (object->DBObjType == ttObjFunction) {
        ReportFunction(object, ResolvingSender());
        return;
    }
    object->DBObjType = k;
    MarkLocation(object);
    // Only a table may be reported in the name of the calling table node; other objects are
    // reported by this name.
    ReportObject(object, k, k == ttObjTable ? TableSender() : this);
}

void TLz_Attr::AssignDatabaseSchemaObject(TSourceToken* db, TSourceToken* schema, TSourceToken* object, TDBObjType k)
{
    SetDatabaseNameToken(db);
    if (ResolvingSql() && db)
        ResolvingSql()->DoOnDatabaseTokenEvent(this, db, ResolvingLocation());
    Chain(db, schema);
    AssignSchemaObject(schema, object, k);
}

void TLz_Attr::AssignServerDatabaseSchemaObject(TSourceToken* srv, TSourceToken* db, TSourceToken* schema,
                                                TSourceToken* object, TDBObjType k)
{
    SetServerNameToken(srv);
    if (ResolvingSql() && srv)
        ResolvingSql()->DoOnServerTokenEvent(this, srv, ResolvingLocation());
    Chain(srv, db);
    AssignDatabaseSchemaObject(db, schema, object, k);
}

void TLz_Attr::KindForms(TDBObjType k)
{
    const int n = AttrCount();
    const TDbVendor vendor = ResolvingSql() ? ResolvingSql()->StmtVendor() : DBVendor();
    TSourceToken* a0 = AttrToken(0);
    TSourceToken* a1 = AttrToken(1);
    TSourceToken* a2 = AttrToken(2);
    const std::u16string_view sep = TokenSep() ? TokenSep()->SourceCode.view() : std::u16string_view();
    auto fail = [&] { AttrStatusType = -1; };
    switch (AttrFormType) {
    case 0:
        if (n == 1) {
            // In DB2, c->m() or c..m() is a method call on a column and not a function in a
            // schema, so relname becomes the column.
            if (vendor == DbVDB2 && a0->DBObjType == ttObjFunction && (sep == u"->" || sep == u"..")) {
                SetColumnNameToken(relname);
                SetObjectMethodNameToken(a0);
                ReportFunction(a0, ResolvingSender());
            } else {
                AssignSchemaObject(relname, a0, k);
            }
        } else if (n == 2) {
            // Here c..p..m() gives column c, property p and second method m. Any other three-word
            // name is read as database, schema and object.
            if (vendor == DbVDB2 && a1->DBObjType == ttObjFunction && sep == u"..") {
                SetColumnNameToken(relname);
                SetObjectPropertyNameToken(a0);
                SetObjectMethod2NameToken(a1);
                ReportFunction(a1, ResolvingSender());
            } else {
                AssignDatabaseSchemaObject(relname, a0, a1, k);
            }
        } else if (n == 3) {
            AssignServerDatabaseSchemaObject(relname, a0, a1, a2, k);
        }
        break;
    case 2:
        AssignSchemaObject(GetDefaultSchemaToken(), relname, ttObjTable);
        break;
    case 3:
        // The number of parts decides what relname is: in .s.t it is the schema, in .d.s.t it is
        // the database and the server is the level left out.
        if (n == 1)
            AssignDatabaseSchemaObject(GetDefaultDatabaseToken(), relname, a0, k);
        else if (n == 2)
            AssignServerDatabaseSchemaObject(GetDefaultServerToken(), relname, a0, a1, k);
        else
            fail();
        break;
    case 4:
        // Both leading levels are empty: ..t lacks database and schema, while ..s.t lacks server
        // and database.
        if (n == 1)
            AssignDatabaseSchemaObject(GetDefaultDatabaseToken(), GetDefaultSchemaToken(), a0, k);
        else if (n == 2)
            AssignServerDatabaseSchemaObject(GetDefaultServerToken(), GetDefaultDatabaseToken(), a0, a1, k);
        else
            fail();
        break;
    case 5:
    case 7:
        // relname is the database in d..t but the server in v..s.t, where the gap stands for the
        // database.
        if (n == 1)
            AssignDatabaseSchemaObject(relname, GetDefaultSchemaToken(), a0, k);
        else if (n == 2)
            AssignServerDatabaseSchemaObject(relname, GetDefaultDatabaseToken(), a0, a1, k);
        else
            fail();
        break;
    case 6:
        if (n == 1)
            AssignServerDatabaseSchemaObject(relname, GetDefaultDatabaseToken(), GetDefaultSchemaToken(), a0, k);
        else
            fail();
        break;
    case 8:
        if (n == 1)
            AssignServerDatabaseSchemaObject(relname, stRelName2(), GetDefaultSchemaToken(), a0, k);
        else
            fail();
        break;
    default:
        break;
    }
}

// One word is a column unless it is a variable, a bind variable, a question mark or already has a
// kind. Those become the miscellaneous token, which still supplies the text but is not reported as
// a field.
void TLz_Attr::ClassifySingle()
{
    if (!relname)
        return;
    if (relname->DBObjType == ttObjUnknown && relname->TokenType != ttSqlVar && relname->TokenType != ttBindVar &&
        relname->TokenType != ttQuestionSign) {
        SetColumnNameToken(relname);
        MarkLocation(relname);
        if (ResolvingSql())
            ResolvingSql()->DoOnFieldTokenEvent(FieldSender(), relname, nullptr, false);
    } else {
        SetMiscToken(relname);
    }
}

// Sets, reports and chains each level that is given, outermost first, and skips those passed as
// null. S is the sender of the column event only; the qualifiers are reported by this name.
void TLz_Attr::AssignColumn(TSourceToken* srv, TSourceToken* db, TSourceToken* schema, TSourceToken* table,
                            TSourceToken* column, TSourceToken* member, TLz_Node* S)
{
    if (srv) {
        SetServerNameToken(srv);
        if (ResolvingSql())
            ResolvingSql()->DoOnServerTokenEvent(this, srv, ResolvingLocation());
        Chain(srv, db);
    }
    if (db) {
        SetDatabaseNameToken(db);
        if (ResolvingSql())
            ResolvingSql()->DoOnDatabaseTokenEvent(this, db, ResolvingLocation());
        Chain(db, schema);
    }
    if (schema) {
        SetSchemaNameToken(schema);
        if (ResolvingSql())
            ResolvingSql()->DoOnSchemaTokenEvent(this, schema, ResolvingLocation());
        Chain(schema, table);
    }
    if (table) {
        SetObjectNameToken(table);
        MarkLocation(table);
        // The table is not chained to the column here; the column event below carries it as its
        // table argument.
        if (ResolvingSql())
            ResolvingSql()->DoOnTableTokenEvent(this, table, false);
    }
    if (column) {
        SetColumnNameToken(column);
        MarkLocation(column);
        if (ResolvingSql())
            ResolvingSql()->DoOnFieldTokenEvent(S, column, table, false);
    }
    if (member) {
        // The member's own mark decides between method and property: in t.c.m() the m is a method,
        // in t.c.p the p is a property.
        if (member->DBObjType == ttObjFunction) {
            SetObjectMethodNameToken(member);
            member->DBObjType = ttObjFunction;
            ReportFunction(member, ResolvingSender());
        } else {
            SetObjectPropertyNameToken(member);
        }
    }
}

// Reads the words as [server.]database.schema.function. Database and schema are set even when
// null, which clears what an earlier resolution left.
void TLz_Attr::AssignQualifiedFunction(TSourceToken* srv, TSourceToken* db, TSourceToken* schema, TSourceToken* fn,
                                       TLz_Node* S)
{
    if (srv) {
        SetServerNameToken(srv);
        if (ResolvingSql())
            ResolvingSql()->DoOnServerTokenEvent(this, srv, ResolvingLocation());
        Chain(srv, db);
    }
    SetDatabaseNameToken(db);
    if (ResolvingSql() && db)
        ResolvingSql()->DoOnDatabaseTokenEvent(this, db, ResolvingLocation());
    Chain(db, schema);
    SetSchemaNameToken(schema);
    if (ResolvingSql() && schema)
        ResolvingSql()->DoOnSchemaTokenEvent(this, schema, ResolvingLocation());
    Chain(schema, fn);
    SetObjectNameToken(fn);
    if (fn)
        fn->DBObjType = ttObjFunction;
    ReportFunction(fn, S);
}

// Reads the name by the number of its parts. Where several readings fit, those with a qualifier
// the statement knows as a table are tried before the guesses, so the order of the tests matters.
void TLz_Attr::ClassifyDotted()
{
    const int n = AttrCount();
    // Most dotted names are a qualifier and a column: the vendor and the separator are asked
    // only where the answer depends on them, and the parts past the first where there are some.
    auto vendorOf = [this] { return ResolvingSql() ? ResolvingSql()->StmtVendor() : DBVendor(); };
    auto sepOf = [this] { return TokenSep() ? TokenSep()->SourceCode.view() : std::u16string_view(); };
    TLz_Node* F = FieldSender();
    TSourceToken* r = relname;
    TSourceToken* t1 = AttrToken(0);
    if (n == 1) {
        // t.c with t a table or alias of the statement is the plain case and ends here.
        if (TableTest(r)) {
            AssignColumn(nullptr, nullptr, nullptr, r, t1, nullptr, F);
            return;
        }
        // A function behind an unknown qualifier goes to the end of this block as schema and
        // function. At elColumnMethod the qualifier is a column, so such a function stays in here.
        if (t1->DBObjType != ttObjFunction || ResolvingLocation() == elColumnMethod) {
            // At these locations the qualifier can only be a table, as in COMMENT ON COLUMN
            // emp.name, though no table list of the statement has it.
            if (ResolvingLocation() == elmssqlupdatetext || ResolvingLocation() == elOracleCommentColumn) {
                r->DBObjType = ttObjTable;
                SetObjectNameToken(r);
                MarkLocation(r);
                if (ResolvingSql())
                    ResolvingSql()->DoOnTableTokenEvent(this, r, true);
                SetColumnNameToken(t1);
                MarkLocation(t1);
                if (ResolvingSql())
                    ResolvingSql()->DoOnFieldTokenEvent(F, t1, r, true);
                return;
            }
            // :new.col and :old.col inside a trigger are columns of the trigger's table.
            const TDbVendor vendor = vendorOf();
            TSourceToken* triggerTable = nullptr;
            if (vendor == DbVOracle && r->TokenType == ttBindVar && ResolvingSql() &&
                (LzLowerCase(r->SourceCode) == u":new" || LzLowerCase(r->SourceCode) == u":old") &&
                ResolvingSql()->InTrigger(triggerTable)) {
                // The object token stays :new or :old, so the text reads as written, while the
                // field event names the trigger's table.
                SetObjectNameToken(r);
                SetColumnNameToken(t1);
                ResolvingSql()->DoOnFieldTokenEvent(F, t1, triggerTable, true);
                return;
            }
            // p.x inside subprogram (or block) p: x is one of its parameters or variables.
            if (vendor == DbVOracle && ResolvingSql() && ResolvingSql()->IsEnclosingSubprogramName(r)) {
                // Neither the subprogram name nor its variable is reported: x must not show up as
                // a column of some table.
                r->DBObjType = ttObjFunction;
                SetObjectNameToken(r);
                SetColumnNameToken(t1);
                t1->DBObjType = ttobjParameter;
                return;
            }
            // In s.nextval the s is the sequence; nextval takes the column role so that the text
            // keeps both words, but no field event is raised.
            if (vendor == DbVOracle && (t1->TokenCode == kCodeNextval || t1->TokenCode == kCodeCurrval)) {
                r->DBObjType = ttobjSequence;
                SetObjectNameToken(r);
                SetColumnNameToken(t1);
                t1->DBObjType = ttobjSequenceVal;
                if (ResolvingSql())
                    ResolvingSql()->DoOnSequenceTokenEvent(F, r);
                return;
            }
            // No table, trigger record, subprogram or sequence fits, so the first word is read as
            // a column and the second as its member.
            SetColumnNameToken(r);
            MarkLocation(r);
            if (ResolvingSql())
                ResolvingSql()->DoOnFieldTokenEvent(F, r, nullptr, false);
            const std::u16string_view sep = sepOf();
            // Behind -> or .. in DB2 the member is stored as a property even when it is marked as
            // a function.
            const bool db2Member = vendor == DbVDB2 && (sep == u"->" || sep == u"..");
            if (t1->DBObjType == ttObjFunction && !db2Member) {
                SetObjectMethodNameToken(t1);
                t1->DBObjType = ttObjFunction;
                ReportFunction(t1, ResolvingSender());
            } else {
                SetObjectPropertyNameToken(t1);
            }
            return;
        }
        // What is left is f() behind a word that is no known table: the word is taken as the
        // schema.
        SetSchemaNameToken(r);
        if (ResolvingSql())
            ResolvingSql()->DoOnSchemaTokenEvent(this, r, ResolvingLocation());
        SetObjectNameToken(t1);
        Chain(r, t1);
        ReportFunction(t1, ResolvingSender());
        return;
    }
    // Parts the name does not have come back as null; the branches below use only those that their
    // count covers.
    TSourceToken* t2 = AttrToken(1);
    TSourceToken* t3 = AttrToken(2);
    TSourceToken* t4 = AttrToken(3);
    TSourceToken* t5 = AttrToken(4);
    const TDbVendor vendor = vendorOf();
    if (n == 2) {
        // DB2's c..p..q is a column with two nested properties. It is tested before the table
        // readings, and its parts get no location mark.
        if (vendor == DbVDB2 && sepOf() == u"..") {
            SetColumnNameToken(r);
            if (ResolvingSql())
                ResolvingSql()->DoOnFieldTokenEvent(F, r, nullptr, false);
            SetObjectPropertyNameToken(t1);
            SetObjectProperty2NameToken(t2);
            return;
        }
        // For a.b.c the middle word is tried first: if b is a table the name is schema, table,
        // column; if only a is one, it is table, column, member.
        if (TableTest(t1)) {
            AssignColumn(nullptr, nullptr, r, t1, t2, nullptr, F);
        } else if (TableTest(r)) {
            AssignColumn(nullptr, nullptr, nullptr, r, t1, t2, F);
        } else if (t2->DBObjType == ttObjFunction) {
            // With no table found, a trailing function makes the words database, schema and
            // function.
            AssignQualifiedFunction(nullptr, r, t1, t2, ResolvingSender());
        } else if (vendor == DbVOracle && (t2->TokenCode == kCodeNextval || t2->TokenCode == kCodeCurrval)) {
            // The column role goes to nextval or currval first; then s.seq is assigned as schema
            // and sequence, which marks and reports the sequence.
            SetColumnNameToken(t2);
            AssignSchemaObject(r, t1, ttobjSequence);
        } else {
            // COMMENT ON COLUMN s.t.c leaves no doubt about t, so it is marked as a table.
            // Elsewhere the same reading is a guess, and status 1 records that no known table
            // confirmed it.
            if (ResolvingLocation() == elOracleCommentColumn)
                t1->DBObjType = ttObjTable;
            else
                AttrStatusType = 1;
            AssignColumn(nullptr, nullptr, r, t1, t2, nullptr, F);
        }
        return;
    }
    if (n == 3) {
        // Same order for four words: d.s.t.c is preferred, then s.t.c.m, then a function with
        // server, database and schema. The first reading also serves as the guess with status 1.
        if (TableTest(t2))
            AssignColumn(nullptr, r, t1, t2, t3, nullptr, F);
        else if (TableTest(t1))
            AssignColumn(nullptr, nullptr, r, t1, t2, t3, F);
        else if (t3->DBObjType == ttObjFunction)
            AssignQualifiedFunction(r, t1, t2, t3, F);
        else {
            AttrStatusType = 1;
            AssignColumn(nullptr, r, t1, t2, t3, nullptr, F);
        }
        return;
    }
    if (n == 4) {
        // Five words are v.d.s.t.c, or d.s.t.c.m when only the third word is a known table.
        if (TableTest(t3))
            AssignColumn(r, t1, t2, t3, t4, nullptr, F);
        else if (TableTest(t2))
            AssignColumn(nullptr, r, t1, t2, t3, t4, F);
        else {
            AttrStatusType = 1;
            AssignColumn(r, t1, t2, t3, t4, nullptr, F);
        }
        return;
    }
    if (n == 5) {
        // Six words have a single reading, v.d.s.t.c.m; the table test affects only the status.
        if (!TableTest(t3))
            AttrStatusType = 1;
        AssignColumn(r, t1, t2, t3, t4, t5, F);
    }
}

void TLz_Attr::ClassifyForms()
{
    const int n = AttrCount();
    TLz_Node* F = FieldSender();
    TSourceToken* r = relname;
    TSourceToken* a0 = AttrToken(0);
    TSourceToken* a1 = AttrToken(1);
    TSourceToken* a2 = AttrToken(2);
    TSourceToken* a3 = AttrToken(3);
    auto fail = [&] { AttrStatusType = -1; };
    // Called after AssignColumn: status 1 is set unless the table is known to the statement and
    // its token carries the table kind by then.
    auto mark = [&](TSourceToken* obj) {
        if (!TableTest(obj) || obj->DBObjType != ttObjTable)
            AttrStatusType = 1;
    };
    switch (AttrFormType) {
    case 3:
        if (n == 1) {
            AssignColumn(nullptr, nullptr, GetDefaultSchemaToken(), r, a0, nullptr, F);
        } else if (n == 2) {
            // .a.b.c is schema, table, column when b is a known table, otherwise table, column,
            // member.
            if (TableTest(a0))
                AssignColumn(nullptr, GetDefaultDatabaseToken(), r, a0, a1, nullptr, F);
            else
                AssignColumn(nullptr, nullptr, GetDefaultSchemaToken(), r, a0, a1, F);
        } else if (n == 3) {
            if (TableTest(a1)) {
                AssignColumn(GetDefaultServerToken(), r, a0, a1, a2, nullptr, F);
            } else if (TableTest(a0)) {
                AssignColumn(nullptr, GetDefaultDatabaseToken(), r, a0, a1, a2, F);
            } else {
                // Neither word is a known table: .d.s.t.c is taken as the likeliest reading, and
                // status 1 marks it as a guess.
                AttrStatusType = 1;
                AssignColumn(GetDefaultServerToken(), r, a0, a1, a2, nullptr, F);
            }
        } else if (n == 4) {
            AssignColumn(GetDefaultServerToken(), r, a0, a1, a2, a3, F);
            mark(a1);
        } else {
            fail();
        }
        break;
    case 4:
        // Behind two leading dots a reading is accepted only with a known table. Otherwise no
        // roles are given, and the failing status keeps the text in its written form.
        if (n == 2 && TableTest(a0)) {
            AssignColumn(nullptr, GetDefaultDatabaseToken(), GetDefaultSchemaToken(), a0, a1, nullptr, F);
            mark(a0);
        } else if (n == 3 && TableTest(a1)) {
            AssignColumn(GetDefaultServerToken(), GetDefaultDatabaseToken(), a0, a1, a2, nullptr, F);
            mark(a1);
        } else if (n == 3 && TableTest(a0)) {
            AssignColumn(nullptr, GetDefaultDatabaseToken(), GetDefaultSchemaToken(), a0, a1, a2, F);
            mark(a0);
        } else if (n == 4 && TableTest(a1)) {
            AssignColumn(GetDefaultServerToken(), GetDefaultDatabaseToken(), a0, a1, a2, a3, F);
            mark(a1);
        } else {
            fail();
        }
        break;
    case 5:
    case 7:
        if (n == 2) {
            if (TableTest(a0))
                AssignColumn(nullptr, r, GetDefaultSchemaToken(), a0, a1, nullptr, F);
            else
                fail();
        } else if (n == 3) {
            // Both v..s.t.c and d..t.c.m have this shape. The server reading needs the second part
            // to be a table and the first not to be one; any other outcome takes the database
            // reading.
            if (TableTest(a1) && !TableTest(a0))
                AssignColumn(r, GetDefaultDatabaseToken(), a0, a1, a2, nullptr, F);
            else
                AssignColumn(nullptr, r, GetDefaultSchemaToken(), a0, a1, a2, F);
        } else if (n == 4) {
            AssignColumn(r, GetDefaultDatabaseToken(), a0, a1, a2, a3, F);
            mark(a1);
        } else {
            fail();
        }
        break;
    case 6:
        if (n == 2 || n == 3) {
            // v...t.c, with an optional member as third part. The table's place is fixed by the
            // dots, so the test in mark can only lower the status to 1.
            AssignColumn(r, GetDefaultDatabaseToken(), GetDefaultSchemaToken(), a0, a1, n == 3 ? a2 : nullptr, F);
            mark(a0);
        } else if (n < 2) {
            fail();
        }
        break;
    case 8:
        if (n == 2 || n == 3) {
            AssignColumn(r, stRelName2(), GetDefaultSchemaToken(), a0, a1, n == 3 ? a2 : nullptr, F);
            mark(a0);
        } else if (n < 2) {
            fail();
        }
        break;
    default:
        break;
    }
}

// Lets code outside the class mark what a name ends in; a null name or one without tokens is
// passed over.
void SetAttrLastTokenObjType(TLz_Attr* attr, TDBObjType objType)
{
    if (!attr)
        return;
    TSourceToken* last = attr->GetLastToken();
    if (!last)
        return;
    // UPDATE can be written like a call, as in a trigger's UPDATE(col); its token then keeps its
    // kind and is not marked as a function.
    if (last->TokenCode == kCodeUpdate && objType == ttObjFunction)
        return;
    last->DBObjType = objType;
}
