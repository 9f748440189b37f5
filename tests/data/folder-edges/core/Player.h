#pragma once
#include "ui/UIManager.h"
#include "audio/Sound.h"
