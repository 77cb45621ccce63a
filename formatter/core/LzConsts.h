// Constant name tables of the library: dialect names, object-kind names and operator names.
#pragma once

#include <string>

#include "core/LzTypes.h"

// Lower-case name of a dialect ("oracle", ...); "generic" for a value outside the enumeration.
const char16_t* VendorNames(int vendor);
// XML name of an object kind ("table", "field alias", ...); "unknown" outside the enumeration.
const char16_t* DBObjTypeNames(int kind);
// Name of an operator kind, the value name itself ("Expr_Arithmetic").
const char16_t* OpTypeNames(int op);

inline constexpr char16_t kLzFourBlanks[] = u"    ";
