/*
 * Shows a hint offer in two stages, a notice and then a panel that stops time and pauses audio.
 * OnPopUp fills in the offer and starts the routine that swaps the notice for the panel. The panel
 * is left through Coutinue, which declines, or WatchAds, which passes the stored reward name back
 * to the chapter component.
 */
#include "ui/PopUp.h"

#include <utility>

#include "audio/AudioManager.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ManagerAds.h"
#include "ui/PopUpChapter.h"

namespace game {

using engine::Time;

void PopUp::Describe(engine::TypeBuilder<PopUp>& t) {
    t.Field("localizedString", &PopUp::localizedString)
        .Field("popUpChapter", &PopUp::popUpChapter)
        .Field("title", &PopUp::title)
        .Field("callbackTxt", &PopUp::callbackTxt)
        .Field("callback", &PopUp::callback)
        .Field("image", &PopUp::image)
        .Field("hintTable", &PopUp::hintTable)
        .Field("callbackTable", &PopUp::callbackTable)
        .Field("popUpObj", &PopUp::popUpObj)
        .Field("popupnotice", &PopUp::popupnotice)
        .Field("audioManager", &PopUp::audioManager)
        .Method("Coutinue", &PopUp::Coutinue)
        .Method("WatchAds", &PopUp::WatchAds);
}

void PopUp::OnPopUp(std::string sprite, std::string titleKey, std::string callbackTxtKey, std::string newCallback) {
    // Scenes often leave the reference unset: the scene's manager plays the notice then.
    engine::Ref<AudioManager> sound = audioManager ? audioManager : AudioManager::ins;
    sound->PLaySound("popupnotice");
    GetString(titleKey, callbackTxtKey);
    // Only kept here; WatchAds later hands this name to popUpChapter, so that reference must be
    // set by then.
    callback = std::move(newCallback);
    image->sprite = std::move(sprite);
    popupnotice->SetActive(true);
    StartRoutine(ShowPanel());
}

// Time stops only after the notice, so the notice itself still animates on scaled time.
engine::Routine PopUp::ShowPanel() {
    co_await engine::WaitForSeconds{kNoticeSeconds};
    popupnotice->SetActive(false);
    popUpObj->SetActive(true);
    Time::SetTimeScale(0);
    AudioManager::ins->Pause();
}

// Both texts go through the one localizedString, so the title has to be read out before the
// reference moves on to the button's key.
void PopUp::GetString(const std::string& titleKey, const std::string& callbackTxtKey) {
    if (hintTable.IsByName()) {
        localizedString.SetReference(hintTable, titleKey);
        title->SetText(localizedString.GetLocalizedString());
    }
    if (callbackTable.IsByName()) {
        localizedString.SetReference(callbackTable, callbackTxtKey);
        callbackTxt->SetText(localizedString.GetLocalizedString());
    }
}

void PopUp::Coutinue() {
    Time::SetTimeScale(1);
    AudioManager::ins->Resume();
    popUpObj->SetActive(false);
    // Declining works without an advertisement manager, whereas WatchAds requires one.
    if (ManagerAds::ins) ManagerAds::ins->ShowInterstitial(nullptr);
}

void PopUp::WatchAds() {
    Time::SetTimeScale(1);
    // The advertisement's answer can come after this pop-up is destroyed, so the callback holds a
    // reference it can test instead of a bare this.
    engine::Ref<PopUp> self(this);
    ManagerAds::ins->ShowRewarded([self](bool) {
        if (!self) return;
        AudioManager::ins->Resume();
        self->popUpChapter->CallBack(self->callback);
        self->popUpObj->SetActive(false);
    });
}

}  // namespace game
