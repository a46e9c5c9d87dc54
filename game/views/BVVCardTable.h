#pragma once
// BVVCardTable: the table view of a card game whose own seat answers in windows (a bid, a
// trump, a pass...). Such a window opens only for the user's own seat, carries that seat as its
// data and stays up for the seat's time, a minute at most; the ones still open when the round
// or the game ends close unanswered before the result shows. A game's view names its windows
// and fills them in. Main thread only.

#include "game/views/BVVGame.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game {

class BVVCardTable : public BVVGame {
public:
    using BVVGame::BVVGame;

    // ---- Modals
    std::shared_ptr<BVVGameModal> modalRoundEnd(const BVMGameRoundResultPtr& result) override;
    std::shared_ptr<BVVGameModal> modalGameEnd(const BVMGameResultPtr& result) override;
    std::shared_ptr<BVVGameModal> modalGameMenu() override;

protected:
    // The class names of the own seat's windows.
    virtual std::vector<std::string> seatWindows() const = 0;
    // A window of `tmpl` when `place` is my seat, with my seat as its data; none otherwise.
    std::shared_ptr<BVVGameModal> openSeatWindow(const Platform::BVTemplatePtr& tmpl, const BVMGamePlace* place);
    template <class Window>
    std::shared_ptr<Window> openSeatWindowAs(const Platform::BVTemplatePtr& tmpl, const BVMGamePlace* place)
    {
        return std::dynamic_pointer_cast<Window>(openSeatWindow(tmpl, place));
    }
    // Shows the window after a moment for the seat's time, a minute at most.
    static void showSeatWindow(const std::shared_ptr<BVVGameModal>& window, const BVMGamePlace* place);
    // Closes the own seat's windows still open, unanswered.
    void closeSeatWindows();
};

} // namespace BV::Game
