// The Window menu's commands and its list of windows.
#include "app/WindowMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <memory>

#include "app/MainWindow.h"
#include "app/TessellationWindow.h"

namespace velquora {
namespace {

// Items 1 to 9 get their digit as the mnemonic, as Qt's MDI example numbers them.
constexpr int kMnemonicItems = 9;

QAction* AddCommand(MainWindow& frame, QMenu& menu, const char* name, const QString& text,
                    const QList<QKeySequence>& shortcuts = {}) {
  QAction* action = menu.addAction(text);
  action->setObjectName(QLatin1String(name));
  action->setShortcuts(shortcuts);
  frame.addAction(action);
  return action;
}

// The list after the separator: one checkable item per window, in the MDI area's
// order of creation.
void FillWindowList(MainWindow& frame, QMenu& menu, QAction* separator, QActionGroup& group,
                    QList<QAction*>& listed) {
  qDeleteAll(listed);
  listed.clear();
  const QList<TessellationWindow*> windows = frame.tessellationWindows();
  separator->setVisible(!windows.isEmpty());
  const TessellationWindow* active = frame.activeChild();
  for (int i = 0; i < windows.size(); ++i) {
    const QString format = i < kMnemonicItems ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2");
    QAction* item = menu.addAction(format.arg(i + 1).arg(windows[i]->windowTitle()));
    item->setObjectName(QStringLiteral("actionWindow%1").arg(i + 1));
    item->setCheckable(true);
    item->setChecked(windows[i] == active);
    item->setActionGroup(&group);
    QPointer<TessellationWindow> window = windows[i];
    QObject::connect(item, &QAction::triggered, &frame, [&frame, window] {
      if (window) frame.activateChild(window);
    });
    listed.append(item);
  }
}

}  // namespace

void SetUpWindowMenu(MainWindow& frame, QMenu& menu) {
  QMdiArea* area = frame.mdiArea();
  QList<QAction*> needWindow;
  needWindow << AddCommand(frame, menu, "actionTile", QStringLiteral("&Tile"));
  QObject::connect(needWindow.back(), &QAction::triggered, area, &QMdiArea::tileSubWindows);
  needWindow << AddCommand(frame, menu, "actionCascade", QStringLiteral("&Cascade"));
  QObject::connect(needWindow.back(), &QAction::triggered, area, &QMdiArea::cascadeSubWindows);
  needWindow << AddCommand(frame, menu, "actionNextWindow", QStringLiteral("Ne&xt"),
                           {QKeySequence(Qt::CTRL | Qt::Key_Tab)});
  QObject::connect(needWindow.back(), &QAction::triggered, area, &QMdiArea::activateNextSubWindow);
  needWindow << AddCommand(frame, menu, "actionPreviousWindow", QStringLiteral("Pre&vious"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
  QObject::connect(needWindow.back(), &QAction::triggered, area,
                   &QMdiArea::activatePreviousSubWindow);
  // X11 sends Shift+Tab as Backtab: the same key, so not a second shortcut the menu and the
  // Mouse and Keys page would show, but a shortcut of the frame's that triggers the item.
  auto* backtab = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &frame);
  QObject::connect(backtab, &QShortcut::activated, needWindow.back(), &QAction::trigger);
  needWindow << AddCommand(frame, menu, "actionCloseWindow", QStringLiteral("Cl&ose"),
                           {QKeySequence(Qt::CTRL | Qt::Key_W)});
  QObject::connect(needWindow.back(), &QAction::triggered, area, &QMdiArea::closeActiveSubWindow);
  needWindow << AddCommand(frame, menu, "actionCloseAllWindows", QStringLiteral("Close &All"));
  QObject::connect(needWindow.back(), &QAction::triggered, &frame,
                   [&frame] { CloseAllWindows(frame); });
  QAction* separator = menu.addSeparator();
  separator->setObjectName(QStringLiteral("separatorBeforeWindowList"));

  // The items are the menu's children; the list of them is kept by the update.
  auto* group = new QActionGroup(&menu);
  auto listed = std::make_shared<QList<QAction*>>();
  const auto update = [&frame, &menu, separator, group, needWindow, listed] {
    const bool any = frame.activeChild() != nullptr;
    for (QAction* command : needWindow) command->setEnabled(any);
    FillWindowList(frame, menu, separator, *group, *listed);
  };
  QObject::connect(&menu, &QMenu::aboutToShow, &frame, update);
  QObject::connect(area, &QMdiArea::subWindowActivated, &frame, update);
  update();
}

bool CloseAllWindows(MainWindow& frame) {
  for (TessellationWindow* window : frame.tessellationWindows()) {
    QMdiSubWindow* child = window->frame();
    if (child && !child->close()) return false;
  }
  return true;
}

void TakeCloseShortcut(QMdiSubWindow& frame) {
  for (QAction* item : frame.systemMenu()->actions()) {
    if (item->shortcuts().contains(QKeySequence(QKeySequence::Close))) item->setShortcuts({});
  }
}

}  // namespace velquora
