// The multiset forms of PL/SQL expressions, from the library's PL/SQL view: a
// unit's expressions bring theirs from its parse, and a text cut from one is
// parsed on its own as the value of an assignment.
#include "db/plsql/PlsqlSetForms.h"

#include "tidewell/PlsqlView.h"

#include <map>
#include <mutex>

namespace oradb::plsql {

namespace {

using tidewell::PlsqlKind;
using tidewell::PlsqlPart;
using tidewell::PlsqlRole;

// Guards cache(). It is not recursive, and keep() takes it itself, so no caller may hold it while
// calling keep().
std::mutex& cacheLock() {
  static std::mutex m;
  return m;
}
std::map<QString, std::shared_ptr<const SetForms>>& cache() {
  static std::map<QString, std::shared_ptr<const SetForms>> c;
  return c;
}

// The map is emptied whole once it holds 4096 texts, so it stays bounded without tracking use.
// Lists already handed out survive that, since each caller shares ownership of its own. A text
// kept twice takes the later forms.
void keep(const QString& text, std::shared_ptr<const SetForms> forms) {
  std::lock_guard<std::mutex> lock(cacheLock());
  if (cache().size() >= 4096) cache().clear();
  cache()[text] = std::move(forms);
}

// Declared ahead because spanOf and formsOf call each other down the tree of parts.
SetForms formsOf(const std::vector<PlsqlPart>& parts, int base);

// A missing or empty part gives the span 0..0, which keepOperands passes over.
SetForm::Span spanOf(const PlsqlPart* p, int base) {
  SetForm::Span s;
  if (!p || p->span.empty()) return s;
  s.begin = p->span.begin - base;
  s.end = p->span.end - base;
  s.forms = formsOf(p->children, base);
  return s;
}

// Fills f from a part, or returns false for a kind that is no set form; formsOf then leaves that
// part out and does not look beneath it.
bool formOf(const PlsqlPart& p, int base, SetForm& f) {
  switch (p.kind) {
    case PlsqlKind::Member: f.kind = SetForm::Member; break;
    case PlsqlKind::Submultiset: f.kind = SetForm::Submultiset; break;
    case PlsqlKind::IsEmpty: f.kind = SetForm::IsEmpty; break;
    case PlsqlKind::IsASet: f.kind = SetForm::IsASet; break;
    case PlsqlKind::Cardinality: f.kind = SetForm::Cardinality; break;
    case PlsqlKind::SetOf: f.kind = SetForm::Set; break;
    case PlsqlKind::NullTest: f.kind = SetForm::NullTest; break;
    case PlsqlKind::Brackets: f.kind = SetForm::Brackets; break;
    case PlsqlKind::CastMultiset: f.kind = SetForm::Cast; break;
    case PlsqlKind::MultisetOp:
      f.kind = p.form == tidewell::PlsqlForm::Union       ? SetForm::Union
               : p.form == tidewell::PlsqlForm::Intersect ? SetForm::Intersect
                                                          : SetForm::Except;
      break;
    default: return false;
  }
  f.begin = p.span.begin - base;
  f.end = p.span.end - base;
  f.negated = p.negated;
  f.distinct = p.distinct;
  // CAST has neither a value nor a collection part, so its query travels in value and its type in
  // collection.
  const bool cast = p.kind == PlsqlKind::CastMultiset;
  f.value = spanOf(p.Find(cast ? PlsqlRole::Query : PlsqlRole::Value), base);
  f.collection = spanOf(p.Find(cast ? PlsqlRole::Type : PlsqlRole::Collection), base);
  return true;
}

SetForms formsOf(const std::vector<PlsqlPart>& parts, int base) {
  SetForms out;
  for (const PlsqlPart& p : parts) {
    SetForm f;
    if (formOf(p, base, f)) out.push_back(std::move(f));
  }
  return out;
}

// The operands' texts with their own forms, kept so that the interpreter's reading of an operand finds them.
void keepOperands(const QString& text, const SetForms& forms) {
  for (const SetForm& f : forms)
    for (const SetForm::Span* s : {&f.value, &f.collection}) {
      if (s->end <= s->begin) continue;
      // A deep copy, because the shifting below must leave the offsets of the enclosing text's
      // forms as they are.
      auto inner = std::make_shared<SetForms>(s->forms);
      const QString operand = s->of(text);
      for (SetForm& g : *inner) {
        // Counted from the operand's start.
        std::vector<SetForm*> todo{&g};
        // Shifts the form and everything nested in it. In "a MEMBER OF SET(b)" the collection
        // starts at 12, so SET(b) moves from 12..18 to 0..6 and b from 16..17 to 4..5. An absent
        // span goes negative on both ends alike and still counts as empty.
        while (!todo.empty()) {
          SetForm* h = todo.back();
          todo.pop_back();
          h->begin -= s->begin, h->end -= s->begin;
          for (SetForm::Span* o : {&h->value, &h->collection}) {
            o->begin -= s->begin, o->end -= s->begin;
            for (SetForm& k : o->forms) todo.push_back(&k);
          }
        }
      }
      // Recursion comes after the shift, as it cuts its texts out of operand, and before keep(),
      // which takes inner away.
      keepOperands(operand, *inner);
      keep(operand, std::move(inner));
    }
}

// Whether a text may hold a form at all: most expressions have none of their words.
bool mayHold(const QString& text) {
  // Brackets are a form with no word of their own, so the opening bracket has to stand for them. A
  // false match, such as SET within OFFSET, costs only a parse.
  if (text.trimmed().startsWith(u'(')) return true;
  for (const char* w : {"MEMBER", "MULTISET", "EMPTY", "SET", "CARDINALITY"})
    if (text.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

// A text that fails mayHold is not cached; SetFormsOf makes the same test and answers it with the
// shared empty list.
void NoteSetForms(const QString& text, const std::vector<PlsqlPart>& parts, int base) {
  if (!mayHold(text)) return;
  auto forms = std::make_shared<SetForms>(formsOf(parts, base));
  keepOperands(text, *forms);
  keep(text, std::move(forms));
}

std::shared_ptr<const SetForms> SetFormsOf(const QString& text) {
  static const auto none = std::make_shared<const SetForms>();
  if (!mayHold(text)) return none;
  {
    // The lock ends with this block, before the parse, since keep() locks again. Two threads may
    // therefore both parse one text, and the later result replaces an equal one.
    std::lock_guard<std::mutex> lock(cacheLock());
    if (auto hit = cache().find(text); hit != cache().end()) return hit->second;
  }
  // The text alone, as the value of an assignment; the line break keeps a comment at its end from taking the rest.
  const QString head = QStringLiteral("BEGIN\nx := ");
  const tidewell::PlsqlSyntax syntax = tidewell::ParsePlsqlUnit((head + text + QStringLiteral("\n;\nEND;")).toStdU16String());
  const PlsqlPart* body = syntax.outcome == tidewell::PlsqlSyntax::Accepted ? syntax.root.Find(PlsqlRole::Body) : nullptr;
  // Exactly one assignment must come back: a text like "1; y := 2" would make two statements and
  // yields no forms.
  const PlsqlPart* value = body && body->children.size() == 1 && body->children[0].kind == PlsqlKind::Assign
                               ? body->children[0].Find(PlsqlRole::Value)
                               : nullptr;
  // The head is 11 characters long, so a form at 11 in the parsed unit is at 0 in the text. An
  // unreadable text is kept with an empty list and so is not parsed again while that entry lasts.
  auto forms = std::make_shared<SetForms>(value ? formsOf(value->children, int(head.size())) : SetForms());
  keepOperands(text, *forms);
  keep(text, forms);
  return forms;
}

// Blanks are trimmed by position, so " (a) " looks for a form at 1..4. The result points into
// forms and is valid only as long as the caller keeps that list.
const SetForm* WholeForm(const SetForms& forms, const QString& text) {
  int begin = 0, end = int(text.size());
  while (begin < end && text.at(begin).isSpace()) ++begin;
  while (end > begin && text.at(end - 1).isSpace()) --end;
  for (const SetForm& f : forms)
    if (f.begin == begin && f.end == end) return &f;
  return nullptr;
}

}  // namespace oradb::plsql
