// The public view of a PL/SQL unit (ParsePlsqlUnit): the PL/SQL grammar's
// tree copied node by node into plain parts. A tree shape the view does not
// know throws std::logic_error inside, and the unit is then Unreadable.
#include "tidewell/PlsqlView.h"

#include "facade/PlsqlSetForms.h"
#include "facade/SyntaxPlaces.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlCollection.h"
#include "dialects/oracle/plsql/PlsqlControl.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlPackage.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "dialects/oracle/plsql/PlsqlStatement.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "dialects/oracle/plsql/PlsqlTrigger.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/SelectStatement.h"
#include "statements/UpdateStatement.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/TypeName.h"

#include <stdexcept>
#include <string_view>
#include <utility>
#include <typeinfo>

namespace tidewell {
namespace {

// A unit's SQL statements are parsed by their own statement classes: naming
// them here keeps their registration linked into programs that use the view.
const std::type_info* const kStatementClasses[] = {&typeid(TInsertSqlStatement), &typeid(TUpdateSqlStatement),
                                                   &typeid(TDeleteSqlStatement), &typeid(TMergeSqlStatement),
                                                   &typeid(TSelectSqlStatement)};

// Where tokens stand in the text. The unit's own tokens are placed by their
// list; a token of another list (a query the model pass read apart) by the
// line and column the grammar gave it, checked against the text.
class UnitPlaces {
public:
    // Records where each line begins: "ab\ncd" gives 0 and 3. A carriage return counts as a
    // character of the line it ends. The text is held by reference and must outlive this object.
    UnitPlaces(const std::u16string& text, TSourceTokenList* unitTokens) : fText(text), fPlaces(text), fUnit(unitTokens)
    {
        fLineStarts.push_back(0);
        for (size_t k = 0; k < text.size(); ++k)
            if (text[k] == u'\n') fLineStarts.push_back(int(k + 1));
    }

    const std::u16string& Text() const { return fText; }
    int Begin(TSourceToken* t) { return Place(t).begin; }
    int End(TSourceToken* t) { return Place(t).end; }

    SyntaxSpan Place(TSourceToken* t)
    {
        if (!t) throw std::logic_error("no token");
        // For the unit's own tokens the list's placement is tried first, and a failure there falls
        // through to line and column instead of failing the token.
        if (t->Container == fUnit) {
            try {
                return fPlaces.Of(t);
            } catch (const std::logic_error&) {  // the list does not start the text: placed by line and column
            }
        }
        // Lines and columns count from 1, so this test must come before the line number is used as
        // an index.
        if (t->XPosition < 1 || t->XPosition > int(fLineStarts.size()) || t->YPosition < 1)
            throw std::logic_error("token without a place");
        const int at = fLineStarts[size_t(t->XPosition - 1)] + t->YPosition - 1;
        // The token's text is compared with the unit's text at that offset, so a position that
        // belongs to some other text is refused instead of giving a wrong span. The end comes from
        // the matched length.
        const int length = SyntaxPlaces::Matched(fText, size_t(at), t->SourceCode);
        if (length < 0) throw std::logic_error("token not where the text has it");
        return {at, at + length};
    }

private:
    const std::u16string& fText;
    SyntaxPlaces fPlaces;
    TSourceTokenList* fUnit;
    std::vector<int> fLineStarts;
};

// The next / previous token of t's list that is no blank and no comment (nil at the ends).
TSourceToken* Solid(TSourceToken* t, int step)
{
    // The stored index must lead back to this very token, since the walk below starts from it. A
    // token whose index is out of range or points to another token throws.
    if (!t || !t->Container || t->posinlist < 0 || t->posinlist >= t->Container->Count() ||
        (*t->Container)[t->posinlist] != t)
        throw std::logic_error("token outside its list");
    // The search begins beside t, so t itself is not an answer. A step of 1 goes forwards and -1
    // backwards.
    for (int i = t->posinlist + step; i >= 0 && i < t->Container->Count(); i += step)
        if (TSourceToken* n = (*t->Container)[i]; IsSolidTokenType(n->TokenType)) return n;
    return nullptr;
}

// Whether a token is the word given in small letters, written in any case.
bool IsWord(TSourceToken* t, std::u16string_view word)
{
    if (!t || t->SourceCode.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char16_t c = t->SourceCode[i];
        // Folds the letters A to Z and no others, which is enough for keywords; the word to
        // compare with must be given in small letters.
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
        if (c != word[i]) return false;
    }
    return true;
}

// Copies the grammar's tree top down. Each method makes a part for its node, then adds children
// under roles, and a child the grammar left null is left out, so readers must look children up by
// role and not by index. Frames such as blocks may lack a span; the kinds listed in Read may not,
// and a failure there ends the whole copy.
class Builder {
public:
    Builder(UnitPlaces& at) : fAt(at) {}

