// The small mark-up language of completion items: a backslash command
// "\name{parameter}" inside an item text switches colour (\color{clRed}),
// font style (\style{+B}, -B, ~B for add, remove, toggle; B, I, U, S), moves
// to the next column (\column{}), adds horizontal space (\hspace{8}) or draws
// an image (\image{3}); two backslashes stand for one. One parser serves
// drawing, measuring and stripping an item down to its plain text.
#pragma once

#include "editor/highlight/InkStyleTypes.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

// Images an item may show: same-sized pixmaps addressed by index.
class TInkImageList : public QObject {
 public:
  explicit TInkImageList(int AWidth = 16, int AHeight = 16, QObject* AOwner = nullptr)
      : QObject(AOwner), FWidth(AWidth), FHeight(AHeight) {}
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return static_cast<int>(FImages.size()); }
  int Add(const QPixmap& Image) {
    FImages.append(Image);
    return Count() - 1;
  }
  // Draws image Index at (X, Y); an index outside the list draws nothing.
  void Draw(QPainter& Canvas, int X, int Y, int Index, bool Enabled = true) const;

 private:
  int FWidth, FHeight;
  QList<QPixmap> FImages;
};

enum TFormatCommand : std::uint8_t { fcNoCommand = 0, fcColor = 1, fcStyle = 2, fcColumn = 3, fcHSpace = 4, fcImage = 5 };
using TFormatCommands = TInkSet<TFormatCommand, std::uint8_t>;

// The style change of a \style command: letter B, I, U or S and the mode,
// +1 add, -1 remove, 0 toggle.
struct TFormatStyleData {
  QChar Style;
  int Action = 0;
};

struct TFormatChunk {
  QString Str;
  TFormatCommand Command = fcNoCommand;
  // The colour of fcColor, the pixel count of fcHSpace, the image index of fcImage.
  qintptr Data = 0;
  // The style pair of fcStyle (owned by the chunk).
  std::unique_ptr<TFormatStyleData> StyleData;
};
using PFormatChunk = TFormatChunk*;

class TFormatChunkList {
 public:
  int Count() const { return static_cast<int>(FChunks.size()); }
  PFormatChunk GetChunk(int Index) const { return FChunks.at(static_cast<size_t>(Index)).get(); }
  void Add(std::unique_ptr<TFormatChunk> AChunk) { FChunks.push_back(std::move(AChunk)); }
  void Clear() { FChunks.clear(); }

 private:
  std::vector<std::unique_ptr<TFormatChunk>> FChunks;
};

// One column of the code list: as wide as BiggestWord plus a space, starting
// in DefaultFontStyle.
class TProposalColumn {
 public:
  QString BiggestWord = QStringLiteral("CONSTRUCTOR");
  int InternalWidth = -1;
  TFontStyles DefaultFontStyle;
  int ID = 0;
  void Assign(const TProposalColumn& Source) {
    BiggestWord = Source.BiggestWord;
    InternalWidth = Source.InternalWidth;
    DefaultFontStyle = Source.DefaultFontStyle;
  }
};

class TProposalColumns {
 public:
  explicit TProposalColumns(QObject* AOwner = nullptr) : FOwner(AOwner) {}
  QObject* Owner() const { return FOwner; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TProposalColumn* Add();
  // Inserts before Index (clamped to the list).
  TProposalColumn* Insert(int Index);
  TProposalColumn* FindItemID(int ID) const;
  TProposalColumn* GetItem(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  void SetItem(int Index, const TProposalColumn& Value) { GetItem(Index)->Assign(Value); }
  void Clear() { FItems.clear(); }
  void Assign(const TProposalColumns& Source);

 private:
  QObject* FOwner;
  int FNextID = 0;
  std::vector<std::unique_ptr<TProposalColumn>> FItems;
};

// Reads a colour as written in the program's files: a name such as "clRed"
// or "clWindow", a "$BBGGRR" hexadecimal number, "0x..." or a decimal number.
bool InkStringToColor(const QString& S, TColor& Color);

void ParseItemMarkup(const QString& Text, TFormatChunkList& Chunks, TFormatCommands SkipMask);
int PaintChunks(QPainter& Canvas, const QRect& Rect, const TFormatChunkList& Chunks, const TProposalColumns* Columns,
                const TInkImageList* Images, bool MeasureOnly);
void DrawItemMarkup(QPainter& Canvas, const QRect& Rect, const QString& Text, bool Selected,
                    const TProposalColumns* Columns, const TInkImageList* Images);
int MeasureItemMarkup(QPainter& Canvas, const QString& Text, const TProposalColumns* Columns,
                      const TInkImageList* Images);
QString PlainItemText(const QString& Text);
// Entries of a comma list (commas are the only delimiters); an entry in
// double quotes may hold commas, and two quotes inside stand for one.
QStringList SplitCommaText(const QString& S);
// The comma list with entry Index (0-based, -1 none) between two bold toggles.
QString BoldParameterList(const QString& CommaText, int Index);
