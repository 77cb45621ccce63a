#include "db/plsql/OraPlsql.h"

#include <QSet>

#include "db/OraError.h"
#include "db/OraPrivileges.h"
#include "db/OraFormat.h"
#include "db/SqlLexer.h"
#include "db/SqliteUtil.h"
#include "db/ddl/OraExtension.h"

#include <QDateTime>

namespace oradb {
namespace {

using Toks = std::vector<SqlToken>;

[[noreturn]] void unsupported(const QString& what, int pos) {
  throw EOraError(6550, QStringLiteral("PLS-00999: %1 is not supported by the embedded engine").arg(what), pos);
}

bool isName(const SqlToken& t) { return t.kind == SqlToken::Ident || t.kind == SqlToken::QuotedIdent; }

// Line and column (1-based) of a 0-based offset.
std::pair<int, int> lineCol(const QString& text, int pos) {
  int line = 1, col = 1;
  for (int k = 0; k < pos && k < text.size(); ++k) {
    if (text.at(k) == u'\n') ++line, col = 1;
    else ++col;
  }
  return {line, col};
}

}  // namespace

bool OraPlsql::IsBlock(const QString& sql) {
  if (!sql.contains(QLatin1String("BEGIN"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("DECLARE"), Qt::CaseInsensitive))
    return false;
  const Toks t = SignificantTokens(sql);
  return !t.empty() && (t[0].isWord("BEGIN") || t[0].isWord("DECLARE"));
}

std::vector<OraPlsql::Error> OraPlsql::Check(const QString& source, const QString& type) {
  std::vector<Error> errors;
  const Toks t = SignificantTokens(source);
  auto fail = [&](int pos, const QString& found) {
    const auto [line, col] = lineCol(source, pos);
    errors.push_back({line, col, QStringLiteral("PLS-00103: Encountered the symbol \"%1\" when expecting one of the following:\n\n"
                                                "   ;").arg(found)});
  };
  // Openers and their END: BEGIN, IF, LOOP, CASE; "END IF" and the like close one.
  std::vector<QString> stack;
  // A package (or type body) is closed by its own END; its BEGIN, if any,
  // opens the initialisation part and shares that END.
  const bool unit = type.startsWith(u"PACKAGE") || type == u"TYPE BODY";
  if (unit) stack.push_back(QStringLiteral("UNIT"));
  bool initPart = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const SqlToken& k = t[i];
    const bool afterEnd = i > 0 && t[i - 1].isWord("END");
    if (k.isWord("BEGIN")) {
      if (unit && stack.size() == 1) initPart = true;
      stack.push_back(QStringLiteral("BEGIN"));
    }
    else if ((k.isWord("IF") || k.isWord("LOOP") || k.isWord("CASE")) && !afterEnd) stack.push_back(k.name());
    else if (k.isWord("END")) {
      // What precedes END must end a statement.
      if (i > 0 && t[i - 1].kind != SqlToken::Semicolon && !t[i - 1].isWord("BEGIN") && !t[i - 1].isWord("IS") &&
          !t[i - 1].isWord("AS")) {
        fail(k.pos, QStringLiteral("END"));
        return errors;
      }
      const bool closesKind = i + 1 < t.size() && (t[i + 1].isWord("IF") || t[i + 1].isWord("LOOP") || t[i + 1].isWord("CASE"));
      if (stack.empty()) {
        fail(k.pos, QStringLiteral("END"));
        return errors;
      }
      if (closesKind && stack.back() != t[i + 1].name()) {
        fail(t[i + 1].pos, t[i + 1].text.toUpper());
        return errors;
      }
      stack.pop_back();
    }
  }
  if (initPart && stack.size() == 1) stack.clear();
  if (!stack.empty() || t.empty() || t.back().kind != SqlToken::Semicolon)
    fail(source.size(), QStringLiteral("end-of-file"));
  if (errors.empty() && (type == u"PROCEDURE" || type == u"FUNCTION" || type == u"TRIGGER")) checkDeclared(source, t, errors);
  return errors;
}

void OraPlsql::checkDeclared(const QString& source, const Toks& t, std::vector<Error>& errors) {
  // A name is declared where it starts a declaration or parameter (after
  // IS/AS/DECLARE/";"/"("/"," and followed by a type), as a FOR loop index,
  // or is a bind variable or a qualified name.
  QSet<QString> declared;
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    const SqlToken& p = t[i - 1];
    const bool opener = p.kind == SqlToken::Semicolon || p.kind == SqlToken::LParen || p.kind == SqlToken::Comma ||
                        p.isWord("IS") || p.isWord("AS") || p.isWord("DECLARE");
    if (t[i].kind == SqlToken::Ident && ((opener && t[i + 1].kind == SqlToken::Ident) || p.isWord("FOR")))
      declared.insert(t[i].name());
  }
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].kind != SqlToken::Ident || !t[i + 1].isOp(":=")) continue;
    if (i > 0 && (t[i - 1].kind == SqlToken::Dot || t[i - 1].kind == SqlToken::Bind)) continue;
    // "name TYPE := value" declares name: TYPE is no target.
    if (i >= 2 && t[i - 1].kind == SqlToken::Ident && !t[i - 1].isWord("BEGIN") && !t[i - 1].isWord("THEN") &&
        !t[i - 1].isWord("ELSE") && !t[i - 1].isWord("LOOP") && !t[i - 1].isWord("EXCEPTION"))
      continue;
    if (declared.contains(t[i].name())) continue;
    const auto [line, col] = lineCol(source, t[i].pos);
    errors.push_back({line, col, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(t[i].name()), 201});
    declared.insert(t[i].name());  // one error per name
  }
}

