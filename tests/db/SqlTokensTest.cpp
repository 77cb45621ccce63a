// The token records the rewriter and the type pass walk, as read from the
// library's word scan: the kinds and texts they rely on, and the few words of
// the scan they take apart.
#include "db/SqlTokens.h"

#include <gtest/gtest.h>

using namespace oradb;

namespace {

// "kind:text@pos ..." of every token; kinds: I name, Q quoted name, S string,
// N number, B bind, O operator, and ( ) , ; . as themselves.
QString Shown(const QString& text) {
  static const char* const kinds[] = {"_", "#", "I", "Q", "S", "N", "B", "O", "(", ")", ",", ";", "."};
  QStringList out;
  for (const SqlToken& t : SignificantTokens(text))
    out << QStringLiteral("%1:%2@%3").arg(QLatin1String(kinds[t.kind]), t.text).arg(t.pos);
  return out.join(u' ');
}

TEST(SqlTokens, KindsTextsAndPlaces) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  const Case cases[] = {
      {"SELECT a||'x''y' FROM t -- c", "I:SELECT@0 I:a@7 O:||@8 S:'x''y'@10 I:FROM@17 I:t@22"},
      {"WHERE b <= :b1 AND c != 1.5e3;", "I:WHERE@0 I:b@6 O:<=@8 B::b1@11 I:AND@15 I:c@19 O:!=@21 N:1.5e3@24 ;:;@29"},
      // N'...' is its string; q'...' stays as written for the rewriter to unquote.
      {"f(p => N'ab', q'[it's]')", "I:f@0 (:(@1 I:p@2 O:=>@4 S:'ab'@8 ,:,@12 S:q'[it's]'@14 ):)@23"},
      // The outer-join mark, with or without blanks, is three tokens.
      {"e.d = x.d (+)", "I:e@0 .:.@1 I:d@2 O:=@4 I:x@6 .:.@7 I:d@8 (:(@10 O:+@11 ):)@12"},
      {"x.d( + )", "I:x@0 .:.@1 I:d@2 (:(@3 O:+@5 ):)@7"},
      // A colon with a blank after it is no bind; touching quoted names are two names.
      {"VALUES (: a)", "I:VALUES@0 (:(@7 O::@8 I:a@10 ):)@11"},
      {"\"A b\"\"c\" x", "Q:\"A b\"@0 Q:\"c\"@5 I:x@9"},
      {"FOR i IN 1..3 LOOP", "I:FOR@0 I:i@4 I:IN@6 N:1@9 .:.@10 .:.@11 N:3@12 I:LOOP@14"},
      {"a := b ** 2", "I:a@0 O::=@2 I:b@5 O:**@7 N:2@10"},
      // A binary floating-point literal is its number.
      {"1.5d + 2F - .5e1", "N:1.5@0 O:+@5 N:2@7 O:-@10 N:.5e1@12"},
      // Left open at the end: the rest is one token, which the readers report.
      {"SELECT 'abc", "I:SELECT@0 S:'abc@7"},
      {"SELECT \"abc", "I:SELECT@0 Q:\"abc@7"},
      {"SELECT 1 /* open", "I:SELECT@0 N:1@7"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(QString::fromUtf8(c.text)), QString::fromUtf8(c.tokens)) << c.text;
}

}  // namespace
