#pragma once

// The page as the layer reaches it: the functions of the page's libraries, the one part that
// touches the page, grouped by the library that defines them (each Web*.js beside its C++ half,
// WebPage.js for what they share). WebDesktop.js, WebPlace.js and WebDrag.js have none of their
// own: the functions below use them. Elements are known by a number, 0 for none. Texts go in as
// UTF-8 with their length; a text that comes back is UTF-8 the caller copies before the next one
// comes (WebText.h does both). The numbers both sides use are in WebNumbers.h.

#include "vcl/web/WebNumbers.h"

#include <cstddef>
#include <cstdint>

static_assert(kWebGone < (1 << kWebEventBits), "an event's kind fits below its element");

namespace vcl::web {
class TWebToolkit;
}

extern "C" {

// WebPage.js: the toolkit's start and stop, and the script the program came from. The page keeps
// the toolkit from its start to its stop, and hands it back to web_dispatch.
void web_start(vcl::web::TWebToolkit *toolkit);
void web_stop();
char *web_executable_path(std::size_t *length);

// WebToolkit.js: the loop, which is the page's. web_run hands it over: from then on the page
// hands each event to web_dispatch, until a handler has called web_quit; then it calls
// web_loop_ended, with nothing of the program's on the stack, and keeps the status it returns.
void web_run();
void web_quit();
int web_timer(int ms, int token);
void web_cancel_timer(int handle);

// WebToolkit.cpp, for WebToolkit.js: the program's toolkit handles an event as WebNumbers.h packs
// it; and the loop's end, which may stop the toolkit.
void web_dispatch(vcl::web::TWebToolkit *toolkit, int event);
int web_loop_ended(vcl::web::TWebToolkit *toolkit);

// WebWindow.js: a window, its frame and caption. The close button is named closeName.
int web_window_create(const char *closeName, std::size_t closeNameLength);
void web_window_destroy(int id);
void web_window_set_bounds(int id, int left, int top, int width, int height);
void web_window_set_caption(int id, const char *text, std::size_t length);
char *web_window_caption(int id, std::size_t *length);
void web_window_set_color(int id, const char *css, std::size_t length);
void web_window_set_tab_order(int id, const std::int32_t *ids, int count);
void web_window_show(int id, int state); // kWebState...

// WebControls.js: the edit controls and buttons in a window's client area.
int web_edit_create(int window);
int web_button_create(int window);
void web_control_destroy(int id);
void web_control_set_bounds(int id, int left, int top, int width, int height);
void web_control_set_text(int id, const char *text, std::size_t length);
char *web_control_text(int id, std::size_t *length);

// WebGraphics.js: a window's or a control's font and its colour.
void web_set_font(int id, const char *family, std::size_t familyLength, int pixels, int bold,
    int italic, int underline, int strikeOut, const char *color, std::size_t colorLength);

// WebAccessibility.js: what a screen reader names and describes an element by.
void web_set_accessible_name(int id, const char *text, std::size_t length);
void web_set_accessible_description(int id, const char *text, std::size_t length);

// WebErrorBox.js: the modal box. Its stop sign is named stop, its button says ok.
int web_box_show(int owner, const char *title, std::size_t titleLength, const char *text,
    std::size_t textLength, const char *stop, std::size_t stopLength, const char *ok,
    std::size_t okLength);
void web_box_close(int id);

} // extern "C"
