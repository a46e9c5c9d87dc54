#pragma once
// BVSLetters: the word game's screen, opened by the bank with the activity offer as its
// context. It shows the board of its BVLettersPlay, forwards the on-screen and hardware keys
// and shakes a row the server does not know; the end button opens the next bonus game a won
// reward names, or steps back.

#include "news/games/BVLettersPlay.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/navigation/BVVSceneBase.h"

#include <array>
#include <memory>
#include <string>

namespace BV::Modules::Bonus {

class BVSLetters : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSLetters";
    static constexpr float c_rotateTime = 1.0f;
    BVSLetters() : BVVSceneBase("BVSLetters") {}

    void OnBVSceneCreate() override;
    void OnBVSceneDestroy() override;
    void sceneTween(int64_t now, int64_t delta) override;

    void pressLetter(const std::string& s);
    void pressBack();
    void pressClear();
    void pressCheck();
    void pressWheel();
    void onTopUpButtonPress();
    void error();

    const std::shared_ptr<BVLettersPlay>& play() const { return m_play; }

    // ---- Parts the template gives
    struct Tiles {
        std::shared_ptr<Platform::BVLabel> label;
        std::array<std::shared_ptr<Platform::BVImageGraphic>, 4> tiles; // unknown, fail, correct, semicorrect
    };
    std::array<Tiles, 25> m_cells;
    std::array<Tiles, 32> m_keys;
    std::shared_ptr<Platform::BVLabel> HeaderLabel, subheaderLabel, WheelButtonLabel, TryButtonLabel, TopUpButtonLabel;
    std::shared_ptr<Platform::BVButton> TryButton, WheelButton;
    Platform::BVNodePtr Keyboard;

private:
    void refresh();
    void hardwareKeys();

    std::shared_ptr<BVLettersPlay> m_play;
    float m_time = 0.0f;
    bool m_shaking = false;
};

} // namespace BV::Modules::Bonus
