// The text of --help: the synopsis, the description, the option table wrapped, and the notes.
#include "cli/RenderUsage.h"

#include "cli/RenderOptionTable.h"
#include "platform/Version.h"

namespace velquora {

namespace {

// Words of `text` on lines of at most `width` characters, each after `indent`.
void AppendWrapped(std::string& out, std::string_view text, std::size_t indent, std::size_t width) {
  std::size_t column = indent;
  bool first = true;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (!first && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  out += '\n';
}

}  // namespace

std::string RenderDescription() {
  return "Draws one picture of a hyperbolic {p, q} tiling with the software renderer and writes "
         "it as a 24-bit BMP, a PNG, or an SVG drawing whose edges are exact circle arcs, chosen "
         "by the extension of FILE (" +
         OutputExtensions() + ").";
}

std::string RenderUsage() {
  // The option column, and the width the descriptions are wrapped to.
  constexpr std::size_t kHelpColumn = 26;
  constexpr std::size_t kLineWidth = 90;
  std::string out = "Usage: ";
  out.append(kRenderSynopsis).append("\n");
  AppendWrapped(out, RenderDescription(), 0, kLineWidth);
  std::string_view group;
  for (const RenderOption& o : RenderOptions()) {
    if (o.group != group) {
      group = o.group;
      out.append("\n").append(group).append(":\n");
    }
    std::string left = "  ";
    left.append(ShownName(o));
    if (TakesValue(o)) left.append(" ").append(o.valueName);
    if (left.size() + 2 > kHelpColumn) {
      out += left + "\n";
      left.clear();
    }
    left.resize(kHelpColumn, ' ');
    out += left;
    AppendWrapped(out, o.help, kHelpColumn, kLineWidth);
  }
  out += '\n';
  for (const std::string_view note : kRenderNotes) AppendWrapped(out, note, 0, kLineWidth);
  return out;
}

std::string RenderVersion() {
  return std::string("velquora-render ") + kVersion + "\n";
}

}  // namespace velquora
