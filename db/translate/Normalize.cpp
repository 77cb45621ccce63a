// The first pass: the statement's tokens as the later passes read them (names upper-cased,
// '' as NULL, date literals as the engine's texts, sequences as calls, named
// arguments in place), and the type conversions the expressions ask for read.
#include "db/translate/Normalize.h"

#include "db/ExpressionTypes.h"
#include "db/OraFormat.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace oradb::translate {
namespace {

class NormalizePass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // Tokens without blanks and comments; names upper-cased; '' becomes NULL;
  // DATE and TIMESTAMP literals become the engine's date texts; sequences
  // become calls. A final ";" is dropped, another ";" is an error.
  Toks normalize(SqlTokens sig) {
    while (!sig.empty() && sig.back().kind == K::Semicolon) sig.pop_back();
    // Conversions the expressions' types ask for go in as calls here, so that
    // every later pass sees them as if the user had written them.
    const bool single = std::none_of(sig.begin(), sig.end(), [](const SqlToken& t) { return t.kind == K::Semicolon; });
    FTypes = single ? FindTypeConversions(sig, FOptions) : TypeConversions{};
    std::vector<TypeConversions::Wrap> wraps = FTypes.wraps;
    std::sort(wraps.begin(), wraps.end(), [](const auto& x, const auto& y) { return x.begin != y.begin ? x.begin < y.begin : x.end > y.end; });
    size_t nextWrap = 0;
    std::vector<int> openWraps;  // ends of the conversions opened
    Toks v;
    v.reserve(sig.size());
    for (size_t i = 0; i < sig.size(); ++i) {
      const SqlToken& t = sig[i];
      OTok o{t.kind, t.text, t.pos, t.pos + t.len};
      for (; !openWraps.empty() && openWraps.back() <= t.pos; openWraps.pop_back()) v.push_back(make(K::RParen, QStringLiteral(")"), v.back()));
      for (; nextWrap < wraps.size() && wraps[nextWrap].begin <= t.pos; ++nextWrap) {
        if (wraps[nextWrap].begin < t.pos) continue;
        v.push_back(make(K::Ident, wraps[nextWrap].function, o));
        v.push_back(make(K::LParen, QStringLiteral("("), o));
        openWraps.push_back(wraps[nextWrap].end);
      }
      if (t.kind == K::Semicolon) throw EOraError(911, QStringLiteral("invalid character"), t.pos);
      if (t.kind == K::Ident) o.text = t.text.toUpper();
      if (t.kind == K::String && !t.text.startsWith(u'\'')) {  // q'[...]' and nq'[...]' quoting
        const int open = t.text.indexOf(u'\'');
        if (t.text.size() < open + 4 || !t.text.endsWith(u'\''))
          throw EOraError(1756, QStringLiteral("quoted string not properly terminated"), t.pos);
        o.text = sqlString(t.text.mid(open + 2, t.text.size() - open - 4));
      }
      if (o.kind == K::String && o.text == u"''") o = make(K::Ident, QStringLiteral("NULL"), o);
      if (t.kind == K::String && !t.text.endsWith(u'\'') )
        throw EOraError(1756, QStringLiteral("quoted string not properly terminated"), t.pos);
      if (t.kind == K::Ident && (o.text == u"DATE" || o.text == u"TIMESTAMP") && i + 1 < sig.size() &&
          sig[i + 1].kind == K::String) {
        const SqlToken& lit = sig[i + 1];
        const QString inner = lit.text.mid(1, lit.text.size() - 2);
        QDateTime dt;
        if (!IsoToDateTime(inner.trimmed(), dt))
          throw EOraError(oraLiteralMismatch, QStringLiteral("literal does not match format string"), lit.pos);
        const QString iso = o.text == u"DATE" ? DateToIso(dt) : TimestampToIso(dt);
        v.push_back({K::String, u'\'' + iso + u'\'', t.pos, lit.pos + lit.len});
        ++i;
        continue;
      }
      // date ± INTERVAL 'n' DAY|HOUR|MINUTE|SECOND: a number of days, which the
      // engine adds to a date. Other interval values are refused, not misread.
      if (t.kind == K::Ident && o.text == u"INTERVAL" && i + 1 < sig.size() && sig[i + 1].kind == K::String) {
        const SqlToken& lit = sig[i + 1];
        const QString unit = i + 2 < sig.size() && sig[i + 2].kind == K::Ident ? sig[i + 2].text.toUpper() : QString();
        static const QMap<QString, int> perDay{{QStringLiteral("DAY"), 1}, {QStringLiteral("HOUR"), 24},
                                               {QStringLiteral("MINUTE"), 1440}, {QStringLiteral("SECOND"), 86400}};
        bool number = false;
        const QString amount = lit.text.mid(1, lit.text.size() - 2).trimmed();
        amount.toDouble(&number);
        const bool added = !v.empty() && (v.back().op("+") || v.back().op("-"));
        const bool to = i + 3 < sig.size() && sig[i + 3].kind == K::Ident && sig[i + 3].text.toUpper() == u"TO";
        // Months and years added to a date: the interval's text, which ORA_ADD adds by calendar months.
        if (added && !to && (unit == u"MONTH" || unit == u"YEAR") && !amount.isEmpty() && amount.size() <= 9 &&
            std::all_of(amount.begin(), amount.end(), [](QChar ch) { return ch.isDigit(); })) {
          size_t last = i + 2;
          if (last + 3 < sig.size() && sig[last + 1].kind == K::LParen && sig[last + 2].kind == K::Number && sig[last + 3].kind == K::RParen)
            last += 3;
          const qint64 months = amount.toLongLong() * (unit == u"YEAR" ? 12 : 1);
          v.push_back({K::String, u'\'' + YmIntervalText(months) + u'\'', t.pos, sig[last].pos + sig[last].len});
          i = last;
          continue;
        }
        if (!added || !number || !perDay.contains(unit) || to)
          throw EOraError(3001, QStringLiteral("unimplemented feature: this INTERVAL value in the embedded database"), t.pos);
        size_t last = i + 2;
        if (last + 3 < sig.size() && sig[last + 1].kind == K::LParen && sig[last + 2].kind == K::Number && sig[last + 3].kind == K::RParen)
          last += 3;  // DAY(2): the precision of the field
        const int end = sig[last].pos + sig[last].len;
        v.push_back({K::LParen, QStringLiteral("("), t.pos, end});
        v.push_back({K::Number, amount, lit.pos, end});
        v.push_back({K::Op, QStringLiteral("/"), lit.pos, end});
        v.push_back({K::Number, QString::number(perDay.value(unit)), lit.pos, end});
        v.push_back({K::RParen, QStringLiteral(")"), lit.pos, end});
        i = last;
        continue;
      }
      v.push_back(o);
    }
    for (; !openWraps.empty(); openWraps.pop_back()) v.push_back(make(K::RParen, QStringLiteral(")"), v.back()));
    return sequences(v);
  }

