// What the simulated phone keeps between runs of the game in the data folder: its shared
// preferences and the activated remote values; a damaged file and a failed write.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Prefs.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/AndroidJava.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/PhoneState.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;
using O = ServiceOutcome;

namespace {

// Every test has its own data folder, opened as the preferences folder; that is what gives the
// simulated phone a place to keep its state. A Restart leaves the folder open, so it counts as a
// new run on the same phone.
class PhoneStateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::Open(data.Path());
    }
    // The write fault is shared by the whole process, so it is cleared before anything else. The
    // preferences close last, before the folder itself is removed with the fixture.
    void TearDown() override {
        AtomicFile::SetFaultHookForTest({});
        EngineFixture::TearDown();
        Prefs::Close();
    }

    // The game started again on the same phone.
    void NextRun(const json& settings) {
        Restart();
        Services().LoadSettings(settings);
    }
    PhoneServices& Services() { return PhoneServices::Current(); }
    std::filesystem::path File() const { return data.Path() / PhoneState::kFileName; }
    // Read in binary, so that comparisons with the written text are exact to the byte.
    std::string Read(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary, so the file is written out and closed by the end of the
    // statement.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    // Values come back as JSON text: a stored string carries its quotes and the number 3 reads as
    // 3. A missing key gives a bare none, which no stored string can produce.
    std::string Pref(const std::string& key) {
        const json* v = Services().Native().SharedPref(key);
        return v ? v->dump() : "none";
    }
    // Activation is started from the fetch's callback because it acts on the fetched values; the
    // three frames cover both answers.
    void Activate(const json& values) {
        Services().Script().Push("analytics.fetch", O::Success().With({{"values", values}}));
        Services().Script().Push("analytics.activate", O::Success());
        Services().Analytics().Fetch(0, [this](TaskState) { Services().Analytics().Activate({}); });
        Step(3);
    }

    TempDir data;
};

// The settings say what a phone holds before the game's first run; what a run changed wins after.
TEST_F(PhoneStateTest, SharedPreferencesAndActivatedValuesOutliveTheRun) {
    // "gone" is in the settings on purpose: each later run is offered it again, so its absence
    // shows that the deletion was remembered.
    const json settings = {{"native", {{"sharedPrefs", {{"kept", "from settings"}, {"gone", 1}}}}},
                           {"remoteConfig", {{"active", {{"Time_Show_Ads", 7}}}}}};
    NextRun(settings);
    EXPECT_EQ(Pref("kept"), "\"from settings\"");
    EXPECT_EQ(Services().Analytics().GetValue("Time_Show_Ads").value, 7);
    EXPECT_FALSE(std::filesystem::exists(File())) << "start values are no memory";
    Services().Native().SetSharedPref("kept", "changed");
    Services().Native().DeleteSharedPref("gone");
    Services().Native().SetSharedPref("count", 3);
    Activate({{"Time_Show_Ads", 45}});
    ASSERT_TRUE(std::filesystem::exists(File()));

    // The third run shows that the second, which changed nothing, did not lose the state.
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // A higher generation proves that the services were really built anew, and that the values
        // below were not just left in memory.
        const uint64_t before = Services().Generation();
        NextRun(settings);
        ASSERT_GT(Services().Generation(), before);
        EXPECT_EQ(Pref("kept"), "\"changed\"");
        EXPECT_EQ(Pref("gone"), "none");
        EXPECT_EQ(Pref("count"), "3");
        EXPECT_EQ(Services().Analytics().GetValue("Time_Show_Ads").value, 45);
        // The runner lays a play's script over the settings at every boot: the memory stays.
        Services().ApplyScript({{"remoteConfig", {{"active", json::object()}}}});
        EXPECT_EQ(Services().Analytics().GetValue("Time_Show_Ads").value, 45);
    }
    EXPECT_FALSE(log.HasErrors()) << log.Dump();

    // Another data folder is another phone.
    Prefs::Close();
    TempDir other;
    Prefs::Open(other.Path());
    NextRun(settings);
    EXPECT_EQ(Pref("kept"), "\"from settings\"");
}

TEST_F(PhoneStateTest, ADamagedFileIsReportedAndSetAside) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": 1, \"sharedPrefs\": {", "not JSON"},
        {"no format", R"({"sharedPrefs": {}})", "no \"format\" number"},
        {"a later format", R"({"format": 2})", "unknown format 2"},
        {"an entry that is no object", R"({"format": 1, "sharedPrefs": [1]})", "\"sharedPrefs\" is not an object"},
        {"an unknown entry", R"({"format": 1, "cookies": {}})", "unknown entry \"cookies\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the copy set aside for the case before could satisfy the comparison below.
        std::filesystem::remove(data.Path() / "phone.json.damaged");
        Write(c.text);
        log.Clear();
        NextRun({{"native", {{"sharedPrefs", {{"k", "start"}}}}}});
        // The bracket in the expected text is left open, so the message may go on with details
        // after the problem.
        EXPECT_TRUE(log.Contains(File().string() + " is damaged (" + c.problem, LogLevel::Error)) << log.Dump();
        EXPECT_EQ(Read(data.Path() / "phone.json.damaged"), c.text) << "nothing is lost";
        EXPECT_EQ(Pref("k"), "\"start\"") << "the phone starts afresh";
        Services().Native().SetSharedPref("k", "new");
        // The settings are empty this time, so "new" can only have come from the file.
        NextRun({});
        EXPECT_EQ(Pref("k"), "\"new\"") << "the next write makes a sound file";
        std::filesystem::remove(File());
    }

    // One that cannot be read is never overwritten.
    std::filesystem::create_directories(File() / "inside");
    log.Clear();
    // A directory stands where the file should be, so the path exists but cannot be read. The
    // state on disk is then unknown, and the later write has to leave it alone.
    NextRun({});
    EXPECT_TRUE(log.Contains("cannot read " + File().string(), LogLevel::Error)) << log.Dump();
    Services().Native().SetSharedPref("k", "v");
    EXPECT_TRUE(std::filesystem::is_directory(File() / "inside"));
    EXPECT_TRUE(log.Contains("not overwriting " + File().string(), LogLevel::Error)) << log.Dump();
}

// The file is replaced whole: a write that fails half-way leaves the earlier one, and a failure
// that repeats is reported once.
TEST_F(PhoneStateTest, AFailedWriteLeavesTheEarlierFile) {
    NextRun({});
    Services().Native().SetSharedPref("k", "first");
    const std::string before = Read(File());
    // The fault strikes after the new text has been written and before it takes the old file's
    // place, so the earlier file must stay as it was.
    AtomicFile::SetFaultHookForTest([](std::string_view stage) {
        if (stage == "before-rename") throw std::runtime_error("power cut");
    });
    log.Clear();
    Services().Native().SetSharedPref("k", "second");
    Services().Native().SetSharedPref("k", "third");
    EXPECT_EQ(Read(File()), before);
    // Two writes failed, "second" and "third", but a failure that repeats gets one line in the
    // log.
    EXPECT_EQ(log.Count("cannot keep the phone's state"), 1) << log.Dump();
    AtomicFile::SetFaultHookForTest({});
    Services().Native().SetSharedPref("k", "fourth");
    // Once the fault is cleared the next write goes through, and the new run finds "fourth"
    // without any settings to help it.
    NextRun({});
    EXPECT_EQ(Pref("k"), "\"fourth\"");
}

}  // namespace
