#include "db/plsql/OraPlsql.h"

#include "db/OraError.h"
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
  return errors;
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
    run(QStringLiteral("INSERT INTO SYS.ERROR$ VALUES (?, ?, ?, ?, ?, ?, ?, 103)"), {owner, name, type, ++seq, e.line, e.position, e.text});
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
  } else {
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
  if (name == u"IF" || name == u"LOOP" || name == u"FOR" || name == u"WHILE" || name == u"SELECT" || name == u"RETURN" ||
      name == u"OPEN" || name == u"FETCH" || name == u"CLOSE" || name == u"RAISE" || name == u"GOTO" || name == u"CASE")
    unsupported(name, pos);
  call(name, args, binds, pos);
}

void OraPlsql::RunBlock(const QString& sql, std::vector<OraBind>& binds) {
  const Toks t = SignificantTokens(sql);
  FVars.clear();
  size_t i = 0;
  if (t[i].isWord("DECLARE")) {
    ++i;
    while (i < t.size() && !t[i].isWord("BEGIN")) {
      // name type [:= expr | DEFAULT expr];
      if (!isName(t[i])) unsupported(QStringLiteral("This declaration"), t[i].pos);
      const QString name = t[i].name();
      size_t end = i;
      while (end < t.size() && t[end].kind != SqlToken::Semicolon) ++end;
      QVariant value;
      for (size_t k = i + 1; k < end; ++k) {
        if (t[k].isWord("CURSOR") || t[k].isWord("TYPE") || t[k].isWord("EXCEPTION") || t[k].isWord("PROCEDURE") || t[k].isWord("FUNCTION"))
          unsupported(t[k].name() + QStringLiteral(" declarations"), t[k].pos);
        if (t[k].isOp(":=") || t[k].isWord("DEFAULT")) {
          const int s = t[k + 1 < end ? k + 1 : k].pos;
          const int e = end < t.size() ? t[end].pos : sql.size();
          value = evaluate(sql.mid(s, e - s), binds);
          break;
        }
      }
      FVars[name] = value;
      i = end + 1;
    }
  }
  if (i >= t.size() || !t[i].isWord("BEGIN")) throw EOraError(6550, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\""), sql.size());
  ++i;
  // Statements between BEGIN and the final END, split at ";".
  size_t stop = t.size();
  while (stop > i && (t[stop - 1].kind == SqlToken::Semicolon || t[stop - 1].isOp("/"))) --stop;
  if (stop > i && isName(t[stop - 1]) && stop - 1 > i && t[stop - 2].isWord("END")) --stop;  // END label
  if (stop <= i || !t[stop - 1].isWord("END")) throw EOraError(6550, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\""), sql.size());
  --stop;
  for (size_t k = i; k < stop; ++k)
    if (t[k].isWord("BEGIN") || t[k].isWord("EXCEPTION") || t[k].isWord("END") || t[k].isWord("DECLARE"))
      unsupported(QStringLiteral("%1 inside a block").arg(t[k].name()), t[k].pos);
  size_t start = i;
  for (size_t k = i; k <= stop; ++k) {
    if (k == stop || t[k].kind == SqlToken::Semicolon) {
      if (k > start) statement(sql, t[start].pos, t[k - 1].pos + t[k - 1].len, binds);
      start = k + 1;
    }
  }
  FVars.clear();
}

}  // namespace oradb
