/*
 * Builds the syntax tree nodes for stored units from the tokens, names and lists that the
 * grammar's rules hand over. Small clauses first travel in generic TLz_DummyNode holders whose
 * numbered slots carry a meaning agreed between the function that fills them and the one that
 * reads them, so both sides must change together. A subprogram heading, for instance, is gathered
 * by PlsqlAddHeadingWord, packed by PlsqlMakeHeading and unpacked by FillHeading into a body or a
 * bare heading. Words that have no field of their own go to the node's RawTokens, where their
 * order matters. Prefixes such as CREATE or MEMBER are attached to finished nodes by the PlsqlSet
 * functions.
 */
#include "dialects/oracle/plsql/PlsqlSubprogramActions.h"

#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "dialects/oracle/plsql/PlsqlCollection.h"
#include "dialects/oracle/plsql/PlsqlGrammarActions.h"
#include "dialects/oracle/plsql/PlsqlObjectType.h"
#include "dialects/oracle/plsql/PlsqlPackage.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "dialects/oracle/plsql/PlsqlTrigger.h"
#include "tree/DummyNode.h"

namespace {

void AddRaw(TLz_Node* n, TSourceToken* t)
{
    // Optional words arrive as null and are skipped without leaving a gap, so the raw index of a
    // later token depends on which earlier ones were present.
    if (n && t)
        AddRawToken(n, t);
}

// The cast gives null both for a null node and for a node of another class, so callers test one
// result for both cases.
TLz_DummyNode* Holder(TLz_Node* n) { return dynamic_cast<TLz_DummyNode*>(n); }

// The heading holder's parts into a body or a heading.
void FillHeading(TLz_Node* target, TLzPlsql_SubprogramHeading& h, TLz_DummyNode* heading)
{
    // Without a heading the target keeps its field defaults: no name, no parameters, and
    // _isFunction false.
    if (!heading)
        return;
    // The keyword is added before PlsqlMakeSubprogram adds BEGIN and END, which puts it first
    // among the raw tokens.
    AddRaw(target, heading->token1);
    // A RETURN token makes it a function; the keyword is not looked at. The flag is set before the
    // name because Set_procedure_name marks the name's last token as a function or a procedure.
    h._isFunction = heading->token2 != nullptr;
    h.Set_procedure_name(dynamic_cast<TLz_Attr*>(heading->node1));
    h._parametersnode = Holder(heading->node2);
    h._parameters = h._parametersnode ? h._parametersnode->list1 : nullptr;
    h._tokenreturn = heading->token2;
    h._plsql_datatype = dynamic_cast<TLz_TypeName*>(heading->node3);
    h._stSelfAs = heading->token3;
    h._stSelfResult = heading->token4;
    // The slots read here are the ones PlsqlAddHeadingWord fills: token1 from kind 2, token2 from
    // kind 3, node1 from kind 1 and node2 from kind 4. The holder itself is kept too, since it has
    // all the words in source order.
    if (TLz_DummyNode* words = Holder(heading->node4)) {
        h._words = words;
        h._stPipelined = words->token1;
        h._stAggregate = words->token2;
        h._opt_funchint = Holder(words->node1);
        h._opt_authid = words->node2;
    }
}

}  // namespace

bool PlsqlKeywordIs(TSourceToken* t, const char16_t* word)
{
    // The token type changes after a match and not before, so a failed test leaves the token as
    // the scanner classified it and the caller can go on to try another word.
    if (!PlsqlWordIs(t, word))
        return false;
    t->TokenType = ttKeyWord;
    return true;
}

TSourceToken* PlsqlClauseWord(TSourceToken* t, std::initializer_list<const char16_t*> words)
{
    // The search stops at the first match because PlsqlKeywordIs has by then already retyped the
    // token. With no match the token comes back unchanged.
    for (const char16_t* word : words)
        if (PlsqlKeywordIs(t, word))
            break;
    return t;
}

