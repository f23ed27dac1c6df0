# Adds every direct subfolder of `parent` that has a CMakeLists.txt.
function(korva_add_subdirectories parent)
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*)
  list(SORT _children)
  foreach(child ${_children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# One static library per folder: every .cpp of the folder (not its subfolders).
function(korva_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(_sources)
    add_library(${name} STATIC ${_sources} ${_headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder whose units are still to come links as nothing.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  # A top folder (edoc/, cattle/, ...) names a group library in KORVA_GROUP that carries every folder
  # library below it, so that the modules link the group and never a list of folders.
  if(KORVA_GROUP AND TARGET ${KORVA_GROUP})
    target_link_libraries(${KORVA_GROUP} INTERFACE ${name})
  endif()
endfunction()

# A group library for a top folder and its subfolders (see korva_folder_library).
macro(korva_group name)
  add_library(${name} INTERFACE)
  set(KORVA_GROUP ${name})
endmacro()

# One test program per test folder; each gtest case becomes one ctest test. The programs' own code is
# compiled without optimisation: at -O2 it took a third of the tree's compile time, while what the tests
# exercise is the libraries' code, which keeps the build's optimisation.
set(KORVA_TEST_OPTIMISATION -O0 CACHE STRING "Optimisation of the test programs' own units")
function(korva_folder_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_compile_options(${name} PRIVATE ${KORVA_TEST_OPTIMISATION})
  target_link_libraries(${name} PRIVATE korva_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVA_DB_SYNCHRONOUS=OFF;KORVA_SETTINGS_FILE=${CMAKE_BINARY_DIR}/test-settings.ini")
endfunction()
