# Helpers that give every library, test program and benchmark the same shape.

# Unity (jumbo) builds: each compile takes a batch of a target's sources, so the precompiled
# header's load and the shared headers' templates are paid once a batch instead of once a file,
# which is most of a cold build's time on two cores. Turn it off to find a file's own errors.
option(FX_UNITY_BUILD "Compile each library's and test program's sources in batches" ON)
set(FX_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")

function(fx_use_unity_build name)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${FX_UNITY_BUILD}
                                           UNITY_BUILD_BATCH_SIZE ${FX_UNITY_BATCH_SIZE})
  if(FX_UNITY_BUILD)
    # GCC warns of a type from an anonymous namespace used as a base only outside the main file,
    # which a batch makes of every source; the tests' fixtures are such types.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# fx_add_library(<name> SOURCES ... [PUBLIC_LINKS ...] [PRIVATE_LINKS ...] [PCH <header>])
# A static library rooted at the source tree, so includes read "platform/Archive.h".
function(fx_add_library name)
  cmake_parse_arguments(ARG "" "PCH" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  set(pch ${ARG_PCH})
  if(NOT pch)
    set(pch ${CMAKE_SOURCE_DIR}/cmake/pch/core.h)
  endif()
  # Making the header takes about as long as three batches save by reading it, so a library of
  # a few batches compiles faster without one.
  list(LENGTH ARG_SOURCES source_count)
  math(EXPR pch_min_sources "${FX_UNITY_BATCH_SIZE} * 3")
  if(NOT FX_UNITY_BUILD OR source_count GREATER pch_min_sources)
    target_precompile_headers(${name} PRIVATE ${pch})
  endif()
  fx_use_unity_build(${name})
endfunction()

# One precompiled header for every test program (GoogleTest, Qt, the standard library). Every test
# program links the same Qt modules, so its macros match the header's and the header is used.
set(FX_TEST_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets)
add_library(fx_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/test_pch.cpp)
target_link_libraries(fx_test_pch PUBLIC GTest::gtest GTest::gmock ${FX_TEST_QT_LIBS})
target_precompile_headers(fx_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/test.h)

# The main of every test program, compiled once for all of them.
add_library(fx_test_main OBJECT ${CMAKE_SOURCE_DIR}/tests/common/TestMain.cpp)
target_include_directories(fx_test_main PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(fx_test_main PUBLIC GTest::gtest ${FX_TEST_QT_LIBS})
target_precompile_headers(fx_test_main REUSE_FROM fx_test_pch)

# fx_add_test(<name> SOURCES ... LIBS ... REGISTER <fn>... [APP core|gui|widgets] [QPA offscreen|xcb])
# A GoogleTest program whose main isolates HOME and XDG folders, starts the Qt application
# object and calls the class registrations of the libraries it links.
function(fx_add_test name)
  cmake_parse_arguments(ARG "" "APP;QPA" "SOURCES;LIBS;REGISTER" ${ARGN})
  if(NOT ARG_APP)
    set(ARG_APP core)
  endif()
  if(NOT ARG_QPA)
    set(ARG_QPA offscreen)
  endif()
  set(decls "")
  set(calls "")
  foreach(fn IN LISTS ARG_REGISTER)
    string(APPEND decls "void ${fn}();\n")
    string(APPEND calls "    ${fn}();\n")
  endforeach()
  if(ARG_APP STREQUAL "widgets")
    set(app_include "#include <QtWidgets/QApplication>")
    set(app_class QApplication)
  elseif(ARG_APP STREQUAL "gui")
    set(app_include "#include <QtGui/QGuiApplication>")
    set(app_class QGuiApplication)
  else()
    set(app_include "#include <QtCore/QCoreApplication>")
    set(app_class QCoreApplication)
  endif()
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${name}_setup.cpp)
  file(CONFIGURE OUTPUT ${gen} CONTENT "// Generated: registrations and application object of ${name}.
#include <memory>
@app_include@
@decls@
void FxRegisterTestClasses()
{
@calls@}

std::unique_ptr<QCoreApplication> FxCreateTestApplication(int& argc, char** argv)
{
    return std::make_unique<@app_class@>(argc, argv);
}
" @ONLY)
  add_executable(${name} ${ARG_SOURCES} ${gen} $<TARGET_OBJECTS:fx_test_main>)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE FX_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                                             FX_BUILD_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ${FX_TEST_QT_LIBS})
  target_precompile_headers(${name} REUSE_FROM fx_test_pch)
  fx_use_unity_build(${name})
  # Solver threads wait at their barriers asleep, not spinning: ctest runs several threaded cases
  # on the cores at once, and spinning threads starve the ones they wait for.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${ARG_QPA}"
               ENVIRONMENT_MODIFICATION "OMP_WAIT_POLICY=set:PASSIVE")
endfunction()

# fx_add_bench(<name> SOURCES ... LIBS ...)
# A benchmark program that knows the build type and flags it is compiled with (bench/BuildInfo.h).
function(fx_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Qt6::Core)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  string(STRIP "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}" flags)
  target_compile_definitions(${name} PRIVATE "FX_BENCH_BUILD_TYPE=\"${CMAKE_BUILD_TYPE}\""
                                             "FX_BENCH_CXX_FLAGS=\"${flags}\"")
  set_property(GLOBAL APPEND PROPERTY FX_BENCHMARKS ${name})
endfunction()