TLz_Node* PlsqlMakeCreate(TLzParserOraclePlsql* p, TSourceToken* create, TSourceToken* orTok, TSourceToken* replace,
                          TSourceToken* editionable)
{
    auto* c = p->yaccmakenode<TLzCreateOrReplace>();
    c->_stCreate = create;
    c->_stOr = orTok;
    c->_stReplace = replace;
    c->_stEditionable = editionable;
    return c;
}

void PlsqlSetCreate(TLz_Node* unit, TLz_Node* create)
{
    // A unit without a CREATE prefix, such as a procedure inside a package body, keeps its field
    // as it is.
    if (!create)
        return;
    // The field for the prefix is declared separately in each class and under two names, so the
    // unit's class has to be found first. A new kind of CREATE unit needs its own branch here; a
    // class not listed is passed over and its prefix is not stored.
    if (auto* s = dynamic_cast<TLzPlsql_SubProgram*>(unit))
        s->_CreateNode = create;
    else if (auto* k = dynamic_cast<TLzPlsql_Package*>(unit))
        k->_CreateNode = create;
    else if (auto* t = dynamic_cast<TLzPlsql_Trigger*>(unit))
        t->_CreateNode = create;
    else if (auto* o = dynamic_cast<TLzPlsql_CreateType*>(unit))
        o->_ndCreateOrReplace = create;
    else if (auto* tt = dynamic_cast<TLzPlsql_TableTypeDefStmt*>(unit))
        tt->_ndCreateOrReplace = create;
    else if (auto* v = dynamic_cast<TLzPlsql_VarrayTypeDefStmt*>(unit))
        v->_ndCreateOrReplace = create;
}

TLz_DummyNode* PlsqlWords(TLzParserOraclePlsql* p, int kind, std::initializer_list<TSourceToken*> tokens)
{
    TLz_DummyNode* d = MakeHolder(p);
    d->int1 = kind;
    for (TSourceToken* t : tokens)
        AddRaw(d, t);
    // Kind 4 is the AUTHID clause, whose two words are also reachable by position: AUTHID DEFINER
    // gives token1 AUTHID and token2 DEFINER. The test counts the tokens passed, null ones
    // included.
    if (kind == 4 && tokens.size() == 2) {
        d->token1 = *tokens.begin();
        d->token2 = *(tokens.begin() + 1);
    }
    return d;
}

void PlsqlAddWordList(TLz_DummyNode* holder, TLz_List* list)
{
    if (!holder || !list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        // A separator is stored with the item that follows it, so the first item's is left out.
        // The list "a, b" adds a, the comma, then b.
        if (i > 0)
            AddRaw(holder, item.tokenBefore());
        AddRaw(holder, item.token);
    }
}

TLz_DummyNode* PlsqlAddHeadingWord(TLzParserOraclePlsql* p, TLz_DummyNode* words, TLz_DummyNode* word)
{
    // The holder is created on the first call, so the caller has to carry the returned pointer on
    // to the next one. A null word still yields a holder, with nothing added.
    if (!words)
        words = MakeHolder(p);
    if (!word)
        return words;
    // Each word goes into the common sequence before its kind is examined, so source order
    // survives whatever slot it also gets. Kinds 1, 2, 1 leave all three words here, the first and
    // third in the hint holder, and the second in token1.
    AppendRawTokens(words, word);
    switch (word->int1) {
    case 1: {
        auto* hint = Holder(words->node1);
        // Hint words may be separated by other clauses, so they share one holder that is made when
        // the first of them arrives.
        if (!hint) {
            hint = MakeHolder(p);
            words->node1 = hint;
        }
        AppendRawTokens(hint, word);
        break;
    }
    // These slots hold one value each: if a kind occurs twice the later word replaces the earlier
    // one, while the raw tokens keep both.
    case 2: words->token1 = PlsqlRaw(word, 0); break;
    case 3: words->token2 = PlsqlRaw(word, 0); break;
    case 4: words->node2 = word; break;
    case 5: words->token3 = PlsqlRaw(word, 0); break;
    // A word of another kind has no slot and is found through the raw tokens alone.
    default: break;
    }
    return words;
}

