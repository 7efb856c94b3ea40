# The lean program (MIRQA_LEAN, the `lean` preset, used by the package and
# the benchmarks): the C++ runtime linked in, the code nothing calls left
# out, and the functions a headless start runs placed side by side. The
# everyday build links plainly.
#
# Part one, before the layers are compiled: a function can be dropped or
# placed only when it has a section of its own. Part two, mirqa_link_lean(),
# is the program's link.
set(MIRQA_LEAN_PROGRAM OFF)
set(MIRQA_ORDERED_START OFF)
if(MIRQA_LEAN)
  if(MIRQA_SANITIZE OR MIRQA_FUZZ OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(STATUS "MIRQA_LEAN needs GCC and no sanitizers: the program is linked plainly")
  else()
    set(MIRQA_LEAN_PROGRAM ON)
    add_compile_options(-ffunction-sections)
  endif()
endif()
if(MIRQA_LEAN_PROGRAM)
  # The start's functions are found by running the program under callgrind,
  # and placed by lld.
  include(CheckLinkerFlag)
  find_program(MIRQA_LLD NAMES ld.lld)
  find_program(MIRQA_VALGRIND NAMES valgrind)
  find_package(Python3 COMPONENTS Interpreter)
  if(MIRQA_LLD)
    get_filename_component(MIRQA_LLD_DIR "${MIRQA_LLD}" DIRECTORY)
    set(MIRQA_LINKER_OPTIONS -fuse-ld=lld -B${MIRQA_LLD_DIR}/)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${MIRQA_LINKER_OPTIONS})
    check_linker_flag(CXX "-fuse-ld=lld" MIRQA_HAVE_LLD)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
  endif()
  if(MIRQA_HAVE_LLD AND MIRQA_VALGRIND AND Python3_Interpreter_FOUND)
    set(MIRQA_ORDERED_START ON)
  else()
    message(STATUS "lld or valgrind not found (Debian: apt-get install lld valgrind): the program's start is not ordered")
  endif()
endif()
set(MIRQA_START_ORDER_FILE ${CMAKE_BINARY_DIR}/start_order.txt)

# A light start: the C++ runtime is linked in. Loading libstdc++.so and
# relocating against it cost a headless run about half a millisecond and
# 1.4 MB of resident pages, for the few hundred kilobytes of it the program
# uses (--gc-sections keeps only those). zlib and terminfo stay shared
# libraries, as Debian wants them (both opened at run time).
#
# A headless start runs about four hundred of the program's three thousand
# functions, but the kernel maps a program's pages in blocks of sixteen
# around each one touched: scattered, those functions make nearly the whole
# program resident. The same program linked without an order runs once with
# an empty key script under callgrind; the functions it ran are listed
# (cmake/start_order.py) and lld places them at the front of the code.
function(mirqa_link_lean program main_source)
  if(NOT MIRQA_LEAN_PROGRAM)
    return()
  endif()
  set(lean_options -static-libstdc++ -static-libgcc -Wl,--gc-sections -Wl,--as-needed -Wl,-O1)
  target_link_options(${program} PRIVATE ${lean_options})
  if(NOT MIRQA_ORDERED_START)
    return()
  endif()
  set(unordered ${program}_unordered)
  add_executable(${unordered} ${main_source})
  get_target_property(libraries ${program} LINK_LIBRARIES)
  target_link_libraries(${unordered} PRIVATE ${libraries})
  target_link_options(${unordered} PRIVATE ${lean_options} ${MIRQA_LINKER_OPTIONS})
  add_custom_command(OUTPUT ${MIRQA_START_ORDER_FILE}
                     COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/start_order.py
                             $<TARGET_FILE:${unordered}> ${MIRQA_START_ORDER_FILE}
                     DEPENDS ${unordered} ${CMAKE_SOURCE_DIR}/cmake/start_order.py
                     COMMENT "Listing the functions a headless start runs" VERBATIM)
  add_custom_target(${program}_start_order DEPENDS ${MIRQA_START_ORDER_FILE})
  add_dependencies(${program} ${program}_start_order)
  target_link_options(${program} PRIVATE ${MIRQA_LINKER_OPTIONS} -Wl,--symbol-ordering-file=${MIRQA_START_ORDER_FILE}
                      -Wl,--no-warn-symbol-ordering)
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${MIRQA_START_ORDER_FILE})
endfunction()
