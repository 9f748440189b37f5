#pragma once
// Everything in platform/math in one include.
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
