# Shared by the text steps run on a generated parser (cmake -P): each step rewrites fragments of
# bison's output it expects to find exactly once, and a parser whose text differs stops the build
# rather than being adjusted in the wrong place.
#
# lz_expect_once(<text> <fragment variable>...): FATAL_ERROR unless each fragment stands exactly
# once in <text>; PARSER names the file in the message.
function(lz_expect_once text)
  foreach(part ${ARGN})
    string(REPLACE "${${part}}" "" rest "${text}")
    string(LENGTH "${text}" all)
    string(LENGTH "${rest}" left)
    string(LENGTH "${${part}}" one)
    math(EXPR times "(${all} - ${left}) / ${one}")
    if(NOT times EQUAL 1)
      message(FATAL_ERROR "${PARSER}: expected one \"${${part}}\", found ${times}")
    endif()
  endforeach()
endfunction()
