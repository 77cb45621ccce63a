// Module anchor of libTidewell.so: the exported entry points live in the engine
// area; this file only gives the shared library a translation unit of its own.
namespace tidewell {
extern const char kModuleName[] = "Tidewell";
}
