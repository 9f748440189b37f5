#pragma once
// A group of loose pieces: records their local poses when it starts, bursts them with one force
// and puts them back. A group that bars a way (a barricade) names the way's navigation gate, which
// a burst opens and putting the pieces back shuts.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class NavMeshGate;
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
    engine::Ref<engine::NavMeshGate> gate;
};

}  // namespace game
