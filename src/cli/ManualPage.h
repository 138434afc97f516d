// The manual page velquora-render(1), written from the option table that makes --help.
#pragma once

#include <string>
#include <string_view>

namespace velquora {

// The page in the man(7) macros: name, synopsis, description, every option of
// RenderOptions() under its --help section, and the notes of --help.
std::string RenderManualPage();

// `text` as roff running text: backslashes and minus signs escaped, and a control
// character at the start of a line made plain.
std::string RoffText(std::string_view text);

}  // namespace velquora
