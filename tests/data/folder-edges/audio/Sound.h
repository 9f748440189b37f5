#pragma once
#include "core/Player.h"
#include "common/Constant.h"
