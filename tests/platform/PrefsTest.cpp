/*
 * Exercises the Prefs key-value store against a real directory: typed round trips, key checks,
 * deletion, damaged files, interrupted writes and saving on change. Prefs is reached through
 * static calls, so its state outlives a test; the fixture closes it before and after the test body
 * and picks a fresh temporary directory. Write failures are injected through AtomicFile's fault
 * hook, which is shared in the same way and has to be cleared again. Error and warning lines are
 * read back from the fixture's log capture. Values read after a reopen have been through the file,
 * while values read before it may come from memory alone.
 */
#include "platform/Prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/AtomicFile.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::LogLevel;
using engine::Prefs;
using Value = std::variant<int, float, std::string>;

// Binary mode keeps line endings as they are, so contents can be compared byte for byte. A file
// that can't be opened reads as an empty string rather than failing here.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Makes the directory itself, because the damaged-file tests write before the first Open has
// created it. The temporary stream is closed at the end of its statement, so the text is on disk
// before the caller opens the store.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Picks the setter from the type the variant holds, which lets one table mix ints, floats and
// strings.
void SetValue(const std::string& key, const Value& value) {
    if (auto* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
    else Prefs::SetString(key, std::get<std::string>(value));
}

// Checks the key reads back bit for bit as its own type, and as the default through the other two.
void ExpectStored(const std::string& key, const Value& value) {
    SCOPED_TRACE("key " + key);
    // The three defaults differ from the values the tests store, so a default that comes back
    // can't be mistaken for a stored value.
    const int intDefault = -12345;
    const float floatDefault = 0.25f;
    const std::string stringDefault = "<default>";
    int i = Prefs::GetInt(key, intDefault);
    float f = Prefs::GetFloat(key, floatDefault);
    std::string s = Prefs::GetString(key, stringDefault);
    if (auto* want = std::get_if<int>(&value)) EXPECT_EQ(i, *want);
    else EXPECT_EQ(i, intDefault);
    // Comparing bits catches what == would let through: -0.0f equals 0.0f, so a lost sign would go
    // unnoticed.
    if (auto* want = std::get_if<float>(&value))
        EXPECT_EQ(std::bit_cast<uint32_t>(f), std::bit_cast<uint32_t>(*want)) << f << " vs " << *want;
    else EXPECT_EQ(f, floatDefault);
    if (auto* want = std::get_if<std::string>(&value)) EXPECT_EQ(s, *want);
    else EXPECT_EQ(s, stringDefault);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test left in the shared store, so this test starts with no
        // store open.
        Prefs::Close();
        AtomicFile::SetFaultHookForTest({});
        // A parameterized test's name contains a '/', which would turn into a nested directory, so
        // such characters become '_'. The random suffix keeps this run apart from parallel runs
        // and from leftovers of earlier ones.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        root_ = fs::temp_directory_path() / ("prefs-test-" + name + "-" + std::to_string(std::random_device{}()));
        // Not created: Open has to make it.
        dataDir_ = root_ / "user data";
    }

    void TearDown() override {
        // The hook goes first because Close may still save. A hook can also refer to locals of the
        // test body, such as the write counter in SaveIfDirtyWritesOnlyWhenSomethingChanged, and
        // those are gone by now.
        AtomicFile::SetFaultHookForTest({});
        Prefs::Close();
        // With an error code, remove_all reports a failure without throwing, so a file that can't
        // be deleted doesn't fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Close writes pending changes before the file is loaded again, so a test needs no Save of its
    // own before calling this.
    void Reopen() {
        Prefs::Close();
        Prefs::Open(dataDir_);
    }

    fs::path PrefsFile() const { return dataDir_ / "prefs.json"; }

    testing_support::LogCapture log_;
    fs::path root_;
    fs::path dataDir_;
};

TEST_F(PrefsTest, ValuesRoundTripThroughTheFile) {
    // Many of these sit at an edge of their type or of the text format: 3.0f must not return as an
    // int, minus infinity has no JSON number, and the string with the NUL needs its explicit
    // length of 3, or it would end after the 'a'.
    const std::vector<std::pair<std::string, Value>> values = {
        {"zero", 0},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"tenth", 0.1f},
        {"whole float", 3.0f},
        {"negative zero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", FLT_MAX},
        {"minus infinity", -INFINITY},
        {"empty", std::string()},
        {"text", std::string("quote \" backslash \\ newline \n tab \t \xC3\xA9 \xE2\x9C\x93")},
        {"nul inside", std::string("a\0b", 3)},
        // Keys are player-controlled: none of these may reach the file system.
        {"../escape", 1},
        {"/etc/passwd", 2},
        {"a/b\\c", 3},
        {"", std::string("empty key")},
    };

    Prefs::Open(dataDir_);
    EXPECT_TRUE(fs::is_directory(dataDir_));
    EXPECT_FALSE(log_.Contains("", LogLevel::Error)) << log_.Dump();
    for (const auto& [key, value] : values) SetValue(key, value);
    ASSERT_TRUE(Prefs::Save()) << log_.Dump();

    Reopen();
    for (const auto& [key, value] : values) ExpectStored(key, value);
    // NaN stays out of the table because ExpectStored compares bits, and here it is enough that
    // the value comes back as some NaN.
    float nan = std::numeric_limits<float>::quiet_NaN();
    Prefs::SetFloat("nan", nan);
    Prefs::SetInt("zero", 7);
    // Close must save what was not saved yet.
    Prefs::Close();
    Prefs::Open(dataDir_);
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
    EXPECT_EQ(Prefs::GetInt("zero"), 7);

    // The walk starts at root_, one level above the data directory, because that is where a key
    // such as "../escape" would land if it were used as a path. It also shows that no temporary
    // file is left behind.
    std::vector<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) written.push_back(entry.path());
    EXPECT_EQ(written, (std::vector<fs::path>{dataDir_, PrefsFile()}));
    EXPECT_FALSE(log_.Contains("", LogLevel::Error)) << log_.Dump();
}

