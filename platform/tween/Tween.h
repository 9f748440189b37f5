#pragma once
// The base of every tween and sequence: timing (delay, duration, loops, ease, clock), callbacks,
// what it is bound to, and control. Tweens are made by the Tweens factories (platform/tween/Tweens.h)
// and owned by the TweenSystem; game code keeps a TweenHandle, never a Tween&.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/BlockPool.h"

namespace engine {

class Object;
class Component;
class Transform;
class Sequence;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop carries on from where the last one ended
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Options. Set them right after making the tween: ease, loops and the clock may change later,
    // but the delay and relative end values only count before the tween has started.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1 loops forever; 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advance on real (unscaled) time instead of scaled time.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Off: the tween stays alive once complete (IsPlaying false) so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // The tween dies silently with what it is bound to, and Tweens::Kill(that) kills it.
    Tween& BindTo(const Object& object);
    Tween& BindTo(const Transform& transform);
    Tween& BindTo(const Component& component);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    // Kills the tween where it stands; its completion runs only when `complete` asks for it (the
    // values then jump to the end first).
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: the end of its current loop) and runs the completion.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and playing again, delay included. The start values are the ones
    // read when the tween first started.
    void Restart();

    // Not killed, not auto-killed after completing, and whatever it is bound to still exists.
    bool IsActive() const;
    // Active, not paused and not complete (true during the delay too).
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return parent_ != nullptr; }
    // Seconds played since the delay ended, with or without the loops already done.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    int CompletedLoops() const { return completedLoops_; }
    Ease GetEase() const { return ease_; }
    LoopType GetLoopType() const { return loopType_; }
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }
    bool IsRelative() const { return relative_; }
    bool IsBoundTo(const Object& object) const;
    bool IsBoundTo(const Component& component) const;

protected:
    // Reads the start values: once, when the tween first plays after its delay.
    virtual void ReadStart() {}
    // Writes the values at eased progress `eased` (0..1, beyond for overshooting eases) of loop
    // `loop` (0-based; yoyo loops arrive with the progress already reversed).
    virtual void Render(float eased, int loop) = 0;
    // Puts the values back to the start.
    virtual void RenderStart() { Render(0.0f, 0); }
    virtual void OnKilled() {}
    // Kills what is bound to `id` inside this tween (a sequence's children). Returns how many.
    virtual int KillBoundInside(HandleId, bool /*byObject*/) { return 0; }

    // Sequences grow as children are added.
    void SetDuration(float duration) { duration_ = duration; }
    bool HasStarted() const { return started_; }

private:
    friend class TweenSystem;
    friend class Sequence;

    struct Binding {
        HandleId id;      // what must stay alive
        HandleId object;  // its object, for Kill(object)
    };
    enum class Pending { None, Restart, Complete, CompleteAndKill };

    // Top level, run by the system: the delay and the start values first for every tween, then the
    // steps, so tweens that start in the same frame all read the values from before that frame.
    void Prepare(float dt);
    void StepPrepared();
    // Inside a sequence: go to `local` seconds of this child's slot (delay included).
    void SetLocalTime(double local);
    void GotoPosition(double position, bool finish);
    void Start();
    void Rewind();
    void MarkKilled();
    void RunPending();
    bool BindingsAlive() const;
    bool Matches(HandleId id, bool byObject) const;
    int KillBound(HandleId id, bool byObject, bool complete);
    // Slot length in a sequence.
    double FullLength() const;

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool ignoreTimeScale_ = false;
    bool relative_ = false;
    bool autoKill_ = true;

    PooledVector<Binding> bindings_;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;

    Sequence* parent_ = nullptr;
    double position_ = 0;       // seconds since the delay ended, loops included
    double delayElapsed_ = 0;
    double pendingDt_ = -1;     // set by Prepare, used by StepPrepared; -1: no step this frame
    int completedLoops_ = 0;
    Pending pending_ = Pending::None;
    bool playing_ = true;
    bool started_ = false;      // start values read
    bool delayDone_ = false;    // in this run (Restart waits for the delay again)
    bool complete_ = false;
    bool killed_ = false;
    bool inStep_ = false;       // re-entry from its own callbacks is deferred to the step's end
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::LoopType> {
    static constexpr std::pair<const char*, engine::LoopType> values[] = {
        {"Restart", engine::LoopType::Restart},
        {"Yoyo", engine::LoopType::Yoyo},
        {"Incremental", engine::LoopType::Incremental},
    };
};
