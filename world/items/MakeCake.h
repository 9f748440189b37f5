#pragma once
// The cake-making corner: the places for flour, milk, stirring and taking the cake, in that
// order; each step shows the next place and uses up its hand item. All bound in scene data.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

class MakeCake : public engine::Behaviour {
public:
    static constexpr int kCakeHandItem = 4;

    static void Describe(engine::TypeBuilder<MakeCake>& t);

    void Flour();
    void Milk();
    void Stir();
    void CanTakeCake();
    void TakeCake();
    void SfxFlour();
    void SfxMilk();
    void SfxStir();

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Object>> steps;
    engine::Ref<engine::Object> Cake;

private:
    void PlayStep(std::string_view state);
};

}  // namespace game
