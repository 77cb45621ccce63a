#include "common/IniFile.h"

#include "common/FileSave.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>

#include <algorithm>

EIniFileError::EIniFileError(const QString& Message) : std::runtime_error(Message.toStdString()) {}

namespace {

bool IsBlank(QChar C) { return C == u' ' || C == u'\t'; }

// Only blanks and tabs are trimmed: other control characters belong to the value
// (values of the stored-string encoding may hold them).
QString TrimBlanks(const QString& S) {
  qsizetype B = 0, E = S.size();
  while (B < E && IsBlank(S[B])) ++B;
  while (E > B && IsBlank(S[E - 1])) --E;
  return S.mid(B, E - B);
}

// A character that a plain line cannot carry through a write and a read.
bool IsSpecial(const QString& S, qsizetype I) {
  const char16_t C = S[I].unicode();
  if (C < 0x20 || C == 0x7F || (C >= 0x80 && C <= 0x9F)) return true;
  if (C == 0x2028 || C == 0x2029 || C == 0xFEFF || C == 0xFFFE || C == 0xFFFF) return true;
  if (QChar::isHighSurrogate(C)) return !(I + 1 < S.size() && S[I + 1].isLowSurrogate());
  if (QChar::isLowSurrogate(C)) return !(I > 0 && S[I - 1].isHighSurrogate());
  return false;
}

// Narrow: the file is 8-bit, so anything above U+00FF must be escaped too.
bool NeedsQuotes(const QString& S, bool IsKey, bool Narrow) {
  if (S.isEmpty()) return false;
  if (IsBlank(S.front()) || IsBlank(S.back()) || S.front() == u'"') return true;
  if (IsKey && (S.front() == u'[' || S.front() == u';' || S.front() == u'#' || S.contains(u'=')))
    return true;
  for (qsizetype I = 0; I < S.size(); ++I)
    if (IsSpecial(S, I) || (Narrow && S[I].unicode() > 0xFF)) return true;
  return false;
}

QString Quote(const QString& S, bool Narrow) {
  QString R;
  R.reserve(S.size() + 8);
  R += u'"';
  for (qsizetype I = 0; I < S.size(); ++I) {
    const QChar C = S[I];
    if (C == u'\\') R += QStringLiteral("\\\\");
    else if (C == u'"') R += QStringLiteral("\\\"");
    else if (C == u'\n') R += QStringLiteral("\\n");
    else if (C == u'\r') R += QStringLiteral("\\r");
    else if (C == u'\t') R += QStringLiteral("\\t");
    else if (IsSpecial(S, I) || (Narrow && C.unicode() > 0xFF))
      R += QStringLiteral("\\u%1").arg(C.unicode(), 4, 16, QLatin1Char('0'));
    else R += C;
  }
  R += u'"';
  return R;
}

// UTF-8 with every byte that is no part of a valid sequence carried as the lone
// low surrogate U+DC00 + byte, which EncodeUtf8 turns back into that byte. Text
// never holds such a surrogate otherwise: new items escape lone surrogates.
QString DecodeUtf8(const QByteArray& B, qsizetype From, bool* Clean) {
  QString R;
  R.reserve(B.size() - From);
  *Clean = true;
  const auto* P = reinterpret_cast<const unsigned char*>(B.constData());
  const qsizetype N = B.size();
  for (qsizetype I = From; I < N;) {
    const unsigned char C = P[I];
    int Len = 0;
    char32_t Code = 0, Min = 0;
    if (C < 0x80) { R += QChar(C); ++I; continue; }
    if (C >= 0xC2 && C <= 0xDF) { Len = 2; Code = C & 0x1F; Min = 0x80; }
    else if (C >= 0xE0 && C <= 0xEF) { Len = 3; Code = C & 0x0F; Min = 0x800; }
    else if (C >= 0xF0 && C <= 0xF4) { Len = 4; Code = C & 0x07; Min = 0x10000; }
    bool Ok = Len > 0 && I + Len <= N;
    for (int K = 1; Ok && K < Len; ++K) {
      if ((P[I + K] & 0xC0) != 0x80) Ok = false;
      else Code = (Code << 6) | (P[I + K] & 0x3F);
    }
    if (Ok && (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))) Ok = false;
    if (!Ok) {
      R += QChar(char16_t(0xDC00 + C));
      *Clean = false;
      ++I;
      continue;
    }
    if (Code >= 0x10000) {
      R += QChar(QChar::highSurrogate(Code));
      R += QChar(QChar::lowSurrogate(Code));
    } else {
      R += QChar(char16_t(Code));
    }
    I += Len;
  }
  return R;
}

