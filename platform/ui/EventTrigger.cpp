/*
 * Registers the trigger's six scene events as named fields; the handlers that raise them are
 * inline in the class.
 */
#include "platform/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
    t.Field("pointerDown", &EventTrigger::pointerDown)
        .Field("pointerUp", &EventTrigger::pointerUp)
        .Field("pointerClick", &EventTrigger::pointerClick)
        .Field("beginDrag", &EventTrigger::beginDrag)
        .Field("drag", &EventTrigger::drag)
        .Field("endDrag", &EventTrigger::endDrag);
}

}  // namespace engine
