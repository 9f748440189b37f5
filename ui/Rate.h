#pragma once
// The store-rating pop-up: it grows into view on real time and stops the game, lets the player
// pick stars, and opens the game's store page; once the page was opened from it, "IsRate" is 1
// and it is never shown again.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/tween/TweenHandle.h"

namespace game {

class Rate : public engine::Behaviour {
public:
    static constexpr float kOpenScale = 0.3f;
    static constexpr float kTweenTime = 0.25f;

    static void Describe(engine::TypeBuilder<Rate>& t);

    // Each showing starts again: no stars, small, the later button.
    void OnEnable() override;

    void OpenRate();
    // Shows stars 0 to `index`; the first choice swaps the buttons.
    void RateGame(int index);
    // Changes neither time nor audio: the caller has already restarted both. An opening still
    // under way is dropped, so it cannot stop the game once the pop-up is gone.
    void CloseRate();
    // The store application's link first; when no application takes it, the store's web page
    // (the links of the services settings, "storeAppLink" and "storeWebLink").
    void OpenStore();

    std::string appPackageName;
    engine::Ref<engine::Transform> popUpTrans;
    std::vector<engine::Ref<engine::Object>> StarObj;
    engine::TweenHandle tween;
    engine::Ref<engine::Object> m_Continue;
    engine::Ref<engine::Object> m_Maybelater;
};

}  // namespace game