    // The root's class picks the method. A root of no known class still gives a part, OtherUnit,
    // with its span where the tokens can be placed, so the unit counts as accepted.
    PlsqlPart Unit(TLz_Node* root)
    {
        if (auto* b = dynamic_cast<TLzPlsql_Block*>(root)) return Block(b);
        if (auto* s = dynamic_cast<TLzPlsql_SubProgram*>(root)) return Subprogram(s);
        if (auto* p = dynamic_cast<TLzPlsql_Package*>(root)) {
            PlsqlPart u = Part(PlsqlKind::Package, p);
            u.body = p->_isBody;
            Add(u, PlsqlRole::Name, p->_package_name());
            Add(u, PlsqlRole::Authid, p->_opt_authid);
            Add(u, PlsqlRole::Declarations, Declarations(p->_definitions));
            // A package with neither initialisation statements nor handlers gets no Body child at
            // all. When one of the two exists both children are added, the missing one as an empty
            // list.
            if (p->_proc_sect || p->_opt_exception_clause) {
                Add(u, PlsqlRole::Body, Statements(p->_proc_sect));
                Add(u, PlsqlRole::Handlers, Handlers(p->_opt_exception_clause));
            }
            return u;
        }
        if (auto* t = dynamic_cast<TLzPlsql_Trigger*>(root)) {
            PlsqlPart u = Part(PlsqlKind::Trigger, t);
            // A trigger whose body is a plain block gets that block as Body and keeps the default
            // form. Without one, the form tells a compound trigger from one that calls a
            // procedure.
            if (auto* b = dynamic_cast<TLzPlsql_Block*>(t->_plsql_block)) Add(u, PlsqlRole::Body, Block(b));
            else u.form = t->_ndCompoundBody ? PlsqlForm::Compound : PlsqlForm::Call;
            return u;
        }
        return Part(PlsqlKind::OtherUnit, root);
    }

private:
    UnitPlaces& fAt;

    // A part whose text a reader takes (a leaf, a declaration or statement
    // read as written) must have its span; a frame of other parts goes
    // without one when its tokens cannot be placed.
    static bool Read(PlsqlKind kind)
    {
        return kind == PlsqlKind::Text || kind == PlsqlKind::Pragma || kind == PlsqlKind::OtherDeclaration ||
               kind == PlsqlKind::OtherStatement;
    }

    PlsqlPart Part(PlsqlKind kind, TLz_Node* n)
    {
        PlsqlPart p;
        p.kind = kind;
        if (!n) return p;
        // Line and column are taken before the span is tried, so a frame whose tokens cannot be
        // placed still tells where it starts.
        if (TSourceToken* first = n->StartToken()) p.line = first->XPosition, p.column = first->YPosition;
        try {
            if (!n->StartToken() || !n->EndToken()) throw std::logic_error("node without tokens");
            p.span = {fAt.Begin(n->StartToken()), fAt.End(n->EndToken())};
            if (p.span.end < p.span.begin) throw std::logic_error("tokens out of order");
        } catch (const std::logic_error&) {
            // For a kind whose text is read, the exception goes on up; unless a caller on the way
            // catches it, ParsePlsqlUnit answers Unreadable.
            if (Read(kind)) throw;
            p.span = {};
        }
        return p;
    }
    // The form for a single token has no fallback: a null token or one that cannot be placed
    // throws from Begin, before the token is read below.
    PlsqlPart Part(PlsqlKind kind, TSourceToken* t)
    {
        PlsqlPart p;
        p.kind = kind;
        p.span = {fAt.Begin(t), fAt.End(t)};
        p.line = t->XPosition, p.column = t->YPosition;
        return p;
    }

    // The role is set here, so the methods that build parts need not know what place their result
    // takes in the parent.
    static void Add(PlsqlPart& to, PlsqlRole role, PlsqlPart part)
    {
        part.role = role;
        to.children.push_back(std::move(part));
    }
    // A leaf child, left out when the grammar gave none.
    void Add(PlsqlPart& to, PlsqlRole role, TLz_Node* n)
    {
        if (n) Add(to, role, Leaf(n));
    }
    // A leaf with the multiset forms within it; a form whose tokens cannot be placed leaves the leaf without any.
    PlsqlPart Leaf(TLz_Node* n)
    {
        // Stands outside the try on purpose of the rule in Read: a leaf that cannot be placed must
        // throw, while a failure among its forms costs just the forms.
        PlsqlPart p = Part(PlsqlKind::Text, n);
        try {
            // The same place function serves the leaf and its forms, so the spans of both count
            // from the start of the unit's text.
            p.children = PlsqlSetForms(n, p.span, fAt.Text(), [this](TSourceToken* t) { return fAt.Place(t); });
        } catch (const std::logic_error&) {
            p.children.clear();
        }
        return p;
    }
    void Add(PlsqlPart& to, PlsqlRole role, TSourceToken* t)
    {
        if (t) Add(to, role, Part(PlsqlKind::Text, t));
    }

