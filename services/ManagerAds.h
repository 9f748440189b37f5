#pragma once
// The game's one door to advertising: rewarded and interstitial requests from the chapter
// screens. It lives in the boot scene and survives every later scene load.
#include <functional>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class ManagerAds : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ManagerAds>& t);

    static inline engine::Ref<ManagerAds> ins;

    void OnCreate() override;

    // Switched off: `callback(true)` runs before this returns, every time. Otherwise the
    // callback runs only when a reward arrives; with no advertisement ready it is dropped.
    void ShowRewarded(std::function<void(bool)> callback);
    // Switched off, or no advertisement ready: the callback is dropped.
    void ShowInterstitial(std::function<void()> callback);

    // Seconds between hint offers in a chapter; the remote configuration replaces it.
    float timeShowAds = 30;
    // Master switch of banner, interstitial and rewarded advertisements; only content turns it off.
    bool canShowAds = true;
};

}  // namespace game
