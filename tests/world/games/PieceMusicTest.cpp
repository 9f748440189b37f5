/*
 * Drives three draggable puzzle pieces with a scripted finger and checks where they come to rest,
 * which flags they leave and when the puzzle reports success. LoadPuzzle builds the scene and
 * poses the board from the main camera; OnScreen turns world positions into screen points, and
 * Drag feeds those points to the scripted input a frame at a time. A test therefore loads the
 * puzzle first and takes its screen points afterwards. The glides that follow a release run on
 * game time, which the tests pass with Seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "tests/world/WorldScene.h"
#include "world/games/PieceMusic.h"
#include "world/games/PieceTogether.h"

using namespace engine;
using namespace world_test;
using game::PieceMusic;
using game::PieceTogether;

namespace {

// Three pieces on a board two metres in front of the scene's one main camera, turned so that the pieces
// slide across the camera's view; each piece's place is 0.5 above it.
class PieceMusicTest : public WorldScene {
protected:
    // The board loads inactive because its pose depends on the camera, which can be looked up only
    // after the load. It is switched on once posed, so the pieces become active at their final
    // place.
    void LoadPuzzle(float dis = 0.1f) {
        json children = json::array(), pieces = json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            // Gives z -0.4, 0 and 0.4. The colliders are 0.2 wide, so 0.2 of empty space separates
            // neighbours and a touch on one piece cannot hit the next.
            const float z = -0.4f + 0.4f * static_cast<float>(i);
            children.push_back({{"name", "Piece" + n},
                                {"position", {0, -0.25, z}},
                                {"components",
                                 {{{"type", "BoxCollider"}, {"size", {0.05, 0.2, 0.2}}},
                                  {{"type", "PieceMusic"},
                                   {"pieceTogether", "Board#PieceTogether"},
                                   {"targetPos", "Board/Slot" + n},
                                   {"dis", dis}}}}});
            children.push_back({{"name", "Slot" + n}, {"position", {0, 0.25, z}}});
            pieces.push_back("Board/Piece" + n);
        }
        LoadWorld(json::array({{{"name", "PuzzleEye"},
                                 {"tag", "MainCamera"},
                                 {"position", {0, 30, 0}},
                                 {"rotation", {10, 20, 0}},
                                 {"components", {{{"type", "Camera"}}}}},
                               {{"name", "Board"},
                                {"active", false},
                                {"components", {{{"type", "PieceTogether"}, {"pieces", pieces}, {"success", Note("placed")}}}},
                                {"children", children}}}));
        Transform& eye = Camera::Main()->GetTransform();
        Transform& board = Find("Board")->GetTransform();
        // The quarter turn about the board's own y axis lays its local x along the line of sight
        // and its local z across the view. Pieces and places differ only in y and z, so they all
        // face the camera at one depth.
        board.SetPositionAndRotation(eye.Position() + eye.Forward() * 2, eye.Rotation() * Quaternion::Euler(0, 90, 0));
        Find("Board")->SetActive(true);
        Step(1, kStepDt);
    }

    Vector2 OnScreen(const std::string& path) {
        const Vector3 p = Camera::Main()->WorldToScreenPoint(Find(path)->GetTransform().Position());
        return {p.x, p.y};
    }
    // A finger down on `from`, moved to `to` over a few frames, then lifted.
    void Drag(Vector2 from, Vector2 to) {
        ScriptedInput& in = Input::Script();
        in.TouchDown(0, from);
        Step(1, kStepDt);
        for (int f = 1; f <= 5; ++f) {
            // Each pass covers a fifth of the way, and the fifth lands exactly on `to`, so the
            // release happens where the caller asked.
            in.TouchMove(0, from + (to - from) * (static_cast<float>(f) / 5));
            Step(1, kStepDt);
        }
        in.TouchUp(0);
        // The release needs its own frame; tests read the state it causes as soon as Drag returns.
        Step(1, kStepDt);
    }
    PieceMusic& Piece(int i) { return *FindComponent<PieceMusic>("Board/Piece" + std::to_string(i)); }
    Vector3 At(const std::string& path) { return Find(path)->GetTransform().Position(); }
};

TEST_F(PieceMusicTest, AReleaseSnapsWithinTheDistanceAndGlidesHomeBeyondIt) {
    struct Case {
        const char* name;
        float toward;  // how far along the way to the place the finger is lifted (0 start, 1 place)
        bool snaps;
    };
    // A piece starts 0.5 from its place and snaps within 0.1. Lifted at 0.9 of the way it is about
    // 0.05 off and snaps; lifted half way it is 0.25 off and goes home.
    const Case cases[] = {{"on its place", 1, true}, {"close to its place", 0.9f, true}, {"half way", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh puzzle, since a snap leaves the piece disabled and currentIndex
        // advanced.
        LoadPuzzle(0.1f);
        const Vector3 start = At("Board/Piece0");
        const Vector2 from = OnScreen("Board/Piece0");
        Drag(from, from + (OnScreen("Board/Slot0") - from) * c.toward);
        // Holds for both outcomes: the piece is gliding, either to its place or back to its start.
        EXPECT_FALSE(Piece(0).canmove);
        Seconds(1.1f);
        if (c.snaps) {
            EXPECT_LT(Vector3::Distance(At("Board/Piece0"), At("Board/Slot0")), 1e-3f);
            EXPECT_FALSE(Piece(0).Enabled());
            EXPECT_EQ(FindComponent<PieceTogether>("Board")->currentIndex, 1);
        } else {
            EXPECT_LT(Vector3::Distance(At("Board/Piece0"), start), 1e-3f);
            EXPECT_TRUE(Piece(0).canmove);
            EXPECT_TRUE(Piece(0).Enabled());
            EXPECT_EQ(FindComponent<PieceTogether>("Board")->currentIndex, 0);
        }
    }
}

TEST_F(PieceMusicTest, TheSnapDistanceIsInclusive) {
    LoadPuzzle();
    PieceMusic& piece = Piece(1);
    const float d = Vector3::Distance(At("Board/Piece1"), At("Board/Slot1"));
    // With dis set to the measured distance itself, an exclusive comparison would fail here.
    piece.dis = d;
    EXPECT_TRUE(piece.CheckDistance());
    piece.dis = d * 0.999f;
    EXPECT_FALSE(piece.CheckDistance());
}

TEST_F(PieceMusicTest, ADraggedPieceSlidesOnlyInItsOwnPlane) {
    LoadPuzzle();
    const Vector3 local = Find("Board/Piece2")->GetTransform().LocalPosition();
    const Vector2 from = OnScreen("Board/Piece2");
    // The touch is scripted by hand instead of through Drag, because the piece has to be read
    // while the finger is still down.
    ScriptedInput& in = Input::Script();
    in.TouchDown(0, from);
    Step(1, kStepDt);
    in.TouchMove(0, from + Vector2{40, 60});
    Step(1, kStepDt);
    const Vector3 now = Find("Board/Piece2")->GetTransform().LocalPosition();
    // Local x points along the line of sight, so a change here would mean the piece had left the
    // board's plane.
    EXPECT_FLOAT_EQ(now.x, local.x);
    EXPECT_GT(now.y, local.y);
    in.TouchUp(0);
    Step(1, kStepDt);
}

TEST_F(PieceMusicTest, OnlyThePieceUnderTheFingerMovesAndAGlidingPieceCannotBeGrabbed) {
    LoadPuzzle();
    const Vector3 piece0 = At("Board/Piece0"), piece1 = At("Board/Piece1");
    // Nowhere near a piece, then on piece 1: piece 0 stays.
    Drag(OnScreen("Board/Slot2") + Vector2{300, 0}, OnScreen("Board/Slot0"));
    Drag(OnScreen("Board/Piece1"), OnScreen("Board/Piece1") + Vector2{0, 30});
    EXPECT_EQ(At("Board/Piece0"), piece0);
    EXPECT_NE(At("Board/Piece1"), piece1);
    // Piece 1 glides home for a second; a drag on it meanwhile does nothing.
    Seconds(0.3f);
    const Vector3 gliding = At("Board/Piece1");
    // The drag ends on the piece's place. Had the piece been grabbed it would have snapped there,
    // and the check against its start would fail.
    Drag(OnScreen("Board/Piece1"), OnScreen("Board/Slot1"));
    Seconds(0.8f);
    EXPECT_NE(At("Board/Piece1"), gliding);
    EXPECT_LT(Vector3::Distance(At("Board/Piece1"), piece1), 1e-3f);
    EXPECT_TRUE(Piece(1).canmove);
}

TEST_F(PieceMusicTest, ThePuzzleSucceedsWhenTheLastGlideEnds) {
    LoadPuzzle();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        Drag(OnScreen("Board/Piece" + n), OnScreen("Board/Slot" + n));
        // The first two glides get time to end. The third drag has no such wait, so the times
        // below count from its release and place the success between 0.4 and 0.6 s after it.
        if (i < 2) Seconds(0.6f);
    }
    Seconds(0.4f);
    EXPECT_TRUE(Notes().empty());
    Seconds(0.2f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"placed"});
}

}  // namespace
