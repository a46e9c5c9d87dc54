#pragma once
// BVVPokerRoll: the raise slider: a slider with decrease, increase, minimum, middle and maximum
// buttons that picks an amount of a bet or raise range on a grid of fixed steps from its lower
// bound and announces each position on the bus ("/event/poker/roll/change", the position as
// a boxed 32-bit integer). BVVPokerTip: a text by a seat that shows for a while, fades over
// 1.2 s and hides. Main thread only.

#include "games/poker/IBVVPokerRoll.h"

#include "game/views/BVVGameObject.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVObject.h"
#include "core/BVObject.h"

#include <memory>

namespace BV::Game::Poker {

// The position a roll change announces.
class BVVPokerRollPosition : public Common::BVObject {
public:
    explicit BVVPokerRollPosition(int64_t v) : BVObject("BVVPokerRollPosition"), value(v) {}
    int64_t value = 0;
};

class BVVPokerRoll : public Views::BVVObject, public IBVVPokerRoll {
public:
    static constexpr const char* eventRollChange = "/event/poker/roll/change";
    BVVPokerRoll() : BVVObject("BVVPokerRoll") {}

    static std::shared_ptr<BVVPokerRoll> createRoll(const Platform::BVTemplatePtr& tmpl,
                                                    const Platform::BVNodePtr& parent);

    // ---- IBVVPokerRoll
    void adjust(int64_t begin, int64_t end, int64_t step) override;
    int64_t position() const override { return m_pos; }
    void position(int64_t value) override { positionSet(value, true); }
    void setActive(bool value) override;

    void positionSet(int64_t value, bool isRedraw);
    void onMin() { positionSet(m_begin, true); }
    void onMax() { positionSet(m_end, true); }
    void onDec() { positionSet(m_pos - m_step, true); }
    void onInc() { positionSet(m_pos + m_step, true); }
    void onMiddle();
    void onValue();
    // A press on the slider's band at `x` (world units): the amount on the grid nearest there.
    void onTrackPress(float x);
    void onStart() override;
    void destroy();

    std::shared_ptr<Platform::BVButton> m_dec, m_inc, m_min, m_middle, m_max;
    std::shared_ptr<Platform::BVSlider> m_slider;
    // The knob over the slider's track, where the chosen amount lies; `m_travel` its way across.
    Platform::BVNodePtr m_knob;
    float m_travel = 0.0f;
    void knobPlace();
    int64_t m_begin = 0, m_end = 0, m_step = 0, m_pos = 0;

private:
    void connect();
    // Where a key would take the amount (clamped and on the grid), and the keys that would not
    // move it drawn disabled.
    int64_t reach(int64_t value) const;
    int64_t middle() const;
    void keysAble();
    bool m_connected = false;
};

class BVVPokerTip : public BVVGameObject {
public:
    static constexpr float kFade = 1.2f;
    BVVPokerTip() : BVVGameObject("BVVPokerTip") {}

    void onCreate() override;
    void tipShow(const std::string& text, float duration);
    void onTipShowEnd(Views::BVVObject* view);
    void tipHide(Views::BVVObject* view = nullptr) { onTipShowEnd(view); }

    std::shared_ptr<Platform::BVLabel> m_text;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
};

} // namespace BV::Game::Poker
