// The keys of section "main" of the option files of TLzFmtOpt (the reading and writing are
// TLzFmtOpt::ReadConfig .. SaveConfigToFile2), in the order format 1 holds them.
#pragma once

#include <vector>

struct TLzOptionFileKey {
    const char16_t* key;   // as the writer spells it
    const char* property;  // the option (TLzFmtOpt::FindDescriptor)
    bool format1;          // read and written by format 1
    bool format2Read;      // read by format 2
    bool format2Written;   // written by format 2
};

std::vector<TLzOptionFileKey> OptionFileKeys();
