/*
 * Keeps one name's list of overloads free of duplicates and finds the one a call means. Each
 * candidate is graded by lining the call's arguments up with its parameters and comparing
 * one-letter type families, where 0 means unknown. The grades of the whole list then decide
 * whether one overload is returned or an error is thrown. No state is kept between calls, so the
 * result rests on the list and the call's shape alone.
 */
#include "db/plsql/Overloads.h"

#include "db/OraError.h"

#include <algorithm>

namespace oradb::plsql {

namespace {

QString Normal(const QString& type) { return type.simplified().toUpper(); }

// Parameter names and the return type count as well as the types, but default values do not.
bool SameParameters(const Subprogram& a, const Subprogram& b) {
  if (a.function != b.function || a.params.size() != b.params.size() || Normal(a.returnType) != Normal(b.returnType)) return false;
  for (size_t k = 0; k < a.params.size(); ++k)
    if (a.params[k].name != b.params[k].name || Normal(a.params[k].type) != Normal(b.params[k].type)) return false;
  return true;
}

// Whether the call can bind to sub at all, and whether its known families all match.
enum class Fit { None, Partial, Exact };

Fit FitOf(const Subprogram& sub, const CallShape& shape) {
  // Maps each parameter to its argument, -1 for none: for parameters (a, b, c), the call (1, c =>
  // 2) gives {0, -1, 1}, so b needs a default.
  std::vector<int> argOf(sub.params.size(), -1);
  for (size_t k = 0; k < shape.names.size(); ++k) {
    size_t at = k;
    if (!shape.names[k].isEmpty()) {
      auto it = std::find_if(sub.params.begin(), sub.params.end(), [&](const Param& p) { return p.name == shape.names[k]; });
      if (it == sub.params.end()) return Fit::None;
      at = size_t(it - sub.params.begin());
    }
    // Refuses a surplus positional argument and a parameter given twice, as in (1, a => 2) when a
    // comes first. The size test must precede the lookup.
    if (at >= sub.params.size() || argOf[at] >= 0) return Fit::None;
    argOf[at] = int(k);
  }
  Fit fit = Fit::Exact;
  for (size_t p = 0; p < sub.params.size(); ++p) {
    if (argOf[p] < 0) {
      if (sub.params[p].defaultValue.empty()) return Fit::None;
      continue;
    }
    const char given = shape.families[size_t(argOf[p])], wanted = TypeFamily(sub.params[p].type);
    if (given == kNull) continue;  // NULL goes to any type
    if (given && wanted && given != wanted) return Fit::None;
    if (!given || !wanted) fit = Fit::Partial;
  }
  return fit;
}

}  // namespace

void AddOverload(SubprogramList& list, const std::shared_ptr<const Subprogram>& sub) {
  auto same = std::find_if(list.begin(), list.end(), [&](const auto& x) { return SameParameters(*x, *sub); });
  if (same == list.end()) list.push_back(sub);
  else if (sub->block) *same = sub;
}

char TypeFamily(const QString& declaredType) {
  // Cuts length and qualifiers: "VARCHAR2(30)" becomes VARCHAR2, "TIMESTAMP(6) WITH TIME ZONE"
  // becomes TIMESTAMP.
  const QString base = Normal(declaredType).section(u'(', 0, 0).trimmed().section(u' ', 0, 0);
  const auto among = [&](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return base == QLatin1String(n); });
  };
  if (among({"NUMBER", "INTEGER", "INT", "SMALLINT", "DECIMAL", "DEC", "NUMERIC", "FLOAT", "REAL", "DOUBLE", "PLS_INTEGER",
             "BINARY_INTEGER", "NATURAL", "NATURALN", "POSITIVE", "POSITIVEN", "SIGNTYPE", "SIMPLE_INTEGER", "BINARY_DOUBLE",
             "BINARY_FLOAT"}))
    return 'N';
  if (among({"VARCHAR2", "VARCHAR", "CHAR", "NCHAR", "NVARCHAR2", "STRING", "CLOB", "NCLOB", "LONG", "CHARACTER"})) return 'C';
  if (among({"DATE", "TIMESTAMP"})) return 'D';
  if (base == u"BOOLEAN") return 'B';
  return 0;
}

char ValueFamily(const QVariant& value) {
  // Tested first, since a null QVariant can still carry a type.
  if (value.isNull()) return kNull;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return 'N';
    case QMetaType::QString: return 'C';
    case QMetaType::QDateTime:
    case QMetaType::QDate: return 'D';
    default: return 0;
  }
}

std::shared_ptr<const Subprogram> PickOverload(const SubprogramList& list, const CallShape& shape, int pos, bool fromSql) {
  std::vector<std::shared_ptr<const Subprogram>> exact, partial;
  for (const auto& sub : list) {
    const Fit fit = FitOf(*sub, shape);
    if (fit == Fit::Exact) exact.push_back(sub);
    else if (fit == Fit::Partial) partial.push_back(sub);
  }
  // A lone partial fit is enough, but an exact fit does not beat a partial one, whose unknown type
  // might match too.
  if (exact.size() + partial.size() == 1) return exact.empty() ? partial[0] : exact[0];
  const QString name = list.empty() ? QString() : list[0]->name;
  const auto pls = [&](int number, const QString& text) {
    if (fromSql) throw EOraError(6553, QStringLiteral("PLS-%1: %2").arg(number).arg(text), pos);
    throw EOraError(6550, QStringLiteral("PLS-%1: %2").arg(number, 5, 10, QLatin1Char('0')).arg(text), pos);
  };
  if (exact.empty() && partial.empty()) pls(306, QStringLiteral("wrong number or types of arguments in call to '%1'").arg(name));
  // kNull counts as known, so NULL passed to overloads taking NUMBER and VARCHAR2 ends here.
  if (partial.empty() && std::all_of(shape.families.begin(), shape.families.end(), [](char c) { return c != 0; }))
    pls(307, QStringLiteral("too many declarations of '%1' match this call").arg(name));
  pls(999, QStringLiteral("a call of the overloaded '%1' whose argument types the embedded engine cannot tell is not supported").arg(name));
  // Not reached, because pls throws on both its paths.
  return nullptr;
}

}  // namespace oradb::plsql
