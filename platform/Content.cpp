/*
 * Turns the project's JSON files into settings, assets, templates and object trees. Content reads,
 * parses and caches files by relative path and hands the JSON to a SceneBuilder, which creates
 * objects and components and reads their fields through the type registry. References between
 * objects wait in a queue of fixups until the tree stands, since a target may be written after the
 * object that refers to it. The builder keeps the current file, object path, component and field
 * up to date as it descends, and ContentError messages are made from them.
 */
#include "platform/Content.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Suggest.h"
#include "platform/TypeRegistry.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

using nlohmann::json;

// --- LoadContext helpers -----------------------------------------------------------------

void LoadContext::Fail(std::string_view message) const { throw ContentError(Location() + ": " + std::string(message)); }

// Empty parts are left out, so a full location reads like: scenes/hall.json: object "Room/Door":
// component Lock: field "speed". The builder clears component and field when it moves on, or a
// later message would name a stale one.
std::string LoadContext::Location() const {
    std::string s = file.empty() ? std::string("(content)") : file;
    if (!objectPath.empty()) s += ": object \"" + objectPath + "\"";
    if (!component.empty()) s += ": component " + component;
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s;
}

// The names carry their article because they are dropped into sentences such as "expected a
// number, found a string".
const char* JsonTypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "a value";
    }
}

// JSON numbers are held as doubles, so 1e39 parses well but exceeds the largest float, about
// 3.4e38. It is refused here instead of becoming infinity.
float ReadFloat(const json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, found ") + JsonTypeName(j));
    std::optional<float> f = FiniteFloat(j);
    if (!f) ctx.Fail("number " + j.dump() + " is beyond the float range");
    return *f;
}

int LayerFromName(const LoadContext& ctx, std::string_view name) {
    int i = ctx.Settings().LayerIndex(name);
    if (i < 0) ctx.Fail("unknown layer \"" + std::string(name) + "\"");
    return i;
}

// The text from '#' on is ignored, so "Room/Door#Lock" and "Room/Door" find the same object.
// ResolveComponent relies on this and reads the part after '#' itself.
Object* ResolveObject(LoadContext& ctx, std::string_view ref) {
    std::string_view path = ref.substr(0, ref.find('#'));
    Object* o = ctx.FindObject(path);
    if (!o) ctx.Fail("no object at \"" + std::string(path) + "\"" + DidYouMean(path, ctx.PathsNear(path)));
    return o;
}

// Without a '#' the component is searched by the type the caller asks for. With one, the named
// type must be that type or derive from it, and the search narrows to the named type, which tells
// apart several components that would fit.
Component* ResolveComponent(LoadContext& ctx, std::string_view ref, const TypeInfo& type) {
    Object* o = ResolveObject(ctx, ref);
    const TypeInfo* wanted = &type;
    if (auto hash = ref.find('#'); hash != std::string_view::npos) {
        std::string typeName(ref.substr(hash + 1));
        const TypeInfo* named = Registry::Global().Find(typeName);
        if (!named) ctx.Fail("unknown type \"" + typeName + "\"" + DidYouMeanComponentType(typeName));
        if (!named->IsA(type)) ctx.Fail(typeName + " is not a " + type.name);
        wanted = named;
    }
    Component* c = o->FindComponent(*wanted);
    if (!c) ctx.Fail("no " + wanted->name + " on \"" + o->Path() + "\"");
    return c;
}

// Fields that the JSON does not mention keep the value the record already has. The field path
// grows with the nesting: inside "spawn" the key "delay" is reported as "spawn.delay", and the
// outer path is put back after the loop.
void ReadRecordFields(const TypeInfo& info, void* self, const json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected an object, found ") + JsonTypeName(j));
    std::string field = ctx.field;
    for (auto& [key, value] : j.items()) {
        ctx.field = field.empty() ? key : field + "." + key;
        ctx.Attempt([&] {
            const FieldInfo* f = info.FindField(key);
            if (!f) ctx.Fail("unknown field \"" + key + "\"" + DidYouMean(key, FieldNames(info)));
            f->read(self, value, ctx);
        });
    }
    ctx.field = field;
}

// --- the builder -------------------------------------------------------------------------

class SceneBuilder : public LoadContext {
public:
    SceneBuilder(Content& content, std::string fileName) : content_(content) {
        file = std::move(fileName);
        problems = content.Problems();
    }

    // By the time a fixup runs the builder stands somewhere else, so the location and scope are
    // stored with it. The component being read is stored as owner, which lets DropFixups find it
    // again.
    void Defer(std::function<void(LoadContext&)> fixup) override {
        fixups_.push_back({std::move(fixup), objectPath, component, field, file, scope_, reading_});
    }

