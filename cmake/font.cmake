# The console's 8 x 16 glyphs are generated at build time from GNU Unifont
# (Debian package "unifont"): a small host tool reads the font's .hex file
# and writes the glyph table for code page 437. The table is a build output
# and never kept in the source tree.
set(MIRQA_UNIFONT_HEX /usr/share/unifont/unifont.hex CACHE FILEPATH
    "GNU Unifont in .hex format, the source of the console's glyphs")
if(NOT EXISTS "${MIRQA_UNIFONT_HEX}")
  message(FATAL_ERROR "GNU Unifont not found at ${MIRQA_UNIFONT_HEX}: install the Debian "
                      "package unifont or set MIRQA_UNIFONT_HEX to a unifont.hex file")
endif()

set(MIRQA_FONTGEN_SOURCES ${CMAKE_SOURCE_DIR}/tools/fontgen/fontgen.cpp ${CMAKE_SOURCE_DIR}/src/console/text/cp437.cpp)
if(CMAKE_CROSSCOMPILING)
  # The generator runs on the build machine, so a cross build (the browser
  # build) compiles it with the build machine's own C++ compiler.
  find_program(MIRQA_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH
               DOC "C++ compiler of the build machine, for the glyph table generator")
  if(NOT MIRQA_HOST_CXX)
    message(FATAL_ERROR "No C++ compiler for the build machine: set MIRQA_HOST_CXX")
  endif()
  set(MIRQA_FONTGEN ${CMAKE_BINARY_DIR}/host/mirqa_fontgen)
  add_custom_command(
    OUTPUT ${MIRQA_FONTGEN}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${MIRQA_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}/src ${MIRQA_FONTGEN_SOURCES} -o ${MIRQA_FONTGEN}
    DEPENDS ${MIRQA_FONTGEN_SOURCES} ${CMAKE_SOURCE_DIR}/src/console/text/cp437.h
    COMMENT "Building the glyph table generator for the build machine"
    VERBATIM)
else()
  add_executable(mirqa_fontgen ${MIRQA_FONTGEN_SOURCES})
  target_include_directories(mirqa_fontgen PRIVATE src)
  set(MIRQA_FONTGEN mirqa_fontgen)
endif()

set(MIRQA_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_data.cpp)
add_custom_command(
  OUTPUT ${MIRQA_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${MIRQA_FONTGEN} ${MIRQA_UNIFONT_HEX} ${MIRQA_FONT_SOURCE}
  DEPENDS ${MIRQA_FONTGEN} ${MIRQA_UNIFONT_HEX}
  COMMENT "Generating the console glyph table from ${MIRQA_UNIFONT_HEX}"
  VERBATIM)
