/*
 * Cuts a script text into statements and runs them in turn through a data set. SplitScript walks
 * the words of the text once and records each statement's position; Statements keeps that result
 * until the text changes. Execute and ExecuteStatement both go through run, which handles the
 * events and lets OnError decide between going on, stopping and raising. The recorded positions
 * later turn an error offset within a statement into a row and column of the whole script.
 */
#include "db/OraScript.h"

#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "db/SqlWords.h"

#include <algorithm>

namespace oradb {

std::vector<TDAStatement> SplitScript(const QString& text) {
  std::vector<int> lineStarts{0};
  for (int i = 0; i < text.size(); ++i)
    if (text.at(i) == u'\n') lineStarts.push_back(i + 1);
  auto lineOf = [&](int pos) { return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), pos) - lineStarts.begin()) - 1; };
  auto lineText = [&](int line) {
    const int s = lineStarts[size_t(line)];
    const int e = line + 1 < int(lineStarts.size()) ? lineStarts[size_t(line) + 1] : int(text.size());
    return text.mid(s, e - s);
  };
  const WordText words(text);
  std::vector<TDAStatement> out;
  int start = -1, lastEnd = -1;
  bool plsql = false;
  auto finish = [&](int end) {
    if (start < 0) return;
    TDAStatement st;
    st.SQL = text.mid(start, end - start).trimmed();
    st.StartPos = start;
    st.EndPos = start + int(text.mid(start, end - start).trimmed().size());
    st.StartLine = lineOf(start);
    // Taken from the last character rather than from EndPos, which may already lie on the next
    // line.
    st.EndLine = lineOf(qMax(start, st.EndPos - 1));
    st.Plsql = plsql;
    if (!st.SQL.isEmpty()) out.push_back(st);
    start = -1;
    plsql = false;
  };
  // Does the statement starting at word i end only at a "/" line?
  auto isPlsql = [&](int i) {
    std::vector<QString> head;
    // Six names are enough to pass the words between CREATE and the object type; the first word
    // that is no name ends the head.
    for (int k = i; k < words.Count() && head.size() < 6 && words.Kind(k) == WordKind::Name; ++k)
      head.push_back(words.At(k).toString().toUpper());
    if (head.empty()) return false;
    if (head[0] == u"BEGIN" || head[0] == u"DECLARE") return true;
    if (head[0] != u"CREATE") return false;
    for (size_t k = 1; k < head.size(); ++k) {
      const QString& w = head[k];
      if (w == u"OR" || w == u"REPLACE" || w == u"EDITIONABLE" || w == u"NONEDITIONABLE" || w == u"AND" ||
          w == u"COMPILE")
        continue;
      // The first word that is no modifier decides: CREATE OR REPLACE VIEW gives false, CREATE OR
      // REPLACE PACKAGE gives true.
      return w == u"FUNCTION" || w == u"PROCEDURE" || w == u"PACKAGE" || w == u"TRIGGER" || w == u"TYPE" ||
             w == u"LIBRARY" || w == u"JAVA";
    }
    return false;
  };
  for (int i = 0; i < words.Count(); ++i) {
    const int pos = words.Begin(i);
    // The slash must be alone on its line, so a division within an expression does not end the
    // statement.
    if (words.IsSymbol(i, "/") && lineText(lineOf(pos)).trimmed() == u"/") {
      // Ends the statement at its last word, so what lies between that word and the slash line
      // stays out of it. Without an open statement finish does nothing.
      finish(lastEnd >= 0 && start >= 0 ? lastEnd : pos);
      continue;
    }
    const bool semicolon = words.IsSymbol(i, ";");
    if (start < 0) {
      if (semicolon) continue;  // empty statement
      start = pos;
      plsql = isPlsql(i);
    }
    if (semicolon && !plsql) {
      finish(pos);
      continue;
    }
    // A PL/SQL block reaches this with its semicolons too, so the final one of "END;" stays in its
    // text.
    lastEnd = words.End(i);
  }
  // The last statement needs no terminator.
  finish(int(text.size()));
  return out;
}

