// A fifth round of everyday statements a developer runs in a SQL tool, with
// the answers the server gives: character values compared with dates,
// numbers computed to a NUMBER's digits, and statements the server refuses.
#include "OracleFixture.h"

namespace {

// A text compared with a DATE is read in the session's date format
// (DD-MON-RR here); a text that is no date there is an error, never a
// comparison of texts.
TEST_F(OracleTest, FifthTextComparedWithDate) {
  Check({{"SELECT COUNT(*) FROM emp WHERE hiredate > '01-JAN-82'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > '01-JAN-1982'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate NOT BETWEEN '01-JAN-81' AND '31-DEC-81'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE '17-NOV-81' IN (hiredate, hiredate + 1)", "1"},
         {"SELECT COUNT(*) FROM emp WHERE TRUNC(hiredate, 'YYYY') = '01-JAN-81'", "6"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate = TO_CHAR(hiredate)", "8"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > '01-01-1982'", "ORA-01843"},
         {"SELECT COUNT(*) FROM emp WHERE '01-01-1982' < hiredate", "ORA-01843"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > 'garbage'", "ORA-01858"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate BETWEEN '01-01-1981' AND '01-01-1982'", "ORA-01843"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate IN ('17-NOV-81', '01-01-1982')", "ORA-01843"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate IN ('17-NOV-81', 'x')", "ORA-01858"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate = '31-FEB-81'", "ORA-01839"}});
}

}  // namespace
