#pragma once

#include <QHash>
#include <QRect>
#include <QString>

// Where the main window must be (frame included) and each of its controls, as written down for
// the window: the tests hold the program to these figures, not to what it reads itself.
inline QRect DescribedBounds(const QString &object) {
    static const QHash<QString, QRect> bounds{
        {"Form1", QRect(192, 107, 696, 480)},
        {"A", QRect(40, 8, 577, 29)},
        {"B", QRect(40, 40, 577, 29)},
        {"C", QRect(40, 72, 577, 29)},
        {"Button1", QRect(96, 248, 75, 25)},
        {"nfield", QRect(40, 104, 577, 29)},
    };
    return bounds.value(object);
}