    // One of the two scope members must be set when this runs. A template copy gets its root set
    // after it is built, so lookups belong in fixups rather than in the field readers themselves.
    Object* FindObject(std::string_view path) override {
        if (problems) ReportAmbiguousPath(path);
        if (scope_.templateRoot) {
            if (path.empty() || path == ".") return scope_.templateRoot;
            if (Transform* t = scope_.templateRoot->GetTransform().Find(path)) return &t->GetObject();
            return nullptr;
        }
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // Roots may share a name, so a root that lacks the rest of the path does not end the
        // search: for "A/B" with two roots named A, the second is tried when the first has no B.
        for (auto* r : *scope_.roots) {
            if (r->Name() != first) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->GetTransform().Find(path.substr(slash + 1))) return &t->GetObject();
        }
        return nullptr;
    }

    // Walks down as long as the names match and offers what lies at the level where it stopped.
    // For "Room/Dor", with Door and Lamp inside Room, the result is "Room/Door" and "Room/Lamp",
    // from which the caller picks a suggestion.
    std::vector<std::string> PathsNear(std::string_view path) override {
        std::vector<const Object*> level;
        if (scope_.templateRoot) {
            for (const auto& c : scope_.templateRoot->Children()) level.push_back(c.get());
        } else if (scope_.roots) {
            level.assign(scope_.roots->begin(), scope_.roots->end());
        }
        std::string walked;
        for (;;) {
            const size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            const Object* next = nullptr;
            for (const Object* o : level)
                if (o->Name() == name) next = o;
            if (!next || slash == std::string_view::npos) break;
            walked += std::string(name) + "/";
            path = path.substr(slash + 1);
            level.clear();
            for (const auto& c : next->Children()) level.push_back(c.get());
        }
        std::vector<std::string> paths;
        for (const Object* o : level) paths.push_back(walked + o->Name());
        return paths;
    }

    // The error is raised again through Fail so that the message starts with the object and field
    // that asked for the asset, followed by the asset's own location.
    std::shared_ptr<void> LoadAsset(std::string_view name, const TypeInfo& type) override {
        try {
            return content_.Asset(name, type);
        } catch (const ContentError& e) {
            Fail(e.what());
        }
    }

    std::shared_ptr<TemplateAsset> FindTemplate(std::string_view name) override {
        try {
            return content_.Template(name);
        } catch (const ContentError& e) {
            Fail(e.what());
        }
    }

    const ProjectSettings& Settings() const override { return content_.Settings(); }

    std::vector<std::unique_ptr<Object>> BuildScene(const json& scene) {
        if (!scene.is_object()) Fail("a scene file holds an object with \"objects\"");
        for (auto& [k, v] : scene.items())
            if (k != "objects" && k != "name") Fail("unknown scene key \"" + k + "\"");
        // value() returns a copy, which the const reference keeps alive to the end of the
        // function. A scene without "objects" builds no roots and is not an error.
        const json& objects = scene.value("objects", json::array());
        if (!objects.is_array()) Fail("\"objects\" must be a list");
        std::vector<std::unique_ptr<Object>> roots;
        std::vector<Object*> rootPtrs;
        // The scope, and the copies of it stored in fixups, point to this local list. The fixups
        // therefore have to run before the function returns.
        scope_.roots = &rootPtrs;
        for (auto& o : objects) {
            roots.push_back(BuildObject(o, ""));
            rootPtrs.push_back(roots.back().get());
        }
        // Runs after the loop, when the list holds the roots that were built, so a reference may
        // point to a root written further down in the file.
        RunFixups();
        return roots;
    }

    // The template's own name goes on copying_ first, so a nested template that leads back to it
    // is caught by BuildTemplateInstance.
    std::unique_ptr<Object> BuildTemplateTree(const TemplateAsset& asset) {
        Scope inner;
        copying_.push_back(asset.name);
        auto root = BuildObjectInScope(*asset.tree, inner);
        copying_.pop_back();
        RunFixups();
        return root;
    }

