# cmake -DSOURCE_DIR=... -DVERSION=... -DGIT=... -DOUTPUT=... -P version_header.cmake
# Writes the version header; the commit is empty outside a git checkout of
# SOURCE_DIR itself (a tarball unpacked inside some other repository).
set(commit "")
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(NOT failed AND top STREQUAL source)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes ERROR_QUIET)
    if(commit AND changes)
      string(APPEND commit "-dirty")
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT [[
// Generated at build time by cmake/version_header.cmake.
#pragma once
#define MIRQA_VERSION "@VERSION@"
// The commit the program was built from, "" outside a git checkout.
#define MIRQA_GIT_COMMIT "@commit@"
]] @ONLY)