    // A null list gives a part of kind List without children, not a missing part. Null items are
    // skipped, so a child's index can be lower than its index in the grammar's list.
    template <class Item> PlsqlPart ListOf(TLz_List* list, Item item)
    {
        PlsqlPart out;
        out.kind = PlsqlKind::List;
        if (!list) return out;
        for (int i = 0; i < list->Count(); ++i)
            if (TLz_Node* n = list->NodeAt(i)) out.children.push_back(item(n));
        return out;
    }
    PlsqlPart Texts(TLz_List* list)
    {
        return ListOf(list, [&](TLz_Node* n) { return Leaf(n); });
    }
    PlsqlPart Statements(TLz_List* list)
    {
        return ListOf(list, [&](TLz_Node* n) { return Statement(n); });
    }
    PlsqlPart Declarations(TLz_List* list)
    {
        return ListOf(list, [&](TLz_Node* n) { return Declaration(n); });
    }
    PlsqlPart Parameters(TLz_List* list)
    {
        return ListOf(list, [&](TLz_Node* n) { return Parameter(n); });
    }

    // Items that are not exception handlers are passed over. A null list gives an empty List, as
    // in ListOf.
    PlsqlPart Handlers(TLz_List* list)
    {
        PlsqlPart out;
        out.kind = PlsqlKind::List;
        if (!list) return out;
        for (int i = 0; i < list->Count(); ++i) {
            auto* h = dynamic_cast<TLzPlsql_Exceptionhandler*>(list->NodeAt(i));
            if (!h) continue;
            PlsqlPart handler = Part(PlsqlKind::Handler, h);
            // Name type 1 marks WHEN OTHERS. The name is added below whenever the grammar has a
            // node for it, so test this flag and not the absence of a name.
            handler.others = h->_exceptionnametype == 1;
            Add(handler, PlsqlRole::Name, h->_ndNameExpr);
            Add(handler, PlsqlRole::Body, Statements(h->_stmt_list));
            out.children.push_back(std::move(handler));
        }
        return out;
    }

    // A default written ":= value" or "DEFAULT value": the value.
    static TLz_Node* DefaultValue(TLz_Node* n)
    {
        // A null default fails the cast and comes back as null, which makes Add leave the Value
        // child out.
        if (auto* d = dynamic_cast<TLzPlsql_opt_declaration_expr*>(n)) return d->_expr;
        return n;
    }

    PlsqlPart Parameter(TLz_Node* n)
    {
        if (auto* d = dynamic_cast<TLzPlsql_ParameterDecl*>(n)) {
            PlsqlPart p = Part(PlsqlKind::Parameter, n);
            // Modes 3 and 4 are OUT and IN OUT. Every other value reads as IN, which is also
            // PL/SQL's mode for a parameter written without one.
            p.form = d->_inouttype == 3 ? PlsqlForm::Out : d->_inouttype == 4 ? PlsqlForm::InOut : PlsqlForm::In;
            Add(p, PlsqlRole::Name, d->_parameter_name);
            Add(p, PlsqlRole::Type, static_cast<TLz_Node*>(d->_plsql_datatype));
            Add(p, PlsqlRole::Value, DefaultValue(d->_opt_declaration_expr));
            return p;
        }
        if (auto* c = dynamic_cast<TLzPlsql_CursorParamDecl*>(n)) {
            PlsqlPart p = Part(PlsqlKind::CursorParameter, n);
            Add(p, PlsqlRole::Name, c->_parametername);
            Add(p, PlsqlRole::Type, c->_datatype);
            Add(p, PlsqlRole::Value, DefaultValue(c->_declaration_expr));
            return p;
        }
        // OtherDeclaration is read as written, so a parameter of an unknown class must have a span
        // or the whole unit becomes unreadable.
        return Part(PlsqlKind::OtherDeclaration, n);
    }

    // The heading a subprogram and a heading alone share.
    void Heading(PlsqlPart& p, TLzPlsql_SubprogramHeading* h)
    {
        // Fills a part the caller has made, so a subprogram with a body and a heading alone share
        // names, parameters and return type under the same roles. Without a parameter list there
        // is no Parameters child.
        p.function = h->_isFunction;
        p.pipelined = h->_stPipelined != nullptr;
        Add(p, PlsqlRole::Name, h->_procedure_name());
        if (h->_parameters) Add(p, PlsqlRole::Parameters, Parameters(h->_parameters));
        Add(p, PlsqlRole::Type, static_cast<TLz_Node*>(h->_plsql_datatype));
    }

    PlsqlPart Subprogram(TLzPlsql_SubProgram* s)
    {
        PlsqlPart p = Part(PlsqlKind::Subprogram, static_cast<TLz_Node*>(s));
        Heading(p, s);
        Add(p, PlsqlRole::Authid, s->_opt_authid);
        // With _stUsing set the part is marked External and ends here: it has a heading but no
        // Declarations, Body or Handlers children, not even empty ones.
        if (s->_stUsing) {
            p.form = PlsqlForm::External;
            return p;
        }
        Add(p, PlsqlRole::Declarations, Declarations(s->_decl_stmts));
        Add(p, PlsqlRole::Body, Statements(s->_proc_sect));
        Add(p, PlsqlRole::Handlers, Handlers(s->_opt_exception_clause));
        return p;
    }

