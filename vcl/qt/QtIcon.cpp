// The application's icon: the program's own XPM resource, made the application's window icon.

#include "vcl/qt/QtIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <vector>

namespace vcl::qt {

// The strings are handed to QImage directly: going through QImageReader would load every image
// plugin to ask whether it knows the format.
QImage ImageFromXpm(const QByteArray &source) {
    std::vector<QByteArray> strings;
    for (qsizetype open = source.indexOf('"'); open >= 0; open = source.indexOf('"', open + 1)) {
        const qsizetype close = source.indexOf('"', open + 1);
        if (close < 0) {
            return {};
        }
        strings.push_back(source.mid(open + 1, close - open - 1));
        open = close;
    }
    if (strings.empty()) {
        return {};
    }
    std::vector<const char *> lines;
    for (const QByteArray &s : strings) {
        lines.push_back(s.constData());
    }
    lines.push_back(nullptr);
    return QImage(lines.data());
}

bool SetApplicationIconFromXpm(const std::string &source) {
    const QImage icon
        = ImageFromXpm(QByteArray(source.data(), static_cast<qsizetype>(source.size())));
    if (icon.isNull()) {
        return false;
    }
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    return true;
}

} // namespace vcl::qt
