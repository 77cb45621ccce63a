/*
 * Builds the formatter options' ini table from the TIDEWELL_OPTIONS list and keeps the single
 * options object. Reading and writing hand the object to TIniPersist, with IniProperties supplying
 * its entries.
 */
#include "common/TidewellOptions.h"

#include <memory>

namespace {

std::unique_ptr<TTidewellOptions>& Instance() {
  static std::unique_ptr<TTidewellOptions> Options;
  return Options;
}

}  // namespace

const std::vector<TIniProperty>& TTidewellOptions::ClassIniProperties() {
// #Member makes the member name the ini key, so renaming a member also renames its key.
#define TIDEWELL_PROPERTY(Type, Member, Default)                                                  \
  IniProperty(&TTidewellOptions::Member,                                                          \
              IniValueAttribute(QStringLiteral("Tidewell"), QStringLiteral(#Member), QStringLiteral(Default))),
  static const std::vector<TIniProperty> Table{TIDEWELL_OPTIONS(TIDEWELL_PROPERTY)};
#undef TIDEWELL_PROPERTY
  return Table;
}

std::vector<const TIniProperty*> TTidewellOptions::IniProperties() const {
  std::vector<const TIniProperty*> Result;
  // These pointers stay valid because the table is static and never changes.
  for (const TIniProperty& P : ClassIniProperties()) Result.push_back(&P);
  return Result;
}

void TTidewellOptions::ReadIniFile() { TIniPersist::Load(GetIniFilename(), *this); }

void TTidewellOptions::WriteIniFile() const { TIniPersist::Save(GetIniFilename(), *this); }

TTidewellOptions* TidewellOptions() {
  auto& Options = Instance();
  if (!Options) Options = std::make_unique<TTidewellOptions>();
  return Options.get();
}

void FreeTidewellOptions() { Instance().reset(); }
