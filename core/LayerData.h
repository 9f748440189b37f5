#pragma once
// The layer masks of a scene, as a data asset in content.
#include "platform/FieldTraits.h"

namespace game {

class LayerData {
public:
    static void Describe(engine::TypeBuilder<LayerData>& t) {
        t.Field("Ground", &LayerData::Ground)
            .Field("Item", &LayerData::Item)
            .Field("Crosshair", &LayerData::Crosshair)
            .Field("Charactor", &LayerData::Charactor);
    }

    engine::LayerMask Ground;     // the walking body's ground probe
    engine::LayerMask Item;       // not read
    engine::LayerMask Crosshair;  // the crosshair ray
    engine::LayerMask Charactor;  // not read
};

}  // namespace game
