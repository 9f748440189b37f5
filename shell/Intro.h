#pragma once
// The slideshow before chapter 1: the player steps through the slides, each with its page of the
// story, each change covered by a short black fade and marked by a clock hand turning back 30
// degrees; after the last slide it asks the menu's chapter loader for chapter 1.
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
    // Shows the page of the current slide, through its localised text when it has one.
    engine::Ref<engine::Text> text;
    // The string-table key of each slide's page, in the table of the text's localised text.
    std::vector<std::string> pages;
    int index = 0;
    engine::Ref<engine::Animator> blackSceneAnim;
    engine::Ref<engine::Object> intro;
    engine::Ref<engine::Animator> introAnimator;
    engine::Ref<engine::Transform> timeKeeper;

private:
    void ShowBlack();
    void ShowPage();
    engine::Routine ShowIntro();
    engine::Routine ChangeSlide();
};

}  // namespace game
