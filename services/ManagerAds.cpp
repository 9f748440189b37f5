#include "services/ManagerAds.h"

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"

namespace game {

void ManagerAds::Describe(engine::TypeBuilder<ManagerAds>& t) {
    t.Field("timeShowAds", &ManagerAds::timeShowAds).Field("canShowAds", &ManagerAds::canShowAds);
}

void ManagerAds::OnCreate() {
    ins = this;
    engine::Engine::Current().KeepAcrossScenes(GetObject());
}

// No advertising service is wired in yet, so nothing is ever ready: a caller that needs the
// reward must read a callback that never comes as no reward.
void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
    if (!canShowAds) {
        if (callback) callback(true);
        return;
    }
    engine::Log::Debug("ShowRewarded: no rewarded advertisement ready");
}

void ManagerAds::ShowInterstitial(std::function<void()> /*callback*/) {
    if (!canShowAds) return;
    engine::Log::Debug("ShowInterstitial: no interstitial ready");
}

}  // namespace game
