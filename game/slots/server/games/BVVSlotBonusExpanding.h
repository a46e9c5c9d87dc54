#pragma once
// The expanding-symbol bonus (game 12): the server chose the symbol that expands in the free
// spins after it; the client stages the reveal, tells the server the bonus is over ("end") and
// reports the symbol in its end record once the next turn offer came. Three presentations:
// the freeze model (no view: the machine's freeze presentation shows the symbol), the door that
// opens on the symbol, and the ring of ten symbols the player spins. A symbol id the pictures
// do not cover keeps the picture shown and is logged. Main thread only.

#include "game/slots/kit/BVSlotWheelMotion.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVVSlotGameBase.h"

#include "core/BVObject.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVAnimator;
class BVLabel;
class BVNode;
} // namespace BV::Platform
namespace BV::Game::Slots {
class BVASlotTemplate;
class BVGameButton;
} // namespace BV::Game::Slots

namespace BV::Slot::Bonus {

// The freeze model of the one machine that freezes its expanding symbol on the reels: the end
// turn at once, the freeze once the server's next offer came, the end when the freeze is over.
class BVMSlotBonusExpandingFreezing : public Common::BVObject {
public:
    BVMSlotBonusExpandingFreezing(std::shared_ptr<Game::Slots::BVASlotTemplate> bvaSlot);
    ~BVMSlotBonusExpandingFreezing() override;
    // Subscribes the offers and the freeze end (created by the machine).
    bool onCreate() override;
    // Drops both subscriptions (the machine calls it when it is retired).
    void clear();

    std::shared_ptr<Game::Slots::BVASlotTemplate> m_bvaSlot;
    int32_t m_id;
    int32_t m_symbolExpanding = 0;

private:
    void onBonusTurnOffer(const Common::BVEventPtr& e);
    void onOfferEnd(const Common::BVEventPtr& e);
    void onFreezeEnd(const Common::BVEventPtr& e);
    bool m_waitOffer = false;
    bool m_waitFreeze = false;
    BVDataPtr m_offerBonus;
};

// The door: it opens on the server's symbol (3 to 7 drawn when the offer has none), and the
// end turn goes 5 s after the symbol grew.
class BVVSlotBonusExpandingAnim : public BVVSlotBonusGame {
public:
    BVVSlotBonusExpandingAnim();
    // The door's screen built with the kit under `parent` (hidden): the picture, the door
    // with its clip and its caption.
    static std::shared_ptr<BVVSlotBonusExpandingAnim> build(const Platform::BVNodePtr& parent);

    std::shared_ptr<Platform::BVImageGraphic> m_imageSymbol;
    // 0: the closed picture; k: symbol k's.
    std::vector<Platform::BVSpritePtr> m_symbols;
    // States "idle", "door" (its clip calls playFreespinIn, symbolShow, symbolResize) and
    // "symbol_resize".
    std::shared_ptr<Platform::BVAnimator> m_animator;
    int32_t m_symbolExpanding = 0;

    // The clip's calls.
    void playFreespinIn();
    void symbolShow();
    void symbolResize();
    void sendEnd();

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void onRetire() override;

private:
    void onClip(const std::string& function);
    size_t m_clipToken = 0;
};

// The ring: ten sectors, {4, 8, 3, 10, 9, 2, 7, 10, 5, 6} from sector 0, sector k at 36k
// degrees. Spin is enabled by the offer; the ring travels, brakes and snaps onto the symbol's
// first sector, opens on the symbol 1.5 s later and sends the end turn 3.5 s after that.
class BVVSlotBonusExpandingRoulette : public BVVSlotBonusGame {
public:
    BVVSlotBonusExpandingRoulette();
    // The ring's screen built with the kit under `parent` (hidden).
    static std::shared_ptr<BVVSlotBonusExpandingRoulette> build(const Platform::BVNodePtr& parent);

    Platform::BVNodePtr m_reel;
    // Covers the symbol while the ring is closed.
    Platform::BVNodePtr m_ringCover;
    std::shared_ptr<Game::Slots::BVGameButton> m_btnSpin;
    std::shared_ptr<Platform::BVImageGraphic> m_imageSymbol;
    std::shared_ptr<Platform::BVLabel> m_info;
    Platform::BVNodePtr m_infoBack;
    std::vector<int32_t> m_symbols;
    int32_t m_symbolReelIndex = 0;
    int32_t m_symbolExpanding = 0;
    bool m_isSpin = false;
    Game::Slots::BVSlotWheelMotion m_motion{10, 0.0f};
    // Test seam: the frame's milliseconds; the scene's when unset.
    std::function<float()> m_frameMs;

    void spin();
    void motionStep(float dtMs);
    void openRing();
    void sendEnd();
    bool isRingOpen() const { return m_ringOpen; }
    float angle() const { return m_motion.angleWheel; }

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    void ringClose();
    void rotate(float degrees);
    void fit();
    bool m_ringOpen = false;
    BonusFit m_fit;
};

} // namespace BV::Slot::Bonus
