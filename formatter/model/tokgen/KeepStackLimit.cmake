# cmake -DPARSER=<parser.cpp> -P KeepStackLimit.cmake
#
# Run on a bison push parser after lz_reduce_in_place. Each state a push enters (two or three on
# average) is checked against the end of the parse stack, which bison works out from the parse
# state's fields every time (yyss + yystacksize - 1). This step keeps that end in a local of the
# push, set when the push starts and again where the stack grows, the only place where yyss or
# yystacksize change; the check after the growth stays bison's, and so does every answer. A
# parser already adjusted is left as it is; one whose text differs from what this step expects
# stops the build.

# The fragments of this folder are read when the build is configured too: without a parser given,
# there is nothing to do.
if(NOT PARSER)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/ExpectOnce.cmake)
file(READ "${PARSER}" text)
set(done "/* the end of the stack kept in a local */")
string(FIND "${text}" "${done}" already)
if(NOT already EQUAL -1)
  return()
endif()
set(decl "  int yylen = 0;\n")
set(check "  if (yyss + yystacksize - 1 <= yyssp)\n#if")
set(grown "      yyssp = yyss + yysize - 1;\n      yyvsp = yyvs + yysize - 1;\n")
lz_expect_once("${text}" decl check grown)
string(REPLACE "${decl}" "${decl}  ${done}\n  yy_state_t *yylz_stack_end = yyss + yystacksize - 1;\n" text "${text}")
string(REPLACE "${check}" "  if (yylz_stack_end <= yyssp)\n#if" text "${text}")
string(REPLACE "${grown}" "${grown}      yylz_stack_end = yyss + yystacksize - 1;\n" text "${text}")
file(WRITE "${PARSER}" "${text}")
