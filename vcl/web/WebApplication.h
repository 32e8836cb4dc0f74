#pragma once

// The loop of the web backend. The page queues what the user does; the program takes one event
// at a time, sleeping in the browser while there is none, so that Run and a modal box block as on
// the desktop. All of it is kept by the toolkit object while it runs; without one there are no
// events to wait for, and these do nothing.

#include <functional>
#include <string>

namespace vcl::web {

// Runs onEvent with the event's kind (WebPage.h) for each event of that element.
void Listen(int element, std::function<void(int kind)> onEvent);
void Forget(int element);

// Runs task once in the loop after ms milliseconds; the number cancels it.
int After(int ms, std::function<void()> task);
void Cancel(int timer);

// Handles the next event, waiting for one with wait; false when there was none.
bool DispatchNext(bool wait);
// Lets the browser run its own work, then handles every event that has come meanwhile.
void Pump();

// An error box on screen, inside its modal loop.
struct TShownBox {
    int element = 0;
    int owner = 0; // the owner window's element, or 0
    std::string title;
    std::string text;
};
// Runs the observer inside each error box's modal loop, once the box is on screen (for the
// tests); an empty one stops observing.
void ObserveBoxes(std::function<void(const TShownBox &)> observer);
// Whether someone observes, and tells them of a box.
bool BoxesObserved();
void ReportBox(const TShownBox &box);

} // namespace vcl::web
