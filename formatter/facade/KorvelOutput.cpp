// The facade's code-language conversions and its files: the input read from Sqlfilename and the
// output saved to FormattedSqlfilename. Files are read in any of the encodings the library reads
// and written as UTF-8 or UTF-16, never through a code page, whole through a temporary file.
#include <string>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/LzTextFile.h"
#include "facade/Korvel.h"

std::u16string TCustomKorvel::ToCodeLanguage(const std::u16string& pcVar, TOutputFmt format)
{
    const TLzRunScope runScope(fRun);
    // The variable name is the conversion's own: the option is back as it was afterwards, even
    // when the pipeline throws.
    struct VarnameScope {
        explicit VarnameScope(const std::u16string& name) : saved(GlobalFmtOpt->OutputVarname())
        {
            GlobalFmtOpt->SetOutputVarname(name);
        }
        ~VarnameScope() { GlobalFmtOpt->SetOutputVarname(saved); }
        VarnameScope(const VarnameScope&) = delete;
        VarnameScope& operator=(const VarnameScope&) = delete;
        std::u16string saved;
    } scope(pcVar);
    ppv4(format);
    return FormattedSql();
}

std::u16string TCustomKorvel::ToCSharp(const std::u16string& pcVar) { return ToCodeLanguage(pcVar, ofCsharp); }
std::u16string TCustomKorvel::ToCSharpStringBuilder(const std::u16string& pcVar)
{
    return ToCodeLanguage(pcVar, ofCsharpsbd);
}
std::u16string TCustomKorvel::ToVb(const std::u16string& pcVar) { return ToCodeLanguage(pcVar, ofvb); }
std::u16string TCustomKorvel::ToVbStringBuilder(const std::u16string& pcVar) { return ToCodeLanguage(pcVar, ofvbsbd); }
std::u16string TCustomKorvel::ToJava(const std::u16string& pcVar) { return ToCodeLanguage(pcVar, ofjava); }
std::u16string TCustomKorvel::ToJavaStringBuffer(const std::u16string& pcVar)
{
    return ToCodeLanguage(pcVar, ofjavasbf);
}
std::u16string TCustomKorvel::ToVc(const std::u16string& pcVar) { return ToCodeLanguage(pcVar, ofvc); }
std::u16string TCustomKorvel::ToPascal(const std::u16string& pcVar) { return ToCodeLanguage(pcVar, ofpascal); }
std::u16string TCustomKorvel::ToPhp(const std::u16string& pcVar) { return ToCodeLanguage(pcVar, ofphp); }
std::u16string TCustomKorvel::ToProc() { return ToCodeLanguage(u"", ofproc); }
std::u16string TCustomKorvel::ToProCobol() { return ToCodeLanguage(u"", ofprocobol); }

bool TCustomKorvel::ReadInputFile(std::u16string& text)
{
    std::string bytes;
    if (!LzReadFileBytes(U16ToUtf8(Sqlfilename), bytes)) {
        FErrors.AddHint(Sqlfilename + u" does not exists!");
        return false;
    }
    text = LzDecodeText(bytes);
    return true;
}

void TCustomKorvel::SaveFormattedSql(bool withNotice)
{
    if (FormattedSqlfilename.empty())
        return;
    std::u16string& text = FormattedTextForm();
    if (withNotice)
        text.insert(0, u"/* Formatted sql is not the same as original */\r\n\r\n");
    const TLzTextEncoding encoding = StreamCharSet == lzcsUnicode          ? TLzTextEncoding::Utf16LE
                                     : StreamCharSet == lzcsUnicodeSwapped ? TLzTextEncoding::Utf16BE
                                     : StreamCharSet == lzcsUtf8           ? TLzTextEncoding::Utf8Bom
                                                                           : TLzTextEncoding::Utf8;
    std::string why;
    // The formatted text stays the answer; the failure is one more error record.
    if (!LzWriteFileAtomically(U16ToUtf8(FormattedSqlfilename), LzEncodeText(text, encoding), &why))
        FErrors.AddHint(u"cannot write " + FormattedSqlfilename + u": " + Utf8ToU16(why));
}