TOraSession* TOraScript::Session() const { return FSession; }
void TOraScript::SetSession(TOraSession* session) { FSession = session; }
TOraDataSet* TOraScript::DataSet() const { return FDataSet; }
void TOraScript::SetDataSet(TOraDataSet* dataSet) { FDataSet = dataSet; }

void TDAStatement::Execute() {
  if (!FScript) throw EDatabaseError(QStringLiteral("The statement belongs to no script"));
  FScript->ExecuteStatement(FIndex);
}

// The reference and the pointers into it hold only until the text changes and the list is split
// again.
std::vector<TDAStatement>& TOraScript::Statements() {
  const QString text = SQLText();
  if (text != FParsedText || FStatements.empty()) {
    FStatements = SplitScript(text);
    for (size_t i = 0; i < FStatements.size(); ++i) FStatements[i].FScript = this, FStatements[i].FIndex = int(i);
    FParsedText = text;
  }
  return FStatements;
}

const TDAStatement* TOraScript::ErrorStatement() const {
  return FErrorIndex >= 0 && FErrorIndex < int(FStatements.size()) ? &FStatements[size_t(FErrorIndex)] : nullptr;
}

bool TOraScript::GetErrorPos(int& row, int& col) const {
  const TDAStatement* st = ErrorStatement();
  if (!st || !FLastError) return false;
  const QString text = FParsedText;
  // The statement's text begins exactly at StartPos, so the offset can be added. In "a;\nbad x" a
  // start of 3 and an offset of 4 give 7, which is row 2, column 5.
  const int offset = qBound(0, st->StartPos + FLastError->ErrorOffset(), int(text.size()));
  const QString before = text.left(offset);
  row = int(before.count(u'\n')) + 1;
  col = int(offset - (before.lastIndexOf(u'\n') + 1)) + 1;
  return true;
}

void TOraScript::Execute() {
  FLastError.reset();
  FErrorIndex = -1;
  const int n = int(Statements().size());
  for (int i = 0; i < n; ++i)
    if (!run(i)) break;
}

void TOraScript::ExecuteStatement(int index) {
  Statements();
  if (index < 0 || index >= int(FStatements.size())) throw EDatabaseError(QStringLiteral("Statement index out of range"));
  run(index);
}

bool TOraScript::run(int index) {
  // A copy, so that the text outlives a handler that changes the script.
  const QString sql = FStatements[size_t(index)].SQL;
  TOraDataSet own;
  TOraDataSet* ds = FDataSet ? FDataSet.data() : &own;
  // The script's session wins when it is set; otherwise the data set keeps its own.
  if (!ds->Session() || (FSession && ds->Session() != FSession)) ds->SetSession(FSession);
  if (ds == &own) own.ReadOnly = true;
  if (BeforeExecute) BeforeExecute(this, sql);
  try {
    ds->Close();
    ds->SetSQLText(sql);
    const bool nonBlocking = ds->NonBlocking;
    ds->NonBlocking = false;  // a script runs its statements in turn
    try {
      ds->Execute();
    } catch (...) {
      // The caller's setting is put back on failure as well, before the error goes on to the outer
      // handler.
      ds->NonBlocking = nonBlocking;
      throw;
    }
    ds->NonBlocking = nonBlocking;
  } catch (const EOraError& e) {
    FLastError = e;
    FErrorIndex = index;
    TErrorAction action = eaFail;
    if (OnError) OnError(this, e, sql, action);
    switch (action) {
      case eaContinue: return true;
      case eaAbort: return false;
      case eaFail:
      // Raises the same exception again; AfterExecute is not called for a failed statement,
      // whatever the action.
      case eaException: throw;
    }
  }
  if (AfterExecute) AfterExecute(this, sql);
  return true;
}

}  // namespace oradb