private:
    // Says where paths resolve: below the root of a template copy, which takes precedence, or
    // among the roots of a scene. With both null it marks a template copy whose root is still
    // being built; BuildObjectInScope fills that in.
    struct Scope {
        std::vector<Object*>* roots = nullptr;
        Object* templateRoot = nullptr;
    };
    struct Fixup {
        std::function<void(LoadContext&)> fn;
        std::string objectPath, component, field, file;
        Scope scope;
        Component* owner = nullptr;  // whose field queued it
    };

    void RunFixups() {
        // Fixups may add more (a template's own references); run until none are left.
        for (size_t i = 0; i < fixups_.size(); ++i) {
            // Copied rather than referenced, since running it may push onto fixups_ and reallocate
            // the storage a reference would point into.
            Fixup f = fixups_[i];
            objectPath = f.objectPath;
            component = f.component;
            field = f.field;
            file = f.file;
            scope_ = f.scope;
            Attempt([&] { f.fn(*this); });
        }
        fixups_.clear();
        objectPath.clear();
        component.clear();
        field.clear();
    }

    // BuildObjectUnguarded reports keys outside this list as unknown, so a new object field has to
    // be added here as well as where it is read.
    static bool IsObjectKey(const std::string& k) {
        static const char* keys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                     "scale", "components", "children", "template", "overrides"};
        for (auto* key : keys)
            if (k == key) return true;
        return false;
    }

    // A refused object is freed with its components: what their fields queued must not run on
    // them, nor with a scope that was never set.
    std::unique_ptr<Object> BuildObject(const json& j, const std::string& parentPath) {
        // Fixups up to this mark belong to objects built earlier and stay. If the queue held 5 and
        // grew to 8 before the failure, the last 3 are erased and the exception goes on to the
        // caller.
        const size_t queued = fixups_.size();
        try {
            return BuildObjectUnguarded(j, parentPath);
        } catch (...) {
            if (fixups_.size() > queued) fixups_.erase(fixups_.begin() + static_cast<std::ptrdiff_t>(queued), fixups_.end());
            throw;
        }
    }

    // The order counts: the template copy comes first, then the entry's own fields, components and
    // children, and the overrides last, because they may address a child by path and replace
    // values read before.
    std::unique_ptr<Object> BuildObjectUnguarded(const json& j, const std::string& parentPath) {
        if (!j.is_object()) Fail("an object entry must be a JSON object");
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        std::string savedPath = objectPath;
        objectPath = parentPath.empty() ? name : parentPath + "/" + name;
        component.clear();
        field.clear();
        // An entry with a template may omit the name and then keeps the one from the template's
        // root. A name that is not a string counts as missing.
        if (name.empty() && !j.contains("template")) Fail("every object needs a \"name\"");
        for (auto& [k, v] : j.items())
            Attempt([&] {
                if (!IsObjectKey(k)) Fail("unknown object key \"" + k + "\"");
            });

        std::unique_ptr<Object> obj;
        if (j.contains("template")) {
            // A check goes on with an empty object in place of a copy that could not be made,
            // where the copy would have been.
            const Scope savedScope = scope_;
            // BuildTemplateInstance puts file, path, scope and copying_ back just when it
            // succeeds. If Attempt returns after a failure inside the template, these would still
            // describe the template, so they are restored here in either case.
            const std::string savedFile = file, ownPath = objectPath;
            const size_t depth = copying_.size();
            Attempt([&] { obj = BuildTemplateInstance(j); });
            scope_ = savedScope;
            file = savedFile;
            objectPath = ownPath;
            copying_.resize(depth);
            if (!obj) obj = std::make_unique<Object>(name);
            if (!name.empty()) obj->SetName(name);
        } else {
            obj = std::make_unique<Object>(name);
        }
        // Applied on top of the copy, so a "position" written beside "template" replaces the one
        // the template's root came with.
        Attempt([&] { ApplyObjectFields(*obj, j); });

        // A check goes on with the object as far as it was read.
        if (j.contains("components") && !j["components"].is_array())
            Attempt([&] { Fail("\"components\" must be a list"); });
        else if (j.contains("components"))
            for (auto& c : j["components"]) Attempt([&] { BuildComponent(*obj, c); });
        if (j.contains("children") && !j["children"].is_array()) {
            Attempt([&] { Fail("\"children\" must be a list"); });
        } else if (j.contains("children")) {
            const json& children = j["children"];
            const std::string ownPath = objectPath;
            for (auto& c : children) {
                Attempt([&] {
                    auto child = BuildObject(c, ownPath);
                    // The link has two halves that must agree: parent_ leads from the child up,
                    // and children_ owns the child from above.
                    child->GetTransform().parent_ = &obj->GetTransform();
                    obj->children_.push_back(std::move(child));
                });
                // A child that fails halfway leaves objectPath pointing into itself; without this
                // the next sibling would be reported below it.
                objectPath = ownPath;
            }
        }
        if (j.contains("overrides")) Attempt([&] { ApplyOverrides(*obj, j["overrides"]); });
        objectPath = savedPath;
        return obj;
    }

    // Serves both a full object entry and an object override. For an override the prefix completes
    // the field name in messages, as in "overrides.Door#.position". Absent keys change nothing, so
    // a template copy keeps what its template gave it.
    void ApplyObjectFields(Object& obj, const json& j, const std::string& prefix = "") {
        field.clear();
        if (j.contains("tag")) {
            field = prefix + "tag";
            if (!j["tag"].is_string()) Fail("expected a string");
            std::string tag = j["tag"].get<std::string>();
            if (!Settings().HasTag(tag)) Fail("unknown tag \"" + tag + "\"");
            obj.SetTag(tag);
        }
        if (j.contains("layer")) {
            field = prefix + "layer";
            const json& l = j["layer"];
            // A name must be known to the project settings, while a number in 0..31 is taken as it
            // is, even if the project gives that layer no name.
            if (l.is_string())
                obj.SetLayer(LayerFromName(*this, l.get<std::string>()));
            else if (std::optional<long long> n = IntegerIn(l, 0, 31))
                obj.SetLayer(static_cast<int>(*n));
            else
                Fail("expected a layer name or a number in 0..31");
        }
        if (j.contains("active")) {
            field = prefix + "active";
            bool active = true;
            FieldTraits<bool>::Read(j["active"], active, *this);
            obj.activeSelf_ = active;
        }
        Transform& t = obj.GetTransform();
        if (j.contains("position")) {
            field = prefix + "position";
            // Read into a local first, so a value that fails to read leaves the transform as it
            // was. Rotation and scale work the same way.
            Vector3 p;
            FieldTraits<Vector3>::Read(j["position"], p, *this);
            t.localPosition_ = p;
        }
        if (j.contains("rotation")) {
            field = prefix + "rotation";
            Quaternion q;
            FieldTraits<Quaternion>::Read(j["rotation"], q, *this);
            t.localRotation_ = q;
        }
        if (j.contains("scale")) {
            field = prefix + "scale";
            Vector3 s;
            FieldTraits<Vector3>::Read(j["scale"], s, *this);
            t.localScale_ = s;
        }
        field.clear();
    }

    void BuildComponent(Object& obj, const json& c) {
        component.clear();
        field.clear();
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            Fail("a component entry needs a \"type\"");
        std::string typeName = c["type"].get<std::string>();
        component = typeName;
        const TypeInfo* type = Registry::Global().Find(typeName);
        // A registered type of another category, such as an asset record, is refused with the same
        // message as a name the registry does not know.
        if (!type || type->category != TypeCategory::Component)
            Fail("unknown component type \"" + typeName + "\"" + DidYouMeanComponentType(typeName));
        if (!type->create) Fail("type \"" + typeName + "\" cannot be created from content");
        std::unique_ptr<Component> comp(static_cast<Component*>(type->create()));
        // Set before the fields are read: ReadComponentFields finds them through Type(), which
        // dereferences this pointer.
        comp->type_ = type;
        // Attached before its fields are read, because an "enabled" field calls SetEnabled, which
        // asks the component for its object. The object owns the component from here on, hence the
        // reference.
        Component& ref = obj.AttachComponent(std::move(comp));
        ReadComponentFields(ref, c, true);
        component.clear();
    }

    // An override reads a field again: the earlier read's pending fixups point into the value it
    // replaces (a list's old elements, an event's bindings) and must not run.
    void DropFixups(const Component& owner, const std::string& key) {
        // For the key "path" this matches "path", "path[2]" and "path.target" but not "pathWidth",
        // as the next character has to be '[' or '.'. The owner test spares a field of the same
        // name on another component.
        std::erase_if(fixups_, [&](const Fixup& f) {
            return f.owner == &owner &&
                   (f.field == key || f.field.starts_with(key + "[") || f.field.starts_with(key + "."));
        });
    }

    void ReadComponentFields(Component& comp, const json& c, bool allowType) {
        // Defer stores this as the owner of what the field readers queue, so it must be set before
        // the first field is read.
        reading_ = &comp;
        for (auto& [key, value] : c.items()) {
            // A component entry carries its type among the fields. An override has the type in its
            // key, so "type" inside the override is looked up like an ordinary field name.
            if (allowType && key == "type") continue;
            field = key;
            Attempt([&] {
                // This key is handled ahead of the registered fields, so a registered field named
                // "enabled" would not be reached from content.
                if (key == "enabled") {
                    auto* b = dynamic_cast<Behaviour*>(&comp);
                    if (!b) Fail("only behaviours have \"enabled\"");
                    bool enabled = true;
                    FieldTraits<bool>::Read(value, enabled, *this);
                    b->SetEnabled(enabled);
                    return;
                }
                const FieldInfo* f = comp.Type().FindField(key);
                if (!f) Fail("unknown field \"" + key + "\" on " + comp.TypeName() + DidYouMean(key, FieldNames(comp.Type())));
                // allowType is false for overrides, the one case where the field may have been
                // read before and left fixups behind.
                if (!allowType) DropFixups(comp, key);
                // The reader takes an untyped pointer. It is given as a Component pointer, the
                // same type that BuildComponent converts the result of create to, so readers of
                // component fields have to start from that type.
                f->read(static_cast<Component*>(&comp), value, *this);
            });
        }
        field.clear();
        reading_ = nullptr;
    }

    std::unique_ptr<Object> BuildTemplateInstance(const json& j) {
        field = "template";
        if (!j["template"].is_string()) Fail("expected a template name");
        const std::string name = j["template"].get<std::string>();
        // Without this check a template that contains itself would recurse without end. If A
        // copies B and B copies A, copying_ holds A and B when A comes up again, and the message
        // shows "A -> B -> A".
        if (std::find(copying_.begin(), copying_.end(), name) != copying_.end()) {
            std::string chain;
            for (auto& n : copying_) chain += n + " -> ";
            Fail("template \"" + name + "\" copies itself: " + chain + name);
        }
        std::shared_ptr<TemplateAsset> asset = FindTemplate(name);
        field.clear();
        copying_.push_back(name);
        // The template's own references resolve inside the copy.
        Scope saved = scope_;
        std::string savedFile = file, savedPath = objectPath;
        // From here on messages name the template's file and start the object path at its root,
        // which is where the faulty entry is written, not where the copy is placed.
        file = asset->file;
        objectPath.clear();
        Scope inner;
        auto obj = BuildObjectInScope(*asset->tree, inner);
        copying_.pop_back();
        file = savedFile;
        objectPath = savedPath;
        // Back to the scope the copy is written in; the overrides that the caller applies next
        // resolve their references there.
        scope_ = saved;
        return obj;
    }

    std::unique_ptr<Object> BuildObjectInScope(const json& tree, Scope& inner) {
        // The root must exist before fixups are queued with it as scope: build, then patch scope.
        size_t firstFixup = fixups_.size();
        // Both callers pass an empty scope, and fixups queued meanwhile copy it. That emptiness is
        // the mark the loop below looks for.
        scope_ = inner;
        auto obj = BuildObject(tree, "");
        // Copies nested inside this one have already filled in their own fixups, and the test
        // leaves those alone; the ones still unset belong to this copy. The object keeps its
        // address when the unique_ptr is moved to its parent, so the stored pointer remains good.
        for (size_t i = firstFixup; i < fixups_.size(); ++i)
            if (!fixups_[i].scope.roots && !fixups_[i].scope.templateRoot) fixups_[i].scope.templateRoot = obj.get();
        return obj;
    }

    // "overrides": {"Type": {fields}, "Child/Path#Type": {fields}, "Child/Path#": {pose, children}}
    // on a template copy.
    void ApplyOverrides(Object& obj, const json& overrides) {
        field = "overrides";
        if (!overrides.is_object()) Fail("expected an object of component overrides");
        for (auto& [key, fields] : overrides.items()) {
            field = "overrides." + key;
            Object* target = &obj;
            std::string typeName = key;
            if (auto hash = key.find('#'); hash != std::string::npos) {
                const std::string path = key.substr(0, hash);
                if (problems && !path.empty()) ReportAmbiguousBelow(obj, path);
                // An empty path, as in "#Lock", means the root of the copy, just like a key
                // without '#'.
                Transform* t = path.empty() ? &obj.GetTransform() : obj.GetTransform().Find(path);
                if (!t) Fail("no child \"" + path + "\" in the template copy");
                target = &t->GetObject();
                typeName = key.substr(hash + 1);
            }
            // A key that ends in '#', such as "Door#", names no component and addresses the object
            // itself.
            if (typeName.empty()) {
                OverrideObject(*target, fields, key);
                continue;
            }
            const TypeInfo* type = Registry::Global().Find(typeName);
            if (!type) Fail("unknown type \"" + typeName + "\"" + DidYouMeanComponentType(typeName));
            // An override changes a component that the copy already has; it does not add one.
            Component* comp = target->FindComponent(*type);
            if (!comp) Fail("no " + typeName + " on the template copy");
            if (!fields.is_object()) Fail("expected an object of fields");
            component = typeName;
            // Passing false makes this drop the fixups the template queued for the same fields.
            // That works because the queue has not run yet: RunFixups is called after the whole
            // tree is built.
            ReadComponentFields(*comp, fields, false);
            component.clear();
        }
        field.clear();
    }

    // "Path#": the object itself. Its pose and active state are set, its children added; the
    // children's references resolve from where the copy is written, like override values.
    void OverrideObject(Object& target, const json& fields, const std::string& key) {
        if (!fields.is_object()) Fail("expected an object of object fields");
        // The keys are checked before anything is applied, so an unknown one leaves the target as
        // the template made it.
        for (auto& [k, v] : fields.items())
            if (k != "position" && k != "rotation" && k != "scale" && k != "active" && k != "children")
                Fail("unknown field \"" + k + "\": an object override sets position, rotation, scale, active and children");
        // ApplyObjectFields clears field when it is done, so the override's name is kept here for
        // the children's messages and for the caller.
        const std::string savedField = field;
        ApplyObjectFields(target, fields, field + ".");
        if (fields.contains("children")) {
            field = savedField + ".children";
            const json& children = fields["children"];
            if (!children.is_array()) Fail("\"children\" must be a list");
            // Added children are named from the copy's own path, through the override's key.
            const std::string savedPath = objectPath;
            const std::string path = key.substr(0, key.find('#'));
            // With objectPath "Room/Gate" and the key "Left/Hinge#", the added children are
            // reported below "Room/Gate/Left/Hinge". An empty part on either side adds no slash.
            const std::string under = path.empty() ? objectPath : (objectPath.empty() ? path : objectPath + "/" + path);
            for (auto& c : children) {
                auto child = BuildObject(c, under);
                child->GetTransform().parent_ = &target.GetTransform();
                target.children_.push_back(std::move(child));
            }
            objectPath = savedPath;
        }
        field = savedField;
    }

    // A check names a path that several same-named siblings could mean: the first one wins.
    void ReportAmbiguousPath(std::string_view path) {
        if (scope_.templateRoot) {
            if (path.empty() || path == ".") return;
            ReportAmbiguousBelow(*scope_.templateRoot, path);
        } else if (scope_.roots) {
            ReportAmbiguous(std::vector<const Object*>(scope_.roots->begin(), scope_.roots->end()), true, path);
        }
    }
    void ReportAmbiguousBelow(const Object& start, std::string_view path) { ReportAmbiguous({&start}, false, path); }
    // At the roots, level holds the candidates themselves; below them it holds a single object
    // whose children are the candidates. The walk takes one path segment per pass, counts the
    // objects of that name, and goes on through the first. One path can therefore add several
    // problems, one for each segment that has more than one match.
    void ReportAmbiguous(std::vector<const Object*> level, bool atRoots, std::string_view path) {
        std::string walked;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            const Object* next = nullptr;
            int count = 0;
            auto visit = [&](const Object& o) {
                if (o.Name() != name) return;
                if (!next) next = &o;
                ++count;
            };
            if (atRoots) {
                for (const Object* o : level) visit(*o);
            } else {
                for (auto& c : level.front()->Children()) visit(*c);
            }
            walked += (walked.empty() ? "" : "/") + std::string(name);
            if (count > 1)
                problems->push_back(Location() + ": \"" + walked + "\" could mean any of " + std::to_string(count) +
                                    " objects of that name");
            // A name that is not there is left to the lookup that follows, which reports it with
            // its own message.
            if (!next) return;
            level.assign(1, next);
            atRoots = false;
            // After the last segment the rest becomes an empty view, which ends the loop.
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
    }

    Content& content_;
    std::vector<Fixup> fixups_;
    Scope scope_;
    Component* reading_ = nullptr;  // the component whose fields are being read
    std::vector<std::string> copying_;  // the templates being copied, outermost first
};

