#pragma once
// The script of the scene "Chapter3": a lift ride, a walk behind Mirrock, ten music pieces and
// their puzzle, the piano (lost, the lawman kills the player), five gifts and the wheel lock, a
// photo, Scourella's threat and chase, the light going out, and the closing cut-scene.
#include "core/ChapterManager.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Animator;
class TimelinePlayer;
}  // namespace engine

namespace game {

class ObjectChapter3;
class NpcControl;
class ScourellaControl;
class VarnholtControl;

class Chapter3 : public ChapterManager {
public:
    static constexpr int kGifts = 5;
    static constexpr int kPieces = 10;
    static constexpr int kPiecesLine = 6;

    static void Describe(engine::TypeBuilder<Chapter3>& t);

    void OnStart() override;
    void Init();

    // Handlers bound to scene events.
    void SugeonTakeGift();
    void WozzleTakeGift();
    void MirrockTakeGift();
    void VarnholtTakeGift();
    void QuillomenaTakeGift();
    void CheckNpcTakeGift();
    void FindPieceMusic();
    void TakeKeyCard();
    void PlayPieceTogether();
    void FinishPieceTogether();
    void PlayPiano();
    void PlayPianoDefeat();
    void FinishPiano();
    void OpenStogareRoom();

    engine::Ref<engine::TimelinePlayer> CutScene1;
    engine::Ref<engine::TimelinePlayer> CutScene2;
    engine::Ref<ObjectChapter3> objectChapter;
    engine::Ref<NpcControl> mirrockControl;
    engine::Ref<ScourellaControl> scourellaControl;
    engine::Ref<VarnholtControl> varnholtControl;
    int indexPieceMusic = 0;
    int indexNpcTakeGift = 0;
    engine::TweenHandle tween;

private:
    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void Step6();
    void Step7();
    void Step8();
    void Step9();
    void Step10();
    void Step11();
    void Step12();
    void Step13();
    void Step14();
    void Step15();
    void Step16();

    void Highlight(int index, bool on);
    void CameraToTarget(int index, float duration);
    engine::Tween& CameraHome(float duration);
    void TurnToward(const engine::Transform& what, float duration);

    engine::Routine StartUp();
    engine::Routine KillLater();
    engine::Routine Photo();
    engine::Routine Threat();
    engine::Routine AmbientFade();
    engine::Routine Attack();
};

}  // namespace game
