Queries whose forms the Oracle grammar does not take (newer syntax): each case below, separated
by a line "@@@@", must answer the not-valid form with the input unchanged.
This header, up to the first separator line, is not a case.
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
select prior, exists from t
@@@@
select a from t where a = 1 and
