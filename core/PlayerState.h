#pragma once
// The old place of PlayerState.h, kept so that code written against it still builds; new code
// includes common/PlayerState.h.
#include "common/PlayerState.h"
