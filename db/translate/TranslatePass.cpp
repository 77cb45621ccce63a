// What the translation passes share while one statement is translated.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

const StatementOutline* TranslateState::Outline() const {
  if (!FOutlineRead) {
    FOutlineRead = true;
    const QString head = text.trimmed().left(6);
    if (text.contains(QLatin1String("ROWNUM"), Qt::CaseInsensitive) || head.compare(u"UPDATE", Qt::CaseInsensitive) == 0 ||
        head.compare(u"DELETE", Qt::CaseInsensitive) == 0)
      FOutline = OutlineFromTree(text);
  }
  return FOutline ? &*FOutline : nullptr;
}

}  // namespace oradb::translate
