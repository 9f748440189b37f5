/*
 * Checks a services settings document, or a script to be merged over one, and describes the first
 * problem found, or returns an empty string. Tables pair known keys with the kind of value they
 * need, and the checker walks the document section by section against them. Missing keys are fine,
 * and in the table-driven sections an unlisted key passes unchecked. The two modes differ in how
 * they treat null: in a script it can stand for a removal.
 */
#include "platform/services/ServicesSettingsCheck.h"

#include <cmath>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/FieldTraits.h"

namespace engine {

namespace {

using nlohmann::json;

// What a value has to be. A new kind needs a case in both Expected and Fits: without one, Fits
// accepts whatever it is given and Expected returns an empty text.
enum class Kind { String, Bool, Number, Seconds, Object, List, Strings };

// One known key and its kind. Adding a row to a table is enough to have the key checked.
struct Field {
    const char* key;
    Kind kind;
};

// The keys an outcome may hold: result, error and delay, and those its SDK reads.
constexpr Field kOutcomeFields[] = {
    {"result", Kind::String},        {"error", Kind::String},       {"delay", Kind::Seconds},
    {"formRequired", Kind::Bool},    {"canRequestAds", Kind::Bool}, {"noAd", Kind::Bool},
    {"willRetry", Kind::Bool},       {"shown", Kind::Bool},         {"answer", Kind::String},
    {"status", Kind::String},        {"task", Kind::String},        {"origin", Kind::String},
    {"fetchTime", Kind::String},     {"throttledEndTime", Kind::String}, {"values", Kind::Object},
};

constexpr Field kImpression[] = {{"adNetwork", Kind::String},    {"adUnit", Kind::String},
                                 {"instanceName", Kind::String}, {"placement", Kind::String},
                                 {"revenue", Kind::Number}};
constexpr Field kRemoteConfig[] = {{"server", Kind::Object}, {"active", Kind::Object}};
constexpr Field kNative[] = {{"classes", Kind::Strings}, {"activity", Kind::Bool}, {"failCalls", Kind::String},
                             {"sharedPrefs", Kind::Object}};
constexpr Field kConsent[] = {{"formRequired", Kind::Bool}, {"canRequestAds", Kind::Bool}, {"answer", Kind::String},
                              {"stored", Kind::String}};
// valueMicros is not listed because it needs a range check as well, which Check does by itself.
constexpr Field kAppOpenPaid[] = {{"currencyCode", Kind::String}};
// This covers the list as such; Check then goes through its entries as outcomes.
constexpr Field kSocial[] = {{"hides", Kind::List}};

const char* Expected(Kind kind) {
    switch (kind) {
    case Kind::String: return "must be a string";
    case Kind::Bool: return "must be true or false";
    case Kind::Number: return "must be a number";
    case Kind::Seconds: return "must be a number of seconds, 0 or more";
    case Kind::Object: return "must be an object";
    case Kind::List: return "must be a list";
    case Kind::Strings: return "must be a list of strings";
    }
    return "";
}

bool Fits(const json& v, Kind kind) {
    switch (kind) {
    case Kind::String: return v.is_string();
    case Kind::Bool: return v.is_boolean();
    // Finite matters because a document built in code, unlike parsed text, can hold NaN or
    // infinity.
    case Kind::Number: return v.is_number() && std::isfinite(v.get<double>());
    case Kind::Seconds:
        // Read as a float: anything beyond its range would be an undefined cast.
        return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 &&
               v.get<double>() <= std::numeric_limits<float>::max();
    case Kind::Object: return v.is_object();
    case Kind::List: return v.is_array();
    case Kind::Strings:
        // An empty list passes; one entry of another kind refuses the whole list.
        if (!v.is_array()) return false;
        for (const json& e : v)
            if (!e.is_string()) return false;
        return true;
    }
    return true;
}

class Checker {
public:
    // With `script` true the document is a merge patch, so null is allowed wherever the merge
    // would remove the key.
    explicit Checker(bool script) : script_(script) {}

    // Empty as long as nothing is wrong; it doubles as the flag that later checks look at.
    std::string problem;

    // A merge removes what an object's null names; a list is taken whole, nulls and all.
    bool Removed(const json& v) const { return script_ && !inList_ && v.is_null(); }

    // Runs `check` with nulls counted as plain values. The earlier flag is put back afterwards, so
    // a nested call does not end the outer list's mode.
    template <class F>
    void InList(F&& check) {
        const bool was = inList_;
        inList_ = true;
        check();
        inList_ = was;
    }

    void Fail(const std::string& field, const std::string& what) {
        // The first problem wins; later ones are dropped, so the order of the checks decides which
        // one is reported.
        if (problem.empty()) problem = "field \"" + field + "\": " + what;
    }

    void Value(const json& v, Kind kind, const std::string& field) {
        if (problem.empty() && !Removed(v) && !Fits(v, kind)) Fail(field, Expected(kind));
    }

