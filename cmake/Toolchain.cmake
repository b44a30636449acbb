# Compiler, linker, cache and job pools shared by every target.

add_compile_options(-Wall -Wextra)

# The sanitizer build (`make asan-test`, in build-asan/): a read of freed memory or undefined
# behaviour stops the test that meets it instead of passing unseen.
option(FX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(FX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" FX_HAVE_LLD)
if(FX_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# ccache with the settings that let precompiled headers hit the cache.
find_program(FX_CCACHE ccache)
if(FX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(FX_CCACHE_LAUNCHER
      /usr/bin/env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      ${FX_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${FX_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${FX_CCACHE_LAUNCHER})
endif()

# Links and the few translation units with very heavy headers run in small pools to bound memory.
set_property(GLOBAL PROPERTY JOB_POOLS fx_link=2 fx_heavy=1)
set(CMAKE_JOB_POOL_LINK fx_link)
