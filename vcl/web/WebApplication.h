#pragma once

// The loop of the web backend. The page queues what the user does; the program takes one event
// at a time, sleeping in the browser while there is none, so that Run and a modal box block as on
// the desktop. All of it is kept by the toolkit object while it runs; without one there are no
// events to wait for, and these do nothing.

#include <functional>

namespace vcl::web {

// Runs onEvent with the event's kind (WebNumbers.h) for each event of that element.
void Listen(int element, std::function<void(int kind)> onEvent);
void Forget(int element);

// Runs task once in the loop after ms milliseconds; the number cancels it.
int After(int ms, std::function<void()> task);
void Cancel(int timer);

// Handles the next event, waiting for one with wait; false when there was none.
bool DispatchNext(bool wait);
// Lets the browser run its own work, then handles every event that has come meanwhile.
void Pump();

} // namespace vcl::web
