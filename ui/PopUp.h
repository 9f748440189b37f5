#pragma once
// The hint pop-up: a short notice, then a panel with the offer's picture, title and button text.
// Declining shows an interstitial; watching a rewarded advertisement runs the offer's reward on
// the chapter's hint component. While the panel is up time is stopped and all audio paused.
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"
#include "platform/localization/LocalizedString.h"
#include "platform/localization/TableReference.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AudioManager;
class PopUpChapter;

class PopUp : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PopUp>& t);

    static constexpr float kNoticeSeconds = 1;

    void OnPopUp(std::string sprite, std::string titleKey, std::string callbackTxtKey, std::string newCallback);
    // Only a table referred to by name is looked up; otherwise that text stays as it was.
    void GetString(const std::string& titleKey, const std::string& callbackTxtKey);
    void Coutinue();
    // With no rewarded advertisement ready the panel stays up, time running, audio still paused.
    void WatchAds();

    engine::LocalizedString localizedString;
    engine::Ref<PopUpChapter> popUpChapter;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> callbackTxt;
    std::string callback;
    engine::Ref<engine::Image> image;
    engine::TableReference hintTable;
    engine::TableReference callbackTable;
    engine::Ref<engine::Object> popUpObj;
    engine::Ref<engine::Object> popupnotice;
    engine::Ref<AudioManager> audioManager;

private:
    engine::Routine ShowPanel();
};

}  // namespace game
