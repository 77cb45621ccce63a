// One chain of || + - * / as the engine's calls, nested or flat.
#include "db/translate/OperatorChainWriter.h"

#include <algorithm>

namespace oradb::translate {
namespace {

// One call of the chain: the operators first..last (a run of || or one
// arithmetic operator), the call of an arithmetic one (empty for ||), and
// per operand of a run of || whether it is a character value (T) or not (X).
struct Call {
  size_t first, last;
  QString name, mask;
};

// The engine takes at most 127 arguments a call: a longer run of || joins
// runs of this many, each a character value joined as written.
constexpr int kRun = 100;
// Up to this many calls (one per arithmetic operator and run of ||) a
// chain nests them; a longer one is flat (see writeFlat), since SQLite's
// parser takes only about thirty calls nested in one another.
constexpr size_t kNestedCalls = 4;
// The operators of one ORA_CHAIN call: with its spelling and first operand,
// 102 arguments, within the 127 SQLite takes.
constexpr size_t kChunk = 100;

std::vector<Call> callsOf(const OperatorChainText& c) {
  const size_t n = c.operators.size();
  std::vector<Call> calls;
  for (size_t p = 0; p < n;) {
    Call call{p, p, OperatorCallName(*c.operators[p]), QString()};
    if (call.name.isEmpty()) {
      while (call.last + 1 < n && c.operators[call.last + 1]->op("||")) ++call.last;
      // The left operand is everything before the run; the right ones are the chain's own.
      call.mask += c.leftIsText(p) ? u'T' : u'X';
      for (size_t q = p + 1; q <= call.last + 1; ++q) call.mask += c.operandIsText(q) ? u'T' : u'X';
    }
    calls.push_back(call);
    p = call.last + 1;
  }
  return calls;
}

// The chain as nested calls, left to right: each call's name and
// parenthesis first (the last call outermost), then the first operand, and
// for each call its right operands and its closing parenthesis. Linear in
// the chain's length however many calls nest.
void writeNested(const OperatorChainText& c, const std::vector<Call>& calls, Toks& out) {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    const OTok& o = *c.operators[it->first];
    if (it->mask.size() > kRun) OpenOperatorCall(QString(), QString((it->mask.size() + kRun - 1) / kRun, u'T'), o, out);
    OpenOperatorCall(it->name, it->mask.left(kRun), o, out);
  }
  c.operand(0, out);
  for (const Call& call : calls) {
    const OTok& o = *c.operators[call.first];
    for (size_t q = call.first + 1; q <= call.last + 1; ++q) {
      const int j = int(q - call.first);  // the operand's place in its call
      if (j % kRun == 0) {
        out.push_back(make(K::RParen, QStringLiteral(")"), o));
        out.push_back(make(K::Comma, QStringLiteral(","), o));
        OpenOperatorCall(QString(), call.mask.mid(j, kRun), o, out);
      } else {
        out.push_back(make(K::Comma, QStringLiteral(","), o));
      }
      c.operand(q, out);
    }
    out.push_back(make(K::RParen, QStringLiteral(")"), o));
    if (call.mask.size() > kRun) out.push_back(make(K::RParen, QStringLiteral(")"), o));
  }
}

// How ORA_CHAIN spells a call: + - * /, or | with the mask letters of its
// left operand and of its right one (a run's right operands joined are text).
QString spelled(const Call& call) {
  if (call.name == u"ORA_ADD") return QStringLiteral("+");
  if (call.name == u"ORA_SUB") return QStringLiteral("-");
  if (call.name == u"ORA_MUL") return QStringLiteral("*");
  if (call.name == u"ORA_DIV") return QStringLiteral("/");
  return QStringLiteral("|") + call.mask[0] + (call.last == call.first ? call.mask[1] : u'T');
}

// The right operands of a run of || joined: ORA_CONCAT of them, or of
// ORA_CONCAT calls of kRun operands each when there are more.
void writeRun(const OperatorChainText& c, const Call& call, const OTok& o, Toks& out) {
  const QString mask = call.mask.mid(1);
  const bool grouped = mask.size() > kRun;
  if (grouped) OpenOperatorCall(QString(), QString((mask.size() + kRun - 1) / kRun, u'T'), o, out);
  for (qsizetype j = 0; j < mask.size(); ++j) {
    if (j % kRun == 0) {
      if (j > 0) {
        out.push_back(make(K::RParen, QStringLiteral(")"), o));
        out.push_back(make(K::Comma, QStringLiteral(","), o));
      }
      OpenOperatorCall(QString(), mask.mid(j, kRun), o, out);
    } else {
      out.push_back(make(K::Comma, QStringLiteral(","), o));
    }
    c.operand(call.first + 1 + size_t(j), out);
  }
  out.push_back(make(K::RParen, QStringLiteral(")"), o));
  if (grouped) out.push_back(make(K::RParen, QStringLiteral(")"), o));
}

// A long chain flat: ORA_CHAIN('ops', x0, x1, ...) of kChunk operators,
// each call the first operand of the next (the last one outermost), so the
// text nests one level per chunk rather than one per operator. A run of
// || with more than one right operand is one operand, its right operands
// joined (as ORA_CONCAT joins them, of runs of kRun): joining text is
// associative, so the run answers what it did.
void writeFlat(const OperatorChainText& c, const std::vector<Call>& calls, Toks& out) {
  const size_t n = calls.size();
  for (size_t k = (n + kChunk - 1) / kChunk; k-- > 0;) {
    QString ops;
    for (size_t j = k * kChunk; j < std::min(n, (k + 1) * kChunk); ++j) ops += spelled(calls[j]);
    const OTok& o = *c.operators[calls[k * kChunk].first];
    out.push_back(make(K::Ident, QStringLiteral("ORA_CHAIN"), o));
    out.push_back(make(K::LParen, QStringLiteral("("), o));
    out.push_back(make(K::String, sqlString(ops), o));
    out.push_back(make(K::Comma, QStringLiteral(","), o));
  }
  c.operand(0, out);
  for (size_t j = 0; j < n; ++j) {
    const Call& call = calls[j];
    const OTok& o = *c.operators[call.first];
    if (j > 0 && j % kChunk == 0) out.push_back(make(K::RParen, QStringLiteral(")"), o));
    out.push_back(make(K::Comma, QStringLiteral(","), o));
    if (call.last == call.first) c.operand(call.first + 1, out);
    else writeRun(c, call, o, out);
  }
  out.push_back(make(K::RParen, QStringLiteral(")"), *c.operators[calls.back().first]));
}

}  // namespace

