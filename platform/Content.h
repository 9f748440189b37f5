#pragma once
// The content folder: project settings, scenes, templates and data assets, all JSON.
// Builders turn a file into objects that are not yet live; the engine adopts them. Only
// declarations of the JSON library here: sources that read the JSON include it themselves.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/LoadContext.h"
#include "platform/ProjectSettings.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Object;
class Component;
class Transform;
struct TypeInfo;

// How deep objects and lists may nest in a content file; deeper files are refused (a tree that
// deep is a mistake, and every builder walks it recursively).
inline constexpr int kContentNestingLimit = 256;

// Every content file's text goes through here: comments (// and /* */) are allowed; malformed
// JSON, numbers beyond the double range and nesting past kContentNestingLimit throw a
// ContentError naming `file`.
nlohmann::json ParseContentJson(const std::string& text, const std::string& file);

// An object tree in content/templates that scenes and Instantiate copy.
class TemplateAsset {
public:
    std::string name;
    std::string file;
    std::shared_ptr<const nlohmann::json> tree;  // never null once loaded
};

class Content {
public:
    // Reads settings/project.json under `root`. Throws ContentError.
    explicit Content(std::filesystem::path root);
    // Content that lives only in memory (tests): files are looked up in `files` first.
    Content(std::filesystem::path root, ProjectSettings settings);
    ~Content();

    static ProjectSettings ParseSettings(const nlohmann::json& j, const std::string& file);

    const std::filesystem::path& Root() const { return root_; }
    const ProjectSettings& Settings() const { return settings_; }

    // Relative path ("scenes/Demo.json") to parsed JSON; throws ContentError naming the file.
    const nlohmann::json& ReadJson(const std::string& relative);
    bool Exists(const std::string& relative) const;
    // For tests: a file that shadows the disk.
    void AddFile(const std::string& relative, nlohmann::json json);
    void AddFileText(const std::string& relative, const std::string& text);

    std::vector<std::unique_ptr<Object>> BuildScene(std::string_view name);
    std::vector<std::unique_ptr<Object>> BuildSceneJson(const nlohmann::json& scene, const std::string& file);
    std::unique_ptr<Object> BuildTemplate(const TemplateAsset& asset);

    std::shared_ptr<TemplateAsset> Template(std::string_view name);
    std::shared_ptr<void> Asset(std::string_view name, const TypeInfo& type);

    // A content check collects every load problem here instead of stopping at the first.
    void CollectProblems(std::vector<std::string>* sink) { problems_ = sink; }
    std::vector<std::string>* Problems() const { return problems_; }
    // The templates loaded so far.
    std::vector<std::string> TemplateNames() const;

private:
    std::vector<std::string>* problems_ = nullptr;
    std::filesystem::path root_;
    ProjectSettings settings_;
    std::map<std::string, nlohmann::json, std::less<>> files_;
    std::map<std::string, std::string, std::less<>> rawFiles_;
    std::map<std::string, std::shared_ptr<TemplateAsset>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<void>, std::less<>> assets_;
};

// Copies a template into the active scene at a pose, under `parent` when given, and brings it to life.
Object& Instantiate(const TemplateAsset& asset, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
Object& Instantiate(const TemplateAsset& asset, Transform* parent = nullptr);

// Destroys at the end of the frame.
void Destroy(Object* object);
void Destroy(Component* component);
void KeepAcrossScenes(Object& object);

}  // namespace engine