QByteArray EncodeUtf8(const QString& S) {
  QByteArray R;
  R.reserve(S.size() + S.size() / 4);
  for (qsizetype I = 0; I < S.size(); ++I) {
    const char16_t C = S[I].unicode();
    const bool Paired = QChar::isHighSurrogate(C) && I + 1 < S.size() && S[I + 1].isLowSurrogate();
    if (!Paired && C >= 0xDC80 && C <= 0xDCFF && !(I > 0 && S[I - 1].isHighSurrogate())) {
      R += char(C - 0xDC00);  // a byte carried through from the file
      continue;
    }
    const qsizetype Len = Paired ? 2 : 1;
    R += QStringView(S).mid(I, Len).toUtf8();
    I += Len - 1;
  }
  return R;
}

// UTF-16 without a byte-order mark: an even length, a first character that is
// one byte and a zero, and mostly zero high bytes after it (an 8-bit file that
// merely starts with a character and a NUL is not taken for UTF-16).
bool LooksLikeUtf16(const QByteArray& B) {
  if (B.size() < 2 || B.size() % 2 != 0 || B[0] == '\0' || B[1] != '\0') return false;
  const qsizetype Pairs = std::min<qsizetype>(B.size() / 2, 128);
  qsizetype ZeroHigh = 0, ZeroLow = 0;
  for (qsizetype I = 0; I < Pairs; ++I) {
    if (B[2 * I + 1] == '\0') ++ZeroHigh;
    if (B[2 * I] == '\0') ++ZeroLow;
  }
  return ZeroHigh * 4 >= Pairs * 3 && ZeroLow * 8 < Pairs;
}


// Inner text of a quoted item. Unknown escapes stay as written, so a legacy
// value that merely looks quoted loses nothing but its quotes.
QString Unquote(const QString& Inner) {
  QString R;
  R.reserve(Inner.size());
  for (qsizetype I = 0; I < Inner.size(); ++I) {
    const QChar C = Inner[I];
    if (C != u'\\' || I + 1 >= Inner.size()) {
      R += C;
      continue;
    }
    const QChar N = Inner[I + 1];
    if (N == u'\\' || N == u'"') { R += N; ++I; }
    else if (N == u'n') { R += u'\n'; ++I; }
    else if (N == u'r') { R += u'\r'; ++I; }
    else if (N == u't') { R += u'\t'; ++I; }
    else if (N == u'u' && I + 5 < Inner.size()) {
      bool Ok = false;
      const uint Code = Inner.mid(I + 2, 4).toUInt(&Ok, 16);
      if (Ok) {
        R += QChar(char16_t(Code));
        I += 5;
      } else {
        R += C;
      }
    } else {
      R += C;
    }
  }
  return R;
}

QString ReadItem(const QString& S) {
  if (S.size() >= 2 && S.front() == u'"' && S.back() == u'"') return Unquote(S.mid(1, S.size() - 2));
  return S;
}

// End of a quoted key that starts at 0, or -1 when the quote is not closed.
qsizetype QuotedKeyEnd(const QString& S) {
  for (qsizetype I = 1; I < S.size(); ++I) {
    if (S[I] == u'\\') ++I;
    else if (S[I] == u'"') return I;
  }
  return -1;
}

}  // namespace

