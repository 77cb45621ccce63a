// TLzFmtOpt: every setting that steers the formatting library; GlobalFmtOpt answers the options
// of the run current on this thread (the run's own, else the process's shared object). The
// options themselves are listed once in FmtOptions.def; each option NAME has a
// getter NAME() and a setter SetNAME(value) following its rule (marks, clamps, plain).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LzComponent.h"
#include "core/LzTypes.h"
#include "core/RunContext.h"

enum TCaseOption : uint8_t { coUppercase, coLowercase, coInitCap, coNoChange, coInitCapEachWord };
enum TAlignStyle : uint8_t { asStacked, asWrapped };
enum TAlignOption : uint8_t { aloLeft, aloRight, aloNone };
enum TLinefeedsCommaOption : uint8_t { lfAfterComma, lfBeforeComma, lfbeforeCommaWithSpace, lfNolinebreakComma };
enum TLinefeedsAndOrOption : uint8_t { lfbeforeAndOr, lfAfterAndOr, lfNolinebreak };
enum TAssignmentOption : uint8_t { aoCompact, aoFixed };
enum TCompactMode : uint8_t { cpmNone, cpmugly, cpmpp };
enum TEmptyLinesOption : uint8_t { eloRemove, eloMergeIntoOne, eloPreserve };
enum TFmtType : uint8_t { tftGeneral, tftCaseOnly };

// Number of values of each option enumeration (for range checks of stored ordinals).
template <typename E> struct TLzEnumCount;
template <> struct TLzEnumCount<TCaseOption> { static constexpr int value = 5; };
template <> struct TLzEnumCount<TAlignStyle> { static constexpr int value = 2; };
template <> struct TLzEnumCount<TAlignOption> { static constexpr int value = 3; };
template <> struct TLzEnumCount<TLinefeedsCommaOption> { static constexpr int value = 4; };
template <> struct TLzEnumCount<TLinefeedsAndOrOption> { static constexpr int value = 3; };
template <> struct TLzEnumCount<TAssignmentOption> { static constexpr int value = 2; };
template <> struct TLzEnumCount<TCompactMode> { static constexpr int value = 3; };
template <> struct TLzEnumCount<TEmptyLinesOption> { static constexpr int value = 3; };
template <> struct TLzEnumCount<TFmtType> { static constexpr int value = 2; };
template <> struct TLzEnumCount<TDbVendor> { static constexpr int value = kDbVendorCount; };
template <> struct TLzEnumCount<TOutputFmt> { static constexpr int value = ofUnknown + 1; };

class TLzWordBuilder;
class TLzFmtOpt;
// The markup output's highlight attributes (core/HighlighterAttributes.h), which only the files
// that render HTML or RTF, or edit those options, include.
class TLzHighlighterAttributes;
enum TLzHighlightingElement : uint8_t;

// One row of the option table: how to read and write an option without knowing its type.
// Booleans, integers, characters and enumerations travel as integers; strings as text.
enum class TLzOptionKind : uint8_t { Bool, Int, Char, Enum, String };
struct TLzOptionDescriptor {
    const char* name;
    TLzOptionKind kind;
    int enumCount;  // enumerations only
    bool hasDefault;
    int64_t (*getInt)(const TLzFmtOpt&);
    void (*setInt)(TLzFmtOpt&, int64_t);
    std::u16string (*getText)(const TLzFmtOpt&);
    void (*setText)(TLzFmtOpt&, const std::u16string&);
};

class TLzFmtOpt : public TLzComponent {
public:
    using STR = std::u16string;

    explicit TLzFmtOpt(TLzComponent* AOwner = nullptr);
    ~TLzFmtOpt() override;

    // Stores the built-in defaults without marking; Dirty ends false. Answers 0.
    int InitDefaultConfig();
    // Copies IndentLen, LinefeedsComma_option, LinefeedsAndOr_option, Assignment_option and
    // Select_keywords_alignOption through their setters.
    void Assign(const TLzFmtOpt& Source);
    // Every option, the highlight attributes and the word builder's dictionary of Source, so
    // that a run may format with a copy while the source object changes.
    void CopyAllFrom(const TLzFmtOpt& Source);
    void QuickSetAllAlignStyle();
    void QuickSetAllAlignOption();
    void RefreshDict();
    // True when pstr begins with one of the comma-separated identifier prefixes (ignoring case).
    bool startWithIdentifierPrefix(const std::u16string& pstr) const;
    // Whether any identifier prefix is set, without a copy of the list (asked per name token).
    bool HasIdentifierPrefixes() const { return !Fidentifier_prefix_list.empty(); }

