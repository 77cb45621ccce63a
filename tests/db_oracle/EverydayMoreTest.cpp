// More everyday statements with the answers the server documents: the rest of
// the common single-row functions, number and date formats, the errors a user
// meets with their full texts, and what the dictionary shows for the columns
// and constraints a user wrote.
#include "OracleFixture.h"

namespace {

// Each pair holds a statement and the answer it must give. In the answer a bar parts the columns,
// a semicolon parts the rows, a missing value is spelled NULL, and a refused statement is known by
// its ORA code. The cases look hardest at the edges: NULL arguments, zero, negative and fractional
// positions, and characters longer than one byte.
TEST_F(OracleTest, MoreCharacterFunctions) {
  // INSTR with a negative start counts that position from the end and searches backwards. In
  // 'CORPORATE FLOOR' the pair OR stands at 2, 5 and 14; start -3 is position 13, so the first
  // match is 5 and the second is 2. Fractions in positions and lengths are cut, so
  // SUBSTR('abcdef', 2.7, 2.9) acts as (2, 2) and gives bc. CHR(0) counts as a character, so text
  // must not end at a zero byte. In TRANSLATE a character with no partner is removed, which is how
  // the quote disappears.
  Check({{"SELECT INITCAP('the soap'), INITCAP('hello_world'), INITCAP('abc1def ghi'), INITCAP(NULL) FROM dual",
          "The Soap|Hello_World|Abc1def Ghi|NULL"},
         {"SELECT TRANSLATE('SQL*Plus User''s Guide', ' */''', '___') FROM dual", "SQL_Plus_Users_Guide"},
         {"SELECT TRANSLATE('2KRW229', '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ',"
          " '9999999999XXXXXXXXXXXXXXXXXXXXXXXXXX') FROM dual", "9XXX999"},
         {"SELECT TRANSLATE('abc', NULL, 'x'), TRANSLATE('abc', 'a', NULL), TRANSLATE(NULL, 'a', 'b') FROM dual",
          "NULL|NULL|NULL"},
         {"SELECT LPAD('Page 1', 15, '*.'), RPAD('ab', 7, 'xyz'), LPAD('abc', 4, 'xyz') FROM dual",
          "*.*.*.*.*Page 1|abxyzxy|xabc"},
         {"SELECT LPAD('abc', -1), LPAD(NULL, 3, 'x'), LPAD('abc', 5, NULL), RPAD('abc', 2.9) FROM dual",
          "NULL|NULL|NULL|ab"},
         {"SELECT INSTR('CORPORATE FLOOR', 'OR', 3, 2), INSTR('CORPORATE FLOOR', 'OR', -3, 2),"
          " INSTR('CORPORATE FLOOR', 'OR', -1, 1) FROM dual", "14|2|14"},
         {"SELECT INSTR('abc', 'b', 0), INSTR('abc', ''), INSTR('abcabc', 'c', -1, 3) FROM dual", "0|NULL|0"},
         {"SELECT SUBSTR('ABCDEFG', 3, 4), SUBSTR('ABCDEFG', -5, 4), SUBSTR('abc', 0), SUBSTR('abc', 2, -1) FROM dual",
          "CDEF|CDEF|abc|NULL"},
         {"SELECT SUBSTR('abcdef', 2.7, 2.9), SUBSTR('abc', -1, 5), SUBSTR('abc', 4, 1), SUBSTR(NULL, 1) FROM dual",
          "bc|c|NULL|NULL"},
         {"SELECT CONCAT('a', NULL), 'a' || NULL || 'b', NULL || NULL FROM dual", "a|ab|NULL"},
         {"SELECT LENGTH(CHR(0)), LENGTH('a' || CHR(0) || 'b'), ASCII(CHR(0)) FROM dual", "1|3|0"},
         {"SELECT LENGTH('äb'), LENGTHB('äb'), LENGTHC('äb'), VSIZE('äb') FROM dual", "2|3|2|3"},
         {"SELECT VSIZE('abc'), VSIZE(ename), VSIZE(hiredate), VSIZE(NULL) FROM emp WHERE empno = 7839", "3|4|7|NULL"},
         {"SELECT ASCIISTR('AÄB'), UNISTR('abc\\00e5\\00f1'), ASCIISTR('a\\b') FROM dual", "A\\00C4B|abcåñ|a\\005Cb"},
         {"SELECT SOUNDEX('Smith'), SOUNDEX('Smythe'), SOUNDEX('Rupert'), SOUNDEX('Lee'), SOUNDEX('Tymczak'),"
          " SOUNDEX(NULL) FROM dual", "S530|S530|R163|L000|T522|NULL"},
         {"SELECT UPPER('äb'), LOWER('ÄÖ') FROM dual", "ÄB|äö"}});
}

// A character value is read as it is written, even one that reads like a
// date; a DATE handed to a character function is first written in the
// session's date format.
TEST_F(OracleTest, CharacterFunctionsReadTextAsWritten) {
  // The text has the very form in which the expected answers print a DATE, so code that guesses
  // types from looks would take it for one. It is 19 characters long and fills the CHAR(19) column
  // exactly; no blanks are added, and both columns can be held to the same answers.
  Exec({"CREATE TABLE t_dates_as_text (c VARCHAR2(30), f CHAR(19))",
        "INSERT INTO t_dates_as_text VALUES ('2020-03-05 10:11:12', '2020-03-05 10:11:12')"});
  // Had the text been turned into the session's form, such as 05-MAR-20, its length would be 9
  // instead of 19 and its first four characters 05-M instead of 2020. The hiredate case is the
  // counterpart: a real DATE becomes 19-APR-87, so characters 4 to 6 are APR and the length is 9.
  Check({{"SELECT SUBSTR(c, 1, 4), LENGTH(c), UPPER(t.f), INSTR(f, ':') FROM t_dates_as_text t",
          "2020|19|2020-03-05 10:11:12|14"},
         {"SELECT COUNT(*) FROM t_dates_as_text WHERE SUBSTR(c, 6, 2) = '03' AND LOWER(f) = '2020-03-05 10:11:12'", "1"},
         {"SELECT SUBSTR('2020-03-05 10:11:12', 1, 4), LENGTH('2020-03-05 10:11:12') FROM dual", "2020|19"},
         {"SELECT SUBSTR(hiredate, 4, 3), LENGTH(hiredate) FROM emp WHERE empno = 7788", "APR|9"}});
  // The same through nested calls, operators and LIKE: whatever gives text
  // is read as written; a DATE still comes in the session's date format.
  Check({{"SELECT UPPER(SUBSTR(c, 1, 19)), LENGTH(LOWER(c)), SUBSTR(UPPER(f), 1, 4) FROM t_dates_as_text",
          "2020-03-05 10:11:12|19|2020"},
         {"SELECT LENGTH(TRIM(c)), UPPER(RTRIM(c)), REPLACE(LOWER(c), '-', '/'), UPPER(c || '') FROM t_dates_as_text",
          "19|2020-03-05 10:11:12|2020/03/05 10:11:12|2020-03-05 10:11:12"},
         {"SELECT COUNT(*) FROM t_dates_as_text WHERE c LIKE '2020%' AND f LIKE '2020-03%' AND c || 'x' LIKE '%:12x'"
          " AND UPPER(SUBSTR(c, 1, 19)) NOT LIKE '05-%' AND NVL(c, 'y') LIKE '2020%'", "1"},
         {"SELECT UPPER(TO_CHAR(DATE '2020-03-05', 'YYYY-MM-DD HH24:MI:SS')) FROM dual", "2020-03-05 00:00:00"},
         {"SELECT LOWER(hiredate), UPPER(TRIM(hiredate)), LENGTH(hiredate || ''), UPPER(SUBSTR(hiredate, 1, 6)) FROM emp"
          " WHERE empno = 7788 AND hiredate LIKE '19-APR%' AND UPPER(hiredate) NOT LIKE '1987%'",
          "19-apr-87|19-APR-87|9|19-APR"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate LIKE '1987%'", "0"}});
}

// These functions differ in how they meet NULL. GREATEST and LEAST give NULL as soon as one
// argument is NULL, COALESCE and NVL2 step around it, and DECODE counts two NULLs as equal. A CASE
// that matches no branch and has no ELSE gives NULL too.
TEST_F(OracleTest, MoreComparisonFunctions) {
  // GREATEST(1, '3.925', '2.4') compares numbers and gives 3.925, while GREATEST('10', 9) compares
  // text, where '9' sorts after '10'. LNNVL is true when its condition is false or unknown. Two of
  // the eight employees have a comm above zero, so LNNVL(comm > 0) keeps the other six, those with
  // NULL included; one has exactly 300, which leaves seven. One bad conversion, as in GREATEST(1,
  // 'x'), fails the whole statement and not just its column.
  Check({{"SELECT GREATEST('HARRY', 'HARRIOT', 'HAROLD'), LEAST('HARRY', 'HARRIOT', 'HAROLD') FROM dual", "HARRY|HAROLD"},
         // the first argument's type decides how the others compare
         {"SELECT GREATEST(1, '3.925', '2.4'), LEAST(1, '3.925', '2.4'), GREATEST('10', 9) FROM dual", "3.925|1|9"},
         {"SELECT GREATEST(2, 10) + 0, LEAST(NULL, 1), GREATEST(1, 'x') FROM dual", "ORA-01722"},
         {"SELECT GREATEST(2, 10) + 0, LEAST(NULL, 1), GREATEST('a', NULL) FROM dual", "10|NULL|NULL"},
         {"SELECT GREATEST(hiredate, DATE '1985-01-01') FROM emp WHERE empno = 7788", "1987-04-19 00:00:00"},
         {"SELECT NULLIF('a', 'a'), NULLIF('a', 'b'), NULLIF(comm, 300) FROM emp WHERE empno = 7499", "NULL|a|NULL"},
         {"SELECT NVL2(1, 'a', 'b'), NVL2(comm, comm, 0) FROM emp WHERE empno = 7521", "a|500"},
         {"SELECT COUNT(*) FROM emp WHERE LNNVL(comm > 0)", "6"},
         {"SELECT COUNT(*) FROM emp WHERE LNNVL(comm = 300)", "7"},
         {"SELECT NANVL(5, 0), NANVL(NULL, 0) FROM dual", "5|NULL"},
         {"SELECT COALESCE(NULL, comm, sal), COALESCE(ename, 'x') FROM emp WHERE empno = 7839", "5000|KING"},
         {"SELECT DECODE(NULL, NULL, 'null'), DECODE('a', 'b', 'x'), DECODE(comm, 300, 'three') FROM emp"
          " WHERE empno = 7499", "null|NULL|three"},
         {"SELECT CASE WHEN 1 = 2 THEN 'x' END, CASE 2 WHEN 1 THEN 'x' END FROM dual", "NULL|NULL"}});
}

// Refused arguments such as SQRT(-1), LN(0) or LOG(1, 10) have a statement to themselves, because
// one error ends the statement and would hide the answers of its other columns. Results that come
// from logarithms, roots or trigonometry are rounded before they are compared where their last
// digits could vary.
TEST_F(OracleTest, MoreNumericFunctions) {
  // ROUND moves halves away from zero, so -15.5 gives -16, while TRUNC cuts towards zero. MOD
  // takes the sign of its first argument: MOD(-7, -3) is -1 and MOD(7, -3) is 1. REMAINDER uses
  // the nearest whole quotient, and the even one on a tie: 10/4 is 2.5, taken as 2, leaving 2;
  // 14/4 is 3.5, taken as 4, leaving -2. WIDTH_BUCKET(5, 0, 10, 5) has buckets 2 wide, so 5 falls
  // in the third; values below the range get 0, and the upper bound itself gets 6.
  Check({{"SELECT TRUNC(15.79, -1), ROUND(15.79, -1), ROUND(-15.5), TRUNC(-15.79, 1), ROUND(123.456, -5) FROM dual",
          "10|20|-16|-15.7|0"},
         {"SELECT ROUND(5.555, 2), TRUNC(5.559, 2), ROUND(-0.45, 1), TRUNC(1234.5678, -2) FROM dual", "5.56|5.55|-.5|1200"},
         {"SELECT ROUND(NULL), TRUNC(NULL, 1), ROUND(1.5, NULL) FROM dual", "NULL|NULL|NULL"},
         {"SELECT MOD(7, -3), MOD(-7, -3), MOD(5.5, 2), MOD(NULL, 2), MOD(-6, 3) FROM dual", "1|-1|1.5|NULL|0"},
         {"SELECT REMAINDER(10, 3), REMAINDER(10, 4), REMAINDER(14, 4), REMAINDER(-11, 4) FROM dual", "1|2|-2|1"},
         {"SELECT SIGN(0), SIGN(NULL), SIGN(0.001), ABS(NULL), ABS(-0.5) FROM dual", "0|NULL|1|NULL|.5"},
         {"SELECT CEIL(-1.5), FLOOR(1.5), CEIL(2), FLOOR(-2), CEIL(NULL) FROM dual", "-1|1|2|-2|NULL"},
         {"SELECT POWER(3, 2), POWER(-2, 3), POWER(4, 0.5), POWER(0, 0), POWER(2, NULL) FROM dual", "9|-8|2|1|NULL"},
         {"SELECT POWER(-8, 1/3) FROM dual", "ORA-01428"},
         {"SELECT SQRT(-1) FROM dual", "ORA-01428"},
         {"SELECT SQRT(0), SQRT(2.25), ROUND(SQRT(2), 10) FROM dual", "0|1.5|1.4142135624"},
         {"SELECT LN(0) FROM dual", "ORA-01428"},
         {"SELECT LN(-1) FROM dual", "ORA-01428"},
         {"SELECT LOG(1, 10) FROM dual", "ORA-01428"},
         {"SELECT LOG(10, 0) FROM dual", "ORA-01428"},
         {"SELECT LOG(10, 100), ROUND(LOG(2, 8), 10), ROUND(LN(EXP(2)), 10), EXP(0), LN(1) FROM dual", "2|3|2|1|0"},
         {"SELECT BITAND(12, 10), BITAND(-1, 255), BITAND(5, NULL) FROM dual", "8|255|NULL"},
         {"SELECT WIDTH_BUCKET(5, 0, 10, 5), WIDTH_BUCKET(-1, 0, 10, 5), WIDTH_BUCKET(10, 0, 10, 5),"
          " WIDTH_BUCKET(9, 10, 0, 5), WIDTH_BUCKET(NULL, 0, 10, 5) FROM dual", "3|0|6|1|NULL"},
         {"SELECT WIDTH_BUCKET(5, 0, 10, 0) FROM dual", "ORA-30494"},
         {"SELECT ROUND(COS(0)), ROUND(SIN(0)), ROUND(ATAN2(1, 1) * 4, 6), ROUND(TANH(0)) FROM dual",
          "1|0|3.141593|0"}});
}

// Blanks in these answers count. A format without FM keeps a place for the sign and pads to its
// full width, so 12 under '0000' is a blank and 0012. FM takes the padding away. Trimming the
// expected text would hide the difference that the paired cases are there to show.
TEST_F(OracleTest, MoreNumberFormats) {
  // Under FM a 9 after the point drops a trailing zero and a 0 keeps it: 12.5 with 'FML99.99' is
  // $12.5, but 0 with 'FM990.00' is 0.00. A value too wide for its format becomes hash signs
  // across the whole width, so 1234 under '999' gives four, three digits and the sign. Roman
  // numerals fill 15 places: MCMXCIV is 7 letters after 8 blanks, and 4000, past the limit of
  // 3999, gives 15 hash signs.
  Check({{"SELECT TO_CHAR(1234567.891, 'FM999,999,999.00'), TO_CHAR(0.5, 'FM999,999.00'), TO_CHAR(0, 'FM990.00')"
          " FROM dual", "1,234,567.89|.50|0.00"},
         {"SELECT TO_CHAR(12, '0000'), TO_CHAR(-12, '0000'), TO_CHAR(12, 'FM0000') FROM dual", " 0012|-0012|0012"},
         {"SELECT TO_CHAR(12, 'S999'), TO_CHAR(-12, 'S999'), TO_CHAR(12, '999S'), TO_CHAR(-12, 'FMS999') FROM dual",
          " +12| -12| 12+|-12"},
         {"SELECT TO_CHAR(-12, '999MI'), TO_CHAR(12, '999MI'), TO_CHAR(-12, 'FM999MI') FROM dual", " 12-| 12 |12-"},
         {"SELECT TO_CHAR(-12, '999PR'), TO_CHAR(12, '999PR'), TO_CHAR(-12, 'FM999PR') FROM dual", " <12>|  12 |<12>"},
         {"SELECT TO_CHAR(12, 'FML999'), TO_CHAR(12.5, 'FML99.99') FROM dual", "$12|$12.5"},
         {"SELECT TO_CHAR(1234.5, 'FM9.99EEEE'), TO_CHAR(0.00012, 'FM9.9EEEE'), TO_CHAR(-1234.5, 'FM9.9EEEE') FROM dual",
          "1.23E+03|1.2E-04|-1.2E+03"},
         {"SELECT TO_CHAR(1994, 'RN'), TO_CHAR(1994, 'FMRN'), TO_CHAR(4, 'FMrn'), TO_CHAR(3999, 'FMRN') FROM dual",
          "        MCMXCIV|MCMXCIV|iv|MMMCMXCIX"},
         {"SELECT TO_CHAR(4000, 'RN') FROM dual", "###############"},
         {"SELECT TO_CHAR(255, 'FMXX'), TO_CHAR(255, 'FMxx'), TO_CHAR(10, 'FM0XXX') FROM dual", "FF|ff|000A"},
         {"SELECT TO_CHAR(12.345, '99.9'), TO_CHAR(0.05, '9.9'), TO_CHAR(1e6, '9G999G999'), TO_CHAR(2.5, '9D99')"
          " FROM dual", " 12.3|  .1| 1,000,000| 2.50"},
         {"SELECT TO_CHAR(NULL, '999'), TO_CHAR(123, 'FM999'), TO_CHAR(1234, '999') FROM dual", "NULL|123|####"},
         {"SELECT TO_CHAR(5, '99x') FROM dual", "ORA-01481"},
         {"SELECT TO_NUMBER('$1,234.50', '$9,999.99'), TO_NUMBER('-12', 'S99'), TO_NUMBER('FF', 'XX') FROM dual",
          "1234.5|-12|255"},
         {"SELECT TO_NUMBER('1.2.3') FROM dual", "ORA-01722"}});
}

// The case of the letters in a format element decides the case of the result: 'DDSP' writes FIVE,
// 'DdSpTh' writes Fifth, 'YEAR' and 'Year' differ in the same way. Names of days and months are
// padded to the longest name unless fm is given, so the blank after THURSDAY belongs to the
// answer.
TEST_F(OracleTest, MoreDateFormats) {
  // ISO weeks can belong to the year before: 1 January 2021 is a Friday and lies in week 53 of
  // 2020, which is why IW is paired with IYYY. WW simply counts sevens from 1 January, so day 366
  // is in week 53. D starts the week on Sunday, making Thursday 5 and Sunday 1. SSSSS counts
  // seconds since midnight in five digits: 01:00:01 is 3601, shown as 03601. The bar after MARCH
  // is part of the value, added to make its four padding blanks visible.
  Check({{"SELECT TO_CHAR(DATE '2021-01-01', 'IW IYYY'), TO_CHAR(DATE '2020-12-31', 'WW DDD'),"
          " TO_CHAR(DATE '2020-12-28', 'IW') FROM dual", "53 2020|53 366|53"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'DDSP'), TO_CHAR(DATE '2020-03-05', 'DdSpTh'),"
          " TO_CHAR(DATE '2020-03-21', 'DDSPTH') FROM dual", "FIVE|Fifth|TWENTY-FIRST"},
         {"SELECT TO_CHAR(DATE '2020-03-21', 'DDTH'), TO_CHAR(DATE '2020-03-22', 'ddth'), TO_CHAR(DATE '2020-03-12', 'DDth'),"
          " TO_CHAR(DATE '2020-03-13', 'fmDDTH') FROM dual", "21ST|22nd|12th|13TH"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'YEAR'), TO_CHAR(DATE '2020-03-05', 'Year'), TO_CHAR(DATE '2005-03-05', 'YEAR')"
          " FROM dual", "TWENTY TWENTY|Twenty Twenty|TWO THOUSAND FIVE"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'D'), TO_CHAR(DATE '2020-03-08', 'D'), TO_CHAR(DATE '2020-03-05', 'DAY')"
          " FROM dual", "5|1|THURSDAY "},
         {"SELECT TO_CHAR(TO_DATE('00:30:05', 'HH24:MI:SS'), 'HH:MI A.M.'), TO_CHAR(TO_DATE('13:00', 'HH24:MI'), 'HH12 PM'),"
          " TO_CHAR(TO_DATE('01:00:01', 'HH24:MI:SS'), 'SSSSS') FROM dual", "12:30 A.M.|01 PM|03601"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'CC'), TO_CHAR(DATE '2001-03-05', 'CC'), TO_CHAR(DATE '2020-03-05', 'Y,YYY'),"
          " TO_CHAR(DATE '2020-03-05', 'YY RR') FROM dual", "21|21|2,020|20 20"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'fmMM/DD/YYYY'), TO_CHAR(DATE '2020-11-25', 'fmMM/DD/YYYY'),"
          " TO_CHAR(DATE '2020-03-05', 'MONTH') || '|' FROM dual", "3/5/2020|11/25/2020|MARCH    |"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'YYYY-MM-DD XX') FROM dual", "ORA-01821"}});
}

// Dates with no time given print as midnight. Cases that read the clock cannot have a fixed
// answer, so they count rows of dual under a condition and expect 1. The tolerance is an hour
// between SYSTIMESTAMP and SYSDATE, but a day for CURRENT_DATE, which follows the session's time
// zone and may differ from the server's clock by hours.
TEST_F(OracleTest, MoreDateConversions) {
  // FX demands an exact match, so '5/3/2020' fails for want of a leading zero, while without it a
  // slash is accepted for a dash. ADD_MONTHS maps the last day of a month to the last day of the
  // target: 29 February 2020 plus one is 31 March. MONTHS_BETWEEN divides leftover days by 31:
  // from 1 January to 2 February is 1 + 1/31, or 1.03225806, yet two month ends give a whole 1.
  // NEXT_DAY looks strictly later, so from Wednesday 1 January the next Wednesday is the 8th.
  // LAST_DAY keeps the time of day.
  Check({{"SELECT TO_DATE('2458914', 'J'), TO_DATE('15-MAR-2049', 'DD-MON-RR') FROM dual",
          "2020-03-05 00:00:00|2049-03-15 00:00:00"},
         {"SELECT TO_DATE('05/03/2020', 'FXDD/MM/YYYY'), TO_DATE('2020/03/05', 'YYYY-MM-DD') FROM dual",
          "2020-03-05 00:00:00|2020-03-05 00:00:00"},
         {"SELECT TO_DATE('5/3/2020', 'FXDD/MM/YYYY') FROM dual", "ORA-01862"},
         {"SELECT TO_DATE('March 5, 2020', 'Month DD, YYYY'), TO_DATE('2020-03-05', 'YYYY-MM-DD HH24:MI') FROM dual",
          "2020-03-05 00:00:00|2020-03-05 00:00:00"},
         {"SELECT TO_DATE('25:00', 'HH24:MI') FROM dual", "ORA-01850"},
         {"SELECT TO_DATE('2020-03-05 13:00', 'YYYY-MM-DD HH:MI') FROM dual", "ORA-01849"},
         {"SELECT TO_DATE('2020-03-05 extra', 'YYYY-MM-DD') FROM dual", "ORA-01830"},
         // a year alone falls on the first day of the current month
         {"SELECT COUNT(*) FROM dual WHERE TO_CHAR(TO_DATE('2020', 'YYYY'), 'MM-DD') = TO_CHAR(SYSDATE, 'MM') || '-01'",
          "1"},
         {"SELECT TO_CHAR(TO_TIMESTAMP('2020-03-05 10:11:12.5', 'YYYY-MM-DD HH24:MI:SS.FF'), 'YYYY-MM-DD HH24:MI:SS.FF3')"
          " FROM dual", "2020-03-05 10:11:12.500"},
         {"SELECT COUNT(*) FROM dual WHERE SYSTIMESTAMP IS NOT NULL AND ABS(CAST(SYSTIMESTAMP AS DATE) - SYSDATE) < 1 / 24",
          "1"},
         {"SELECT COUNT(*) FROM dual WHERE ABS(CURRENT_DATE - SYSDATE) < 1 AND CURRENT_TIMESTAMP IS NOT NULL", "1"},
         {"SELECT ADD_MONTHS(DATE '2020-02-29', 1), ADD_MONTHS(DATE '2020-01-30', 1), ADD_MONTHS(DATE '2019-02-28', 12)"
          " FROM dual", "2020-03-31 00:00:00|2020-02-29 00:00:00|2020-02-29 00:00:00"},
         {"SELECT ADD_MONTHS(DATE '2020-03-31', -1), ADD_MONTHS(TO_DATE('2020-01-15 10:30', 'YYYY-MM-DD HH24:MI'), 1),"
          " ADD_MONTHS(NULL, 1) FROM dual", "2020-02-29 00:00:00|2020-02-15 10:30:00|NULL"},
         {"SELECT ROUND(MONTHS_BETWEEN(DATE '1995-02-02', DATE '1995-01-01'), 8),"
          " ROUND(MONTHS_BETWEEN(TO_DATE('2020-01-02 12:00', 'YYYY-MM-DD HH24:MI'), DATE '2020-01-01'), 6),"
          " MONTHS_BETWEEN(DATE '2020-02-29', DATE '2020-01-31') FROM dual", "1.03225806|.048387|1"},
         {"SELECT NEXT_DAY(DATE '2020-01-01', 'wednesday'), NEXT_DAY(DATE '2020-01-01', 'Fri'), LAST_DAY(DATE '2021-02-03')"
          " FROM dual", "2020-01-08 00:00:00|2020-01-03 00:00:00|2021-02-28 00:00:00"},
         {"SELECT NEXT_DAY(DATE '2020-01-01', 'XYZ') FROM dual", "ORA-01846"},
         {"SELECT TO_CHAR(LAST_DAY(TO_DATE('2020-02-10 08:09', 'YYYY-MM-DD HH24:MI')), 'HH24:MI') FROM dual", "08:09"}});
}

// Adding an interval of months follows other rules than ADD_MONTHS in MoreDateConversions, which
// moves 30 January to 29 February 2020. The two must not share one routine for month ends. Both
// ways of writing such an interval, the function and the literal, are checked for the same
// refusal.
TEST_F(OracleTest, MoreIntervalsAndExtract) {
  // Intervals carry across days and years: 36 hours after 1 January is noon on the 2nd, 90 minutes
  // before it is 22:30 on 31 December 2019, and 14 months after 15 January 2020 is 15 March 2021.
  // EXTRACT keeps the fraction of the second, 12.5, and the DATE is cast to TIMESTAMP before its
  // hour is asked for.
  Check({{"SELECT DATE '2020-01-01' + NUMTODSINTERVAL(36, 'HOUR'), DATE '2020-01-15' + NUMTOYMINTERVAL(14, 'MONTH')"
          " FROM dual", "2020-01-02 12:00:00|2021-03-15 00:00:00"},
         {"SELECT DATE '2020-01-01' - NUMTODSINTERVAL(90, 'MINUTE'), DATE '2020-03-15' - NUMTOYMINTERVAL(1, 'YEAR')"
          " FROM dual", "2019-12-31 22:30:00|2019-03-15 00:00:00"},
         // a month added to the 31st that the next month lacks is refused, not moved
         {"SELECT DATE '2020-01-31' + NUMTOYMINTERVAL(1, 'MONTH') FROM dual", "ORA-01839"},
         {"SELECT DATE '2020-01-31' + INTERVAL '1' MONTH FROM dual", "ORA-01839"},
         {"SELECT DATE '2020-01-15' + INTERVAL '2' MONTH, DATE '2020-01-15' + INTERVAL '1' YEAR FROM dual",
          "2020-03-15 00:00:00|2021-01-15 00:00:00"},
         {"SELECT NUMTODSINTERVAL(1, 'WEEK') FROM dual", "ORA-01760"},
         {"SELECT EXTRACT(SECOND FROM TIMESTAMP '2020-01-01 10:11:12.5'), EXTRACT(MINUTE FROM TIMESTAMP '2020-01-01 10:11:12')"
          " FROM dual", "12.5|11"},
         {"SELECT EXTRACT(HOUR FROM CAST(DATE '2020-01-01' AS TIMESTAMP)), EXTRACT(YEAR FROM TIMESTAMP '2020-01-01 10:00:00')"
          " FROM dual", "0|2020"}});
}

// A TIMESTAMP column holds dates and timestamps and compares them by their instant.
TEST_F(OracleTest, MoreTimestampColumns) {
  // The cases depend on their order: two rows go in, a number is refused, and the later queries
  // must still find just two rows. A timestamp stored in the DATE column loses its fraction, so
  // 10:30:00.5 reads back as 10:30:00, and a cast to TIMESTAMP afterwards shows .000. A plain date
  // in the TIMESTAMP column stands for midnight, which is why ts = DATE '2020-01-02' matches.
  // Adding 1 to ts adds a day.
  Check({{"CREATE TABLE t_ts (ts TIMESTAMP, d DATE)", ""},
         {"INSERT INTO t_ts VALUES (TIMESTAMP '2020-01-01 10:00:00', DATE '2020-01-01')", ""},
         {"INSERT INTO t_ts VALUES (DATE '2020-01-02', TIMESTAMP '2020-01-02 10:30:00.5')", ""},
         {"INSERT INTO t_ts (ts) VALUES (5)", "ORA-00932"},
         {"SELECT COUNT(*) FROM t_ts WHERE ts = DATE '2020-01-02'", "1"},
         {"SELECT COUNT(*) FROM t_ts WHERE ts = TIMESTAMP '2020-01-01 10:00:00'", "1"},
         {"SELECT EXTRACT(HOUR FROM ts), TO_CHAR(d, 'HH24:MI:SS') FROM t_ts ORDER BY ts", "10|00:00:00;0|10:30:00"},
         {"SELECT TO_CHAR(ts + 1, 'YYYY-MM-DD HH24:MI') FROM t_ts ORDER BY ts", "2020-01-02 10:00;2020-01-03 00:00"},
         {"SELECT TO_CHAR(CAST(d AS TIMESTAMP), 'HH24:MI:SS.FF3') FROM t_ts ORDER BY ts", "00:00:00.000;10:30:00.000"}});
}

// The optional arguments are position, occurrence, match flags and, for REGEXP_SUBSTR, the number
// of a group. Most cases set one of them away from its default so that a mix-up in their order
// changes the answer. A search in a NULL source gives NULL, not a count of zero.
TEST_F(OracleTest, MoreRegularExpressions) {
  // Groups are numbered by their opening brackets: in '(123)(4(56)(78))' the second is 45678, the
  // third 56 and the fourth 78, while 0 asks for the whole match. '[^,]+' cannot match an empty
  // field, so the third match in 'a,b,,d' is d although it is the fourth field. Occurrence 0 in
  // REGEXP_REPLACE replaces every match. ' {2,}' leaves the single blank at the end alone.
  Check({{"SELECT REGEXP_SUBSTR('500 Oracle Parkway, Redwood Shores, CA', ',[^,]+,') FROM dual", ", Redwood Shores,"},
         {"SELECT REGEXP_SUBSTR('1234567890', '(123)(4(56)(78))', 1, 1, 'i', 4),"
          " REGEXP_SUBSTR('1234567890', '(123)(4(56)(78))', 1, 1, 'i', 0) FROM dual", "78|12345678"},
         {"SELECT REGEXP_SUBSTR('a,b,,d', '[^,]+', 1, 3), REGEXP_SUBSTR('ABC', 'b', 1, 1, 'i') FROM dual", "d|B"},
         {"SELECT REGEXP_COUNT('abcabc', 'b', 3), REGEXP_COUNT('AbAb', 'a', 1, 'i'), REGEXP_COUNT('', 'a') FROM dual",
          "1|2|NULL"},
         {"SELECT REGEXP_REPLACE('  a   b ', ' {2,}', ' '), REGEXP_REPLACE('abc', 'B', 'x', 1, 0, 'i') FROM dual",
          " a b |axc"},
         {"SELECT REGEXP_INSTR('abc abc', 'b', 1, 2), REGEXP_INSTR('a1b22', '[0-9]+', 1, 2, 0) FROM dual", "6|4"},
         {"SELECT COUNT(*) FROM emp WHERE REGEXP_LIKE(job, '^(CLERK|ANALYST)$')", "2"}});
}

// Values that change from run to run, such as session numbers and generated identifiers, are
// checked by a property: their length, their sign, or agreement with the dictionary. Values fixed
// by the session, such as the user and the language, are compared in full.
TEST_F(OracleTest, MoreSessionFunctions) {
  // SYS_GUID must be computed anew for each row: eight employees give eight distinct values, where
  // a value worked out once per statement would give 1. It is 16 bytes, so it reads as 32
  // hexadecimal digits. ORA_HASH must repeat itself for equal input, hence the difference of 0,
  // and its second argument is the highest bucket, so 9 allows ten results, 0 to 9.
  Check({{"SELECT USER, SYS_CONTEXT('USERENV', 'CURRENT_USER') FROM dual", "SCOTT|SCOTT"},
         {"SELECT COUNT(*) FROM dual WHERE UID > 0 AND UID = (SELECT user_id FROM user_users)", "1"},
         {"SELECT LENGTH(SYS_GUID()), LENGTH(RAWTOHEX(SYS_GUID())) FROM dual", "32|32"},
         {"SELECT COUNT(DISTINCT SYS_GUID()) FROM emp", "8"},
         {"SELECT USERENV('LANGUAGE'), USERENV('LANG'), USERENV('ISDBA') FROM dual",
          "AMERICAN_AMERICA.AL32UTF8|US|FALSE"},
         {"SELECT COUNT(*) FROM dual WHERE USERENV('SESSIONID') > 0", "1"},
         {"SELECT USERENV('NO_SUCH_THING') FROM dual", "ORA-02003"},
         {"SELECT ORA_HASH('abc') - ORA_HASH('abc'), CASE WHEN ORA_HASH(ename, 9) BETWEEN 0 AND 9 THEN 'y' END FROM emp"
          " WHERE empno = 7839", "0|y"}});
}

// A parent and a child table with named key, foreign key and check constraints.
class OracleConstraintTest : public OracleTest {
protected:
  // Google Test calls this before every test of the class on a new fixture object, so the refused
  // and accepted statements of one test should start from these same two tables and rows.
  void SetUp() override {
    // Overriding SetUp replaces the inherited one, so the base version has to be called by hand,
    // and first, because the statements below need what it prepares.
    OracleTest::SetUp();
    // The order matters: child refers to parent, and its row needs the parent's row. REFERENCES
    // without a column means the primary key. The limits are apart enough to be broken one at a
    // time: a qty of 0 fails the check but fits NUMBER(3), while 1000 passes the check and is too
    // large. The constraint names appear in the expected error texts, so renaming one means
    // changing MoreErrorTexts too.
    Exec({"CREATE TABLE parent (id NUMBER CONSTRAINT pk_parent PRIMARY KEY, name VARCHAR2(5) NOT NULL)",
          "CREATE TABLE child (id NUMBER, pid NUMBER CONSTRAINT fk_child REFERENCES parent,"
          " qty NUMBER(3) CONSTRAINT ck_qty CHECK (qty > 0))",
          "INSERT INTO parent VALUES (1, 'one')", "INSERT INTO child VALUES (1, 1, 5)"});
  }
};

// Many faults look alike, and the code tells which part of the statement was found wanting: an
// operand missing after WHERE is ORA-00936, a value where a condition belongs is ORA-00920, a word
// left over at the end is ORA-00933. The few accepted statements in between guard against a parser
// that refuses too much.
TEST_F(OracleConstraintTest, MoreRefusedStatements) {
  // The accepted INSERT with -1 and USER shows that a sign or a bare function name in VALUES is
  // not taken for a missing comma or a column. The list runs in order on the same tables: DROP
  // TABLE parent must fail because child refers to it, or the ALTER cases after it would give
  // other codes. Adding a NOT NULL column is refused because parent holds a row, and shrinking
  // name to 2 because 'one' has 3 characters. The last count of 1 proves that no refused INSERT
  // left a row in child.
  Check({{"SELECT * FRM emp", "ORA-00923"},
         {"SELECT 1 2 FROM dual", "ORA-00923"},
         {"INSERT INTO dept VALUES (1 2, 'a')", "ORA-00917"},
         {"INSERT INTO dept VALUES (deptno, 'a', 'b')", "ORA-00984"},
         {"INSERT dept VALUES (1, 'a', 'b')", "ORA-00925"},
         {"UPDATE emp sal = 1", "ORA-00971"},
         {"UPDATE emp e sal = 1", "ORA-00971"},
         {"INSERT INTO dept VALUES (-1, USER, NULL)", ""},
         {"UPDATE emp e SET sal = sal WHERE 1 = 0", ""},
         {"SELECT salary FROM emp", "ORA-00904"},
         {"SELECT * FROM nosuch", "ORA-00942"},
         {"INSERT INTO parent VALUES (2, NULL)", "ORA-01400"},
         {"UPDATE parent SET name = NULL", "ORA-01407"},
         {"INSERT INTO parent VALUES (1, 'dup')", "ORA-00001"},
         {"INSERT INTO child VALUES (2, 9, 1)", "ORA-02291"},
         {"DELETE FROM parent", "ORA-02292"},
         {"INSERT INTO child VALUES (3, 1, 0)", "ORA-02290"},
         {"INSERT INTO child VALUES (3, 1, 1000)", "ORA-01438"},
         {"SELECT deptno FROM emp, dept", "ORA-00918"},
         {"SELECT deptno FROM emp e JOIN dept d ON e.deptno = d.deptno", "ORA-00918"},
         {"SELECT FROM emp", "ORA-00936"},
         {"SELECT * FROM emp WHERE", "ORA-00936"},
         {"SELECT COUNT(* FROM emp", "ORA-00907"},
         {"SELECT * FROM emp e1 e2", "ORA-00933"},
         {"SELECT * FROM emp WHERE empno = 1 x", "ORA-00933"},
         {"SELECT * FROM emp e JOIN dept d", "ORA-00905"},
         {"SELECT * FROM emp WHERE ename", "ORA-00920"},
         // a function's value is no condition either, alone or beside others
         {"SELECT COUNT(*) FROM emp WHERE NVL(comm, 0)", "ORA-00920"},
         {"SELECT COUNT(*) FROM emp WHERE sal > 0 AND SUBSTR(job, 1, 1) ORDER BY 1", "ORA-00920"},
         {"SELECT COUNT(*) FROM emp WHERE sal > 0 OR TO_CHAR(hiredate)", "ORA-00920"},
         {"SELECT COUNT(*) FROM emp WHERE NVL(comm, 0) > 0 AND REGEXP_LIKE(ename, '^[AM]') AND LNNVL(sal > 9000)", "1"},
         {"SELECT COUNT(*) FROM emp e, dept d WHERE d.deptno(+) = e.deptno AND UPPER(e.job) = 'CLERK'", "1"},
         {"SELECT * FROM", "ORA-00903"},
         {"CREATE TABLE t_bad (a NUMBR)", "ORA-00902"},
         {"CREATE TABLE t_dup (a NUMBER, a NUMBER)", "ORA-00957"},
         {"CREATE TABLE parent (x NUMBER)", "ORA-00955"},
         {"SELECT 1 FROM dual UNION SELECT 'a' FROM dual", "ORA-01790"},
         {"SELECT 1, 2 FROM dual UNION SELECT 1 FROM dual", "ORA-01789"},
         {"SELECT hiredate FROM emp UNION SELECT 'x' FROM dual", "ORA-01790"},
         {"SELECT sal FROM emp MINUS SELECT ename FROM emp", "ORA-01790"},
         {"SELECT 1 FROM dual UNION ALL SELECT NULL FROM dual UNION SELECT 2 FROM dual ORDER BY 1", "1;2;NULL"},
         {"SELECT ename e, sal FROM emp WHERE empno = 7839 UNION SELECT dname, deptno FROM dept WHERE deptno = 10",
          "ACCOUNTING|10;KING|5000"},
         {"SELECT nosuch_seq.NEXTVAL FROM dual", "ORA-02289"},
         {"DROP TABLE nosuch", "ORA-00942"},
         {"DROP SEQUENCE nosuch", "ORA-02289"},
         {"DROP INDEX nosuch", "ORA-01418"},
         {"DROP PROCEDURE nosuch", "ORA-04043"},
         {"DROP TABLE parent", "ORA-02449"},
         {"ALTER TABLE parent ADD (name VARCHAR2(5))", "ORA-01430"},
         {"ALTER TABLE parent ADD (extra NUMBER NOT NULL)", "ORA-01758"},
         {"ALTER TABLE parent MODIFY (name VARCHAR2(2))", "ORA-01441"},
         {"ALTER TABLE parent DROP COLUMN nosuch", "ORA-00904"},
         {"CREATE UNIQUE INDEX ix_dup ON emp (deptno)", "ORA-01452"},
         {"SELECT COUNT(*) FROM child", "1"}});
}

// The texts name the object as the server does: owner, table and column in
// double quotes, the constraint as OWNER.NAME, the user's own qualifier for a
// column it does not know.
TEST_F(OracleConstraintTest, MoreErrorTexts) {
  // Names are reported in capitals even when the statement writes them small, so e.salary becomes
  // "E"."SALARY". Leaving name out of an INSERT must give the same text as writing NULL for it.
  // The lengths come from the set-up: 'toolong' has 7 characters and the column takes 5. A value
  // list of four or of two against dept's three columns gives two different errors.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"SELECT salary FROM emp", "ORA-00904: \"SALARY\": invalid identifier"},
      {"SELECT e.salary FROM emp e", "ORA-00904: \"E\".\"SALARY\": invalid identifier"},
      {"SELECT ename FROM emp WHERE emp.salary > 1", "ORA-00904: \"EMP\".\"SALARY\": invalid identifier"},
      {"SELECT * FROM nosuch", "ORA-00942: table or view does not exist"},
      {"SELECT 'a' + 1 FROM dual", "ORA-01722: invalid number"},
      {"INSERT INTO parent VALUES (2, NULL)", "ORA-01400: cannot insert NULL into (\"SCOTT\".\"PARENT\".\"NAME\")"},
      {"INSERT INTO parent (id) VALUES (2)", "ORA-01400: cannot insert NULL into (\"SCOTT\".\"PARENT\".\"NAME\")"},
      {"UPDATE parent SET name = NULL", "ORA-01407: cannot update (\"SCOTT\".\"PARENT\".\"NAME\") to NULL"},
      {"INSERT INTO parent VALUES (1, 'dup')", "ORA-00001: unique constraint (SCOTT.PK_PARENT) violated"},
      {"INSERT INTO child VALUES (2, 9, 1)",
       "ORA-02291: integrity constraint (SCOTT.FK_CHILD) violated - parent key not found"},
      {"DELETE FROM parent", "ORA-02292: integrity constraint (SCOTT.FK_CHILD) violated - child record found"},
      {"INSERT INTO child VALUES (3, 1, 0)", "ORA-02290: check constraint (SCOTT.CK_QTY) violated"},
      {"UPDATE parent SET name = 'toolong'",
       "ORA-12899: value too large for column \"SCOTT\".\"PARENT\".\"NAME\" (actual: 7, maximum: 5)"},
      {"SELECT ename FROM emp WHERE sal = (SELECT sal FROM emp)",
       "ORA-01427: single-row subquery returns more than one row"},
      {"INSERT INTO dept VALUES (50, 'X', 'Y', 'Z')", "ORA-00913: too many values"},
      {"INSERT INTO dept VALUES (50, 'X')", "ORA-00947: not enough values"},
      {"SELECT deptno FROM emp, dept", "ORA-00918: column ambiguously defined"},
      {"SELECT FROM emp", "ORA-00936: missing expression"},
      {"SELECT COUNT(* FROM emp", "ORA-00907: missing right parenthesis"},
      {"SELECT * FROM emp e1 e2", "ORA-00933: SQL command not properly ended"},
      {"SELECT * FRM emp", "ORA-00923: FROM keyword not found where expected"},
      {"SELECT 1/0 FROM dual", "ORA-01476: divisor is equal to zero"},
      {"SELECT deptno, COUNT(*) FROM emp", "ORA-00937: not a single-group group function"},
      {"SELECT deptno, job, COUNT(*) FROM emp GROUP BY deptno", "ORA-00979: not a GROUP BY expression"}};
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every text that differs,
  // and the statement is added to the message because the line number is the same for the whole
  // list.
  for (const auto& [sql, text] : cases) EXPECT_EQ(ErrorText(QString::fromUtf8(sql)), QString::fromUtf8(text)) << sql;
}

