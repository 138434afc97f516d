// velquora-render-manual FILE: writes the manual page of velquora-render at build time.
#include <cstdio>
#include <fstream>

#include "cli/ManualPage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: velquora-render-manual FILE\n", stderr);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << velquora::RenderManualPage();
  out.close();
  if (!out) {
    std::fprintf(stderr, "velquora-render-manual: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
