// A large SQL document for the editor benchmarks: a ten-line PL/SQL block with
// comments across lines, strings and binds, repeated to the wanted line count.
#pragma once

#include <QStringList>

inline QStringList RepeatedSQLLines(int count)
{
    const QStringList Block = {
        QStringLiteral("CREATE OR REPLACE PROCEDURE update_salary (p_emp_id IN NUMBER, p_pct IN NUMBER) IS"),
        QStringLiteral("  v_name employees.last_name%TYPE; -- the employee's name"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  /* raise the salary"),
        QStringLiteral("     of one employee */"),
        QStringLiteral("  UPDATE employees SET salary = salary * (1 + p_pct / 100) WHERE employee_id = :emp_id;"),
        QStringLiteral("  SELECT last_name INTO v_name FROM employees WHERE employee_id = p_emp_id;"),
        QStringLiteral("  DBMS_OUTPUT.PUT_LINE('Raised ' || v_name || ' by ' || TO_CHAR(p_pct) || '%');"),
        QStringLiteral("EXCEPTION WHEN NO_DATA_FOUND THEN NULL;"),
        QStringLiteral("END;"),
    };
    QStringList Lines;
    Lines.reserve(count);
    while (Lines.size() < count)
        Lines += Block;
    return Lines;
}
