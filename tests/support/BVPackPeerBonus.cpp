/*
 * Answers the JSON paths of a word game and a wheel from one State that the handlers share under a
 * mutex. A word accepted by the turn path joins the tries, which the info path then returns, and
 * the winning word adds a reward naming the wheel's paths. withActivities() puts offers with the
 * same paths into a bank list, and bodies() reads back what was posted.
 */
#include "tests/support/BVPackPeerBonus.h"

#include "core/BVText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

namespace BV::Test {

using nlohmann::json;

struct BVBonusPeer::State {
    std::mutex mutex;
    BVBonusScript script;
    // Grows with each accepted word and is never cleared, so another round on the same object
    // starts with the earlier tries.
    json tries = json::array();
};

namespace {

// Splits by code point, not by byte, because marks are given per letter: "шапка" is 10 bytes but 5
// letters. decodeNext moves pos on, which is what ends the loop.
std::vector<std::string> letters(const std::string& word)
{
    std::vector<std::string> out;
    for (size_t pos = 0; pos < word.size();) {
        std::string l;
        Common::BVText::appendUtf8(l, Common::BVText::decodeNext(word, pos));
        out.push_back(l);
    }
    return out;
}

BVPeer::Answer jsonAnswer(const json& body)
{
    auto a = BVPeer::Answer::of(200, body.dump());
    a.headers.push_back({"Content-Type", "application/json"});
    return a;
}

} // namespace

BVBonusPeer::BVBonusPeer(BVPeer& peer, BVBonusScript script) : m_peer(peer), m_state(std::make_shared<State>())
{
    m_state->script = std::move(script);
    // The handlers share ownership of the state, so they can still answer after the BVBonusPeer
    // itself is gone.
    auto state = m_state;
    // True means reject; on false, body holds the parsed object. Parsing with exceptions off turns
    // bad JSON into a discarded value, which then fails is_object().
    auto refuse = [](const BVPeer::Request& r, json& body) {
        if (r.method != "POST")
            return true;
        body = json::parse(r.body, nullptr, false);
        return !body.is_object() || !body.contains("key") || !body.contains("activity_id");
    };
    peer.handle(lettersInfo, [state, refuse](const BVPeer::Request& r) {
        json body;
        if (refuse(r, body))
            return BVPeer::Answer::of(400, "");
        std::lock_guard lock(state->mutex);
        return jsonAnswer({{"result", "ok"}, {"mini_game_id", "game%201"}, {"data", state->tries}});
    });
    peer.handle(lettersTurn, [state, refuse](const BVPeer::Request& r) {
        json body;
        if (refuse(r, body) || !body.contains("data") || !body["data"].contains("word"))
            return BVPeer::Answer::of(400, "");
        std::lock_guard lock(state->mutex);
        const std::string word = body["data"]["word"].get<std::string>();
        const auto& dict = state->script.dictionary;
        // An unknown word gets status 200 with game_error and is not added to the tries. The
        // comparison is byte for byte, so case matters.
        if (std::find(dict.begin(), dict.end(), word) == dict.end())
            return jsonAnswer({{"result", "game_error"}});
        auto tried = letters(word), secret = letters(state->script.secret);
        json marks = json::array();
        for (size_t i = 0; i < tried.size(); ++i) {
            // Against "шапка", the try "палка" gives п in the word only, л neither, and а, к, а in
            // place. Repeats are not counted: both к of "казак" are marked as in the word, though
            // the secret has one.
            const bool inWord = std::find(secret.begin(), secret.end(), tried[i]) != secret.end();
            const bool inPlace = i < secret.size() && secret[i] == tried[i];
            marks.push_back({inWord, inPlace});
        }
        const bool same = word == state->script.secret;
        state->tries.push_back({{"word", word}, {"letters", marks}, {"same", same}});
        json answer = {{"result", "ok"}, {"data", state->tries}};
        // Only the answer to a winning turn carries the reward; lettersInfo returns the tries
        // without it.
        if (same)
            answer["reward"] = {{"activity_id", "9"},
                                {"action_type", "minigame"},
                                {"url", state->script.rewardScreen},
                                {"api",
                                 {{"domain", "cgi"}, {"path_info", wheelInfo}, {"path_turn", wheelTurn}, {"path_end", wheelEnd}}}};
        return jsonAnswer(answer);
    });
    peer.handle(wheelInfo, [state, refuse](const BVPeer::Request& r) {
        json body;
        if (refuse(r, body))
            return BVPeer::Answer::of(400, "");
        std::lock_guard lock(state->mutex);
        // The sector count goes out as text, "8" by default, while the turn's win_position is a
        // number.
        return jsonAnswer({{"result", "ok"},
                           {"mini_game_id", "wheel%201"},
                           {"data", {{"sectors", std::to_string(state->script.sectors.size())}, {"wheel", state->script.sectors}}}});
    });
    peer.handle(wheelTurn, [state, refuse](const BVPeer::Request& r) {
        json body;
        if (refuse(r, body) || !body.contains("mini_game_id"))
            return BVPeer::Answer::of(400, "");
        std::lock_guard lock(state->mutex);
        return jsonAnswer({{"result", "ok"}, {"data", {{"win_position", state->script.winPosition}}}});
    });
    peer.handle(wheelEnd, [state, refuse](const BVPeer::Request& r) {
        json body;
        if (refuse(r, body))
            return BVPeer::Answer::of(400, "");
        return jsonAnswer({{"result", "ok"}});
    });
}

std::vector<std::string> BVBonusPeer::bodies(const std::string& path) const
{
    std::vector<std::string> out;
    for (const auto& r : m_peer.requests())
        if (r.path == path)
            out.push_back(r.body);
    return out;
}

std::string BVBonusPeer::withActivities(const std::string& list)
{
    const std::string offers =
        std::string("<activity activity_id=\"21\" active=\"1\" progress_total=\"1\" progress_current=\"0\"") +
        " action_type=\"minigame\" url=\"BVSLetters\" lifetime_left=\"86400\" title=\"Word%20game\"" +
        " desc=\"Guess%20the%20five-letter%20word\" amount=\"0\"><api domain=\"cgi\" path_info=\"" + lettersInfo +
        "\" path_turn=\"" + lettersTurn + "\"/></activity>" +
        "<activity activity_id=\"22\" active=\"1\" progress_total=\"1\" progress_current=\"0\"" +
        " action_type=\"minigame\" url=\"BVSWheel\" lifetime_left=\"86400\" title=\"Wheel%20of%20fortune\"" +
        " desc=\"Spin%20the%20wheel\" amount=\"0\"><api domain=\"cgi\" path_info=\"" + wheelInfo +
        "\" path_turn=\"" + wheelTurn + "\" path_end=\"" + wheelEnd + "\"/></activity>";
    const std::string open = "<list>";
    std::string out = list;
    // The offers go right after the first opening list tag, ahead of the existing entries. A text
    // without that exact tag comes back unchanged.
    if (auto at = out.find(open); at != std::string::npos)
        out.insert(at + open.size(), offers);
    return out;
}

} // namespace BV::Test
