#pragma once
// The tokens of a statement as the translation's passes take them, for the
// tests that run a pass by itself.
#include "db/SqlTokens.h"
#include "db/translate/TranslateTokens.h"

#include <QString>

namespace translate_test {

// The statement's significant tokens; with `upperNames`, names upper-cased as
// the first pass leaves them for the later ones.
inline oradb::translate::Toks TokensOfText(const QString& sql, bool upperNames = false) {
  using namespace oradb::translate;
  Toks v;
  for (const oradb::SqlToken& t : oradb::SignificantTokens(sql)) v.push_back(OTok{t.kind, t.text, t.pos, t.pos + t.len});
  if (upperNames)
    for (OTok& t : v)
      if (t.kind == K::Ident) t.text = t.text.toUpper();
  return v;
}

}  // namespace translate_test
