// Reads the formatter options of section "Tidewell" of the host program's ini file into the
// options of the current run (the process's shared object outside a run of its own). A missing file, section or key, or a value that does not fit, gives the
// key's default.
#pragma once

#include <string>

class TLzFmtOpt;

void ReadFormatterOptions(const std::string& iniPath);
// The same into a given options object (tests use their own).
void ReadFormatterOptionsInto(TLzFmtOpt& options, const std::string& iniPath);

inline constexpr char16_t kFormatterIniSection[] = u"Tidewell";
