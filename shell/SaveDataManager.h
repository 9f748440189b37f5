#pragma once
// Keeps the save record as JSON text in the preferences under "dataGame": one operation loads
// it, one stores it. A stored text that is no record is reported and changes nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "shell/DataGame.h"

namespace game {

class SaveDataManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SaveDataManager>& t);

    // False when nothing is stored or the stored text is damaged; `dataGame` then stays as it was
    // (a new record when there was none).
    bool GetData();
    // The record keeps `items` itself, not a copy.
    void SaveData(int chapter, int step, int indexRespawn, std::shared_ptr<std::vector<int>> items);

    // {"chapter":0,"step":0,"indexRespawn":0,"items":[]}: keys in declaration order, no spaces.
    static std::string ToJson(const DataGame& data);
    // Throws std::invalid_argument naming what is wrong.
    static DataGame FromJson(const std::string& text);

    std::shared_ptr<DataGame> dataGame;
};

}  // namespace game