bool OraPlsql::storeUnit(const QString& owner, const QString& name, const QString& type, const QString& source) {
  sqlite3* db = FOwner.host().db;
  auto run = [&](const QString& sql, const QVariantList& args) {
    SqliteStmt st(db, sql);
    for (int k = 0; k < args.size(); ++k) st.Bind(k + 1, args[k]);
    st.Step();
  };
  run(QStringLiteral("DELETE FROM SYS.SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE = ?"), {owner, name, type});
  run(QStringLiteral("DELETE FROM SYS.ERROR$ WHERE OWNER = ? AND NAME = ? AND TYPE = ?"), {owner, name, type});
  const QStringList lines = source.split(u'\n');
  for (int k = 0; k < lines.size(); ++k) {
    if (k == lines.size() - 1 && lines[k].isEmpty()) break;
    QString text = lines[k];
    if (text.endsWith(u'\r')) text.chop(1);
    run(QStringLiteral("INSERT INTO SYS.SOURCE$ VALUES (?, ?, ?, ?, ?)"),
        {owner, name, type, k + 1, k == lines.size() - 1 ? text : text + u'\n'});
  }
  const std::vector<Error> errors = Check(source, type);
  int seq = 0;
  for (const Error& e : errors)
    run(QStringLiteral("INSERT INTO SYS.ERROR$ VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {owner, name, type, ++seq, e.line, e.position, e.text, e.number});
  const QString ts = DateToIso(QDateTime::currentDateTime());
  run(QStringLiteral("INSERT INTO SYS.OBJ$ (OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME) VALUES (?, ?, ?, ?, ?, ?)"
                     " ON CONFLICT (OWNER, OBJECT_NAME, OBJECT_TYPE) DO UPDATE SET STATUS = excluded.STATUS,"
                     " LAST_DDL_TIME = excluded.LAST_DDL_TIME"),
      {owner, name, type, errors.empty() ? QStringLiteral("VALID") : QStringLiteral("INVALID"), ts, ts});
  return errors.empty();
}

bool OraPlsql::CreateUnit(const QString& sql) {
  Toks t = SignificantTokens(sql);
  size_t i = 0;
  if (!(i < t.size() && t[i].isWord("CREATE"))) return false;
  ++i;
  if (i + 1 < t.size() && t[i].isWord("OR") && t[i + 1].isWord("REPLACE")) i += 2;
  if (i < t.size() && (t[i].isWord("EDITIONABLE") || t[i].isWord("NONEDITIONABLE"))) ++i;
  if (i >= t.size()) return false;
  QString type;
  for (const char* kind : {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE"})
    if (t[i].isWord(kind)) type = QString::fromLatin1(kind);
  if (type.isEmpty()) return false;
  const int start = t[i].pos;
  ++i;
  if ((type == u"PACKAGE" || type == u"TYPE") && i < t.size() && t[i].isWord("BODY")) type += QStringLiteral(" BODY"), ++i;
  if (i >= t.size() || !isName(t[i])) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), start);
  QString owner = FOwner.host().schema, name = t[i].name();
  if (i + 2 < t.size() && t[i + 1].kind == SqlToken::Dot) owner = name, name = t[i + 2].name(), i += 2;
  ++i;
  // The stored text starts at the kind and loses a closing "/" line.
  QString source = sql.mid(start);
  {
    const Toks rest = SignificantTokens(source);
    if (!rest.empty() && rest.back().isOp("/")) source = source.left(rest.back().pos);
    while (!source.isEmpty() && source.back().isSpace()) source.chop(1);
  }
  if (type == u"TRIGGER") {
    // The engine fires a schema's triggers for that schema's own sessions
    // with the body read in that schema: a trigger of one user on another
    // user's table would be stored and never fire, so it is refused.
    for (size_t k = i; k < t.size() && !t[k].isWord("BEGIN") && !t[k].isWord("DECLARE"); ++k)
      if (t[k].isWord("ON") && k + 3 < t.size() && isName(t[k + 1]) && t[k + 2].kind == SqlToken::Dot && t[k + 1].name() != owner)
        throw EOraError(3001, QStringLiteral("unimplemented feature: a trigger owned by another user than its table's owner in the embedded"
                                             " database"),
                        t[k + 1].pos);
  }
  FOwner.host().commit();
  const bool valid = storeUnit(owner, name, type, source);
  if (type == u"TRIGGER") {
    // "name BEFORE INSERT OR UPDATE ON table FOR EACH ROW" up to the body.
    QString timing, events, table, tableOwner = owner;
    bool row = false;
    size_t k = i;
    int bodyPos = -1;
    for (; k < t.size(); ++k) {
      if (t[k].isWord("BEGIN") || t[k].isWord("DECLARE")) {
        bodyPos = t[k].pos;
        break;
      }
      if (t[k].isWord("BEFORE") || t[k].isWord("AFTER")) timing = t[k].name();
      else if (t[k].isWord("INSTEAD")) timing = QStringLiteral("INSTEAD OF"), ++k;
      else if (t[k].isWord("INSERT") || t[k].isWord("UPDATE") || t[k].isWord("DELETE"))
        events += (events.isEmpty() ? QString() : QStringLiteral(" OR ")) + t[k].name();
      else if (t[k].isWord("ON") && k + 1 < t.size()) {
        table = t[k + 1].name();
        if (k + 3 < t.size() && t[k + 2].kind == SqlToken::Dot) tableOwner = table, table = t[k + 3].name(), k += 2;
        ++k;
      } else if (t[k].isWord("ROW"))
        row = true;
    }
    const QString description = bodyPos >= 0 ? sql.mid(t[i - 1].pos, bodyPos - t[i - 1].pos) : QString();
    const QString body = bodyPos >= 0 ? sql.mid(bodyPos, start + source.size() - bodyPos) : QString();
    SqliteStmt st(FOwner.host().db, QStringLiteral("INSERT OR REPLACE INTO SYS.TRIGGER$ VALUES (?, ?, ?, ?, ?, 'TABLE', ?, "
                                                   "COALESCE((SELECT STATUS FROM SYS.TRIGGER$ WHERE OWNER = ? AND TRIGGER_NAME = ?), 'ENABLED'), ?, ?)"));
    st.Bind(1, owner).Bind(2, name).Bind(3, timing + (row ? QStringLiteral(" EACH ROW") : QStringLiteral(" STATEMENT")));
    st.Bind(4, events).Bind(5, tableOwner).Bind(6, table).Bind(7, owner).Bind(8, name);
    st.Bind(9, description.trimmed() + u'\n').Bind(10, body).Step();
  }
  FOwner.Touch();
  if (!valid) throw EOraError(24344, QStringLiteral("success with compilation error"));
  return true;
}

void OraPlsql::Compile(const QString& owner, const QString& name, const QString& type) {
  SqliteStmt q(FOwner.host().db, QStringLiteral("SELECT TEXT FROM SYS.SOURCE$ WHERE OWNER = ? AND NAME = ? AND TYPE = ? ORDER BY LINE"));
  q.Bind(1, owner).Bind(2, name).Bind(3, type);
  QString source;
  bool any = false;
  while (q.Step()) source += q.Text(0), any = true;
  if (!any) throw EOraError(4043, QStringLiteral("object %1 does not exist").arg(name));
  const bool valid = storeUnit(owner, name, type, source);
  FOwner.Touch();
  if (!valid) throw EOraError(24344, QStringLiteral("success with compilation error"));
}

QString OraPlsql::substitute(const QString& text, std::vector<OraBind>& binds) {
  // Variables become bind variables of the statement that reads them.
  QString out;
  int last = 0;
  for (const SqlToken& t : SignificantTokens(text)) {
    if (t.kind != SqlToken::Ident) continue;
    auto it = FVars.find(t.name());
    if (it == FVars.end()) continue;
    const QString bind = QStringLiteral("PLSQL$") + t.name();
    out += text.mid(last, t.pos - last) + u':' + bind;
    last = t.pos + t.len;
    auto b = std::find_if(binds.begin(), binds.end(), [&](const OraBind& x) { return x.name == bind; });
    if (b == binds.end()) binds.push_back({bind, it->second, ptInput});
    else b->value = it->second;
  }
  return out + text.mid(last);
}

QVariant OraPlsql::evaluate(const QString& expr, std::vector<OraBind>& binds) {
  const QString sql = QStringLiteral("SELECT ") + substitute(expr, binds) + QStringLiteral(" FROM DUAL");
  auto c = FOwner.RunNested(sql, binds);
  std::vector<std::vector<QVariant>> rows;
  c->Fetch(1, rows);
  return rows.empty() ? QVariant() : rows[0].at(0);
}

void OraPlsql::call(const QString& name, const QStringList& args, std::vector<OraBind>& binds, int pos) {
  auto bindOf = [&](const QString& arg) -> OraBind& {
    const QString n = arg.trimmed().mid(1).toUpper();
    auto it = std::find_if(binds.begin(), binds.end(), [&](const OraBind& b) { return b.name == n; });
    if (!arg.trimmed().startsWith(u':') || it == binds.end())
      throw EOraError(6550, QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(arg.trimmed()), pos);
    return *it;
  };
  if (name == u"DBMS_OUTPUT.ENABLE") {
    FEnabled = true;
  } else if (name == u"DBMS_OUTPUT.DISABLE") {
    FEnabled = false;
    FLines.clear();
    FPartial.clear();
  } else if (name == u"DBMS_OUTPUT.PUT_LINE" || name == u"DBMS_OUTPUT.PUT") {
    if (args.size() != 1) throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(name.section(u'.', 1)), pos);
    const QVariant v = evaluate(args[0], binds);
    if (!FEnabled) return;
    FPartial += v.isNull() ? QString() : v.toString();
    if (name == u"DBMS_OUTPUT.PUT_LINE") FLines.push_back(FPartial), FPartial.clear();
  } else if (name == u"DBMS_OUTPUT.NEW_LINE") {
    if (FEnabled) FLines.push_back(FPartial), FPartial.clear();
  } else if (name == u"DBMS_OUTPUT.GET_LINE") {
    if (args.size() != 2) throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to 'GET_LINE'"), pos);
    OraBind& line = bindOf(args[0]);
    OraBind& status = bindOf(args[1]);
    if (FLines.empty()) {
      line.value = QVariant();
      status.value = 1;
    } else {
      line.value = FLines.front();
      status.value = 0;
      FLines.pop_front();
    }
  } else if (name == u"DBMS_STATS.GATHER_TABLE_STATS" || name == u"SYS.DBMS_STATS.GATHER_TABLE_STATS") {
    if (args.size() < 2) throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to 'GATHER_TABLE_STATS'"), pos);
    const QString owner = evaluate(args[0], binds).toString(), table = evaluate(args[1], binds).toString();
    const auto valid = [](const QString& n) { return !n.isEmpty() && !n.contains(u'"'); };
    if (!valid(owner) || !valid(table)) throw EOraError(20000, QStringLiteral("Unable to analyze TABLE \"%1\".\"%2\", insufficient privileges or does not exist").arg(owner, table));
    std::vector<OraBind> none;
    FOwner.RunNested(QStringLiteral("ANALYZE TABLE \"%1\".\"%2\" COMPUTE STATISTICS").arg(owner.toUpper(), table.toUpper()), none);
  } else if (name == u"RAISE_APPLICATION_ERROR") {
    if (args.size() < 2) throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to 'RAISE_APPLICATION_ERROR'"), pos);
    const int code = evaluate(args[0], binds).toInt();
    if (code > -20000 || code < -20999) throw EOraError(21000, QStringLiteral("error number argument to raise_application_error of %1 is out of range").arg(code));
    throw EOraError(-code, evaluate(args[1], binds).toString());
  } else if (!callStored(name, args, binds, pos)) {
    unsupported(QStringLiteral("Calling %1").arg(name), pos);
  }
}

void OraPlsql::statement(const QString& sql, int from, int to, std::vector<OraBind>& binds) {
  const QString text = sql.mid(from, to - from);
  const Toks t = SignificantTokens(text);
  if (t.empty()) return;
  const int pos = from + t[0].pos;
  if (t.size() == 1 && t[0].isWord("NULL")) return;
  for (const char* w : {"INSERT", "UPDATE", "DELETE", "MERGE", "COMMIT", "ROLLBACK", "SAVEPOINT", "LOCK"})
    if (t[0].isWord(w)) {
      FOwner.RunNested(substitute(text, binds), binds);
      return;
    }
  if (t[0].isWord("EXECUTE") && t.size() > 2 && t[1].isWord("IMMEDIATE")) {
    for (const SqlToken& k : t)
      if (k.isWord("INTO") || k.isWord("USING")) unsupported(QStringLiteral("EXECUTE IMMEDIATE with %1").arg(k.name()), from + k.pos);
    const QVariant statementText = evaluate(text.mid(t[2].pos), binds);
    std::vector<OraBind> none;
    FOwner.RunNested(statementText.toString(), none);
    return;
  }
  // target := expression
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    if (!(t[k].isOp(":=") || (t[k].isOp(":") && t[k + 1].isOp("=")))) continue;
    const QString expr = text.mid(t[k + (t[k].isOp(":=") ? 1 : 2)].pos);
    const QVariant v = evaluate(expr, binds);
    if (k == 1 && t[0].kind == SqlToken::Bind) {
      const QString n = t[0].text.mid(1).toUpper();
      auto it = std::find_if(binds.begin(), binds.end(), [&](const OraBind& b) { return b.name == n; });
      if (it == binds.end()) throw EOraError(1008, QStringLiteral("not all variables bound"), pos);
      it->value = v;
    } else if (k == 1 && isName(t[0]) && FVars.count(t[0].name())) {
      FVars[t[0].name()] = v;
    } else if (k == 1 && isName(t[0])) {
      throw EOraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(t[0].name()), pos);
    } else {
      unsupported(QStringLiteral("This assignment target"), pos);
    }
    return;
  }
  // name[.name...][(args)]
  size_t k = 0;
  QString name;
  while (k < t.size() && isName(t[k])) {
    name += t[k].name();
    ++k;
    if (k < t.size() && t[k].kind == SqlToken::Dot) name += u'.', ++k;
    else break;
  }
  if (name.isEmpty()) unsupported(QStringLiteral("This statement"), pos);
  QStringList args;
  if (k < t.size() && t[k].kind == SqlToken::LParen) {
    int depth = 0, start = t[k].pos + 1;
    size_t m = k;
    for (; m < t.size(); ++m) {
      if (t[m].kind == SqlToken::LParen) ++depth;
      else if (t[m].kind == SqlToken::RParen && --depth == 0) {
        if (t[m].pos > start || !args.isEmpty()) args << text.mid(start, t[m].pos - start);
        break;
      } else if (t[m].kind == SqlToken::Comma && depth == 1)
        args << text.mid(start, t[m].pos - start), start = t[m].pos + 1;
    }
    k = m + 1;
  }
  for (QString& a : args) {
    // Named notation (CASCADE => TRUE) is read for its value only.
    const int arrow = a.indexOf(QStringLiteral("=>"));
    if (arrow >= 0) a = a.mid(arrow + 2);
  }
  if (k < t.size()) unsupported(QStringLiteral("This statement"), from + t[k].pos);
  if (name == u"OPEN" || name == u"FETCH" || name == u"CLOSE" || name == u"GOTO" || name == u"CASE" || name == u"PIPE" ||
      name == u"FORALL")
    unsupported(name, pos);
  call(name, args, binds, pos);
}

