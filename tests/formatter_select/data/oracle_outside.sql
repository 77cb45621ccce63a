Queries whose forms the Oracle grammar does not take (newer syntax): each case below, separated
by a line "@@@@", must answer the not-valid form with the input unchanged.
This header, up to the first separator line, is not a case.
@@@@
select * from ticker match_recognize (
  partition by symbol order by tstamp
  measures strt.tstamp as start_tstamp
  pattern (strt down+ up+)
  define down as down.price < prev(down.price), up as up.price > prev(up.price))
@@@@
select 1
@@@@
select from
@@@@
select a from t where
@@@@
select a from t into x
@@@@
select * from emp where sal > 1000 group by deptno connect by prior empno = mgr
@@@@
select sum(amount) over (order by tx_date range between interval '30' day preceding and current row) from tx
@@@@
select e.* from emp versions between scn minvalue and maxvalue e
@@@@
select prior, exists from t
@@@@
select a from t where a = 1 and
