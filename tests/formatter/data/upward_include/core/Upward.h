// A core header that includes the facade: the layer check must refuse it.
#pragma once

#include "facade/Korvel.h"
