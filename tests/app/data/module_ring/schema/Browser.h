#pragma once
#include "grid/Model.h"
