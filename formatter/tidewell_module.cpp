// Module anchor of the formatting library: gives each target a translation unit
// of its own before the areas add theirs.
namespace tidewell {
extern const char kModuleName[];
const char kModuleName[] = "Tidewell";
}
