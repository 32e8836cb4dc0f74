#pragma once

#include "tests/WindowLayout.h"

#include <QRect>
#include <QString>

// The place written down for the main window or one of its controls; empty for any other name.
inline QRect DescribedBounds(const QString &object) {
    const TPlace *place = PlaceOf(object.toStdString());
    return place != nullptr ? QRect(place->left, place->top, place->width, place->height) : QRect();
}
