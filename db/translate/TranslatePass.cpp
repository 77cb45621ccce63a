// What the translation passes share while one statement is translated.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

const StatementOutline* TranslateState::Outline(bool always) const {
  if (!FOutlineRead) {
    const QString head = text.trimmed().left(6);
    if (always || text.contains(QLatin1String("ROWNUM"), Qt::CaseInsensitive) ||
        head.compare(u"UPDATE", Qt::CaseInsensitive) == 0 || head.compare(u"DELETE", Qt::CaseInsensitive) == 0) {
      FOutlineRead = true;
      FOutline = OutlineFromTree(text);
    }
  }
  return FOutline ? &*FOutline : nullptr;
}

}  // namespace oradb::translate
