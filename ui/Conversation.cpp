#include "ui/Conversation.h"

#include "audio/ConversationAudio.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace game {

void Conversation::Describe(engine::TypeBuilder<Conversation>& t) {
    t.Field("timedelay", &Conversation::timedelay)
        .Field("conversationAudio", &Conversation::conversationAudio)
        .Method("SetTimeDelay", &Conversation::SetTimeDelay);
}

void Conversation::OnDisplay(std::string lineKey, bool isAudio) {
    StartRoutine(RequestLine(std::move(lineKey), isAudio));
}

void Conversation::OnDisplay(std::string lineKey, float delay, bool isAudio) {
    timedelay = delay;
    OnDisplay(std::move(lineKey), isAudio);
}

void Conversation::SetTimeDelay(float delay) {
    timedelay = delay;
}

engine::Routine Conversation::RequestLine(std::string lineKey, bool isAudio) {
    if (lineKey == key) co_return;
    co_await engine::WaitWhile([this] { return isDisplay; });
    key = lineKey;
    GetString();
    // Takes the banner at once, so the other waiting lines see it busy in this same pass.
    StartRoutine(ShowLine());
    if (isAudio) conversationAudio->LoadVoice(key);
}

engine::Routine Conversation::ShowLine() {
    isDisplay = true;
    tween = SlideTo(displayPos, durationDisplay);
    // Read now: a line that waited stays for the latest time given to the banner.
    co_await engine::WaitForSeconds{timedelay};
    key.clear();
    tween.Kill();
    Hide();
}

// Deactivation stops the line routines mid-way; without this the banner would stay busy and
// every later line would wait for ever.
void Conversation::OnDisable() {
    if (GetObject().ActiveInHierarchy()) return;
    key.clear();
    tween.Kill();
    Objective::tween.Kill();
    isDisplay = false;
    if (txtTrans) txtTrans->anchoredPosition = hidePos;
}

}  // namespace game
