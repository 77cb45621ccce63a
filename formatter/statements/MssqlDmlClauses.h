// What T-SQL adds to INSERT, UPDATE and DELETE: the OUTPUT clause, the FROM list of UPDATE and
// DELETE (the tables the target is joined with) and the OPTION clause. The statement classes
// hold one of these and call it at the steps of their model and layout.
#pragma once

#include <memory>

class TCustomSqlStatement;
class TLz_DummyNode;
class TLz_List;
class TLz_Node;
class TLzJoinList;
class TSourceToken;

class TLzMssqlDmlClauses {
public:
    TLzMssqlDmlClauses();
    ~TLzMssqlDmlClauses();

    void Clear();
    // Reads the FROM list into joins and runs the OUTPUT clause's model.
    void Parse(TCustomSqlStatement* S, TLz_Node* output, TLz_DummyNode* from, TLz_Node* option);
    // The WHEN clauses of a MERGE: each builds its fields.
    void ParseMergeClauses(TCustomSqlStatement* S, TLz_List* clauses);
    // FROM starts a line of its own; OUTPUT and OPTION lay out their own lines.
    void LineBreaks();
    void PadKeywords(int width);
    void Layout(TCustomSqlStatement* S);
    TLzJoinList& FromTables();

private:
    // A FROM keyword with at least one table read after it.
    bool HasFromTables() const;

    // Made when a FROM list is read: an Oracle INSERT (most statements of a data load) never
    // has one, and each statement would otherwise make and free an empty list.
    std::unique_ptr<TLzJoinList> fFrom;
    TLz_Node* fOutput = nullptr;
    TLz_Node* fOption = nullptr;
    TLz_List* fMergeClauses = nullptr;
    TSourceToken* fFromKeyword = nullptr;
};
