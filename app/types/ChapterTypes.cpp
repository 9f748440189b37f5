/*
 * Registers each chapter's four components in the global registry through one template, which
 * builds their names from the chapter number, and the tutorial on its own. The base classes named
 * here are themselves registered by RegisterCoreTypes, which RegisterGameTypes calls earlier.
 */
#include "app/types/ChapterTypes.h"

#include <string>

#include "chapters/chapter1/Chapter1.h"
#include "chapters/chapter1/ObjectChapter1.h"
#include "chapters/chapter1/PopUpChapter1.h"
#include "chapters/chapter1/ReviveChapter1.h"
#include "chapters/chapter1/Tutorial.h"
#include "chapters/chapter2/Chapter2.h"
#include "chapters/chapter2/ObjectChapter2.h"
#include "chapters/chapter2/PopUpChapter2.h"
#include "chapters/chapter2/ReviveChapter2.h"
#include "chapters/chapter3/Chapter3.h"
#include "chapters/chapter3/ObjectChapter3.h"
#include "chapters/chapter3/PopUpChapter3.h"
#include "chapters/chapter3/ReviveChapter3.h"
#include "chapters/chapter4/Chapter4.h"
#include "chapters/chapter4/ObjectChapter4.h"
#include "chapters/chapter4/PopUpChapter4.h"
#include "chapters/chapter4/ReviveChapter4.h"
#include "core/ChapterManager.h"
#include "core/ObjectManager.h"
#include "core/ReviveManager.h"
#include "platform/TypeRegistry.h"
#include "ui/PopUpChapter.h"

namespace game {

namespace {
// A chapter's script, scene registry, hint rewards and respawn handlers, under the names its
// scene gives them.
template <class Script, class Objects, class Hints, class Respawns>
void RegisterChapter(engine::Registry& r, int number) {
    // The number becomes the suffix of all four names: 2 gives Chapter2, ObjectChapter2,
    // PopUpChapter2 and ReviveChapter2. It is not derived from the template arguments, so each
    // call must pass the number that belongs to its classes.
    const std::string n = std::to_string(number);
    r.RegisterComponent<Script, ChapterManager>("Chapter" + n);
    r.RegisterComponent<Objects, ObjectManager>("ObjectChapter" + n);
    r.RegisterComponent<Hints, PopUpChapter>("PopUpChapter" + n);
    r.RegisterComponent<Respawns, ReviveManager>("ReviveChapter" + n);
}
}  // namespace

void RegisterChapterTypes() {
    auto& r = engine::Registry::Global();
    RegisterChapter<Chapter1, ObjectChapter1, PopUpChapter1, ReviveChapter1>(r, 1);
    // Only chapter 1 has this extra component; it derives from the plain behaviour, so it does not
    // fit the template.
    r.RegisterComponent<Tutorial, engine::Behaviour>("Tutorial");
    RegisterChapter<Chapter2, ObjectChapter2, PopUpChapter2, ReviveChapter2>(r, 2);
    RegisterChapter<Chapter4, ObjectChapter4, PopUpChapter4, ReviveChapter4>(r, 4);
    RegisterChapter<Chapter3, ObjectChapter3, PopUpChapter3, ReviveChapter3>(r, 3);
}

}  // namespace game
