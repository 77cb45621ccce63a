// ORDER SIBLINGS BY sorts nulls as the server does, the highest values:
// last ascending, first descending, unless NULLS FIRST or LAST is written.
#include "OracleFixture.h"

#include <gtest/gtest.h>

TEST_F(OracleTest, SiblingKeysSortNullsAsTheServerDoes) {
  Exec({"CREATE TABLE sib (id NUMBER, parent NUMBER, k NUMBER)", "INSERT INTO sib VALUES (1, NULL, 0)",
        "INSERT INTO sib VALUES (2, 1, 5)", "INSERT INTO sib VALUES (3, 1, NULL)", "INSERT INTO sib VALUES (4, 1, 3)",
        "INSERT INTO sib VALUES (5, 3, NULL)", "INSERT INTO sib VALUES (6, 3, 1)"});
  Check({
      {"SELECT id FROM sib START WITH parent IS NULL CONNECT BY PRIOR id = parent ORDER SIBLINGS BY k", "1;4;2;3;6;5"},
      {"SELECT id FROM sib START WITH parent IS NULL CONNECT BY PRIOR id = parent ORDER SIBLINGS BY k DESC", "1;3;5;6;2;4"},
      {"SELECT id, LEVEL FROM sib START WITH id = 1 CONNECT BY PRIOR id = parent ORDER SIBLINGS BY sib.k NULLS FIRST",
       "1|1;3|2;5|3;6|3;4|2;2|2"},
      {"SELECT id FROM sib START WITH parent IS NULL CONNECT BY PRIOR id = parent ORDER SIBLINGS BY k DESC NULLS LAST", "1;2;4;3;6;5"},
  });
}
