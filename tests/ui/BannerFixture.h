/*
 * Prepares an engine with the UI, tween and localization types and two small string tables, and
 * builds the JSON of a banner panel. Derived fixtures place that panel under a root object named
 * "HUD", load the scene, and read the panel's position and text through the static helpers. The
 * string tables live in the content object, which Restart replaces, so a test that restarts must
 * add them again before it loads a scene.
 */
#pragma once
// A heads-up display with the two banners over string tables in two locales ("en" and "vi").
#include <string>

#include <nlohmann/json.hpp>

#include "platform/localization/Localization.h"
#include "platform/localization/LocalizationTypes.h"
#include "platform/math/Vector2.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "app/types/UiTypes.h"

namespace ui_banner_test {

using nlohmann::json;

class BannerFixture : public testing_support::EngineFixture {
protected:
    // Anchored y positions of a panel at rest: 200 when hidden, 0 when shown.
    static constexpr float kHideY = 200;
    static constexpr float kShowY = 0;

    void SetUp() override {
        engine::RegisterUiTypes();
        engine::RegisterTweenTypes();
        engine::RegisterLocalizationTypes();
        game::RegisterUiTypes();
        EngineFixture::SetUp();
        // Comes after the base set-up, which creates the content these files go into.
        AddStringTables();
    }

    void TearDown() override {
        // The time scale is put back so that a test which changes it does not affect the next one.
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // Both locales define the same keys, so switching locale changes the text but never the
    // lookup.
    void AddStringTables() {
        content->AddFile("localization/locales.json", {{"locales", {"en", "vi"}}, {"default", "en"}});
        content->AddFile("localization/en/OC.json", {{"OC100", "Find the key"}, {"OC101", "Open the door"}});
        content->AddFile("localization/vi/OC.json", {{"OC100", "Tìm chìa khóa"}, {"OC101", "Mở cửa"}});
        content->AddFile("localization/en/CC.json",
                         {{"CC100", "Where am I?"}, {"CC101", "A door."}, {"CC102", "Hm."}});
        content->AddFile("localization/vi/CC.json",
                         {{"CC100", "Tôi đang ở đâu?"}, {"CC101", "Một cánh cửa."}, {"CC102", "Hừm."}});
    }

    // A banner panel: its own RectTransform and Text, and the banner component of `type`.
    static json Banner(const std::string& name, const std::string& type, json table,
                       json extra = json::object()) {
        // The references are full paths, so they resolve only when the panel is a child of "HUD"
        // and keeps this name.
        json banner = {{"type", type},
                       {"objectiveTxt", "HUD/" + name + "#Text"},
                       {"txtTrans", "HUD/" + name + "#RectTransform"},
                       {"hidePos", {0, kHideY}},
                       {"displayPos", {0, kShowY}},
                       {"tableReference", table}};
        // Keys in `extra` replace those set above, so a caller can add a field or override a
        // default such as hidePos.
        banner.update(extra);
        // The text starts as "old", which is in neither locale's tables, so a banner that never
        // wrote its text shows up in a test.
        return {{"name", name},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", "old"}}, banner}}};
    }

    // The object must have a RectTransform; the result is dereferenced without a check.
    static float PanelY(const engine::Object& banner) {
        return banner.GetComponent<engine::RectTransform>()->anchoredPosition.y;
    }
    static std::string TextOf(const engine::Object& banner) {
        return banner.GetComponent<engine::Text>()->text;
    }
};

}  // namespace ui_banner_test
