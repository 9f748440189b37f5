#pragma once
// The animators of one engine and the controllers they share. Animators advance in the
// animation phase (step 7 of the frame) on scaled time, in creation order; the rig's aim
// constraints follow, on the poses the animators left.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/System.h"
#include "platform/animation/AnimatorController.h"

namespace engine {

class Animator;
class MultiAimConstraint;

class AnimationSystem : public System {
public:
    static constexpr const char* kFolder = "animators/";

    static AnimationSystem& Current();

    // content/animators/NAME.json, read once. Throws ContentError.
    AnimatorControllerPtr Controller(std::string_view name);

    void Animate(float scaledDt) override;

private:
    friend class Animator;
    friend class MultiAimConstraint;
    void Track(Animator& animator);
    void Track(MultiAimConstraint& constraint);

    std::map<std::string, AnimatorControllerPtr, std::less<>> controllers_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<MultiAimConstraint>> constraints_;
};

}  // namespace engine
