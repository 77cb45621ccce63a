// The engine may not read the library's trees directly.
#include "tree/Node.h"