// USER_TAB_COLUMNS describes each declared type as the server does (lengths in
// bytes of an AL32UTF8 database, national types in AL16UTF16).
TEST_F(OracleTest, MoreColumnTypesInTheDictionary) {
  // The table covers declared types with and without their optional length, precision or scale,
  // since a default left out shows up differently in the dictionary. n3 alone is NOT NULL, which
  // gives the nullable column one N to report.
  Exec({"CREATE TABLE t_types (n1 NUMBER, n2 NUMBER(5), n3 NUMBER(7,2) NOT NULL, n4 INTEGER, n5 FLOAT, n6 FLOAT(10),"
        " n7 DECIMAL(5,2), n8 SMALLINT, n9 REAL, n10 DOUBLE PRECISION, v1 VARCHAR2(10), v2 VARCHAR2(10 CHAR),"
        " v3 VARCHAR(5), c1 CHAR(3), c2 CHAR, nv NVARCHAR2(10), nc NCHAR(5), d DATE, t1 TIMESTAMP, t2 TIMESTAMP(3),"
        " cl CLOB, bl BLOB, r RAW(16), bd BINARY_DOUBLE, bf BINARY_FLOAT)"});
  // NVL puts a dash where precision or scale is NULL; joining a NULL with || would leave nothing,
  // and a missing precision could not be told from a missing scale. INTEGER and SMALLINT have
  // scale 0 but no precision, while NUMBER has neither. FLOAT counts binary digits: 126 by
  // default, 63 for REAL. Lengths are in bytes: 10 CHAR is 10 times 4, or 40, and NVARCHAR2(10) is
  // 10 times 2, or 20, while char_length stays 10. char_used says B or C for how the length was
  // counted.
  Check({{"SELECT column_name || ' ' || data_type || ' ' || data_length || ' ' || NVL(TO_CHAR(data_precision), '-')"
          " || ' ' || NVL(TO_CHAR(data_scale), '-') || ' ' || nullable || ' ' || char_length"
          " FROM user_tab_columns WHERE table_name = 'T_TYPES' ORDER BY column_id",
          "N1 NUMBER 22 - - Y 0;N2 NUMBER 22 5 0 Y 0;N3 NUMBER 22 7 2 N 0;N4 NUMBER 22 - 0 Y 0;"
          "N5 FLOAT 22 126 - Y 0;N6 FLOAT 22 10 - Y 0;N7 NUMBER 22 5 2 Y 0;N8 NUMBER 22 - 0 Y 0;"
          "N9 FLOAT 22 63 - Y 0;N10 FLOAT 22 126 - Y 0;V1 VARCHAR2 10 - - Y 10;V2 VARCHAR2 40 - - Y 10;"
          "V3 VARCHAR2 5 - - Y 5;C1 CHAR 3 - - Y 3;C2 CHAR 1 - - Y 1;NV NVARCHAR2 20 - - Y 10;NC NCHAR 10 - - Y 5;"
          "D DATE 7 - - Y 0;T1 TIMESTAMP(6) 11 - 6 Y 0;T2 TIMESTAMP(3) 11 - 3 Y 0;CL CLOB 4000 - - Y 0;"
          "BL BLOB 4000 - - Y 0;R RAW 16 - - Y 0;BD BINARY_DOUBLE 8 - - Y 0;BF BINARY_FLOAT 4 - - Y 0"},
         {"SELECT column_name, char_used FROM user_tab_columns WHERE table_name = 'T_TYPES' AND char_used IS NOT NULL"
          " ORDER BY column_id", "V1|B;V2|C;V3|B;C1|B;C2|B;NV|C;NC|C"}});
}

