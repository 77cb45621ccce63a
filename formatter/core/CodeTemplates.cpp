/*
 * Keeps the built-in template texts in a constant table and moves them into the options object by
 * option name. A family's prefix joined with a part name leads to the descriptor through which
 * InitCodeTemplate writes a text and CodeTemplateTexts reads the current one, so a changed option
 * wins over the table. ExpandTemplate then fills the placeholders of a text. The tables are
 * constexpr because the shared options object runs these initialisers while static objects are
 * still being built.
 */
#include "core/CodeTemplates.h"

#include "core/FmtOpt.h"

namespace {

// Each value is the whole text: quotes, apostrophes and blanks belong to it.
constexpr std::array<TLzCodeTemplateFamily, kCodeTemplateFamilyCount> kFamilies = {{
    {"CSharp", ofCsharp, {u"String %varname% = \"\";%linebreak%", u"%varname% = %varname% +\"", u" \"+\"\\n\";", u"\";"}},
    {"CSharpsb", ofCsharpsbd,
     {u"StringBuilder  %varname% = new StringBuilder();%linebreak%", u"%varname%.Append(\"", u" \\n\");", u"\");"}},
    {"vb", ofvb, {u"%varname% = \"\"%linebreak%", u"%varname% = %varname% & \"", u" \" & vbCrLf", u"\""}},
    {"vbsb", ofvbsbd,
     {u"Dim  %varname% As new System.Text.StringBuilder%linebreak%", u"%varname%.Append(\"", u" \" & vbCrLf)",
      u"\")"}},
    {"java", ofjava, {u"String %varname% = \"\"%linebreak%", u"+ \"", u" \"", u"\";"}},
    {"javasb", ofjavasbf,
     {u"StringBuffer  %varname% = new StringBuffer();%linebreak%", u"%varname%.append(\"", u" \");", u"\");"}},
    {"vc", ofvc, {u"strcat(%varname%, \"\");%linebreak%", u"strcat(%varname%, \"", u" \");", u"\");"}},
    {"Pascal", ofpascal, {u"%varname% := ''%linebreak%", u"+'", u" '", u"';"}},
    {"php", ofphp, {u"$%varname% = \"\";%linebreak%", u"$%varname% .= \"", u" \";", u"\" ;"}},
}};

// The size is fixed at kShortcutCount: one name too many does not compile, while one too few
// leaves a nullptr from which InitShortCut would build a std::string.
constexpr std::array<const char*, kShortcutCount> kShortcuts = {
    "sql_shortcut",     "csharp_shortcut",  "csharpsbd_shortcut", "vb_shortcut",
    "vbsbd_shortcut",   "java_shortcut",    "javasbf_shortcut",   "vc_shortcut",
    "pascal_shortcut",  "php_shortcut",     "proc_shortcut",      "procobol_shortcut",
    "html_shortcut",    "html2_shortcut",   "htmlkeeplayout_shortcut", "htmlkeeplayout2_shortcut",
    "htmlkeeplayoutmodifycase_shortcut", "htmlkeeplayout2modifycase_shortcut", "txtmodifycase_shortcut",
    "xml_shortcut",     "dbobject_shortcut", "rtf_shortcut",      "rtfkeeplayout_shortcut"};

const TLzOptionDescriptor& TemplateDescriptor(const TLzCodeTemplateFamily& family, std::size_t part)
{
    // For the prefix "vb" and part 0 the name is "vbFirstLineStr". The result is dereferenced
    // unchecked, so every pair of prefix and part must be an option in FmtOptions.def.
    return *TLzFmtOpt::FindDescriptor(std::string(family.prefix) + kCodeTemplateParts[part]);
}

void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the token itself
    // cannot loop. An empty from would match at each position and never end.
    for (std::size_t pos = s.find(from); pos != std::u16string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

}  // namespace

const std::array<TLzCodeTemplateFamily, kCodeTemplateFamilyCount>& CodeTemplateFamilies() { return kFamilies; }

const TLzCodeTemplateFamily* CodeTemplateFamily(TOutputFmt format)
{
    for (const TLzCodeTemplateFamily& f : kFamilies)
        if (f.format == format)
            return &f;
    return nullptr;
}

const std::array<const char*, kShortcutCount>& ShortcutOptionNames() { return kShortcuts; }

std::array<std::u16string, 4> CodeTemplateTexts(const TLzFmtOpt& opt, const TLzCodeTemplateFamily& family)
{
    std::array<std::u16string, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = TemplateDescriptor(family, i).getText(opt);
    return texts;
}

std::u16string ExpandTemplate(const std::u16string& ptemplate, const std::u16string& pvarname)
{
    std::u16string s = ptemplate;
    // The name goes in first, so a %linebreak% inside it is expanded as well. With the name sql
    // the first text of "vb" becomes sql = "" followed by CR LF.
    ReplaceAll(s, u"%varname%", pvarname);
    ReplaceAll(s, u"%linebreak%", u"\r\n");
    return s;
}

// ---- the initialisers of the options object

void TLzFmtOpt::InitCodeTemplate(TOutputFmt format)
{
    const TLzCodeTemplateFamily* family = CodeTemplateFamily(format);
    // A format without templates is no error: the call changes nothing.
    if (!family)
        return;
    for (std::size_t i = 0; i < kCodeTemplateParts.size(); ++i)
        TemplateDescriptor(*family, i).setText(*this, family->defaults[i]);
}

void TLzFmtOpt::InitCSharpTemplate() { InitCodeTemplate(ofCsharp); }
void TLzFmtOpt::InitCSharpStringBuilderTemplate() { InitCodeTemplate(ofCsharpsbd); }
void TLzFmtOpt::InitVbTemplate() { InitCodeTemplate(ofvb); }
void TLzFmtOpt::InitVbStringBuilderTemplate() { InitCodeTemplate(ofvbsbd); }
void TLzFmtOpt::InitJavaTemplate() { InitCodeTemplate(ofjava); }
void TLzFmtOpt::InitJavaStringBufferTemplate() { InitCodeTemplate(ofjavasbf); }
void TLzFmtOpt::InitVcTemplate() { InitCodeTemplate(ofvc); }
void TLzFmtOpt::InitPascalTemplate() { InitCodeTemplate(ofpascal); }
void TLzFmtOpt::InitPhpTemplate() { InitCodeTemplate(ofphp); }

void TLzFmtOpt::InitShortCut()
{
    for (const char* name : kShortcuts)
        FindDescriptor(name)->setText(*this, u"");
}

void TLzFmtOpt::InitCodeTemplatesAndShortcuts()
{
    InitPhpTemplate();
    InitJavaTemplate();
    InitJavaStringBufferTemplate();
    InitVbTemplate();
    InitVbStringBuilderTemplate();
    InitVcTemplate();
    InitCSharpTemplate();
    InitCSharpStringBuilderTemplate();
    InitPascalTemplate();
    InitShortCut();
}
