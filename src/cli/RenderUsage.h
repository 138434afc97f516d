// The text of --help: the synopsis, the description, the option table wrapped, and the notes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velquora {

// The pieces of --help around the option table.
inline constexpr std::string_view kRenderSynopsis = "velquora-render [options] -o FILE";
// The description, one paragraph: it names every extension -o takes.
std::string RenderDescription();
// Paragraphs after the options, in --help and on the manual page.
inline constexpr std::array<std::string_view, 2> kRenderNotes = {
    "Values may follow the option as the next argument or after '=' (--size=640x480).",
    "Exit status: 0 written, 1 the picture or the scene file could not be made or written (or "
    "standard output failed), 2 bad options."};

// The text of --help, several lines ending in a newline.
std::string RenderUsage();

// The text of --version: the program's name and version, one line.
std::string RenderVersion();

}  // namespace velquora