  // f(b => 5, a => 1): the engine's calls take values by position, so each
  // value passed by name goes in after a marker carrying its parameter's name
  // (see kArgumentNameType), which the stored function's call reads.
  static Toks namedArguments(Toks v) {
    for (size_t i = 1; i + 2 < v.size(); ++i) {
      if (!v[i + 1].op("=>") || !(v[i].kind == K::Ident || v[i].quoted()) ||
          !(v[i - 1].kind == K::LParen || v[i - 1].kind == K::Comma))
        continue;
      const OTok at = v[i];
      const QString name = at.quoted() ? nameOf(at) : at.text.toUpper();
      const Toks marker{make(K::Ident, QStringLiteral("ORA_ARG_NAME"), at), make(K::LParen, QStringLiteral("("), at),
                        make(K::String, sqlString(name), at), make(K::RParen, QStringLiteral(")"), at),
                        make(K::Comma, QStringLiteral(","), at)};
      v.erase(v.begin() + i, v.begin() + i + 2);
      v.insert(v.begin() + i, marker.begin(), marker.end());
      i += marker.size() - 1;
    }
    return v;
  }

  // [schema.]sequence.NEXTVAL / CURRVAL → ORA_NEXTVAL('schema', 'sequence').
  // A row takes one value of a sequence however often the statement names
  // its NEXTVAL: later mentions read that value (ORA_CURRVAL), as the engine
  // computes a row's values left to right.
  static Toks sequences(const Toks& v) {
    Toks out;
    QSet<QString> taken;
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
      auto isName = [&](int k) { return k < n && (v[k].kind == K::Ident || v[k].kind == K::QuotedIdent); };
      auto isDot = [&](int k) { return k < n && v[k].kind == K::Dot; };
      auto pseudo = [&](int k) { return k < n && (v[k].word("NEXTVAL") || v[k].word("CURRVAL")); };
      if (isName(i) && (i == 0 || v[i - 1].kind != K::Dot)) {
        QString schema, seq;
        int last = -1;
        if (isDot(i + 1) && isName(i + 2) && isDot(i + 3) && pseudo(i + 4))
          schema = nameOf(v[i]), seq = nameOf(v[i + 2]), last = i + 4;
        else if (isDot(i + 1) && pseudo(i + 2))
          seq = nameOf(v[i]), last = i + 2;
        if (last >= 0) {
          const OTok& o = v[i];
          const bool next = v[last].word("NEXTVAL") && !taken.contains(schema + u'.' + seq);
          if (next) taken.insert(schema + u'.' + seq);
          out.push_back(make(K::Ident, next ? QStringLiteral("ORA_NEXTVAL") : QStringLiteral("ORA_CURRVAL"), o));
          out.push_back(make(K::LParen, QStringLiteral("("), o));
          out.push_back(make(schema.isEmpty() ? K::Ident : K::String, schema.isEmpty() ? QStringLiteral("NULL") : sqlString(schema), o));
          out.push_back(make(K::Comma, QStringLiteral(","), o));
          out.push_back(make(K::String, sqlString(seq), o));
          out.push_back(make(K::RParen, QStringLiteral(")"), o));
          out.back().srcEnd = v[last].srcEnd;
          i = last;
          continue;
        }
      }
      out.push_back(v[i]);
    }
    return out;
  }
};

}  // namespace

Toks Normalize(TranslateState& state, SqlTokens tokens) {
  NormalizePass pass(state);
  return pass.namedArguments(pass.normalize(std::move(tokens)));
}

}  // namespace oradb::translate
