// Replays every loader's seeds (the bundled content and the regression inputs of earlier findings),
// then feeds each loader mutated copies of them: JSON-aware changes (out-of-range numbers, wrong
// types, removed or doubled entries, deep nesting, invalid UTF-8) and byte edits. A crash or a
// sanitizer report leaves the input that caused it in <findings>/<target>.current; any other
// exception escaping a loader is written to <findings> and ends the run with a non-zero code.
#include <algorithm>
#include <exception>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzTargets.h"
#include "platform/Content.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode hands the seed's bytes over unchanged. A file that cannot be opened reads as an
// empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text has left the process's
// buffers before the caller goes on. main() relies on this when the next loader call crashes.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A path that is neither a file nor a folder adds nothing, so a target may lack regressions or
// seed folders.
std::vector<std::string> Seeds(const fuzzing::FuzzTarget& t, const fs::path& content, const fs::path& regressions) {
    std::vector<fs::path> files;
    auto add = [&](const fs::path& p) {
        if (fs::is_regular_file(p)) files.push_back(p);
        else if (fs::is_directory(p))
            for (auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
    };
    for (const std::string& s : t.seedFolders) add(content / s);
    add(regressions / t.name);
    // Directory iteration has no fixed order; sorting ties each index to the same seed, so a run
    // can be repeated from its --seed.
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (auto& f : files) out.push_back(ReadFile(f));
    // main() takes an index modulo the number of seeds, so the list must not be empty.
    if (out.empty()) out.push_back("{}");
    return out;
}

// All choices draw on one generator, so a mutation depends on the calls made before it as well as
// on the seed.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}

    std::string Mutate(const std::string& seed) {
        std::string text = seed;
        json doc;
        bool parsed = true;
        // A seed nested past what the loaders read (a regression input) is edited as bytes: the
        // tree edits walk it recursively.
        const json::parser_callback_t shallow = [](int depth, json::parse_event_t event, json&) {
            // The outermost container arrives with depth 0, so exactly kContentNestingLimit levels
            // still parse and the next one throws. The catch below takes std::exception because
            // length_error is not a json exception.
            if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                depth >= engine::kContentNestingLimit)
                throw std::length_error("nested too deep to edit as a tree");
            return true;
        };
        try {
            doc = json::parse(seed, shallow);
        } catch (const std::exception&) {
            parsed = false;
        }
        // The two kinds of edit are drawn independently: a parsed seed can get both, or neither
        // (0.15 * 0.85, about 13%). An unparsed one always gets byte edits.
        if (parsed && Chance(85)) {
            const int edits = 1 + Below(4);
            for (int i = 0; i < edits; ++i) EditTree(doc);
            // Interesting() can plant invalid UTF-8, on which a strict dump would throw; `replace`
            // writes U+FFFD instead.
            text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        if (!parsed || Chance(15)) {
            const int edits = 1 + Below(3);
            for (int i = 0; i < edits; ++i) EditBytes(text);
        }
        return text;
    }

private:
    bool Chance(int percent) { return Below(100) < percent; }
    // Gives 0 to n - 1, and 0 for an n of zero or less, which keeps the modulo from dividing by
    // zero.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

    // Several numbers sit just past a type's range: 2147483648 is one above the 32-bit signed
    // maximum, 4294967301 becomes 5 when cut to 32 bits, and 1e39 overflows a float.
    json Interesting() {
        static const std::vector<json> values = {
            json(2147483648LL), json(-2147483649LL), json(4294967296LL), json(4294967301LL), json(18446744073709551615ULL),
            json(1e10), json(1e19), json(1e39), json(-1e39), json(1e-38), json(1e-5), json(-1), json(0), json(0.5),
            json(true), json(false), json(nullptr), json(""), json("x"), json(std::string("\xff\xfe")),
            json(std::string(5000, 'a')), json::array(), json::object(), json("A#Nope"), json("../../etc"),
            json({1, 2, 3}), json({{"type", "Recorder"}})};
        if (Chance(10)) {
            json deep = json::array();
            // Sixty wraps around an empty array give 61 levels.
            for (int i = 0; i < 60; ++i) deep = json::array({deep});
            return deep;
        }
        return values[static_cast<size_t>(Below(static_cast<int>(values.size())))];
    }

    // The pointers lead into the document itself and go stale once an edit changes it, so EditTree
    // collects afresh each time. The root comes first, so the list is never empty.
    void Collect(json& j, std::vector<json*>& nodes) {
        nodes.push_back(&j);
        if (j.is_object() || j.is_array())
            for (auto& child : j) Collect(child, nodes);
    }

    void EditTree(json& doc) {
        std::vector<json*> nodes;
        Collect(doc, nodes);
        json& n = *nodes[static_cast<size_t>(Below(static_cast<int>(nodes.size())))];
        switch (Below(6)) {
            case 0:
            case 1: n = Interesting(); break;
            case 2:  // drop an entry
                // Dropping from a scalar or an empty container changes nothing.
                if (n.is_object() && !n.empty()) n.erase(std::next(n.begin(), Below(static_cast<int>(n.size()))).key());
                else if (n.is_array() && !n.empty()) n.erase(static_cast<size_t>(Below(static_cast<int>(n.size()))));
                break;
            case 3:  // double an entry
                if (n.is_array() && !n.empty()) n.push_back(n[static_cast<size_t>(Below(static_cast<int>(n.size())))]);
                else if (n.is_object() && !n.empty()) {
                    auto it = std::next(n.begin(), Below(static_cast<int>(n.size())));
                    // An object cannot hold a key twice, so "name" is doubled as "name2",
                    // overwriting any entry already there.
                    n[it.key() + "2"] = it.value();
                }
                break;
            case 4:  // another node's value here
                // Assignment copies the source before the old value goes, so a node can take its
                // own child or its own ancestor.
                n = *nodes[static_cast<size_t>(Below(static_cast<int>(nodes.size())))];
                break;
            case 5:  // a known key with an odd value
                if (n.is_object()) {
                    static const char* keys[] = {"type", "name", "template", "layer", "components", "children",
                                                 "value", "arg", "method", "target", "format", "values"};
                    // The bound must match the length of `keys`. The key is added when absent and
                    // overwritten when present.
                    n[keys[Below(12)]] = Interesting();
                }
                break;
        }
    }

    void EditBytes(std::string& text) {
        if (text.empty()) {
            text.push_back(static_cast<char>(Below(256)));
            return;
        }
        const size_t at = static_cast<size_t>(Below(static_cast<int>(text.size())));
        switch (Below(4)) {
            case 0: text[at] = static_cast<char>(Below(256)); break;
            // Removes 1 to 8 bytes, stopping at the end of the text. This can empty it, which the
            // check above handles on the next edit.
            case 1: text.erase(at, 1 + static_cast<size_t>(Below(8))); break;
            // The bound is the literal's 11 characters.
            case 2: text.insert(at, 1, "{}[]\",:0-e\\"[Below(11)]); break;
            case 3: text.insert(at, text.substr(at, static_cast<size_t>(Below(32)))); break;
        }
    }

    std::mt19937_64 rng_;
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 200;
    uint64_t seed = 1;
    std::string only;
    fs::path findings = "fuzz-findings";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own `i`, so the value is not then read as an option.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--runs") runs = std::stoi(next());
        else if (a == "--seed") seed = std::stoull(next());
        else if (a == "--only") only = next();
        else if (a == "--findings") findings = next();
        else {
            std::cerr << "usage: fuzz_loaders [--runs N] [--seed S] [--only TARGET] [--findings DIR]\n";
            return 2;
        }
    }
    fs::create_directories(findings);
    int failures = 0, total = 0;
    for (const fuzzing::FuzzTarget& t : fuzzing::FuzzTargets()) {
        if (!only.empty() && only != t.name) continue;
        const std::vector<std::string> seeds = Seeds(t, GAME_CONTENT_DIR, GAME_FUZZ_REGRESSIONS);
        // Starting each target from the same seed lets --only repeat the inputs that target gets
        // in a full run.
        Mutator mutator(seed);
        const fs::path current = findings / (std::string(t.name) + ".current");
        // Seeds run first, unchanged. With 10 seeds, input 10 mutates seed 0 and input 23 mutates
        // seed 3.
        for (int i = 0; i < static_cast<int>(seeds.size()) + runs; ++i) {
            const std::string input = i < static_cast<int>(seeds.size())
                                          ? seeds[static_cast<size_t>(i)]
                                          : mutator.Mutate(seeds[static_cast<size_t>(i) % seeds.size()]);
            // Must come before the run: a crash leaves no chance to save the input afterwards.
            WriteFile(current, input);
            ++total;
            try {
                t.run(input);
            } catch (const std::exception& e) {
                ++failures;
                const fs::path kept = findings / (std::string(t.name) + "-" + std::to_string(i) + ".json");
                WriteFile(kept, input);
                std::cout << t.name << ": " << e.what() << " (input kept in " << kept.string() << ")\n";
            } catch (...) {
                ++failures;
                std::cout << t.name << ": an exception that is not a standard one\n";
            }
        }
        // Reached only when the target got through its inputs, so a leftover .current marks a run
        // that died midway.
        fs::remove(current);
        std::cout << t.name << ": " << seeds.size() << " seeds, " << runs << " mutations\n";
    }
    std::cout << "fuzz_loaders: " << total << " inputs, " << failures << " findings\n";
    // Returns a flag, not the count, since an exit status keeps only 8 bits on POSIX and 256
    // findings would read as success.
    return failures ? 1 : 0;
}