namespace {

struct ExitSignal {};
struct ReturnSignal {};

bool opener(const std::vector<SqlToken>& t, size_t i) {
  if (t[i].isWord("BEGIN")) return true;
  if (!(t[i].isWord("IF") || t[i].isWord("LOOP") || t[i].isWord("CASE"))) return false;
  return !(i > 0 && t[i - 1].isWord("END"));
}

// The END token that closes the opener at t[k].
size_t matchEnd(const std::vector<SqlToken>& t, size_t k, size_t b) {
  int depth = 0;
  for (size_t i = k; i < b; ++i) {
    if (opener(t, i)) ++depth;
    else if (t[i].isWord("END") && --depth == 0) return i;
  }
  throw EOraError(6550, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\" when expecting one of the following:\n\n   end"),
                  b < t.size() ? t[b].pos : (t.empty() ? 0 : t.back().pos));
}

// The token after "END [IF|LOOP|CASE] [label] ;".
size_t afterEnd(const std::vector<SqlToken>& t, size_t end, size_t b) {
  size_t k = end + 1;
  if (k < b && (t[k].isWord("IF") || t[k].isWord("LOOP") || t[k].isWord("CASE"))) ++k;
  if (k < b && t[k].kind != SqlToken::Semicolon && (t[k].kind == SqlToken::Ident || t[k].kind == SqlToken::QuotedIdent)) ++k;
  if (k < b && t[k].kind == SqlToken::Semicolon) ++k;
  return k;
}

