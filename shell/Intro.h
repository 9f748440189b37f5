#pragma once
// The slideshow before chapter 1: the player steps through the slides, each change covered by a
// short black fade and marked by a clock hand turning back 30 degrees; after the last slide it
// asks the menu's chapter loader for chapter 1.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class Intro : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Intro>& t);

    void StartIntro();
    // Bound to the slideshow's next button.
    void NextIntro();
    void LoadScene();

    std::vector<std::string> sprites;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;  // read by nothing
    int index = 0;
    engine::Ref<engine::Animator> blackSceneAnim;
    engine::Ref<engine::Object> intro;
    engine::Ref<engine::Animator> introAnimator;
    engine::Ref<engine::Transform> timeKeeper;

private:
    void ShowBlack();
    engine::Routine ShowIntro();
    engine::Routine ChangeSlide();
};

}  // namespace game
