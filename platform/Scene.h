#pragma once
// A loaded scene: a name and its root objects. Objects kept across scene loads live in a scene
// of their own that is never replaced.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
    // "Root/Child/Grandchild"; the first match at each level.
    Object* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class Object;
    friend class Transform;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
