#pragma once
// BVSWheel: the wheel of fortune's screen, opened by the bank or by a won word game with the
// activity offer as its context: the sector texts, the one spin and the result line.

#include "news/games/BVWheelPlay.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>
#include <vector>

namespace BV::Modules::Bonus {

class BVSWheel : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSWheel";
    static constexpr int32_t sectors = 8;
    BVSWheel() : BVVSceneBase("BVSWheel") {}

    void OnBVSceneCreate() override;
    void OnBVSceneDestroy() override;
    void sceneTween(int64_t now, int64_t delta) override;

    void rotateWheel();
    void onTopUpButtonPress();
    void onExitPress();

    const std::shared_ptr<BVWheelPlay>& play() const { return m_play; }

    // ---- Parts the template gives
    std::shared_ptr<Platform::BVLabel> m_buttonLabel, m_exitLabel, m_winLabel, m_topUpLabel;
    std::vector<std::shared_ptr<Platform::BVLabel>> labels;
    Platform::BVNodePtr m_wheelPicture;
    std::shared_ptr<Platform::BVButton> m_rotate, m_exit;

private:
    void refresh();
    std::shared_ptr<BVWheelPlay> m_play;
};

} // namespace BV::Modules::Bonus
