/*
 * Generates most of the options object by including FmtOptions.def repeatedly with other meanings
 * for LZ_OPT and LZ_OPT_ND: field copy, setters, defaults and descriptor table. Construction
 * creates the highlight elements, then stores the defaults, then creates the word builder; one
 * shared object is built this way during static initialisation. Marking setters record changes in
 * Dirty, which InitDefaultConfig clears at its end. The descriptors call the same getters and
 * setters, so access by name follows the same rules as a direct call. Tab texts and the prefix
 * test prefer the current run's options over the object's own.
 */
#include "core/FmtOpt.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "core/HighlighterAttributes.h"
#include "core/LzConsts.h"
#include "core/LzText.h"
#include "core/WordBuilder.h"

namespace {

// How an option's type travels through the option table.
template <typename T> struct OptTraits {
    // A type without a specialisation below must be an enumeration, and it needs a TLzEnumCount
    // entry in the header or its descriptor does not compile.
    static_assert(std::is_enum_v<T>);
    static constexpr TLzOptionKind kind = TLzOptionKind::Enum;
    static constexpr int count = TLzEnumCount<T>::value;
    static int64_t ToInt(T v) { return static_cast<int64_t>(v); }
    // The cast accepts any number, so a caller of setInt with a stored ordinal has to compare it
    // with enumCount first, as ReadForm does.
    static T FromInt(int64_t v) { return static_cast<T>(v); }
};
template <> struct OptTraits<bool> {
    static constexpr TLzOptionKind kind = TLzOptionKind::Bool;
    static constexpr int count = 0;
    static int64_t ToInt(bool v) { return v ? 1 : 0; }
    static bool FromInt(int64_t v) { return v != 0; }
};
template <> struct OptTraits<int> {
    static constexpr TLzOptionKind kind = TLzOptionKind::Int;
    static constexpr int count = 0;
    static int64_t ToInt(int v) { return v; }
    static int FromInt(int64_t v)
    {
        // Clamps to the 32-bit range before narrowing: 3000000000 becomes 2147483647 instead of
        // wrapping round.
        return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
    }
};
template <> struct OptTraits<char16_t> {
    static constexpr TLzOptionKind kind = TLzOptionKind::Char;
    static constexpr int count = 0;
    static int64_t ToInt(char16_t v) { return v; }
    // Keeps the low 16 bits: 65 gives the letter A, and so does 65601.
    static char16_t FromInt(int64_t v) { return static_cast<char16_t>(v); }
};
// Has no integer conversions, because strings travel through getText and setText.
template <> struct OptTraits<std::u16string> {
    static constexpr TLzOptionKind kind = TLzOptionKind::String;
    static constexpr int count = 0;
};


// Getter and setter are template arguments, so the lambdas capture nothing and convert to the
// descriptor's plain function pointers. The name is kept as a pointer and must live as long as the
// table, as a literal does.
template <typename T, T (TLzFmtOpt::*Get)() const, void (TLzFmtOpt::*Set)(T)>
TLzOptionDescriptor MakeDescriptor(const char* name, bool hasDefault)
{
    using Tr = OptTraits<T>;
    TLzOptionDescriptor d{name, Tr::kind, Tr::count, hasDefault, nullptr, nullptr, nullptr, nullptr};
    // One pair of functions is filled and the other stays nullptr, so a caller must know the kind
    // before calling. The if constexpr also keeps ToInt and FromInt from being compiled for
    // strings, whose traits lack them.
    if constexpr (std::is_same_v<T, std::u16string>) {
        d.getText = [](const TLzFmtOpt& o) -> std::u16string { return (o.*Get)(); };
        d.setText = [](TLzFmtOpt& o, const std::u16string& v) { (o.*Set)(v); };
    } else {
        d.getInt = [](const TLzFmtOpt& o) -> int64_t { return Tr::ToInt((o.*Get)()); };
        d.setInt = [](TLzFmtOpt& o, int64_t v) { (o.*Set)(Tr::FromInt(v)); };
    }
    return d;
}

// Owns the shared object until the library's static objects are destroyed; gSharedFmtOpt merely
// refers to it.
std::unique_ptr<TLzFmtOpt> gSharedFmtOptHolder;

TLzFmtOpt* CreateGlobalFmtOpt()
{
    gSharedFmtOptHolder = std::make_unique<TLzFmtOpt>(nullptr);
    return gSharedFmtOptHolder.get();
}

TLzFmtOpt* const gSharedFmtOpt = CreateGlobalFmtOpt();

}  // namespace

