// The host events of a statement, set on the facade and handed to every statement it adds.
#pragma once

#include <functional>
#include <string>

#include "model/Parser.h"

class TCustomSqlStatement;
class TLz_Node;
class TLzField;
class TLzTable;
class TSourceToken;

struct TLzStatementEvents {
    std::function<void(TLz_Node*, TCustomSqlStatement*, TLzField*)> OnStatementField;
    std::function<void(TLz_Node*, TCustomSqlStatement*, TLzTable*)> OnStatementTable;
    std::function<void(TLz_Node*, TSourceToken*, TCustomSqlStatement*)> OnFieldToken;
    std::function<void(TLz_Node*, TSourceToken*, TCustomSqlStatement*)> OnTableToken;
    std::function<bool(TCustomSqlStatement*, const std::u16string& schema, const std::u16string& table,
                       const std::u16string& column)>
        OnMetaDatabaseTableColumn;
    // Handed on to the statement's parser when it is made: every token it reads, and the bind
    // (:x) and host variables it meets.
    TLzCustomParser::TTokenHook OnParserToken;
    TLzCustomParser::TVarHandler OnBindVar;
    TLzCustomParser::TVarHandler OnSqlVar;

    bool AnySet() const
    {
        return OnStatementField || OnStatementTable || OnFieldToken || OnTableToken || OnMetaDatabaseTableColumn ||
               OnParserToken || OnBindVar || OnSqlVar;
    }
};