QString OperatorCallName(const OTok& op) {
  if (op.op("+")) return QStringLiteral("ORA_ADD");
  if (op.op("-")) return QStringLiteral("ORA_SUB");
  if (op.op("*")) return QStringLiteral("ORA_MUL");
  if (op.op("/")) return QStringLiteral("ORA_DIV");
  return QString();
}

void OpenOperatorCall(const QString& name, const QString& mask, const OTok& o, Toks& out) {
  const bool masked = name.isEmpty() && mask.contains(u'T');
  out.push_back(make(K::Ident, !name.isEmpty() ? name : masked ? QStringLiteral("ORA_CONCAT_AS") : QStringLiteral("ORA_CONCAT"), o));
  out.push_back(make(K::LParen, QStringLiteral("("), o));
  if (masked) {
    out.push_back(make(K::String, sqlString(mask), o));
    out.push_back(make(K::Comma, QStringLiteral(","), o));
  }
}

void WriteOperatorChain(const OperatorChainText& chain, Toks& out) {
  const std::vector<Call> calls = callsOf(chain);
  const bool arithmetic = std::any_of(calls.begin(), calls.end(), [](const Call& call) { return !call.name.isEmpty(); });
  if (arithmetic && calls.size() > kNestedCalls) writeFlat(chain, calls, out);
  else writeNested(chain, calls, out);
}

}  // namespace oradb::translate
