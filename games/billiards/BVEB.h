#pragma once
// The billiards table's event names on the bus: the controller's offers, results and board, the
// views' records and the replay's start and end.

namespace BV::Game::Billiards {

struct BVEB {
    static constexpr const char* eTurnSend = "/event/billiards/turn/send";
    static constexpr const char* eTurnMake = "/event/billiards/turn/make";
    static constexpr const char* eBoardData = "/event/billiards/board/data";
    static constexpr const char* eTurnOfferMy = "/event/billiards/turn/offer/my";
    static constexpr const char* eTurnOffer = "/event/billiards/turn/offer";
    static constexpr const char* eStrengthSet = "/event/billiards/strength/set";
    static constexpr const char* eStrengthSetOther = "/event/billiards/strength/set/other";
    static constexpr const char* eModelChange = "/event/billiards/model/change";
    static constexpr const char* eChangeTableEdgeAndKiy = "/event/billiards/change/table/edge/kiy";
    static constexpr const char* eDrawHitStart = "/event/billiards/draw/hit/start";
    static constexpr const char* eBallMoveStart = "/event/billiards/draw/ball/move";
    static constexpr const char* eDrawHitEnd = "/event/billiards/draw/hit/end";
    static constexpr const char* eGameEnd = "/event/billiards/game/end";
    static constexpr const char* eShowGame = "/event/billiards/show/game";
    // A seat's message (a foul) for the table's status line: a "message" element with "text".
    static constexpr const char* eSeatMessage = "/event/billiards/seat/message";
};

} // namespace BV::Game::Billiards
