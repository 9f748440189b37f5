#pragma once
// The end-to-end tests' one loop over the play driver: performs play actions frame by frame until
// they have ended, as the runner does.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "app/Play.h"
#include "app/PlayDriver.h"

namespace e2e {

// Appends `actions` (one action or a list, as a play file writes them) to `driver` and performs
// them; `frame` steps the game once. The next action starts in the frame the previous one ended.
// Fails with the driver's failure, or when they have not ended after `maxFrames`.
inline testing::AssertionResult PlayToEnd(app::PlayDriver& driver, const nlohmann::json& actions, int maxFrames,
                                          const std::function<void()>& frame) {
    driver.Append(app::Play::Parse(actions.is_array() ? actions : nlohmann::json::array({actions}), "e2e"));
    for (int i = 0; i < maxFrames; ++i) {
        driver.BeforeFrame();
        if (driver.Failed()) return testing::AssertionFailure() << driver.Failure();
        if (driver.Idle()) return testing::AssertionSuccess();
        frame();
    }
    return testing::AssertionFailure() << "the actions had not ended after " << maxFrames << " frames: " << actions;
}

}  // namespace e2e
