#pragma once

// The one place where text crosses between the layer (UTF-8 in std::string) and Qt.

#include <QString>
#include <string>
#include <string_view>

namespace vcl::qt {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace vcl::qt
