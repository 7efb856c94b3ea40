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

add_executable(mirqa_fontgen tools/fontgen/fontgen.cpp src/console/cp437.cpp)
target_include_directories(mirqa_fontgen PRIVATE src)

set(MIRQA_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_data.cpp)
add_custom_command(
  OUTPUT ${MIRQA_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND mirqa_fontgen ${MIRQA_UNIFONT_HEX} ${MIRQA_FONT_SOURCE}
  DEPENDS mirqa_fontgen ${MIRQA_UNIFONT_HEX}
  COMMENT "Generating the console glyph table from ${MIRQA_UNIFONT_HEX}"
  VERBATIM)
