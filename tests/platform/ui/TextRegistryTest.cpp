/*
 * Checks that the text registry follows changes to objects and components. One scene goes through
 * hiding, showing, disabling, destroying and a scene change in turn, so each expected list builds
 * on the state left by the steps before it. Listed turns the registry into object paths for
 * comparison.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/TextRegistry.h"
#include "UiFixture.h"

using namespace engine;
using ui_test::json;

namespace {

class TextRegistryTest : public ui_test::UiFixture {
protected:
    static json Label(const std::string& name, const std::string& text, bool active = true) {
        json box = Box(name, 0, 0, 100, 40, {{{"type", "Text"}, {"text", text}}});
        box["active"] = active;
        return box;
    }
    // Sorting makes the comparison independent of registration order, and only path strings are
    // returned, so no Text pointer is kept across later changes.
    static std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const Text* t : TextRegistry::Current().Texts()) names.push_back(t->GetObject().Path());
        std::sort(names.begin(), names.end());
        return names;
    }
    using Names = std::vector<std::string>;
};

// The screen watcher reads only this list, so a Text that is not live must never stay on it.
TEST_F(TextRegistryTest, ListsExactlyTheTextsThatAreActiveAndEnabled) {
    ASSERT_TRUE(LoadScene({{"objects", {Canvas("Canvas", {Box("Panel", 0, 0, 400, 400, json::array(),
                                                              {Label("A", "a"), Label("B", "b")}),
                                                          Label("Hidden", "h", false)})}}}));
    Step();
    EXPECT_EQ(Listed(), (Names{"Canvas/Panel/A", "Canvas/Panel/B"}));

    // SetActive and SetEnabled must update the list at once: no Step comes before the checks that
    // follow them.
    Find("Canvas/Panel")->SetActive(false);
    EXPECT_EQ(Listed(), Names{}) << "a parent switched off takes its texts off";
    Find("Canvas/Panel")->SetActive(true);
    Find("Canvas/Hidden")->SetActive(true);
    EXPECT_EQ(Listed(), (Names{"Canvas/Hidden", "Canvas/Panel/A", "Canvas/Panel/B"}));

    FindComponent<Text>("Canvas/Panel/A")->SetEnabled(false);
    EXPECT_EQ(Listed(), (Names{"Canvas/Hidden", "Canvas/Panel/B"})) << "a disabled text";
    Engine().Destroy(*Find("Canvas/Panel/B"));
    // Unlike switching off, destruction is checked only after a frame.
    Step();
    EXPECT_EQ(Listed(), Names{"Canvas/Hidden"}) << "a destroyed text";

    // Canvas/Hidden is still listed at this point, so the load has an entry to remove.
    ASSERT_TRUE(LoadScene({{"objects", {Canvas("Other", {Label("C", "c")})}}}, "Other"));
    Step();
    EXPECT_EQ(Listed(), Names{"Other/C"}) << "the old scene's texts went with it";
}

}  // namespace
