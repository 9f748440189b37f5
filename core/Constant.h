#pragma once
// The old place of Constant.h, kept so that code written against it still builds; new code
// includes common/Constant.h.
#include "common/Constant.h"
