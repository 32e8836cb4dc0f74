#pragma once

namespace vcl::qt {

// Makes a form's window a window to a screen reader; a plain top-level QWidget would be a filler.
void InstallAccessibility();
void RemoveAccessibility();

} // namespace vcl::qt
