#pragma once
// The engine's text of one chain of the operators || + - * /, read from the
// left: the calls it becomes, nested (ORA_SUB(ORA_ADD(a, b), c), a run of ||
// one ORA_CONCAT) while short, flat (ORA_CHAIN('ops', x0, x1, ...), a hundred
// operators a call) when long. One writer for both roads: the outline's
// chains and the chains the token road finds on one bracket level.
#include "db/translate/TranslateTokens.h"

#include <functional>
#include <vector>

namespace oradb::translate {

struct OperatorChainText {
  // The chain's operators, in order (each call takes its place from them).
  std::vector<const OTok*> operators;
  // Appends operand q (0 .. operators.size()) to out.
  std::function<void(size_t q, Toks& out)> operand;
  // Whether the type pass found everything before operator p a character
  // value (the left operand of a run of || starting there), and operand q.
  std::function<bool(size_t p)> leftIsText;
  std::function<bool(size_t q)> operandIsText;
};

// The chain as the engine's calls into out.
void WriteOperatorChain(const OperatorChainText& chain, Toks& out);

// name( of a call, or of a || run with the given mask: ORA_CONCAT_AS('mask',
// when an operand is a character value (T), else ORA_CONCAT(.
void OpenOperatorCall(const QString& name, const QString& mask, const OTok& o, Toks& out);

// The call an arithmetic operator becomes; empty for ||.
QString OperatorCallName(const OTok& op);

}  // namespace oradb::translate
