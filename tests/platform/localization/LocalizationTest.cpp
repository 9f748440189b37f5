/*
 * String lookup is checked by table name and key, both directly and through LocalizedString fields
 * read from scene JSON. The fixture gives every test two locales and one table, with the first
 * locale as the default. Tests then look up texts, load a small banner component from a scene, or
 * switch the locale and record what the listeners receive. A failed lookup yields a readable
 * message and a warning, while malformed fields make the scene load fail with an error in the log.
 */
#include <gtest/gtest.h>

#include "platform/localization/Localization.h"
#include "platform/localization/LocalizationTypes.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// Holds localisation fields the way the banners do.
class Banner : public Behaviour {
public:
    // The strings given here are the keys under which the scene JSON of the tests below supplies
    // the two fields.
    static void Describe(TypeBuilder<Banner>& t) {
        t.Field("tableReference", &Banner::tableReference).Field("localizedString", &Banner::localizedString);
    }
    TableReference tableReference;
    LocalizedString localizedString;
};

class LocalizationTest : public EngineFixture {
protected:
    // Keep this order: the types are registered first, then the base fixture is set up, and the
    // tables go into its content last.
    void SetUp() override {
        RegisterLocalizationTypes();
        // Scene JSON asks for the component by this name in "type", and load errors quote it too.
        Registry::Global().RegisterComponent<Banner, Behaviour>("TestBanner");
        EngineFixture::SetUp();
        AddTables();
    }

    void AddTables() {
        // The order of the list gives the indices that SetSelectedLocale accepts: en is 0 and vi
        // is 1.
        content->AddFile("localization/locales.json", {{"locales", {"en", "vi"}}, {"default", "en"}});
        // The path carries the locale and the table name, so the reference "CC" finds this file
        // while en is selected and its vi counterpart after a switch. VER has two placeholders,
        // filled from the arguments by position.
        content->AddFile("localization/en/CC.json",
                         {{"CC100", "Where am I?"}, {"VER", "Version {0} ({1} MB)"}});
        content->AddFile("localization/vi/CC.json",
                         {{"CC100", "Tôi đang ở đâu?"}, {"VER", "Phiên bản {0} ({1} MB)"}});
    }
};

