// The per-frame cost of chapter 4's head aims and of the giant's turn: N characters whose head
// follows a target in front through the rig's aim constraint (or whose look-at is off), or N
// giants turning towards a target they never face, with the heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/ItemFrames.h"
#include "characters/BrakkaGiantControl.h"
#include "app/types/CharacterTypes.h"
#include "characters/NpcLookAt.h"
#include "platform/Engine.h"
#include "platform/PlatformTypes.h"
#include "platform/Transform.h"
#include "platform/animation/MultiAimConstraint.h"

namespace {

enum class Load { LookAtOn, LookAtOff, GiantTurning };

void Populate(engine::Engine& world, int n, Load load) {
    engine::Object& target = world.CreateObject("Target");
    target.GetTransform().SetPosition({3, 1.5f, 40});
    engine::Ref<engine::Transform> aim(&target.GetTransform());
    for (int i = 0; i < n; ++i) {
        engine::Object& o = world.CreateObject("Npc");
        o.GetTransform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100) * 0.1f});
        if (load == Load::GiantTurning) {
            auto& giant = o.AddComponent<game::BrakkaGiantControl>();
            // A target that turns with it stays behind it: it turns every frame and never attacks.
            engine::Object& behind = world.CreateObject("Behind");
            behind.GetTransform().SetParent(&o.GetTransform(), false);
            behind.GetTransform().SetLocalPosition({0, 0, -10});
            giant.targetTrans = engine::Ref<engine::Transform>(&behind.GetTransform());
            giant.OnActive(true);
            giant.canAttack = false;
            continue;
        }
        engine::Object& head = world.CreateObject("Head");
        head.GetTransform().SetParent(&o.GetTransform(), false);
        auto& constraint = head.AddComponent<engine::MultiAimConstraint>();
        constraint.data.sourceObjects.push_back({aim, 1});
        // Switched off, the look-at has faded the aim out.
        if (load == Load::LookAtOff) constraint.SetWeight(0);
        auto& look = o.AddComponent<game::NpcLookAt>();
        look.multiAimConstraint = engine::Ref<engine::MultiAimConstraint>(&constraint);
        look.targetTrans = aim;
        look.canLockAt = load == Load::LookAtOn;
    }
}

void RunFrames(benchmark::State& state, Load load) {
    engine::RegisterPlatformTypes();
    game::RegisterCharacterTypes();
    const int n = static_cast<int>(state.range(0));
    engine::Engine world;
    Populate(world, n, load);
    bench::MeasureItemFrames(state, world, n);
}

void BM_HeadAimOn(benchmark::State& s) { RunFrames(s, Load::LookAtOn); }
void BM_HeadAimOff(benchmark::State& s) { RunFrames(s, Load::LookAtOff); }
void BM_GiantTurning(benchmark::State& s) { RunFrames(s, Load::GiantTurning); }

BENCHMARK(BM_HeadAimOn)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadAimOff)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GiantTurning)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