TBigIniFile::TBigIniFile(const QString& FileName) : FFileName(FileName) {
  FSections.push_back(TSection{});
  QFile F(FileName);
  FFileExisted = F.exists();
  if (!FFileExisted) return;
  if (!F.open(QIODevice::ReadOnly)) {
    FReadFailed = true;
    return;
  }
  const QByteArray Bytes = F.readAll();
  QString Text;
  bool Clean = true;
  if (Bytes.startsWith("\xEF\xBB\xBF")) {
    FBom = true;
    Text = DecodeUtf8(Bytes, 3, &Clean);
  } else if (Bytes.startsWith("\xFF\xFE") || LooksLikeUtf16(Bytes)) {
    // UTF-16 little-endian (language files are written that way). Code units
    // are taken one by one, lone surrogates included, so nothing is replaced.
    FEncoding = TEncoding::Utf16;
    FBom = Bytes.startsWith("\xFF\xFE");
    const qsizetype From = FBom ? 2 : 0;
    const qsizetype Units = (Bytes.size() - From) / 2;
    Text.resize(Units);
    for (qsizetype I = 0; I < Units; ++I)
      Text[I] = QChar(char16_t(uchar(Bytes[From + 2 * I]) | (uchar(Bytes[From + 2 * I + 1]) << 8)));
    if ((Bytes.size() - From) % 2 != 0) FTrailing = Bytes.right(1);
  } else {
    Text = DecodeUtf8(Bytes, 0, &Clean);
    // A file in an 8-bit code page: its bytes are taken as Latin-1 and it is
    // written back in the same bytes.
    if (!Clean) {
      FEncoding = TEncoding::Latin1;
      Text = QString::fromLatin1(Bytes);
    }
  }
  FCrLf = Text.contains(QStringLiteral("\r\n"));
  Parse(Text);
}

TBigIniFile::~TBigIniFile() {
  try {
    UpdateFile();
  } catch (...) {
    // Releasing never fails; a caller that must know calls UpdateFile first.
  }
}

void TBigIniFile::Parse(const QString& Text) {
  const QStringList Lines = Text.split(u'\n');
  const qsizetype Count = Text.endsWith(u'\n') ? Lines.size() - 1 : Lines.size();
  for (qsizetype I = 0; I < Count; ++I) {
    QString Raw = Lines[I];
    // Each line keeps its own end; a CR belongs to the line end only before a LF.
    QString Eol;
    if (I + 1 < Lines.size()) {
      Eol = QStringLiteral("\n");
      if (Raw.endsWith(u'\r')) {
        Raw.chop(1);
        Eol = QStringLiteral("\r\n");
      }
    }
    const QString T = TrimBlanks(Raw);
    if (T.startsWith(u'[') && T.lastIndexOf(u']') > 0) {
      TSection S;
      S.HasHeader = true;
      S.Name = ReadItem(TrimBlanks(T.mid(1, T.lastIndexOf(u']') - 1)));
      S.Header = Raw;
      S.HeaderEol = Eol;
      FSections.push_back(std::move(S));
      continue;
    }
    TLine L;
    L.Raw = Raw;
    L.Eol = Eol;
    if (!T.isEmpty() && T.front() != u';' && T.front() != u'#') {
      if (T.front() == u'"') {
        const qsizetype E = QuotedKeyEnd(T);
        const QString After = E > 0 ? TrimBlanks(T.mid(E + 1)) : QString();
        if (E > 0 && After.startsWith(u'=')) {
          L.Kind = TLine::lkEntry;
          L.Key = Unquote(T.mid(1, E - 1));
          L.Value = ReadItem(TrimBlanks(After.mid(1)));
        }
      }
      if (L.Kind == TLine::lkOther) {
        const qsizetype Eq = T.indexOf(u'=');
        if (Eq >= 0) {
          L.Kind = TLine::lkEntry;
          L.Key = TrimBlanks(T.left(Eq));
          L.Value = ReadItem(TrimBlanks(T.mid(Eq + 1)));
        }
      }
    }
    FSections.back().Lines.push_back(std::move(L));
  }
}

const TBigIniFile::TLine* TBigIniFile::Find(const QString& Section, const QString& Key) const {
  const QString S = TrimBlanks(Section), K = TrimBlanks(Key);
  for (const TSection& Sec : FSections) {
    if (!Sec.HasHeader || Sec.Name.compare(S, Qt::CaseInsensitive) != 0) continue;
    for (const TLine& L : Sec.Lines)
      if (L.Kind == TLine::lkEntry && L.Key.compare(K, Qt::CaseInsensitive) == 0) return &L;
  }
  return nullptr;
}

