#pragma once
// What core and world ask of the scene's interface manager. The interface sits above them: they
// call it through this base, which the interface manager implements, and never include it.
#include <string>

#include "platform/Component.h"

namespace game {

class InputControl;
class UIManager;

class IUIManager : public engine::Behaviour {
public:
    // The scene's interface manager, set when it is created: by its own type for the scripts
    // above, and as these calls for core and world.
    static inline engine::Ref<UIManager> ins;
    static inline engine::Ref<IUIManager> calls;

    virtual engine::Ref<InputControl> Controls() const = 0;
    virtual void OnControl(bool isActive) = 0;
    // Death music at once; after `time` scaled seconds the death screen, if the player is still dead.
    virtual void OnDead(bool isActive, float time) = 0;
    virtual void ShowConversation(std::string key, bool isAudio) = 0;
    virtual void ShowConversation(std::string key, float timedelay, bool isAudio) = 0;
    virtual void ShowObjective(std::string key) = 0;
    virtual void HideObjective() = 0;
};

}  // namespace game
