#pragma once
// Owns the engine's tweens and advances them in the frame's tween phase, in creation order, each
// on its own clock (scaled, or real when it ignores the time scale).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/System.h"
#include "platform/math/Random.h"
#include "platform/tween/Tween.h"
#include "platform/BlockPool.h"

namespace engine {

class TweenSystem : public System {
public:
    // Shakes draw from this seed, so that runs repeat.
    static constexpr uint64_t kDefaultSeed = 0x7eedf00d;

    // The running engine's instance.
    static TweenSystem& Current();

    // Makes a tween and adds it to the end of the update order, in memory a finished one gave back.
    template <class T, class... A>
    T& Make(A&&... args) {
        auto tween = std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<A>(args)...);
        T& ref = *tween;
        tweens_.push_back(std::move(tween));
        return ref;
    }

    void AdvanceTweens(float scaledDt, float realDt) override;
    void OnSceneUnloaded() override;

    // Each returns how many tweens it killed; `complete` runs their completions first.
    int KillAll(bool complete = false);
    int Kill(const Object& target, bool complete = false);
    int Kill(const Component& target, bool complete = false);
    bool IsTweening(const Object& target) const;
    bool IsTweening(const Component& target) const;
    // Active tweens at the top level (a sequence counts once).
    int ActiveCount() const;

    Random& Rng() { return random_; }
    void Seed(uint64_t seed) { random_.Seed(seed); }

private:
    int KillBound(HandleId id, bool byObject, bool complete);
    bool AnyBound(HandleId id, bool byObject) const;
    void Prune();

    std::vector<std::shared_ptr<Tween>> tweens_;
    Random random_{kDefaultSeed};
    bool advancing_ = false;
};

}  // namespace engine