// --- Content -----------------------------------------------------------------------------

namespace {

// Where the parser stands, kept from its callbacks so that a number it cannot hold is named by
// the field it was read for.
class JsonPlace {
public:
    // Called once per object or list that opens and paired with Close, so levels_ holds the
    // containers around the parser's position, outermost first.
    void Open(bool array) { levels_.push_back({array, 0, {}}); }
    void Key(const json& key) {
        if (!levels_.empty() && key.is_string()) levels_.back().key = key.get<std::string>();
    }
    // A value of the level in hand has been read whole.
    void Close() {
        // A finished container is itself a value of the level around it, so after the pop it is
        // counted there: closing the object at "objects[0]" moves the place on to "objects[1]".
        levels_.pop_back();
        Value();
    }
    // Lists count their finished elements. Objects need nothing here, as the next key replaces the
    // last one.
    void Value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    }
    // "objects[0].components[1].speed"; empty at the top.
    std::string Path() const {
        std::string path;
        for (const Level& l : levels_) {
            if (l.array)
                path += "[" + std::to_string(l.index) + "]";
            else
                path += (path.empty() ? "" : ".") + l.key;
        }
        return path;
    }

private:
    // A list uses index, the number of elements read so far and thus the position of the one being
    // read; an object uses key.
    struct Level {
        bool array;
        size_t index;
        std::string key;
    };
    std::vector<Level> levels_;
};

