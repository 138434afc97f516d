// The EWMH window type, written on the native window before it is mapped.
#include "platform/dialogs/WindowType.h"

#include <xcb/xcb.h>

#include <qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace velquora {
namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

void DeclareToolbarWindow(QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11) return;
  xcb_connection_t* connection = x11->connection();
  // Creates the native window; the window manager reads the type when it is mapped.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t types[] = {InternAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                              InternAtom(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                      InternAtom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
  xcb_flush(connection);
}

}  // namespace velquora
