#include "db/SchemaSwitch.h"

#include "db/OraError.h"
#include "db/SqlLexer.h"

namespace oradb {

namespace {

SqlTokens sessionSetTokens(const QString& sql, const char* parameter) {
  // Most texts are no session setting: told by their first word, without a copy.
  qsizetype i = 0;
  while (i < sql.size() && sql.at(i).isSpace()) ++i;
  if (!QStringView(sql).mid(i).startsWith(u"ALTER", Qt::CaseInsensitive)) return {};
  SqlTokens t = SignificantTokens(sql);
  while (!t.empty() && t.back().kind == SqlToken::Semicolon) t.pop_back();
  if (t.size() != 6 || !t[0].isWord("ALTER") || !t[1].isWord("SESSION") || !t[2].isWord("SET") ||
      !t[3].isWord(parameter) || !t[4].isOp("="))
    return {};
  return t;
}

}  // namespace

SchemaSwitchingConnection::SchemaSwitchingConnection(std::unique_ptr<OraConnection> first, Opener open,
                                                     const QString& dateFormat)
    : FCurrent(std::move(first)), FOpen(std::move(open)), FDateFormat(dateFormat) {}

QString SchemaSwitchingConnection::SchemaNamed(const QString& sql) {
  const SqlTokens t = sessionSetTokens(sql, "CURRENT_SCHEMA");
  if (t.empty()) return {};
  if (t[5].kind != SqlToken::Ident && t[5].kind != SqlToken::QuotedIdent)
    throw EOraError(922, QStringLiteral("missing or invalid option"), t[5].pos);
  return t[5].name();
}

std::unique_ptr<OraCursor> SchemaSwitchingConnection::Execute(const QString& sql, std::vector<OraBind>& binds,
                                                              const OraExecOptions& options) {
  const QString schema = SchemaNamed(sql);
  if (schema.isEmpty()) {
    auto cursor = current().Execute(sql, binds, options);
    // The date format the session was given in SQL goes over to the schema it switches to.
    if (const SqlTokens t = sessionSetTokens(sql, "NLS_DATE_FORMAT");
        !options.describeOnly && !t.empty() && t[5].kind == SqlToken::String)
      FDateFormat = t[5].text.mid(1, t[5].text.size() - 2);
    return cursor;
  }
  if (!options.describeOnly && schema != current().Schema()) switchTo(schema);
  return std::make_unique<NoRowsCursor>();
}

void SchemaSwitchingConnection::switchTo(const QString& schema) {
  // The server keeps the transaction over the switch; the engine's transaction
  // belongs to the schema's connection, so the switch waits for its end
  // rather than commit or lose the work.
  if (current().InTransaction())
    throw EOraError(3001, QStringLiteral("unimplemented feature: changing CURRENT_SCHEMA inside a transaction"
                                         " (commit or roll back first)"));
  auto next = FOpen(schema, FDateFormat);  // ORA-01435 for a schema that does not exist; the session stays as it was
  std::lock_guard<std::mutex> lock(FSwapMutex);
  FCurrent.swap(next);
}

void SchemaSwitchingConnection::Break() {
  std::lock_guard<std::mutex> lock(FSwapMutex);
  FCurrent->Break();
}

void SchemaSwitchingConnection::SetDateFormat(const QString& format) {
  current().SetDateFormat(format);
  FDateFormat = format;
}

}  // namespace oradb