// The first top-level token at or after k in [k, b) that is one of words.
size_t findTop(const std::vector<SqlToken>& t, size_t k, size_t b, std::initializer_list<const char*> words) {
  int depth = 0, parens = 0;
  for (size_t i = k; i < b; ++i) {
    if (t[i].kind == SqlToken::LParen) ++parens;
    else if (t[i].kind == SqlToken::RParen) --parens;
    if (depth == 0 && parens == 0)
      for (const char* w : words)
        if (t[i].isWord(w)) return i;
    if (opener(t, i)) ++depth;
    else if (t[i].isWord("END")) --depth;
  }
  return b;
}

QString exceptionName(int code) {
  switch (code) {
    case 1403: return QStringLiteral("NO_DATA_FOUND");
    case 1422: return QStringLiteral("TOO_MANY_ROWS");
    case 1476: return QStringLiteral("ZERO_DIVIDE");
    case 1: return QStringLiteral("DUP_VAL_ON_INDEX");
    case 6502: return QStringLiteral("VALUE_ERROR");
    case 1722: return QStringLiteral("INVALID_NUMBER");
    default: return QString();
  }
}

int exceptionCode(const QString& name) {
  for (int code : {1403, 1422, 1476, 1, 6502, 1722})
    if (exceptionName(code) == name) return code;
  return 0;
}

