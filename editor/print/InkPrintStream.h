// Little-endian records of the print settings. Every read is bounded by the
// bytes that remain in the stream: a count or length that cannot fit raises
// EInkError instead of reading past the end or allocating without limit.
#pragma once

#include "editor/InkTypes.h"

#include <QIODevice>
#include <QString>

#include <cstdint>

namespace InkPrintStream {

void WriteBytes(QIODevice& S, const void* Data, qint64 Size);
void WriteU8(QIODevice& S, std::uint8_t V);
void WriteI32(QIODevice& S, std::int32_t V);
void WriteF64(QIODevice& S, double V);
// 32-bit length in characters, then UTF-16 code units.
void WriteWide(QIODevice& S, const QString& V);
// 32-bit length, then the bytes of the text in the ANSI code page.
void WriteAnsi(QIODevice& S, const QString& V);

std::uint8_t ReadU8(QIODevice& S);
std::int32_t ReadI32(QIODevice& S);
double ReadF64(QIODevice& S);
QString ReadWide(QIODevice& S);
QString ReadAnsi(QIODevice& S);

}  // namespace InkPrintStream
