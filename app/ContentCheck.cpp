/*
 * Turns the faults in a content folder into text lines, each meant to start with the file it
 * concerns. CheckContent reads the folders into one map from path to text, scans the texts for
 * repeated keys, then builds scenes, assets and templates through one shared Content that is given
 * the address of the same problem list. An exception from one scene, asset or template becomes a
 * line and the loop moves on, while a failure to set up the Content ends the check at once. The
 * lines are finally made unique and grouped by the text before their first ": ", so a new message
 * has to keep that form.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Suggest.h"
#include "platform/TypeRegistry.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// --- duplicate keys ---------------------------------------------------------------------

struct Token {
    // A key's name, or an array position in decimal digits when index is set.
    std::string text;
    bool index = false;
};

struct Duplicate {
    // Outermost step first. A key inside the first component of the third scene object has the
    // steps objects, 2, components, 0.
    std::vector<Token> where;  // the object holding the key
    std::string key;
};

// Walks the text as the parser sees it and notes every key an object holds twice.
class DuplicateFinder {
public:
    // The scalar callbacks differ only in type: a finished value moves an enclosing array on by
    // one, and returning true tells the parser to continue.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::number_integer_t) { return Value(); }
    bool number_unsigned(json::number_unsigned_t) { return Value(); }
    bool number_float(json::number_float_t, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(json::binary_t&) { return Value(); }
    // Deeper than the loader reads: it refuses the file, and the scan stops, at once.
    bool start_object(std::size_t) {
        // The number of open frames is the current depth. Returning false makes sax_parse fail,
        // and FindDuplicateKeys then gives no lines for the text.
        if (frames_.size() >= static_cast<size_t>(engine::kContentNestingLimit)) return false;
        frames_.push_back({true, {}, {}, 0});
        return true;
    }
    bool key(std::string& k) {
        Frame& f = frames_.back();
        // The count grows only when the insert fails, so a key given three times in one object
        // counts as two duplicates. Past the limit the count still grows but nothing more is
        // stored.
        if (!f.keys.insert(k).second && ++count <= kMaxReported) {
            Duplicate d;
            // The last frame is the object that holds the key itself, so it adds no step. A
            // duplicate at the root of the file has an empty path.
            for (size_t i = 0; i + 1 < frames_.size(); ++i) d.where.push_back(frames_[i].Child());
            d.key = k;
            found.push_back(std::move(d));
        }
        // Remembered for Child(): whatever container opens next is the value of this key.
        f.key = k;
        return true;
    }
    bool end_object() {
        // The pop comes before Value(), so that the closed object counts as one element of the
        // array around it and not as a step in itself.
        frames_.pop_back();
        return Value();
    }
    bool start_array(std::size_t) {
        if (frames_.size() >= static_cast<size_t>(engine::kContentNestingLimit)) return false;
        frames_.push_back({false, {}, {}, 0});
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return Value();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    // A file that repeats keys everywhere gets its first few named and a count of the rest.
    static constexpr size_t kMaxReported = 20;
    std::vector<Duplicate> found;
    // Counts every duplicate, including those beyond kMaxReported that found leaves out.
    size_t count = 0;

private:
    // One open container. An object uses keys and key, an array uses index; Child() names the step
    // that leads to the value being read now.
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        size_t index;
        Token Child() const { return object ? Token{key, false} : Token{std::to_string(index), true}; }
    };
    // The index moves after a value ends, so while element 2 is being read it is still 2. Values
    // of an object, and a value at the root, change nothing.
    bool Value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
        return true;
    }
    std::vector<Frame> frames_;
};

// A name that is missing or not a string falls through to the template, and then to "?", so a
// malformed object still gets a place in the path.
std::string ObjectName(const json& o) {
    if (o.is_object() && o.contains("name") && o["name"].is_string()) return o["name"].get<std::string>();
    if (o.is_object() && o.contains("template") && o["template"].is_string()) return o["template"].get<std::string>();
    return "?";
}

// Returns null instead of throwing, because the parsed document can differ from the scanned text:
// if "objects" is given twice, with five elements and then two, only the second list is kept and
// index 4 has no element. The result points into the document.
const json* Element(const json* node, const std::string& key, const std::string& index) {
    if (!node->is_object() || !node->contains(key) || !(*node)[key].is_array()) return nullptr;
    const size_t i = std::stoul(index);
    return i < (*node)[key].size() ? &(*node)[key][i] : nullptr;
}

// Names a duplicate the way load errors name a place: the object path from the scene root, the
// component and the field; other files get the field's path inside the file.
std::string Describe(const json& doc, const Duplicate& d, const std::string& file) {
    const bool scene = file.starts_with("scenes/"), tree = file.starts_with("templates/");
    const json* node = &doc;
    std::string objectPath, component;
    size_t i = 0;
    const auto& w = d.where;
    auto indexAt = [&](size_t at) { return at < w.size() && w[at].index; };
    // Without this start the object path stays empty, the loop below is skipped, and the whole
    // path is reported as the field.
    if (scene && w.size() >= 2 && w[0].text == "objects" && indexAt(1)) {
        if (const json* o = Element(node, "objects", w[1].text)) {
            node = o;
            objectPath = ObjectName(*o);
            i = 2;
        }
    } else if (tree) {
        objectPath = ObjectName(doc);
    }
    if (!objectPath.empty()) {
        // Each "children" step with its index goes one object deeper; a component or any other
        // step ends the walk. Where an element can't be found, i stays put and the remaining steps
        // go into the field. For objects, 0, children, 1, components, 0, size with the key x, the
        // path names two objects, then the component, and the field is size.x.
        while (i < w.size()) {
            if (w[i].text == "children" && indexAt(i + 1)) {
                const json* child = Element(node, "children", w[i + 1].text);
                if (!child) break;
                node = child;
                objectPath += "/" + ObjectName(*child);
                i += 2;
                continue;
            }
            if (w[i].text == "components" && indexAt(i + 1)) {
                const json* c = Element(node, "components", w[i + 1].text);
                if (!c) break;
                component = c->is_object() && c->contains("type") && (*c)["type"].is_string()
                                ? (*c)["type"].get<std::string>()
                                : "?";
                i += 2;
            }
            break;
        }
    }
    std::string field;
    // Indexes go in brackets and names are joined by dots: the steps points and 1 with the key x
    // give points[1].x.
    for (; i < w.size(); ++i) field += w[i].index ? "[" + w[i].text + "]" : (field.empty() ? "" : ".") + w[i].text;
    field += (field.empty() ? "" : ".") + d.key;
    std::string s = file;
    if (!objectPath.empty()) s += ": object \"" + objectPath + "\"";
    if (!component.empty()) s += ": component " + component;
    s += ": field \"" + field + "\": the key \"" + d.key + "\" is given twice; only the last would count";
    return s;
}

// --- the walk ---------------------------------------------------------------------------

// Every JSON file of the folders by its path inside them; a later folder's file replaces an earlier one's.
using Files = std::map<std::string, std::string>;

Files ReadFolders(const std::vector<fs::path>& folders) {
    Files files;
    for (auto& root : folders) {
        // With an error code the iterator doesn't throw: a folder that can't be opened adds no
        // files, and an error on the way ends the walk of that folder only.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // The path is relative to its own folder, so the same file in two folders has the same
            // map key and the later text overwrites the earlier. The generic form uses forward
            // slashes on every platform, which the "scenes/" prefix tests rely on.
            files[it->path().lexically_relative(root).generic_string()] = text.str();
        }
    }
    return files;
}

// The names of the files directly in `folder` ("scenes"), sorted.
std::vector<std::string> JsonFiles(const Files& files, const std::string& folder) {
    std::vector<std::string> names;
    const std::string prefix = folder + "/";
    // The 5 is the length of ".json": scenes/town.json has 16 characters and a prefix of 7, which
    // leaves 4 for "town". A second slash after the prefix means a subfolder, which is skipped.
    for (auto& [path, text] : files)
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos && path.ends_with(".json"))
            names.push_back(path.substr(prefix.size(), path.size() - prefix.size() - 5));
    return names;
}

// The content as the game would see it: the settings of the last folder, the files of all.
std::shared_ptr<engine::Content> MakeContent(const fs::path& last, const Files& files) {
    auto content = std::make_shared<engine::Content>(last);
    for (auto& [path, text] : files) content->AddFileText(path, text);
    return content;
}

// What the types' code will run by name on each component of a built tree.
void CheckNamedCalls(const engine::Object& object, const std::string& file, std::vector<std::string>& problems) {
    // The checks of a component's own type run first, then those of each base up the chain, so
    // inherited fields are covered too. The children follow after all components of the object.
    for (auto& c : object.Components()) {
        std::vector<engine::CheckProblem> found;
        for (const engine::TypeInfo* t = &c->Type(); t; t = t->base)
            for (auto& check : t->checks) check(*c, found);
        for (auto& p : found)
            problems.push_back(file + ": object \"" + object.Path() + "\": component " + c->TypeName() + ": field \"" +
                               p.field + "\": " + p.message);
    }
    for (auto& child : object.Children()) CheckNamedCalls(*child, file, problems);
}

// Gives the sort key of a line. Without a ": " find returns npos and the whole line is the key.
std::string FileOf(const std::string& line) { return line.substr(0, line.find(": ")); }

}  // namespace

std::vector<std::string> FindDuplicateKeys(const std::string& text, const std::string& file) {
    DuplicateFinder finder;
    // The last two arguments demand that the whole text is used and let comments pass. A text the
    // scan can't finish gives no lines here.
    if (!json::sax_parse(text, &finder, json::input_format_t::json, true, true)) return {};
    if (finder.found.empty()) return {};
    // The second parse is made only when there is something to name, since the scan keeps no
    // values from which to read object names. It ignores comments as the scan does, so both accept
    // the same text.
    json doc = json::parse(text, nullptr, false, true);
    std::vector<std::string> lines;
    for (auto& d : finder.found) lines.push_back(Describe(doc, d, file));
    // With 23 duplicates, 20 get a line of their own and this line reports 3 more.
    if (finder.count > finder.found.size())
        lines.push_back(file + ": " + std::to_string(finder.count - finder.found.size()) +
                        " more keys are given twice; only the last of each would count");
    return lines;
}

std::vector<std::string> CheckContent(const fs::path& root) { return CheckContent(std::vector<fs::path>{root}); }

std::vector<std::string> CheckContent(const std::vector<fs::path>& folders) {
    std::vector<std::string> problems;
    if (folders.empty()) return problems;
    // Has to come before the registry lookups and the builds below, which find types by name.
    RegisterAllTypes();
    const Files files = ReadFolders(folders);
    const fs::path& root = folders.back();
    std::shared_ptr<engine::Content> content;
    try {
        // Nothing below can run without a Content, so an exception here is returned as the only
        // line.
        content = MakeContent(root, files);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return problems;
    }
    // From here on the Content holds the address of this local list; the call with nullptr further
    // down takes it back before the function returns.
    content->CollectProblems(&problems);
    engine::Engine engine(content->Settings());
    engine.SetContent(content);

    for (auto& [path, text] : files)
        for (auto& line : FindDuplicateKeys(text, path)) problems.push_back(line);

    // The engine would set the order of a type nothing registers on nothing at all.
    for (auto& [type, order] : content->Settings().executionOrder) {
        const engine::TypeInfo* info = engine::Registry::Global().Find(type);
        // A name that is registered as something other than a component is reported as well.
        if (info && info->category == engine::TypeCategory::Component) continue;
        problems.push_back("settings/project.json: field \"executionOrder." + type + "\": no component type \"" + type +
                           "\" is registered" + engine::DidYouMean(type, engine::TypeNames(engine::TypeCategory::Component)));
    }

    // The build list first, then scene files it does not name, which are content all the same.
    std::vector<std::string> scenes = content->Settings().scenes;
    for (auto& name : JsonFiles(files, "scenes"))
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) scenes.push_back(name);
    for (auto& name : scenes) {
        const std::string file = "scenes/" + name + ".json";
        // Only names from the build list can fail this test, as the others were taken from the
        // files themselves.
        if (!content->Exists(file)) {
            problems.push_back("settings/project.json: field \"scenes\": no file " + file + " for scene \"" + name + "\"");
            continue;
        }
        try {
            auto roots = content->BuildScene(name);
            for (auto& r : roots) CheckNamedCalls(*r, file, problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }

    for (auto& name : JsonFiles(files, "assets")) {
        const std::string file = "assets/" + name + ".json";
        try {
            const json& j = content->ReadJson(file);
            // Null stands for both a file that is not an object and an object without a type, so
            // one test on is_string covers them.
            const json type = j.is_object() ? j.value("type", json()) : json();
            const engine::TypeInfo* info = type.is_string() ? engine::Registry::Global().Find(type.get<std::string>()) : nullptr;
            // A known type is still refused if it is no asset, has no create function or is the
            // template asset, which is checked in its own loop below. All of these get the
            // "unknown asset type" message.
            if (!info || info->category != engine::TypeCategory::Asset || !info->create ||
                info->key == engine::KeyOf<engine::TemplateAsset>()) {
                problems.push_back(file + ": field \"type\": " +
                                   (type.is_string() ? "unknown asset type \"" + type.get<std::string>() + "\"" +
                                                           engine::DidYouMean(type.get<std::string>(),
                                                                              engine::TypeNames(engine::TypeCategory::Asset))
                                                     : std::string("an asset needs a \"type\"")));
                continue;
            }
            content->Asset(name, *info);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }

    // Taken before the loop below asks this Content for every template by name, so the set starts
    // with names that come from scenes and assets.
    const std::vector<std::string> fromScenes = content->TemplateNames();
    std::set<std::string> used(fromScenes.begin(), fromScenes.end());
    const std::vector<std::string> templates = JsonFiles(files, "templates");
    for (auto& name : templates) {
        const std::string file = "templates/" + name + ".json";
        try {
            auto asset = content->Template(name);
            auto tree = content->BuildTemplate(*asset);
            CheckNamedCalls(*tree, file, problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
        // What this template copies, seen in a content of its own: the shared one has them
        // cached already from whichever file named them first.
        try {
            auto alone = MakeContent(root, files);
            std::vector<std::string> ignored;
            // The problems of this second build go to a list that is dropped, since the build
            // above has put its own into the shared one.
            alone->CollectProblems(&ignored);
            alone->BuildTemplate(*alone->Template(name));
            for (auto& inner : alone->TemplateNames())
                if (inner != name) used.insert(inner);
        } catch (const std::exception&) {
            // Reported above.
        }
    }
    for (auto& name : templates)
        if (!used.count(name))
            problems.push_back("templates/" + name + ".json: template never used by a scene, template or asset");
    content->CollectProblems(nullptr);

    // Each line once (a broken asset named by several fields is one problem), grouped by file.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    // The first occurrence of a line is kept, and the stable sort then leaves the lines of one
    // file in the order they were found.
    for (auto& p : problems)
        if (seen.insert(p).second) unique.push_back(p);
    std::stable_sort(unique.begin(), unique.end(),
                     [](const std::string& a, const std::string& b) { return FileOf(a) < FileOf(b); });
    return unique;
}

int RunContentCheck(const fs::path& content, std::ostream& out) {
    // The printed lines end with a summary that gives the count, and the exit code is 1 for one
    // problem or many.
    const std::vector<std::string> problems = CheckContent(content);
    for (auto& p : problems) out << p << '\n';
    if (problems.empty()) {
        out << "check: " << content.string() << ": no problems\n";
        return 0;
    }
    out << "check: " << content.string() << ": " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

}  // namespace app
