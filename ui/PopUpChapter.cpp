/*
 * Offers a hint at intervals for one chapter and runs the reward when the offer is accepted. Each
 * Cycle waits, shows the pop-up or skips it, and then starts the next one, so the chain goes on
 * until its routine is stopped. The reward travels as a method name: it goes out with the offer
 * and comes back through CallBack.
 */
#include "ui/PopUpChapter.h"

#include <utility>

#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "services/ManagerAds.h"
#include "ui/PopUp.h"
#include "ui/UIManager.h"

namespace game {

void PopUpChapter::Describe(engine::TypeBuilder<PopUpChapter>& t) {
    t.Field("timedelay", &PopUpChapter::timedelay)
        .Field("sprites", &PopUpChapter::sprites)
        .Field("indexSprite", &PopUpChapter::indexSprite)
        .Field("title", &PopUpChapter::title)
        .Field("callbacktxt", &PopUpChapter::callbacktxt)
        .Field("callback", &PopUpChapter::callback)
        .Field("callbacks", &PopUpChapter::callbacks)
        .Field("popUp", &PopUpChapter::popUp)
        .Field("canDisPlayPopUp", &PopUpChapter::canDisPlayPopUp)
        .Method("CanDisplayPopUp", &PopUpChapter::CanDisplayPopUp)
        .Method("StopDisplayPopUp", &PopUpChapter::StopDisplayPopUp)
        .Method("CallBack", &PopUpChapter::CallBack)
        .Runs("{}")
        .Method("OnPopUP", &PopUpChapter::OnPopUP)
        .Method("DelayOnPopUp", &PopUpChapter::DelayOnPopUp)
        .Check([](const PopUpChapter& self, std::vector<engine::CheckProblem>& problems) {
            // Rewards are run by name, so a misspelt one would only show when a player earns it.
            // This check reports a name that has no method or whose method takes an argument.
            auto need = [&](const char* field, const std::string& name) {
                const engine::MethodInfo* m = self.Type().FindMethod(name);
                if (!m)
                    problems.push_back({field, "no method " + name + " on " + self.TypeName() + " to run by name"});
                else if (m->arg != engine::ArgKind::None)
                    problems.push_back({field, name + " on " + self.TypeName() + " takes an argument; a reward takes none"});
            };
            // An empty callback is accepted as no reward set, but each entry of callbacks must
            // name a method; a bad second entry is reported as callbacks[1].
            if (!self.callback.empty()) need("callback", self.callback);
            for (size_t i = 0; i < self.callbacks.size(); ++i)
                need(("callbacks[" + std::to_string(i) + "]").c_str(), self.callbacks[i]);
        });
}

// The interval is read only here: a later change of the facade's value waits for the next scene.
void PopUpChapter::OnStart() {
    // A zero or negative interval falls back to kDefaultDelay. Without a manager the scene's own
    // timedelay stays.
    if (ManagerAds::ins) timedelay = ManagerAds::ins->timeShowAds > 0 ? ManagerAds::ins->timeShowAds : kDefaultDelay;
    canDisPlayPopUp = true;
    FindPopUp();
    // The link back lets WatchAds on the pop-up run the reward on this chapter's component.
    popUp->popUpChapter = this;
    StartCycle(timedelay);
}

// Stores the offer only; it is read when a cycle next shows the pop-up.
void PopUpChapter::SetPopUp(int index, std::string newTitle, std::string callbackTxt, std::string newCallback) {
    indexSprite = index;
    title = std::move(newTitle);
    callbacktxt = std::move(callbackTxt);
    callback = std::move(newCallback);
}

void PopUpChapter::CanDisplayPopUp(bool canDisplay) { canDisPlayPopUp = canDisplay; }

void PopUpChapter::StopDisplayPopUp() { StopRoutine(offerRoutine); }

void PopUpChapter::CallBack(std::string str) { Invoke(str, 0); }

void PopUpChapter::OnPopUP() { StartCycle(timedelay); }

void PopUpChapter::DelayOnPopUp() { StartCycle(kRetryDelay); }

void PopUpChapter::FindPopUp() {
    if (!popUp) popUp = UIManager::ins->popUp;
}

// Every cycle replaces the handle, so StopDisplayPopUp stops the wait started last.
void PopUpChapter::StartCycle(float wait) { offerRoutine = StartRoutine(Cycle(wait)); }

engine::Routine PopUpChapter::Cycle(float wait) {
    co_await engine::WaitForSeconds{wait};
    FindPopUp();
    if (canDisPlayPopUp) {
        // The pop-up stops time while it is open, so the next interval counts from its close.
        popUp->OnPopUp(engine::At(sprites, indexSprite), title, callbacktxt, callback);
        StartCycle(timedelay);
    } else {
        // While offers are switched off the flag is looked at again after each kRetryDelay, not
        // after the full interval.
        StartCycle(kRetryDelay);
    }
}

}  // namespace game
