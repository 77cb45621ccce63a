# cmake -DPARSER=<parser.cpp> -P KeepLookaheadAnswers.cmake
#
# Run on a push parser that bison made with "parse.lac full", right after bison. Before its
# first reduction for a token, a push runs the generator's look-ahead check (yy_lac) on the
# parse stack; this step makes it ask yy_lac_remembered (model/GrammarGlue.inc) instead, which
# gives the same answer, from the answers kept for the same token on the same top states when
# there is one (model/LookaheadAnswers.h). The checks of the error report are left as they are.
# A parser without the look-ahead check is left as it is; one whose text differs from what
# this step expects stops the build.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectOnce.cmake)
file(READ "${PARSER}" text)
string(FIND "${text}" "\nyy_lac (" lac)
if(lac EQUAL -1)
  return()
endif()
set(check "switch (yy_lac (yyesa, &yyes, &yyes_capacity, yyssp, yytoken))")
set(entry "int\nyypush_parse (yypstate *yyps,")
lz_expect_once("${text}" check entry)
# The declaration names no parameter: here the names of the parse state's fields are macros.
string(REPLACE "${entry}" "template <class P>
static int yy_lac_remembered (P *, yy_state_t *, yy_state_t **, YYPTRDIFF_T *, yy_state_t *,
                              yy_state_t *, yysymbol_kind_t);

${entry}" text "${text}")
string(REPLACE "${check}"
  "switch (yy_lac_remembered (parser, yyesa, &yyes, &yyes_capacity, yyss, yyssp, yytoken))"
  text "${text}")
file(WRITE "${PARSER}" "${text}")