    template <std::size_t N>
    void Section(const json& doc, const char* key, const Field (&fields)[N]) {
        // The array size N comes from the table itself, so the loop below follows a table that
        // grows.
        auto it = doc.find(key);
        if (it == doc.end() || Removed(*it)) return;
        if (!it->is_object()) return Fail(key, "must be an object");
        // The path is built from section and key, so {"consent": {"answer": 5}} reports field
        // "consent.answer": must be a string.
        for (const Field& f : fields)
            if (auto v = it->find(f.key); v != it->end()) Value(*v, f.kind, std::string(key) + "." + f.key);
    }

    void Outcome(const json& o, const std::string& field) {
        // In a script, a null default is a removal and passes, while a null inside an outcome list
        // goes on to the object check and is refused there.
        if (Removed(o)) return;
        if (!o.is_object()) return Fail(field, "an outcome is an object such as {\"result\": \"success\"}");
        for (const Field& f : kOutcomeFields)
            if (auto v = o.find(f.key); v != o.end()) Value(*v, f.kind, field + "." + f.key);
        // A result that is not a string was already reported by the loop above, so only the
        // spelling is left to check here.
        if (auto r = o.find("result"); r != o.end() && r->is_string()) {
            const std::string& s = r->get_ref<const std::string&>();
            if (s != "success" && s != "failure" && s != "none" && s != "dismissed")
                Fail(field + ".result", "\"" + s + "\" is none of success, failure, none, dismissed");
        }
    }

    // A section of the wrong kind among the first three ends the whole check, since its contents
    // cannot be walked. A wrong value inside one is noted and the walk goes on, with the first
    // problem kept.
    void Check(const json& doc) {
        if (!doc.is_object()) return Fail("(the file)", "the services settings are an object");
        if (auto keys = doc.find("keys"); keys != doc.end() && !Removed(*keys)) {
            if (!keys->is_object()) return Fail("keys", "must be an object of strings");
            for (auto& [k, v] : keys->items()) Value(v, Kind::String, "keys." + k);
        }
        if (auto d = doc.find("defaults"); d != doc.end() && !Removed(*d)) {
            if (!d->is_object()) return Fail("defaults", "must be an object of outcomes by operation");
            for (auto& [op, o] : d->items()) Outcome(o, "defaults." + op);
        }
        if (auto q = doc.find("outcomes"); q != doc.end() && !Removed(*q)) {
            if (!q->is_object()) return Fail("outcomes", "must be an object of outcome lists by operation");
            for (auto it = q->begin(); it != q->end(); ++it) {
                const json& list = it.value();
                const std::string field = "outcomes." + it.key();
                // A null in place of the list drops the operation's outcomes in the merge, so
                // there is nothing to walk.
                if (Removed(list)) continue;
                if (!list.is_array()) return Fail(field, "must be a list of outcomes");
                // The merge replaces a list as a whole and leaves its nulls in place. A script's
                // {"outcomes": {"op": [{"delay": 1}, null]}} is therefore refused at
                // "outcomes.op[1]".
                InList([&] {
                    for (std::size_t i = 0; i < list.size(); ++i) Outcome(list[i], field + "[" + std::to_string(i) + "]");
                });
            }
        }
        Section(doc, "impression", kImpression);
        Section(doc, "remoteConfig", kRemoteConfig);
        Section(doc, "native", kNative);
        Section(doc, "consent", kConsent);
        Section(doc, "appOpenPaid", kAppOpenPaid);
        // Section has already reported an appOpenPaid that is not an object, so this skips it. The
        // limits are those of long long, the type of AdValue::valueMicros.
        if (auto paid = doc.find("appOpenPaid"); paid != doc.end() && paid->is_object())
            if (auto micros = paid->find("valueMicros"); micros != paid->end() && !Removed(*micros) &&
                                                          !IntegerIn(*micros, std::numeric_limits<long long>::min(),
                                                                     std::numeric_limits<long long>::max()))
                // Worded as the paid value's own reader words it.
                if (problem.empty())
                    problem = "\"appOpenPaid.valueMicros\" must be a whole number of micros, found " + micros->dump();
        Section(doc, "social", kSocial);
        // A wrong kind of section or list was reported by Section just above; the guards here keep
        // the walk from touching it.
        if (auto h = doc.find("social"); h != doc.end() && h->is_object())
            if (auto list = h->find("hides"); list != h->end() && list->is_array())
                InList([&] {
                    for (std::size_t i = 0; i < list->size(); ++i)
                        Outcome((*list)[i], "social.hides[" + std::to_string(i) + "]");
                });
        // The kind alone is checked, not the word: LoadSettings gives a meaning to whatever string
        // it finds.
        if (auto r = doc.find("reachability"); r != doc.end()) Value(*r, Kind::String, "reachability");
    }

private:
    bool script_;
    // True while the entries of a list are being checked; it switches off the null rule even for a
    // script.
    bool inList_ = false;
};

}  // namespace

// LoadSettings passes false for a complete document and ApplyScript true for a patch. After the
// merge, the result comes through here again as a complete document.
std::string ServicesSettingsProblem(const nlohmann::json& doc, bool script) {
    Checker checker(script);
    checker.Check(doc);
    return checker.problem;
}

}  // namespace engine
