/*
 * Owns the one contact list, created on the first call.
 */
#include "PhysicsFixture.h"

namespace physics_test {

std::vector<std::string>& ContactTrace() {
    static std::vector<std::string> trace;
    return trace;
}

}  // namespace physics_test
