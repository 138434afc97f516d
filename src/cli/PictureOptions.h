// velquora-render's physical picture options: sizes with units, --dpi, line widths and --paper.
#pragma once

#include <string>
#include <string_view>

#include "cli/RenderOptionTable.h"

namespace velquora {

// --size: "WxH" in pixels as ever, or two lengths with units ("200mmx200mm", "8inx6in");
// the lengths are settled into pixels by SettlePictureSize once --dpi is known.
std::string ReadSizeOption(RenderLineState& s, std::string_view name, std::string_view text);
// --line-width: whole pixels as ever (the scene's width), or "0.1mm", "0.005in", "hairline"
// (the picture's own).
std::string ReadLineWidthOption(RenderLineState& s, std::string_view name, std::string_view text);
// --dpi: the picture's resolution.
std::string ReadDotsPerInchOption(RenderLineState& s, std::string_view name, std::string_view text);
// --paper: "a4" or "letter", for a PDF page.
std::string ReadPaperOption(RenderLineState& s, std::string_view name, std::string_view text);

// The job's picture spec from the size, resolution, line width and paper given; the one
// error line when they do not make a picture (a side over the pixel limit once converted,
// paper for a file that is not PDF).
std::string SettlePictureSize(RenderLineState& s);

// The help texts of the options, which take their words and ranges from the constants.
std::string SizeHelp(int width, int height);
std::string LineWidthHelp(int lineWidth);
std::string DotsPerInchHelp();
std::string PaperHelp();

}  // namespace velquora
