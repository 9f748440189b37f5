#pragma once
// Debug aid left in the scenes: writes one localised string to the log when enabled.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/localization/LocalizedString.h"
#include "platform/localization/TableReference.h"

namespace game {

class Test : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Test>& t);

    void OnEnable() override;

    engine::LocalizedString localizedString;
    engine::TableReference tableReference;
    std::string key;
};

}  // namespace game