// The number's text from the parser's message ("... parsing '1e400'"), or "" without one.
std::string QuotedNumber(const std::string& what) {
    // The last two quotes are used, whatever the message quotes before them. The test for 0 keeps
    // end - 1 from wrapping around when the single quote is the first character.
    const size_t end = what.rfind('\'');
    if (end == std::string::npos || end == 0) return {};
    const size_t begin = what.rfind('\'', end - 1);
    if (begin == std::string::npos) return {};
    return what.substr(begin + 1, end - begin - 1);
}

}  // namespace

// Accepts comments in the JSON and turns the parser's own exceptions into ContentError with the
// file name. The place is declared outside the try block because the out-of-range handler still
// needs it to name the field.
json ParseContentJson(const std::string& text, const std::string& file) {
    JsonPlace place;
    // The callback sees each object and list as it opens, before anything deeper is read.
    const json::parser_callback_t follow = [&file, &place](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            // The depth is 0 for the outermost container, so exactly kContentNestingLimit levels
            // are accepted. The builder recurses along the same nesting, so this limits its depth
            // within one file as well.
            if (depth >= kContentNestingLimit)
                throw ContentError(file + ": objects and lists nest deeper than " +
                                   std::to_string(kContentNestingLimit) + " levels");
            place.Open(event == json::parse_event_t::array_start);
            break;
        case json::parse_event_t::key:
            place.Key(parsed);
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            place.Close();
            break;
        case json::parse_event_t::value:
            place.Value();
            break;
        }
        // Returning false would make the parser leave the value out of the result.
        return true;
    };
    try {
        return json::parse(text, follow, /*allow_exceptions*/ true, /*ignore_comments*/ true);
    } catch (const json::parse_error& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    } catch (const json::out_of_range& e) {
        // A number such as 1e400 that no double holds.
        const std::string path = place.Path(), number = QuotedNumber(e.what());
        throw ContentError(file + (path.empty() ? std::string() : ": field \"" + path + "\"") + ": number " +
                           (number.empty() ? std::string() : number + " ") + "is beyond the range of a number");
    }
}