// What the user wrote comes back as written: defaults, check conditions, view
// queries.
TEST_F(OracleTest, MoreDictionaryTextsKeepTheUsersCase) {
  // Keywords and functions are in small letters on purpose, and the default (1 + 2) has its
  // brackets and blanks: text rebuilt from a parsed form, or folded to capitals, would no longer
  // match what was typed.
  Exec({"CREATE TABLE t_def (id NUMBER DEFAULT 0, s VARCHAR2(5) DEFAULT 'ab', d DATE DEFAULT sysdate,"
        " x NUMBER DEFAULT (1 + 2), y NUMBER, q NUMBER CONSTRAINT ck_q CHECK (q between 1 and 10),"
        " z NUMBER CONSTRAINT nn_z NOT NULL)",
        "CREATE VIEW v_low AS select ename, sal from emp where deptno = 10"});
  // A NOT NULL constraint has no condition typed by the user, so the dictionary shows a generated
  // one, "Z" IS NOT NULL, beside the check as written. The order matters further down: the ALTER
  // statements come before the second look at the defaults, and the INSERT then proves that the
  // kept texts still work as expressions: (1 + 2) gives 3 and ceil(2.5) gives 3. It names just q
  // and z, so that the other columns are filled by their defaults.
  Check({{"SELECT column_name, data_default FROM user_tab_columns WHERE table_name = 'T_DEF' ORDER BY column_id",
          "ID|0;S|'ab';D|sysdate;X|(1 + 2);Y|NULL;Q|NULL;Z|NULL"},
         {"SELECT constraint_name, constraint_type, search_condition FROM user_constraints WHERE table_name = 'T_DEF'"
          " ORDER BY constraint_name", "CK_Q|C|q between 1 and 10;NN_Z|C|\"Z\" IS NOT NULL"},
         {"SELECT text, text_length FROM user_views WHERE view_name = 'V_LOW'",
          "select ename, sal from emp where deptno = 10|44"},
         {"SELECT ename FROM v_low ORDER BY 1", "CLARK;KING"},
         // a table rebuilt by ALTER TABLE keeps its defaults as written
         {"ALTER TABLE t_def ADD (w NUMBER DEFAULT ceil(2.5))", ""},
         {"ALTER TABLE t_def MODIFY (s VARCHAR2(8))", ""},
         {"SELECT column_name, data_default FROM user_tab_columns WHERE table_name = 'T_DEF' AND data_default IS NOT NULL"
          " ORDER BY column_id", "ID|0;S|'ab';D|sysdate;X|(1 + 2);W|ceil(2.5)"},
         {"INSERT INTO t_def (q, z) VALUES (5, 1)", ""},
         {"SELECT id, s, x, w, CASE WHEN d > SYSDATE - 1 THEN 'today' END FROM t_def", "0|ab|3|3|today"}});
}

