/*
 * Finds BOOLEAN values used where PL/SQL takes only text, numbers or dates, and reports them as
 * PLS-00306. BooleanMisuse checks the operands of || and the arguments of listed built-in
 * functions inside an expression; BooleanOutput checks the single argument of DBMS_OUTPUT.PUT and
 * PUT_LINE. Both use Reader, which splits the expression into words and judges ranges [a, b) by
 * their operators and by the variables and functions BooleanNames knows. What it cannot recognise
 * as BOOLEAN is let through, so a doubtful expression brings no error.
 */
#include "db/plsql/BooleanUses.h"

#include "db/SqlWords.h"

#include <QSet>

namespace oradb::plsql {

namespace {

// Functions of the language whose every form reads texts, numbers or dates
// (NVL, which has a BOOLEAN form, is not among them).
const QSet<QString>& TextAndNumberFunctions() {
  // Add only functions without a BOOLEAN form: misuse() reports a BOOLEAN in any argument
  // position, so a wrong entry would reject valid code.
  static const QSet<QString> names = {
      QStringLiteral("TO_CHAR"),  QStringLiteral("TO_NUMBER"), QStringLiteral("TO_DATE"),  QStringLiteral("TO_CLOB"),
      QStringLiteral("UPPER"),    QStringLiteral("LOWER"),     QStringLiteral("INITCAP"),  QStringLiteral("LENGTH"),
      QStringLiteral("SUBSTR"),   QStringLiteral("INSTR"),     QStringLiteral("CONCAT"),   QStringLiteral("LPAD"),
      QStringLiteral("RPAD"),     QStringLiteral("TRIM"),      QStringLiteral("LTRIM"),    QStringLiteral("RTRIM"),
      QStringLiteral("REPLACE"),  QStringLiteral("ABS"),       QStringLiteral("ROUND"),    QStringLiteral("TRUNC"),
      QStringLiteral("MOD"),      QStringLiteral("SIGN"),      QStringLiteral("FLOOR"),    QStringLiteral("CEIL"),
      QStringLiteral("SQRT"),     QStringLiteral("ASCII"),     QStringLiteral("CHR"),      QStringLiteral("TO_NCHAR"),
  };
  return names;
}

class Reader {
public:
  Reader(const Expr& e, const BooleanNames& names) : FExpr(e), FText(e.text), FNames(names) {}

  std::optional<CompileError> misuse() {
    // Every word is visited, so calls and || nested in an argument get their own turn. The first
    // misuse in word order is reported: at the left operand for ||, at the function's name for a
    // call.
    for (int k = 0; k < FText.Count(); ++k) {
      if (FText.IsSymbol(k, "||") && (leftIsBoolean(k) || rightIsBoolean(k))) return error(leftStart(k), "||");
      if (!builtinCall(k)) continue;
      const int close = FText.Closing(k + 1);
      for (int a = k + 2, end = a; close > 0 && a < close; a = end + 1) {
        end = argumentEnd(a, close);
        if (isBoolean(a, end)) return error(k, FText.Name(k));
      }
    }
    return std::nullopt;
  }

