/*
 * Moves the primitive values of the settings through a QIODevice. Writes end in WriteBytes and
 * reads in ReadExact, which turn a short transfer into EInkError. Each Read function must mirror
 * its Write partner in width and byte order, as the stream carries no type marks.
 */
#include "editor/print/InkPrintStream.h"

#include <QtEndian>

#include <cstring>

namespace InkPrintStream {

namespace {

void ReadExact(QIODevice& S, void* Data, qint64 Size) {
  // bytesAvailable is tested first, so a value cut short raises without consuming the bytes that
  // are left.
  if (Size < 0 || S.bytesAvailable() < Size || S.read(static_cast<char*>(Data), Size) != Size)
    throw EInkError(QStringLiteral("The print settings end before their record is complete."));
}

// A length field checked against what remains: Units of UnitSize bytes.
std::int32_t ReadLength(QIODevice& S, int UnitSize) {
  const std::int32_t n = ReadI32(S);
  // The product is taken in 64 bits: a length of 2000000000 with units of 2 would overflow 32. The
  // test comes before the caller allocates.
  if (n < 0 || static_cast<qint64>(n) * UnitSize > S.bytesAvailable())
    throw EInkError(QStringLiteral("The print settings hold a text length of %1 that does not fit.").arg(n));
  return n;
}

}  // namespace

void WriteBytes(QIODevice& S, const void* Data, qint64 Size) {
  if (S.write(static_cast<const char*>(Data), Size) != Size)
    throw EInkError(QStringLiteral("The print settings could not be written."));
}

void WriteU8(QIODevice& S, std::uint8_t V) { WriteBytes(S, &V, 1); }

void WriteI32(QIODevice& S, std::int32_t V) {
  const std::int32_t le = qToLittleEndian(V);
  WriteBytes(S, &le, 4);
}

void WriteF64(QIODevice& S, double V) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &V, 8);
  bits = qToLittleEndian(bits);
  WriteBytes(S, &bits, 8);
}

void WriteWide(QIODevice& S, const QString& V) {
  // The count is in UTF-16 units, so a character outside the basic plane counts as 2; "ab" takes 4
  // + 4 bytes.
  WriteI32(S, static_cast<std::int32_t>(V.size()));
  for (QChar c : V) {
    const std::uint16_t u = qToLittleEndian(c.unicode());
    WriteBytes(S, &u, 2);
  }
}

void WriteAnsi(QIODevice& S, const QString& V) {
  const QByteArray b = UnicodeToAnsiCP(V, KeyboardCodePage());
  // The length is that of the converted bytes, which may differ from the character count. ReadAnsi
  // decodes with the code page in force when it runs.
  WriteI32(S, static_cast<std::int32_t>(b.size()));
  WriteBytes(S, b.constData(), b.size());
}

std::uint8_t ReadU8(QIODevice& S) {
  std::uint8_t v = 0;
  ReadExact(S, &v, 1);
  return v;
}

std::int32_t ReadI32(QIODevice& S) {
  std::int32_t v = 0;
  ReadExact(S, &v, 4);
  return qFromLittleEndian(v);
}

double ReadF64(QIODevice& S) {
  std::uint64_t bits = 0;
  ReadExact(S, &bits, 8);
  bits = qFromLittleEndian(bits);
  double v = 0;
  std::memcpy(&v, &bits, 8);
  return v;
}

QString ReadWide(QIODevice& S) {
  const std::int32_t n = ReadLength(S, 2);
  QString r(n, Qt::Uninitialized);
  for (int i = 0; i < n; ++i) {
    std::uint16_t u = 0;
    ReadExact(S, &u, 2);
    r[i] = QChar(qFromLittleEndian(u));
  }
  return r;
}

QString ReadAnsi(QIODevice& S) {
  const std::int32_t n = ReadLength(S, 1);
  QByteArray b(n, Qt::Uninitialized);
  ReadExact(S, b.data(), n);
  return AnsiToUnicodeCP(b, KeyboardCodePage());
}

}  // namespace InkPrintStream