// These cases combine features as daily work does: nested functions, grouping by an expression,
// subqueries with ALL and ANY, paging and window functions. They rest on the eight sample
// employees, so a change to that data alters most of the sums, ranks and name lists here.
TEST_F(OracleTest, MoreEverydayQueries) {
  // BETWEEN 'A' AND 'C' leaves out CLARK, since a longer text sorts after its own beginning. Only
  // 300 and 500 are set in comm, so the average over eight rows with NVL is 800 / 8, or 100;
  // without NVL it would be 400. The window over two rows in department 20 gives 800, then 800 +
  // 2975 = 3775, then 2975 + 3000 = 5975. WHERE is applied before window functions, so LAG finds
  // no row before CLARK and uses its default dash. Rounding a date to the month goes up from the
  // 16th.
  Check({{"SELECT UPPER(ename) || ', ' || INITCAP(job), SUBSTR(ename, 1, 1) || LOWER(SUBSTR(ename, 2)) FROM emp"
          " WHERE empno = 7839", "KING, President|King"},
         {"SELECT REPLACE(job, 'MAN', 'PERSON'), RPAD(ename, 8, '.') || sal, CONCAT(CONCAT(ename, ' is '), job) FROM emp"
          " WHERE empno = 7499", "SALESPERSON|ALLEN...1600|ALLEN is SALESMAN"},
         {"SELECT ename FROM emp WHERE ename BETWEEN 'A' AND 'C' ORDER BY 1", "ALLEN;BLAKE"},
         // binary order: capitals before small letters
         {"SELECT x FROM (SELECT 'b' x FROM dual UNION ALL SELECT 'B' FROM dual UNION ALL SELECT 'a' FROM dual) ORDER BY x",
          "B;a;b"},
         {"SELECT COUNT(DISTINCT job), COUNT(ALL job), MAX(ename), MIN(job), SUM(DISTINCT deptno) FROM emp",
          "5|8|WARD|ANALYST|60"},
         {"SELECT AVG(NVL(comm, 0)), ROUND(AVG(sal)) FROM emp", "100|2491"},
         {"SELECT -7 / 2, TRUNC(-7 / 2), MOD(-7, 2), ROUND(12345.6789, 2), ROUND(12345.6789, -3) FROM dual",
          "-3.5|-3|-1|12345.68|12000"},
         {"SELECT 1e3, 1.5e2, TO_NUMBER('1e3'), TO_CHAR(1/4, '0.999') FROM dual", "1000|150|1000| 0.250"},
         {"SELECT TO_CHAR(0.000001), TO_CHAR(1e20), TO_CHAR(123456789), TO_CHAR(-0.001) FROM dual",
          ".000001|100000000000000000000|123456789|-.001"},
         {"SELECT TO_CHAR(TRUNC(DATE '2020-03-15', 'MONTH'), 'YYYY-MM-DD'), TO_CHAR(TRUNC(DATE '2020-03-15', 'MON'), 'YYYY-MM-DD'),"
          " TO_CHAR(TRUNC(DATE '2020-03-15', 'YEAR'), 'YYYY-MM-DD'), TO_CHAR(ROUND(DATE '2020-03-16', 'MONTH'), 'YYYY-MM-DD')"
          " FROM dual", "2020-03-01|2020-03-01|2020-01-01|2020-04-01"},
         {"SELECT DATE '2020-03-01' - DATE '2020-02-01', (TO_DATE('2020-01-01 12:00', 'YYYY-MM-DD HH24:MI') - DATE '2020-01-01') * 24,"
          " TO_CHAR(DATE '2020-01-01' + 0.5 / 24, 'HH24:MI'), ROUND(MONTHS_BETWEEN(DATE '2020-12-31', DATE '2020-01-01'), 4)"
          " FROM dual", "29|12|00:30|11.9677"},
         {"SELECT CASE WHEN sal > 3000 THEN 'A' WHEN sal > 2000 THEN 'B' ELSE 'C' END g, COUNT(*) FROM emp"
          " GROUP BY CASE WHEN sal > 3000 THEN 'A' WHEN sal > 2000 THEN 'B' ELSE 'C' END ORDER BY 1", "A|1;B|4;C|3"},
         {"SELECT ename FROM emp WHERE sal > ALL (SELECT sal FROM emp WHERE deptno = 30) ORDER BY 1", "JONES;KING;SCOTT"},
         {"SELECT ename FROM emp WHERE sal = ANY (1250, 1600) ORDER BY 1", "ALLEN;WARD"},
         {"SELECT ename, sal FROM emp ORDER BY sal DESC, ename OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY", "SCOTT|3000;JONES|2975"},
         {"SELECT ename, SUM(sal) OVER (ORDER BY sal ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM emp WHERE deptno = 20"
          " ORDER BY sal", "SMITH|800;JONES|3775;SCOTT|5975"},
         {"SELECT ename, RANK() OVER (ORDER BY deptno), LAG(ename, 1, '-') OVER (ORDER BY empno) FROM emp WHERE deptno = 10"
          " ORDER BY empno", "CLARK|1|-;KING|1|CLARK"},
         {"SELECT ROUND(PERCENT_RANK() OVER (ORDER BY sal), 2), ROUND(CUME_DIST() OVER (ORDER BY sal), 2) FROM emp"
          " WHERE deptno = 30 ORDER BY sal", "0|.33;.5|.67;1|1"}});
}