QString text(const QString& sql, const std::vector<SqlToken>& t, size_t a, size_t b) {
  if (a >= b) return QString();
  return sql.mid(t[a].pos, t[b - 1].pos + t[b - 1].len - t[a].pos);
}

}  // namespace

bool OraPlsql::condition(const QString& cond, std::vector<OraBind>& binds) {
  const QVariant v = evaluate(QStringLiteral("CASE WHEN ") + cond + QStringLiteral(" THEN 1 ELSE 0 END"), binds);
  return v.toInt() == 1;
}

void OraPlsql::declare(const QString& sql, const Toks& t, size_t a, size_t b, std::vector<OraBind>& binds) {
  size_t i = a;
  while (i < b) {
    if (!isName(t[i])) unsupported(QStringLiteral("This declaration"), t[i].pos);
    for (const char* w : {"CURSOR", "TYPE", "SUBTYPE", "PROCEDURE", "FUNCTION", "PRAGMA"})
      if (t[i].isWord(w)) unsupported(t[i].name() + QStringLiteral(" declarations"), t[i].pos);
    const QString name = t[i].name();
    size_t end = i;
    while (end < b && t[end].kind != SqlToken::Semicolon) ++end;
    QVariant value;
    for (size_t k = i + 1; k < end; ++k) {
      if (t[k].isWord("EXCEPTION")) {
        value = QStringLiteral("EXCEPTION$");
        break;
      }
      if (t[k].isWord("CURSOR") || t[k].isWord("TYPE") || t[k].isWord("PROCEDURE") || t[k].isWord("FUNCTION") ||
          t[k].isWord("RECORD") || t[k].isWord("TABLE"))
        unsupported(t[k].name() + QStringLiteral(" declarations"), t[k].pos);
      if (t[k].isOp(":=") || t[k].isWord("DEFAULT")) {
        value = evaluate(text(sql, t, k + 1, end), binds);
        break;
      }
    }
    FVars[name] = value;
    i = end + 1;
  }
}

