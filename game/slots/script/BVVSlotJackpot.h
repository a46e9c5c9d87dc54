#pragma once
// The jackpot views of a script-family machine. BVVSlotJackpotField shows one of the model's
// two jackpots ("lite" or "mega"): a growth counts up to the new value over about the time
// since the previous growth, with an outline flash longer for larger growth; a fall jumps to
// the new value, and a fall of 100 points or more (someone won it) blinks the outline.
// BVVSlotJackpotWindow shows a won jackpot with its title for some seconds. Both drop their
// routines, calls and subscriptions when retired. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/engine/BVRoutine.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Slots {

class BVMSlotModel;

class BVVSlotJackpotField : public Views::BVVObject {
public:
    BVVSlotJackpotField() : BVVObject("BVVSlotJackpotField") {}

    // A counter of `type` under `parent`: its caption on the left, the value on the right with
    // the outline that flashes. The machine places the node and writes the caption.
    static Platform::BVNodePtr build(const Platform::BVNodePtr& parent, const std::string& name,
                                     const std::string& type);

    // Created with the machine model as its context.
    void setJackpot();
    void setNextJackpot(int64_t value);
    // The count-up (`change` in whole points over `time` seconds), the flash and the blink.
    Platform::BVRoutine changeJackpot(int64_t change, float time);
    Platform::BVRoutine changeOutline(int64_t change);
    Platform::BVRoutine minusOutline();

    std::string m_type = "lite";
    std::shared_ptr<Platform::BVLabel> m_text;
    std::shared_ptr<Platform::BVOutline> m_outline;
    std::shared_ptr<BVMSlotModel> m_model;
    int64_t m_jackpotCurrent = 0;
    int64_t m_jackpotNext = 0;
    double m_time = 0.0;
    bool m_isStop = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onRetire() override;

private:
    int64_t modelValue() const;
    void outline(bool on);
    void stopRoutines();
    void onChange(const Common::BVEventPtr& e);
    void onStop(const Common::BVEventPtr& e);
    void onContinue(const Common::BVEventPtr& e);
    int64_t m_countUp = -1, m_flash = -1, m_blink = -1;
};

class BVVSlotJackpotWindow : public Views::BVVObject {
public:
    BVVSlotJackpotWindow() : BVVObject("BVVSlotJackpotWindow") {}

    // `value` in hundredths; hides itself `time` seconds later.
    void showJackpot(int64_t value, const std::string& title, float time);
    void hideWindow();

    std::shared_ptr<Platform::BVLabel> m_txtTitle, m_txtValue;

protected:
    void onRetire() override;

private:
    std::shared_ptr<bool> m_calls = std::make_shared<bool>(true);
};

} // namespace BV::Game::Slots