TLz_DummyNode* PlsqlMakeHeading(TLzParserOraclePlsql* p, TSourceToken* keyword, TLz_Attr* name, TLz_DummyNode* params,
                                TSourceToken* returnTok, TLz_TypeName* returnType, TLz_DummyNode* words)
{
    // The slot layout is read back by FillHeading: token1 the keyword, token2 RETURN, node1 the
    // name, node2 the parameters, node3 the return type, node4 the heading words. FillHeading also
    // reads token3 and token4, the AS and RESULT of a constructor, which are not set here.
    TLz_DummyNode* h = PlsqlHolder(p, keyword, returnTok);
    h->node1 = name;
    h->node2 = params;
    h->node3 = returnType;
    h->node4 = words;
    return h;
}

TLz_TypeName* PlsqlMakeSelfType(TLzParserOraclePlsql* p, TSourceToken* self)
{
    // Wrapping the word SELF as a named type lets RETURN SELF AS RESULT use the same return type
    // slot as an ordinary function.
    return PlsqlMakeNamedType(p, p->yaccmakeAttrFromSourceToken(Named(self)), nullptr, nullptr);
}

TLz_Node* PlsqlMakeSubprogramSpec(TLzParserOraclePlsql* p, TLz_DummyNode* heading)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_ProcedureSpecStmt>();
    // The same object is passed twice because the shared heading fields live in a base class that
    // is not a tree node: the first argument receives raw tokens, the second the fields.
    FillHeading(s, *s, heading);
    return s;
}

TLz_Node* PlsqlMakeSubprogram(TLzParserOraclePlsql* p, TLz_DummyNode* heading, TSourceToken* isas, TLz_List* decls,
                              TSourceToken* begin, TLz_List* stmts, TLz_DummyNode* exceptions, TSourceToken* end,
                              TSourceToken* endLabel)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_SubProgram>();
    FillHeading(s, *s, heading);
    s->_isas = isas;
    s->_decl_stmts = decls;
    s->_proc_sect = stmts;
    if (exceptions) {
        s->_opt_exception_clause = exceptions->list1;
        s->_tokenexception = exceptions->token1;
    }
    s->_opt_labelname = endLabel;
    // BEGIN and END follow the keyword placed by FillHeading, giving keyword, BEGIN, END. If BEGIN
    // is null, END moves up to second place.
    AddRaw(s, begin);
    AddRaw(s, end);
    return s;
}

TLz_Node* PlsqlMakeSubprogramUsing(TLzParserOraclePlsql* p, TLz_DummyNode* heading, TSourceToken* usingTok,
                                   TLz_Attr* implementation)
{
    // The same class serves for a body and for an external implementation. Here _isas, the
    // declarations and the statements stay null, and _stUsing tells the two forms apart.
    auto* s = p->yaccmakestmtnode<TLzPlsql_SubProgram>();
    FillHeading(s, *s, heading);
    s->_stUsing = usingTok;
    s->_ndImplementionType = implementation;
    return s;
}

TLz_DummyNode* PlsqlMakeMode(TLzParserOraclePlsql* p, int mode, TSourceToken* word1, TSourceToken* word2,
                             TSourceToken* nocopy)
{
    // PlsqlMakeParameter unpacks this holder: int1 is the mode, token1 and token2 its one or two
    // words, token3 NOCOPY.
    TLz_DummyNode* d = PlsqlHolder(p, word1, word2, nocopy);
    d->int1 = mode;
    return d;
}

TLz_Node* PlsqlMakeParameter(TLzParserOraclePlsql* p, TSourceToken* name, TLz_DummyNode* mode, TLz_TypeName* type,
                             TLz_Node* defaultClause)
{
    auto* d = p->yaccmakenode<TLzPlsql_ParameterDecl>();
    d->_parameter_name = name;
    d->_plsql_datatype = type;
    d->_opt_declaration_expr = defaultClause;
    // Without a mode holder _inouttype keeps its default of 1. For IN OUT NOCOPY both mode words
    // become raw tokens, while NOCOPY goes to its own field.
    if (mode) {
        d->_inouttype = mode->int1;
        AddRaw(d, mode->token1);
        AddRaw(d, mode->token2);
        d->_stNoCopy = mode->token3;
    }
    return d;
}

