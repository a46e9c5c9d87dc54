#pragma once
// The frame every bonus and gamble game of a script machine stands on: a component below the
// machine's root view, found by its marker and created by the machine with the table's
// controller as context, hidden until the machine announces its game id. It reads its entry of
// the machine's "games" list (again on every data update), posts its steps to the machine's
// script (user, act and id, the step's attributes, key, handle, log id), and at its end hides,
// cancels its timed calls and tells the machine its result. A reply that comes after the
// component was retired reaches nothing. Main thread only.

#include "core/BVData.h"
#include "game/slots/bonus/BVSlotGameMarkers.h"
#include "ui/view/BVVTimed.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Platform {
class BVButton;
class BVLabel;
} // namespace BV::Platform

namespace BV::Game::Slots {

class BVASlotTemplate;
class BVMSlotModel;
class BVVSlotBalance;
class BVWSlot;

class BVVSlotBonusBase : public Views::BVVTimed {
public:
    BVVSlotBonusBase(const char* className, int32_t id) : BVVTimed(className), m_fixedId(id) {}

    // The machine that owns it; set before creation (the machine sets it when it is empty).
    std::weak_ptr<BVWSlot> m_slot;
    std::shared_ptr<BVASlotTemplate> m_lgaSlot;
    std::shared_ptr<BVMSlotModel> m_model;
    std::string m_handle;
    int32_t m_id = 0;
    int32_t m_step = 0, m_steps = 1;
    int64_t m_win = 0;
    Common::BVDataPtr m_infoData;
    Platform::BVNodePtr m_bgBonus;

    virtual bool isGamble() const { return false; }
    // True from the opening until the end record went out.
    bool isOpen() const { return m_open; }

    void onBonusDataUpdate(const Common::BVEventPtr& e);
    void onBonusInit(const Common::BVEventPtr& e);
    // Reads the machine's entry for the id; nothing when there is none or it has no data.
    virtual void bonusDataSet() {}
    // Hides the game, cancels its timed calls and sends the end record (id, win / 100).
    virtual void bonusExit();

    // Test seam: a uniform integer in 0 .. n-1; the client's random source otherwise.
    std::function<int32_t(int32_t)> m_draw;

    // The result's win: the script's hundredths in whole units.
    virtual int64_t resultWin() const { return m_win / 100; }

protected:
    void onCreate() override;
    void onRetire() override;
    // The init event named this game.
    virtual void open() = 0;
    // Posts one step; `handler` gets the answer's tree (none for a failed request) unless the
    // component was retired meanwhile. False when nothing could be sent.
    bool stepSend(const std::vector<std::pair<std::string, std::string>>& step,
                  std::function<void(const Common::BVDataPtr& answer)> handler);
    // The machine's sound by name (silent without a machine).
    void sound(const std::string& name);
    void background(bool on);
    // The game began by its own start event, or is over (its end record sent).
    void opened() { m_open = true; }
    void closed() { m_open = false; }
    // The common module's animated balance put over `text` where a "balance_placer" stands beside
    // it, bound to the text; none without the template or the placer.
    std::shared_ptr<BVVSlotBalance> animBalanceOver(const std::shared_ptr<Platform::BVLabel>& text);
    // A uniform integer in 0 .. n-1 (0 for an empty range), by the seam when set.
    int32_t drawBelow(int32_t n);
    // The kit's frame of a bonus screen: `n` between the bars, the bonus background over the
    // whole screen and a title band with `title`.
    static void buildFrame(BVVSlotBonusBase& g, const Platform::BVNodePtr& n, const std::string& title);
    // The same without the title.
    static void buildBackdrop(BVVSlotBonusBase& g, const Platform::BVNodePtr& n);
    // The `info` node of an answer, or none.
    static Common::BVDataPtr infoOf(const Common::BVDataPtr& answer);
    // A wheel game's screen as it is created: its sector texts empty, its lamps flashing every
    // half second, its button spinning the wheel while the game lives; then hidden.
    void wheelScreen(const std::vector<std::shared_ptr<Platform::BVLabel>>& texts, bool& flashNow,
                     const std::shared_ptr<Platform::BVButton>& button, std::function<void()> flash,
                     std::function<void()> spin);
    // A wheel game's start step answered: the answer logged, `spin` shown and pressable.
    void wheelStarted(const std::shared_ptr<Platform::BVButton>& spin, const Common::BVDataPtr& answer);

private:
    int32_t m_fixedId;
    bool m_open = false;
};

} // namespace BV::Game::Slots
