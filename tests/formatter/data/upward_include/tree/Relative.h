// A tree header that reaches the model through a relative path: the layer check must refuse it too.
#pragma once

#include "../model/ParserDriver.h"