    // Types without a case of their own become Other, so such a declaration is still a Variable
    // part with its name and type.
    static PlsqlForm VariableForm(TDeclStmtType type)
    {
        switch (type) {
            case dstVar: return PlsqlForm::Variable;
            case dstConst: return PlsqlForm::Constant;
            case dstException: return PlsqlForm::Exception;
            case dstExcepInit: return PlsqlForm::ExceptionInit;
            case dstSubtype: return PlsqlForm::Subtype;
            default: return PlsqlForm::Other;
        }
    }

    PlsqlPart Declaration(TLz_Node* n)
    {
        // The classes are tried in turn, with type definitions last; a node that matches none of
        // them ends as OtherDeclaration in TypeDefinition. Nested subprograms go back through
        // Subprogram and so may hold declarations of their own.
        if (auto* v = dynamic_cast<TLzPlsql_VarDeclStmt*>(n)) {
            PlsqlPart d = Part(PlsqlKind::Variable, n);
            d.form = VariableForm(v->_declType);
            d.notNull = v->_notnull;
            Add(d, PlsqlRole::Name, v->_varname);
            Add(d, PlsqlRole::Type, static_cast<TLz_Node*>(v->_typename));
            // EXCEPTION_INIT's error number is written as it stands; a default without its ":=".
            Add(d, PlsqlRole::Value, d.form == PlsqlForm::ExceptionInit ? v->_declaration_expr : DefaultValue(v->_declaration_expr));
            return d;
        }
        if (auto* c = dynamic_cast<TLzPlsql_CursorDeclStmt*>(n)) {
            PlsqlPart d = Part(PlsqlKind::Cursor, n);
            d.form = c->_isref ? PlsqlForm::RefCursor : PlsqlForm::Cursor;
            // A REF CURSOR type has a name and perhaps a return type, but no parameters or query,
            // so it returns before those are added.
            if (c->_isref) {
                Add(d, PlsqlRole::Name, c->_refqname);
                Add(d, PlsqlRole::Type, c->_returntype);
                return d;
            }
            Add(d, PlsqlRole::Name, c->_cursorname);
            // Here the parameter list sits one level down, in list1. If that is null the
            // Parameters child is an empty list.
            if (c->_cursor_parameters_declaration)
                Add(d, PlsqlRole::Parameters, Parameters(c->_cursor_parameters_declaration->list1));
            Add(d, PlsqlRole::Query, c->_selectstmt);
            return d;
        }
        if (auto* s = dynamic_cast<TLzPlsql_SubProgram*>(n)) return Subprogram(s);
        if (auto* h = dynamic_cast<TLzPlsql_ProcedureSpecStmt*>(n)) {
            PlsqlPart d = Part(PlsqlKind::Heading, n);
            Heading(d, h);
            return d;
        }
        if (dynamic_cast<TLzPlsql_PragmaDeclStmt*>(n)) return Part(PlsqlKind::Pragma, n);
        return TypeDefinition(n);
    }

    // TYPE t IS RECORD (...) | TABLE OF ... [INDEX BY ...] | VARRAY (n) OF ...
    PlsqlPart TypeDefinition(TLz_Node* n)
    {
        if (auto* r = dynamic_cast<TLzPlsql_RecordTypeDefStmt*>(n)) {
            PlsqlPart d = Part(PlsqlKind::TypeDef, n);
            d.form = PlsqlForm::Record;
            Add(d, PlsqlRole::Name, r->_qualified_name);
            Add(d, PlsqlRole::Fields, ListOf(r->_field_declartions, [&](TLz_Node* item) {
                    auto* f = dynamic_cast<TLzPlsql_FieldDecl*>(item);
                    // A field list item of another class keeps its place in the list as
                    // OtherDeclaration instead of being dropped.
                    if (!f) return Part(PlsqlKind::OtherDeclaration, item);
                    PlsqlPart field = Part(PlsqlKind::Field, item);
                    field.notNull = f->_isnotnull;
                    Add(field, PlsqlRole::Name, f->_field_name);
                    Add(field, PlsqlRole::Type, static_cast<TLz_Node*>(f->_plsql_datatype));
                    Add(field, PlsqlRole::Value, DefaultValue(f->_opt_declaration_expr));
                    return field;
                }));
            return d;
        }
        if (auto* t = dynamic_cast<TLzPlsql_TableTypeDefStmt*>(n)) {
            PlsqlPart d = Part(PlsqlKind::TypeDef, n);
            d.form = PlsqlForm::Table;
            d.notNull = t->_notnull;
            Add(d, PlsqlRole::Name, t->_qualified_name);
            Add(d, PlsqlRole::Type, static_cast<TLz_Node*>(t->_element_type));
            // The Index child is added when the INDEX BY node has the expected class. Its absence
            // leaves a table type without an index type in the view.
            if (auto* index = dynamic_cast<TLzPlSql_TableTypeDef_IndexBy*>(t->_indexbybinaryinteger))
                Add(d, PlsqlRole::Index, index->_ndType);
            return d;
        }
        if (auto* v = dynamic_cast<TLzPlsql_VarrayTypeDefStmt*>(n)) {
            PlsqlPart d = Part(PlsqlKind::TypeDef, n);
            d.form = PlsqlForm::Varray;
            d.notNull = v->_notnull;
            Add(d, PlsqlRole::Name, v->_qualified_name);
            Add(d, PlsqlRole::Type, static_cast<TLz_Node*>(v->_element_type));
            Add(d, PlsqlRole::Limit, v->_arraylength);
            return d;
        }
        return Part(PlsqlKind::OtherDeclaration, n);
    }

