#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

namespace vcl::qt {

// An image from the source text of an XPM file.
QImage ImageFromXpm(const QByteArray &source);

// Makes the image of the XPM file's source text the application's window icon; false when the
// text holds none.
bool SetApplicationIconFromXpm(const std::string &source);

} // namespace vcl::qt
