/*
 * Keeps named colours and floats in plain lists searched from the front, with the main colour held
 * apart from them. Setters overwrite the entry they find or append a new one, and a keyword is
 * added only when absent, so these methods add no duplicates. Reading an unknown name gives a
 * fallback and stores nothing; the Has methods tell such a fallback from a stored value.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/FieldTraits.h"

namespace engine {

void MaterialFloat::Describe(TypeBuilder<MaterialFloat>& t) {
    t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
}

void MaterialColor::Describe(TypeBuilder<MaterialColor>& t) {
    t.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}

void Material::Describe(TypeBuilder<Material>& t) {
    t.Field("name", &Material::name_)
        .Field("color", &Material::color_)
        .Field("floats", &Material::floats_)
        .Field("colors", &Material::colors_)
        .Field("keywords", &Material::keywords_);
}

Color Material::GetColor(std::string_view name) const {
    // Checked before the list, so an entry of this name in colors_ would never be read.
    if (name == kMainColor) return color_;
    for (auto& c : colors_)
        if (c.name == name) return c.value;
    return Color::Black();
}

void Material::SetColor(std::string_view name, Color c) {
    if (name == kMainColor) {
        color_ = c;
        return;
    }
    // Changes the first match, the same one GetColor returns, so the two agree even if loaded
    // content repeats a name.
    for (auto& e : colors_)
        if (e.name == name) {
            e.value = c;
            return;
        }
    colors_.push_back({std::string(name), c});
}

// The main colour is there even if nobody set it, since it starts white.
bool Material::HasColor(std::string_view name) const {
    return name == kMainColor ||
           std::any_of(colors_.begin(), colors_.end(), [&](auto& c) { return c.name == name; });
}

float Material::GetFloat(std::string_view name) const {
    for (auto& f : floats_)
        if (f.name == name) return f.value;
    return 0;
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& f : floats_)
        if (f.name == name) {
            f.value = value;
            return;
        }
    floats_.push_back({std::string(name), value});
}

bool Material::HasFloat(std::string_view name) const {
    return std::any_of(floats_.begin(), floats_.end(), [&](auto& f) { return f.name == name; });
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    // Removes every match, so a keyword that content lists twice is off after one call.
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
