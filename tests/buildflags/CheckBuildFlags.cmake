# cmake -DCOMPILE_COMMANDS=<compile_commands.json> -DSOURCE=<file.cpp> -DBUILD_TYPE=<type>
#       -DTYPE_FLAGS=<CMAKE_CXX_FLAGS_<TYPE>> -P CheckBuildFlags.cmake
# Fails unless SOURCE is compiled with every flag of the build type and at its optimisation level.
# A build type without flags fails too: that is how an empty cache entry shows.

cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" text ${ARGV})
  message(FATAL_ERROR "${text}")
endfunction()

# The last -O option of a list, which is the one the compiler applies; empty when there is none.
function(last_optimisation_level out)
  set(level "")
  foreach(arg IN LISTS ARGN)
    if(arg MATCHES "^-O")
      set(level "${arg}")
    endif()
  endforeach()
  set(${out} "${level}" PARENT_SCOPE)
endfunction()

if(BUILD_TYPE STREQUAL "")
  fail("No build type: CMAKE_BUILD_TYPE is empty, so no build type's flags apply.")
endif()
string(TOUPPER "${BUILD_TYPE}" type_upper)
separate_arguments(type_flags UNIX_COMMAND "${TYPE_FLAGS}")
if(NOT type_flags)
  fail("CMAKE_CXX_FLAGS_${type_upper} is empty, so the ${BUILD_TYPE} build compiles without its flags. "
       "An empty cache entry of that name hides a value set with set(... CACHE ...): "
       "set the build type's flags as a plain variable.")
endif()
last_optimisation_level(type_level ${type_flags})
if(NOT type_upper STREQUAL "DEBUG" AND (type_level STREQUAL "" OR type_level STREQUAL "-O0"))
  fail("The ${BUILD_TYPE} build type does not optimise: its flags are '${TYPE_FLAGS}'.")
endif()

if(NOT EXISTS "${COMPILE_COMMANDS}")
  fail("${COMPILE_COMMANDS} does not exist: configure with CMAKE_EXPORT_COMPILE_COMMANDS ON.")
endif()
file(READ "${COMPILE_COMMANDS}" commands)
# Parsing the whole file once per entry is slow, so take out the one entry that names SOURCE:
# each entry is an object that starts on a line of its own.
string(FIND "${commands}" "\"file\": \"${SOURCE}\"" at)
if(at EQUAL -1)
  fail("${COMPILE_COMMANDS} has no compile command for ${SOURCE}.")
endif()
string(SUBSTRING "${commands}" 0 ${at} before)
string(FIND "${before}" "\n{" begin REVERSE)
string(SUBSTRING "${commands}" ${at} -1 after)
string(FIND "${after}" "\n}" end)
if(begin EQUAL -1 OR end EQUAL -1)
  fail("The compile command for ${SOURCE} in ${COMPILE_COMMANDS} is not an object of its own.")
endif()
math(EXPR begin "${begin} + 1")
math(EXPR length "${at} + ${end} + 2 - ${begin}")
string(SUBSTRING "${commands}" ${begin} ${length} entry)
string(JSON command ERROR_VARIABLE json_error GET "${entry}" command)
if(json_error)
  fail("The compile command for ${SOURCE} cannot be read: ${json_error}")
endif()
separate_arguments(arguments UNIX_COMMAND "${command}")

set(missing "")
foreach(flag IN LISTS type_flags)
  if(NOT flag IN_LIST arguments)
    list(APPEND missing "${flag}")
  endif()
endforeach()
if(missing)
  list(JOIN missing " " missing)
  fail("${SOURCE} is compiled without the ${BUILD_TYPE} flag(s) ${missing}:\n${command}")
endif()
last_optimisation_level(applied_level ${arguments})
if(NOT applied_level STREQUAL type_level)
  fail("${SOURCE} is compiled at '${applied_level}', not at the ${BUILD_TYPE} level '${type_level}':\n${command}")
endif()
message(STATUS "${SOURCE} is compiled with the ${BUILD_TYPE} flags: ${TYPE_FLAGS}")
