/*
 * Runs the wheel game as a chain of three requests: the info reply fills the sector texts and
 * enables the button, the turn reply names the winning sector and starts the spin, and the spin's
 * last frame sends the end report. All three go through post(), which routes each answer to its
 * handler. Replies are checked before they change the game's state, since the winning position
 * later indexes m_labels.
 */
#include "news/games/BVWheelPlay.h"

#include "core/BVCommon.h"
#include "news/games/BVBonusRules.h"
#include "platform/net/BVUrl.h"
#include "session/BVSession.h"

#include <nlohmann/json.hpp>

namespace BV::Modules::Bonus {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A missing offer or an unlisted name gives an empty path rather than an error.
std::string path(const std::shared_ptr<Models::BVMBuy>& buy, const char* name)
{
    if (!buy)
        return {};
    auto it = buy->m_api.find(name);
    return it == buy->m_api.end() ? std::string() : it->second;
}

// Parsing runs with exceptions off. Empty text, malformed JSON and valid JSON that is not an
// object all become null, so callers need a single is_object() test.
json parsed(const std::string& body)
{
    if (body.empty())
        return json();
    json j = json::parse(body, nullptr, false);
    return j.is_object() ? j : json();
}

bool resultOk(const json& o)
{
    auto it = o.find("result");
    return it != o.end() && it->is_string() && it->get<std::string>() == "ok";
}

} // namespace

// The label list and the wheel both raise the count to at least 1, so they have equal sizes and
// any sector of the wheel is a valid label index.
BVWheelPlay::BVWheelPlay(std::weak_ptr<BVSession> session, std::shared_ptr<Models::BVMBuy> buy, int32_t sectors)
    : BVObject("BVSWheel"),
      m_session(std::move(session)),
      m_buy(std::move(buy)),
      m_pathInfo(path(m_buy, "path_info")),
      m_pathTurn(path(m_buy, "path_turn")),
      m_pathEnd(path(m_buy, "path_end")),
      m_labels(static_cast<size_t>(std::max(sectors, 1))),
      m_wheel(sectors)
{
}

std::string BVWheelPlay::body(bool withGame) const
{
    auto s = m_session.lock();
    // ordered_json writes members in the order they are added here; plain json would sort them by
    // name.
    ordered_json b;
    b["key"] = s ? s->key() : std::string();
    // The id travels as a string, "0" when there is no offer.
    b["activity_id"] = std::to_string(m_buy ? m_buy->m_bonusId : 0);
    if (withGame) {
        b["mini_game_id"] = m_gameId;
        b["data"] = ordered_json::object();
    }
    return b.dump();
}

bool BVWheelPlay::post(const std::string& url, const std::string& text, Reply reply)
{
    // The callback holds the game weakly, so a pending request does not keep it alive and a late
    // answer is dropped. self() must be owned by a shared pointer by now, so no request can go out
    // from the constructor.
    std::weak_ptr<BVWheelPlay> weak = std::static_pointer_cast<BVWheelPlay>(self());
    const bool sent = BVBonusRules::send(m_session.lock(), url, text, [weak, reply](const std::string& answer) {
        auto play = weak.lock();
        if (!play)
            return;
        if (reply == Reply::Info)
            play->onInfoSend(answer);
        else if (reply == Reply::Turn)
            play->onTurnSend(answer);
        else
            play->onEndSend(answer);
    });
    if (!sent) {
        logErr("bonus game request not sent to " + Platform::BVUrl::forLog(url));
        return false;
    }
    // Busy is announced only once the request was accepted; a refused one therefore leaves no wait
    // window without a reply to close it.
    if (m_changed && reply != Reply::End)
        m_changed(reply, true);
    return true;
}

bool BVWheelPlay::infoSend() { return post(m_pathInfo, body(false), Reply::Info); }
bool BVWheelPlay::turnSend() { return post(m_pathTurn, body(true), Reply::Turn); }
bool BVWheelPlay::endSend() { return post(m_pathEnd, body(true), Reply::End); }

