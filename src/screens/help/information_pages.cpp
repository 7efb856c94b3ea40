#include "screens/help/information_pages.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace mirqa::screens {

namespace {

using Page = std::span<const std::string_view>;

// Each page is printed from row 2 down, one line per row; an empty text is
// an empty row. Trailing blanks are part of the texts.
constexpr std::array<std::string_view, 23> kInputsPage = {
    "    ****   Information of MIRQA  program   ****",
    "           2026-12-22   the MIRQA developers",
    "",
    "",
    "    The program calculates impedance at the end of a transmission line",
    "    e.g. microstrip or coaxial line, when the terminating impedance is",
    "    given in series form.",
    "",
    "    Input values  are entered either by number or by the respective letter.",
    "    The transformed impedance is printed in various forms. ",
    "",
    "    Inputs keys:",
    "",
    "          <1> or <z>     characteristic impedance",
    "          <2> or <s>     line length / wave length",
    "          <3> or <r>     series resistance of termination",
    "          <4> or <x>     series reactance of termination",
    "          <5> or <f>     frequency",
    "          <6> or <v>     velocity factor",
    "",
    "    Give the relative line lenght s < 0, if the termination is the generator ",
    "    end, if load end as normal, give s > 0.",
    "                                                  (esc. out, spacebar more)",
};

constexpr std::array<std::string_view, 18> kKeysPage = {
    "    Keys:        <F1>    this info",
    "                 <F2>    microstrip calculations",
    "                 <F5>    report heading (LPT)",
    "                 <F6>    mirqa report at main screen",
    "             or  <F6>    microstrip report microstrip screen",
    "                 <F7>    exit",
    "                 <Bar>   recalculates",
    "                 <Del>   clears  the  graphics",
    "                 <Ins>   initiates tuning mode",
    "                         ( choose input )     ",
    "                         <-  ->  :  tune down/up",
    "                         Up/Down :  increment up/down",
    "",
    "    The last input entity entered can be tuned immediately.",
    "    At start tuning the lenght of the line is default",
    "",
    "",
    "                                                (esc. out     spacebar more)",
};

constexpr std::array<std::string_view, 26> kMicrostripPage = {
    "    Microstrip calculation  ",
    "",
    "    Inputs keys:",
    "",
    "          <1> or <e>     dielectric constant",
    "          <2> or <h>     substrate height",
    "          <3> or <t>     trace thickness",
    "          <4> or <w>     strip width",
    "          <5> or <d>     width increment",
    "          <6> or <n>     how many widths to calculate",
    "",
    "                 <F9>    changes dimensions mm/mils",
    "",
    "    Please note, that when changing units from mm to mils or vice versa,",
    "    it is recommended give new dw and w to prevent rounding errors. ",
    "",
    "    <F6> generates a report for the first linewidth, and Zo and vf",
    "    information is transferred to the main program.",
    "",
    "    <F10> saves the values without printing the report.",
    "",
    "    Microstrip calculation uses Hammerstad's equations, which are valid for",
    "",
    "         0.05 < w/h < 20",
    "",
    "                                             (esc. out, spacebar more)",
};

constexpr std::array<std::string_view, 25> kNotePage = {
    "             ****         A note to the user           ****",
    "",
    "    MIRQA is free software: you may use, copy, modify and distribute it",
    "    under the terms of the MIT licence, which is given in the file LICENSE",
    "    that comes with the program.",
    "",
    "    The program is provided as is, without warranty of any kind, express",
    "    or implied. Its results must be checked before they are relied on.",
    "    The authors are not liable for any damage arising from its use.",
    "",
    "    The line is treated as lossless, and the microstrip values come from",
    "    Hammerstad's equations; both are approximations of a real circuit.",
    "",
    "    Problems and suggestions are welcome: please report them on the",
    "    project's issue tracker.",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "                                        (esc. out   spacebar back)",
};

constexpr std::array<Page, 4> kPages = {Page(kInputsPage), Page(kKeysPage),
                                        Page(kMicrostripPage), Page(kNotePage)};

// Pages 1 and 3 clear the chart viewport before the whole screen, pages 2
// and 4 the other way round; the screen ends up the same either way.
void ClearForPage(console::Console& console, std::size_t pageIndex) {
  if (pageIndex % 2 == 0) {
    console.ClearScreen(console::ClearArea::GraphicsViewport);
    console.ClearScreen(console::ClearArea::WholeScreen);
  } else {
    console.ClearScreen(console::ClearArea::WholeScreen);
    console.ClearScreen(console::ClearArea::GraphicsViewport);
  }
}

void ShowPage(console::Console& console, std::size_t pageIndex) {
  ClearForPage(console, pageIndex);
  console.PlaceCursor(2, 1);
  for (std::string_view line : kPages[pageIndex]) console.PrintText(line);
}

enum class PageKey { Leave, Next };

// Extended keys count only in their two-character form, so a typed "A"
// (the code of F7) or "Q" (PgDn) is ignored like any other key.
PageKey WaitForPageKey(console::Console& console) {
  const std::string leaveF7 = console::ExtendedKey(console::scan::kF7);
  const std::string pageDown = console::ExtendedKey(console::scan::kPgDn);
  for (;;) {
    const std::string key = console.PollKey();
    if (key == std::string(1, console::kEscKey) || key == leaveF7) return PageKey::Leave;
    if (key == " " || key == pageDown) return PageKey::Next;
  }
}

}  // namespace

void ShowInformationPages(console::Console& console) {
  console.AnnounceScreen("information");
  std::size_t page = 0;
  for (;;) {
    ShowPage(console, page);
    if (WaitForPageKey(console) == PageKey::Leave) {
      console.ClearScreen(console::ClearArea::GraphicsViewport);
      return;
    }
    page = (page + 1) % kPages.size();
  }
}

}  // namespace mirqa::screens
