/*
 * Gives every character code the same value-initialised glyph, built on first use.
 */
#include "console/font.h"
namespace mirqa::console {
const Glyph& GlyphFor(std::uint8_t) { static const Glyph blank{}; return blank; }
}  // namespace mirqa::console
