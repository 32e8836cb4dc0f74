#pragma once

// What the probe's verbs share, and the verbs themselves by concern. A verb prints facts, one a
// line, "name value...", in UTF-8, and returns the probe's exit status: 0, or 1 when what was
// asked for is not there.

#include <string>
#include <vector>
#include <windows.h>

namespace probe {

std::string Utf8(const std::wstring &text);
std::wstring Wide(const char *text);
// Another process's window's text, of any length; one that does not answer gives nothing.
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// One line for the shell: no line breaks inside a text.
std::string OneLine(const std::wstring &text);
// A shown top-level window captioned so (of the system's dialog class only, as a message box is,
// when asked), or nullptr.
HWND Find(const std::wstring &caption, bool dialog = false);
// The same, saying on stderr when there is none.
HWND FoundOrSaid(const std::wstring &caption);
// The control of the window at that place in its client area, or the window for no place.
HWND ControlAt(HWND window, const std::vector<long> &place);

// Windows (Windows.cpp).
bool WaitFor(const std::wstring &caption, double seconds, bool present);
int Window(const std::wstring &caption);
int Box(const std::wstring &title);
int Close(const std::wstring &caption);
int PostClose(const std::wstring &caption);
int SendClose(const std::wstring &caption);
int SetText(const std::wstring &caption, const std::vector<long> &place, const std::wstring &text);
int PressOk(const std::wstring &title);
int Awareness(const std::wstring &caption);
int Font(const std::wstring &face, int pixels);

// Accessibility (Accessibility.cpp).
int Accessible(const std::wstring &caption, const std::vector<long> &place, bool act);

// Program files (ProgramFiles.cpp).
int Resource(const char *path, const char *type, const char *name);
int Icons(const char *path, const char *name);
int Version(const char *path);
int ManifestSetting(const char *path, const std::wstring &space, const std::wstring &name);
int WithoutResource(const char *path, const char *copy, const char *type, const char *name);
int Shortcut(const char *path);

// The session (Session.cpp).
int Startup();
int Launch(int show, const std::string &program);
int EndSession(const std::wstring &caption);
int Keep();

} // namespace probe
