// The node-building helpers of the grammar's stored-unit rules: subprograms and their
// parameters, packages, pragmas, collection and record types, triggers and object types.
// Statement objects are made through the parser (owned by the unit being parsed), nodes through
// its node factory, as for the other rules.
#pragma once

#include <initializer_list>

#include "tree/TypeName.h"

class TLzParserOraclePlsql;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLz_TypeName;
class TSourceToken;

// Whether a token is the word (case-insensitive): the words the scanner does not know
// (EDITIONABLE, ACCESSIBLE, INLINE, STATIC) are checked by the rules that take them.
bool PlsqlWordIs(const TSourceToken* t, const char16_t* word);
// The same check; a token that is the word is then written as a keyword.
bool PlsqlKeywordIs(TSourceToken* t, const char16_t* word);
// The word of a clause that takes any name but has a few fixed ones (AUTHID CURRENT_USER or
// DEFINER, the database events LOGON, STARTUP ..., SELF AS RESULT): one of those is written as a
// keyword like the rest of its clause; any other name is left a name. Answers the token.
TSourceToken* PlsqlClauseWord(TSourceToken* t, std::initializer_list<const char16_t*> words);
inline constexpr std::initializer_list<const char16_t*> kPlsqlAuthidWords = {u"current_user", u"definer"};

TLz_Node* PlsqlMakeCreate(TLzParserOraclePlsql* p, TSourceToken* create, TSourceToken* orTok, TSourceToken* replace,
                          TSourceToken* editionable);
// Gives a unit its CREATE [OR REPLACE] prefix.
void PlsqlSetCreate(TLz_Node* unit, TLz_Node* create);

// A holder of kind int1 whose RawTokens are the tokens.
TLz_DummyNode* PlsqlWords(TLzParserOraclePlsql* p, int kind, std::initializer_list<TSourceToken*> tokens);
// Appends the tokens of a token list and their separators to a holder's RawTokens.
void PlsqlAddWordList(TLz_DummyNode* holder, TLz_List* list);
// Adds one heading word (a PlsqlWords holder) to the heading words (made on the first word).
TLz_DummyNode* PlsqlAddHeadingWord(TLzParserOraclePlsql* p, TLz_DummyNode* words, TLz_DummyNode* word);

TLz_DummyNode* PlsqlMakeHeading(TLzParserOraclePlsql* p, TSourceToken* keyword, TLz_Attr* name, TLz_DummyNode* params,
                                TSourceToken* returnTok, TLz_TypeName* returnType, TLz_DummyNode* words);
TLz_TypeName* PlsqlMakeSelfType(TLzParserOraclePlsql* p, TSourceToken* self);
TLz_Node* PlsqlMakeSubprogramSpec(TLzParserOraclePlsql* p, TLz_DummyNode* heading);
TLz_Node* PlsqlMakeSubprogram(TLzParserOraclePlsql* p, TLz_DummyNode* heading, TSourceToken* isas, TLz_List* decls,
                              TSourceToken* begin, TLz_List* stmts, TLz_DummyNode* exceptions, TSourceToken* end,
                              TSourceToken* endLabel);
TLz_Node* PlsqlMakeSubprogramUsing(TLzParserOraclePlsql* p, TLz_DummyNode* heading, TSourceToken* usingTok,
                                   TLz_Attr* implementation);
TLz_DummyNode* PlsqlMakeMode(TLzParserOraclePlsql* p, int mode, TSourceToken* word1, TSourceToken* word2,
                             TSourceToken* nocopy);
TLz_Node* PlsqlMakeParameter(TLzParserOraclePlsql* p, TSourceToken* name, TLz_DummyNode* mode, TLz_TypeName* type,
                             TLz_Node* defaultClause);
// MEMBER, STATIC, CONSTRUCTOR, MAP MEMBER or ORDER MEMBER of a type body member.
void PlsqlSetMethodKind(TLz_Node* subprogram, TLz_DummyNode* kind);
// The OVERRIDING/FINAL/INSTANTIABLE holders before a type body's method.
void PlsqlSetInheritance(TLz_Node* subprogram, TLz_List* inheritance);

TLz_Node* PlsqlMakePackage(TLzParserOraclePlsql* p, TSourceToken* package, TSourceToken* body, TLz_Attr* name,
                           TLz_DummyNode* words, TSourceToken* isas, TLz_List* items, TSourceToken* begin, TLz_List* stmts,
                           TLz_DummyNode* exceptions, TSourceToken* end, TSourceToken* endLabel);
TLz_Node* PlsqlMakePragma(TLzParserOraclePlsql* p, std::initializer_list<TSourceToken*> raw, TLz_List* names,
                          TLz_List* args, bool timestamp);

