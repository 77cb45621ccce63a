#pragma once
#include "schema/Browser.h"
