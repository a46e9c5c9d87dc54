/*
 * Builds the server records of a scripted chess game and renders the client's board as text. The
 * senders wrap a user list in XML, push it through the table and then call through(), whose result
 * they return along with the push. The readers flatten the step queue, pieces and offered paths
 * into strings that a test can compare whole.
 */
#include "tests/games/chess/BVShahmatiFixture.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMBoardMove.h"
#include "game/board/BVMShashka.h"

#include <mutex>

namespace BV::Test::Shahmati {

int32_t ShahmatiTest::logCount(const std::string& text)
{
    auto& log = client.m_rt.runtime().log();
    // The lock is held for the whole scan; an entry holding the text twice still counts once.
    std::lock_guard guard(log.lock);
    int32_t n = 0;
    for (const auto& e : log.archive)
        n += e.find(text) != std::string::npos ? 1 : 0;
    return n;
}

bool ShahmatiTest::roundBegin(int32_t myColor, const std::string& set, std::vector<int32_t> order)
{
    std::string users = "<users>";
    // Colours are 1 and 2, so 3 - myColor gives the other side: 3 - 1 = 2.
    for (int32_t uid : order)
        users += "<user id=\"" + std::to_string(uid) + "\">" + timer() + "<game color=\"" +
                 std::to_string(uid == kMe ? myColor : 3 - myColor) + "\"/></user>";
    return table->push("/round_begin",
                       users + "</users><game state=\"round_run\"><board set=\"" + set + "\"/></game>") &&
           through();
}

bool ShahmatiTest::offer(int32_t uid, const std::string& turns)
{
    return table->push("/turn_offer", "<user id=\"" + std::to_string(uid) + "\">" + timer() + turns + "</user>") &&
           through();
}

bool ShahmatiTest::report(int32_t mover, const std::string& turnAttrs, std::vector<int32_t> order)
{
    std::string payload;
    // Only the mover's entry carries the turn, so a mover absent from the order yields a report
    // without one.
    for (int32_t uid : order) {
        payload += "<user id=\"" + std::to_string(uid) + "\">" + timer();
        if (uid == mover)
            payload += "<turn " + turnAttrs + "/>";
        payload += "</user>";
    }
    return table->push("/turn_make", payload) && through();
}

void ShahmatiTest::runSteps()
{
    // The cap of 200 firings ends the loop even if a step never leaves the queue.
    for (int32_t i = 0; i < 200 && !board().steps().empty(); ++i)
        board().onTimer(nullptr);
}

std::vector<std::string> ShahmatiTest::queue() const
{
    auto cellText = [](const Game::Board::BVMBoardCellPtr& c) { return c ? std::to_string(c->id()) : std::string("?"); };
    std::vector<std::string> out;
    for (const auto& s : board().steps()) {
        // Steps of neither cast type fall through to "move"; a null cell prints as "?".
        if (auto change = std::dynamic_pointer_cast<BVMShahmataChange>(s))
            out.push_back("change " + cellText(change->m_cell) + "=" + std::to_string(change->m_newFigureType));
        else if (auto del = std::dynamic_pointer_cast<Game::Board::BVMShashkaDel>(s))
            out.push_back("del " + cellText(del->m_cell));
        else
            out.push_back("move " + cellText(s->m_cellFrom) + "-" + cellText(s->m_cellTo));
    }
    return out;
}

std::string ShahmatiTest::pieces() const
{
    std::string out;
    // Empty cells are skipped; colour 2 with id 6 on cell 4 gives "4:26".
    for (int32_t i = 0; i < board().cellCount(); ++i)
        if (auto p = board().shashka(i))
            out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + std::to_string(p->color() * 10 + p->id());
    return out;
}

std::string ShahmatiTest::library() const
{
    std::string out;
    for (const auto& [key, ends] : board().m_pathesLibrary) {
        std::string list;
        for (int32_t e : ends) {
            list += (list.empty() ? "" : ",") + std::to_string(e);
            // Captures are keyed by path and destination: key "52" with end 45 looks up "52,45",
            // and a value of 45 prints "52>45x45".
            auto del = board().m_dels.find(key + "," + std::to_string(e));
            if (del != board().m_dels.end())
                list += "x" + std::to_string(del->second);
        }
        out += (out.empty() ? "" : " ") + key + ">" + list;
    }
    return out;
}

} // namespace BV::Test::Shahmati
