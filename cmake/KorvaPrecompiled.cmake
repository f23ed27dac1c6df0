# Precompiled headers: Qt, the standard library, GoogleTest and the platform's most included headers are
# parsed once per build instead of once per unit. Four headers cover every target:
#   korva_pch_core     libraries on Qt Core alone (platform/db, platform/dbroutines, platform/net, ...);
#   korva_pch_widgets  libraries and modules on Qt Widgets;
#   korva_pch_tests    the test programs (position-independent executables, unoptimised);
#   korva_pch_bench    the benchmark programs (the same headers, optimised as the libraries are).
# Each is compiled once in a small object library and reused by every target of its kind (REUSE_FROM). GCC
# takes a precompiled header only when the unit defines at least the macros it was made with and the same
# -fPIC/-fPIE, hence the kinds; -Winvalid-pch (CMake adds it) names any unit that falls back.
# KORVA_PCH=OFF builds without them, to check that every unit still includes what it uses.
option(KORVA_PCH "Precompile the common headers" ON)

set(_korva_pch_std <algorithm> <cmath> <functional> <map> <memory> <optional> <set> <stdexcept> <string>
    <utility> <vector>)
set(_korva_pch_qtcore <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
    <QObject> <QRegularExpression> <QSet> <QString> <QStringList> <QTemporaryDir> <QVariant>)
set(_korva_pch_qtwidgets <QApplication> <QBoxLayout> <QCheckBox> <QColor> <QComboBox> <QGridLayout>
    <QHeaderView> <QImage> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTabWidget> <QTextEdit> <QWidget>)
# The platform's own headers that nearly every window includes and that seldom change. Named as includes
# (found through the tree's root on the include path), not as files: CMake writes a file's absolute path
# into the header it generates, and a path of the checkout in it would make every clone's precompiled
# header, and so every unit built on it, miss the compiler cache.
set(_korva_pch_platform <platform/db/query.h> <platform/db/database.h> <platform/db/data_source.h>
    <platform/ui/controls.h> <platform/ui/data_controls.h> <platform/ui/grids.h> <platform/ui/guard.h>
    <platform/ui/layout.h> <platform/ui/prompter.h>)

# An object library that only compiles its precompiled header (and one empty unit).
function(_korva_pch_anchor name)
  set(_empty ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${_empty})
    file(WRITE ${_empty} "// Compiles the precompiled header of ${name}.\n")
  endif()
  add_library(${name} OBJECT ${_empty})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  _korva_pch_preprocess(${name})
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER
                        "${PROJECT_SOURCE_DIR}/cmake/fresh-pch;${CMAKE_CXX_COMPILER_LAUNCHER}")
endfunction()

# With the compiler cache, the preprocessed unit names the precompiled header instead of repeating it,
# so that the cache hashes the header's binary and can store the unit (it stores none without this).
function(_korva_pch_preprocess target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endfunction()

# True when `target` reaches `wanted` through its link libraries, directly or through other targets.
function(_korva_links target wanted out)
  set(_seen)
  set(_todo ${target})
  set(_found FALSE)
  while(_todo AND NOT _found)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _seen ${_t})
    get_target_property(_type ${_t} TYPE)
    set(_libs)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_direct ${_t} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _libs ${_direct})
      endif()
    endif()
    get_target_property(_iface ${_t} INTERFACE_LINK_LIBRARIES)
    if(_iface)
      list(APPEND _libs ${_iface})
    endif()
    foreach(_l ${_libs})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
      if(_l STREQUAL wanted)
        set(_found TRUE)
        break()
      endif()
      if(TARGET ${_l})
        get_target_property(_alias ${_l} ALIASED_TARGET)
        if(_alias)
          set(_l ${_alias})
        endif()
        if(_l STREQUAL wanted)
          set(_found TRUE)
          break()
        endif()
        list(APPEND _todo ${_l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# Every target of a folder and its subfolders.
function(_korva_targets_below dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    _korva_targets_below(${_sub} _below)
    list(APPEND _targets ${_below})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Gives every C++ target of the tree the precompiled header of its kind; called once, after every folder.
function(korva_precompile_headers)
  if(NOT KORVA_PCH)
    return()
  endif()
  _korva_pch_anchor(korva_pch_core ${_korva_pch_std} ${_korva_pch_qtcore})
  target_link_libraries(korva_pch_core PRIVATE Qt6::Core)

  _korva_pch_anchor(korva_pch_widgets ${_korva_pch_std} ${_korva_pch_qtcore} ${_korva_pch_qtwidgets}
                    ${_korva_pch_platform})
  # Only the definitions every library on Qt Widgets has: a unit may define more, never fewer.
  target_link_libraries(korva_pch_widgets PRIVATE Qt6::Widgets)

  # Test programs are compiled without optimisation (see korva_folder_tests) and benchmarks with it, and GCC
  # takes a header only in a unit of the same optimisation: one header for each.
  foreach(_kind tests bench)
    _korva_pch_anchor(korva_pch_${_kind} ${_korva_pch_std} ${_korva_pch_qtcore} ${_korva_pch_qtwidgets}
                      ${_korva_pch_platform} <gtest/gtest.h> <tests/support/temp_database.h>)
    target_link_libraries(korva_pch_${_kind} PRIVATE Qt6::Widgets GTest::gtest)
    # Executables are compiled with -fPIE, and GCC refuses a header made with -fPIC for them.
    set_target_properties(korva_pch_${_kind} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(korva_pch_${_kind} PRIVATE -fPIE)
  endforeach()
  target_compile_options(korva_pch_tests PRIVATE ${KORVA_TEST_OPTIMISATION})

  _korva_targets_below(${PROJECT_SOURCE_DIR} _all)
  foreach(_t ${_all})
    if(_t MATCHES "^korva_pch_")
      continue()
    endif()
    get_target_property(_type ${_t} TYPE)
    set(_pch "")
    if(_type STREQUAL "EXECUTABLE")
      _korva_links(${_t} korva_test_support _tests)
      get_target_property(_dir ${_t} SOURCE_DIR)
      if(_tests AND _dir MATCHES "^${PROJECT_SOURCE_DIR}/bench(/|$)")
        set(_pch korva_pch_bench)
      elseif(_tests)
        set(_pch korva_pch_tests)
      endif()
    elseif(_type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      _korva_links(${_t} Qt6::Widgets _widgets)
      _korva_links(${_t} Qt6::Core _core)
      if(_widgets)
        set(_pch korva_pch_widgets)
      elseif(_core)
        set(_pch korva_pch_core)
      endif()
    endif()
    if(_pch)
      target_precompile_headers(${_t} REUSE_FROM ${_pch})
      _korva_pch_preprocess(${_t})
    endif()
  endforeach()
endfunction()
