// The manual page: the options of --help, read back from both texts, and roff escaping.
#include "cli/ManualPage.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/RenderArguments.h"
#include "cli/RenderOptionTable.h"
#include "cli/RenderUsage.h"

namespace velquora {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The option of every tagged paragraph: the bold text after .TP, minus signs unescaped.
std::vector<std::string> OptionsOfPage(const std::string& page) {
  std::vector<std::string> options;
  const std::vector<std::string> lines = Lines(page);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != ".TP") continue;
    const std::string& tag = lines[i + 1];
    if (tag.rfind("\\fB", 0) != 0) {
      ADD_FAILURE() << "tag not in bold: " << tag;
      continue;
    }
    const std::string bold = tag.substr(3, tag.find("\\fR") - 3);
    std::string option;
    for (std::size_t k = 0; k < bold.size(); ++k) {
      if (bold.compare(k, 2, "\\-") == 0) ++k;
      option += bold[k];
    }
    options.push_back(option);
  }
  return options;
}

// The first word of every option line of --help ("  -p N   sides ...").
std::vector<std::string> OptionsOfHelp(const std::string& usage) {
  std::vector<std::string> options;
  for (const std::string& line : Lines(usage)) {
    if (line.rfind("  -", 0) != 0) continue;
    options.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return options;
}

TEST(RenderManualPage, ListsTheOptionsOfHelpInItsOrder) {
  const std::vector<std::string> page = OptionsOfPage(RenderManualPage());
  const std::vector<std::string> help = OptionsOfHelp(RenderUsage());
  EXPECT_EQ(page, help);
  std::vector<std::string> table;
  for (const RenderOption& option : RenderOptions()) table.push_back(ShownName(option));
  EXPECT_EQ(page, table);
  // Both --help and --version are options of the page too.
  EXPECT_EQ(std::set<std::string>(page.begin(), page.end()).count("--version"), 1u);
}

TEST(RenderManualPage, EveryHelpTextAndTheVersionStand) {
  const std::string page = RenderManualPage();
  for (const RenderOption& option : RenderOptions()) {
    // Its own line (built by appending: GCC 12 warns wrongly about "\n" + std::string).
    std::string line(1, '\n');
    line += RoffText(option.help);
    line += '\n';
    EXPECT_NE(page.find(line), std::string::npos) << option.name;
  }
  EXPECT_EQ(page.rfind(".TH VELQUORA\\-RENDER 1 \"\" \"Velquora " VELQUORA_PROJECT_VERSION "\"", 0),
            0u);
  EXPECT_NE(page.find(RoffText(RenderDescription())), std::string::npos);
  // Every control line is one of the requests the page means to make.
  const std::set<std::string> requests{".TH", ".SH", ".SS", ".TP", ".PP", ".B", ".BR"};
  for (const std::string& line : Lines(page)) {
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
    EXPECT_EQ(requests.count(line.substr(0, line.find(' '))), 1u) << line;
  }
  EXPECT_EQ(page.back(), '\n');
}

TEST(RoffText, EscapesWhatRoffWouldReadOtherwise) {
  const struct {
    const char* text;
    const char* roff;
  } kCases[] = {
      {"plain words", "plain words"},
      {"--size=640x480", "\\-\\-size=640x480"},
      {"a\\b", "a\\eb"},
      {".png files", "\\&.png files"},
      {"'quoted'", "\\&'quoted'"},
      {"one\n.two", "one\n\\&.two"},
      {"mid.dle and it's", "mid.dle and it's"},
  };
  for (const auto& c : kCases) EXPECT_EQ(RoffText(c.text), c.roff) << c.text;
}

}  // namespace
}  // namespace velquora
