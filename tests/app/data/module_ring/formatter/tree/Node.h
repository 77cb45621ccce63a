// A private header of the library.
#pragma once