void PlsqlSetMethodKind(TLz_Node* subprogram, TLz_DummyNode* kind)
{
    if (!kind)
        return;
    // The heading base class is not a tree node, so each concrete class is tried in turn. In the
    // holder, token1 is MAP or ORDER and token2 is MEMBER or STATIC; a plain MEMBER method has a
    // null token1.
    if (auto* s = dynamic_cast<TLzPlsql_SubProgram*>(subprogram)) {
        s->_stMap_or_order = kind->token1;
        s->_stMember_or_static = kind->token2;
    } else if (auto* h = dynamic_cast<TLzPlsql_ProcedureSpecStmt*>(subprogram)) {
        h->_stMap_or_order = kind->token1;
        h->_stMember_or_static = kind->token2;
    }
}

void PlsqlSetInheritance(TLz_Node* subprogram, TLz_List* inheritance)
{
    // Bodies alone are handled here, because a heading inside an object type has these clauses
    // stored on its element node by PlsqlMakeElementSpec.
    if (auto* s = dynamic_cast<TLzPlsql_SubProgram*>(subprogram))
        s->_inheritance = inheritance;
}

TLz_Node* PlsqlMakePackage(TLzParserOraclePlsql* p, TSourceToken* package, TSourceToken* body, TLz_Attr* name,
                           TLz_DummyNode* words, TSourceToken* isas, TLz_List* items, TSourceToken* begin, TLz_List* stmts,
                           TLz_DummyNode* exceptions, TSourceToken* end, TSourceToken* endLabel)
{
    auto* k = p->yaccmakestmtnode<TLzPlsql_Package>();
    k->Set_package_name(name);
    k->_isBody = body != nullptr;
    k->_isas = isas;
    k->_definitions = items;
    k->_words = words;
    if (words)
        k->_opt_authid = words->node2;
    k->_stBegin = begin;
    // Statements belong to the initialization part, so without BEGIN the field is null even if the
    // caller passes a list.
    k->_proc_sect = begin ? stmts : nullptr;
    // A holder with no handler list counts as no exception section, and its EXCEPTION token is not
    // kept either.
    if (exceptions && exceptions->list1) {
        k->_opt_exception_clause = exceptions->list1;
        k->_tokenexception = exceptions->token1;
    }
    k->_stEnd = end;
    k->_tailer_label_name = endLabel;
    // This is not source order. The two tokens that a specification and a body both have come
    // first, so END is second in either: a specification has PACKAGE, END and a body with an
    // initialization part has PACKAGE, END, BODY, BEGIN.
    AddRaw(k, package);
    AddRaw(k, end);
    AddRaw(k, body);
    AddRaw(k, begin);
    return k;
}

TLz_Node* PlsqlMakePragma(TLzParserOraclePlsql* p, std::initializer_list<TSourceToken*> raw, TLz_List* names,
                          TLz_List* args, bool timestamp)
{
    auto* g = p->yaccmakestmtnode<TLzPlsql_PragmaDeclStmt>();
    for (TSourceToken* t : raw)
        AddRaw(g, t);
    g->_name_list = names;
    g->_arg_list = args;
    g->_istimestamp = timestamp;
    return g;
}

TLz_Attr* PlsqlNameAttr(TLzParserOraclePlsql* p, TSourceToken* name) { return p->yaccmakeAttrFromSourceToken(name); }

namespace {

template <class T>
void SetTypeOptions(T* t, TLz_DummyNode* options)
{
    // Being a template, this fits the table and varray classes, which have the same three field
    // names. Types declared inside a block pass no options and keep their defaults.
    if (!options)
        return;
    t->_stOid = options->token1;
    t->_stObjectIdentifier = options->token2;
    t->_authid = Holder(options->node1);
}

}  // namespace

