#pragma once
// A piece of the music puzzle: dragged with the pointer across its own y-z plane; released within
// `dis` of its place it glides there and stays, anywhere else it glides back to where it started.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Plane.h"
#include "platform/math/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

class PieceTogether;

class PieceMusic : public engine::Behaviour {
public:
    static constexpr float kSnapTime = 0.5f;
    static constexpr float kReturnTime = 1;

    static void Describe(engine::TypeBuilder<PieceMusic>& t);

    void OnStart() override;
    void OnUpdate() override;

    bool CheckDistance() const;
    void MoveToTargetPos();
    void BackToStartPos();

    engine::Ref<PieceTogether> pieceTogether;
    engine::Ref<engine::Transform> targetPos;
    engine::Vector3 startPos;
    float dis = 0.5f;
    engine::Plane dragPlane;
    bool canmove = false;

private:
    bool PointerRay(engine::Ray& ray) const;

    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 offset;
    bool isDragging = false;
};

}  // namespace game
