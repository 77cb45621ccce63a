# Precompiled headers, shared per kind of target.
#
# Most of a translation unit's compile time here is spent parsing the same Qt,
# GoogleTest and standard headers again (a test source of 200 lines reads about
# 160,000 lines of headers). Each kind of target reuses one precompiled header,
# built once by a small host target with the same flags:
#   qt_lib   Qt Widgets libraries and programs (position-independent, like the libraries)
#   qt_test  Qt Widgets test programs (GoogleTest as well)
#   qtcore_lib, qtcore_test  the same for targets that use Qt Core only
#   std_lib  the formatting library (C++ standard library only)
#   std_test its test programs
# GCC uses a precompiled header only when the flags that shape it (optimisation,
# PIC/PIE, macros it reads) agree, so each host is built like its users, and
# -Winvalid-pch reports any target where that does not hold.
#
# Test sources are compiled without optimisation: they are not what the tests
# measure, and the instrumented optimiser is the largest cost left. The code
# under test keeps the build type's flags.

set(QUILLET_PCH_HOST_SOURCE ${CMAKE_CURRENT_LIST_DIR}/PchHost.cpp)

set(QUILLET_PCH_STD
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <set> <stdexcept> <string>
  <string_view> <unordered_map> <utility> <vector>)
set(QUILLET_PCH_QTCORE
  <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QMap> <QObject> <QPointer> <QRegularExpression> <QString>
  <QStringList> <QTimer> <QVariant>)
set(QUILLET_PCH_QT
  <QAbstractScrollArea> <QAction> <QApplication> <QDialog> <QDir> <QFile> <QFileInfo> <QHash>
  <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMap> <QMessageBox> <QPainter> <QPointer>
  <QPushButton> <QRegularExpression> <QString> <QStringList> <QTimer> <QTreeWidget> <QVBoxLayout>
  <QVariant> <QWidget>)
set(QUILLET_PCH_TEST <gtest/gtest.h>)

# Compiler options of test programs' own sources.
set(QUILLET_TEST_SOURCE_OPTIONS -O0)

# Answers in out_var whether target links (directly or through our own static
# libraries) anything whose name matches pattern.
function(_quillet_links_matching target pattern out_var)
  set(_seen "")
  set(_todo ${target})
  set(_found FALSE)
  while(_todo AND NOT _found)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t MATCHES "${pattern}")
      set(_found TRUE)
      break()
    endif()
    if(TARGET ${_t})
      get_target_property(_imported ${_t} IMPORTED)
      if(_imported)
        continue()
      endif()
      get_target_property(_libs ${_t} LINK_LIBRARIES)
      get_target_property(_ilibs ${_t} INTERFACE_LINK_LIBRARIES)
      foreach(_l IN LISTS _libs _ilibs)
        if(_l AND NOT _l MATCHES "-NOTFOUND$" AND NOT _l MATCHES "^\\$<")
          list(APPEND _todo ${_l})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out_var} ${_found} PARENT_SCOPE)
endfunction()

function(_quillet_pch_host kind)
  set(_host quillet_pch_${kind})
  if(TARGET ${_host})
    return()
  endif()
  if(kind MATCHES "_test$")
    # Test programs are executables (PIE): so is their host.
    add_executable(${_host} ${QUILLET_PCH_HOST_SOURCE})
  else()
    add_library(${_host} OBJECT ${QUILLET_PCH_HOST_SOURCE})
  endif()
  set(_headers ${QUILLET_PCH_STD})
  if(kind MATCHES "^qt_")
    # Only the modules every user has: GCC refuses a precompiled header made
    # with a macro (such as QT_NETWORK_LIB) that the user does not define.
    target_link_libraries(${_host} PRIVATE Qt6::Widgets)
    list(APPEND _headers ${QUILLET_PCH_QTCORE} ${QUILLET_PCH_QT})
  elseif(kind MATCHES "^qtcore_")
    target_link_libraries(${_host} PRIVATE Qt6::Core)
    list(APPEND _headers ${QUILLET_PCH_QTCORE})
  endif()
  if(kind STREQUAL "std_lib")
    # The formatting library is compiled without semantic interposition (formatter/CMakeLists.txt);
    # GCC takes that option from the precompiled header, so the host sets it as well.
    target_compile_options(${_host} PRIVATE -fno-semantic-interposition)
  endif()
  if(kind MATCHES "_test$")
    if(NOT TARGET GTest::gtest)
      find_package(GTest REQUIRED)
    endif()
    target_link_libraries(${_host} PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(${_host} PRIVATE ${QUILLET_TEST_SOURCE_OPTIONS})
    list(APPEND _headers ${QUILLET_PCH_TEST})
  endif()
  list(TRANSFORM _headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
  target_precompile_headers(${_host} PRIVATE ${_headers})
endfunction()

function(_quillet_collect_targets dir out_var)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    _quillet_collect_targets(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out_var} ${_targets} PARENT_SCOPE)
endfunction()

# Gives every C++ target of the tree its kind's precompiled header; test
# programs also get their compile options. Called once, after all targets exist.
function(quillet_apply_precompiled_headers)
  _quillet_collect_targets(${PROJECT_SOURCE_DIR} _all)
  foreach(_t IN LISTS _all)
    if(_t MATCHES "^quillet_pch_")
      continue()
    endif()
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(_pch ${_t} PRECOMPILE_HEADERS)
    get_target_property(_reuse ${_t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(_pch OR _reuse)
      continue()
    endif()
    _quillet_links_matching(${_t} "^(GTest::|quillet_gui_test_main$)" _is_test)
    _quillet_links_matching(${_t} "^Qt6::Widgets$" _is_qt)
    _quillet_links_matching(${_t} "^Qt6::" _is_qtcore)
    if(_type STREQUAL "EXECUTABLE" AND NOT _is_qtcore AND NOT _is_test)
      # Plain programs without Qt (build tools, formatting benchmarks) are
      # compiled as PIE, unlike the library host; they are few and small.
      continue()
    endif()
    if(_is_qt)
      set(_kind qt)
    elseif(_is_qtcore)
      set(_kind qtcore)
    else()
      set(_kind std)
    endif()
    if(_is_test AND _type STREQUAL "EXECUTABLE")
      string(APPEND _kind _test)
      target_compile_options(${_t} PRIVATE ${QUILLET_TEST_SOURCE_OPTIONS})
      get_target_property(_separate ${_t} QUILLET_SEPARATE_SOURCES)
      if(QUILLET_UNITY_TESTS AND NOT _separate)
        # A test source is mostly the headers it reads (Qt, GoogleTest, the code
        # under test); compiling a program's sources a few at a time reads them
        # once per batch instead of once per source. A program whose sources
        # define many helpers of the same name sets QUILLET_SEPARATE_SOURCES.
        set_target_properties(${_t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
      endif()
    else()
      string(APPEND _kind _lib)
    endif()
    _quillet_pch_host(${_kind})
    target_precompile_headers(${_t} REUSE_FROM quillet_pch_${_kind})
    target_compile_options(${_t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)
  endforeach()
endfunction()
