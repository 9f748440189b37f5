#include <gtest/gtest.h>

#include "audio/sonexa/SoundTags.h"

using Sonexa::Model::SoundTags;
using Sonexa::Model::TagData;

namespace {

TEST(SonexaTags, NamesAreStoredLowerCaseAndFoundInAnyCase) {
    SoundTags tags;
    tags.SetTag("FootSteps");
    tags.SetTag("footsteps");
    tags.SetTag("FOOTSTEPS");
    tags.SetTag("");
    // Four calls leave one tag: the three spellings fold to the same name and the empty name is
    // dropped.
    ASSERT_EQ(tags.ToArray(), (std::vector<TagData>{{"footsteps", 0}}));
    struct Case {
        const char* query;
        int id;
    };
    const Case cases[] = {{"footsteps", 0}, {"FootSteps", 0}, {"fOOTsTEPS", 0}, {"foot", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(tags.GetTagIDByName(c.query), c.id) << c.query;
    EXPECT_EQ(tags.GetTagDataByName("nothing"), TagData{});
    EXPECT_EQ(tags.GetTagNameByID(0), "footsteps");
    EXPECT_EQ(tags.GetTagNameByID(7), "");
}

TEST(SonexaTags, NumbersAreNeverHandedOutTwice) {
    SoundTags tags;
    for (const char* name : {"a", "b", "c"}) tags.SetTag(name);
    tags.RemoveByTag({"c", 1});  // both fields must match
    EXPECT_EQ(tags.ToArrayIDs(), (std::vector<int>{0, 1, 2}));
    tags.RemoveByTag({"c", 2});
    // "d" gets 3, not the 2 that "c" gave up, so a number kept in old data cannot come to mean
    // another tag.
    tags.SetTag("d");
    EXPECT_EQ(tags.ToArrayNames(), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(tags.GetTagDataByID(3), (TagData{"d", 3}));
    EXPECT_EQ(tags.GetTagDataByID(2), TagData{});
}

TEST(SonexaTags, AnEmptyQueryFindsNoTagEvenWhenAnEmptyNamedOneWasLoaded) {
    SoundTags tags;
    // Written straight into the list because SetTag drops empty names.
    tags._tagsData = {{"", 4}};
    EXPECT_EQ(tags.GetTagIDByName(""), -1);
    EXPECT_EQ(tags.GetTagDataByName("").ID, 4);
}

// Letters beyond ASCII lower by the Unicode rules, so any letter case still makes one tag; an
// accent typed as a combining mark is the same letter.
TEST(SonexaTags, AnyLetterCaseOfANameBeyondAsciiIsOneTag) {
    struct Case {
        std::vector<const char*> names;  // set in this order
        const char* stored;
        std::vector<const char*> queries;
    };
    const Case cases[] = {
        {{"Étape", "étape", "ÉTAPE"}, "étape", {"étape", "Étape", "E\xcc\x81tape", "e\xcc\x81TAPE"}},
        {{"ΣΚΑΛΑ", "σκαλα"}, "σκαλα", {"Σκαλα"}},
        {{"Straße", "STRASSE"}, "straße", {"STRAßE"}},  // two names: "ß" has no one-letter capital
        {{"ÜNTER\xff"}, "Ünter\xff", {}},  // a stray byte: ASCII letters only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SoundTags tags;
        for (const char* name : c.names) tags.SetTag(name);
        EXPECT_EQ(tags.GetTagNameByID(0), c.stored);
        for (const char* q : c.queries) EXPECT_EQ(tags.GetTagIDByName(q), 0) << q;
    }
}

}  // namespace