TBigIniFile::TLine* TBigIniFile::Find(const QString& Section, const QString& Key) {
  return const_cast<TLine*>(std::as_const(*this).Find(Section, Key));
}

TBigIniFile::TSection& TBigIniFile::SectionFor(const QString& Section) {
  const QString S = TrimBlanks(Section);
  for (TSection& Sec : FSections)
    if (Sec.HasHeader && Sec.Name.compare(S, Qt::CaseInsensitive) == 0) return Sec;
  TSection New;
  New.HasHeader = true;
  New.Name = S;
  New.Header = QLatin1Char('[') + Escaped(S, false) + QLatin1Char(']');
  New.HeaderEol = NewEol();
  FSections.push_back(std::move(New));
  return FSections.back();
}

QString TBigIniFile::Escaped(const QString& S, bool IsKey) const {
  const bool Narrow = FEncoding == TEncoding::Latin1;
  return NeedsQuotes(S, IsKey, Narrow) ? Quote(S, Narrow) : S;
}

QString TBigIniFile::EntryText(const TLine& Line) const {
  return Escaped(Line.Key, true) + QLatin1Char('=') + Escaped(Line.Value, false);
}

QString TBigIniFile::NewEol() const { return FCrLf ? QStringLiteral("\r\n") : QStringLiteral("\n"); }

QString TBigIniFile::ReadString(const QString& Section, const QString& Key, const QString& Default) const {
  const TLine* L = Find(Section, Key);
  return L ? L->Value : Default;
}

int TBigIniFile::ReadInteger(const QString& Section, const QString& Key, int Default) const {
  const TLine* L = Find(Section, Key);
  if (!L) return Default;
  bool Ok = false;
  const int V = L->Value.trimmed().toInt(&Ok, 10);
  return Ok ? V : Default;
}

