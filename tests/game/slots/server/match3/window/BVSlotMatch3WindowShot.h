#pragma once
// The machine's match-3 window in a real window of the client's device profile, for the shot
// tests: its first possible swap played and answered as a turn of the bonus, and pictures drawn.
//
// Include after BVSlotMatch3WindowFixture.h, with the window library linked.

#include "tests/game/slots/server/match3/window/BVSlotMatch3WindowFixture.h"

#include "platform/window/BVWindow.h"

#include <filesystem>
#include <string>

namespace BV::Test::SlotMatch3Window {

struct Match3WindowShot {
    Platform::BVWindow window;
    std::string error;

    explicit Match3WindowShot(WindowClient& c) : window(c.scene, c.device.profile) {}

    // The window open under `title`; false, with the reason in `error`, where none opens.
    bool open(const std::string& title) { return window.open(title, error); }
    // The first possible move swapped on the field and answered by the game server (bonus 19,
    // index 9, score 3, step 2); false when the field has no move.
    static bool swapFirst(WindowClient& c)
    {
        auto move = Slot::Match3::BVMMatch3Moves::possibleMoves(c.model->engine(), false);
        if (!move)
            return false;
        c.window->m_field->swapCells(move->fx, move->fy, move->sx, move->sy);
        c.answer(19, 9, 3, 2);
        return true;
    }
    // The window drawn into `file`; false, with the reason in `error`, where it could not be.
    bool draw(const std::filesystem::path& file)
    {
        if (!window.draw(file, &error))
            return false;
        if (std::filesystem::file_size(file) == 0) {
            error = "empty picture " + file.string();
            return false;
        }
        return true;
    }
};

} // namespace BV::Test::SlotMatch3Window
