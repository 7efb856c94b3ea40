#include "platform/web/designer/designer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli/match_command.h"

namespace mirqa::platform::web::designer {
namespace {

using Json = nlohmann::json;

std::string Printed(void (*run)(const app::cli::MatchOptions&, const app::cli::Context&),
                    app::cli::MatchOptions options, const std::string& format) {
  options.format = format;
  std::ostringstream out, err;
  run(options, {out, err});
  return out.str();
}

// Each form field reaches the option it stands for: the page's exports are
// what the command prints for the same values.
TEST(DesignerDesign, ExportsWhatTheCommandPrintsAndEveryPathEndsAtTheCentre) {
  app::cli::MatchOptions lsection;
  lsection.load = "10+j80";
  lsection.source = "75-j10";
  lsection.f = "7MHz";
  lsection.series = "E12";
  app::cli::MatchOptions stub;
  stub.load = "100+j50";
  stub.zo = "75";
  stub.stub = "series";
  stub.end = "short";
  stub.f = "433.92MHz";
  stub.vf = "0.66";
  app::cli::MatchOptions quarter;
  quarter.load = "200";
  quarter.zo = "50";
  quarter.f = "2.4GHz";
  quarter.sections = "2";
  quarter.span = "2GHz:3GHz:5";
  struct Case {
    Json form;
    void (*run)(const app::cli::MatchOptions&, const app::cli::Context&);
    app::cli::MatchOptions options;
    bool centred;  // a real source: the match is the chart's centre
  };
  const Case cases[] = {
      {{{"kind", "lsection"}, {"load", "10+j80"}, {"source", "75-j10"}, {"f", "7MHz"}, {"series", "E12"}},
       app::cli::RunLSection, lsection, false},
      {{{"kind", "stub"}, {"load", "100+j50"}, {"zo", "75"}, {"stub", "series"}, {"end", "short"},
        {"f", "433.92MHz"}, {"vf", "0.66"}},
       app::cli::RunStub, stub, true},
      {{{"kind", "quarter-wave"}, {"load", "200"}, {"zo", "50"}, {"f", "2.4GHz"}, {"sections", "2"},
        {"span", "2GHz:3GHz:5"}},
       app::cli::RunQuarterWave, quarter, true},
  };
  for (const Case& c : cases) {
    const Json answer = Json::parse(Design(c.form.dump()));
    SCOPED_TRACE(c.form.dump());
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(Json::parse(Export(c.form.dump(), "json"))["text"], Printed(c.run, c.options, "json"));
    EXPECT_EQ(Json::parse(Export(c.form.dump(), "csv"))["text"], Printed(c.run, c.options, "csv"));
    ASSERT_FALSE(answer["solutions"].empty());
    EXPECT_EQ(answer["plots"].size(), answer["solutions"].size());
    for (const Json& solution : answer["solutions"]) {
      if (!c.centred) continue;
      EXPECT_NEAR(solution["end"][0].get<double>(), 0, 1e-9);
      EXPECT_NEAR(solution["end"][1].get<double>(), 0, 1e-9);
    }
  }
}

TEST(DesignerDesign, NamesTheFieldAtFault) {
  const struct {
    const char* form;
    const char* field;
  } cases[] = {
      {R"({"kind":"lsection","load":"abc"})", "load"},
      {R"({"kind":"lsection","load":""})", "load"},
      {R"({"kind":"lsection","load":5})", "load"},
      {R"({"kind":"lsection","load":"25-j25","source":"0x"})", "source"},
      {R"({"kind":"stub","load":"25-j25","f":"0"})", "f"},
      {R"({"kind":"stub","load":"25-j25"})", "f"},
      {R"({"kind":"stub","load":"25-j25","f":"1","vf":"1.5"})", "vf"},
      {R"({"kind":"stub","load":"25-j25","f":"1","end":"closed"})", "end"},
      {R"({"kind":"quarter-wave","load":"25","f":"1","zo":"-50"})", "zo"},
      {R"({"kind":"lsection","load":"25","f":"1","series":"E7"})", "series"},
      {R"({"kind":"pi","load":"25"})", "kind"},
      {R"(["not", "a form"])", ""},
      {R"({"kind":)", ""},
  };
  for (const auto& c : cases) {
    const Json answer = Json::parse(Design(c.form));
    EXPECT_FALSE(answer["ok"].get<bool>()) << c.form;
    EXPECT_EQ(answer["field"], c.field) << c.form << " " << answer.dump();
    EXPECT_FALSE(answer["error"].get<std::string>().empty()) << c.form;
  }
}

TEST(DesignerReadout, GivesThePointsFigures) {
  const Json half = Json::parse(Readout(0.5, 0, 50));
  EXPECT_EQ(half["z"], "150 \xCE\xA9 + j0 \xCE\xA9");
  EXPECT_EQ(half["y"], "6.67 mS + j0 S");
  EXPECT_EQ(half["gammaMag"], "0.500");
  EXPECT_EQ(half["swr"], "3.000");
  EXPECT_EQ(half["returnLoss"], "6.02 dB");
  // Γ = j: a pure reactance of +j50 ohm at the top of the chart.
  const Json top = Json::parse(Readout(0, 1, 50));
  EXPECT_EQ(top["gammaAngle"], "90.0\xC2\xB0");
  EXPECT_EQ(top["swr"], "inf");
  const Json centre = Json::parse(Readout(0, 0, 75));
  EXPECT_EQ(centre["z"], "75.0 \xCE\xA9 + j0 \xCE\xA9");
  EXPECT_EQ(centre["returnLoss"], "inf dB");
}

TEST(DesignerLocus, MarksRoundFrequenciesAndReportsAFaultyFile) {
  std::string file = "# MHz Z RI R 50\n";
  for (int k = 0; k <= 10; ++k) file += std::to_string(100 + 10 * k) + " 0.5 " + std::to_string(-0.5 + 0.1 * k) + "\n";
  const Json locus = Json::parse(Locus(file, 50));
  ASSERT_TRUE(locus["ok"].get<bool>()) << locus.dump();
  EXPECT_EQ(locus["points"].size(), 11u);
  std::vector<double> marked;
  for (const Json& marker : locus["markers"]) marked.push_back(marker["f"].get<double>());
  EXPECT_EQ(marked, (std::vector<double>{100e6, 120e6, 140e6, 160e6, 180e6, 200e6}));
  EXPECT_NEAR(locus["markers"][1]["load"][0].get<double>(), 25, 1e-9);
  EXPECT_NEAR(locus["markers"][1]["load"][1].get<double>(), -15, 1e-9);
  // Γ of 25 - j25 ohm against 50 ohm is -0.2 - j0.4, drawn with up as +j.
  EXPECT_NEAR(locus["points"][0][0].get<double>(), -0.2, 1e-12);
  EXPECT_NEAR(locus["points"][0][1].get<double>(), 0.4, 1e-12);

  const Json bad = Json::parse(Locus("# MHz Z RI\n1 2\n", 50));
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_NE(bad["error"].get<std::string>().find("line 2"), std::string::npos);
}

}  // namespace
}  // namespace mirqa::platform::web::designer
