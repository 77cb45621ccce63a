/*
 * Column names are matched without regard to case against the defaults and generated columns of a
 * TableShape. A write the server forbids throws its error at the position of the token `at`;
 * otherwise the value comes back as tokens placed there too. Nothing is kept between calls.
 */
#include "db/translate/ColumnDefaults.h"

#include <algorithm>

namespace oradb::translate {
namespace {

// The pointer leads into shape.defaults, so it holds only while that list lives unchanged; null
// means the column has no entry.
const TableShape::Default* defaultOf(const TableShape& shape, const QString& column) {
  for (const TableShape::Default& d : shape.defaults)
    if (d.column.compare(column, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

// The engine's text of a default, kept whole: the later passes have no business inside it.
Toks engineDefault(const TableShape::Default& d, const OTok& at) {
  // The parentheses keep a default such as 1 + 2 a single operand wherever it is put.
  return {make(K::LParen, QStringLiteral("("), at), make(K::Comment, d.engineText, at), make(K::RParen, QStringLiteral(")"), at)};
}

bool isVirtual(const TableShape& shape, const QString& column) {
  return std::any_of(shape.generated.begin(), shape.generated.end(), [&](const QString& c) { return c.compare(column, Qt::CaseInsensitive) == 0; });
}

}  // namespace

Toks InsertedValue(const Toks& value, const TableShape& shape, const QString& column, const OTok& at) {
  if (isVirtual(shape, column)) throw EOraError(54013, QStringLiteral("INSERT operation disallowed on virtual columns"), at.src);
  const TableShape::Default* d = defaultOf(shape, column);
  if (!d) return value;
  if (d->always) throw EOraError(32795, QStringLiteral("cannot insert into a generated always identity column"), at.src);
  // An empty value passes through, since COALESCE needs a first argument.
  if (!d->onNull || value.empty()) return value;
  // With value :a and engine text 0 this builds COALESCE(:a, (0)).
  Toks r{make(K::Ident, QStringLiteral("COALESCE"), at), make(K::LParen, QStringLiteral("("), at)};
  append(r, value);
  r.push_back(make(K::Comma, QStringLiteral(","), at));
  append(r, engineDefault(*d, at));
  r.push_back(make(K::RParen, QStringLiteral(")"), at));
  return r;
}

void CheckUpdatedColumn(const TableShape& shape, const QString& column, const OTok& at) {
  if (isVirtual(shape, column)) throw EOraError(54017, QStringLiteral("UPDATE operation disallowed on virtual columns"), at.src);
  const TableShape::Default* d = defaultOf(shape, column);
  // Unlike an insert, onNull plays no part here.
  if (d && d->always) throw EOraError(32796, QStringLiteral("cannot update a generated always identity column"), at.src);
}

Toks DefaultValue(const TableShape& shape, const QString& column, const OTok& at) {
  const TableShape::Default* d = defaultOf(shape, column);
  return d ? engineDefault(*d, at) : Toks{word("NULL", at)};
}

}  // namespace oradb::translate
