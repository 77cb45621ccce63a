// CREATE SEQUENCE and ALTER SEQUENCE: the node the T-SQL grammar builds and its rule actions.
// Each option is the shared sequence option node (its one or two words and its value: a signed
// number, or the data type of AS).
#pragma once

#include "dialects/mssql/MssqlStmtWrapper.h"
#include "tree/ObjectDdlNodes.h"

class TLz_Attr;
class TLz_List;
class TLzParserMssqlSql;

class _TMssqlSequence : public _TMssqlElement {
public:
    explicit _TMssqlSequence(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stCreate; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stCreate = nullptr;  // CREATE or ALTER
    TSourceToken* _stSequence = nullptr;
    TLz_Attr* _ndSequenceName = nullptr;
    TLz_List* _lstOptions = nullptr;  // TLz_SequenceOption nodes in text order; nil without options
};

TLz_Node* MssqlSequence(TLzParserMssqlSql* parser, TSourceToken* createOrAlter, TSourceToken* sequence, TLz_Attr* name,
                        TLz_List* options);
// True, and the word is then a keyword, when the word after CREATE or ALTER is SEQUENCE.
bool MssqlIsSequenceWord(TSourceToken* word);
// An option that is one word, or one word and a value: CYCLE, CACHE [n], MINVALUE [n],
// MAXVALUE [n], RESTART. Nullptr for any other word or a value the word does not take.
TLz_Node* MssqlSequenceWordOption(TLzParserMssqlSql* parser, TSourceToken* word, TLz_Node* value);
// word WITH n (START WITH, RESTART WITH) and word BY n (INCREMENT BY); nullptr when the word
// does not go with the second one.
TLz_Node* MssqlSequencePairOption(TLzParserMssqlSql* parser, TSourceToken* word, TSourceToken* second, TLz_Node* value);
// NO MINVALUE, NO MAXVALUE, NO CYCLE, NO CACHE; nullptr for any other word after NO.
TLz_Node* MssqlSequenceNoOption(TLzParserMssqlSql* parser, TSourceToken* no, TSourceToken* word);
TLz_Node* MssqlSequenceType(TLzParserMssqlSql* parser, TSourceToken* as, TLz_Node* type);
