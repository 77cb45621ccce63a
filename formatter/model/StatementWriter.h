// The facade's text writer as the statement model sees it. A statement's own output
// (TCustomSqlStatement::p3_outputsql) is the facade's writing of that one statement, so the two
// roads cannot drift apart; the facade defines these (facade/StatementWriter.cpp), and nothing
// below it names the writer.
#pragma once

#include <string>

#include "core/LzTypes.h"

class TCustomSqlStatement;

// The statement's tokens written as the facade writes this statement of a text in the format:
// first and last say where it stands in the text (the leading comments, the RTF head and tail),
// num numbers a code-language variable.
std::u16string WriteStatementAlone(TCustomSqlStatement& statement, TOutputFmt format, bool first, bool last, int num);
// The RTF document head the writer puts before the first statement.
std::u16string RtfDocumentHead();
