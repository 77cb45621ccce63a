// The code-language templates of the options object: for each of the nine languages four texts
// that frame the lines of a formatted statement (in front of the first line, in front of every
// line, behind every line but the last, behind the last line), with their built-in defaults; and
// the output formats' shortcut texts, which only the host reads.
#pragma once

#include <array>
#include <string>

#include "core/LzTypes.h"

class TLzFmtOpt;

struct TLzCodeTemplateFamily {
    const char* prefix;  // the option names are prefix + "FirstLineStr" and so on
    TOutputFmt format;
    // FirstLineStr, FirstCharOfEachLine, LastCharOfEachLine, LastCharOfLastLine.
    std::array<const char16_t*, 4> defaults;
};

inline constexpr int kCodeTemplateFamilyCount = 9;
inline constexpr int kShortcutCount = 23;
inline constexpr std::array<const char*, 4> kCodeTemplateParts = {"FirstLineStr", "FirstCharOfEachLine",
                                                                  "LastCharOfEachLine", "LastCharOfLastLine"};

// The nine families in the order of their output formats (ofCsharp .. ofphp).
const std::array<TLzCodeTemplateFamily, kCodeTemplateFamilyCount>& CodeTemplateFamilies();
// The family of a code-language format with templates, or nullptr (Pro*C, Pro*COBOL, others).
const TLzCodeTemplateFamily* CodeTemplateFamily(TOutputFmt format);
// The shortcut option names, "sql_shortcut" .. "rtfkeeplayout_shortcut", in output-format order.
const std::array<const char*, kShortcutCount>& ShortcutOptionNames();

// The four template texts of a family as the options object holds them now.
std::array<std::u16string, 4> CodeTemplateTexts(const TLzFmtOpt& opt, const TLzCodeTemplateFamily& family);
// "%varname%" replaced by the name, then "%linebreak%" by CR LF.
std::u16string ExpandTemplate(const std::u16string& ptemplate, const std::u16string& pvarname);