    std::u16string SupportedDbVendors() const;
    std::u16string NewLine() const { return kLzCrLf; }
    int HighlightingFontsize2() const { return FHighlightingFontsize2; }
    std::u16string InputTabHtmlStr() const;
    std::u16string InputTabRTFStr() const;
    std::u16string TabHtmlStr() const;
    std::u16string TabRTFStr() const;

    // The colour, font and styles of each highlight element of the markup output.
    TLzHighlighterAttributes* HighlightingElements(TLzHighlightingElement e) const;
    // The markup font and size on every element, then each element's default colour and styles.
    void initHighlighterAttributes();

    // Code templates and shortcut texts (core/CodeTemplates.cpp): each initialiser sets its
    // family's four texts to the defaults through the setters; InitShortCut empties the 23
    // shortcut texts; InitCodeTemplatesAndShortcuts runs them all in the order InitDefaultConfig
    // uses.
    void InitCSharpTemplate();
    void InitCSharpStringBuilderTemplate();
    void InitVbTemplate();
    void InitVbStringBuilderTemplate();
    void InitJavaTemplate();
    void InitJavaStringBufferTemplate();
    void InitVcTemplate();
    void InitPascalTemplate();
    void InitPhpTemplate();
    void InitShortCut();
    void InitCodeTemplatesAndShortcuts();

    // Option files (core/FmtOptFiles.cpp), on ConfigFile or a given file; 0 done, -1 failed.
    // Format 1: sections "main", "highlighter", "codetemplate" and "shortcut"; format 2: the
    // newer keys of "main" only. A file is written whole through a temporary file and a rename.
    int ReadConfig();
    int SaveConfig();
    int ReadConfig2();
    int SaveConfig2();
    int ReadConfigFromFile(const std::u16string& pFilename);
    int ReadConfigFromFile2(const std::u16string& pFilename);
    int SaveConfigToFile(const std::u16string& pFilename);
    int SaveConfigToFile2(const std::u16string& pFilename);

    TLzWordBuilder* wb = nullptr;  // owned as a component
    int SubqueryInExpr = 0;
    bool Dirty = false;

    static int ClampSize(int v) { return v < 0 ? 0 : (v > 30 ? 30 : v); }

    // The option table, in the order of FmtOptions.def.
    static const std::vector<TLzOptionDescriptor>& Descriptors();
    static const TLzOptionDescriptor* FindDescriptor(const std::string& name);

#define LZ_OPT(T, N, R, D) LZ_OPT_ND(T, N, R)
#define LZ_OPT_ND(T, N, R)                                                                                           \
    T N() const { return F##N; }                                                                                     \
    void Set##N(T value);
#include "core/FmtOptions.def"
#undef LZ_OPT
#undef LZ_OPT_ND

private:
    void InitCodeTemplate(TOutputFmt format);

    // One per highlight element, in the order of TLzHighlightingElement.
    std::vector<std::unique_ptr<TLzHighlighterAttributes>> FHighlightingElements;
    int FHighlightingFontsize2 = 2;
#define LZ_OPT(T, N, R, D) LZ_OPT_ND(T, N, R)
#define LZ_OPT_ND(T, N, R) T F##N{};
#include "core/FmtOptions.def"
#undef LZ_OPT
#undef LZ_OPT_ND
};

// The library's shared options object: made with the defaults while the library's static objects
// are initialised (so other static initialisers must not rely on it), freed when it is unloaded.
TLzFmtOpt* LzSharedFmtOpt() noexcept;

// The options of the run current on this thread (see core/RunContext.h): used like a pointer.
struct TLzRunFmtOpt {
    TLzFmtOpt* get() const noexcept { return LzRun().Options(); }
    TLzFmtOpt* operator->() const noexcept { return get(); }
    TLzFmtOpt& operator*() const noexcept { return *get(); }
    operator TLzFmtOpt*() const noexcept { return get(); }
};
inline constexpr TLzRunFmtOpt GlobalFmtOpt{};
