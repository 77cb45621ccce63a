#pragma once
// The one parse behind the public syntax views: a text of one Oracle
// statement read with the library's Oracle grammar in a run of its own.
#include <functional>
#include <optional>
#include <string>

#include "tidewell/SyntaxView.h"

class TCustomSqlStatement;

namespace tidewell {

// Hands the statement to `use` while its run is open, when the text holds
// exactly one statement and the grammar accepts it; false otherwise, with
// where the grammar stopped in *refusal when given. Safe to call from several
// threads at once.
bool WithOracleStatement(const std::u16string& text, const std::function<void(TCustomSqlStatement*)>& use,
                         std::optional<SyntaxError>* refusal = nullptr);

}  // namespace tidewell
