#include "app/types/ChapterTypes.h"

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

void RegisterChapterTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<Chapter1, ChapterManager>("Chapter1");
    r.RegisterComponent<ObjectChapter1, ObjectManager>("ObjectChapter1");
    r.RegisterComponent<PopUpChapter1, PopUpChapter>("PopUpChapter1");
    r.RegisterComponent<ReviveChapter1, ReviveManager>("ReviveChapter1");
    r.RegisterComponent<Tutorial, engine::Behaviour>("Tutorial");
    r.RegisterComponent<Chapter2, ChapterManager>("Chapter2");
    r.RegisterComponent<ObjectChapter2, ObjectManager>("ObjectChapter2");
    r.RegisterComponent<PopUpChapter2, PopUpChapter>("PopUpChapter2");
    r.RegisterComponent<ReviveChapter2, ReviveManager>("ReviveChapter2");
    r.RegisterComponent<Chapter4, ChapterManager>("Chapter4");
    r.RegisterComponent<ObjectChapter4, ObjectManager>("ObjectChapter4");
    r.RegisterComponent<PopUpChapter4, PopUpChapter>("PopUpChapter4");
    r.RegisterComponent<ReviveChapter4, ReviveManager>("ReviveChapter4");
    r.RegisterComponent<Chapter3, ChapterManager>("Chapter3");
    r.RegisterComponent<ObjectChapter3, ObjectManager>("ObjectChapter3");
    r.RegisterComponent<PopUpChapter3, PopUpChapter>("PopUpChapter3");
    r.RegisterComponent<ReviveChapter3, ReviveManager>("ReviveChapter3");
}

}  // namespace game
