// The fourteen inputs kept from one run to the next in mirqa2.dat.
#pragma once

#include <cstdint>

namespace mirqa::engine {

// In file order; the defaults are those of a first start.
struct StoredInputs {
  float zo = 50.0f;          // ohm
  float sLambda = 0.0f;      // wavelengths
  float rs = 0.0f;           // ohm
  float xs = 0.0f;           // ohm
  float f = 145.0f;          // MHz, as entered
  float fWork = 145.0f;      // MHz, working frequency of the C and L formulas
  float vf = 0.543f;         // velocity factor
  float tuneIncrement = 1.0f;
  float er = 4.5f;           // microstrip substrate permittivity
  float h = 1.6f;            // mm
  float t = 30.0f;           // um
  float w = 0.25f;           // mm
  float dw = 0.25f;          // mm
  std::int16_t n = 8;        // widths per table
  friend bool operator==(const StoredInputs&, const StoredInputs&) = default;
};

}  // namespace mirqa::engine