  // [a, b) is an expression whose value is a BOOLEAN.
  bool isBoolean(int a, int b) const {
    if (a >= b) return false;
    if (FText.IsWord(a, "NOT")) return true;
    // Words inside brackets or CASE ... END do not count: CASE WHEN a = b THEN 'x' END holds a
    // comparison but is not itself a condition.
    int depth = 0;
    for (int k = a; k < b; ++k) {
      if (FText.IsSymbol(k, "(") || FText.IsWord(k, "CASE")) ++depth;
      else if (FText.IsSymbol(k, ")") || FText.IsWord(k, "END")) --depth;
      else if (depth == 0 && isConditionWord(k)) return true;
    }
    return isBooleanOperand(a, b);
  }

private:
  bool isConditionWord(int k) const {
    for (const char* op : {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="})
      if (FText.IsSymbol(k, op)) return true;
    for (const char* w : {"AND", "OR", "IS", "LIKE", "BETWEEN", "IN", "MEMBER", "SUBMULTISET"})
      if (FText.IsWord(k, w)) return true;
    return false;
  }

  // [a, b) is one operand that is a BOOLEAN: TRUE, FALSE, a variable, a call
  // of a BOOLEAN function, or such an expression in brackets.
  bool isBooleanOperand(int a, int b) const {
    if (b - a == 1 && (FText.IsWord(a, "TRUE") || FText.IsWord(a, "FALSE"))) return true;
    // A name after a dot belongs to what stands before it, so it must not be looked up as a
    // variable or function of its own. For a = 0 this asks about word -1, which IsSymbol has to
    // accept.
    const bool alone = !FText.IsSymbol(a - 1, ".");
    if (b - a == 1 && FText.IsName(a) && alone) return FNames.variable(FText.Name(a));
    if (FText.IsName(a) && alone && FText.IsSymbol(a + 1, "(") && FText.Closing(a + 1) == b - 1) return FNames.function(FText.Name(a));
    if (FText.IsSymbol(a, "(") && FText.Closing(a) == b - 1) return isBoolean(a + 1, b - 1);
    return false;
  }

  // Only the operand next to || is judged, as || binds tighter than comparisons: in x = flag ||
  // 'a' that is flag.
  bool leftIsBoolean(int k) const { return k > 0 && isBooleanOperand(leftStart(k), k); }
  bool rightIsBoolean(int k) const {
    const int a = k + 1;
    int b = a + 1;
    if (FText.IsSymbol(a, "(")) b = FText.Closing(a) + 1;
    else if (FText.IsName(a) && FText.IsSymbol(a + 1, "(")) b = FText.Closing(a + 1) + 1;
    // A bracket with no closing one leaves b at or below a, and nothing is reported.
    return b > a && isBooleanOperand(a, b);
  }

  // Where the operand that ends before t[k] starts: its word, or its bracket
  // and the name called in front of it.
  int leftStart(int k) const {
    const int last = k - 1;
    if (!FText.IsSymbol(last, ")")) return last;
    int depth = 0;
    for (int i = last; i >= 0; --i) {
      // Walking back from the closing bracket, depth 0 marks its opening one. In f(x) || 'a' the
      // operand starts at f; IN before a bracket is an operator, not a called name.
      if (FText.IsSymbol(i, ")")) ++depth;
      else if (FText.IsSymbol(i, "(") && --depth == 0) return FText.IsName(i - 1) && !FText.IsWord(i - 1, "IN") ? i - 1 : i;
    }
    return last;
  }

  bool builtinCall(int k) const {
    if (!FText.IsName(k) || !FText.IsSymbol(k + 1, "(") || FText.IsSymbol(k - 1, ".")) return false;
    const QString name = FText.Name(k);
    // A function the program declares under a built-in's name may well take a BOOLEAN, so it is
    // left out.
    return TextAndNumberFunctions().contains(name) && !FNames.declared(name);
  }

  // The comma or bracket that ends the argument starting at a.
  int argumentEnd(int a, int close) const {
    // Commas of inner calls are skipped: in TO_CHAR(f(a, b), c) the first argument ends after f(a,
    // b).
    int depth = 0;
    for (int k = a; k < close; ++k) {
      if (FText.IsSymbol(k, "(")) ++depth;
      else if (FText.IsSymbol(k, ")")) --depth;
      else if (depth == 0 && FText.IsSymbol(k, ",")) return k;
    }
    return close;
  }

  CompileError error(int word, const QString& call) const {
    int line = FExpr.at.line, column = FExpr.at.column;
    const int upTo = FText.Begin(word);
    for (int c = 0; c < upTo; ++c) {
      if (FExpr.text.at(c) == u'\n') ++line, column = 1;
      else ++column;
    }
    return {line, column, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(call), 306};
  }

  const Expr& FExpr;
  WordText FText;
  const BooleanNames& FNames;
};

}  // namespace

// Compares the written word only; a type that is BOOLEAN through another name or %TYPE gives
// false.
bool IsBooleanType(const QString& written) { return written.trimmed().compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0; }

std::optional<CompileError> BooleanMisuse(const Expr& e, const BooleanNames& names) {
  // A misuse needs a || or a call, so text with neither is passed without being split into words.
  if (e.empty() || (!e.text.contains(QLatin1String("||")) && !e.text.contains(u'('))) return std::nullopt;
  return Reader(e, names).misuse();
}

std::optional<CompileError> BooleanOutput(const Stmt& call, const BooleanNames& names) {
  QString name = call.name;
  if (name.startsWith(QLatin1String("SYS."))) name = name.mid(4);
  // The comparison is exact, so the call's name must already be in capitals. A DBMS_OUTPUT the
  // program declares itself is not the server's package and is not checked.
  if ((name != u"DBMS_OUTPUT.PUT_LINE" && name != u"DBMS_OUTPUT.PUT") || call.args.size() != 1 || names.declared(QStringLiteral("DBMS_OUTPUT")))
    return std::nullopt;
  const Expr& arg = call.args[0];
  const Reader r(arg, names);
  if (!r.isBoolean(0, WordText(arg.text).Count())) return std::nullopt;
  // The error stands at the call, not at its argument, and names only the last part, such as
  // PUT_LINE.
  return CompileError{call.at.line, call.at.column,
                      QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(name.section(u'.', -1)), 306};
}

}  // namespace oradb::plsql