// The settings are read during construction, so a missing or faulty project file throws here and
// no Content comes into being. The other constructor takes ready settings and reads no file.
Content::Content(std::filesystem::path root) : root_(std::move(root)) {
    settings_ = ParseSettings(ReadJson("settings/project.json"), "settings/project.json");
}

Content::Content(std::filesystem::path root, ProjectSettings settings)
    : root_(std::move(root)), settings_(std::move(settings)) {}

Content::~Content() = default;

// Keys that are absent keep the defaults of ProjectSettings, and an unknown key is an error, so a
// misspelt setting is reported rather than ignored.
ProjectSettings Content::ParseSettings(const json& j, const std::string& file) {
    ProjectSettings s;
    auto fail = [&](const std::string& m) -> void { throw ContentError(file + ": " + m); };
    constexpr long long kIntMax = std::numeric_limits<int>::max();
    // Integers are range-checked before they narrow: 4294967297 steps is not 1 step.
    auto integer = [&](const json& v, long long lo, const std::string& message) {
        std::optional<long long> n = IntegerIn(v, lo, kIntMax);
        // Tells two failures apart. 4294967297 is an integer that no int holds and is reported as
        // out of range; 1.5, a string, or a 0 where the least is 1 gets the plain message.
        if (!n && v.is_number_integer() && !IntegerIn(v, -kIntMax - 1, kIntMax))
            fail(message + ": " + v.dump() + " is out of range");
        // fail throws, although its type does not show it, so the dereference below is reached
        // just when there is a value.
        if (!n) fail(message);
        return static_cast<int>(*n);
    };
    if (!j.is_object()) fail("expected an object");
    for (auto& [k, v] : j.items()) {
        auto str = [&]() {
            if (!v.is_string()) fail("\"" + k + "\" must be a string");
            return v.get<std::string>();
        };
        if (k == "applicationId") s.applicationId = str();
        else if (k == "productName") s.productName = str();
        else if (k == "version") s.version = str();
        else if (k == "platform") s.platform = str();
        else if (k == "layers") {
            if (!v.is_object()) fail("\"layers\" maps layer numbers to names");
            for (auto& [num, name] : v.items()) {
                int i = -1;
                // The whole key must be the number: "8x" is a typo, not layer 8.
                auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), i);
                // Text that is not wholly a number becomes -1 here, so the single range test below
                // refuses it together with negative and too large numbers.
                if (ec != std::errc() || end != num.data() + num.size()) i = -1;
                if (i < 0 || i > 31 || !name.is_string()) fail("layer \"" + num + "\" must be 0..31 with a name");
                s.layers[static_cast<size_t>(i)] = name.get<std::string>();
            }
        } else if (k == "tags") {
            if (!v.is_array()) fail("\"tags\" must be a list");
            for (auto& t : v) {
                if (!t.is_string()) fail("tags are strings");
                // A tag listed twice is kept once, without an error.
                if (!s.HasTag(t.get<std::string>())) s.tags.push_back(t.get<std::string>());
            }
        } else if (k == "executionOrder") {
            if (!v.is_object()) fail("\"executionOrder\" maps type names to integers");
            for (auto& [type, order] : v.items()) {
                s.executionOrder[type] =
                    integer(order, -kIntMax - 1, "execution order of " + type + " must be an integer");
            }
        } else if (k == "scenes") {
            if (!v.is_array()) fail("\"scenes\" must be a list of scene names");
            for (auto& n : v) {
                if (!n.is_string()) fail("scene names are strings");
                s.scenes.push_back(n.get<std::string>());
            }
        } else if (k == "screen") {
            const std::string needs = "\"screen\" needs integer \"width\" and \"height\"";
            if (!v.is_object()) fail(needs);
            // A missing width or height turns into a JSON null, which is not an integer and so
            // ends in the same message as a wrong type.
            s.screenWidth = integer(v.value("width", json()), -kIntMax - 1, needs);
            s.screenHeight = integer(v.value("height", json()), -kIntMax - 1, needs);
        } else if (k == "fixedTimestep") {
            std::optional<float> step = FiniteFloat(v);
            // Zero is refused along with negative values, since steps of no length would not move
            // the simulation time forward.
            if (!step || *step <= 0) fail("\"fixedTimestep\" must be a positive number");
            s.fixedTimestep = *step;
        } else if (k == "maxPhysicsStepsPerFrame") {
            s.maxPhysicsStepsPerFrame = integer(v, 1, "\"maxPhysicsStepsPerFrame\" must be at least 1");
        } else if (k == "sceneLoadFrames") {
            s.sceneLoadFrames = integer(v, 0, "\"sceneLoadFrames\" must be 0 or more");
        } else if (k == "navigation") {
            // The navigation system reads it when it starts; checked here so a bad block stops the load.
            try {
                NavigationSettings::Parse(v);
            } catch (const std::exception& e) {
                fail(e.what());
            }
        } else {
            fail("unknown setting \"" + k + "\"");
        }
    }
    return s;
}