// Keys that differ only in invalid bytes would both be written as U+FFFD and merge on reload.
TEST_F(PrefsTest, KeysThatAreNotValidUtf8AreRefused) {
    const std::vector<std::string> badKeys = {
        "vol\xFF",          // a byte that never starts a character
        "vol\xFE",          // another, which would merge with the one above
        "vol\xC3",          // a character cut short
        "vol\xC0\xAF",      // an overlong '/'
        "vol\xED\xA0\x80",  // a surrogate
    };
    Prefs::Open(dataDir_);
    Prefs::SetInt("vol\xEF\xBF\xBD", 9);  // U+FFFD itself is a valid key
    for (const auto& key : badKeys) {
        // Clearing the log per key ties the count of 2 below to this key: one line for SetInt and
        // one for SetString.
        log_.Clear();
        Prefs::SetInt(key, 1);
        Prefs::SetString(key, "x");
        EXPECT_FALSE(Prefs::HasKey(key));
        EXPECT_EQ(log_.Count("is not valid UTF-8; its value is not stored"), 2) << log_.Dump();
    }
    ASSERT_TRUE(Prefs::Save()) << log_.Dump();
    Reopen();
    EXPECT_EQ(Prefs::GetInt("vol\xEF\xBF\xBD"), 9) << "no refused key overwrote it on reload";
}

TEST_F(PrefsTest, ReadsOfAnotherTypeReturnTheDefault) {
    struct Case {
        Value before;  // the key's earlier type, which the set must replace
        Value value;
    };
    // Several pairs invite a conversion, such as "12" read as an int or 7.0f read as 7.
    // ExpectStored demands the default there instead. The cases share one key, so each also
    // overwrites what the previous one left.
    const std::vector<Case> cases = {
        {std::string("old"), 3},
        {0, 2.5f},
        {1.5f, std::string("12")},
        {std::string("7"), 7},
        {7, 7.0f},
    };
    Prefs::Open(dataDir_);
    for (const auto& c : cases) {
        SetValue("key", c.before);
        SetValue("key", c.value);
        ExpectStored("key", c.value);
    }
    EXPECT_EQ(Prefs::GetInt("missing", 4), 4);
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
}

