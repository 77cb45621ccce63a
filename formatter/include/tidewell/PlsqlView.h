#pragma once
// The library's public view of a PL/SQL unit's parse, for programs that run
// PL/SQL without the library's trees: the unit, its declarations, statements
// and handlers as plain parts with their place in the text. Expressions,
// types, names and queries are leaves (Text) the caller reads from the text by
// their span, with the multiset forms within an expression shown inside its
// leaf. No token or node class of the library shows here.
#include "tidewell/SyntaxView.h"

#include <string>
#include <vector>

namespace tidewell {

enum class PlsqlKind {
    Text,  // a leaf: a name, type, expression or query, read from the text by its span
    List,  // a list: its items are its children, in the order of the text

    // Units (the root) and what they hold. The roles of the children follow each kind.
    Block,       // Label?, DeclareLabel? (<<label>> DECLARE, kept apart by the grammar), Declarations?, Body, Handlers?
    Subprogram,  // Name, Parameters?, Type? (a function's return type), Authid?, Declarations?, Body?, Handlers?
                 //   form External: the body is USING ... (no Declarations, Body, Handlers)
    Heading,     // a subprogram's heading alone, in a package or a declaration section: Name, Parameters?, Type?
    Package,     // Name, Authid?, Declarations (its items), Body? and Handlers? (a body's BEGIN part)
    Trigger,     // Body (a Block), or none with form Compound or Call
    OtherUnit,   // a PL/SQL text that is none of the above

    // Declarations (items of a Declarations list).
    Variable,        // form Variable, Constant, Exception, ExceptionInit, Subtype or Other: Name, Type?, Value?
    Cursor,          // form Cursor: Name, Parameters?, Query?; form RefCursor (TYPE t IS REF CURSOR): Name, Type? (RETURN type)
    TypeDef,         // TYPE t IS ...: form Record (Name, Fields: Field items), Table (Name, Type: the element, Index?: the
                     //   INDEX BY type) or Varray (Name, Type, Limit: the size); `notNull` for elements NOT NULL
    Field,           // a record type's field: Name, Type, Value? (the default); `notNull`
    Pragma,          // PRAGMA ...: its text is its span
    Parameter,       // a subprogram's parameter, form In, Out or InOut: Name, Type?, Value? (the default)
    CursorParameter, // Name, Type?, Value?
    OtherDeclaration,

    Handler,  // WHEN names THEN ...: Name? (the names with their ORs), Body; `others` for WHEN OTHERS

    // Statements (items of a Body list). Every one may have a Label (<<label>> in front).
    Null,
    Assign,         // Target := Value
    Call,           // Value: the call as written
    Sql,            // Value: the SQL statement; for a SELECT the grammar read with its INTO:
                    //   Into (the targets), Head (the text before INTO, or BULK COLLECT INTO), Tail (the text after
                    //   the targets); `bulk` for BULK COLLECT INTO
    If,             // Condition, Body (THEN), Arms? (Elsif parts), Else?
    Elsif,          // Condition, Body
    Case,           // form Other when not read as a CASE; else Value? (the selector), Arms (When parts), Else?
    When,           // Value (the value or condition), Body
    Loop,           // form Basic, While, Range, Query, CursorFor or Other: Name? (the index or record),
                    //   Condition? (WHILE), Lower?, Upper?, `reverse`, Query?, Cursor?, Arguments?, Body
    Exit,           // form Exit or Continue: Name? (the label), Condition?
    Return,         // Value?
    Raise,          // Name?
    Open,           // Cursor, Arguments?
    OpenFor,        // Cursor, Query (OPEN c FOR query) or Value (OPEN c FOR text), Using? (Text items)
    Fetch,          // Cursor, Into, Limit? (a number or a name); `bulk` for BULK COLLECT
    Close,          // Cursor
    ExecImmediate,  // Value (the SQL text), Into?, Using? (Bind items); `bulk` for BULK COLLECT or RETURNING
    Bind,           // Value; `out` for an OUT or IN OUT bind
    Forall,         // form Range (Name, Lower, Upper), Indices (Name, Collection, Lower?, Upper?) or Values (Name,
                    //   Collection); Value: the statement (a Sql or ExecImmediate part); `save` for SAVE EXCEPTIONS
    OtherStatement,

    // Pipelined table functions.
    PipeRow,        // PIPE ROW (Value)

