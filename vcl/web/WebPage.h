#pragma once

// The page as the layer reaches it: the functions of WebPage.js, the one file that touches the
// page. Elements are known by a number, 0 for none. Texts go in as UTF-8 with their length; a
// text that comes back is UTF-8 the caller frees (WebText.h does both).

#include <cstddef>
#include <cstdint>

extern "C" {

void web_start();
void web_stop();
char *web_executable_path(std::size_t *length);

// What web_next_event and web_wait_event report: the kind in the low three bits, the element or
// timer above them; 0 when nothing is waiting.
enum : int { kWebClick = 1, kWebClose = 2, kWebOk = 3, kWebTimer = 4, kWebGone = 5 };
int web_next_event();
// These three let the program sleep while the browser runs.
int web_wait_event();
void web_yield();
void web_painted();
int web_timer(int ms, int token);
void web_cancel_timer(int handle);

int web_window_create();
void web_window_destroy(int id);
void web_window_set_bounds(int id, int left, int top, int width, int height);
void web_window_set_caption(int id, const char *text, std::size_t length);
char *web_window_caption(int id, std::size_t *length);
void web_window_set_color(int id, const char *css, std::size_t length);
void web_window_set_tab_order(int id, const std::int32_t *ids, int count);
void web_window_show(int id, int state);
int web_window_state(int id);
int web_window_active();
void web_window_activate(int id);

int web_edit_create(int window);
int web_button_create(int window);
void web_control_destroy(int id);
void web_control_set_bounds(int id, int left, int top, int width, int height);
void web_control_set_text(int id, const char *text, std::size_t length);
char *web_control_text(int id, std::size_t *length);

void web_set_font(int id, const char *family, std::size_t familyLength, int pixels, int bold,
    int italic, int underline, int strikeOut, const char *color, std::size_t colorLength);
void web_set_accessible_name(int id, const char *text, std::size_t length);
void web_set_accessible_description(int id, const char *text, std::size_t length);

int web_set_icon(const unsigned char *rgba, int width, int height);

int web_box_show(int owner, const char *title, std::size_t titleLength, const char *text,
    std::size_t textLength);
void web_box_close(int id);

} // extern "C"
