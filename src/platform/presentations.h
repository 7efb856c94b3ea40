// The interactive presentations, each made only where it can work.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "console/presentation/presentation.h"
#include "platform/options.h"

namespace mirqa::platform {

// A desktop window (SDL2). nullptr, with the reason in whyNot, when the
// window presentation is not built in or no display can be opened.
std::unique_ptr<console::Presentation> MakeWindowPresentation(std::string& whyNot);

// The terminal on standard input and output. nullptr, with the reason in
// whyNot, when they are not a terminal. graphics Automatic: kitty graphics
// in kitty, sixel where the terminal says it has them, braille otherwise.
// pointInks: the attributes of the chart's points, which give a braille
// cell its colour however few their pixels (-1: none).
std::unique_ptr<console::Presentation> MakeTerminalPresentation(std::string& whyNot,
                                                                GraphicsChoice graphics = GraphicsChoice::Automatic,
                                                                const std::array<int, 2>& pointInks = {-1, -1});

}  // namespace mirqa::platform
