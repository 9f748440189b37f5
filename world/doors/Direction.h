#pragma once
// The old place of Direction.h, kept so that code written against it still builds; new code
// includes common/Direction.h.
#include "common/Direction.h"
