/*
 * Reads a play, a JSON list of actions, into one flat list of checked actions. Load reads the
 * file, ParseText parses it, and Parse starts the nesting record with which ParseInto calls itself
 * for each included play, appending its actions in place. ParseAction checks each remaining entry
 * against the kKinds table, and what it refuses is thrown as a PlayError that names the file and
 * the action. Describe goes the other way, from an action to a short text. ReadServices is a
 * separate step for the services script, whose relative path only Load resolves.
 */
#include "app/Play.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Content.h"
#include "platform/services/ServicesSettingsCheck.h"

namespace app {

namespace {

using nlohmann::json;

// One row per action kind. The table drives the parsing, the error texts and Describe, so a new
// kind needs a row here as well as its cases in both switches.
struct KindInfo {
    const char* key;
    ActionKind kind;
    std::set<std::string> allowed;  // the other keys it takes
    // Used when the entry gives neither "seconds" nor "timeout"; both end up in the same seconds
    // field of the action.
    double defaultSeconds;
};

// Durations are short enough to be one gesture; waits give the game time to load a scene.
const KindInfo kKinds[] = {
    {"tap", ActionKind::Tap, {}, 0},
    {"drag", ActionKind::Drag, {"from", "to", "onto", "seconds"}, 0.25},
    {"joystick", ActionKind::Joystick, {"direction", "seconds", "hold"}, 1},
    {"release", ActionKind::Release, {}, 0},
    {"look", ActionKind::Look, {"delta", "seconds"}, 0.25},
    {"key", ActionKind::Key, {"seconds"}, 0},
    {"wait", ActionKind::Wait, {}, 0},
    {"waitLog", ActionKind::WaitLog, {"timeout"}, 30},
    {"waitScene", ActionKind::WaitScene, {"timeout"}, 30},
    {"expectText", ActionKind::ExpectText, {"timeout"}, 30},
    {"waitUntil", ActionKind::WaitUntil, {"timeout"}, 30},
    {"walkTo", ActionKind::WalkTo, {"within", "timeout", "stick", "look"}, 30},
    {"lookAt", ActionKind::LookAt, {"within", "timeout", "look"}, 5},
    {"aimAt", ActionKind::AimAt, {"timeout", "look"}, 5},
    {"checkpoint", ActionKind::Checkpoint, {}, 0},
    {"restart", ActionKind::Restart, {}, 0},
};

struct ConditionInfo {
    const char* key;
    Condition condition;
};

// Step takes a number and the others a non-empty string. The same table gives the list of names in
// the error texts.
const ConditionInfo kConditions[] = {
    {"step", Condition::Step}, {"active", Condition::Active}, {"inactive", Condition::Inactive},
    {"text", Condition::Text}, {"log", Condition::Log}, {"note", Condition::Note},
};

std::string KindList() {
    std::string s;
    for (const KindInfo& k : kKinds) s += (s.empty() ? "" : ", ") + std::string(k.key);
    return s;
}

// Returns a reference into the static table, so it stays valid. A kind without a row falls back to
// the first one.
const KindInfo& KindOf(ActionKind kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

// Reads the values of one entry and throws a PlayError that starts with the place when one doesn't
// fit. It keeps a reference to the entry, which must outlive it.
class ActionReader {
public:
    ActionReader(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // Never returns, so callers go straight on to use the value after a failed check has been
    // ruled out.
    [[noreturn]] void Fail(const std::string& what) const { throw PlayError(where_ + ": " + what); }
    [[noreturn]] void FailKey(const char* key, const std::string& what) const {
        Fail("\"" + std::string(key) + "\" " + what);
    }

    // The key must be present: at() would otherwise throw the JSON library's own exception instead
    // of a PlayError. Callers pass the key that chose the action or test with contains first.
    std::string String(const char* key) const {
        const json& v = j_.at(key);
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            FailKey(key, "must be a non-empty string");
        return v.get<std::string>();
    }
    double NonNegative(const json& v, const char* key) const {
        // The isfinite test is needed beside the sign test, because NaN is not below 0 and would
        // pass it. Zero is allowed.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
            FailKey(key, "must be a number of seconds, 0 or more");
        return v.get<double>();
    }
    double OptionalSeconds(const char* key, double fallback) const {
        return j_.contains(key) ? NonNegative(j_.at(key), key) : fallback;
    }
    float Positive(const char* key, float fallback) const {
        if (!j_.contains(key)) return fallback;
        const json& v = j_.at(key);
        // Unlike a time, a distance of 0 is refused here.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0) FailKey(key, "must be a number above 0");
        return v.get<float>();
    }
    // Empty means the key was absent, as String refuses a key that is given with an empty value.
    std::string OptionalString(const char* key) const { return j_.contains(key) ? String(key) : std::string(); }
    // Has no fallback: a missing key is an error. Integers are accepted as well as fractions.
    engine::Vector2 Point(const char* key) const {
        if (!j_.contains(key)) FailKey(key, "is missing");
        const json& v = j_.at(key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            FailKey(key, "must be [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }

private:
    const json& j_;
    std::string where_;
};

PlayAction ParseAction(const json& j, const std::string& where) {
    ActionReader r(j, where);
    // Tested first for the sake of the message: contains() is false for anything but an object, so
    // a bare string would otherwise be reported as having no action.
    if (!j.is_object()) r.Fail("an action is an object such as {\"tap\": \"Canvas/Button\"}");
    const KindInfo* info = nullptr;
    for (const KindInfo& k : kKinds) {
        if (!j.contains(k.key)) continue;
        if (info) r.Fail(std::string("both \"") + info->key + "\" and \"" + k.key + "\": one action per entry");
        info = &k;
    }
    if (!info) r.Fail("no action (one of " + KindList() + ")");
    // Catches misspelled options that would otherwise be ignored without a word. A drag with
    // "second" is told that drag takes: drag, from, onto, seconds, to; the options are in
    // alphabetical order because they come from a set.
    for (const auto& [key, value] : j.items()) {
        if (key == info->key || info->allowed.count(key)) continue;
        std::string takes;
        for (const std::string& a : info->allowed) takes += ", " + a;
        r.Fail("unknown key \"" + key + "\" (" + info->key + " takes: " + info->key + takes + ")");
    }

    PlayAction a;
    a.kind = info->kind;
    // No kind takes both.
    a.seconds = r.OptionalSeconds(j.contains("timeout") ? "timeout" : "seconds", info->defaultSeconds);
    switch (a.kind) {
    case ActionKind::Tap:
    case ActionKind::WaitLog:
    case ActionKind::WaitScene:
    case ActionKind::ExpectText:
    case ActionKind::Joystick:
    case ActionKind::Release:
    case ActionKind::Look:
    case ActionKind::Checkpoint:
        a.target = r.String(info->key);
        break;
    case ActionKind::LookAt:
    case ActionKind::AimAt:
        a.target = r.String(info->key);
        a.look = r.OptionalString("look");
        // For aimAt this is always 2, since its row doesn't allow "within" and the key check above
        // has already refused it.
        a.within = r.Positive("within", 2);
        break;
    case ActionKind::WalkTo: {
        const json& v = j.at("walkTo");
        // An array is a point and leaves target empty; anything else must be an object path.
        // Describe tells the two forms apart by the empty target.
        if (v.is_array()) {
            if (v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
                r.Fail("\"walkTo\" must be an object path or a point [x, y, z]");
            a.point = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        } else {
            a.target = r.String("walkTo");
        }
        a.within = r.Positive("within", 0.5f);
        a.stick = r.OptionalString("stick");
        a.look = r.OptionalString("look");
        break;
    }
    case ActionKind::WaitUntil: {
        const json& v = j.at("waitUntil");
        std::string names;
        for (const ConditionInfo& c : kConditions) names += (names.empty() ? "" : ", ") + std::string(c.key);
        // With exactly one member, begin() below is the condition, and no order of keys has to be
        // considered.
        if (!v.is_object() || v.size() != 1)
            r.Fail("\"waitUntil\" takes one condition, such as {\"step\": 2} (one of " + names + ")");
        const std::string key = v.begin().key();
        const json& value = v.begin().value();
        const ConditionInfo* c = nullptr;
        for (const ConditionInfo& k : kConditions)
            if (key == k.key) c = &k;
        if (!c) r.Fail("unknown condition \"" + key + "\" (one of " + names + ")");
        a.condition = c->condition;
        if (a.condition == Condition::Step) {
            // The range is tested in 64 bits before the value is narrowed to int: 4294967297 would
            // otherwise become step 1. The upper bound also keeps every accepted number within an
            // int.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1000000)
                r.Fail("\"step\" must be a step number, 0 or more");
            a.step = value.get<int>();
        } else {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                r.Fail("\"" + key + "\" must be a non-empty string");
            a.target = value.get<std::string>();
        }
        break;
    }
    case ActionKind::Drag: {
        // String() isn't used here, because it refuses the empty path that this kind allows.
        const json& v = j.at("drag");
        // An empty path drags in screen points.
        if (!v.is_string()) r.Fail("\"drag\" must be a widget path, or \"\" for screen points");
        a.target = v.get<std::string>();
        if (j.contains("onto")) {
            // A world object dragged onto another through the main camera: no offsets.
            if (a.target.empty()) r.Fail("\"drag\" with \"onto\" must name a world object");
            if (j.contains("from") || j.contains("to")) r.Fail("\"drag\" with \"onto\" takes no \"from\" or \"to\"");
            const json& onto = j.at("onto");
            if (!onto.is_string() || onto.get_ref<const std::string&>().empty())
                r.Fail("\"onto\" must be a non-empty object path");
            a.onto = onto.get<std::string>();
            // Leaves before the offsets are read, so from and to keep their defaults and a
            // non-empty onto marks this form of the drag.
            break;
        }
        // Without "onto" both points are required, and Point fails on a missing one.
        a.from = r.Point("from");
        a.to = r.Point("to");
        break;
    }
    case ActionKind::Key: {
        std::string name = r.String("key");
        auto key = engine::KeyFromName(name);
        // The name of the None key is refused too, even though the lookup may know it.
        if (!key || *key == engine::KeyCode::None) r.Fail("\"" + name + "\" is not a key name");
        a.key = *key;
        break;
    }
    case ActionKind::Wait:
        // Replaces the default set above: the number stands under "wait" itself, not under
        // "seconds".
        a.seconds = r.NonNegative(j.at("wait"), "wait");
        break;
    case ActionKind::Restart:
        // Compares with the JSON value true, so 1 and the string "true" are refused along with
        // false.
        if (j.at("restart") != true) r.Fail("\"restart\" must be true");
        break;
    }
    // The switch has read the joystick's target in the case it shares with other kinds; what only
    // a joystick takes is read here.
    if (a.kind == ActionKind::Joystick) {
        // The type is tested before value() is called, which would throw the JSON library's own
        // exception for a "hold" that is not a boolean.
        if (j.contains("hold") && !j.at("hold").is_boolean()) r.Fail("\"hold\" must be true or false");
        a.hold = j.value("hold", false);
        // A held joystick still carries the default of 1 in its seconds, so hold has to be looked
        // at first when the action is used.
        if (a.hold && j.contains("seconds")) r.Fail("a held joystick stays down until a release: no \"seconds\"");
        a.vector = r.Point("direction");
        // Compares the squared length, which needs no root, with a little room for float rounding.
        // [0.8, 0.6] gives 0.64 + 0.36 = 1 and passes; [1, 0.1] gives 1.01 and is refused.
        if (a.vector.x * a.vector.x + a.vector.y * a.vector.y > 1.0001f) r.Fail("\"direction\" must be at most 1 long");
    }
    if (a.kind == ActionKind::Look) a.vector = r.Point("delta");
    return a;
}

}  // namespace

// A stream drops trailing zeros, so 3 is written as "3" and 2.5 as "2.5", where std::to_string
// would give "2.500000". It keeps six significant digits.
std::string Number(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

std::string SecondsText(double s) {
    std::ostringstream o;
    o << s << " s";
    return o.str();
}

std::string PlayAction::Describe() const {
    // The first word is the key used in play files, taken from the same table. The local name
    // hides the member, which is why the switches below say this->kind.
    const std::string kind = KindOf(this->kind).key;
    switch (this->kind) {
    case ActionKind::Tap:
    case ActionKind::Joystick:
    case ActionKind::Release:
    case ActionKind::Look:
    case ActionKind::WaitScene:
    case ActionKind::LookAt:
    case ActionKind::AimAt:
    case ActionKind::Checkpoint:
        return kind + " " + target;
    case ActionKind::WalkTo:
        if (!target.empty()) return kind + " " + target;
        return kind + " (" + Number(point.x) + ", " + Number(point.y) + ", " + Number(point.z) + ")";
    case ActionKind::WaitUntil:
        // Every named condition returns from inside this switch; the return after it covers a
        // value outside the enumeration. A wait for step 2 reads "waitUntil step 2".
        switch (condition) {
        case Condition::Step:
            return kind + " step " + std::to_string(step);
        case Condition::Active:
            return kind + " " + target + " active";
        case Condition::Inactive:
            return kind + " " + target + " inactive";
        case Condition::Text:
            return kind + " text \"" + target + "\"";
        case Condition::Log:
            return kind + " log \"" + target + "\"";
        case Condition::Note:
            return kind + " " + target + " note in its window";
        }
        return kind;
    case ActionKind::Drag:
        // An onto is only ever parsed together with a target, so both names can be printed. In the
        // other form an empty target stands for screen points.
        if (!onto.empty()) return kind + " " + target + " onto " + onto;
        return kind + " " + (target.empty() ? std::string("on the screen") : target);
    case ActionKind::Key:
        return kind + " " + engine::KeyName(key);
    case ActionKind::Wait:
        return kind + " " + SecondsText(seconds);
    case ActionKind::WaitLog:
    case ActionKind::ExpectText:
        return kind + " \"" + target + "\"";
    case ActionKind::Restart:
        return kind;
    }
    return kind;
}

namespace {

// How deep plays may include plays: far more than a play split into parts needs.
constexpr size_t kMaxIncludeDepth = 8;

// Gives text such as "a.json -> b.json -> a.json", with the outermost play first.
std::string Chain(const std::vector<std::string>& files) {
    std::string s;
    for (const std::string& f : files) s += (s.empty() ? "" : " -> ") + f;
    return s;
}

// Where a play is read: the files that include it down to itself, and the include entries that
// led there ("whole.json: action 5"), so every message names the file and the action to edit.
struct Nesting {
    // The three lists work as stacks. files and identities grow together and start with the
    // outermost play, while sites has one entry fewer, because no entry included that play.
    std::vector<std::string> files;
    std::vector<std::filesystem::path> identities;  // the files as the file system knows them
    std::vector<std::string> sites;

    bool Included() const { return !sites.empty(); }
    // Starts with the nearest include: the sites "a.json: action 5" and "b.json: action 2" give "
    // (included from b.json: action 2, from a.json: action 5)". For the outermost play it is
    // empty, so it can be appended to any message.
    std::string From() const {
        std::string s;
        for (auto it = sites.rbegin(); it != sites.rend(); ++it) s += (s.empty() ? " (included from " : ", from ") + *it;
        return s.empty() ? s : s + ")";
    }
};

// The file as the file system knows it, so that two spellings of one file meet in a cycle; as
// written when the system cannot say.
std::filesystem::path Identity(const std::filesystem::path& file) {
    std::error_code ec;
    // The weak form also accepts a path whose last parts don't exist, so a missing file gets its
    // message from ReadIncluded and not from here.
    std::filesystem::path identity = std::filesystem::weakly_canonical(file, ec);
    return ec ? file : identity;
}

// The place passed in is the include entry. It leads the message when the file can't be read, but
// follows at the end when the file's own text is wrong, since then the included file is the one to
// edit.
json ReadIncluded(const std::filesystem::path& file, const std::string& where) {
    std::error_code ec;
    // The error code keeps this from throwing. A missing file is then reported as one that cannot
    // be read, and a folder as not a file.
    const auto status = std::filesystem::status(file, ec);
    // Not a device or a pipe: reading one could block the run before it starts.
    if (!std::filesystem::is_regular_file(status))
        throw PlayError(where + ": the included play " + file.string() +
                        (std::filesystem::exists(status) ? " is not a file" : " cannot be read"));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PlayError(where + ": the included play " + file.string() + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return engine::ParseContentJson(text.str(), file.string());
    } catch (const engine::ContentError& e) {
        throw PlayError(std::string(e.what()) + " (included from " + where + ")");
    }
}

// Reads one play file's entries into `play`, splicing the plays it includes in place.
void ParseInto(Play& play, const json& doc, const std::string& name, Nesting& nesting) {
    // Computed once for the whole file: the stacks are back to the same state after each include,
    // so the text stays right for later entries.
    const std::string from = nesting.From();
    if (!doc.is_array()) throw PlayError(name + ": a play is a list of actions" + from);
    // Index of the first entry that is an action; the optional services entry and the run of
    // expectFailure entries move it on.
    size_t first = 0;
    if (!doc.empty() && doc[0].is_object() && doc[0].contains("services")) {
        const json& s = doc[0];
        // The services script is the run's: only the play that is run names one.
        if (nesting.Included())
            throw PlayError(name + ": action 1: an included play names no services script, the play that includes it does" +
                            from);
        // Only the outermost play gets this far, so the message needs no include trail.
        if (s.size() != 1 || !s.at("services").is_string() || s.at("services").get_ref<const std::string&>().empty())
            throw PlayError(name + ": action 1: {\"services\": \"file\"} names a services script and nothing else");
        play.services = s.at("services").get<std::string>();
        first = 1;
    }
    // Stops at the first entry of another form. An expectFailure after that point is refused in
    // the loop below.
    for (; first < doc.size() && doc[first].is_object() && doc[first].contains("expectFailure"); ++first) {
        const json& e = doc[first];
        if (e.size() != 1 || !e.at("expectFailure").is_string() ||
            e.at("expectFailure").get_ref<const std::string&>().empty())
            throw PlayError(name + ": action " + std::to_string(first + 1) +
                            ": {\"expectFailure\": \"text\"} names a fragment of a failure and nothing else" + from);
        // The stretch that provokes a failure declares it, whichever play includes the stretch.
        const std::string fragment = e.at("expectFailure").get<std::string>();
        auto& expected = play.expectedFailures;
        // A play that is included twice declares its fragment twice, and the list keeps it once.
        if (std::find(expected.begin(), expected.end(), fragment) == expected.end()) expected.push_back(fragment);
    }
    // Relative includes are resolved against the folder of the file that names them, not against
    // that of the outermost play.
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    for (size_t i = first; i < doc.size(); ++i) {
        // Counts from 1 and includes the leading entries: after one services and one expectFailure
        // entry, the first action is action 3.
        const std::string where = name + ": action " + std::to_string(i + 1);
        const json& entry = doc[i];
        if (entry.is_object() && entry.contains("services"))
            throw PlayError(where + ": \"services\" may only be the first entry" + from);
        if (entry.is_object() && entry.contains("expectFailure"))
            throw PlayError(where + ": \"expectFailure\" entries come before the first action" + from);
        // An entry that is not an object goes this way too, so that ParseAction gives the message
        // for it.
        if (!entry.is_object() || !entry.contains("include")) {
            PlayAction a = ParseAction(entry, where + from);
            // Set only for actions from included plays, to the file and entry that hold them.
            if (nesting.Included()) a.source = where;
            play.actions.push_back(std::move(a));
            continue;
        }
        const json& target = entry.at("include");
        if (entry.size() != 1 || !target.is_string() || target.get_ref<const std::string&>().empty())
            throw PlayError(where + ": {\"include\": \"file\"} names a play and nothing else" + from);
        std::filesystem::path file = target.get<std::string>();
        if (file.is_relative()) file = folder / file;
        // Tidies the path for messages by its text alone: plays/../common/a.json becomes
        // common/a.json. Symbolic links are left to Identity.
        file = file.lexically_normal();
        const std::filesystem::path identity = Identity(file);
        std::vector<std::string> chain = nesting.files;
        chain.push_back(file.string());
        // Holds only the plays that are open now, since each is removed when its entries are done.
        // A play may therefore be included twice in a row, but not from within itself.
        const auto& seen = nesting.identities;
        if (std::find(seen.begin(), seen.end(), identity) != seen.end())
            throw PlayError(where + ": including " + file.string() + " makes a cycle: " + Chain(chain));
        // The number of sites is the current depth: the outermost play has 0, and a play that sits
        // 8 includes deep can't include another.
        if (nesting.sites.size() >= kMaxIncludeDepth)
            throw PlayError(where + ": plays include plays more than " + std::to_string(kMaxIncludeDepth) +
                            " deep: " + Chain(chain));
        // Read before the stacks grow, so this file's errors are placed at the entry that includes
        // it.
        const json included = ReadIncluded(file, where);
        // All three stacks are pushed and popped together around the call. An exception skips the
        // pops, which does no harm as the record belongs to Parse and ends with it.
        nesting.files.push_back(file.string());
        nesting.identities.push_back(identity);
        nesting.sites.push_back(where);
        ParseInto(play, included, file.string(), nesting);
        nesting.files.pop_back();
        nesting.identities.pop_back();
        nesting.sites.pop_back();
    }
}

}  // namespace

Play Play::Parse(const nlohmann::json& doc, const std::string& name) {
    Play play;
    play.name = name;
    Nesting nesting;
    // The outermost play is entered like any other, so an include that leads back to it is found
    // as a cycle. The name serves as its path here and for relative includes.
    nesting.files.push_back(name);
    nesting.identities.push_back(Identity(name));
    ParseInto(play, doc, name, nesting);
    return play;
}

// Turns a ContentError into a PlayError, so callers have one type to catch for text that doesn't
// parse and for actions that don't fit.
Play Play::ParseText(const std::string& text, const std::string& name) {
    json doc;
    try {
        doc = engine::ParseContentJson(text, name);
    } catch (const engine::ContentError& e) {
        throw PlayError(e.what());
    }
    return Parse(doc, name);
}

Play Play::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw PlayError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    Play play = ParseText(text.str(), file.string());
    // Included plays can't name a services script, so the path always belongs to this file's
    // folder: plays/shop.json with "offers.json" gives plays/offers.json. Parse and ParseText
    // leave the path as written.
    if (!play.services.empty() && play.services.is_relative()) play.services = file.parent_path() / play.services;
    return play;
}

// Opens the script when called, not when the play is loaded, so a missing script is first noticed
// here. The play must have named one.
nlohmann::json Play::ReadServices() const {
    const std::string file = services.string();
    const std::string where = name + ": services script " + file;
    std::error_code ec;
    const auto status = std::filesystem::status(services, ec);
    // Lets a missing file through on purpose: opening it below fails and gives the system's reason
    // in the message.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw PlayError(where + " cannot be read: it is not a file");
    std::ifstream in(services, std::ios::binary);
    if (!in) throw PlayError(where + " cannot be read: " + std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    json script;
    try {
        script = engine::ParseContentJson(text.str(), file);
    } catch (const engine::ContentError& e) {
        throw PlayError(name + ": services script " + e.what());
    }
    if (!script.is_object()) throw PlayError(where + " is not an object");
    // An empty string means that no problem was found. The object test has to come first, so that
    // the settings check gets an object.
    if (std::string problem = engine::ServicesSettingsProblem(script, true); !problem.empty())
        throw PlayError(where + ": " + problem);
    return script;
}

}  // namespace app
