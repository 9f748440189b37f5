#pragma once
// A locked chapter button of the menu: the lock goes once the player has watched `totalAds`
// rewarded advertisements for it. The count is stored under the button's own key and shown as
// "watched/total".
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Text;
}

namespace game {

class CheckChapter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CheckChapter>& t);

    void OnStart() override { CheckUnlock(); }
    // A stored count that has reached the total hides the lock; a first visit stores 0.
    void CheckUnlock();
    void UpdateText();
    // Bound to the watch control: one rewarded advertisement, one more in the count.
    void WatchAds();
    // Hides the lock for this visit only; nothing is stored.
    void Unlock();

    engine::Ref<engine::Object> lockObj;
    engine::Ref<engine::Text> text;
    std::string key;
    int totalAds = 0;

    int CurrentAds() const { return currentAds_; }

private:
    void Watched();

    int currentAds_ = 0;
};

}  // namespace game
