#pragma once
// The multiset forms of a PL/SQL expression as the library's PL/SQL grammar
// reads them (MEMBER OF, SUBMULTISET, IS EMPTY, IS A SET, the MULTISET
// operators, CARDINALITY, SET, CAST (MULTISET (query) AS type) and the
// brackets around their operands), for the interpreter to work them out.
// Internal to db/plsql.
#include <QString>

#include <memory>
#include <vector>

namespace tidewell {
struct PlsqlPart;
}

namespace oradb::plsql {

struct SetForm {
  enum Kind { Member, Submultiset, IsEmpty, IsASet, Union, Intersect, Except, Cardinality, Set, NullTest, Brackets, Cast };
  // A span of the expression's text, with the forms within it (outermost first, in the order of the text).
  struct Span {
    int begin = 0, end = 0;
    std::vector<SetForm> forms;
    QString of(const QString& text) const { return text.mid(begin, end - begin); }
  };
  Kind kind = Member;
  int begin = 0, end = 0;
  bool negated = false;   // NOT MEMBER, IS NOT EMPTY, ...
  bool distinct = false;  // MULTISET ... DISTINCT
  // MEMBER's element, SUBMULTISET's and the operators' left operand, the inside of brackets, CAST's query.
  Span value;
  // The collection: MEMBER's, SUBMULTISET's and the operators' right operand, the operand of
  // IS EMPTY, IS A SET, IS NULL, CARDINALITY and SET; CAST's type.
  Span collection;
};
using SetForms = std::vector<SetForm>;

// The forms of an expression's text, counted from its start; empty when it has none or the
// grammar does not read it. Kept per text: the lowering notes those of the unit's expressions,
// and a text the interpreter cuts from one (a call's argument) is read once on its own.
std::shared_ptr<const SetForms> SetFormsOf(const QString& text);
// Notes the forms the view found in an expression whose text starts at `base` of the unit's text.
void NoteSetForms(const QString& text, const std::vector<tidewell::PlsqlPart>& parts, int base);

// The form that is the whole of the text (blanks around it aside); nil when there is none.
const SetForm* WholeForm(const SetForms& forms, const QString& text);

}  // namespace oradb::plsql
