// Description texts of the T-SQL control, cursor and transaction statements: the tokens' own
// texts joined by single blanks, with the line breaks and indents each statement asks for, under
// both settings of the branch alignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/FmtOpt.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

namespace {

struct TTextCase {
    const char16_t* input;
    const char16_t* text;          // with the branches indented
    const char16_t* alignedText;   // with AlignIFStatement on; nullptr: the same text
};

// The text of the only statement of the input, read alone.
std::u16string DescriptionText(const std::u16string& input)
{
    TKorvel k(DbVMssql);
    k.SetSqlTextFromString(input);
    k.GetRawSqlStatements();
    EXPECT_EQ(k.SqlStatements()->Count(), 1) << Narrow(input);
    if (k.SqlStatements()->Count() != 1) return {};
    TCustomSqlStatement* s = k.SqlStatements()->GetStatement(0);
    EXPECT_EQ(s->Parse(), 0) << Narrow(input);
    return s->AsText();
}

class TKeptAlignment {
public:
    TKeptAlignment() : kept_(GlobalFmtOpt->AlignIFStatement()) {}
    ~TKeptAlignment() { GlobalFmtOpt->SetAlignIFStatement(kept_); }

private:
    bool kept_;
};

}  // namespace

TEST(MssqlStatementTexts, BranchesLoopsBlocksCursorsAndTransactions)
{
    FormatMssql(u"select 1");  // registers the grammar; the defaults on the options object
    TKeptAlignment kept;
    const TTextCase cases[] = {
        // A single statement branch stands below its keyword, IndentLen in; aligned, it does not.
        {u"while @i < 10 print @i", u"while @i < 10\r\n  print @i", u"while @i < 10\r\nprint @i"},
        // The ELSE branch is indented by two whatever IndentLen says; ELSE IF nests.
        {u"if @a = 1 print 'a' else if @a = 2 print 'b' else print 'c'",
         u"if @a = 1\r\n  print 'a'\r\nelse\r\n  if @a = 2\r\n    print 'b'\r\n  else\r\n    print 'c'",
         u"if @a = 1\r\nprint 'a'\r\nelse\r\nif @a = 2\r\nprint 'b'\r\nelse\r\nprint 'c'"},
        // A block as a branch: its own text, one empty line before its END.
        {u"if @a = 1 begin print 'x' end", u"if @a = 1\r\n  begin\r\n  print 'x'\r\n  \r\n  end",
         u"if @a = 1\r\nbegin\r\nprint 'x'\r\n\r\nend"},
        // The condition's text follows the keyword on one line.
        {u"while @a < 1\r\n  and @b = 2 print 1", u"while @a < 1 and @b = 2\r\n  print 1", u"while @a < 1 and @b = 2\r\nprint 1"},
        // The block's word is written in small letters whatever the source says; an empty block
        // still has its empty line.
        {u"BEGIN END", u"begin\r\n\r\nend", nullptr},
        {u"begin try; select 1 end try", u"begin\r\n try;\r\nSelect 1\r\n\r\nend try", nullptr},
        {u"begin catch end catch", u"begin\r\n catch\r\n\r\nend catch", nullptr},
        // An inner block's ";" is written once, by the inner block.
        {u"begin begin select 1; end; end", u"begin\r\nbegin\r\nSelect 1;\r\n\r\nend;\r\n\r\nend", nullptr},
        {u"return select 1", u"return\r\n  Select 1", nullptr},
        {u"waitfor delay '00:00:05'", u"waitfor delay '00:00:05'", nullptr},
        // Without options CURSOR and FOR stand two blanks apart; the query follows below.
        {u"declare c cursor for select a from t", u"declare c cursor  for\r\nSelect a\r\nFrom t", nullptr},
        {u"declare c insensitive scroll cursor for select a from t",
         u"declare c insensitive scroll cursor  for\r\nSelect a\r\nFrom t", nullptr},
        {u"set @c = cursor local fast_forward for select a from t",
         u"set @c = cursor local fast_forward for Select a\r\n                                       From t", nullptr},
        {u"set @x.modify('delete /a')", u"set @x.modify('delete /a')", nullptr},
        // FETCH without an orientation has two blanks after its keyword; INTO takes a line with
        // each variable on one of its own.
        {u"fetch next from c into @a, @b", u"fetch next from c\r\ninto @a,\r\n     @b", nullptr},
        {u"fetch global c", u"fetch  global c", nullptr},
        {u"deallocate global @c", u"deallocate global @c", nullptr},
        // WITH MARK is written only after a transaction name.
        {u"begin tran with mark", u"begin tran", nullptr},
        {u"begin distributed transaction t with mark 'm'", u"begin distributed transaction t with mark 'm'", nullptr},
        {u"COMMIT WORK", u"COMMIT WORK", nullptr},
        {u"save x", u"save x", nullptr},
        {u"rollback transaction @t", u"rollback transaction @t", nullptr},
    };
    for (const TTextCase& c : cases) {
        GlobalFmtOpt->SetAlignIFStatement(false);
        EXPECT_EQ(Narrow(DescriptionText(c.input)), Narrow(c.text)) << Narrow(c.input);
        GlobalFmtOpt->SetAlignIFStatement(true);
        EXPECT_EQ(Narrow(DescriptionText(c.input)), Narrow(c.alignedText ? c.alignedText : c.text)) << Narrow(c.input);
    }
}