// ReadJson looks in files_ first, so an entry added here is used instead of added text or a file
// on disk with the same name.
void Content::AddFile(const std::string& relative, json j) { files_[relative] = std::move(j); }
void Content::AddFileText(const std::string& relative, const std::string& text) {
    // The parsed form must go, or ReadJson would keep returning it ahead of the new text;
    // references to it end here. The text is parsed on its first read, so a syntax error shows up
    // then, not in this call.
    files_.erase(relative);
    rawFiles_[relative] = text;
}

// True says that something is there under this name, not that it can be read or parsed.
bool Content::Exists(const std::string& relative) const {
    return files_.count(relative) || rawFiles_.count(relative) || std::filesystem::exists(root_ / relative);
}

// Looks at parsed files, then at added text, then on disk. The last two store their result in
// files_, so later reads skip the parser. The return value refers to that cached entry and is not
// a copy; callers that change the JSON copy it first, as Asset does.
const json& Content::ReadJson(const std::string& relative) {
    if (auto it = files_.find(relative); it != files_.end()) return it->second;
    // Names come from content and code; never let one climb out of the content folder.
    std::filesystem::path rel(relative);
    // Two dots in a row are refused wherever they stand, so a name like "a..b" fails too.
    if (rel.is_absolute() || relative.find("..") != std::string::npos)
        throw ContentError(relative + ": not a path inside the content folder");
    if (auto it = rawFiles_.find(relative); it != rawFiles_.end())
        return files_[relative] = ParseContentJson(it->second, relative);
    std::ifstream in(root_ / rel, std::ios::binary);
    if (!in) {
        // Saved at once, because the exists call below may change errno.
        const int error = errno;
        std::error_code ec;
        if (!std::filesystem::exists(root_ / rel, ec)) throw ContentError(relative + ": file not found in " + root_.string());
        throw ContentError(relative + ": cannot be read in " + root_.string() + ": " + std::strerror(error));
    }
    // Some platforms open a folder as a stream without complaint and fail on reading. Without this
    // test the empty text would be reported as bad JSON.
    if (std::filesystem::is_directory(root_ / rel))
        throw ContentError(relative + ": cannot be read in " + root_.string() + ": it is a folder");
    std::stringstream ss;
    ss << in.rdbuf();
    // The right side is evaluated before the entry is created, so a parse that throws leaves no
    // empty entry in the cache.
    return files_[relative] = ParseContentJson(ss.str(), relative);
}

