// Fuzz target: velquora-render's command line, one argument per line of the input.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "cli/RenderArguments.h"

// Input layout: the arguments after the program name, each ended by a newline (the
// last one need not be); bytes are taken as they are, NULs included.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquora;
  const std::string text = fuzzing::FuzzInput(data, size).Rest();
  std::vector<std::string> args;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) {
      args.push_back(text.substr(start));
      break;
    }
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const ParsedArguments parsed = ParseRenderArguments(args);
  // The job's scene is read too, so that its settling (view, coefficients) is kept.
  volatile double sink = static_cast<double>(parsed.error.size() + parsed.job.outputPath.size()) +
                         parsed.job.scene.view.b.re + parsed.job.scene.coefficients[0];
  static_cast<void>(sink);
  return 0;
}