bool TBigIniFile::ReadBool(const QString& Section, const QString& Key, bool Default) const {
  const TLine* L = Find(Section, Key);
  if (!L) return Default;
  const QString V = L->Value.trimmed();
  if (V == u"1" || V.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  if (V == u"0" || V.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  return Default;
}

void TBigIniFile::WriteString(const QString& Section, const QString& Key, const QString& Value) {
  if (TLine* L = Find(Section, Key)) {
    if (L->Value == Value) return;
    L->Value = Value;
    L->Raw = EntryText(*L);
    FModified = true;
    return;
  }
  TSection& Sec = SectionFor(Section);
  TLine L;
  L.Kind = TLine::lkEntry;
  L.Key = TrimBlanks(Key);
  L.Value = Value;
  L.Raw = EntryText(L);
  L.Eol = NewEol();
  // New keys go after the section's last entry, ahead of trailing blank lines
  // and comments that separate it from the next section.
  auto Pos = Sec.Lines.end();
  while (Pos != Sec.Lines.begin() && std::prev(Pos)->Kind != TLine::lkEntry) --Pos;
  if (Pos == Sec.Lines.begin()) {
    // No entry yet: after the section's leading comments, before its blank tail.
    Pos = Sec.Lines.end();
    while (Pos != Sec.Lines.begin() && TrimBlanks(std::prev(Pos)->Raw).isEmpty()) --Pos;
  }
  Sec.Lines.insert(Pos, std::move(L));
  FModified = true;
}

void TBigIniFile::WriteInteger(const QString& Section, const QString& Key, int Value) {
  WriteString(Section, Key, QString::number(Value));
}

void TBigIniFile::WriteBool(const QString& Section, const QString& Key, bool Value) {
  WriteString(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TBigIniFile::SectionExists(const QString& Section) const {
  const QString S = TrimBlanks(Section);
  for (const TSection& Sec : FSections)
    if (Sec.HasHeader && Sec.Name.compare(S, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool TBigIniFile::ValueExists(const QString& Section, const QString& Key) const {
  return Find(Section, Key) != nullptr;
}

QStringList TBigIniFile::ReadSections() const {
  QStringList R;
  for (const TSection& Sec : FSections)
    if (Sec.HasHeader && !R.contains(Sec.Name, Qt::CaseInsensitive)) R << Sec.Name;
  return R;
}

QStringList TBigIniFile::ReadSection(const QString& Section) const {
  QStringList R;
  const QString S = TrimBlanks(Section);
  for (const TSection& Sec : FSections) {
    if (!Sec.HasHeader || Sec.Name.compare(S, Qt::CaseInsensitive) != 0) continue;
    for (const TLine& L : Sec.Lines)
      if (L.Kind == TLine::lkEntry && !R.contains(L.Key, Qt::CaseInsensitive)) R << L.Key;
  }
  return R;
}

QStringList TBigIniFile::ReadSectionValues(const QString& Section) const {
  QStringList R;
  for (const QString& Key : ReadSection(Section)) R << Key + QLatin1Char('=') + ReadString(Section, Key, {});
  return R;
}

void TBigIniFile::DeleteKey(const QString& Section, const QString& Key) {
  const QString S = TrimBlanks(Section), K = TrimBlanks(Key);
  for (TSection& Sec : FSections) {
    if (!Sec.HasHeader || Sec.Name.compare(S, Qt::CaseInsensitive) != 0) continue;
    const auto Old = Sec.Lines.size();
    std::erase_if(Sec.Lines, [&](const TLine& L) {
      return L.Kind == TLine::lkEntry && L.Key.compare(K, Qt::CaseInsensitive) == 0;
    });
    if (Sec.Lines.size() != Old) FModified = true;
  }
}

void TBigIniFile::EraseSection(const QString& Section) {
  const QString S = TrimBlanks(Section);
  const auto Old = FSections.size();
  std::erase_if(FSections, [&](const TSection& Sec) {
    return Sec.HasHeader && Sec.Name.compare(S, Qt::CaseInsensitive) == 0;
  });
  if (FSections.size() != Old) FModified = true;
}

QString TBigIniFile::Text() const {
  QString R;
  // A line that had no line end (the file's last) gets one only when another
  // line follows it; a CR that ends it then stays part of the line.
  const QString* PendingRaw = nullptr;
  auto Put = [&](const QString& Raw, const QString& Eol) {
    if (PendingRaw) R += PendingRaw->endsWith(u'\r') ? QStringLiteral("\r\n") : NewEol();
    PendingRaw = nullptr;
    R += Raw;
    if (Eol.isEmpty()) PendingRaw = &Raw;
    else if (Eol == u"\n" && Raw.endsWith(u'\r')) R += QStringLiteral("\r\n");
    else R += Eol;
  };
  for (const TSection& Sec : FSections) {
    if (Sec.HasHeader) Put(Sec.Header, Sec.HeaderEol);
    for (const TLine& L : Sec.Lines) Put(L.Raw, L.Eol);
  }
  return R;
}

void TBigIniFile::UpdateFile() {
  if (!FModified) return;
  if (FReadFailed)
    throw EIniFileError(QStringLiteral("The file \"%1\" could not be read, so it is not overwritten.").arg(FFileName));
  const QString T = Text();
  QByteArray Bytes;
  switch (FEncoding) {
    case TEncoding::Utf16:
      if (FBom) Bytes = QByteArray("\xFF\xFE", 2);
      Bytes.reserve(Bytes.size() + T.size() * 2 + 1);
      for (QChar C : T) {
        Bytes.append(char(C.unicode() & 0xFF));
        Bytes.append(char(C.unicode() >> 8));
      }
      Bytes += FTrailing;
      break;
    case TEncoding::Latin1:
      // Every character is at most U+00FF: read lines came as bytes, new items are escaped.
      Bytes = T.toLatin1();
      break;
    case TEncoding::Utf8:
      Bytes = EncodeUtf8(T);
      if (FBom) Bytes.prepend("\xEF\xBB\xBF");
      break;
  }
  try {
    // Settings hold connection texts and history: a new file is for its owner only.
    SaveFileBytes(FFileName, Bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } catch (const EFileSaveError& E) {
    throw EIniFileError(E.Message());
  }
  FModified = false;
  FFileExisted = true;
}