    // Serves anonymous blocks, trigger bodies and blocks nested among statements alike. It adds
    // the block's label itself, which is why Statement leaves blocks out when it adds labels.
    PlsqlPart Block(TLzPlsql_Block* b)
    {
        PlsqlPart out = Part(PlsqlKind::Block, b);
        Add(out, PlsqlRole::Label, b->_header_label_name);
        auto* d = dynamic_cast<TLzPlsql_Decl*>(b->_declSect);
        // <<label>> DECLARE ...: the grammar keeps a first block's label with its declarations.
        if (d) Add(out, PlsqlRole::DeclareLabel, d->_labelname);
        // Without a declaration section there is no Declarations child, while a section with no
        // statements gives an empty list. Body and Handlers are added in either case.
        if (d) Add(out, PlsqlRole::Declarations, Declarations(d->_stmt_list));
        Add(out, PlsqlRole::Body, Statements(b->_procSect));
        Add(out, PlsqlRole::Handlers, Handlers(b->_exception_handler));
        return out;
    }

    // SELECT ... INTO as the grammar read it: the targets and the query's text around them.
    void SelectInto(PlsqlPart& s, TLz_Node* n)
    {
        // Splits the query around its targets: SELECT a INTO x FROM t gives Into "x", Head "SELECT
        // a" and Tail "FROM t". Every early return leaves the statement with just its Value child,
        // the whole text, so a reader must be ready for the three parts to be missing.
        auto* select = dynamic_cast<TSelectSqlStatement*>(n);
        if (!select || !select->IntoClause) return;
        try {
            TSourceToken* first = n->StartToken();
            // The INTO clause's node covers the targets and not the word INTO, so the word is
            // looked for just before it. Blanks and comments between them are skipped.
            TSourceToken* into = Solid(select->IntoClause->StartToken(), -1);
            TSourceToken* after = Solid(select->IntoClause->EndToken(), 1);
            TSourceToken* last = n->EndToken();
            // A query that ends with its targets has no token after them and is not split.
            if (!first || !into || !after || !last) return;
            if (!IsWord(into, u"into")) return;
            TSourceToken* head = Solid(into, -1);
            if (select->isbulkinto) {  // BULK COLLECT INTO: the head ends before BULK
                // Walks back from INTO over COLLECT to BULK. IsWord answers false for a null
                // token, so a walk that reaches the start of the list stops here without harm.
                TSourceToken* bulk = IsWord(head, u"collect") ? Solid(head, -1) : nullptr;
                if (!IsWord(bulk, u"bulk")) return;
                head = Solid(bulk, -1);
                s.bulk = true;
            }
            // Head and Tail each run from one token to another, which makes sense only when both
            // ends belong to one token list.
            if (!head || first->Container != head->Container || after->Container != last->Container) return;
            // All three parts are placed before the first is added, so a token that cannot be
            // placed throws while the statement has none of them, and not with a part of the set.
            PlsqlPart targets = Part(PlsqlKind::Text, select->IntoClause);
            PlsqlPart before = Part(PlsqlKind::Text, first), behind = Part(PlsqlKind::Text, after);
            // Each part starts as the span of its first token and is then stretched to the end of
            // its last, so comments and blanks in between stay in the text.
            before.span.end = fAt.End(head);
            behind.span.end = fAt.End(last);
            if (before.span.end < before.span.begin || behind.span.end < behind.span.begin) return;
            Add(s, PlsqlRole::Into, std::move(targets));
            Add(s, PlsqlRole::Head, std::move(before));
            Add(s, PlsqlRole::Tail, std::move(behind));
        } catch (const std::logic_error&) {  // tokens of another list: the caller reads the text
        }
    }

    PlsqlPart Statement(TLz_Node* n)
    {
        // The label is added after the statement's own children, so it comes last among them. Code
        // that calls Simple directly gets no Label child.
        PlsqlPart s = Simple(n);
        if (auto* p = dynamic_cast<TLzPlsql_Stmt*>(n); p && s.kind != PlsqlKind::Block)  // a block has its label
            Add(s, PlsqlRole::Label, p->_header_label_name);
        return s;
    }