std::vector<std::unique_ptr<Object>> Content::BuildScene(std::string_view name) {
    std::string file = "scenes/" + std::string(name) + ".json";
    return BuildSceneJson(ReadJson(file), file);
}

std::vector<std::unique_ptr<Object>> Content::BuildSceneJson(const json& scene, const std::string& file) {
    // A builder serves one build: its fixups, scope and location belong to that build and are not
    // shared with a nested one started through Content.
    SceneBuilder builder(*this, file);
    return builder.BuildScene(scene);
}

std::unique_ptr<Object> Content::BuildTemplate(const TemplateAsset& asset) {
    SceneBuilder builder(*this, asset.file);
    return builder.BuildTemplateTree(asset);
}

// The name is relative to the templates folder, so "props/door" is read from
// templates/props/door.json. Callers asking for the same name share one asset.
std::shared_ptr<TemplateAsset> Content::Template(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    std::string file = "templates/" + std::string(name) + ".json";
    auto asset = std::make_shared<TemplateAsset>();
    asset->name = std::string(name);
    asset->file = file;
    // The tree is a copy of the cached JSON, so replacing the file through AddFile later does not
    // alter an asset that is already loaded.
    asset->tree = std::make_shared<const nlohmann::json>(ReadJson(file));
    templates_[std::string(name)] = asset;
    return asset;
}

// Lists the templates loaded so far, not those that merely exist in the folder.
std::vector<std::string> Content::TemplateNames() const {
    std::vector<std::string> names;
    for (auto& [name, asset] : templates_) names.push_back(name);
    return names;
}

std::shared_ptr<void> Content::Asset(std::string_view name, const TypeInfo& type) {
    // Templates have their own folder and cache, so a field of that type is served from there.
    if (type.key == KeyOf<TemplateAsset>()) return Template(name);
    // The type is part of the key. An asset cached under one type is thus not handed out for
    // another; such a request goes on to the type check below and fails there.
    std::string key = type.name + ":" + std::string(name);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;
    std::string file = "assets/" + std::string(name) + ".json";
    const json& j = ReadJson(file);
    SceneBuilder ctx(*this, file);
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) ctx.Fail("an asset needs a \"type\"");
    if (j["type"].get<std::string>() != type.name)
        ctx.Fail("is a " + j["type"].get<std::string>() + ", expected a " + type.name);
    // The destroy function travels with the pointer, since a shared_ptr<void> could not tell by
    // itself how to free the record.
    std::shared_ptr<void> asset(type.create(), type.destroy);
    json fields = j;
    // ReadRecordFields would refuse "type" as an unknown field. It is erased from a copy because j
    // is the cached file.
    fields.erase("type");
    ReadRecordFields(type, asset.get(), fields, ctx);
    // Stored after the fields are read, so an asset whose reading throws is not cached and the
    // next request tries again.
    assets_[key] = asset;
    return asset;
}

// --- object helpers ----------------------------------------------------------------------

Object& Instantiate(const TemplateAsset& asset, const Vector3& position, const Quaternion& rotation,
                    Transform* parent) {
    Engine& engine = Engine::Current();
    Content* content = engine.GetContent();
    if (!content) throw EngineError("no content is loaded: cannot copy template " + asset.name);
    std::unique_ptr<Object> copy = content->BuildTemplate(asset);
    // The pose is given in world space, like an unparented copy; set before adoption so that
    // OnCreate and OnEnable already see it.
    Transform& pose = copy->GetTransform();
    // The parent's transform turns the world position into a local one: below an unrotated,
    // unscaled parent at (10, 0, 0), the position (12, 0, 0) is stored as (2, 0, 0).
    pose.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    // The inverse stands on the left, so that the parent's rotation times the local one gives the
    // requested world rotation again.
    pose.SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
    // Taken before the move, which empties copy; the object itself stays at its address.
    Object& ref = *copy;
    engine.Adopt(std::move(copy), engine.ActiveScene(), parent ? &parent->GetObject() : nullptr);
    return ref;
}

// Leaves the pose as the template has it, so below a parent it counts as a local pose, unlike in
// the overload above.
Object& Instantiate(const TemplateAsset& asset, Transform* parent) {
    Engine& engine = Engine::Current();
    Content* content = engine.GetContent();
    if (!content) throw EngineError("no content is loaded: cannot copy template " + asset.name);
    std::unique_ptr<Object> copy = content->BuildTemplate(asset);
    Object& ref = *copy;
    engine.Adopt(std::move(copy), engine.ActiveScene(), parent ? &parent->GetObject() : nullptr);
    return ref;
}

// A null pointer is accepted and does nothing; the overload for components behaves alike.
void Destroy(Object* object) {
    if (object) Engine::Current().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) Engine::Current().Destroy(*component);
}

void KeepAcrossScenes(Object& object) { Engine::Current().KeepAcrossScenes(object); }

}  // namespace engine