void OraPlsql::runBlock(const QString& sql, const Toks& t, size_t a, size_t end, std::vector<OraBind>& binds) {
  size_t begin = a;
  if (t[a].isWord("DECLARE")) {
    begin = a + 1;
    while (begin < end && !t[begin].isWord("BEGIN")) ++begin;
    declare(sql, t, a + 1, begin, binds);
  }
  const size_t handlers = findTop(t, begin + 1, end, {"EXCEPTION"});
  try {
    runRange(sql, t, begin + 1, handlers, binds);
  } catch (const EOraError& e) {
    if (handlers >= end) throw;
    const QString name = e.ErrorCode() == 6510 && !FRaised.isEmpty() ? FRaised : exceptionName(e.ErrorCode());
    // WHEN a [OR b] THEN statements ...
    size_t k = handlers + 1;
    while (k < end && t[k].isWord("WHEN")) {
      const size_t then = findTop(t, k + 1, end, {"THEN"});
      bool match = false;
      for (size_t n = k + 1; n < then; ++n)
        if (isName(t[n]) && !t[n].isWord("OR") && (t[n].name() == u"OTHERS" || t[n].name() == name)) match = true;
      size_t next = findTop(t, then + 1, end, {"WHEN"});
      if (match) {
        const QVariant savedCode = FVars.count(QStringLiteral("SQLCODE")) ? FVars[QStringLiteral("SQLCODE")] : QVariant();
        FVars[QStringLiteral("SQLCODE")] = e.ErrorCode() == 6510 ? 1 : -e.ErrorCode();
        FVars[QStringLiteral("SQLERRM")] = e.Message();
        try {
          runRange(sql, t, then + 1, next, binds);
        } catch (const EOraError& again) {
          if (again.ErrorCode() == -1) throw e;  // RAISE; re-raises the error being handled
          throw;
        }
        FRaised.clear();
        return;
      }
      k = next;
    }
    throw;
  }
}

void OraPlsql::runRange(const QString& sql, const Toks& t, size_t a, size_t b, std::vector<OraBind>& binds) {
  size_t k = a;
  while (k < b) {
    if (t[k].kind == SqlToken::Semicolon) {
      ++k;
      continue;
    }
    if (t[k].isWord("DECLARE") || t[k].isWord("BEGIN")) {
      size_t begin = k;
      while (begin < b && !t[begin].isWord("BEGIN")) ++begin;
      const size_t end = matchEnd(t, begin, b);
      runBlock(sql, t, k, end, binds);
      k = afterEnd(t, end, b);
      continue;
    }
    if (t[k].isWord("IF")) {
      const size_t end = matchEnd(t, k, b);
      size_t c = k + 1;
      for (;;) {
        const size_t then = findTop(t, c, end, {"THEN"});
        const size_t next = findTop(t, then + 1, end, {"ELSIF", "ELSE"});
        if (condition(text(sql, t, c, then), binds)) {
          runRange(sql, t, then + 1, next, binds);
          break;
        }
        if (next >= end) break;
        if (t[next].isWord("ELSE")) {
          runRange(sql, t, next + 1, end, binds);
          break;
        }
        c = next + 1;
      }
      k = afterEnd(t, end, b);
      continue;
    }
    if (t[k].isWord("LOOP") || t[k].isWord("WHILE") || t[k].isWord("FOR")) {
      const size_t loop = t[k].isWord("LOOP") ? k : findTop(t, k, b, {"LOOP"});
      const size_t end = matchEnd(t, loop, b);
      auto body = [&] {
        try {
          runRange(sql, t, loop + 1, end, binds);
        } catch (const ExitSignal&) {
          return false;
        }
        return true;
      };
      constexpr int kMaxIterations = 10000000;  // a runaway loop ends with an error, not a hang
      int guard = 0;
      auto tick = [&] {
        if (++guard > kMaxIterations) throw EOraError(6550, QStringLiteral("PLS-00999: loop ran more than %1 times").arg(kMaxIterations), t[k].pos);
      };
      if (t[k].isWord("LOOP")) {
        while (body()) tick();
      } else if (t[k].isWord("WHILE")) {
        while (condition(text(sql, t, k + 1, loop), binds) && body()) tick();
      } else {
        if (!(k + 2 < loop && isName(t[k + 1]) && t[k + 2].isWord("IN"))) unsupported(QStringLiteral("This FOR loop"), t[k].pos);
        const QString var = t[k + 1].name();
        size_t r = k + 3;
        const bool reverse = t[r].isWord("REVERSE");
        if (reverse) ++r;
        const QString range = text(sql, t, r, loop);
        const int dots = range.indexOf(QStringLiteral(".."));
        if (dots < 0) unsupported(QStringLiteral("A cursor FOR loop"), t[k].pos);
        const qint64 lo = evaluate(range.left(dots), binds).toLongLong(), hi = evaluate(range.mid(dots + 2), binds).toLongLong();
        const QVariant saved = FVars.count(var) ? FVars[var] : QVariant();
        const bool had = FVars.count(var) > 0;
        for (qint64 i = reverse ? hi : lo; reverse ? i >= lo : i <= hi; i += reverse ? -1 : 1) {
          FVars[var] = i;
          if (!body()) break;
          tick();
        }
        if (had) FVars[var] = saved;
        else FVars.erase(var);
      }
      k = afterEnd(t, end, b);
      continue;
    }
    // One simple statement up to its ";".
    size_t semi = k;
    int parens = 0;
    while (semi < b && !(parens == 0 && t[semi].kind == SqlToken::Semicolon)) {
      if (t[semi].kind == SqlToken::LParen) ++parens;
      else if (t[semi].kind == SqlToken::RParen) --parens;
      ++semi;
    }
    if (t[k].isWord("EXIT")) {
      if (k + 1 >= semi || (t[k + 1].isWord("WHEN") && condition(text(sql, t, k + 2, semi), binds))) throw ExitSignal();
    } else if (t[k].isWord("RETURN")) {
      if (k + 1 < semi) FVars[QStringLiteral("RETURN$")] = evaluate(text(sql, t, k + 1, semi), binds);
      throw ReturnSignal();
    } else if (t[k].isWord("RAISE")) {
      if (k + 1 >= semi) throw EOraError(-1, QStringLiteral("re-raise"));
      const QString name = t[k + 1].name();
      if (const int code = exceptionCode(name)) throw EOraError(code, QStringLiteral("%1 raised").arg(name), t[k].pos);
      if (FVars.count(name) && FVars[name] == QVariant(QStringLiteral("EXCEPTION$"))) {
        FRaised = name;
        throw EOraError(6510, QStringLiteral("PL/SQL: unhandled user-defined exception"), t[k].pos);
      }
      throw EOraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name), t[k + 1].pos);
    } else if (t[k].isWord("SELECT")) {
      // SELECT ... INTO targets FROM ...
      const size_t into = findTop(t, k, semi, {"INTO"});
      if (into >= semi) throw EOraError(6550, QStringLiteral("PLS-00428: an INTO clause is expected in this SELECT statement"), t[k].pos);
      const size_t from = findTop(t, into, semi, {"FROM"});
      QStringList targets;
      for (size_t n = into + 1; n < from; ++n)
        if (t[n].kind != SqlToken::Comma) targets << t[n].text;
      const QString query = text(sql, t, k, into) + u' ' + text(sql, t, from, semi);
      auto c = FOwner.RunNested(substitute(query, binds), binds);
      std::vector<std::vector<QVariant>> rows;
      c->Fetch(2, rows);
      if (rows.empty()) throw EOraError(1403, QStringLiteral("no data found"), t[k].pos);
      if (rows.size() > 1) throw EOraError(1422, QStringLiteral("exact fetch returns more than requested number of rows"), t[k].pos);
      for (int n = 0; n < targets.size() && n < int(rows[0].size()); ++n) {
        const QString target = targets[n];
        if (target.startsWith(u':')) {
          const QString bn = target.mid(1).toUpper();
          auto it = std::find_if(binds.begin(), binds.end(), [&](const OraBind& x) { return x.name == bn; });
          if (it == binds.end()) throw EOraError(1008, QStringLiteral("not all variables bound"), t[k].pos);
          it->value = rows[0][size_t(n)];
        } else if (FVars.count(target.toUpper())) {
          FVars[target.toUpper()] = rows[0][size_t(n)];
        } else {
          throw EOraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(target.toUpper()), t[k].pos);
        }
      }
    } else {
      statement(sql, t[k].pos, t[semi - 1].pos + t[semi - 1].len, binds);
    }
    k = semi + 1;
  }
}

