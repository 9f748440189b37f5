#pragma once
// A scene object: name, tag, layer, active flag, a Transform and an ordered list of components.
// Children are owned by their parent; root objects by their scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Transform.h"

namespace engine {

class Component;
class Scene;
struct TypeInfo;

class Object : public Handled {
public:
    explicit Object(std::string name = "Object");
    ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    Object* Parent() const;

    // The slash-separated path from the scene root, for logs and content references.
    std::string Path() const;
    // Writes the path into `out`, reusing its storage.
    void WritePath(std::string& out) const;

    bool IsPendingDestroy() const { return pendingDestroy_; }
    // Part of a running scene: lifecycle callbacks apply.
    bool IsLive() const { return live_; }

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    // Adds a component; when the object is active in a running scene its lifecycle starts at once.
    template <class T>
    T& AddComponent();
    Component& AddComponent(const TypeInfo& type);
    Component* FindComponent(const TypeInfo& type) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class SceneBuilder;
    friend class PhysicsWorld;

    Component& AttachComponent(std::unique_ptr<Component> c);
    static void Reparent(Object& object, Object* newParent);
    static int SiblingIndex(const Object& object);
    static void MoveSibling(Object& object, int index);
    std::vector<std::unique_ptr<Object>>& Container();
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object lives in a running scene
    bool pendingDestroy_ = false;
    bool live_ = false;               // part of a running scene (lifecycle callbacks apply)
    Scene* scene_ = nullptr;
    uint16_t physicsParts_ = 0;  // its colliders and bodies in the physics world, which skips the rest
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
};

}  // namespace engine

#include "platform/Component.h"

namespace engine {

template <class T>
Ref<T> Object::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) return Ref<T>(t);
    return {};
}

template <class T>
Ref<T> Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return {};
    if (auto r = GetComponent<T>()) return r;
    for (auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (auto r = child->GetComponentInChildren<T>(includeInactive)) return r;
    }
    return {};
}

template <class T>
Ref<T> Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->Parent())
        if (auto r = o->GetComponent<T>()) return r;
    return {};
}

template <class T>
std::vector<Ref<T>> Object::GetComponents() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) out.emplace_back(t);
    return out;
}

template <class T>
std::vector<Ref<T>> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    auto walk = [&](auto& self, const Object& o) -> void {
        if (!includeInactive && !o.activeSelf_) return;
        for (auto& c : o.components_)
            if (auto* t = ComponentAs<T>(c.get())) out.emplace_back(t);
        for (auto& child : o.children_) self(self, *child);
    };
    walk(walk, *this);
    return out;
}

template <class T>
Ref<T> Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
T& Object::AddComponent() {
    return static_cast<T&>(AddComponent(*TypeOf<T>()));
}

}  // namespace engine
