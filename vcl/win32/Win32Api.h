#pragma once

// The Win32 headers as the backend and its tests include them: Unicode, no min/max macros.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef UNICODE
#define UNICODE
#endif

// The common controls' header needs the system's first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
