#pragma once
// One collectible counter on the heads-up display: an icon and "count/total".
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemDisplay : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ItemDisplay>& t);

    void Init(std::string sprite, int total);
    // One more collected, never past the total.
    void UpdateString();

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    int maxvalue = 0;
    int currentvulue = 0;
};

}  // namespace game