// What a schema browser asks of the dictionary about the sample tables.
TEST_F(OracleTest, MoreSchemaBrowserQueries) {
  // One object of each further kind is added to the sample tables before the dictionary is asked.
  // The line breaks in the procedure matter, because its source is stored line by line and the
  // third line is looked up later.
  Exec({"CREATE SEQUENCE s_browse", "CREATE INDEX ix_emp_dept ON emp (deptno)",
        "CREATE OR REPLACE PROCEDURE p_browse IS\nBEGIN\n  NULL;\nEND;"});
  // The three indexes are the one created above and those behind the keys of the two sample
  // tables. A foreign key names the constraint it refers to, not a table, so finding DEPT takes a
  // join of user_constraints with itself through r_constraint_name. A sequence not yet used shows
  // its first value as last_number. The source line keeps its line break, and the semicolon in
  // that answer belongs to the text and does not part rows.
  Check({{"SELECT table_name FROM user_tables ORDER BY 1", "DEPT;EMP"},
         {"SELECT object_type, COUNT(*) FROM user_objects GROUP BY object_type ORDER BY 1",
          "INDEX|3;PROCEDURE|1;SEQUENCE|1;TABLE|2"},
         {"SELECT column_name, nullable FROM user_tab_columns WHERE table_name = 'EMP' ORDER BY column_id",
          "EMPNO|N;ENAME|Y;JOB|Y;MGR|Y;HIREDATE|Y;SAL|Y;COMM|Y;DEPTNO|Y"},
         {"SELECT c.constraint_type, cc.column_name FROM user_constraints c JOIN user_cons_columns cc"
          " ON cc.constraint_name = c.constraint_name WHERE c.table_name = 'EMP' ORDER BY 1", "P|EMPNO;R|DEPTNO"},
         {"SELECT r.table_name FROM user_constraints c JOIN user_constraints r ON r.constraint_name = c.r_constraint_name"
          " WHERE c.table_name = 'EMP' AND c.constraint_type = 'R'", "DEPT"},
         {"SELECT index_name, uniqueness FROM user_indexes WHERE table_name = 'EMP' AND index_name = 'IX_EMP_DEPT'",
          "IX_EMP_DEPT|NONUNIQUE"},
         {"SELECT min_value, increment_by, last_number FROM user_sequences WHERE sequence_name = 'S_BROWSE'", "1|1|1"},
         {"SELECT status FROM user_objects WHERE object_name = 'P_BROWSE'", "VALID"},
         {"SELECT line, text FROM user_source WHERE name = 'P_BROWSE' AND line = 3", "3|  NULL;\n"},
         {"SELECT COUNT(*) FROM all_tables WHERE owner = USER", "2"}});
}

