/*
 * Carries the word game's talk with the server and applies the replies to the board. infoSend()
 * fetches the state of the game, replays earlier tries and stores the game id; turnSend() then
 * sends a word together with that id, so the info reply has to come first. Both go through post(),
 * which routes the reply to onInfoSend() or onTurnSend(). m_changed is called with true when a
 * request has gone out and with false when its reply has been handled, whether it succeeded or
 * not.
 */
#include "news/games/BVLettersPlay.h"

#include "core/BVCommon.h"
#include "core/BVText.h"
#include "core/BVTextCase.h"
#include "news/games/BVBonusRules.h"
#include "platform/net/BVUrl.h"
#include "session/BVSession.h"

#include <nlohmann/json.hpp>

namespace BV::Modules::Bonus {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A missing reward or a missing entry gives "".
std::string path(const std::shared_ptr<Models::BVMBuy>& buy, const char* name)
{
    if (!buy)
        return {};
    auto it = buy->m_api.find(name);
    return it == buy->m_api.end() ? std::string() : it->second;
}

json parsed(const std::string& body)
{
    if (body.empty())
        return json();
    // Parsing without exceptions: broken JSON comes back as a discarded value, which is no object
    // and so ends as null, like an empty body.
    json j = json::parse(body, nullptr, false);
    return j.is_object() ? j : json();
}

std::string textOf(const json& o, const char* name)
{
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The first five letters of a word, upper-cased; fewer when the word is shorter.
std::vector<std::string> firstLetters(const std::string& word)
{
    std::vector<std::string> out;
    for (size_t pos = 0; pos < word.size() && out.size() < BVLettersBoard::width;) {
        std::string letter;
        // decodeNext() moves pos on by one character, which is why the loop has no step of its
        // own. Upper case is needed to match the board's keyboard letters.
        Common::BVText::appendUtf8(letter, Common::BVTextCase::upper(Common::BVText::decodeNext(word, pos)));
        out.push_back(letter);
    }
    return out;
}

} // namespace

BVLettersPlay::BVLettersPlay(std::weak_ptr<BVSession> session, std::shared_ptr<Models::BVMBuy> buy)
    : BVObject("BVSLetters"),
      m_session(std::move(session)),
      m_buy(std::move(buy)),
      m_pathInfo(path(m_buy, "path_info")),
      m_pathTurn(path(m_buy, "path_turn")),
      m_pathEnd(path(m_buy, "path_end"))
{
}

std::string BVLettersPlay::infoBody() const
{
    auto s = m_session.lock();
    // Ordered JSON keeps the fields in the order they are added here; the plain json type would
    // sort them by name. The id goes out as text.
    ordered_json body;
    body["key"] = s ? s->key() : std::string();
    body["activity_id"] = std::to_string(m_buy ? m_buy->m_bonusId : 0);
    return body.dump();
}

std::string BVLettersPlay::turnBody(const std::string& word) const
{
    auto s = m_session.lock();
    ordered_json body;
    body["key"] = s ? s->key() : std::string();
    body["activity_id"] = std::to_string(m_buy ? m_buy->m_bonusId : 0);
    // Filled by onInfoSend(); empty until an info reply has been accepted.
    body["mini_game_id"] = m_gameId;
    body["data"] = ordered_json::object({{"word", word}});
    return body.dump();
}

bool BVLettersPlay::post(const std::string& url, const std::string& body, Reply reply)
{
    // The reply may come after this object is gone, so the callback holds it weakly and drops the
    // text in that case. self() needs a shared owner, so no request can be sent from the
    // constructor.
    std::weak_ptr<BVLettersPlay> weak = std::static_pointer_cast<BVLettersPlay>(self());
    const bool sent = BVBonusRules::send(m_session.lock(), url, body, [weak, reply](const std::string& text) {
        auto play = weak.lock();
        if (!play)
            return;
        if (reply == Reply::Info)
            play->onInfoSend(text);
        else
            play->onTurnSend(text);
    });
    if (!sent) {
        // A request that is not sent reports through the return value and the log; m_changed is
        // not called for it.
        logErr("bonus game request not sent to " + Platform::BVUrl::forLog(url));
        return false;
    }
    if (m_changed)
        m_changed(reply, true);
    return true;
}

bool BVLettersPlay::infoSend() { return post(m_pathInfo, infoBody(), Reply::Info); }

bool BVLettersPlay::turnSend(const std::string& word) { return post(m_pathTurn, turnBody(word), Reply::Turn); }

bool BVLettersPlay::pressCheck()
{
    const std::string word = m_board.pressCheck();
    // An empty word means the row is not ready, and nothing is sent.
    return !word.empty() && turnSend(word);
}

void BVLettersPlay::onInfoSend(const std::string& body)
{
    const json reply = parsed(body);
    if (!reply.is_object() || textOf(reply, "result") != "ok") {
        logMsg("Info Failed");
    } else {
        // The replay goes on a copy: a try that cannot be replayed fails the reply whole.
        BVLettersBoard board;
        bool good = true;
        auto data = reply.find("data");
        // With no data array there is nothing to replay, and the reply counts as good with an
        // empty board.
        if (data != reply.end() && data->is_array()) {
            for (const auto& t : *data) {
                auto letters = t.is_object() ? firstLetters(textOf(t, "word")) : std::vector<std::string>{};
                // Fewer than five letters would leave the row half filled, so such a try is
                // refused before it reaches the board.
                if (letters.size() < BVLettersBoard::width || !t.contains("letters")) {
                    good = false;
                    break;
                }
                for (const auto& l : letters)
                    board.pressLetter(l);
                // Colours the row just typed and moves to the next: after two good tries that did
                // not win, the board stands at turn 2, position 0.
                if (!board.checkArray(t["letters"])) {
                    good = false;
                    break;
                }
            }
        }
        if (!good) {
            logErr("Info Failed: a try cannot be replayed");
        } else {
            logMsg("Info Successful");
            m_gameId = Common::BVCommon::urlDecode(textOf(reply, "mini_game_id"));
            // Board, game id and secret are replaced together, after the whole replay has worked;
            // a bad reply leaves the old ones in place.
            m_board = board;
            m_secret = textOf(reply, "secret_data");
        }
    }
    if (m_changed)
        m_changed(Reply::Info, false);
}

void BVLettersPlay::onTurnSend(const std::string& body)
{
    const json reply = parsed(body);
    const std::string result = reply.is_object() ? textOf(reply, "result") : std::string();
    if (result == "ok") {
        auto data = reply.find("data");
        // The last entry of data is taken as the try just sent; earlier ones are not looked at.
        const json* last = data != reply.end() && data->is_array() && !data->empty() ? &data->back() : nullptr;
        // checkArray() stands last in the test because it changes the board; the checks before it
        // make the access to letters valid.
        if (!last || !last->is_object() || !last->contains("letters") || !m_board.checkArray((*last)["letters"])) {
            logErr("Turn Failed: no letters for this try");
        } else {
            logMsg("Turn Successful");
            auto same = last->find("same");
            // The reward is read when the server says the word is the same, not when the five
            // tiles happen to be correct.
            if (same != last->end() && same->is_boolean() && same->get<bool>()) {
                m_board.win();
                auto s = m_session.lock();
                auto reward = reply.find("reward");
                if (s && reward != reply.end() && reward->is_object())
                    m_reward = BVBonusRules::reward(*s, *reward);
                // Must follow win(), which sets its own header, and the reading of the reward,
                // which decides between the two texts.
                m_board.header(rewardIsGame() ? "letters.awardLetters" : "letters.winLetters");
            }
        }
    } else if (result == "game_error") {
        logMsg("No Such word");
        // The try is not used up: turn and letters stay, so the player can edit the row.
        m_board.noSuchWord();
        m_shake = true;
    } else {
        logMsg("Turn Failed");
    }
    if (m_changed)
        m_changed(Reply::Turn, false);
}

std::string BVLettersPlay::nextScreen() const
{
    if (!rewardIsGame())
        return {};
    // The name comes from the server's reply, so it is matched against the two known screens
    // before it is handed on for opening.
    if (!BVBonusRules::isBonusScreen(m_reward->m_url)) {
        logErr("reward screen is no bonus game: " + m_reward->m_url);
        return {};
    }
    return m_reward->m_url;
}

bool BVLettersPlay::takeShake()
{
    // Reading clears the flag, so one unknown word gives one shake.
    const bool shake = m_shake;
    m_shake = false;
    return shake;
}

} // namespace BV::Modules::Bonus
