/*
 * Fills an options object from an ini file by expanding the key table FormatterIniKeys.def into
 * one setter call per entry, with enumeration values checked against their range on the way.
 */
#include "facade/OptionsReader.h"

#include <type_traits>

#include "core/FmtOpt.h"
#include "core/LzIniFile.h"
#include "core/LzText.h"

namespace {

// An enumeration option takes an ordinal of its enumeration; anything else gives the default.
template <typename E>
E ReadEnum(const TLzIniFile& ini, const char* key, E def)
{
    const int v = ini.ReadInteger(kFormatterIniSection, FromAnsi(key), static_cast<int>(def));
    // With three enumerators the values 0, 1 and 2 are taken, while -1 and 3 give def.
    return v >= 0 && v < TLzEnumCount<E>::value ? static_cast<E>(v) : def;
}

}  // namespace

void ReadFormatterOptionsInto(TLzFmtOpt& options, const std::string& iniPath)
{
    const TLzIniFile ini(iniPath);
#define LZ_READ_ENUM(KEY, OPT, DEF) options.Set##OPT(ReadEnum(ini, KEY, DEF));
#define LZ_READ_FLAG(KEY, OPT, DEF) options.Set##OPT(ini.ReadBool(kFormatterIniSection, FromAnsi(KEY), DEF));
#define LZ_READ_NUMBER(KEY, OPT, DEF) options.Set##OPT(ini.ReadInteger(kFormatterIniSection, FromAnsi(KEY), DEF));
// KIND is pasted onto LZ_READ_, so an ENUM entry expands through LZ_READ_ENUM. The macros must
// therefore stand before the include.
#define LZ_INI_KEY(KEY, KIND, OPT, DEF) LZ_READ_##KIND(KEY, OPT, DEF)
#include "facade/FormatterIniKeys.def"
#undef LZ_INI_KEY
#undef LZ_READ_ENUM
#undef LZ_READ_FLAG
#undef LZ_READ_NUMBER
}

void ReadFormatterOptions(const std::string& iniPath)
{
    if (GlobalFmtOpt)
        ReadFormatterOptionsInto(*GlobalFmtOpt, iniPath);
}
