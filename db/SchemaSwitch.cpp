#include "db/SchemaSwitch.h"

#include "db/OraError.h"
#include "db/SqlWords.h"

namespace oradb {

namespace {

// The value of the one setting of "ALTER SESSION SET parameter = value"
// (empty span when the text is no such statement), read through the
// library's syntax view.
// Whether the text may be ALTER SESSION: asked of every text, which the
// first letter tells for most.
bool mayAlter(const QString& sql) {
  qsizetype i = 0;
  while (i < sql.size() && sql.at(i).isSpace()) ++i;
  return i < sql.size() && (sql.at(i).unicode() | 0x20) == u'a' && QStringView(sql).mid(i).startsWith(u"ALTER", Qt::CaseInsensitive);
}

tidewell::SyntaxSpan sessionSetting(const QString& sql, const char* parameter) {
  // Most texts are no session setting: told by their first word, without a parse.
  if (!mayAlter(sql)) return {};
  const std::optional<tidewell::SyntaxNode> view = tidewell::ParseOracleSyntax(sql.toStdU16String());
  if (!view || view->children.size() != 1) return {};
  const tidewell::SyntaxNode& alter = view->children.front();
  if (alter.kind != tidewell::SyntaxKind::AlterSession || alter.children.size() != 1) return {};
  const tidewell::SyntaxNode& setting = alter.children.front();
  if (setting.kind != tidewell::SyntaxKind::Setting || setting.children.size() != 2 ||
      TextOf(sql, setting.children[0].span).compare(QLatin1String(parameter), Qt::CaseInsensitive) != 0)
    return {};
  return setting.children[1].span;
}

}  // namespace

SchemaSwitchingConnection::SchemaSwitchingConnection(std::unique_ptr<OraConnection> first, Opener open,
                                                     const QString& dateFormat)
    : FCurrent(std::move(first)), FOpen(std::move(open)), FDateFormat(dateFormat) {}

QString SchemaSwitchingConnection::SchemaNamed(const QString& sql) {
  const tidewell::SyntaxSpan value = sessionSetting(sql, "CURRENT_SCHEMA");
  if (value.empty()) return {};
  const std::vector<SyntaxWord> words = WordsOf(TextOf(sql, value).toString());
  if (words.size() != 1 || !IsName(words.front()))
    throw EOraError(922, QStringLiteral("missing or invalid option"), value.begin);
  return NameOf(TextOf(sql, value));
}

std::unique_ptr<OraCursor> SchemaSwitchingConnection::Execute(const QString& sql, std::vector<OraBind>& binds,
                                                              const OraExecOptions& options) {
  if (!mayAlter(sql)) return current().Execute(sql, binds, options);
  const QString schema = SchemaNamed(sql);
  if (schema.isEmpty()) {
    auto cursor = current().Execute(sql, binds, options);
    // The date format the session was given in SQL goes over to the schema it switches to.
    if (const tidewell::SyntaxSpan value = sessionSetting(sql, "NLS_DATE_FORMAT");
        !options.describeOnly && !value.empty() && sql.at(value.begin) == u'\'')
      FDateFormat = sql.mid(value.begin + 1, value.end - value.begin - 2);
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
  // The schema's connection the session left earlier comes back with what it
  // kept: the rows of that schema's temporary tables and its packages' state.
  std::unique_ptr<OraConnection> next;
  if (const auto kept = FLeft.find(schema); kept != FLeft.end()) {
    next = std::move(kept->second);
    FLeft.erase(kept);
    next->SetDateFormat(FDateFormat);
  } else {
    next = FOpen(schema, FDateFormat);  // ORA-01435 for a schema that does not exist; the session stays as it was
  }
  {
    std::lock_guard<std::mutex> lock(FSwapMutex);
    FCurrent.swap(next);
  }
  const QString left = next->Schema();
  FLeft[left] = std::move(next);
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