TLz_Attr* PlsqlNameAttr(TLzParserOraclePlsql* p, TSourceToken* name);
// Type options of a CREATE TYPE unit: token1 OID, token2 its string, node1 the AUTHID holder.
TLz_Node* PlsqlMakeTableType(TLzParserOraclePlsql* p, TSourceToken* type, TLz_Attr* name, TLz_DummyNode* options,
                             TSourceToken* isas, TSourceToken* table, TSourceToken* of, TLz_TypeName* element,
                             TLz_DummyNode* notNull, TLz_Node* indexBy);
TLz_Node* PlsqlMakeVarrayType(TLzParserOraclePlsql* p, std::initializer_list<TSourceToken*> raw, TLz_Attr* name,
                              TLz_DummyNode* options, TSourceToken* isas, TSourceToken* size, TLz_TypeName* element,
                              TLz_DummyNode* notNull);
TLz_Node* PlsqlMakeRecordType(TLzParserOraclePlsql* p, std::initializer_list<TSourceToken*> raw, TLz_Attr* name,
                              TLz_List* fields);
TLz_Node* PlsqlMakeIndexBy(TLzParserOraclePlsql* p, TSourceToken* index, TSourceToken* by, TLzFieldDataType kind,
                           TSourceToken* word, TSourceToken* lparen, TSourceToken* size, TSourceToken* rparen);
TLz_Node* PlsqlMakeField(TLzParserOraclePlsql* p, TSourceToken* name, TLz_TypeName* type, TLz_DummyNode* notNull,
                         TLz_Node* defaultClause);

// Body holder: int1 1 block, 2 CALL statement, 3 compound body; node1 the body.
TLz_Node* PlsqlMakeTrigger(TLzParserOraclePlsql* p, TSourceToken* trigger, TLz_Attr* name, TLz_DummyNode* timing,
                           TLz_DummyNode* event, TLz_DummyNode* when, TLz_DummyNode* body);
// nested: token1 NESTED, token2 TABLE, token3 the column (nil without NESTED TABLE).
TLz_DummyNode* PlsqlMakeDmlEvent(TLzParserOraclePlsql* p, TLz_List* events, TSourceToken* on, TLz_DummyNode* nested,
                                 TLz_Attr* table, TLz_Node* referencing, TLz_DummyNode* forEachRow, TSourceToken* enable);
// target: token1 SCHEMA, DATABASE or the schema name, token2 "." and token3 SCHEMA after a name.
TLz_DummyNode* PlsqlMakeSchemaEvent(TLzParserOraclePlsql* p, int kind, TLz_List* events, TSourceToken* on,
                                    TLz_DummyNode* target);
TLz_Node* PlsqlMakeReferencing(TLzParserOraclePlsql* p, TSourceToken* referencing, TLz_List* items);
TLz_Node* PlsqlMakeCompoundBody(TLzParserOraclePlsql* p, TSourceToken* compound, TSourceToken* trigger, TLz_List* decls,
                                TLz_List* sections, TSourceToken* end, TSourceToken* endLabel);
TLz_Node* PlsqlMakeTimingSection(TLzParserOraclePlsql* p, TLz_DummyNode* point, TSourceToken* isTok, TSourceToken* begin,
                                 TLz_List* stmts, TLz_DummyNode* exceptions, TSourceToken* end, TLz_DummyNode* endPoint,
                                 TSourceToken* semicolon);

TLz_Node* PlsqlMakeForwardType(TLzParserOraclePlsql* p, TSourceToken* type, TLz_Attr* name);
// members: list1 the attributes, token1 the comma before the method headings, list2 the method headings.
TLz_Node* PlsqlMakeObjectType(TLzParserOraclePlsql* p, TSourceToken* type, TLz_Attr* name, TLz_DummyNode* options,
                              TSourceToken* isas, TSourceToken* object, TSourceToken* under, TLz_Attr* superType,
                              TSourceToken* lparen, TLz_DummyNode* members, TSourceToken* rparen, TLz_List* modifiers);
TLz_Node* PlsqlMakeAttribute(TLzParserOraclePlsql* p, TSourceToken* name, TLz_TypeName* type);
TLz_Node* PlsqlMakeElementSpec(TLzParserOraclePlsql* p, TLz_List* inheritance, TLz_DummyNode* kind, TLz_Node* heading);
TLz_Node* PlsqlMakeTypeBody(TLzParserOraclePlsql* p, TSourceToken* type, TSourceToken* body, TLz_Attr* name,
                            TSourceToken* isas, TLz_List* members, TSourceToken* end);
