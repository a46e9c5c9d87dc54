#pragma once
// The colour roulette bonus's rules: three lights flash through the orders of the three
// colours until the player stops them, then one wheel of 12 sectors (a colour and a value
// each) turns freely until the game server's result is in and the stop is asked for, brakes
// over its last turn and rests on the result's sector; the coffins of the colours that did
// not win close. No views: the bonus's view turns its wheel and colours its lights by it.
// Angles are degrees, times milliseconds. Main thread only.

#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVVSlotGameBase.h"
#include "platform/scene/BVNode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BV::Platform {
class BVImageGraphic;
class BVLabel;
} // namespace BV::Platform

namespace BV::Slot::Bonus {

class BVSlotColorRoulette {
public:
    static constexpr int32_t kSectors = 12;
    static constexpr int32_t kSectorAngle = 30;
    // The orders of the three colours, as sent with a spin.
    static const std::array<const char*, 6> kCombinations;
    // Each sector's colour number and value, sector 0 first.
    static const std::array<int32_t, kSectors> kColors;
    static const std::array<int32_t, kSectors> kSymbols;

    // The first sector with this colour and value; 0 when none holds them.
    static int32_t sectorFor(int32_t color, int32_t value);
    // The colour numbers of order `index` (0 to 5); empty outside.
    static std::vector<int32_t> combination(int32_t index);
    static std::vector<int32_t> combination(const std::string& order);
    // For each coffin (one per colour position of the chosen order): whether it closes, that is
    // its colour is not the winning one.
    static std::vector<bool> coffinsClosing(const std::vector<int32_t>& combs, int32_t color);
    // The three values of a spin offer's "turn.cells"; missing ones are "0".
    static std::array<std::string, 3> cells(const std::string& text);

    // Lights. `draw(n)` gives a uniform integer in 0 .. n-1.
    std::function<int32_t(int32_t)> draw;
    int32_t m_LightSelect = 0;
    int32_t m_LightSpeed = 20;
    int32_t m_LightSpeedCount = 0;
    bool m_isLight = false;
    // One frame of flashing; true when a new order is shown (every m_LightSpeed + 2 frames).
    bool lightFrame();

    // Wheel.
    float angle = 0.0f;
    float v0 = 0.0f, a = 0.0f, v = 0.0f;
    float t1 = 0.0f, t2 = 0.0f;
    float timeBraking = 0.0f;
    int32_t m_symbolReelIndex = 0;
    // 2 turns freely, 1 brakes at T1.
    int32_t speed = 2;
    bool isSpin() const { return m_isSpin; }

    // A new bonus: lights and wheel at rest, the wheel on sector `rest`.
    void reset(int32_t rest);
    // The result is in: the wheel turns towards `sector`.
    void spin(int32_t sector);
    // The stop asked for: braking from T1. A wheel already turning jumps to T1; one still
    // waiting for its result keeps its angle and brakes when it gets there.
    void clickStop();
    // One frame of `dtMs`; true when the wheel came to rest on its sector in this frame.
    bool wheelFrame(float dtMs);

private:
    bool m_isSpin = false;
};

} // namespace BV::Slot::Bonus

namespace BV::Slot::Bonus {

// The colour roulette bonus (game 17). Its controls are kept as states the view draws: which
// buttons are offered, the prompt, the values shown, the coffins' states. The game server picks
// the wheel's colour and value from the colour order the player stopped the lights on; the win
// reaches the balance through the machine's own turn after the end, so the end record carries 0.
class BVVSlotBonusRGB : public BVVSlotBonusGame {
public:
    BVVSlotBonusRGB();
    // The wheel with its coloured sectors and pointer, the three lights over their coffins and
    // values, the prompt, the four buttons and the win panel, drawn with the kit over the
    // machine (hidden).
    static std::shared_ptr<BVVSlotBonusRGB> buildKit(const Platform::BVNodePtr& parent);

    using Label = std::shared_ptr<Platform::BVLabel>;
    using Image = std::shared_ptr<Platform::BVImageGraphic>;
    using Button = std::shared_ptr<Game::Slots::BVGameButton>;
    // The kit's drawing of the states below; empty when the bonus has no view.
    Platform::BVNodePtr m_stageNode, m_wheelBlock, m_reel, m_winPanel, m_infoNode;
    std::array<Platform::BVNodePtr, 3> m_lightNodes, m_rimNodes, m_beamNodes, m_coffinNodes, m_betNodes;
    std::array<Image, 3> m_lights, m_rims, m_beams, m_coffinImages;
    std::array<Label, 3> m_lblBets;
    Label m_lblInfo, m_lblWin;
    Button m_chColorsButton, m_spinButton, m_stopButton, m_collectButton;

    BVSlotColorRoulette m_rules;
    std::string m_handle;
    std::array<std::string, 3> m_cells = {"0", "0", "0"};
    std::string m_color, m_multi, m_win;
    std::vector<int32_t> m_combs;
    bool m_isReplace = false;
    int32_t numOfStopFlash = 0;

    // What the view shows.
    std::string m_info;
    bool m_btnChColors = false, m_btnSpin = false, m_btnStop = false, m_btnCollect = false;
    bool m_betsShown = false, m_lightsShown = false, m_rimsShown = false, m_wheelShown = false;
    // The wheel sliding in (its milliseconds so far) and the result shown.
    bool m_wheelSliding = false, m_resultShown = false;
    float m_slideMs = 0.0f;
    // Each coffin's animator state: "" (hidden), "tombopen" or "tombclose".
    std::array<std::string, 3> m_coffins;
    // Test seams: the frame's milliseconds (the scene's when unset) and the uniform draw.
    std::function<float()> m_frameMs;
    std::function<int32_t(int32_t)> m_random;

    // The buttons' operations.
    void beginFlash();
    void stopFlash();
    void onSpin();
    void clickStop();
    void clickCollect() { gameEnd(); }
    // One frame of the lights and the wheel.
    void frame(float dtMs);

protected:
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    void buttons(bool chColors, bool spin, bool stop, bool collect);
    void gameEnd();
    void resultShown();
    void send(const Fields& fields);
    void play(const std::string& clip);
    std::string text(const std::string& suffix) const;
    int32_t drawn(int32_t n) const;
    void fit();
    void draw();
    void press(const Button& b, void (BVVSlotBonusRGB::*op)());
    BonusFit m_fit;
    Platform::BVVector2 m_wheelAt{0.0f, 0.0f};
};

} // namespace BV::Slot::Bonus
