#pragma once
// Walks the player and turns the view for the walkTo, lookAt and aimAt actions of a play. Each
// frame it reads where the player, the camera and the goal are and answers only with touches:
// the stick is steered along a path on the navigation mesh, and the look panel is dragged by
// the angle left, with a gain it learns from what each drag turned.
#include <limits>
#include <string>
#include <vector>

#include "app/Play.h"
#include "platform/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace app {

// The fingers a play uses; a held stick and a look drag can be down together with a tap.
inline constexpr int kStickFinger = 0;
inline constexpr int kLookFinger = 1;
inline constexpr int kButtonFinger = 2;

// Where a finger goes down on a stick and how far it slides for a full push.
struct StickPlace {
    engine::Vector2 centre;
    engine::Vector2 reach;
};

// The stick's place on the screen, or an error saying why the object is no stick.
bool PlaceOfStick(const engine::Object& o, StickPlace& place, std::string& error);

// The object at `path` in the active scene, else among the objects kept across scenes.
engine::Object* FindPlayObject(const std::string& path);

class PlaySteering {
public:
    enum class Result { Running, Done, Failed };

    PlaySteering(const PlayAction& action, double frameSeconds);

    // One frame: reads the game and queues this frame's touches. `elapsed` is the action's game
    // time so far; on failure `why` says what was left.
    Result Frame(double elapsed, std::string& why);
    // Lifts every finger it has down.
    void Lift();

private:
    Result Begin(std::string& why);
    Result Walk(double elapsed, std::string& why);
    Result Look(double elapsed, std::string& why);
    // Drives a look drag under way; true while one is.
    bool Dragging();
    void StartDrag(engine::Vector2 degrees);
    engine::Transform* Eye() const;
    float PathLeft(engine::Vector3 from) const;

    PlayAction a_;
    double dt_;
    bool begun_ = false;
    engine::Ref<engine::Object> goal_;  // the object gone for, when there is one
    engine::Vector3 goalPoint_;

    // walkTo
    std::vector<engine::Vector3> corners_;
    std::vector<float> beyond_;  // per corner: the way from it to the goal along the path
    size_t corner_ = 0;
    StickPlace stick_;
    bool stickDown_ = false;
    float bestLeft_ = std::numeric_limits<float>::infinity();  // the shortest way left so far
    double stalled_ = 0;  // game seconds since it last shrank
    bool waitingForGoal_ = false;  // the goal has not been active since the walk began

    // Look drags: down, one move, up; what it turned is read the frame after the lift.
    engine::Vector2 lookCentre_;
    bool haveLook_ = false;
    int dragFrame_ = -1;  // -1: no drag under way
    engine::Vector2 dragPixels_;
    engine::Vector2 anglesBefore_;  // yaw, pitch in degrees
    engine::Vector2 gain_{1, 1};    // degrees per pixel, yaw and pitch
};

}  // namespace app