bool OraPlsql::callStored(const QString& qualified, const QStringList& args, std::vector<OraBind>& binds, int pos) {
  QString owner = FOwner.host().schema, name = qualified;
  if (qualified.contains(u'.')) owner = qualified.section(u'.', 0, 0), name = qualified.section(u'.', 1);
  if (name.contains(u'.')) return false;  // package members are not run
  SqliteStmt st(FOwner.host().db, QStringLiteral("SELECT o.STATUS, (SELECT group_concat(TEXT, '') FROM (SELECT TEXT FROM SYS.SOURCE$ s"
                                                 " WHERE s.OWNER = o.OWNER AND s.NAME = o.OBJECT_NAME AND s.TYPE = o.OBJECT_TYPE ORDER BY LINE))"
                                                 " , o.OBJECT_TYPE FROM SYS.OBJ$ o WHERE o.OWNER = ? AND o.OBJECT_NAME = ?"
                                                 " AND o.OBJECT_TYPE IN ('PROCEDURE', 'FUNCTION')"));
  if (!st.Bind(1, owner).Bind(2, name).Step()) return false;
  const QString unitType = st.Text(2);
  if (const OraPrivileges* p = FOwner.host().privileges;
      p && !p->HasObject(owner, name, QStringLiteral("EXECUTE"), QStringLiteral("EXECUTE ANY PROCEDURE")))
    throw EOraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(qualified), pos);
  if (st.Text(0) != u"VALID") {
    // As the server does: an invalid unit is compiled again before it runs.
    try {
      Compile(owner, name, unitType);
    } catch (const EOraError&) {
      throw EOraError(6550, QStringLiteral("PLS-00905: object %1.%2 is invalid").arg(owner, name), pos);
    }
  }
  if (FCallDepth >= 50) throw EOraError(6550, QStringLiteral("PLS-00999: calls nested too deeply"), pos);
  const QString source = st.Text(1);
  const Toks t = SignificantTokens(source);
  // PROCEDURE name [(p [IN|OUT|IN OUT] type [:= expr], ...)] IS|AS ...
  size_t k = 2;
  struct Param {
    QString name;
    bool out = false, in = true;
    QString defaultText;
  };
  std::vector<Param> params;
  if (k < t.size() && t[k].kind == SqlToken::LParen) {
    size_t close = k;
    int depth = 0;
    for (; close < t.size(); ++close) {
      if (t[close].kind == SqlToken::LParen) ++depth;
      else if (t[close].kind == SqlToken::RParen && --depth == 0) break;
    }
    size_t start = k + 1;
    for (size_t n = k + 1; n <= close; ++n) {
      if (n < close && !(t[n].kind == SqlToken::Comma)) continue;
      Param p;
      p.name = t[start].name();
      size_t m = start + 1;
      if (m < n && t[m].isWord("IN")) ++m;
      if (m < n && t[m].isWord("OUT")) p.out = true, p.in = t[m - 1].isWord("IN"), ++m;
      for (size_t d = m; d < n; ++d)
        if (t[d].isOp(":=") || t[d].isWord("DEFAULT")) p.defaultText = text(source, t, d + 1, n);
      params.push_back(p);
      start = n + 1;
    }
    k = close + 1;
  }
  while (k < t.size() && !t[k].isWord("IS") && !t[k].isWord("AS")) ++k;
  if (args.size() > int(params.size()))
    throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(name), pos);
  std::map<QString, QVariant> caller = FVars;
  std::map<QString, QVariant> local;
  for (size_t n = 0; n < params.size(); ++n) {
    QVariant v;
    if (int(n) < args.size() && params[n].in) v = evaluate(args[int(n)], binds);
    else if (int(n) >= args.size()) {
      if (params[n].defaultText.isEmpty())
        throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(name), pos);
      v = evaluate(params[n].defaultText, binds);
    }
    local[params[n].name] = v;
  }
  FVars = local;
  ++FCallDepth;
  try {
    size_t begin = k + 1;
    while (begin < t.size() && !t[begin].isWord("BEGIN")) ++begin;
    declare(source, t, k + 1, begin, binds);
    const size_t end = matchEnd(t, begin, t.size());
    try {
      runBlock(source, t, begin, end, binds);
    } catch (const ReturnSignal&) {
    }
  } catch (...) {
    --FCallDepth;
    FVars = caller;
    throw;
  }
  --FCallDepth;
  const std::map<QString, QVariant> result = FVars;
  FVars = caller;
  auto returned = result.find(QStringLiteral("RETURN$"));
  FLastReturn = returned == result.end() ? QVariant() : returned->second;
  // OUT parameters go back to the caller's variables and bind variables.
  for (size_t n = 0; n < params.size() && int(n) < args.size(); ++n) {
    if (!params[n].out) continue;
    const QString target = args[int(n)].trimmed();
    const QVariant v = result.at(params[n].name);
    if (target.startsWith(u':')) {
      const QString bn = target.mid(1).toUpper();
      auto it = std::find_if(binds.begin(), binds.end(), [&](const OraBind& x) { return x.name == bn; });
      if (it != binds.end()) it->value = v;
    } else if (FVars.count(target.toUpper())) {
      FVars[target.toUpper()] = v;
    } else {
      throw EOraError(6550, QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(target), pos);
    }
  }
  return true;
}