TEST_F(PrefsTest, DeleteAndHas) {
    Prefs::Open(dataDir_);
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::SetFloat("c", 3.0f);
    EXPECT_TRUE(Prefs::HasKey("a"));
    // Keys are case-sensitive: "a" is set, "A" is not.
    EXPECT_FALSE(Prefs::HasKey("A"));

    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_TRUE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());

    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    // No Save follows; the Close inside Reopen has to write the emptied store, or "b" and "c"
    // would come back from the file.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));

    Reopen();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
}

// One broken file and the complaint expected for it. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct DamagedCase {
    const char* name;
    std::string contents;
    std::string problem;  // what the error line must say is wrong
};

class PrefsDamagedTest : public PrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PrefsDamagedTest, IsSetAsideAndTheStoreStartsEmpty) {
    const DamagedCase& c = GetParam();
    // Written before Open, since that is when the file is read and judged.
    WriteText(PrefsFile(), c.contents);

    Prefs::Open(dataDir_);
    const fs::path copy = dataDir_ / "prefs.json.damaged";
    EXPECT_TRUE(log_.Contains(PrefsFile().string(), LogLevel::Error)) << log_.Dump();
    EXPECT_TRUE(log_.Contains(c.problem, LogLevel::Error)) << log_.Dump();
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(ReadText(copy), c.contents);
    // Two of the cases do contain a "k" entry, so a file with one bad entry must not be loaded in
    // part.
    EXPECT_FALSE(Prefs::HasKey("k"));

    // Saving the fresh store must not touch the copy.
    Prefs::SetInt("k", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadText(copy), c.contents);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("k"), 1);
}

// The cases fail at successive depths: text that doesn't parse, valid JSON of the wrong shape, an
// unknown type, and a value that doesn't fit. 4294967296 is 2^32, which would turn into 0 if it
// were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    PrefsDamagedFiles, PrefsDamagedTest,
    ::testing::Values(
        DamagedCase{"NotJson", "{\"format\": 1, \"values\": {", "not JSON"},
        DamagedCase{"Empty", "", "not JSON"},
        DamagedCase{"Array", "[1, 2, 3]", "top level is not an object"},
        DamagedCase{"UnknownType", R"({"format":1,"values":{"k":{"type":"bool","value":true}}})",
                    "unknown type \"bool\""},
        DamagedCase{"IntOutOfRange", R"({"format":1,"values":{"k":{"type":"int","value":4294967296}}})",
                    "int value out of range"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ASecondDamagedFileKeepsTheFirstCopy) {
    WriteText(PrefsFile(), "first garbage");
    Prefs::Open(dataDir_);
    // The store is open but unchanged here, so the Close inside Reopen must leave the file alone;
    // a write at that point would replace the second garbage before it could be set aside.
    WriteText(PrefsFile(), "second garbage");
    Reopen();

    EXPECT_EQ(ReadText(dataDir_ / "prefs.json.damaged"), "first garbage");
    EXPECT_EQ(ReadText(dataDir_ / "prefs.json.damaged-2"), "second garbage");
    EXPECT_TRUE(log_.Contains("prefs.json.damaged-2", LogLevel::Error)) << log_.Dump();
}

TEST_F(PrefsTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    for (const char* stage : {"before-write", "before-rename"}) {
        SCOPED_TRACE(stage);
        Prefs::Open(dataDir_);
        Prefs::SetInt("k", 1);
        Prefs::SetString("name", "old");
        ASSERT_TRUE(Prefs::Save());
        const std::string before = ReadText(PrefsFile());

        // Throws at the chosen stage only. The view is compared with the stage by content, not by
        // address.
        AtomicFile::SetFaultHookForTest([stage](std::string_view at) {
            if (at == stage) throw std::runtime_error("simulated crash");
        });
        Prefs::SetInt("k", 2);
        // Far longer than the old value, so a write that reached the real file even in part would
        // show in the comparison with the earlier contents.
        Prefs::SetString("name", std::string(100000, 'x'));
        EXPECT_FALSE(Prefs::Save());
        EXPECT_TRUE(log_.Contains("simulated crash", LogLevel::Error)) << log_.Dump();
        Prefs::Close();  // tries once more, and fails the same way
        AtomicFile::SetFaultHookForTest({});

        EXPECT_EQ(ReadText(PrefsFile()), before);
        EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(PrefsFile())));
        // The failed changes died with the closed store, so this load must give the values of the
        // last successful save: 1 and "old".
        Prefs::Open(dataDir_);
        EXPECT_EQ(Prefs::GetInt("k"), 1);
        EXPECT_EQ(Prefs::GetString("name"), "old");
        Prefs::Close();
        // The next stage starts without a file, just as the first one did.
        fs::remove_all(dataDir_);
    }
}

