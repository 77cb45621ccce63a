// The short T-SQL statements that steer a batch without a model of their own: BREAK, CONTINUE,
// GOTO label, a label ("name:"), WAITFOR, and the cursor statements OPEN, CLOSE and DEALLOCATE.
// Each is read by the grammar into the raw-statement node; the classes name the words the
// statement was written with, and its text and pretty text are those words on one line.
#pragma once

#include <vector>

#include "dialects/mssql/MssqlRawStatements.h"

// A raw statement whose text, pretty text and walk are a row of its own words.
class TMssqlWordsStatement : public TMssqlDummyStmt {
public:
    TMssqlWordsStatement(TDbVendor pDbVendor, TSqlStatementType type);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

protected:
    // Reads the fields from the root once the raw statement has been read; false leaves the
    // statement unread.
    virtual bool ReadRoot(TLz_Node* root) = 0;
    // The words in text order; none without a root of the statement's kind.
    virtual std::vector<TSourceToken*> Words() = 0;
    // The node tags the statement reads.
    virtual bool AcceptsTag(TNodeTag tag) const = 0;
    TLz_Node* WordsRoot() const;
};

// A statement of one keyword (BREAK, CONTINUE).
class TMssqlOneWordStatement : public TMssqlWordsStatement {
public:
    TMssqlOneWordStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
        : TMssqlWordsStatement(pDbVendor, type), FTag(tag) {}

protected:
    bool ReadRoot(TLz_Node*) override { return true; }
    std::vector<TSourceToken*> Words() override;
    bool AcceptsTag(TNodeTag tag) const override { return tag == FTag; }

private:
    TNodeTag FTag;
};

class TMssqlBreak : public TMssqlOneWordStatement {
public:
    explicit TMssqlBreak(TDbVendor pDbVendor) : TMssqlOneWordStatement(pDbVendor, sstMssqlBreak, T_MssqlBreak) {}
};

class TMssqlContinue : public TMssqlOneWordStatement {
public:
    explicit TMssqlContinue(TDbVendor pDbVendor) : TMssqlOneWordStatement(pDbVendor, sstMssqlContinue, T_MssqlContinue) {}
};

// GOTO label: its text is GOTO and the label's name.
class TMssqlGoTo : public TMssqlWordsStatement {
public:
    explicit TMssqlGoTo(TDbVendor pDbVendor) : TMssqlWordsStatement(pDbVendor, sstMssqlGoto) {}

    TSourceToken* labelname = nullptr;

protected:
    bool ReadRoot(TLz_Node* root) override;
    std::vector<TSourceToken*> Words() override;
    bool AcceptsTag(TNodeTag tag) const override { return tag == T_MssqlGoto; }
};

// name: alone on its place: the label token keeps its colon.
class TMssqlLabel : public TMssqlWordsStatement {
public:
    explicit TMssqlLabel(TDbVendor pDbVendor) : TMssqlWordsStatement(pDbVendor, sstMssqlLabel) {}

protected:
    bool ReadRoot(TLz_Node* root) override;
    std::vector<TSourceToken*> Words() override;
    bool AcceptsTag(TNodeTag tag) const override { return tag == T_MssqlLabel; }
};

// WAITFOR DELAY 'time' | TIME 'time' | ( RECEIVE ... ) [, TIMEOUT n]: the keyword and the words
// after it. stDelay and stTimeStr are the first two words after WAITFOR, whatever they are.
class TMssqlWaitFor : public TMssqlWordsStatement {
public:
    explicit TMssqlWaitFor(TDbVendor pDbVendor) : TMssqlWordsStatement(pDbVendor, sstMssqlWaitfor) {}

    TSourceToken* stWaitFor = nullptr;
    TSourceToken* stDelay = nullptr;
    TSourceToken* stTimeStr = nullptr;

protected:
    bool ReadRoot(TLz_Node* root) override;
    std::vector<TSourceToken*> Words() override;
    bool AcceptsTag(TNodeTag tag) const override { return tag == T_MssqlWaitfor; }
};

// OPEN, CLOSE and DEALLOCATE [GLOBAL | CURSOR] cursor: the keyword, GLOBAL, CURSOR (DEALLOCATE
// only) and the cursor's name or variable.
class TMssqlCursorWordsStatement : public TMssqlWordsStatement {
public:
    TMssqlCursorWordsStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    void ResetModel() override;

    TSourceToken* stKeyword = nullptr;
    TSourceToken* stGlobal = nullptr;
    TSourceToken* stCursor = nullptr;
    TSourceToken* stCursorName = nullptr;

protected:
    bool ReadRoot(TLz_Node* root) override;
    std::vector<TSourceToken*> Words() override;
    bool AcceptsTag(TNodeTag tag) const override { return tag == FTag; }

private:
    TNodeTag FTag;
};

class TMssqlOpen : public TMssqlCursorWordsStatement {
public:
    explicit TMssqlOpen(TDbVendor pDbVendor) : TMssqlCursorWordsStatement(pDbVendor, sstMssqlOpen, T_MssqlOpen) {}
    TSourceToken*& stOpen = stKeyword;
};

class TMssqlClose : public TMssqlCursorWordsStatement {
public:
    explicit TMssqlClose(TDbVendor pDbVendor) : TMssqlCursorWordsStatement(pDbVendor, sstMssqlClose, T_MssqlClose) {}
    TSourceToken*& stClose = stKeyword;
};

class TMssqlDeallocate : public TMssqlCursorWordsStatement {
public:
    explicit TMssqlDeallocate(TDbVendor pDbVendor)
        : TMssqlCursorWordsStatement(pDbVendor, sstMssqlDeallocate, T_MssqlDeallocate)
    {
    }
    TSourceToken*& stDeallocate = stKeyword;
};

// The class of a raw statement of one of these types, or nullptr for another type.
TCustomSqlStatement* NewMssqlJumpStatement(TDbVendor vendor, TSqlStatementType type);