    // Recognises the statement by its class. Compound statements call Statements for their bodies,
    // so nesting of any depth is followed by recursion, and what matches nothing here is handed on
    // to Cursors.
    PlsqlPart Simple(TLz_Node* n)
    {
        if (dynamic_cast<TLzPlsql_NullStmt*>(n)) return Part(PlsqlKind::Null, n);
        if (auto* b = dynamic_cast<TLzPlsql_Block*>(n)) return Block(b);
        if (auto* a = dynamic_cast<TLzPlsql_AssignStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Assign, n);
            auto* left = dynamic_cast<TLzPlsql_ExprLeftSide*>(a->_leftside);
            // The left side usually comes in a wrapper, whose expression is the target. If the
            // wrapper is of another class or empty, the node itself is taken as it stands.
            Add(s, PlsqlRole::Target, left && left->_ndExpr ? static_cast<TLz_Node*>(left->_ndExpr) : a->_leftside);
            Add(s, PlsqlRole::Value, a->_rightside);
            return s;
        }
        if (auto* c = dynamic_cast<TLzPlsql_ProcBasicStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Call, n);
            Add(s, PlsqlRole::Value, c->_expr);
            return s;
        }
        if (auto* q = dynamic_cast<TLzPlsql_SqlStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Sql, n);
            Add(s, PlsqlRole::Value, q->_sqlstmt);
            // Value already holds the full SQL text; this adds the split around INTO when the
            // statement is a SELECT that has one.
            if (q->_sqlstmt) SelectInto(s, q->_sqlstmt);
            return s;
        }
        if (auto* i = dynamic_cast<TLzPlsql_IfStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::If, n);
            Add(s, PlsqlRole::Condition, i->_condition);
            Add(s, PlsqlRole::Body, Statements(i->_then_stmt_list));
            // Every IF has an Arms child, empty without ELSIF, while Else exists only when the
            // grammar has a list for it. The lambda tells Arms which fields hold the condition and
            // the statements.
            Add(s, PlsqlRole::Arms, Arms<TLzPlsql_ElsifStmt>(i->_elsif_list, PlsqlKind::Elsif, PlsqlRole::Condition, [](auto* e) {
                    return std::pair<TLz_Node*, TLz_List*>(e->_condition, e->_stmt_list);
                }));
            if (i->_else_stmt_list) Add(s, PlsqlRole::Else, Statements(i->_else_stmt_list));
            return s;
        }
        if (auto* c = dynamic_cast<TLzPlsql_CaseStmt*>(n)) return Case(c);
        if (auto* l = dynamic_cast<TLzPlsql_LoopStmt*>(n)) return Loop(l);
        if (auto* e = dynamic_cast<TLzPlsql_ExitStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Exit, n);
            // EXIT and CONTINUE share one node class, so the first raw word decides between them.
            s.form = IsWord(PlsqlRaw(e, 0), u"continue") ? PlsqlForm::Continue : PlsqlForm::Exit;
            Add(s, PlsqlRole::Name, e->_labelnamenode);
            Add(s, PlsqlRole::Condition, e->_expr);
            return s;
        }
        if (auto* r = dynamic_cast<TLzPlsql_ReturnStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Return, n);
            Add(s, PlsqlRole::Value, r->_expr);
            return s;
        }
        if (auto* r = dynamic_cast<TLzPlsql_RaiseStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Raise, n);
            Add(s, PlsqlRole::Name, r->_labelnamenode);
            return s;
        }
        if (auto* f = dynamic_cast<TLzPlsql_ForallStmt*>(n)) return Forall(f);
        if (auto* r = dynamic_cast<TLzPlsql_PipeRowStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::PipeRow, n);
            Add(s, PlsqlRole::Value, r->_ndExpr);
            return s;
        }
        return Cursors(n);
    }

    PlsqlPart Forall(TLzPlsql_ForallStmt* f)
    {
        PlsqlPart s = Part(PlsqlKind::Forall, f);
        s.save = f->_stSave != nullptr;
        Add(s, PlsqlRole::Name, f->_for_ColIdnodename);
        if (TLzPlSql_bounds_clause* b = f->bounds_clause) {
            // INDICES is tested before VALUES, and a bounds clause with neither is a plain range.
            // The collection and the two bounds are added where present, so INDICES OF c BETWEEN 1
            // AND 5 can carry all three.
            s.form = b->_stIndices ? PlsqlForm::Indices : b->_stValues ? PlsqlForm::Values : PlsqlForm::Range;
            Add(s, PlsqlRole::Collection, b->_stCollection);
            Add(s, PlsqlRole::Lower, b->_ndLowerBound);
            Add(s, PlsqlRole::Upper, b->_ndHigherBound);
        }
        // FORALL ... EXECUTE IMMEDIATE comes wrapped as a SQL statement.
        auto* wrapped = dynamic_cast<TLzPlsql_SqlStmt*>(f->_selectstmt);
        // The wrapper is skipped, so the Value child is an ExecImmediate part with its binds and
        // not a Sql part holding bare text. Other statements go through Simple and may come out as
        // Sql.
        if (auto* x = wrapped ? dynamic_cast<TLzPlsql_ExecImmeStmt*>(wrapped->_sqlstmt) : nullptr) Add(s, PlsqlRole::Value, Cursors(x));
        else if (f->_selectstmt) Add(s, PlsqlRole::Value, Simple(f->_selectstmt));
        return s;
    }

    // IF's ELSIF parts and CASE's WHEN parts: each a condition or value (in `role`) and its statements.
    template <class Arm, class Read> PlsqlPart Arms(TLz_List* list, PlsqlKind kind, PlsqlRole role, Read read)
    {
        PlsqlPart arms;
        arms.kind = PlsqlKind::List;
        if (!list) return arms;
        // List items of another class are left out of the arms.
        for (int k = 0; k < list->Count(); ++k)
            if (auto* a = dynamic_cast<Arm*>(list->NodeAt(k))) {
                PlsqlPart arm = Part(kind, a);
                // A null condition leaves the arm without that child, but its Body is still added,
                // as an empty list when there are no statements.
                const auto [value, body] = read(a);
                Add(arm, role, value);
                Add(arm, PlsqlRole::Body, Statements(body));
                arms.children.push_back(std::move(arm));
            }
        return arms;
    }

    PlsqlPart Case(TLzPlsql_CaseStmt* c)
    {
        PlsqlPart s = Part(PlsqlKind::Case, c);
        auto* e = dynamic_cast<TLzPlsql_CaseExpr*>(c->_expr);
        // Without the expected expression node no arms can be read, so the part is marked Other
        // and has no children from here.
        if (!e) {
            s.form = PlsqlForm::Other;
            return s;
        }
        // CASE x WHEN 1 gives the Value child x; a searched CASE has no selector and so no such
        // child. The arms hold their own value or condition under the same role in both.
        Add(s, PlsqlRole::Value, e->_case_arg);
        Add(s, PlsqlRole::Arms, Arms<TLzPlsql_CaseExprWhenClause>(e->_when_clause_list, PlsqlKind::When, PlsqlRole::Value, [](auto* w) {
                return std::pair<TLz_Node*, TLz_List*>(w->_expr, w->_stmt_list);
            }));
        if (e->_case_default) Add(s, PlsqlRole::Else, Statements(e->_case_default));
        return s;
    }

    PlsqlPart Loop(TLzPlsql_LoopStmt* l)
    {
        PlsqlPart s = Part(PlsqlKind::Loop, l);
        // The loop variable's name is added for any loop type that has one, before the type is
        // looked at.
        Add(s, PlsqlRole::Name, l->_for_ColIdnodename);
        // Sorts the grammar's loop types into forms; 3 and 4 are both numeric ranges, and 7 and 8
        // both run over a named cursor. An unlisted number becomes Other and still gets its Body
        // below, so the statements inside stay visible.
        switch (l->_looptype) {
            case 1: s.form = PlsqlForm::Basic; break;
            case 2:
                s.form = PlsqlForm::While;
                Add(s, PlsqlRole::Condition, l->_while_condition);
                break;
            case 3:
            case 4:
                s.form = PlsqlForm::Range;
                s.reverse = l->_isreverse;
                Add(s, PlsqlRole::Lower, l->_lowerbound);
                Add(s, PlsqlRole::Upper, l->_higherbound);
                break;
            case 5:
                s.form = PlsqlForm::Query;
                Add(s, PlsqlRole::Query, l->_subquery);
                break;
            case 7:
            case 8:
                s.form = PlsqlForm::CursorFor;
                Add(s, PlsqlRole::Cursor, static_cast<TLz_Node*>(l->_ndCursorname));
                if (l->_expr_list) Add(s, PlsqlRole::Arguments, Texts(l->_expr_list));
                break;
            default: s.form = PlsqlForm::Other;
        }
        Add(s, PlsqlRole::Body, Statements(l->_loop_stmt_list));
        return s;
    }

    // OPEN, FETCH, CLOSE and EXECUTE IMMEDIATE; any other statement is OtherStatement.
    PlsqlPart Cursors(TLz_Node* n)
    {
        if (auto* o = dynamic_cast<TLzPlsql_OpenStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Open, n);
            Add(s, PlsqlRole::Cursor, static_cast<TLz_Node*>(o->_ndlabelnamenode));
            // The Arguments child is present only when the grammar has a list, so a cursor opened
            // without arguments has none.
            if (o->_name_list) Add(s, PlsqlRole::Arguments, Texts(o->_name_list));
            return s;
        }
        if (auto* o = dynamic_cast<TLzPlsql_OpenforStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::OpenFor, n);
            Add(s, PlsqlRole::Cursor, o->_labelnamenode);
            // A cursor variable is opened for a static query or for a string expression; Query or
            // Value tells which, as a null one is left out.
            Add(s, PlsqlRole::Query, o->_selectstmt);
            Add(s, PlsqlRole::Value, o->_expr);
            if (o->_expr_list) Add(s, PlsqlRole::Using, Texts(o->_expr_list));
            return s;
        }
        if (auto* f = dynamic_cast<TLzPlsql_FetchStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Fetch, n);
            s.bulk = f->_stBulk != nullptr;
            Add(s, PlsqlRole::Cursor, static_cast<TLz_Node*>(f->_labelnamenode));
            if (f->_name_list) Add(s, PlsqlRole::Into, Texts(f->_name_list));
            Add(s, PlsqlRole::Limit, f->_stRows);
            return s;
        }
        if (auto* c = dynamic_cast<TLzPlsql_CloseStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::Close, n);
            Add(s, PlsqlRole::Cursor, static_cast<TLz_Node*>(c->_labelnamenode));
            return s;
        }
        if (auto* x = dynamic_cast<TLzPlsql_ExecImmeStmt*>(n)) {
            PlsqlPart s = Part(PlsqlKind::ExecImmediate, n);
            // BULK COLLECT can stand before INTO or in the RETURNING part, and either one sets the
            // flag.
            s.bulk = x->_stBulk || (x->_returnnode && x->_returnnode->list1);
            Add(s, PlsqlRole::Value, x->_expr);
            if (x->_into_list) Add(s, PlsqlRole::Into, Texts(x->_into_list));
            if (x->_using_list) {
                Add(s, PlsqlRole::Using, ListOf(x->_using_list, [&](TLz_Node* item) {
                        // A bind normally comes as a dummy node with its mode in int1 and its
                        // argument in node1. An item of another class is itself taken as the
                        // argument, and is not marked as written back.
                        auto* b = dynamic_cast<TLz_DummyNode*>(item);
                        PlsqlPart bind = Part(PlsqlKind::Bind, item);
                        // OUT and IN OUT binds: the argument is written back.
                        bind.out = b && b->int1 > 1;
                        Add(bind, PlsqlRole::Value, b ? b->node1 : item);
                        return bind;
                    }));
            }
            return s;
        }
        // OtherStatement is read as written, so it must have a span; a statement of unknown class
        // that cannot be placed makes the unit unreadable.
        return Part(PlsqlKind::OtherStatement, n);
    }
};

}  // namespace

