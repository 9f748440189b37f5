#pragma once
// A vector borrowed for the length of one call and handed back empty with its storage kept, one
// per nesting level, so that code which runs every frame (and may call itself through the
// handlers it runs) builds its lists without touching the heap once warm. One list per type and
// tag; the engine runs on one thread.
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T, class Tag = void>
class ScratchList {
public:
    ScratchList() {
        if (depth_ == lists_.size()) lists_.emplace_back();
        list_ = &lists_[depth_++];
    }
    ~ScratchList() {
        list_->clear();
        --depth_;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() const { return *list_; }
    std::vector<T>* operator->() const { return list_; }

private:
    static inline std::deque<std::vector<T>> lists_;
    static inline size_t depth_ = 0;
    std::vector<T>* list_;
};

}  // namespace engine
