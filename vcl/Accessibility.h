#pragma once

#include "vcl/Description.h"
#include "vcl/QtText.h"

#include <QWidget>

namespace vcl {

// The names a screen reader gives a window or control; false for any other property.
inline bool SetAccessibleProperty(QWidget &widget, const TPropertyValue &property) {
    if (property.name == "AccessibleName") {
        widget.setAccessibleName(ToQt(property.Text()));
    } else if (property.name == "AccessibleDescription") {
        widget.setAccessibleDescription(ToQt(property.Text()));
    } else {
        return false;
    }
    return true;
}

} // namespace vcl
