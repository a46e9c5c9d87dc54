#pragma once
// BVVSlotBalance: the animator a machine puts beside its balance text. After each presentation
// (and when a bonus says so) it plays "big" or "small" and pulses the text, writing the new
// balance when the text is almost invisible; a plain spin without a win rewrites the text at
// once. A balance that rises while the machine rests plays "big" too. Created for the
// machine's root view. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Slots {

class BVWSlotBase;

class BVVSlotBalance : public Views::BVVObject {
public:
    BVVSlotBalance() : BVVObject("BVVSlotBalance") {}

    // The balance view's creation: `slot` is the machine's root view it serves.
    void create(const std::shared_ptr<BVWSlotBase>& slot);
    using BVVObject::create;
    // Watches another balance text (a bonus that shows its own).
    void setTextFieldBalance(const std::shared_ptr<Platform::BVLabel>& text);
    void clearAnim();
    // The size "big", "small" or empty, as the show event carries it.
    void balanceUpadate(const std::string& size);

    std::shared_ptr<Platform::BVAnimator> m_animator;
    std::shared_ptr<Platform::BVLabel> m_txtBalance;
    std::shared_ptr<Views::BVVObject> m_txtBalanceObj;
    std::weak_ptr<BVWSlotBase> m_slot;
    int64_t m_prevBalance = 0;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    void onBalanceFromServerShow(const Common::BVEventPtr& e);
    void onBalance(const Common::BVEventPtr& e);
    void subscribe();
    void pulse(int32_t step);
    void writeBalance();
    void play(const char* state);
    static int64_t sessionBalance();
};

} // namespace BV::Game::Slots
