#pragma once

// The message loop as the backend runs it, and what it keeps of a failure meanwhile.

#include "Win32Api.h"
#include "vcl/WindowState.h"

#include <exception>
#include <optional>

namespace vcl::win32 {

// One message as the loop handles it: the keyboard interface (Tab, Shift+Tab, Space) of the
// form it is for, then the window procedure.
void ProcessMessage(MSG &message);
// Handles every message already waiting, as the loop does; for tests, which drive input through
// the queue. A quit asked for stays for the loop that runs the program.
void ProcessWaitingMessages();

// No exception leaves a window procedure or a callback of the system: one that reaches it is
// kept and thrown again by the message loop once the system's frames are off the stack.
void KeepError(std::exception_ptr error) noexcept;
void RethrowKeptError();

// How a window shows for the show command a process is started with, if any: only 3 maximises
// and only 7 minimises (without taking the focus); Wine's "start /min" passes 2, which shows
// normally.
TWindowState StateForShowCommand(std::optional<int> command);

} // namespace vcl::win32
