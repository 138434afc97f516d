// The question asked before a changed tessellation window is lost: save, discard or cancel.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace velquora {

enum class SaveAnswer { Save, Discard, Cancel };

// Asks "Save changes to NAME?" in a modal box with Save, Discard and Cancel; a box
// closed without an answer (Escape, its X) is Cancel.
SaveAnswer AskSaveChanges(QWidget* owner, const QString& name);

// While a hook is installed, AskSaveChanges hands it the question's text instead of
// showing the box; an empty function restores the box. Returns the previous hook.
using SaveQuestionHook = std::function<SaveAnswer(const QString& text)>;
SaveQuestionHook SetSaveQuestionHook(SaveQuestionHook hook);

}  // namespace velquora
