/*
 * Opens a file read-only, throws with the file's own error string when that fails, and settles the
 * encoding once per call, from the stream or from the bytes already read.
 */
#include "editor/TextFileRead.h"

#include <QFile>

#include <stdexcept>

QStringList ReadFileLines(const QString& FileName, TInkTextEncoding* Encoding) {
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly)) throw std::runtime_error(F.errorString().toStdString());
  TInkEditStringList Lines;
  const TInkTextEncoding Found = Lines.LoadFromStream(F);
  if (Encoding) *Encoding = Found;
  QStringList R;
  R.reserve(Lines.Count());
  for (int I = 0; I < Lines.Count(); ++I) R << Lines.Get(I);
  return R;
}

QString ReadFileText(const QString& FileName, TInkTextEncoding* Encoding) {
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly)) throw std::runtime_error(F.errorString().toStdString());
  const QByteArray Bytes = F.readAll();
  // The encoding is decided on the raw bytes, because decoding them depends on it.
  const TInkTextEncoding Found = DetectTextEncoding(Bytes);
  if (Encoding) *Encoding = Found;
  return DecodeText(Bytes, Found);
}
