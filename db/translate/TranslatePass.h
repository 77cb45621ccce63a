#pragma once
// What the translation passes share while one statement is translated: its
// text and options, the binds met, the checks of bound values, the type pass's
// findings and the statement's outline from the parse tree. A pass that needs
// them derives from TranslatePass, which names them as its own members.
#include "db/ExpressionTypes.h"
#include "db/SqlTranslator.h"
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

#include <memory>

#include <optional>
#include <vector>

namespace oradb::translate {

struct TranslateState {
  TranslateState(const QString& text, const TranslateOptions& options) : text(text), options(options) {}

  const QString& text;
  TranslateOptions options;
  std::vector<QString> binds;                        // ?1, ?2, ... in order
  std::vector<Translation::BoundCheck> boundChecks;  // see Translation::boundChecks
  bool textCalls = true;  // character functions convert dates and numbers to text
  TypeConversions types;  // what the expressions' types ask for

  // The statement's outline from the parse tree, read when a pass first needs it
  // (null when the grammar does not read the text or, unless `always`, when the
  // text holds nothing the passes that ask place by it).
  const StatementOutline* Outline(bool always = false) const;
  // The outline when it holds every part of the statement the tokens have: a
  // query, a view's query, a row change into one table or a table's
  // definition (CREATE or ALTER TABLE, CREATE TABLE ... AS's query
  // included), each of its SELECTs a query block of the outline. Null
  // otherwise, and the passes that place values by it read the tokens then.
  const StatementOutline* WholeOutline(const Toks& v) const;
  // The grammar's view the outline is read from (read with it): null when the
  // grammar does not read the text.
  const tidewell::SyntaxNode* View() const;
  // Where the grammar stopped when it refused the text it was asked to read
  // (null when it read it, or was not asked).
  const tidewell::SyntaxError* Refusal() const { return FRefusal.get(); }

private:
  mutable bool FOutlineRead = false;
  mutable std::optional<StatementOutline> FOutline;
  mutable std::shared_ptr<const tidewell::SyntaxNode> FView;
  mutable std::shared_ptr<const tidewell::SyntaxError> FRefusal;
};

class TranslatePass {
public:
  explicit TranslatePass(TranslateState& state)
      : FText(state.text), FOptions(state.options), FBinds(state.binds), FBoundChecks(state.boundChecks),
        FTextCalls(state.textCalls), FTypes(state.types), FState(state) {}

protected:
  const StatementOutline* outline(bool always = false) const { return FState.Outline(always); }
  const StatementOutline* wholeOutline(const Toks& v) const { return FState.WholeOutline(v); }

  const QString& FText;
  const TranslateOptions& FOptions;
  std::vector<QString>& FBinds;
  std::vector<Translation::BoundCheck>& FBoundChecks;
  bool& FTextCalls;
  TypeConversions& FTypes;

private:
  TranslateState& FState;
};

}  // namespace oradb::translate
