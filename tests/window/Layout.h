#pragma once

#include "vcl/Description.h"
#include "vcl/Graphics.h"

#include <QFile>
#include <QRect>
#include <QString>

// Where the main window's description puts the window (frame included) and each control: the
// tests hold the window to the one place its layout is written.
inline QRect DescribedBounds(const QString &object) {
    static const vcl::TObjectDescription form = [] {
        QFile file(":/TFORM1");
        file.open(QIODevice::ReadOnly);
        return vcl::ParseDescription(file.readAll().toStdString());
    }();
    const auto bounds = [](const vcl::TObjectDescription &description) {
        const vcl::TBounds b = vcl::BoundsOf(description);
        return QRect(b.left, b.top, b.width, b.height);
    };
    if (object == QString::fromStdString(form.name)) {
        return bounds(form);
    }
    for (const vcl::TObjectDescription &child : form.children) {
        if (object == QString::fromStdString(child.name)) {
            return bounds(child);
        }
    }
    return {};
}
