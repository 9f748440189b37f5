/*
 * Shows an icon and a label that starts at zero and is rewritten for each item counted.
 */
#include "ui/ItemDisplay.h"

#include <algorithm>
#include <utility>

#include "platform/FieldTraits.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void ItemDisplay::Describe(engine::TypeBuilder<ItemDisplay>& t) {
    t.Field("text", &ItemDisplay::text)
        .Field("image", &ItemDisplay::image)
        .Field("maxvalue", &ItemDisplay::maxvalue)
        .Field("currentvulue", &ItemDisplay::currentvulue)
        .Method("UpdateString", &ItemDisplay::UpdateString);
}

void ItemDisplay::Init(std::string sprite, int total) {
    image->sprite = std::move(sprite);
    maxvalue = total;
    text->SetText("0/" + std::to_string(maxvalue));
}

void ItemDisplay::UpdateString() {
    // The count is held between 0 and the total: with a total of 3, a fourth call takes min(3, 4)
    // and the label stays 3/3.
    currentvulue = std::min(maxvalue, std::max(0, currentvulue + 1));
    text->SetText(std::to_string(currentvulue) + "/" + std::to_string(maxvalue));
}

}  // namespace game
