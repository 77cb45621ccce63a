# Grammar sources filled from the dialects' token data files.
#
#   tidewell_grammar_source(<out-var> TEMPLATE <grammar.y.in> OUTPUT <name.y> DEFS <file.def>...)
#
# Writes <build>/formatter/grammars/<name.y> from the template, replacing the marker lines
# "/* @TOKENS@ */" and "/* @NONRESERVED@ */" (see lz_tokgen.cpp), and sets <out-var> to its
# path for the bison step. Dialect fragments are read before the engine's, so a caller
# includes this file itself:  include(${CMAKE_CURRENT_LIST_DIR}/../../model/tokgen/TokGen.cmake)
include_guard(GLOBAL)

if(NOT TARGET lz_tokgen)
  add_executable(lz_tokgen ${CMAKE_CURRENT_LIST_DIR}/lz_tokgen.cpp)
  target_compile_features(lz_tokgen PRIVATE cxx_std_20)
  quillet_warnings(lz_tokgen)
  # A build tool, not a deliverable: keep it out of bin/.
  set_target_properties(lz_tokgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endif()
if(NOT TARGET lz_reduce_in_place)
  add_executable(lz_reduce_in_place ${CMAKE_CURRENT_LIST_DIR}/lz_reduce_in_place.cpp ${CMAKE_CURRENT_LIST_DIR}/ReduceInPlace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PassThroughStates.cpp ${CMAKE_CURRENT_LIST_DIR}/PushedValue.cpp)
  target_compile_features(lz_reduce_in_place PRIVATE cxx_std_20)
  quillet_warnings(lz_reduce_in_place)
  set_target_properties(lz_reduce_in_place PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endif()

function(tidewell_grammar_source out_var)
  cmake_parse_arguments(G "" "TEMPLATE;OUTPUT" "DEFS" ${ARGN})
  set(_shared ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../TokenCodes.def)
  set(_dir ${CMAKE_BINARY_DIR}/formatter/grammars)
  file(MAKE_DIRECTORY ${_dir})
  set(_out ${_dir}/${G_OUTPUT})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND lz_tokgen ${G_TEMPLATE} ${_out} ${_shared} ${G_DEFS}
    DEPENDS lz_tokgen ${G_TEMPLATE} ${_shared} ${G_DEFS}
    COMMENT "Filling grammar ${G_OUTPUT} with its token table"
    VERBATIM)
  set(${out_var} ${_out} PARENT_SCOPE)
endfunction()

#   tidewell_bison_parser(<out-var> GRAMMAR <name.y> OUTPUT <name.cpp> GLUE <glue.inc> COMMENT <text>)
#
# Runs bison on a filled grammar into <build>/formatter/grammars/<name.cpp> (a C++ pure push
# parser; any conflict fails the build) and sets <out-var> to its path. The parser source is
# rebuilt when the dialect's glue or the engine's GrammarGlue.inc changes. A parser with the
# look-ahead check is then adjusted by KeepLookaheadAnswers.cmake (its pushes reuse the
# answers of earlier checks), and lz_reduce_in_place (ReduceInPlace.h) leaves out the value copies of reductions
# that give the stack slot back what it held and lets the parser pass through the states whose
# only move is a one-symbol rule without an action (PassThroughStates.h) and reads a pushed
# token's value where the caller holds it (PushedValue.h). Last, KeepStackLimit.cmake keeps the
# end of the parse stack in a local of a push.
function(tidewell_bison_parser out_var)
  cmake_parse_arguments(P "" "GRAMMAR;OUTPUT;GLUE;COMMENT" "" ${ARGN})
  find_package(BISON 3.8 REQUIRED)
  set(_out ${CMAKE_BINARY_DIR}/formatter/grammars/${P_OUTPUT})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${BISON_EXECUTABLE} -Wall -Werror=conflicts-sr -Werror=conflicts-rr -o ${_out} ${P_GRAMMAR}
    COMMAND ${CMAKE_COMMAND} -DPARSER=${_out} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KeepLookaheadAnswers.cmake
    COMMAND lz_reduce_in_place ${_out}
    COMMAND ${CMAKE_COMMAND} -DPARSER=${_out} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KeepStackLimit.cmake
    DEPENDS ${P_GRAMMAR} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KeepLookaheadAnswers.cmake
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KeepStackLimit.cmake ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ExpectOnce.cmake
            lz_reduce_in_place
    COMMENT "${P_COMMENT}"
    VERBATIM)
  set_source_files_properties(${_out} PROPERTIES
    OBJECT_DEPENDS "${P_GLUE};${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../GrammarGlue.inc")
  set(${out_var} ${_out} PARENT_SCOPE)
endfunction()
