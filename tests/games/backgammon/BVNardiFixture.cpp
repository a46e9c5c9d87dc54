/*
 * Plays the server's side of a backgammon table and turns the resulting state into short strings
 * that tests can compare. The round, offer and result helpers write a command's XML as text, push
 * it through the scripted table and then wait with through(), so a test can read the model as soon
 * as they return true. Attribute strings are pasted in unescaped and must already be well formed.
 */
#include "tests/games/backgammon/BVNardiFixture.h"

#include "core/BVMObject.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMBoardMove.h"
#include "game/board/BVMShashka.h"

namespace BV::Test::Nardi {

int32_t NardiTest::logCount(const std::string& text)
{
    auto& log = client.m_rt.runtime().log();
    std::lock_guard guard(log.lock);
    int32_t n = 0;
    // Counts log entries, not occurrences: an entry holding the text twice adds one.
    for (const auto& e : log.archive)
        n += e.find(text) != std::string::npos ? 1 : 0;
    return n;
}

void NardiGameView::rollDices(int32_t d)
{
    calls.push_back("roll " + std::to_string(d));
    // Both start events go out from inside the call, before it returns. No stop event follows, so
    // a test ends the roll itself with die(false, id).
    if (rollStarts) {
        NardiTest::die(true, 1);
        NardiTest::die(true, 2);
    }
}

bool NardiTest::roundBegin(int32_t myColor, const std::string& board, std::vector<int32_t> order)
{
    std::string users = "<users>";
    for (int32_t uid : order)
        users += "<user id=\"" + std::to_string(uid) + "\">" + timer() + "<game color=\""
            + std::to_string(uid == kMe ? myColor : 3 - myColor) + "\"/></user>";
    // A failed push skips the wait and makes the result false.
    const bool ok = table->push("/round_begin", users + "</users><game state=\"round_run\"><board " + board + "/></game>")
        && through();
    // What the model's clears asked of the view before the round is of no test's concern.
    view().take();
    return ok;
}

bool NardiTest::offer(int32_t uid, const std::string& turnAttrs)
{
    return table->push("/turn_offer",
               "<user id=\"" + std::to_string(uid) + "\">" + timer() + "<turn " + turnAttrs + "/></user>")
        && through();
}

bool NardiTest::result(int32_t mover, const std::string& turnAttrs, std::vector<int32_t> order)
{
    std::string payload;
    for (int32_t uid : order) {
        payload += "<user id=\"" + std::to_string(uid) + "\">" + timer();
        // Every listed user gets a timer but only the mover gets a turn. A mover missing from the
        // order leaves the payload with no turn at all.
        if (uid == mover)
            payload += "<turn " + turnAttrs + "/>";
        payload += "</user>";
    }
    return table->push("/turn_make", payload) && through();
}

void NardiTest::die(bool start, int32_t id)
{
    auto sender = std::make_shared<Common::BVMObject>("BVMObject", id);
    sender->eventSend(start ? "BV_EVENT_ROLL_DICE_START" : "BV_EVENT_ROLL_DICE_STOP", sender);
}

std::vector<std::string> NardiTest::queue() const
{
    std::vector<std::string> out;
    // A step with no source or destination cell prints "?" on that side instead of dereferencing
    // null.
    for (const auto& s : board().steps())
        out.push_back((s->m_cellFrom ? std::to_string(s->m_cellFrom->id()) : std::string("?")) + "-"
            + (s->m_cellTo ? std::to_string(s->m_cellTo->id()) : std::string("?")));
    return out;
}

std::string NardiTest::checkers() const
{
    std::string out;
    for (int32_t i = 0; i < board().cellCount(); ++i) {
        const auto& list = board().cell(i)->shashkas();
        if (!list || list->empty())
            continue;
        int32_t whites = 0, blacks = 0;
        for (const auto& p : *list)
            (p->isWhite() ? whites : blacks) += 1;
        // The colours are written apart, so a cell holding both gives two entries, such as "3:1x1
        // 3:2x1".
        if (whites)
            out += (out.empty() ? "" : " ") + std::to_string(i) + ":1x" + std::to_string(whites);
        if (blacks)
            out += (out.empty() ? "" : " ") + std::to_string(i) + ":2x" + std::to_string(blacks);
    }
    return out;
}

std::string NardiTest::library() const
{
    std::string out;
    for (const auto& [key, ends] : board().m_pathesLibrary) {
        std::string list;
        for (int32_t e : ends) {
            // An end is marked "x" when m_dels has an entry under the key, a comma and that end.
            // With key "5", ends 3 and 1 and an entry "5,3", the text is "5>3x,1".
            const bool hit = board().m_dels.count(key + "," + std::to_string(e)) > 0;
            list += (list.empty() ? "" : ",") + std::to_string(e) + (hit ? "x" : "");
        }
        out += (out.empty() ? "" : " ") + key + ">" + list;
    }
    return out;
}

} // namespace BV::Test::Nardi
