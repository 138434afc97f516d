// The manual page velquora-render(1), written from the option table that makes --help.
#include "cli/ManualPage.h"

#include <algorithm>

#include "cli/RenderOptionTable.h"
#include "cli/RenderUsage.h"
#include "platform/Version.h"

namespace velquora {

std::string RoffText(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    // A line starting with '.' or '\'' would be read as a request.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";  // a minus sign, as typed in options, not a hyphen
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

namespace {

void AppendLine(std::string& page, std::string_view text) {
  page += RoffText(text);
  page += '\n';
}

// A request and its argument, if any, on a line of their own.
void AppendRequest(std::string& page, std::string_view request, std::string_view argument = {}) {
  page += request;
  if (!argument.empty()) {
    page += ' ';
    page += RoffText(argument);
  }
  page += '\n';
}

// One font change: \fB bold or \fI italic, back to roman after the text.
void AppendInFont(std::string& page, char font, std::string_view text) {
  page += "\\f";
  page += font;
  page += RoffText(text);
  page += "\\fR";
}

}  // namespace

std::string RenderManualPage() {
  std::string page;
  page += ".TH VELQUORA\\-RENDER 1 \"\" \"Velquora ";
  page += RoffText(kVersion);
  page += "\" \"User Commands\"\n";
  AppendRequest(page, ".SH NAME");
  page += "velquora\\-render \\- draw a picture of a hyperbolic tiling\n";

  // The synopsis as --help gives it, the program's name in bold.
  const std::string_view synopsis = kRenderSynopsis;
  const std::size_t space = synopsis.find(' ');
  AppendRequest(page, ".SH SYNOPSIS");
  AppendRequest(page, ".B", synopsis.substr(0, space));
  if (space != std::string_view::npos) AppendLine(page, synopsis.substr(space + 1));

  AppendRequest(page, ".SH DESCRIPTION");
  AppendLine(page, RenderDescription());

  AppendRequest(page, ".SH OPTIONS");
  std::string_view group;
  for (const RenderOption& option : RenderOptions()) {
    if (option.group != group) {
      group = option.group;
      AppendRequest(page, ".SS", group);
    }
    AppendRequest(page, ".TP");
    AppendInFont(page, 'B', ShownName(option));
    if (TakesValue(option)) {
      page += ' ';
      AppendInFont(page, 'I', option.valueName);
    }
    page += '\n';
    AppendLine(page, option.help);
  }

  AppendRequest(page, ".SH NOTES");
  for (const std::string_view note : kRenderNotes) {
    AppendRequest(page, ".PP");
    AppendLine(page, note);
  }
  AppendRequest(page, ".SH SEE ALSO");
  page += ".BR velquora (1)\n";
  return page;
}

}  // namespace velquora
