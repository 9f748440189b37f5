#pragma once
// Base of the chapter doors: the moving leaves, the length of one motion and the sound key, with
// three operations that scripts, scene events and the microwave call. The base does nothing. A
// door standing in a doorway names the doorway's navigation gate, which its kinds open and shut
// with the leaves, so paths follow the door without a mesh rebuild.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace engine {
class NavMeshGate;
}

namespace game {

class Door : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Door>& t);

    virtual void OpenDoor() {}
    virtual void SetDoor(bool /*isopen*/) {}
    virtual void CloseDoor() {}

    std::vector<engine::Ref<engine::Transform>> doors;
    float duration = 0.0f;
    std::string soundID = "opendoor";
    engine::Ref<engine::NavMeshGate> gate;

protected:
    engine::Transform& Leaf(int index) const;
    static void PlaySound(const std::string& key);
    // Opens or shuts the doorway's gate, when the door has one; from the call, not the motion's end.
    void OpenWay(bool open);
};

}  // namespace game