// Values of one type used where another is expected convert as on the server.
TEST_F(OracleTest, MoreImplicitConversions) {
  // An operator decides the conversion: || turns numbers to text, so 5 || 5 is 55, while * turns
  // text to numbers, so '5' * '5' is 25. Text compared with a DATE column becomes a date, and a
  // four-digit year is accepted although the session prints two. In department 10 comm is NULL
  // throughout, so MAX gives NULL and NVL makes it 0. A format with too few decimals rounds: 0.5
  // under '9' is 1 and 1234.5 under '9999' is 1235. SYSDATE has one value within a statement, so
  // its difference is 0.
  Check({{"SELECT COUNT(*) FROM emp WHERE hiredate = '17-NOV-1981'", "1"},
         {"SELECT LPAD(sal, 6), ROUND(1234.5678, 1) || '', TRUNC(123.456) || 'x', 5 || 5 FROM emp WHERE empno = 7839",
          "  5000|1234.6|123x|55"},
         {"SELECT 1 + '1', '5' * '5', '  12  ' + 0, ABS(-0), CEIL(SYSDATE - SYSDATE) FROM dual", "2|25|12|0|0"},
         {"SELECT COUNT(*) FROM emp WHERE comm > 0 OR comm IS NULL", "8"},
         {"SELECT NVL(MAX(comm), 0), DECODE(SIGN(MAX(sal) - 3000), 1, 'high', 0, 'eq', 'low') FROM emp WHERE deptno = 10",
          "0|high"},
         {"SELECT GREATEST(sal, 3000), ADD_MONTHS(hiredate, 6), NEXT_DAY(hiredate, 'FRIDAY') FROM emp WHERE empno = 7839",
          "5000|1982-05-17 00:00:00|1981-11-20 00:00:00"},
         {"SELECT TO_CHAR(hiredate, 'Dy DD-Mon-YYYY'), TO_CHAR(hiredate, 'DS'), TO_CHAR(hiredate, 'DL') FROM emp"
          " WHERE empno = 7839", "Tue 17-Nov-1981|11/17/1981|Tuesday, November 17, 1981"},
         {"SELECT TO_CHAR(12345.678, 'FM99G999D00'), TO_CHAR(0, '9'), TO_CHAR(0.5, '9'), TO_CHAR(1234.5, '9999') FROM dual",
          "12,345.68| 0| 1| 1235"},
         {"SELECT ename FROM emp WHERE empno IN ('7839', 7788) ORDER BY 1", "KING;SCOTT"},
         {"SELECT COUNT(*) FROM emp WHERE TO_CHAR(empno) LIKE '77%'", "2"},
         {"SELECT SUM(sal) / COUNT(*) - AVG(sal) FROM emp", "0"}});
}

