// The printer of an expression: writes an expression's formatted text by itself, operator by
// operator, from the operands' own texts. AND/OR lines follow the printer's own AND/OR copy; the
// lines around arithmetic operators follow the global mathematical-operator option. A function
// call that stands as the left operand is written with this printer's list options lent to its
// printer for the time it is written.
#pragma once

#include <string>

#include "tree/Expression.h"
#include "tree/Printer.h"

class TLzCustomExpressionPP : public TNodePP<TLzCustomExpression, TFmtOptPP> {
public:
    explicit TLzCustomExpressionPP(TLzCustomExpression* AOwner) : TNodePP(AOwner) {}

protected:
    std::u16string Print(TLzCustomExpression& e) override;

private:
    std::u16string OperatorFormText(TLzCustomExpression& e);
    std::u16string LeftOperandText(TLz_Node* node);
};
