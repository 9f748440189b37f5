#pragma once
// The old place of ControlState.h, kept so that code written against it still builds; new code
// includes common/ControlState.h.
#include "common/ControlState.h"