void BVWheelPlay::onInfoSend(const std::string& text)
{
    const json reply = parsed(text);
    bool good = reply.is_object() && resultOk(reply);
    // Texts are gathered in a copy and moved in at the end, so a rejected reply leaves the shown
    // labels unchanged. With 6 sectors sent for a wheel of 8, the last two keep their earlier
    // text.
    std::vector<std::string> labels = m_labels;
    if (good) {
        auto data = reply.find("data");
        auto sectors = data != reply.end() && data->is_object() && data->contains("sectors")
                           ? BVBonusRules::integer((*data)["sectors"])
                           : std::nullopt;
        const json* wheel = sectors && data->contains("wheel") && (*data)["wheel"].is_array() ? &(*data)["wheel"] : nullptr;
        // Sector texts beyond what came, or beyond the wheel's sectors, index nothing.
        good = sectors && wheel && *sectors >= 0 && static_cast<size_t>(*sectors) <= wheel->size() &&
               static_cast<size_t>(*sectors) <= labels.size();
        for (int32_t i = 0; good && i < *sectors; ++i) {
            const auto& t = (*wheel)[static_cast<size_t>(i)];
            // An entry that is not a string is shown as its JSON text, so the number 100 becomes
            // "100".
            labels[static_cast<size_t>(i)] = t.is_string() ? t.get<std::string>() : t.dump();
        }
    }
    if (!good) {
        logMsg("Info Failed");
    } else {
        m_rotateEnabled = true;
        logMsg("Info Successful");
        auto id = reply.find("mini_game_id");
        m_gameId = Common::BVCommon::urlDecode(id != reply.end() && id->is_string() ? id->get<std::string>() : "");
        m_labels = std::move(labels);
    }
    if (m_changed)
        m_changed(Reply::Info, false);
}

bool BVWheelPlay::rotateWheel()
{
    if (!m_wheel.atZero()) {
        m_wheel.spin();
        return false;
    }
    // The angle is still 0 between the turn's reply and the first frame, so isSpinning() has to be
    // tested too. m_done covers a wheel that won sector 0 and rests at zero again.
    if (!m_rotateEnabled || m_wheel.isSpinning() || m_done)
        return false;
    // Switched off before the request goes, so a second press while the reply is pending sends
    // nothing.
    m_rotateEnabled = false;
    return turnSend();
}

void BVWheelPlay::onTurnSend(const std::string& text)
{
    const json reply = parsed(text);
    if (!reply.is_object()) {
        logMsg("Turn Failed");
    } else if (resultOk(reply)) {
        auto data = reply.find("data");
        auto win = data != reply.end() && data->is_object() && data->contains("win_position")
                       ? BVBonusRules::integer((*data)["win_position"])
                       : std::nullopt;
        // On a wheel of 8, positions 0 to 7 pass and 8 is refused.
        if (!win || *win < 0 || *win >= m_wheel.sectors()) {
            logErr("Turn Failed: no sector of the wheel won");
        } else {
            logMsg("Turn Successful");
            // Must be set before spin(), which works out the whole turn from it.
            m_wheel.m_win = *win;
            m_wheel.spin();
        }
    }
    if (m_changed)
        m_changed(Reply::Turn, false);
}

void BVWheelPlay::frame(float dt)
{
    // The wheel returns true on the finishing frame alone, so a spin is reported once.
    if (m_wheel.frame(dt))
        rotateWheelEnd();
}

void BVWheelPlay::rotateWheelEnd()
{
    // The flag and the text are set before the notice below, because the screen's repaint reads
    // both. The result is shown without waiting for the end request's answer.
    m_done = true;
    m_wonText = m_labels[static_cast<size_t>(m_wheel.m_win)];
    endSend();
    if (m_changed)
        m_changed(Reply::End, false);
}

// The answer is only logged; the screen already learned of the end in rotateWheelEnd().
void BVWheelPlay::onEndSend(const std::string& text)
{
    const json reply = parsed(text);
    if (!reply.is_object())
        logMsg("End Failed");
    else if (resultOk(reply))
        logMsg("End Successful");
}

} // namespace BV::Modules::Bonus
