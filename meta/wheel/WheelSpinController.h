#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace hexolo {

class Button;
class FlashButton;
class Image;
class Object;
class Panel;
class Text;

// The lucky wheel: every five won levels ("CountWin" in the wallet) buy one spin of a wheel of
// eight equal segments. The component stays active, so a spin ends and pays even while the
// popup (Group) is closed.
//
// The segment is drawn at the press and its reward stored together with the five-win debit in
// one store batch; the turning wheel only shows it and plays the fly-in when it stops. A kill
// during the spin therefore loses nothing and pays nothing twice.
class WheelSpinController : public Component {
  public:
    enum class RewardKind { Coins, Hand, Spawn, Hammer };
    struct Segment {
        RewardKind Kind;
        int32_t Amount;
    };
    // Segment k spans 45 k +- 22.5 degrees of the wheel's turn.
    static constexpr std::array<Segment, 8> Segments{{
        {RewardKind::Coins, 5},
        {RewardKind::Coins, 100},
        {RewardKind::Coins, 10},
        {RewardKind::Hand, 1},
        {RewardKind::Coins, 10},
        {RewardKind::Spawn, 1},
        {RewardKind::Coins, 5},
        {RewardKind::Hammer, 1},
    }};
    static constexpr int32_t SegmentCount = static_cast<int32_t>(Segments.size());
    static constexpr float SegmentAngle = 45;
    static constexpr int32_t WinsPerSpin = 5;
    static constexpr float SlowDownFrom = 630;  // degrees turned before the wheel slows
    static constexpr float StopBase = 697.5f;   // stop = segment x 45 + this + 10..34
    static constexpr int32_t MinExtra = 10;
    static constexpr int32_t MaxExtra = 34;
    // The top speed is kept within these (degrees per second), and a spin never runs longer
    // than MaxSpinTime, whatever the scene gives.
    static constexpr float MinSpeedSpin = 180;
    static constexpr float MaxSpeedSpin = 3600;
    static constexpr float MaxSpinTime = 12;

    static WheelSpinController* Instance;

    // Scene values; each may be null and is then skipped.
    Panel* Group = nullptr;
    Object* Wheel = nullptr;  // turned about the depth axis
    float SpeedSpin = 540;    // top speed, also the acceleration (degrees per second (squared))
    Image* FillCountWin = nullptr;
    Text* TextCountWin = nullptr;
    std::vector<Object*> ListItemReward;  // per segment; fly-ins start there
    Button* ButtonSpin = nullptr;
    hexolo::FlashButton* FlashButton = nullptr;

    float Speed = 0;
    int32_t Reward = -1;  // the segment of the latest spin
    bool isSpin = false;
    float z = 0;           // degrees turned in this spin
    float startWheel = 0;  // wheel angle when the spin began
    float wheelZ = 0;      // degrees at which this spin stops
    float spinTime = 0;    // seconds this spin has run
    int32_t CountShow = 0;
    int32_t CountSpin = 0;

    WheelSpinController();
    ~WheelSpinController() override;

    void Start() override;
    void Update(float dt) override;

    void Show();
    // Gone at once; the action (if any) runs a frame later.
    void Hide(std::function<void()> actionDone);
    void OnButtonClose();
    // Spends five wins and starts a spin; refused while spinning or with fewer than five wins.
    bool OnButtonSpin();
    // The wheel has stopped: the reward, stored at the press, flies in.
    void TakeReward();
    void CheckShowNotice();

    bool IsShown() const;
    float WheelAngle() const;
    // The top speed actually used.
    float TopSpeed() const;
    // The segment under the pointer when the wheel has turned `angle` degrees.
    static int32_t SegmentAt(float angle);

  private:
    int32_t CountWin() const;
    void SetWheelAngle(float angle);
    void Credit(const Segment& segment);
    void EndSpin();
};

}  // namespace hexolo
