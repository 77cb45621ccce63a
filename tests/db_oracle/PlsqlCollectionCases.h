#pragma once
// Blocks over collections run as tables of cases: each body runs with
// b(condition) writing T, F or N (NULL) and s(table) writing a num_tab's
// elements, after the declarations it is given; the answer is the lines the
// block writes, or the error it raises.
#include "OracleFixture.h"

class PlsqlCollectionCases : public OracleTest {
protected:
  struct Case {
    const char* declarations;
    const char* body;
    const char* expected;  // the lines joined by "|", or the error code ("ORA-nnnnn", "PLS-nnnnn") its text holds
  };
  // Each body runs with b(condition) writing T, F or N (NULL) and s(table) writing a num_tab's elements.
  void Cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const QString block = QStringLiteral(
                                "DECLARE\n%1\n"
                                "  PROCEDURE b(v BOOLEAN) IS\n  BEGIN\n"
                                "    dbms_output.put_line(CASE WHEN v THEN 'T' WHEN NOT v THEN 'F' ELSE 'N' END);\n  END;\n"
                                "  PROCEDURE s(c num_tab) IS\n    t VARCHAR2(200);\n  BEGIN\n"
                                "    IF c IS NULL THEN\n      dbms_output.put_line('null');\n      RETURN;\n    END IF;\n"
                                "    FOR i IN 1 .. c.COUNT LOOP\n      t := t || NVL(TO_CHAR(c(i)), '-') || ' ';\n    END LOOP;\n"
                                "    dbms_output.put_line('(' || RTRIM(t) || ')');\n  END;\n"
                                "BEGIN\n%2\nEND;")
                                .arg(QString::fromUtf8(c.declarations), QString::fromUtf8(c.body));
      const QString expected = QString::fromUtf8(c.expected);
      if (expected.startsWith(QLatin1String("PLS-")) || expected.startsWith(QLatin1String("ORA-")))
        EXPECT_TRUE(ErrorText(block).contains(expected)) << c.body << " -> " << ErrorText(block).toStdString();
      else
        EXPECT_EQ(Output(block), expected) << c.body;
    }
  }
};
