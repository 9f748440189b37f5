#pragma once
// A running engine with the tween types registered, stepped in exact binary fractions of a second
// so that frames land on tween ends without rounding.
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace testing_support {

class TweenFixture : public EngineFixture {
protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        engine::RegisterTweenTypes();
        EngineFixture::SetUp();
    }

    engine::Object& Spawn(const std::string& name, engine::Vector3 position = {}) {
        engine::Object& o = Engine().CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }

    // Frames of kFrame seconds covering `seconds`.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    engine::TweenSystem& Tweens() { return engine::TweenSystem::Current(); }

    int LogLines(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.level == level;
        return n;
    }
};

}  // namespace testing_support