// Everyday changes and what a query sees after them.
TEST_F(OracleTest, MoreEverydayChanges) {
  // Every case builds on the ones before it, so none can be moved or left out alone. Copying
  // department 10 twice gives CLARK, KING and small-letter twins numbered one higher; deleting
  // Clark's twin leaves three rows. King's twin has no hiredate, so it starts from 31 January 2000
  // and a month later is 29 February. NUMBER(7,2) has room for five digits before the point:
  // 123456.789 is refused and changes nothing, while 12345.678 is rounded to 12345.68. That salary
  // then makes CLARK the one row the DELETE takes.
  Check({{"CREATE TABLE emp_copy (empno NUMBER(4), ename VARCHAR2(10), hiredate DATE, sal NUMBER(7,2), comm NUMBER(7,2))", ""},
         {"INSERT INTO emp_copy SELECT empno, ename, hiredate, sal, comm FROM emp WHERE deptno = 10", ""},
         {"INSERT INTO emp_copy (empno, ename, sal) SELECT empno + 1, LOWER(ename), sal / 2 FROM emp WHERE deptno = 10", ""},
         {"UPDATE emp_copy c SET sal = (SELECT MAX(sal) FROM emp e WHERE e.deptno = 20) WHERE ename = 'king'", ""},
         {"DELETE FROM emp_copy WHERE empno IN (SELECT empno + 1 FROM emp WHERE ename = 'CLARK')", ""},
         {"SELECT ename, sal FROM emp_copy ORDER BY empno", "CLARK|2450;KING|5000;king|3000"},
         {"UPDATE emp_copy SET comm = NVL(comm, 0) + 100, hiredate = ADD_MONTHS(NVL(hiredate, DATE '2000-01-31'), 1)", ""},
         {"SELECT ename, comm, TO_CHAR(hiredate, 'YYYY-MM-DD') FROM emp_copy ORDER BY empno",
          "CLARK|100|1981-07-09;KING|100|1981-12-17;king|100|2000-02-29"},
         {"UPDATE emp_copy SET sal = sal * 1.1 WHERE ename = 'CLARK'", ""},
         {"SELECT sal FROM emp_copy WHERE ename = 'CLARK'", "2695"},
         {"UPDATE emp_copy SET sal = 123456.789 WHERE ename = 'CLARK'", "ORA-01438"},
         {"UPDATE emp_copy SET sal = 12345.678 WHERE ename = 'CLARK'", ""},
         {"SELECT sal FROM emp_copy WHERE ename = 'CLARK'", "12345.68"},
         {"DELETE emp_copy WHERE sal > 10000", ""},
         {"SELECT COUNT(*) FROM emp_copy", "2"},
         {"TRUNCATE TABLE emp_copy", ""},
         {"SELECT COUNT(*) FROM emp_copy", "0"}});
}

}  // namespace
