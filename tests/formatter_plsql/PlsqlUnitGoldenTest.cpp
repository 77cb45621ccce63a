// Stored units formatted end to end through the library entry: types, subprograms, packages,
// triggers and object types.
#include <gtest/gtest.h>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"

namespace {

class PlsqlUnitGolden : public ::testing::TestWithParam<Golden> {};

}  // namespace

TEST_P(PlsqlUnitGolden, Formats) { ExpectGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Units, PlsqlUnitGolden,
    ::testing::Values(
        Golden{"RecordAndCollectionTypes",
               u"declare type r is record (id number, name varchar2(30) not null := 'x', created date default sysdate); "
               u"type t is table of r index by pls_integer; type n is table of varchar2(10) index by varchar2(30); "
               u"type v is varray(10) of number; begin null; end;",
               {},
               u""},
        Golden{"ProcedureWithEveryMode",
               u"create or replace procedure p(a number, b in number, c out number, d in out nocopy t_tab, "
               u"e in varchar2 default 'x', f date := sysdate) is v number; begin null; end p;",
               {},
               u""},
        Golden{"FunctionWithDefaults",
               u"create or replace function f(p_id in number, p_flag boolean default true) return varchar2 "
               u"deterministic is begin return null; end;",
               {},
               u""}),
    GoldenName);
