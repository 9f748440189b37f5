#pragma once
// A rendering material as state: a main colour, named colours and floats, and keywords. Loaded as
// a data asset (content/assets/NAME.json with "type": "Material") and shared by the renderers
// that name it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0;
    static void Describe(TypeBuilder<MaterialFloat>& t);
};

struct MaterialColor {
    std::string name;
    Color value = Color::White();
    static void Describe(TypeBuilder<MaterialColor>& t);
};

class Material {
public:
    static constexpr const char* kMainColor = "_Color";

    static void Describe(TypeBuilder<Material>& t);

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // "_Color" is the main colour; other names are kept as named colours.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color c);
    bool HasColor(std::string_view name) const;

    // A property never set reads 0.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    bool HasFloat(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return keywords_; }

private:
    std::string name_;
    Color color_ = Color::White();
    std::vector<MaterialFloat> floats_;
    std::vector<MaterialColor> colors_;
    std::vector<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
