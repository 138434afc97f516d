// velquora-render's rows of the animation options, and their rules with -o.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/RenderOptionTable.h"

class QCommandLineParser;

namespace velquora {

// The rows of --animate and the motion's options, in the order --help lists them.
std::vector<RenderOption> AnimationOptionRows();

// Whether `name` (without dashes) is one of those rows: they belong to the animation, not to
// the scene a tessellation file keeps.
bool IsAnimationOption(std::string_view name);

// The rows made by the option table with the animation's rows among them, before -o's group.
std::vector<RenderOption> WithAnimationRows(std::vector<RenderOption> rows);

// Marks the job as an animation when --animate is on the line, before the options are read
// in their order, so that -o takes an animation's file wherever --animate stands (its
// extension is checked with the others' rules, by CheckAnimation).
void NoteAnimateOption(const QCommandLineParser& parser, RenderLineState& state);

// The rules between the animation's options, -o and --size, once every option is read and the
// others' rules hold: empty when they hold, otherwise the one error line. Settles the format.
std::string CheckAnimation(RenderLineState& state);

}  // namespace velquora
