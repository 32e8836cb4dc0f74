#pragma once

#include <QByteArray>
#include <QImage>

namespace vcl::qt {

// An image from the source text of an XPM file.
QImage ImageFromXpm(const QByteArray &source);

} // namespace vcl::qt