// Runs in stages: split the text, check the syntax, let the model pass read the embedded SQL, then
// copy the tree. Each stage needs the one before. A first statement that is not PL/SQL returns
// with the result's default outcome; the later stages set Rejected, Accepted or Unreadable.
PlsqlSyntax ParsePlsqlUnit(const std::u16string& text)
{
    (void)kStatementClasses;
    // The comma expression registers both grammars when the first call initialises the static. The
    // language makes that happen once even when several threads arrive together.
    static const bool registered = (RegisterOracleSqlGrammar(), RegisterPlsqlGrammar(), true);
    (void)registered;
    PlsqlSyntax out;
    TKorvel korvel(DbVOracle);
    // The unit's parse and the copy of its tree run in the facade's own run,
    // beside parses on other threads.
    const TLzRunScope run(korvel.RunContext());
    korvel.SetSqlTextFromString(text);
    korvel.GetRawSqlStatements();
    TLzStatementList* list = korvel.SqlStatements();
    // Only the first statement of the text is viewed; any that follow it are not looked at.
    auto* unit = list && list->Count() > 0 ? dynamic_cast<TPlsqlStatement*>(list->GetStatement(0)) : nullptr;
    if (!unit) return out;
    const int check = unit->CheckSyntax();
    // Any one of the three signs rejects the unit: a failing check, a recorded error or no tree.
    // Errors are copied up to kMaxSyntaxErrors, so the list can be shorter than the parser's, and
    // it is empty when the parser recorded none.
    if (check != 0 || unit->ErrorCount() > 0 || !unit->Root()) {
        out.outcome = PlsqlSyntax::Rejected;
        const TLzSyntaxErrorList& errors = unit->Errors();
        for (int i = 0; i < errors.ErrorCount() && i < kMaxSyntaxErrors; ++i)
            out.errors.push_back({errors[i].XPosition, errors[i].YPosition, errors[i].Token});
        return out;
    }
    // The model pass reads the SQL statements inside the unit with their own grammar.
    try {
        // Must come before the copy, which looks for the INTO clause of each SELECT statement. An
        // exception here does not reject the unit, because its PL/SQL has already passed
        // CheckSyntax; the copy goes on with what the pass left.
        unit->DoParseStatement(nullptr);
    } catch (const std::exception&) {
    }
    try {
        // Works with the same text that was parsed, since offsets and the checks in Place refer to
        // it. The spans in the result are offsets into the caller's text.
        UnitPlaces places(text, unit->SourceTokenList());
        // If the copy throws, root is not assigned and keeps its default, so an Unreadable result
        // carries no half-built tree.
        out.root = Builder(places).Unit(unit->Root());
        out.outcome = PlsqlSyntax::Accepted;
    } catch (const std::exception&) {  // a tree shape the view does not know
        out.outcome = PlsqlSyntax::Unreadable;
    }
    return out;
}

}  // namespace tidewell
