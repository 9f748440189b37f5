/*
 * Evaluates each listed easing curve at its ends, beyond them and at its middle, with the expected
 * middle value supplied by the table. Curves that pass through 0.5 get a further check that their
 * halves mirror each other.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using engine::Ease;

namespace {

struct EaseCase {
    Ease ease;
    // Also selects the symmetry check, which runs when this is exactly 0.5.
    float mid;  // the value at t = 0.5
};

class TweenEaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseTest, EndsExactlyAndPassesItsMidpoint) {
    const EaseCase c = GetParam();
    // Exact comparison on purpose, so that tweens end on their target. A plain exponential such as
    // 2^(10t - 10) gives about 0.001 at t = 0, so the ends need exact values of their own.
    EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
    // Only the progress is clamped, not the result: the Back and Elastic curves may leave the
    // range from 0 to 1 in between.
    EXPECT_EQ(engine::EaseValue(c.ease, -0.5f), 0.0f) << "progress is clamped";
    EXPECT_EQ(engine::EaseValue(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.mid, 1e-4f);
    // The in-out curves are point-symmetric about the middle: the two halves must join up.
    if (c.mid == 0.5f) {
        // Pairs t with 1 - t. For InOutQuad, 0.3 gives 2 * 0.09 = 0.18 and 0.7 gives 0.82, which
        // add up to 1. Linear passes through 0.5 too and satisfies the same rule.
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(engine::EaseValue(c.ease, t) + engine::EaseValue(c.ease, 1.0f - t), 1.0f, 1e-5f) << t;
    }
}

// An In curve and its Out partner add up to 1 at the middle, such as 0.125 and 0.875 for the cubic
// pair. Examples of the sources: InSine is 1 - cos(45 degrees), InExpo is 2^-5 and InCirc is 1 -
// sqrt(0.75).
INSTANTIATE_TEST_SUITE_P(Tween, TweenEaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.2928932f},
                                           EaseCase{Ease::OutSine, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                                           EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                                           EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                                           EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                                           EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                                           EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.1339746f},
                                           EaseCase{Ease::OutCirc, 0.8660254f}, EaseCase{Ease::InOutCirc, 0.5f},
                                           EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InElastic, -0.015625f},
                                           EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f},
                                           EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
                                           EaseCase{Ease::InOutBounce, 0.5f}));

}  // namespace
