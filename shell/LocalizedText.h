#pragma once
// Shows a string-table entry on the Text of its object, and follows the selected locale.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/localization/LocalizedString.h"

namespace game {

class LocalizedText : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LocalizedText>& t);

    void OnEnable() override;
    void OnDisable() override;

    engine::LocalizedString text;

private:
    void Show(const std::string& value);

    int listener_ = 0;
};

}  // namespace game
