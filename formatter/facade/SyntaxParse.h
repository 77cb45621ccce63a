#pragma once
// The one parse behind the public syntax views: a text of one Oracle
// statement read with the library's Oracle grammar in a run of its own.
#include <functional>
#include <string>

class TCustomSqlStatement;

namespace tidewell {

// Hands the statement to `use` while its run is open, when the text holds
// exactly one statement and the grammar accepts it; false otherwise. Safe to
// call from several threads at once.
bool WithOracleStatement(const std::u16string& text, const std::function<void(TCustomSqlStatement*)>& use);

}  // namespace tidewell