TLz_Node* PlsqlMakeTableType(TLzParserOraclePlsql* p, TSourceToken* type, TLz_Attr* name, TLz_DummyNode* options,
                             TSourceToken* isas, TSourceToken* table, TSourceToken* of, TLz_TypeName* element,
                             TLz_DummyNode* notNull, TLz_Node* indexBy)
{
    auto* t = p->yaccmakestmtnode<TLzPlsql_TableTypeDefStmt>();
    t->_qualified_name = name;
    t->_isas = isas;
    t->_element_type = element;
    t->_notnullnode = notNull;
    // The holder is kept whatever its kind, but the flag is true for int1 equal to 1 alone; a null
    // holder gives false.
    t->_notnull = notNull && notNull->int1 == 1;
    t->_indexbybinaryinteger = indexBy;
    SetTypeOptions(t, options);
    AddRaw(t, type);
    AddRaw(t, table);
    AddRaw(t, of);
    return t;
}

TLz_Node* PlsqlMakeVarrayType(TLzParserOraclePlsql* p, std::initializer_list<TSourceToken*> raw, TLz_Attr* name,
                              TLz_DummyNode* options, TSourceToken* isas, TSourceToken* size, TLz_TypeName* element,
                              TLz_DummyNode* notNull)
{
    auto* v = p->yaccmakestmtnode<TLzPlsql_VarrayTypeDefStmt>();
    for (TSourceToken* t : raw)
        AddRaw(v, t);
    // The form is chosen by the length of the list the caller passes. Null entries count towards
    // it although AddRaw drops them, so a caller must keep the list's length even when a word is
    // absent.
    v->_subtype = raw.size() == 6 ? 2 : 1;
    v->_qualified_name = name;
    v->_isas = isas;
    v->_arraylength = size;
    v->_element_type = element;
    v->_notnullnode = notNull;
    v->_notnull = notNull && notNull->int1 == 1;
    SetTypeOptions(v, options);
    return v;
}

TLz_Node* PlsqlMakeRecordType(TLzParserOraclePlsql* p, std::initializer_list<TSourceToken*> raw, TLz_Attr* name,
                              TLz_List* fields)
{
    auto* r = p->yaccmakestmtnode<TLzPlsql_RecordTypeDefStmt>();
    for (TSourceToken* t : raw)
        AddRaw(r, t);
    r->_qualified_name = name;
    r->_field_declartions = fields;
    return r;
}

TLz_Node* PlsqlMakeIndexBy(TLzParserOraclePlsql* p, TSourceToken* index, TSourceToken* by, TLzFieldDataType kind,
                           TSourceToken* word, TSourceToken* lparen, TSourceToken* size, TSourceToken* rparen)
{
    auto* i = p->yaccmakenode<TLzPlSql_TableTypeDef_IndexBy>();
    i->_stIndex = index;
    i->_stBy = by;
    TLz_TypeName* type = MakeTypeName(p, kind, word);
    // A size is attached when there is a parenthesis, as in INDEX BY VARCHAR2(20); INDEX BY
    // BINARY_INTEGER leaves the type without a length.
    if (lparen)
        SetLength(type, MakePrecision(p, lparen, size, nullptr, nullptr, rparen));
    i->_ndType = type;
    return i;
}

TLz_Node* PlsqlMakeField(TLzParserOraclePlsql* p, TSourceToken* name, TLz_TypeName* type, TLz_DummyNode* notNull,
                         TLz_Node* defaultClause)
{
    auto* f = p->yaccmakenode<TLzPlsql_FieldDecl>();
    f->_field_name = name;
    f->_plsql_datatype = type;
    f->_isnotnullnode = notNull;
    f->_isnotnull = notNull && notNull->int1 == 1;
    f->_opt_declaration_expr = defaultClause;
    return f;
}

