// The services settings are checked field by field before any SDK reads them: a slip is refused
// with its file and field, and the settings in use stay as they were.
#include <gtest/gtest.h>

#include "platform/Content.h"
#include "platform/services/PhoneServices.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

class ServicesSettingsCheckTest : public EngineFixture {};

TEST_F(ServicesSettingsCheckTest, AFieldOfTheWrongKindIsRefusedByNameAndNothingChanges) {
    struct Case {
        const char* what;
        json settings;
        const char* message;
    };
    const Case cases[] = {
        {"a delay in words", {{"defaults", {{"mediation.init", {{"delay", "soon"}}}}}},
         R"(field "defaults.mediation.init.delay": must be a number of seconds, 0 or more)"},
        {"a negative delay", {{"outcomes", {{"consent.form", {{{"delay", -1}}}}}}},
         R"(field "outcomes.consent.form[0].delay": must be a number of seconds, 0 or more)"},
        {"a delay past the float range", {{"defaults", {{"mediation.init", {{"delay", 1e39}}}}}},
         R"(field "defaults.mediation.init.delay": must be a number of seconds, 0 or more)"},
        {"an outcome that is a number", {{"defaults", {{"mediation.init", 5}}}},
         R"(field "defaults.mediation.init": an outcome is an object such as {"result": "success"})"},
        {"outcomes that are no list", {{"outcomes", {{"consent.form", {{"result", "success"}}}}}},
         R"(field "outcomes.consent.form": must be a list of outcomes)"},
        {"a key that is no string", {{"keys", {{"appKeyAndroid", 7}}}}, R"(field "keys.appKeyAndroid": must be a string)"},
        {"a section that is no object", {{"consent", true}}, R"(field "consent": must be an object)"},
        {"an SDK's own key of the wrong kind", {{"defaults", {{"mobileads.appopen.load", {{"noAd", "yes"}}}}}},
         R"(field "defaults.mobileads.appopen.load.noAd": must be true or false)"},
        {"native classes that are no names", {{"native", {{"classes", {1, 2}}}}},
         R"(field "native.classes": must be a list of strings)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhoneServices& services = PhoneServices::Current();
        const json before = services.Settings();
        try {
            services.LoadSettings(c.settings);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("settings/services.json: ") + c.message);
        }
        try {
            services.ApplyScript(c.settings);
            ADD_FAILURE() << "accepted as a script";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("services script: ") + c.message);
        }
        EXPECT_EQ(services.Settings(), before);
    }
    // A script may remove a setting with null; the settings themselves may not hold one there.
    EXPECT_NO_THROW(PhoneServices::Current().ApplyScript({{"consent", nullptr}}));
    // A list is taken whole: a null in it stays, and is refused.
    EXPECT_THROW(PhoneServices::Current().ApplyScript({{"outcomes", {{"consent.form", {{{"delay", nullptr}}}}}}}),
                 ContentError);
    EXPECT_THROW(PhoneServices::Current().LoadSettings({{"consent", nullptr}}), ContentError);
}

// The file the game reads at start: its slip is logged with the file and the field, and the
// game goes on with no services settings rather than half of them.
TEST_F(ServicesSettingsCheckTest, TheSettingsFileNamesItsSlip) {
    content->AddFile(PhoneServices::kSettingsFile, {{"consent", {{"formRequired", 5}}}});
    PhoneServices& services = PhoneServices::Current();
    EXPECT_TRUE(log.Contains(R"(phone services: settings/services.json: field "consent.formRequired": must be true or false)",
                             LogLevel::Error))
        << log.Dump();
    EXPECT_FALSE(services.Settings().contains("consent"));
}

}  // namespace
