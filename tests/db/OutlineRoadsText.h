#pragma once
// What the tests comparing a pass's two roads (by the grammar's outline and
// by the tokens alone) write down: a span's text, the outline's binds and
// pseudo-columns, an error, and the first pass's tokens.
#include "db/ExpressionTypes.h"
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/translate/Normalize.h"
#include "db/tree/StatementOutline.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace roads_test {

inline std::string SpanText(const QString& sql, oradb::StatementOutline::Span s) {
  return sql.mid(s.first, s.second - s.first).toStdString();
}

// "ORA-n at offset", the error both roads must agree on.
inline std::string ErrorText(const oradb::EOraError& e) {
  return "ORA-" + std::to_string(e.ErrorCode()) + " at " + std::to_string(e.ErrorOffset());
}

// The outline's binds (their texts) and pseudo-columns ("NAME@text").
inline std::vector<std::string> BindsAndPseudoColumns(const QString& sql) {
  const std::optional<oradb::StatementOutline> o = oradb::OutlineFromTree(sql);
  if (!o) return {"(not read)"};
  std::vector<std::string> out;
  for (const oradb::StatementOutline::Span& b : o->binds) out.push_back(SpanText(sql, b));
  for (const oradb::StatementOutline::PseudoColumn& p : o->pseudoColumns)
    out.push_back(p.names.front().toStdString() + "@" + SpanText(sql, p.span));
  return out;
}

// A pass's tokens, then " |" and the binds it made: what the roads tests of the
// later passes compare.
inline std::string TokensAndBinds(const oradb::translate::Toks& v, const std::vector<QString>& binds) {
  std::string s;
  for (const oradb::translate::OTok& t : v) s += (s.empty() ? "" : " ") + t.text.toStdString();
  s += " |";
  for (const QString& b : binds) s += " " + b.toStdString();
  return s;
}

// The first pass over a statement by the outline or by the tokens alone: the
// tokens it gives, or the error.
inline std::string NormalizePass(const QString& sql, bool byOutline) {
  using namespace oradb;
  const std::optional<StatementOutline> outline = byOutline ? OutlineFromTree(sql) : std::nullopt;
  if (byOutline && !outline) return "(not read)";
  translate::TranslateState state(sql, TranslateOptions{});
  try {
    std::string s;
    for (const translate::OTok& t : translate::Normalize(state, SignificantTokens(sql), outline ? &*outline : nullptr))
      s += (s.empty() ? "" : " ") + t.text.toStdString();
    return s;
  } catch (const EOraError& e) {
    return ErrorText(e);
  }
}

// What the type pass found in a statement over the given tables, each wrap
// with the text it stands at, each comparison's padding and offset, which
// select items are text; or the error.
inline std::string ConversionsFound(const QString& sql, bool byOutline, const oradb::TranslateOptions& shapes) {
  using namespace oradb;
  const std::optional<StatementOutline> outline = byOutline ? OutlineFromTree(sql) : std::nullopt;
  if (byOutline && !outline) return "(not read)";
  const auto at = [&](int from, int to) { return sql.mid(from, to - from).toStdString(); };
  try {
    const TypeConversions t = FindTypeConversions(SignificantTokens(sql), shapes, [&] { return outline ? &*outline : nullptr; });
    std::string s;
    for (const TypeConversions::Wrap& w : t.wraps) s += w.function.toStdString() + "(" + at(w.begin, w.end) + ") ";
    for (const TypeConversions::Compare& c : t.compares) s += std::string(c.padded ? "padded@" : "unpadded@") + std::to_string(c.at) + " ";
    s += "items:";
    for (bool text : t.textItems) s += text ? "T" : "-";
    return s;
  } catch (const EOraError& e) {
    return ErrorText(e);
  }
}

}  // namespace roads_test
