// File names as the system holds them (bytes) and as Qt holds them (QString), both ways without
// loss.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velquora {

// Qt reads every file name as UTF-8 and turns the bytes that are not into U+FFFD, so a name
// in Latin-1 or with stray bytes cannot be opened again from its QString. These two keep
// them: valid UTF-8 reads as Qt reads it (the same QString as QFile::decodeName), and each
// byte of a broken sequence becomes the lone surrogate U+DC80 + (byte - 0x80), which no valid
// UTF-8 gives, and back again. Such a QString is only good for these two and for display
// (where the surrogate shows as a replacement character); Qt's own file classes cannot open
// it.
QString FileNameFromBytes(QByteArrayView bytes);

// The bytes FileNameFromBytes read `name` from. Other lone surrogates, which no file name
// has, become '?' as in Qt.
QByteArray FileNameBytes(const QString& name);

}  // namespace velquora
