#pragma once

// The forms unit as a program uses it: forms, and the application object that runs them.

#include "vcl/Application.h"
#include "vcl/Form.h"
