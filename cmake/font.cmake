# Placeholder until the glyph table is generated from a font package.
set(MIRQA_FONT_SOURCE ${CMAKE_SOURCE_DIR}/src/console/font_placeholder.cpp)
