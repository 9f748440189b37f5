#pragma once
// What a field reader sees while content loads: where it is (for error messages) and how to
// resolve references once every object of the file exists.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Component;
struct TypeInfo;
struct ProjectSettings;
class TemplateAsset;

// A content file that cannot be loaded: the message names the file, the object path and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    virtual ~LoadContext() = default;

    // Throws a ContentError at the current location.
    [[noreturn]] void Fail(std::string_view message) const;
    std::string Location() const;

    // Runs `fixup` once every object of the file exists, with this location restored.
    virtual void Defer(std::function<void(LoadContext&)> fixup) = 0;
    // Valid inside deferred fixups. Null when nothing is at `path`.
    virtual Object* FindObject(std::string_view path) = 0;
    // For a path that finds nothing: the paths of the objects beside its first part that finds
    // nothing, to suggest the nearest. Valid where FindObject is.
    virtual std::vector<std::string> PathsNear(std::string_view) { return {}; }
    virtual std::shared_ptr<void> LoadAsset(std::string_view name, const TypeInfo& type) = 0;
    virtual std::shared_ptr<TemplateAsset> FindTemplate(std::string_view name) = 0;
    virtual const ProjectSettings& Settings() const = 0;

    // Runs one step of a load. A normal load stops at the first error; a content check sets
    // `problems`, and then an error inside the step is recorded and the load goes on.
    template <class F>
    void Attempt(F&& step) {
        if (!problems) {
            step();
            return;
        }
        try {
            step();
        } catch (const ContentError& e) {
            problems->push_back(e.what());
        }
    }

    std::vector<std::string>* problems = nullptr;
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
};

}  // namespace engine
