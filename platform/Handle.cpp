#include "platform/Handle.h"

namespace engine {

HandleId HandleTable::Acquire() {
    if (!free_.empty()) {
        uint32_t slot = free_.back();
        free_.pop_back();
        return {slot, generations_[slot]};
    }
    generations_.push_back(1);
    return {static_cast<uint32_t>(generations_.size() - 1), 1};
}

void HandleTable::Release(HandleId id) {
    if (!IsAlive(id)) return;
    // Generation 0 is never handed out, so a wrapped counter still never matches an old Ref.
    uint32_t& g = generations_[id.slot];
    g = (g == UINT32_MAX) ? 1 : g + 1;
    free_.push_back(id.slot);
}

void ThrowMissingReference(const char* what) {
    throw MissingReferenceError(std::string("missing reference: the target is ") + what);
}

}  // namespace engine
