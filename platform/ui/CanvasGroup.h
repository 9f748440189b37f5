#pragma once
// Fades, locks or lets clicks through a whole branch of widgets: its children inherit alpha,
// interactable and blocksRaycasts, up to a group that ignores its parents.
#include "platform/Component.h"
#include "platform/FieldTraits.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    CanvasGroup();
    ~CanvasGroup() override;
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: pointers pass through the branch as if it were not there
    bool ignoreParentGroups = false;

    // What the enabled groups from `object` up say for it. With no group anywhere (most screens,
    // and every text the story log reads each frame) they answer without walking up.
    static float AlphaAt(const Object& object);
    static bool InteractableAt(const Object& object);
    static bool RaycastsAt(const Object& object);
};

}  // namespace engine