TLzFmtOpt* LzSharedFmtOpt() noexcept { return gSharedFmtOpt; }

void TLzFmtOpt::CopyAllFrom(const TLzFmtOpt& Source)
{
    // Besides saving work, this keeps std::copy below from getting its own source range as the
    // target.
    if (&Source == this)
        return;
// Copies the fields directly rather than through the setters, so nothing is marked on the way and
// a setter that drives other options cannot overwrite them.
#define LZ_OPT(T, N, R, D) LZ_OPT_ND(T, N, R)
#define LZ_OPT_ND(T, N, R) F##N = Source.F##N;
#include "core/FmtOptions.def"
#undef LZ_OPT
#undef LZ_OPT_ND
    // Assigns the objects behind the pointers, so this object keeps its own elements and pointers
    // handed out earlier stay valid. Both lists got kHighlightingElementCount entries in the
    // constructor.
    for (std::size_t i = 0; i < FHighlightingElements.size(); ++i)
        *FHighlightingElements[i] = *Source.FHighlightingElements[i];
    FHighlightingFontsize2 = Source.FHighlightingFontsize2;
    SubqueryInExpr = Source.SubqueryInExpr;
    Dirty = Source.Dirty;
    // Each object keeps its own word builder and takes over contents only. An index table is 26 by
    // 26, copied as one run of 676 entries.
    if (wb && Source.wb) {
        std::copy(&Source.wb->DicIndex[0][0], &Source.wb->DicIndex[0][0] + 26 * 26, &wb->DicIndex[0][0]);
        std::copy(&Source.wb->UserDicIndex[0][0], &Source.wb->UserDicIndex[0][0] + 26 * 26, &wb->UserDicIndex[0][0]);
        wb->Dictionary = Source.wb->Dictionary;
        wb->dictionaryfile = Source.wb->dictionaryfile;
    }
}

