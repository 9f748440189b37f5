#pragma once
// The entries of one string table in one locale, from content/localization/<locale>/<Table>.json.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class StringTable {
public:
    StringTable(std::string name, std::string locale) : name_(std::move(name)), locale_(std::move(locale)) {}

    const std::string& Name() const { return name_; }
    const std::string& Locale() const { return locale_; }
    // Null when the table has no entry for `key`.
    const std::string* Find(std::string_view key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, std::string, std::less<>>& Entries() const { return entries_; }
    void Set(std::string key, std::string text) { entries_[std::move(key)] = std::move(text); }

private:
    std::string name_;
    std::string locale_;
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace engine
