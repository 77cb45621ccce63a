#pragma once
// The program's ini class: the whole file is read when the object is made and
// written back, if anything changed, when it is released (or on UpdateFile).
// Sections and keys match without regard to letter case; the order of sections
// and keys, comments, blank lines and lines it does not understand are kept.
//
// Values and keys that the line format cannot hold as they stand (line breaks
// and other control characters, lone surrogates, U+FFFE/U+FFFF, blanks at
// either end, a key with "=" or starting with "[", ";" or "#", a text starting
// with a double quote) are written in double quotes with backslash escapes
// (\\ \" \n \r \t \uXXXX). Everything else is written as it stands, so files
// written by older versions, hand-edited files and the formatting library,
// which reads the same file, see plain "Key=Value" lines.
//
// A file is written back in the encoding it was read in (UTF-8 with or without
// its mark, UTF-16 little-endian with or without its mark, or an 8-bit code
// page taken as Latin-1), and every line keeps its own line end, so one change
// leaves every other byte as it was. Bytes that are not valid UTF-8 in a file
// marked as UTF-8 are carried through untouched; text that an 8-bit file cannot
// hold is written with the escapes above. Section names are escaped as keys are.
//
// A new file is created readable and writable by its owner only.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

class EIniFileError : public std::runtime_error {
 public:
  explicit EIniFileError(const QString& Message);
};

class TBigIniFile {
 public:
  explicit TBigIniFile(const QString& FileName);
  ~TBigIniFile();  // writes back a changed file; swallows write errors
  TBigIniFile(const TBigIniFile&) = delete;
  TBigIniFile& operator=(const TBigIniFile&) = delete;

  const QString& FileName() const { return FFileName; }
  bool Modified() const { return FModified; }

  // The default applies only when the key is missing; "Key=" yields "".
  QString ReadString(const QString& Section, const QString& Key, const QString& Default) const;
  // A missing key or a text that is no decimal integer gives Default.
  int ReadInteger(const QString& Section, const QString& Key, int Default) const;
  // "1"/"True" (any case) give true, "0"/"False" give false, anything else Default.
  bool ReadBool(const QString& Section, const QString& Key, bool Default) const;

  void WriteString(const QString& Section, const QString& Key, const QString& Value);
  void WriteInteger(const QString& Section, const QString& Key, int Value);
  void WriteBool(const QString& Section, const QString& Key, bool Value);  // "1" or "0"

  bool SectionExists(const QString& Section) const;
  bool ValueExists(const QString& Section, const QString& Key) const;
  QStringList ReadSections() const;
  QStringList ReadSection(const QString& Section) const;        // keys in file order
  QStringList ReadSectionValues(const QString& Section) const;  // "Key=Value" in file order

  void DeleteKey(const QString& Section, const QString& Key);
  void EraseSection(const QString& Section);

  // Writes the file now when it changed; raises EIniFileError when it cannot.
  void UpdateFile();

  // The file's text as it would be written.
  QString Text() const;

 private:
  enum class TEncoding { Utf8, Utf16, Latin1 };
  struct TLine {
    enum TKind { lkOther, lkEntry } Kind = lkOther;
    QString Raw;  // the line as read (kept for comments, blanks and unknown lines)
    QString Eol;  // its line end as read; empty for a last line without one
    QString Key;
    QString Value;
  };
  struct TSection {
    bool HasHeader = false;  // false only for the lines before the first section
    QString Name;
    QString Header;  // the header line as read
    QString HeaderEol;
    std::vector<TLine> Lines;
  };

  void Parse(const QString& Text);
  const TLine* Find(const QString& Section, const QString& Key) const;
  TLine* Find(const QString& Section, const QString& Key);
  TSection& SectionFor(const QString& Section);
  QString EntryText(const TLine& Line) const;
  QString Escaped(const QString& S, bool IsKey) const;
  QString NewEol() const;

  QString FFileName;
  std::vector<TSection> FSections;
  bool FModified = false;
  bool FReadFailed = false;   // the file exists but could not be read: never overwrite it
  bool FCrLf = false;         // new lines end in CR LF (the file used them)
  bool FBom = false;          // the file started with a byte-order mark
  TEncoding FEncoding = TEncoding::Utf8;
  QByteArray FTrailing;       // a last byte that completes no UTF-16 character
  bool FFileExisted = false;
};
