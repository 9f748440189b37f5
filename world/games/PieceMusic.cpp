/*
 * Lets the pointer pick up a piece, slide it in a plane and drop it. OnUpdate runs the whole drag:
 * a press on this piece's collider starts it, holding moves it, and release hands the piece to one
 * of two tweens chosen by CheckDistance. canmove is off while a tween runs; only the return glide
 * turns it on again, while the snap disables the component and has pieceTogether check for
 * success.
 */
#include "world/games/PieceMusic.h"

#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "world/games/PieceTogether.h"

namespace game {

using engine::Input;
using engine::Vector3;

void PieceMusic::Describe(engine::TypeBuilder<PieceMusic>& t) {
    t.Field("pieceTogether", &PieceMusic::pieceTogether)
        .Field("targetPos", &PieceMusic::targetPos)
        .Field("startPos", &PieceMusic::startPos)
        .Field("dis", &PieceMusic::dis)
        .Field("canmove", &PieceMusic::canmove)
        .Method("MoveToTargetPos", &PieceMusic::MoveToTargetPos)
        .Method("BackToStartPos", &PieceMusic::BackToStartPos);
}

void PieceMusic::OnStart() {
    engine::Transform& self = GetTransform();
    startPos = self.LocalPosition();
    mainCamera = engine::Camera::Main();
    // Built once from the starting pose, with the piece's right axis as normal, so later drags use
    // this same plane.
    dragPlane = engine::Plane(self.Right(), self.Position());
    canmove = true;
}

bool PieceMusic::PointerRay(engine::Ray& ray) const {
    if (!mainCamera) return false;
    ray = mainCamera->ScreenPointToRay(Input::MousePosition());
    return true;
}

void PieceMusic::OnUpdate() {
    if (!canmove) return;
    engine::Transform& self = GetTransform();
    engine::Ray ray;
    if (Input::GetMouseButtonDown(0) && PointerRay(ray)) {
        engine::RaycastHit hit;
        // The ray's hit must be this very object, so a piece covered by another collider is not
        // grabbed.
        if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity) && hit.collider && &hit.collider->GetObject() == &GetObject()) {
            isDragging = true;
            // Keeps the grabbed point under the pointer instead of jumping the piece's origin to
            // it.
            offset = self.Position() - hit.point;
        }
    }
    if (!isDragging) return;
    if (!Input::GetMouseButton(0)) {
        isDragging = false;
        canmove = false;
        if (CheckDistance())
            MoveToTargetPos();
        else
            BackToStartPos();
        return;
    }
    float enter = 0;
    if (!PointerRay(ray) || !dragPlane.Raycast(ray, enter)) return;
    self.SetPosition(ray.GetPoint(enter) + offset);
    Vector3 local = self.LocalPosition();
    // offset starts at the collider's surface, not in the plane, so it can push the piece along x;
    // this puts it back at its starting depth.
    local.x = startPos.x;
    self.SetLocalPosition(local);
}

bool PieceMusic::CheckDistance() const {
    return Vector3::Distance(GetTransform().Position(), targetPos->Position()) <= dis;
}

void PieceMusic::MoveToTargetPos() {
    // The callback holds a Ref and tests it, because the piece may be gone when the tween ends.
    engine::Ref<PieceMusic> self(this);
    engine::Tweens::Move(GetTransform(), targetPos->Position(), kSnapTime).OnComplete([self] {
        if (!self) return;
        self->SetEnabled(false);
        self->pieceTogether->CheckSuccess();
    });
}

void PieceMusic::BackToStartPos() {
    engine::Ref<PieceMusic> self(this);
    engine::Tweens::LocalMove(GetTransform(), startPos, kReturnTime).OnComplete([self] {
        if (self) self->canmove = true;
    });
}

}  // namespace game
