#pragma once
#include "core/Player.h"
