#pragma once
// The frame every bonus and gamble game of a server-family machine stands on. A component is a
// child view of the machine, created by it with the table's controller as context and hidden
// until the init event names its fixed id. The game server decides every outcome: the
// component shows the offers ("/event/slot/bonus/turn/offer") and step results
// ("/event/slot/bonus/turn/make") for its id, sends the player's choices as `turn` records and,
// when the game is over, sends its result record and hides. Nodes for another id are ignored,
// so any number of components listen at once. Delayed calls run on the client's clock and are
// dropped at the exit and when the component is retired. Main thread only.

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/slots/bonus/BVSlotGameMarkers.h"
#include "ui/view/BVVTimed.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Slots {
class BVASlotTemplate;
class BVGameButton;
} // namespace BV::Game::Slots
namespace BV::Slot::Slots {
class BVWSlot;
class BVVSlotSounds;
} // namespace BV::Slot::Slots

namespace BV::Slot::Bonus {

using Common::BVData;
using Common::BVDataPtr;
using Game::Slots::IBVVSlotBonus;

class BVVSlotGameBase : public Views::BVVTimed {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    BVVSlotGameBase(const char* className, int32_t id) : BVVTimed(className), m_fixedId(id) {}

    // The game id this component answers to; fixed when it is created.
    int32_t m_id = 0;
    // The machine view: set by the machine, else found on the component's node, its parent or
    // its grandparent when the component is created.
    std::weak_ptr<Slots::BVWSlot> m_slot;
    // The table's slot controller (the creation context), or none.
    std::shared_ptr<Game::Slots::BVASlotTemplate> m_bvaSlot;
    // The last offer node for this id, its `turn.actions`, and the last result's `turn.action`.
    BVDataPtr m_bonus;
    std::string m_actions;
    std::string m_action;

    virtual bool isGamble() const = 0;
    // From the init event with this id until the end record went out.
    bool isOpen() const { return m_open; }
    // `name` is one of the comma-separated words of `list`.
    static bool listHas(const std::string& list, const std::string& name);
    bool actionsHave(const std::string& name) const { return listHas(m_actions, name); }

    // Bus handlers.
    void onGameInit(const Common::BVEventPtr& e);
    void onBonusTurnOffer(const Common::BVEventPtr& e);
    void onBonusTurnMake(const Common::BVEventPtr& e);

protected:
    void onCreate() override;
    void onRetire() override;

    // Controls into their idle state (buttons off, results hidden); at creation.
    virtual void idle() {}
    // The init event named this game: the component is shown, nothing is enabled yet.
    virtual void open() = 0;
    // An offer for this id; m_bonus and m_actions hold it already.
    virtual void offer(const BVDataPtr& bonus) { (void)bonus; }
    // The first offer after `historyArm`, after `offer`: redraw the steps already played.
    virtual void history(const BVDataPtr& bonus) { (void)bonus; }
    // A step result for this id; m_action holds its `turn.action`.
    virtual void make(const BVDataPtr& bonus) { (void)bonus; }
    // Just before the end record: stop the game's loop and the like.
    virtual void leaving() {}

    // The next offer for this id also runs `history` (once).
    void historyArm() { m_historyArmed = true; }
    // Sends `turn` {place=1, action, fields in order} on the table's turn-send event.
    void turnSend(const std::string& action, const Fields& fields = {});
    // The next turn offer's end runs `fn`, `delay` seconds later (at once for 0). A later arm
    // replaces an earlier one.
    void onNextOfferEnd(double delay, std::function<void()> fn);
    bool isOfferEndArmed() const { return m_offerEndArmed; }
    // The game is over: `leaving`, pending calls dropped, the end record (gambles: gamble end,
    // bonuses: bonus end) sent, the component hidden. Gambles forget m_actions. Nothing when
    // the component is not open.
    void finish(int64_t win, Common::BVObjectPtr data = nullptr);
    // One step of the light running over the choices still open (each button's outline is its
    // lamp); nothing while the component is hidden. A hovered button keeps its own outline.
    using Lamps = std::vector<std::shared_ptr<Game::Slots::BVGameButton>>;
    void lampStep(const Lamps& buttons) const;
    static bool isLampOn(const std::shared_ptr<Game::Slots::BVGameButton>& b);
    static void lampSet(const std::shared_ptr<Game::Slots::BVGameButton>& b, bool on);
    // The machine view, and its sound desk when it has the server family's.
    std::shared_ptr<Slots::BVWSlot> slot() const { return m_slot.lock(); }
    Slots::BVVSlotSounds* sounds() const;

private:
    void onOfferEnd(const Common::BVEventPtr& e);
    bool isMine(const BVDataPtr& bonus) const;

    int32_t m_fixedId;
    bool m_open = false;
    bool m_historyArmed = false;
    bool m_offerEndArmed = false;
    double m_offerEndDelay = 0.0;
    std::function<void()> m_offerEndFn;
};

// A bonus game: ends with "/event/slot/bonus/end".
class BVVSlotBonusGame : public BVVSlotGameBase, public IBVVSlotBonus {
public:
    using BVVSlotGameBase::BVVSlotGameBase;
    bool isGamble() const final { return false; }
};

} // namespace BV::Slot::Bonus

namespace BV::Slot::Gamble {

using Common::BVData;
using Common::BVDataPtr;
using Game::Slots::IBVVSlotGamble;

// A gamble (double-up) game: ends with "/event/slot/gamble/end".
class BVVSlotGambleGame : public Bonus::BVVSlotGameBase, public IBVVSlotGamble {
public:
    using BVVSlotGameBase::BVVSlotGameBase;
    bool isGamble() const final { return true; }
};

} // namespace BV::Slot::Gamble
