// The PCX pictures of the views (the solver task's picture): 8 bits per plane, three planes,
// run-length coded one plane line at a time, 96 dpi. The reader is strict: a damaged file gives
// a message and a null image, never a partial picture.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

QByteArray EncodePcx(const QImage& image);
// Null image and the reason in *error for anything that is not a complete 24-bit picture.
QImage DecodePcx(const QByteArray& bytes, QString* error = nullptr);
// Written through a temporary file in the target's folder; false with the reason on failure.
bool WritePcxFile(const QImage& image, const QString& path, QString* error = nullptr);