    // The multiset forms within an expression: the children of its Text leaf, each with its
    // operands as Text parts that hold the forms within them in turn (a leaf without any has
    // no children). Spans count in the unit's text as every other part's.
    Member,        // x [NOT] MEMBER [OF] c: Value (x), Collection (c); `negated` for NOT
    Submultiset,   // a [NOT] SUBMULTISET [OF] b: Value (a), Collection (b); `negated`
    IsEmpty,       // c IS [NOT] EMPTY: Collection; `negated`
    IsASet,        // c IS [NOT] A SET: Collection; `negated`
    MultisetOp,    // a MULTISET UNION | INTERSECT | EXCEPT [ALL | DISTINCT] b, form Union, Intersect or Except:
                   //   Value (a), Collection (b); `distinct` for DISTINCT (ALL is the default)
    Cardinality,   // CARDINALITY (c): Collection
    SetOf,         // SET (c): Collection
    NullTest,      // c IS [NOT] NULL of a collection one of the forms makes (MultisetOp, SetOf or CastMultiset,
                   //   in brackets or not): Collection; `negated`
    Brackets,      // ( e ) as the whole of an expression's leaf or of a form's operand: Value (e)
    CastMultiset,  // CAST (MULTISET (query) AS type): Query (without its brackets), Type
};

enum class PlsqlRole {
    None, Name, Label, DeclareLabel, Type, Value, Target, Condition, Body, Else, Arms, Declarations, Handlers, Parameters,
    Query, Into, Head, Tail, Using, Arguments, Lower, Upper, Cursor, Authid, Fields, Index, Limit, Collection,
};

enum class PlsqlForm {
    None,
    Variable, Constant, Exception, ExceptionInit, Subtype, Other,  // declarations, CASE, loops
    Cursor, RefCursor,
    In, Out, InOut,
    Basic, While, Range, Query, CursorFor,
    Exit, Continue,
    External, Compound, Call,
    Record, Table, Varray,  // type definitions
    Indices, Values,        // FORALL bounds
    Union, Intersect, Except,  // MULTISET operators
};

struct PlsqlPart {
    PlsqlKind kind = PlsqlKind::Text;
    PlsqlRole role = PlsqlRole::None;
    SyntaxSpan span;            // the text the part covers
    int line = 0, column = 0;   // where it starts as the grammar counts, both from 1
    PlsqlForm form = PlsqlForm::None;
    bool function = false;      // a Subprogram or Heading that is a function
    bool body = false;          // a package body
    bool notNull = false;       // a Variable declared NOT NULL
    bool reverse = false;       // FOR ... IN REVERSE
    bool bulk = false;
    bool others = false;        // WHEN OTHERS
    bool out = false;           // an OUT bind
    bool save = false;          // FORALL ... SAVE EXCEPTIONS
    std::vector<PlsqlPart> children;

    // The first child in a role, nil when there is none.
    const PlsqlPart* Find(PlsqlRole r) const
    {
        for (const PlsqlPart& c : children)
            if (c.role == r) return &c;
        return nullptr;
    }

    // A Subprogram or Heading of a pipelined table function (PIPELINED among its heading words).
    bool pipelined = false;
    // A multiset condition with NOT (NOT MEMBER OF, IS NOT EMPTY, ...); a MULTISET operator with DISTINCT.
    bool negated = false;
    bool distinct = false;
};

struct PlsqlSyntaxError {
    int line = 1, column = 1;  // as the grammar counts, from 1
    std::u16string token;      // the text the grammar did not expect (empty at the end)
};

struct PlsqlSyntax {
    enum Outcome {
        NotUnit,     // the text does not start a PL/SQL unit
        Rejected,    // the grammar did not accept it: `errors` (at most 100)
        Unreadable,  // accepted, but in a shape the view does not know
        Accepted,    // `root` is the unit
    };
    Outcome outcome = NotUnit;
    std::vector<PlsqlSyntaxError> errors;
    PlsqlPart root;
};

// Reads the first unit of a text (a block, CREATE PROCEDURE / FUNCTION /
// PACKAGE [BODY] / TRIGGER) with the library's PL/SQL grammar. Spans count
// UTF-16 code units of the text as given. Safe to call from several threads at once.
PlsqlSyntax ParsePlsqlUnit(const std::u16string& text);

}  // namespace tidewell
