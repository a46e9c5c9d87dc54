#pragma once
// BVVGameModal: the base of every modal a table view opens over its table. Beside the plain
// modal it knows the table view that made it (m_owner, held weakly: the view may go first), has
// a show that can be delayed and a hide that can be planned, and a countdown, all driven by a
// 100 ms schedule of its own on the client's bus. Hiding retires the modal (the manager destroys
// it), which ends the schedule; a hidden game modal is never shown again. Main thread only.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVGraphics.h"

#include "core/BVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game {

class BVVGame;

// What a table view hands its modals as their creation context.
class BVVGameRef : public Common::BVObject {
public:
    explicit BVVGameRef(const std::shared_ptr<BVVGame>& game) : BVObject("BVVGameRef"), game(game) {}
    std::weak_ptr<BVVGame> game;
};

class BVVGameModal : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVGameModal";
    static constexpr int64_t tickMs = 100;
    explicit BVVGameModal(const char* className = ClassName) : BVVModal(className) {}

    // ---- Life cycle
    void onCreate() override;
    void onAwake() override;
    // The back key while this modal is on top: a game modal that does not answer it itself
    // (a message, a result, a game's own bid or pass window) hands it to its table, which asks
    // the leave question when I may act and leaves at once otherwise; so the table can be left
    // whatever window it shows.
    void onHardBackButtonPress() override;

    // ---- Virtual operations, in slot order
    virtual void onSetData() {}
    virtual void onShowModal() {}
    virtual void onHideModal() {}
    // The time-out: a planned hide has hidden the modal.
    virtual void onTimer() {}
    virtual void onTimer(float period) {}
    // Every tick while shown with a planned hide: ms since shown, planned shown span in ms.
    virtual void onTimer(int64_t time, int64_t period) {}

    // ---- Showing and hiding (delays and periods in seconds)
    void showModal();
    void showModal(double delay);
    void showModal(double delay, double period);
    void hideModal();
    void hideModal(double delay);
    void doShowModal();
    void doHideModal();
    bool isShowModal() const { return m_shows; }
    bool isWillShow() const;

    const Common::BVObjectPtr& data() const { return m_data; }
    void setData(Common::BVObjectPtr data);
    std::shared_ptr<BVVGame> owner() const { return m_owner.lock(); }
    // The 100 ms tick (public for the bus).
    void onTick(const Common::BVEventPtr& e);

    std::weak_ptr<BVVGame> m_owner;
    Common::BVObjectPtr m_data;
    std::shared_ptr<Platform::BVLabel> timerLabel, timerLabel2;
    bool m_shows = false;
    int64_t m_time = 0;
    int64_t m_timeShow = 0;
    int64_t m_timeHide = 0;
};

} // namespace BV::Game
