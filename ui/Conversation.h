#pragma once
// The conversation banner: one spoken line at a time, shown for a set time and optionally voiced.
// Lines asked for while another is up wait until the banner is free.
#include <string>

#include "ui/Objective.h"

namespace game {

class ConversationAudio;

class Conversation : public Objective {
public:
    static void Describe(engine::TypeBuilder<Conversation>& t);

    // Hiding the banner's object stops its line routines: the banner is then free again.
    void OnDisable() override;

    using Objective::OnDisplay;
    // A line that is on screen is not asked for twice.
    void OnDisplay(std::string key, bool isAudio);
    void OnDisplay(std::string key, float timedelay, bool isAudio);
    void SetTimeDelay(float timedelay);

    float timedelay = 0;
    engine::Ref<ConversationAudio> conversationAudio;
    // The running slide in of a line.
    engine::TweenHandle tween;

private:
    engine::Routine RequestLine(std::string lineKey, bool isAudio);
    engine::Routine ShowLine();
};

}  // namespace game