// Setters by rule.
#define LZ_SETTER_MARKS(T, N)                                                                                        \
    void TLzFmtOpt::Set##N(T value)                                                                                  \
    {                                                                                                                \
        if (F##N != value)                                                                                           \
            Dirty = true;                                                                                            \
        F##N = value;                                                                                                \
    }
// Stores the value limited to 0..30: 45 is kept as 30 and -2 as 0.
#define LZ_SETTER_CLAMPS(T, N)                                                                                       \
    void TLzFmtOpt::Set##N(T value)                                                                                  \
    {                                                                                                                \
        if (F##N != value)                                                                                           \
            Dirty = true;                                                                                            \
        F##N = ClampSize(value);                                                                                     \
    }
// Leaves Dirty alone, so changing such an option by itself does not mark the object.
#define LZ_SETTER_PLAIN(T, N)                                                                                        \
    void TLzFmtOpt::Set##N(T value) { F##N = value; }
// Expands to nothing. The header still declares the setter and the descriptor table takes its
// address, so its body has to be written by hand below.
#define LZ_SETTER_CUSTOM(T, N)
// The option's rule word is pasted into the macro name, so each rule used in FmtOptions.def needs
// its LZ_SETTER_ macro here.
#define LZ_OPT(T, N, R, D) LZ_SETTER_##R(T, N)
#define LZ_OPT_ND(T, N, R) LZ_SETTER_##R(T, N)
#include "core/FmtOptions.def"
#undef LZ_OPT
#undef LZ_OPT_ND

void TLzFmtOpt::SetDictionaryFile(STR value)
{
    if (FDictionaryFile != value)
        Dirty = true;
    FDictionaryFile = value;
    // wb is null until the last step of the constructor. Only the path is passed on here; the call
    // to LoadDictionary is in RefreshDict.
    if (wb)
        wb->dictionaryfile = value;
}

void TLzFmtOpt::SetLinebreakBeforeParamInExec(bool value)
{
    if (FLinebreakBeforeParamInExec != value)
        Dirty = true;
    FLinebreakBeforeParamInExec = value;
    // Both exec options are overwritten even when value has not changed, so a caller that wants
    // other settings for them must set them after this one.
    Setexec_first_paramater_in_newline(value);
    Setexec_parameters_style(value ? asStacked : asWrapped);
}

TLzHighlighterAttributes* TLzFmtOpt::HighlightingElements(TLzHighlightingElement e) const
{
    return FHighlightingElements[static_cast<std::size_t>(e)].get();
}

void TLzFmtOpt::SetHighlightingFontname(STR value)
{
    if (FHighlightingFontname != value)
        Dirty = true;
    FHighlightingFontname = value;
    // Replaces the font name on each element, including one that was given its own.
    for (auto& e : FHighlightingElements)
        if (e)
            e->Setfontname(value);
}

void TLzFmtOpt::SetHighlightingFontsize(int value)
{
    // Marks the object even when the size is the same as before, unlike the font name.
    Dirty = true;
    FHighlightingFontsize = value;
    for (auto& e : FHighlightingElements)
        if (e)
            e->SetSize(value);
    // Derives a level from 1 to 4: 8 gives 1, 10 gives 2, 12 to 14 give 3 and 16 gives 4. The
    // sizes 9 and 11 meet no branch and keep the earlier level.
    if (value == 10)
        FHighlightingFontsize2 = 2;
    else if (value > 14)
        FHighlightingFontsize2 = 4;
    else if (value >= 12)
        FHighlightingFontsize2 = 3;
    else if (value < 9)
        FHighlightingFontsize2 = 1;
}

TLzFmtOpt::TLzFmtOpt(TLzComponent* AOwner) : TLzComponent(AOwner)
{
    // The elements must exist before InitDefaultConfig, which reaches them without a null test.
    // Each is created at the index of its own enumeration value, where HighlightingElements looks
    // it up.
    FHighlightingElements.reserve(kHighlightingElementCount);
    for (int i = 0; i < kHighlightingElementCount; ++i)
        FHighlightingElements.push_back(
            std::make_unique<TLzHighlighterAttributes>(static_cast<TLzHighlightingElement>(i)));
    InitDefaultConfig();
    FMarginNum = 0;
    // This object is passed as the owner, hence the raw pointer and no delete in the destructor.
    wb = new TLzWordBuilder(this);
}

// Defaulted here because unique_ptr needs the complete TLzHighlighterAttributes to delete it, and
// the header only declares that class.
TLzFmtOpt::~TLzFmtOpt() = default;

int TLzFmtOpt::InitDefaultConfig()
{
// Assigns the fields directly, so no setter marks or clamps. Options listed with LZ_OPT_ND have no
// default and keep their value in this pass.
#define LZ_OPT(T, N, R, D) F##N = D;
#define LZ_OPT_ND(T, N, R)
#include "core/FmtOptions.def"
#undef LZ_OPT
#undef LZ_OPT_ND
    // The name-specific case options start as copies of the identifier option.
    Fcase_table_name = Fcase_identifier;
    Fcase_column_name = Fcase_identifier;
    Fcase_alias_name = Fcase_identifier;
    Fcase_variable_name = Fcase_identifier;
    Fcase_prefix_identitfer = Fcase_identifier;
    FHighlightingFontsize2 = 2;
    initHighlighterAttributes();
    InitCodeTemplatesAndShortcuts();
    // Must come last, since the font size setter called above has marked the object.
    Dirty = false;
    return 0;
}

void TLzFmtOpt::initHighlighterAttributes()
{
    SetHighlightingFontname(u"Courier New");
    SetHighlightingFontsize(10);
    struct Default {
        TLzHighlightingElement element;
        const char16_t* colour;
        TLzFontStyles styles;
    };
    static const Default kDefaults[] = {
        {sfkIdentifer, u"#800000", 0},          {sfkNumber, u"#000000", 0},
        {sfkSymbol, u"#C0C0C0", 0},             {sfkFunction, u"#FF0080", fsBold},
        {sfkBuiltInFunction, u"#FF00FF", fsItalic}, {sfkDatatype, u"#000000", fsItalic},
        {sfkParameter, u"#800000", 0},          {sfksqlvar, u"#8000FF", 0},
        {sfkStandardkeyword, u"#0000FF", 0},    {sfkSQString, u"#FF0000", 0},
        {sfkDQString, u"#FF0000", 0},           {sfkComment_dh, u"#008000", fsItalic},
        {sfkComment_ss, u"#008000", fsItalic},  {sfkopenbracket, u"#800000", 0},
        {sfkclosebracket, u"#800000", 0},       {sfkMssqlsystemvar, u"#FF00FF", fsItalic},
        {sfkOraclerem, u"#800000", 0},          {sfkOraclesqlplus, u"#800000", 0},
        {sfkOracleexception, u"#800000", fsItalic}, {sfkOraclepackage, u"#800000", fsBold},
        {sfkOraclecommand, u"#800000", 0},      {sfkbindvar, u"#800000", 0},
        {sfkVendordbkeyword, u"#0000FF", 0},    {sfkOracleplsqlkeyword, u"#800000", 0},
        {sfkOracleplsqlmethod, u"#800000", 0},  {sfkDelimitedIdentifier, u"#800000", 0},
        {sfkComment_sign, u"#008000", fsItalic}, {sfkMssqlst1, u"#8000FF", 0},
        {sfkMssqlst2, u"#8000FF", 0},           {sfkMssqlst3, u"#8000FF", 0},
        {sfkSybasesystemobj, u"#800000", 0},    {sfkSybasest, u"#800000", 0},
        {sfkSybaseglobalvar, u"#800000", 0},    {sfkUserCustomized, u"#800000", 0},
    };
    // Catches a missing or surplus row, though not an element listed twice in place of another.
    // Each row names its element, so the order of rows does not matter.
    static_assert(sizeof kDefaults / sizeof kDefaults[0] == kHighlightingElementCount);
    for (const Default& d : kDefaults)
        HighlightingElements(d.element)->setAttributes(d.colour, (d.styles & fsBold) != 0, (d.styles & fsItalic) != 0,
                                                        (d.styles & fsUnderline) != 0, (d.styles & fsStrikeOut) != 0);
}

void TLzFmtOpt::Assign(const TLzFmtOpt& Source)
{
    SetIndentLen(Source.IndentLen());
    SetLinefeedsComma_option(Source.LinefeedsComma_option());
    SetLinefeedsAndOr_option(Source.LinefeedsAndOr_option());
    SetAssignment_option(Source.Assignment_option());
    SetSelect_keywords_alignOption(Source.Select_keywords_alignOption());
}

void TLzFmtOpt::QuickSetAllAlignStyle()
{
    // The select list's style is the model for the others; function parameters become wrapped
    // whatever it is.
    const TAlignStyle s = FSelect_Columnlist_Style;
    SetSelect_Having_Style(s);
    SetUpdate_Columnlist_Style(s);
    SetDelete_Columnlist_Style(s);
    SetCreatetable_Fieldlist_Style(s);
    SetExpression_Align_Style(s);
    Setfunctionparamsalignstyle(asWrapped);
}

void TLzFmtOpt::QuickSetAllAlignOption()
{
    // Two model options, keyword alignment and comma placement, are spread to related ones, while
    // alias alignment is switched on in any case.
    SetParameters_align_option(FSelect_keywords_alignOption);
    SetVarAlign_option(FSelect_keywords_alignOption);
    SetCreatetable_Fieldlist_Comma_option(FLinefeedsComma_option);
    SetSelect_ColumnAlias_IsAlign(true);
}

void TLzFmtOpt::RefreshDict()
{
    if (wb)
        wb->LoadDictionary();
}

bool TLzFmtOpt::startWithIdentifierPrefix(const std::u16string& pstr) const
{
    // The list is the global object's, as the case routines configure it there.
    const TLzFmtOpt* opt = GlobalFmtOpt ? GlobalFmtOpt : this;
    if (opt->Fidentifier_prefix_list.empty())
        return false;
    std::vector<std::u16string> pieces;
    // With the list "p_,v_" the name v_count matches the second piece.
    SplitText(opt->Fidentifier_prefix_list, u",", pieces, false);
    for (const auto& p : pieces)
        if (StartsWithText(p, pstr))
            return true;
    return false;
}

std::u16string TLzFmtOpt::SupportedDbVendors() const
{
    std::u16string r;
    // Each name brings its own leading blank, so the result starts with one.
    for (int v : {DbVOracle, DbVMysql, DbVAccess, DbVDB2, DbVMssql})
        r += std::u16string(u" ") + VendorNames(v);
    return r;
}

namespace {

// The markup blanks and tabs follow the sizes of the global options, which the writers read.
const TLzFmtOpt& SizesOf(const TLzFmtOpt& self) { return GlobalFmtOpt ? *GlobalFmtOpt : self; }

std::u16string Nbsp(int count)
{
    std::u16string r;
    // A count of zero or less leaves the text empty, so a negative size needs no guard here.
    for (int i = 0; i < count; ++i)
        r += u"&nbsp;";
    return r;
}

}  // namespace

std::u16string TLzFmtOpt::InputTabHtmlStr() const { return Nbsp(SizesOf(*this).FInputTabSize); }

std::u16string TLzFmtOpt::InputTabRTFStr() const
{
    // A negative size cast to size_t would ask for an enormous string, so it is raised to 0 first.
    return std::u16string(static_cast<std::size_t>(std::max(0, SizesOf(*this).FInputTabSize)), u' ');
}

std::u16string TLzFmtOpt::TabHtmlStr() const { return Nbsp(SizesOf(*this).FTabSize); }

std::u16string TLzFmtOpt::TabRTFStr() const
{
    return std::u16string(static_cast<std::size_t>(std::max(0, SizesOf(*this).FTabSize)), u' ');
}

const std::vector<TLzOptionDescriptor>& TLzFmtOpt::Descriptors()
{
    // Built on the first call, because the defaults of the shared object already look options up
    // during static initialisation. The table does not change afterwards, so pointers from
    // FindDescriptor stay valid.
    static const std::vector<TLzOptionDescriptor> table = [] {
        std::vector<TLzOptionDescriptor> t;
#define LZ_DESCRIPTOR(T, N, HAS_DEFAULT) t.push_back(MakeDescriptor<T, &TLzFmtOpt::N, &TLzFmtOpt::Set##N>(#N, HAS_DEFAULT));
#define LZ_OPT(T, N, R, D) LZ_DESCRIPTOR(T, N, true)
#define LZ_OPT_ND(T, N, R) LZ_DESCRIPTOR(T, N, false)
#include "core/FmtOptions.def"
#undef LZ_OPT
#undef LZ_OPT_ND
#undef LZ_DESCRIPTOR
        return t;
    }();
    return table;
}

const TLzOptionDescriptor* TLzFmtOpt::FindDescriptor(const std::string& name)
{
    // The match is exact and case-sensitive, and the scan is linear, so code that needs an option
    // often should keep the pointer.
    for (const auto& d : Descriptors())
        if (name == d.name)
            return &d;
    return nullptr;
}
