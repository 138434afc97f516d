// The application's standard display of an error that escaped an event handler.
#pragma once

#include <QString>

class QWidget;

namespace velquora {

// An error box captioned with the application's title; the program goes on afterwards.
void ShowStandardError(QWidget* owner, const QString& message);
// A drawing back-end that could not be set up: a warning box captioned "Error".
void ShowSetupFailure(QWidget* owner, const QString& failure);

}  // namespace velquora