TEST_F(LocalizationTest, LooksUpByNameOnly) {
    struct Case {
        const char* name;
        TableReference table;
        TableReferenceType type;
        const char* key;
        const char* text;
        bool warns;
    };
    // A lookup that fails returns a message naming the key and the reference, and never throws.
    // CC100 exists in CC, yet a reference by identifier does not reach it: identifiers are kept
    // and printed as id:..., but not resolved to a table.
    const Case cases[] = {
        {"by name", TableReference("CC"), TableReferenceType::Name, "CC100", "Where am I?", false},
        {"missing key", TableReference("CC"), TableReferenceType::Name, "CC999",
         "No translation found for 'CC999' in CC", true},
        {"missing table", TableReference("OC"), TableReferenceType::Name, "OC100",
         "No translation found for 'OC100' in OC", true},
        {"by identifier", TableReference::ById("4f1c2a9e"), TableReferenceType::Id, "CC100",
         "No translation found for 'CC100' in id:4f1c2a9e", true},
        {"empty", TableReference(), TableReferenceType::Empty, "CC100",
         "No translation found for 'CC100' in (no table)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the warnings of earlier rows, so that the check below sees this row's lookup
        // alone.
        log.Clear();
        EXPECT_EQ(c.table.ReferenceType(), c.type);
        EXPECT_EQ(Localization::GetString(c.table, c.key), c.text);
        EXPECT_EQ(log.Contains("No translation found", LogLevel::Warning), c.warns) << log.Dump();
    }
}

TEST_F(LocalizationTest, ContentFieldsTellReferencesApart) {
    struct Case {
        const char* name;
        json table;
        bool loads;
        TableReferenceType type;
    };
    // A string is read as a name, an object with "id" as an identifier, and null as no table.
    // Anything else fails the load of the whole scene; for those rows the type column is not
    // looked at.
    const Case cases[] = {
        {"a name", "CC", true, TableReferenceType::Name},
        {"an identifier", {{"id", "4f1c2a9e"}}, true, TableReferenceType::Id},
        {"null", nullptr, true, TableReferenceType::Empty},
        {"a number", 7, false, TableReferenceType::Empty},
        {"an object without id", {{"name", "CC"}}, false, TableReferenceType::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same JSON goes into a plain reference and into the table of a LocalizedString, so
        // both must read it alike; they are compared with each other below.
        const json banner = {
            {"type", "TestBanner"},
            {"tableReference", c.table},
            {"localizedString", {{"table", c.table}, {"key", "CC100"}, {"arguments", {"x", 2}}}}};
        const json scene = {{"objects", {{{"name", "Banner"}, {"components", {banner}}}}}};
        ASSERT_EQ(LoadScene(scene), c.loads) << log.Dump();
        if (!c.loads) continue;
        auto* b = FindComponent<Banner>("Banner");
        EXPECT_EQ(b->tableReference.ReferenceType(), c.type);
        EXPECT_EQ(b->localizedString.Table(), b->tableReference);
        EXPECT_EQ(b->localizedString.EntryKey(), "CC100");
        EXPECT_EQ(b->localizedString.Arguments().size(), 2u);
    }
}

// Whole-number arguments are kept as long long: one beyond it is refused, never wrapped.
TEST_F(LocalizationTest, IntegerArgumentsBeyondTheirRangeAreRefusedWithTheirPlace) {
    struct Case {
        const char* name;
        // Kept as text so that the exact digits can be parsed into the scene and then repeated in
        // the expected output or error.
        const char* argument;
        const char* error;  // nullptr: loads
    };
    // long long ends at 9223372036854775807. The JSON library holds larger positive integers as
    // unsigned, so the last two values parse without trouble and have to be refused when the field
    // is read.
    const Case cases[] = {
        {"the largest", "9223372036854775807", nullptr},
        {"the smallest", "-9223372036854775808", nullptr},
        {"one beyond", "9223372036854775808", "integer 9223372036854775808 is out of range"},
        {"the largest unsigned", "18446744073709551615", "integer 18446744073709551615 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const json banner = {{"type", "TestBanner"},
                             {"localizedString",
                              {{"table", "CC"}, {"key", "VER"}, {"arguments", json::array({"x", json::parse(c.argument)})}}}};
        const json scene = {{"objects", {{{"name", "Banner"}, {"components", {banner}}}}}};
        ASSERT_EQ(LoadScene(scene), c.error == nullptr) << log.Dump();
        if (!c.error) {
            // The digits must come back unchanged in the text, which a wrapped or rounded value
            // would not manage.
            EXPECT_EQ(FindComponent<Banner>("Banner")->localizedString.GetLocalizedString(),
                      std::string("Version x (") + c.argument + " MB)");
            continue;
        }
        // The error leads from the scene file through object and component to the field, so the
        // bad value can be found in the content.
        EXPECT_TRUE(log.Contains(std::string("scenes/Test.json: object \"Banner\": component TestBanner: field "
                                             "\"localizedString\": ") + c.error, LogLevel::Error))
            << log.Dump();
    }
}

TEST_F(LocalizationTest, LocaleSwitchNotifiesAndLocalizedStringsFollow) {
    EXPECT_EQ(Localization::AvailableLocales(), (std::vector<std::string>{"en", "vi"}));
    EXPECT_EQ(Localization::SelectedLocale(), "en");
    std::vector<std::string> locales, texts;
    Localization::AddSelectedLocaleChangedListener([&](const std::string& code) { locales.push_back(code); });
    LocalizedString line("CC", "CC100");
    // Adding the listener does not deliver the current text: after the switch to vi below, the
    // list holds that one text and nothing before it.
    line.AddStringChangedListener([&](const std::string& text) { texts.push_back(text); });

    EXPECT_TRUE(Localization::SetSelectedLocale("vi"));
    // A locale can be chosen by code or by index. Index 1 is vi, so the call succeeds but changes
    // nothing; index 2 and "fr" do not exist, return false and leave vi selected.
    EXPECT_TRUE(Localization::SetSelectedLocale(1)) << "already selected: no notification";
    EXPECT_FALSE(Localization::SetSelectedLocale(2));
    EXPECT_FALSE(Localization::SetSelectedLocale("fr"));
    EXPECT_EQ(Localization::SelectedLocale(), "vi");
    EXPECT_EQ(locales, std::vector<std::string>{"vi"});
    EXPECT_EQ(texts, std::vector<std::string>{"Tôi đang ở đâu?"});

    line.SetReference("CC", "CC999");
    EXPECT_EQ(texts.back(), "No translation found for 'CC999' in CC") << "a new key is delivered too";
    // The third text is delivered although CC999 is missing from the English table as well: a
    // switch notifies the string whether or not its text can be found.
    Localization::SetSelectedLocale(0);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(locales, (std::vector<std::string>{"vi", "en"}));
}

TEST_F(LocalizationTest, ArgumentsFillThePlaceholders) {
    LocalizedString label("CC", "VER");
    label.Arguments() = {"1.2.3", 2.5};
    EXPECT_EQ(label.GetLocalizedString(), "Version 1.2.3 (2.5 MB)");
    // Numbers are printed without needless decimals: 40.0 becomes "40", while 2.5 above keeps its
    // fraction.
    label.Arguments() = {7, 40.0};
    EXPECT_EQ(label.GetLocalizedString(), "Version 7 (40 MB)");
    label.Arguments() = {"1.0"};
    EXPECT_EQ(label.GetLocalizedString(), "Version 1.0 ({1} MB)")
        << "a missing argument leaves its placeholder";
    EXPECT_TRUE(log.Contains("no argument 1", LogLevel::Warning));

    // The version label's case: the arguments stay across a language change.
    std::string shown;
    label.Arguments() = {"1.0", 3};
    label.AddStringChangedListener([&](const std::string& text) { shown = text; });
    // The string formats itself again from the new locale's pattern with the arguments it has
    // stored, so the listener gets finished text and need not set them again.
    Localization::SetSelectedLocale("vi");
    EXPECT_EQ(shown, "Phiên bản 1.0 (3 MB)");
}

TEST_F(LocalizationTest, InitializationCompletesOnALaterFrame) {
    // The operation is still open when the call returns, which leaves the caller time to attach a
    // callback. One step then completes it.
    auto op = Localization::InitializationOperation();
    int completions = 0;
    op.AddCompleted([&](const AsyncOperationHandle<bool>& h) {
        // The check inside the callback proves nothing if the callback never runs, so the calls
        // are counted and must come to exactly one.
        ++completions;
        EXPECT_EQ(h.Status(), OperationStatus::Succeeded);
    });
    EXPECT_FALSE(op.IsDone());
    EXPECT_FALSE(Localization::IsInitialized());
    Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(Localization::IsInitialized());
    EXPECT_EQ(completions, 1);

    Restart();  // no locale list in content
    auto failed = Localization::InitializationOperation();
    // The missing file is in the log before the step, while the failure itself is reported through
    // the handle after it, not by an exception.
    EXPECT_TRUE(log.Contains("localization/locales.json", LogLevel::Error));
    Step();
    EXPECT_EQ(failed.Status(), OperationStatus::Failed);
    EXPECT_EQ(Localization::SelectedLocale(), "");
}

}  // namespace