TEST_F(PrefsTest, SaveIfDirtyWritesOnlyWhenSomethingChanged) {
    int writes = 0;
    // This hook never throws; it counts the writes that get as far as the rename.
    AtomicFile::SetFaultHookForTest([&writes](std::string_view stage) {
        if (stage == "before-rename") ++writes;
    });
    Prefs::Open(dataDir_);
    // A store with nothing to save reports success and doesn't even create the file.
    EXPECT_TRUE(Prefs::SaveIfDirty());
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(fs::exists(PrefsFile()));

    Prefs::SetInt("k", 1);
    EXPECT_TRUE(Prefs::SaveIfDirty());
    EXPECT_TRUE(Prefs::SaveIfDirty());
    EXPECT_EQ(writes, 1);

    Prefs::SetInt("k", 1);       // same value
    Prefs::DeleteKey("absent");  // nothing to delete
    EXPECT_TRUE(Prefs::SaveIfDirty());
    EXPECT_EQ(writes, 1);

    // The type is part of the value: going from int 1 to float 1.0f counts as a change and brings
    // the count to 2.
    Prefs::SetFloat("k", 1.0f);  // same number, new type
    EXPECT_TRUE(Prefs::SaveIfDirty());
    EXPECT_EQ(writes, 2);
}

TEST_F(PrefsTest, AFailingFrameSaveIsLoggedOnceAndRetried) {
    bool fail = true;
    AtomicFile::SetFaultHookForTest([&fail](std::string_view stage) {
        if (fail && stage == "before-rename") throw std::runtime_error("disk full");
    });
    Prefs::Open(dataDir_);
    Prefs::SetInt("k", 5);
    // Stands for three frames of a game loop. Each call tries and fails, but the same error must
    // not fill the log once per frame.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(Prefs::SaveIfDirty());
    EXPECT_EQ(log_.Count("disk full"), 1) << log_.Dump();

    // The hook holds this flag by reference, so the next save goes through. It succeeds without
    // another Set, which means that the value was still marked as unsaved.
    fail = false;
    EXPECT_TRUE(Prefs::SaveIfDirty());
    AtomicFile::SetFaultHookForTest({});
    Reopen();
    EXPECT_EQ(Prefs::GetInt("k"), 5);
}

// Open is never called. Sets and reads work from memory, both kinds of save report failure, and
// the calls together leave a single warning and no directory on disk.
TEST_F(PrefsTest, WithoutAStoreValuesLiveInMemoryAndWarnOnce) {
    Prefs::SetInt("k", 5);
    Prefs::SetString("s", "text");
    EXPECT_EQ(Prefs::GetInt("k"), 5);
    EXPECT_TRUE(Prefs::HasKey("s"));
    EXPECT_FALSE(Prefs::SaveIfDirty());
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log_.Count("no store is open"), 1) << log_.Dump();
    EXPECT_TRUE(Prefs::FilePath().empty());
    EXPECT_FALSE(fs::exists(root_));
}

}  // namespace
