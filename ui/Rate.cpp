/*
 * Resets the pop-up on enabling, scales it up, and on closing scales it down and deactivates its
 * object. Opening and closing share one tween handle, so a close can drop an opening still under
 * way. Both scales ignore the time scale, because the game may already stand still while they run.
 * The "IsRate" flag written by OpenStore is what UIManager::OnRate reads before it shows the
 * pop-up.
 */
#include "ui/Rate.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/Application.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/services/PhoneServices.h"
#include "platform/tween/Tweens.h"

namespace game {

void Rate::Describe(engine::TypeBuilder<Rate>& t) {
    t.Field("appPackageName", &Rate::appPackageName)
        .Field("popUpTrans", &Rate::popUpTrans)
        .Field("StarObj", &Rate::StarObj)
        .Field("m_Continue", &Rate::m_Continue)
        .Field("m_Maybelater", &Rate::m_Maybelater)
        .Method("OpenRate", &Rate::OpenRate)
        .Method("RateGame", &Rate::RateGame)
        .Method("CloseRate", &Rate::CloseRate)
        .Method("OpenStore", &Rate::OpenStore);
}

void Rate::OnEnable() {
    for (auto& star : StarObj) star->SetActive(false);
    popUpTrans->SetLocalScale(engine::Vector3::One() * kOpenScale);
    m_Continue->SetActive(false);
    m_Maybelater->SetActive(true);
    OpenRate();
}

void Rate::OpenRate() {
    engine::Ref<Rate> self(this);
    // UIManager::OnRate sets the time scale to 0 before it activates this object, so a scale on
    // game time would not advance. The captured Ref is tested because the component may be gone
    // when the tween ends.
    tween = engine::Tweens::Scale(*popUpTrans, 1.0f, kTweenTime).SetIgnoreTimeScale().OnComplete([self] {
        if (!self) return;
        self->tween.Kill();
        engine::Time::SetTimeScale(0);
        AudioManager::ins->Pause();
    });
}

void Rate::RateGame(int index) {
    // An index of 2 shows stars 0, 1 and 2; a later choice of 0 hides 1 and 2 again.
    for (size_t i = 0; i < StarObj.size(); ++i) StarObj[i]->SetActive(static_cast<int>(i) <= index);
    if (!m_Continue->ActiveSelf()) {
        m_Continue->SetActive(true);
        m_Maybelater->SetActive(false);
    }
}

void Rate::CloseRate() {
    // Closing before the opening has ended: the opening must not stop the game afterwards.
    tween.Kill();
    engine::Ref<Rate> self(this);
    tween = engine::Tweens::Scale(*popUpTrans, 0.0f, kTweenTime).SetIgnoreTimeScale().OnComplete([self] {
        if (!self) return;
        self->tween.Kill();
        // Going inactive lets the next activation run OnEnable, which resets the stars, scale and
        // buttons.
        self->GetObject().SetActive(false);
    });
}

// The links come from settings/services.json, as the menu's do, so that no store is named here.
void Rate::OpenStore() {
    // Written before a link is tried, so the flag stays 1 whether or not a page opens.
    engine::Prefs::SetInt(Constant::IsRate, 1);
    const engine::PhoneServices& services = engine::PhoneServices::Current();
    try {
        engine::Application::OpenURL(services.Setting("storeAppLink") + appPackageName);
    } catch (const engine::EngineError&) {
        engine::Application::OpenURL(services.Setting("storeWebLink") + appPackageName);
    }
}

}  // namespace game
