#pragma once
// Statements that differ only in their literal values (a script of INSERTs,
// lookups by a key written into the text) read the same once each literal
// stands as a parameter of the engine's own: the session translates and
// prepares the literal-free text once and binds the values at each run.
//
// Only literals whose place gives a parameter the very meaning of the
// literal are taken out: values in VALUES lists, IN lists, function
// arguments and comparisons in WHERE/SET. Literals in a select list (they
// name and type its column), in ORDER BY and GROUP BY (a number there is a
// column position), typed literals (DATE '...'), '' (NULL), numbers a
// double or a 64-bit integer does not hold exactly, and whole statements
// with forms whose translation reads literal values (hierarchies, ROWNUM,
// CAST, intervals, DDL, PL/SQL) stay as written. The session still compares
// the two translations once per literal-free text before trusting it.
#include "db/OraDriver.h"
#include "db/SqlTranslator.h"

#include <QString>

#include <optional>
#include <vector>

namespace oradb {

struct LiteralForm {
  // One literal taken out: where it was in the source and where its
  // parameter stands in `text`.
  struct Taken {
    int sourcePos = 0, sourceLen = 0;  // with its sign
    int textPos = 0, textLen = 0;
    int literalPos = 0;  // the literal itself, after its sign
    bool negative = false;
  };
  QString text;                 // the statement with its literals as :ORA$LITn
  std::vector<OraBind> values;  // ORA$LIT1, ORA$LIT2, ...: each literal's value, typed as written
  std::vector<Taken> taken;     // in order of position

  // The source offset of an offset in `text` (error positions).
  int SourceOffset(int textOffset) const;
};

// The literal-free form of a query or row change; nullopt when nothing is
// taken out or the statement is of a form that keeps its literals.
std::optional<LiteralForm> TakeOutLiterals(const QString& sql);

// Whether a parameter name is one of the literal parameters.
bool IsLiteralParameter(const QString& upperName);

// Whether the translation of the literal-free text, with each literal
// parameter written back as its literal (and the other parameters numbered
// as in the source's), is the translation of the source: then the
// translator read no literal's value, and the parameters mean what the
// literals meant.
bool SameTranslation(const QString& source, const Translation& ofSource, const LiteralForm& form, const Translation& ofForm);

}  // namespace oradb
