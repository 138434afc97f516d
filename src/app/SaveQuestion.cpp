// The save-changes box, or the test's hook in its place.
#include "app/SaveQuestion.h"

#include <QMessageBox>
#include <utility>

#include "app/Application.h"

namespace velquora {
namespace {

// One hook shared by AskSaveChanges and SetSaveQuestionHook, built on first use; it starts empty,
// so the box is shown until a hook is installed.
SaveQuestionHook& Hook() {
  static SaveQuestionHook hook;
  return hook;
}

}  // namespace

SaveAnswer AskSaveChanges(QWidget* owner, const QString& name) {
  const QString text = QStringLiteral("Save changes to %1?").arg(name);
  if (Hook()) return Hook()(text);
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveAnswer::Save;
    case QMessageBox::Discard:
      return SaveAnswer::Discard;
    // Cancel and the escape button both land here, so closing the box never counts as leave to
    // discard.
    default:
      return SaveAnswer::Cancel;
  }
}

SaveQuestionHook SetSaveQuestionHook(SaveQuestionHook hook) {
  // The previous hook moves out to the caller, who can pass it back later.
  return std::exchange(Hook(), std::move(hook));
}

}  // namespace velquora
