#pragma once
// JPEG pictures (company logos, pictures stored in the database) decoded with libjpeg, so reports do
// not depend on an image plug-in being installed.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace report {

// Decodes JPEG data; throws std::runtime_error with the decoder's message when the data is not a JPEG
// picture or is damaged.
QImage decodeJpeg(const QByteArray& data);
QImage loadJpegFile(const QString& path);

// Any stored picture: JPEG through decodeJpeg, other formats (PNG, BMP) through Qt. Empty data gives a
// null image; undecodable data throws std::runtime_error.
QImage loadImage(const QByteArray& data);

}  // namespace report
