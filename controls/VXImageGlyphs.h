#pragma once
// The pictures the shared image list draws when the desktop theme has no icon
// for a command: small vector drawings (page, folder, disk, play triangle,
// magnifier, key, user ...) painted at the list's 16 x 16 pixels.

#include <QImage>
#include <QString>

enum class TGlyph {
  Plain, Document, Folder, Disk, Cross, Check, Play, Lens, Bookmark, Database, Table, ArrowRight, ArrowLeft,
  Clock, Gear, Console, House, ArrowDown, Lines, Tree,
  // Text tools
  Symbol, Pilcrow, SelectBlock, SelectAll, Compare, GotoLine, LineNumbers, SortAscending, SortDescending, Plus, Info,
  Refresh, Palette, Network,
  // Database objects
  Key, Link, Parcel, Function, Procedure, Sequence, Synonym, Bolt, User, Eye, IndexList
};

// Draws Glyph in Color at 16 x 16 pixels; Text is drawn over the shapes that
// carry one (a bookmark's number, a lens's direction, a symbol's characters).
QImage DrawGlyphImage(TGlyph Glyph, QRgb Color, const QString& Text);
