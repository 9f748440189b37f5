/*
 * Keeps the object tree and its components. Each object sits in exactly one owning list, its
 * parent's children or its scene's roots, while the upward link is held by the transform, so a
 * tree edit has to change both together. Changes to an object already marked live are also
 * reported to the engine.
 */
#include "platform/Object.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw EngineError("layer " + std::to_string(layer) + " is not in 0..31");
    layer_ = layer;
}

Object* Object::Parent() const {
    return transform_.parent_ ? &transform_.parent_->object_ : nullptr;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (live_) Engine::Current().OnActiveChanged(*this);
}

std::string Object::Path() const {
    std::string path;
    WritePath(path);
    return path;
}

// Measures the whole path first, then fills it from the end while walking up to the root, so
// nothing is shifted. For Arm under Root the length is 3 + 5 = 8: Arm goes in at 5, the slash at 4
// and Root at 0, where no further slash is written.
void Object::WritePath(std::string& out) const {
    size_t length = name_.size();
    for (const Object* p = Parent(); p; p = p->Parent()) length += p->name_.size() + 1;
    out.resize(length);
    size_t end = length;
    for (const Object* o = this; o; o = o->Parent()) {
        end -= o->name_.size();
        out.replace(end, o->name_.size(), o->name_);
        if (end > 0) out[--end] = '/';
    }
}

Component& Object::AddComponent(const TypeInfo& type) {
    if (!type.create) throw EngineError("type " + type.name + " cannot be created");
    std::unique_ptr<Component> c(static_cast<Component*>(type.create()));
    // Set before the engine hears of the component, since FindComponent passes over one without a
    // type.
    c->type_ = &type;
    Component& ref = AttachComponent(std::move(c));
    if (live_) Engine::Current().OnComponentAdded(ref);
    return ref;
}

Component& Object::AttachComponent(std::unique_ptr<Component> c) {
    // One counter serves all objects, so the numbers give the order of attachment across the whole
    // program.
    static uint64_t nextSeq = 1;
    c->object_ = this;
    c->seq_ = nextSeq++;
    components_.push_back(std::move(c));
    return *components_.back();
}

Component* Object::FindComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type_ && c->type_->IsA(type)) return c.get();
    return nullptr;
}

std::vector<std::unique_ptr<Object>>& Object::Container() {
    if (Object* p = Parent()) return p->children_;
    return scene_->roots_;
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Object::Reparent(Object& object, Object* newParent) {
    // Container follows the current parent link, so the old list must be fetched before that link
    // changes below. The object joins the end of its new list; without a new parent it becomes a
    // root of the scene it is already in.
    auto& from = object.Container();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &object; });
    std::unique_ptr<Object> owned = std::move(*it);
    from.erase(it);
    if (newParent) {
        object.transform_.parent_ = &newParent->transform_;
        newParent->children_.push_back(std::move(owned));
        object.SetSceneRecursive(newParent->scene_);
    } else {
        object.transform_.parent_ = nullptr;
        object.scene_->roots_.push_back(std::move(owned));
    }
    if (object.live_) Engine::Current().OnActiveChanged(object);
}

int Object::SiblingIndex(const Object& object) {
    auto& siblings = const_cast<Object&>(object).Container();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &object) return static_cast<int>(i);
    return -1;
}

void Object::MoveSibling(Object& object, int index) {
    auto& siblings = object.Container();
    int from = SiblingIndex(object);
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Object> owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C and then
    // gives B, C, A.
    siblings.insert(siblings.begin() + to, std::move(owned));
}

Object* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Root names may repeat, so when the rest of the path is not found here the search goes on
        // to the next root of that name.
        if (Transform* t = r->GetTransform().Find(path.substr(slash + 1))) return &t->GetObject();
    }
    return nullptr;
}

// Defined where Object is complete, which destroying the owned roots requires.
Scene::~Scene() = default;

}  // namespace engine
