/*
 * Turns the save record into JSON text and back, with the preferences as the store. SaveData fills
 * `dataGame` and writes the text from ToJson; GetData reads the text and replaces the record with
 * the result of FromJson. Bad input travels as std::invalid_argument from FromJson to GetData,
 * which logs it and returns false.
 */
#include "shell/SaveDataManager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/Constant.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace game {

void SaveDataManager::Describe(engine::TypeBuilder<SaveDataManager>& t) {
    t.Method("GetData", &SaveDataManager::GetData);
}

std::string SaveDataManager::ToJson(const DataGame& data) {
    // The ordered type keeps the keys as inserted; the plain json type sorts them, which would put
    // "step" last.
    nlohmann::ordered_json j;
    j["chapter"] = data.chapter;
    j["step"] = data.step;
    j["indexRespawn"] = data.indexRespawn;
    if (data.items)
        j["items"] = *data.items;
    else
        j["items"] = nullptr;
    return j.dump();
}

DataGame SaveDataManager::FromJson(const std::string& text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Rethrown as the one exception type that GetData catches.
        throw std::invalid_argument(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    DataGame data;
    // A missing key keeps the default, so {"chapter":2} gives chapter 2, step 0 and an empty list.
    // A value of 2.0 or "2" is refused, since neither is a JSON integer.
    auto readInt = [&](const char* key, int& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number_integer()) throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
        out = it->get<int>();
    };
    readInt("chapter", data.chapter);
    readInt("step", data.step);
    readInt("indexRespawn", data.indexRespawn);
    if (auto it = j.find("items"); it != j.end()) {
        // Null and a missing key differ: null gives a record with no list, a missing key leaves
        // the default empty one.
        if (it->is_null()) {
            data.items = nullptr;
        } else {
            if (!it->is_array()) throw std::invalid_argument("\"items\" is not a list");
            auto items = std::make_shared<std::vector<int>>();
            for (const auto& v : *it) {
                if (!v.is_number_integer()) throw std::invalid_argument("\"items\" holds " + v.dump());
                items->push_back(v.get<int>());
            }
            data.items = std::move(items);
        }
    }
    return data;
}

bool SaveDataManager::GetData() {
    if (!dataGame) dataGame = std::make_shared<DataGame>();
    if (!engine::Prefs::HasKey(Constant::dataGame)) return false;
    // FromJson builds a whole new record, so a throw comes before the assignment and the old
    // values survive.
    try {
        *dataGame = FromJson(engine::Prefs::GetString(Constant::dataGame, ""));
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(std::string("SaveDataManager: the stored \"") + std::string(Constant::dataGame) +
                           "\" is not a save record (" + e.what() + "); it is left as it is and nothing is loaded");
        return false;
    }
    return true;
}

void SaveDataManager::SaveData(int chapter, int step, int indexRespawn, std::shared_ptr<std::vector<int>> items) {
    if (!dataGame) dataGame = std::make_shared<DataGame>();
    // Filled in place, so whoever shares this record sees the new values.
    dataGame->chapter = chapter;
    dataGame->step = step;
    dataGame->indexRespawn = indexRespawn;
    dataGame->items = std::move(items);
    // The text is a snapshot: a later change to the shared list reaches the store only with the
    // next SaveData.
    engine::Prefs::SetString(Constant::dataGame, ToJson(*dataGame));
}

}  // namespace game
