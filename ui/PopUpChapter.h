#pragma once
// The chapter's timed hint offer: holds the offer now on sale (picture, title, button text,
// reward method name) and raises it on the hint pop-up at a fixed interval. Chapters derive
// from it to add their reward methods, which the pop-up reaches by name.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace game {

class PopUp;

class PopUpChapter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PopUpChapter>& t);

    // Seconds between offers when no advertising facade sets them.
    static constexpr float kDefaultDelay = 30;
    // While offers are switched off they are tried again this often.
    static constexpr float kRetryDelay = 5;

    void OnStart() override;

    // The next offer the cycle shows: its sprite, title and button keys and the reward it runs.
    void SetPopUp(int index, std::string newTitle, std::string callbackTxt, std::string newCallback);
    void CanDisplayPopUp(bool canDisplay);
    void StopDisplayPopUp();
    // Deferred: the reward runs on a later frame step, never inside the advertisement's callback.
    void CallBack(std::string str);
    void OnPopUP();
    void DelayOnPopUp();

    float timedelay = kDefaultDelay;
    std::vector<std::string> sprites;
    int indexSprite = 0;
    std::string title;
    std::string callbacktxt;
    std::string callback;
    // Every reward method the chapter's offers name (set in code with SetPopUp), so that the
    // content check can ask the type for each.
    std::vector<std::string> callbacks;
    engine::Ref<PopUp> popUp;
    // The cycle that is waiting now; each cycle hands over to its successor before it ends.
    engine::RoutineHandle offerRoutine;
    bool canDisPlayPopUp = true;

private:
    void FindPopUp();
    engine::Routine Cycle(float wait);
    void StartCycle(float wait);
};

}  // namespace game