TLz_Node* PlsqlMakeTrigger(TLzParserOraclePlsql* p, TSourceToken* trigger, TLz_Attr* name, TLz_DummyNode* timing,
                           TLz_DummyNode* event, TLz_DummyNode* when, TLz_DummyNode* body)
{
    auto* t = p->yaccmakestmtnode<TLzPlsql_Trigger>();
    t->_kwTrigger = trigger;
    t->_ndTriggername = name;
    t->_ndBefore_after_insteadof_clause = timing;
    t->_ndDml_ddl_database_event_clause = event;
    t->_ndOpt_whenCondition = when;
    // One of the three body fields is set according to int1, and the other two stay null. Any kind
    // other than 1 or 2 is taken as a compound body.
    if (body) {
        if (body->int1 == 1)
            t->_plsql_block = body->node1;
        else if (body->int1 == 2)
            t->_ndCallStmt = body->node1;
        else
            t->_ndCompoundBody = body->node1;
    }
    return t;
}

TLz_DummyNode* PlsqlMakeDmlEvent(TLzParserOraclePlsql* p, TLz_List* events, TSourceToken* on, TLz_DummyNode* nested,
                                 TLz_Attr* table, TLz_Node* referencing, TLz_DummyNode* forEachRow, TSourceToken* enable)
{
    TLz_DummyNode* d = PlsqlHolder(p, on);
    d->int1 = 1;
    d->list1 = events;
    // The nested tokens move up one slot because token1 already holds ON: NESTED, TABLE and the
    // column become token2, token3 and token4.
    if (nested) {
        d->token2 = nested->token1;
        d->token3 = nested->token2;
        d->token4 = nested->token3;
    }
    d->node1 = table;
    d->node2 = referencing;
    d->node3 = forEachRow;
    d->token6 = enable;
    return d;
}

TLz_DummyNode* PlsqlMakeSchemaEvent(TLzParserOraclePlsql* p, int kind, TLz_List* events, TSourceToken* on,
                                    TLz_DummyNode* target)
{
    TLz_DummyNode* d = PlsqlHolder(p, on);
    d->int1 = kind;
    d->list1 = events;
    // The target shifts by one slot after ON, as in PlsqlMakeDmlEvent. ON hr.SCHEMA gives token2
    // hr, token3 the dot and token4 SCHEMA; ON DATABASE fills token2 alone.
    if (target) {
        d->token2 = target->token1;
        d->token3 = target->token2;
        d->token4 = target->token3;
    }
    return d;
}

TLz_Node* PlsqlMakeReferencing(TLzParserOraclePlsql* p, TSourceToken* referencing, TLz_List* items)
{
    auto* r = p->yaccmakenode<TLz_OracleReferencingClause>();
    r->_stReferencing = referencing;
    r->_lstReferenceList = items;
    return r;
}

TLz_Node* PlsqlMakeCompoundBody(TLzParserOraclePlsql* p, TSourceToken* compound, TSourceToken* trigger, TLz_List* decls,
                                TLz_List* sections, TSourceToken* end, TSourceToken* endLabel)
{
    auto* c = p->yaccmakenode<TLzPlsql_CompoundTriggerBody>();
    c->_stCompound = compound;
    c->_stTrigger = trigger;
    c->_decl_stmts = decls;
    c->_sections = sections;
    c->_stEnd = end;
    c->_opt_labelname = endLabel;
    return c;
}

TLz_Node* PlsqlMakeTimingSection(TLzParserOraclePlsql* p, TLz_DummyNode* point, TSourceToken* isTok, TSourceToken* begin,
                                 TLz_List* stmts, TLz_DummyNode* exceptions, TSourceToken* end, TLz_DummyNode* endPoint,
                                 TSourceToken* semicolon)
{
    auto* s = p->yaccmakenode<TLzPlsql_TimingSection>();
    s->_timingPoint = point;
    s->_stIs = isTok;
    s->_stBegin = begin;
    s->_proc_sect = stmts;
    // As for packages, an exception holder without handlers is treated as if there were none.
    if (exceptions && exceptions->list1) {
        s->_opt_exception_clause = exceptions->list1;
        s->_tokenexception = exceptions->token1;
    }
    s->_stEnd = end;
    s->_endTimingPoint = endPoint;
    s->_semicolon = semicolon;
    return s;
}

