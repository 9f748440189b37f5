#pragma once
// A group of loose pieces: records their local poses when it starts, bursts them with one force
// and puts them back.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Broken : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Broken>& t);

    void OnStart() override;

    // Every piece turns dynamic and gets `direction` as a force for one physics step; a second
    // burst pushes again.
    void BreakIt();
    // Pieces added after the start have no recorded pose: the first of them ends the call.
    void TurnBack();

    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    engine::Vector3 direction;
    std::vector<engine::Vector3> pos;
    std::vector<engine::Quaternion> rot;
};

}  // namespace game
