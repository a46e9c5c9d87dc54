#pragma once
// BVChatGameSeat: fills the game window's chat modal for the calling client: the table's chat
// view (a game chat: no waits) bound to the modal's room, and the contacts view as a game
// view that knows whether its side is shown.

namespace BV::Social {

class BVChatGameSeat {
public:
    static void install();
};

} // namespace BV::Social
