#pragma once

// What a screen reader reads of an element: the page's own roles (a window is a dialog, an edit
// a text field, a button a button), with the described names and descriptions.

#include <string>

namespace vcl::web {

void SetName(int element, const std::string &name);
void SetDescription(int element, const std::string &description);

} // namespace vcl::web
