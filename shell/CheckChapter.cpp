/*
 * Keeps a chapter locked until enough advertisements have been watched. The count lives in the
 * preferences under `key`, with a working copy in `currentAds_`. CheckUnlock must load that copy
 * before WatchAds is used, because Watched writes it back over the stored value.
 */
#include "shell/CheckChapter.h"

#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"
#include "services/ManagerAds.h"

namespace game {

void CheckChapter::Describe(engine::TypeBuilder<CheckChapter>& t) {
    t.Field("lockObj", &CheckChapter::lockObj)
        .Field("text", &CheckChapter::text)
        .Field("key", &CheckChapter::key)
        .Field("totalAds", &CheckChapter::totalAds)
        .Method("CheckUnlock", &CheckChapter::CheckUnlock)
        .Method("UpdateText", &CheckChapter::UpdateText)
        .Method("WatchAds", &CheckChapter::WatchAds)
        .Method("Unlock", &CheckChapter::Unlock);
}

void CheckChapter::CheckUnlock() {
    if (engine::Prefs::HasKey(key)) {
        currentAds_ = engine::Prefs::GetInt(key);
        // With `totalAds` at 3, a stored 2 leaves the lock and shows "2/3"; a stored 3 removes it
        // and leaves the text untouched.
        if (currentAds_ >= totalAds) {
            lockObj->SetActive(false);
            return;
        }
    } else {
        currentAds_ = 0;
        engine::Prefs::SetInt(key, 0);
    }
    UpdateText();
}

void CheckChapter::UpdateText() { text->SetText(std::to_string(currentAds_) + "/" + std::to_string(totalAds)); }

void CheckChapter::WatchAds() {
    if (!ManagerAds::ins) {
        engine::Log::Warning("CheckChapter: no advertising facade, nothing to watch");
        return;
    }
    // The facade may answer after the menu is gone: then the handle reads as absent.
    engine::Ref<CheckChapter> self = this;
    // Any answer counts as one view. With advertising switched off it comes inside this call.
    ManagerAds::ins->ShowRewarded([self](bool) {
        if (self) self->Watched();
    });
}

void CheckChapter::Watched() {
    ++currentAds_;
    engine::Prefs::SetInt(key, currentAds_);
    UpdateText();
    if (currentAds_ >= totalAds) lockObj->SetActive(false);
}

// Leaves the stored count unchanged, so this unlock is not remembered.
void CheckChapter::Unlock() { lockObj->SetActive(false); }

}  // namespace game