bool OraPlsql::HasFunction(const QString& name) const {
  SqliteStmt st(FOwner.host().db, QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'FUNCTION'"));
  return st.Bind(1, FOwner.host().schema).Bind(2, name).Step();
}

QVariant OraPlsql::CallFunction(const QString& name, const std::vector<QVariant>& args) {
  if (!HasFunction(name)) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(name));
  std::vector<OraBind> binds;
  QStringList texts;
  for (size_t i = 0; i < args.size(); ++i) {
    binds.push_back({QStringLiteral("ARG$%1").arg(i + 1), args[i], ptInput});
    texts << QStringLiteral(":ARG$%1").arg(i + 1);
  }
  const std::map<QString, QVariant> saved = FVars;
  FLastReturn = QVariant();
  try {
    callStored(name, texts, binds, 0);
  } catch (...) {
    FVars = saved;
    throw;
  }
  FVars = saved;
  return FLastReturn;
}

void OraPlsql::RunBlock(const QString& sql, std::vector<OraBind>& binds) {
  // A block may run inside another's statement (a trigger): the outer block's state comes back after.
  struct Saved {
    OraPlsql& p;
    std::map<QString, QVariant> vars;
    QString raised;
    ~Saved() { p.FVars = std::move(vars), p.FRaised = std::move(raised); }
  } saved{*this, FVars, FRaised};
  const Toks t = SignificantTokens(sql);
  FVars.clear();
  FRaised.clear();
  size_t begin = 0;
  while (begin < t.size() && !t[begin].isWord("BEGIN")) ++begin;
  if (begin >= t.size()) throw EOraError(6550, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\""), sql.size());
  const size_t end = matchEnd(t, begin, t.size());
  try {
    runBlock(sql, t, 0, end, binds);
  } catch (const ExitSignal&) {
    FVars.clear();
    throw EOraError(6550, QStringLiteral("PLS-00376: illegal EXIT statement; it must appear inside a loop"), 0);
  } catch (const ReturnSignal&) {
  } catch (const EOraError& e) {
    FVars.clear();
    if (e.ErrorCode() == 6510 && !FRaised.isEmpty()) throw EOraError(6510, QStringLiteral("PL/SQL: unhandled user-defined exception"));
    throw;
  }
  FVars.clear();
}

}  // namespace oradb