TLz_Node* PlsqlMakeForwardType(TLzParserOraclePlsql* p, TSourceToken* type, TLz_Attr* name)
{
    auto* t = p->yaccmakestmtnode<TLzPlsql_CreateType>();
    t->_stType = type;
    t->_ndTypename = name;
    return t;
}

TLz_Node* PlsqlMakeObjectType(TLzParserOraclePlsql* p, TSourceToken* type, TLz_Attr* name, TLz_DummyNode* options,
                              TSourceToken* isas, TSourceToken* object, TSourceToken* under, TLz_Attr* superType,
                              TSourceToken* lparen, TLz_DummyNode* members, TSourceToken* rparen, TLz_List* modifiers)
{
    auto* t = p->yaccmakestmtnode<TLzPlsql_CreateType>();
    // The options holder may carry an AUTHID clause without an OID. It is passed on as the OID
    // clause only when its OID token is there, and the AUTHID part is taken out separately.
    TLz_DummyNode* oid = options && options->token1 ? options : nullptr;
    TLz_DummyNode* authid = options ? Holder(options->node1) : nullptr;
    TLz_Node* finalClause = nullptr;
    TLz_Node* instantiableClause = nullptr;
    if (modifiers)
        for (int i = 0; i < modifiers->Count(); ++i)
            if (TLz_DummyNode* m = Holder(modifiers->NodeAt(i))) {
                // With NOT in front, the deciding word is the second token: NOT FINAL is judged by
                // FINAL, and a bare INSTANTIABLE by its first token.
                TSourceToken* word = m->token2 ? m->token2 : m->token1;
                // Everything that is not FINAL is taken as the instantiable clause. If a clause is
                // repeated, the last one fills the field.
                if (PlsqlWordIs(word, u"final"))
                    finalClause = m;
                else
                    instantiableClause = m;
            }
    t->setElement(nullptr, type, name, oid, authid, isas, object, under, superType, lparen, members ? members->list1 : nullptr,
                  members ? members->token1 : nullptr, members ? members->list2 : nullptr, rparen, finalClause,
                  instantiableClause);
    // The separate clauses lose their relative order, so the list is kept as well to preserve the
    // order in the source.
    t->_lstModifiers = modifiers;
    return t;
}

TLz_Node* PlsqlMakeAttribute(TLzParserOraclePlsql* p, TSourceToken* name, TLz_TypeName* type)
{
    auto* a = p->yaccmakenode<TLzPlsql_AttributeDatatype>();
    a->_stAttributeName = name;
    a->_stAttributeDatatype = type;
    return a;
}

TLz_Node* PlsqlMakeElementSpec(TLzParserOraclePlsql* p, TLz_List* inheritance, TLz_DummyNode* kind, TLz_Node* heading)
{
    auto* e = p->yaccmakenode<TLzPlsql_ElementSpec>();
    e->_lstInheritance_clauses = inheritance;
    PlsqlSetMethodKind(heading, kind);
    // MAP and ORDER functions are kept in a field apart from other methods: MAP MEMBER FUNCTION
    // goes to the first, MEMBER PROCEDURE or a method without a kind to the second. The heading
    // has its own copy of the kind words from the call above.
    if (kind && kind->token1)
        e->_ndMap_order_function_spec = heading;
    else
        e->_ndSubprogram_spec = heading;
    return e;
}

TLz_Node* PlsqlMakeTypeBody(TLzParserOraclePlsql* p, TSourceToken* type, TSourceToken* body, TLz_Attr* name,
                            TSourceToken* isas, TLz_List* members, TSourceToken* end)
{
    // A type body uses the same class as an object type and a forward declaration; it is the one
    // of the three for which the BODY token is stored.
    auto* t = p->yaccmakestmtnode<TLzPlsql_CreateType>();
    t->_stType = type;
    t->_stBody = body;
    t->_ndTypename = name;
    t->_stIsAs = isas;
    t->_lstSubprograms = members;
    t->_stEnd = end;
    return t;
}
