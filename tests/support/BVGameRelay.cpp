/*
 * Plays the server's side of one table that merely passes messages between its players and rules
 * nothing itself. A request enters through `request`, which checks the path, parses the element
 * and hands it to the handler for its suffix. The handler answers with a Reply: an error code,
 * inner text for the requester, or pushes addressed to users, which the caller has to deliver.
 * Seats, the last snapshot, the open vote and the users who left the deal are kept between
 * requests, so the order of requests decides the answers.
 */
#include "tests/support/BVGameRelay.h"

#include "core/BVData.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace BV::Test {

using Common::BVData;
using Common::BVDataPtr;

namespace {

std::string lower(std::string s)
{
    // The cast matters: `std::tolower` is undefined for a negative char, which a byte above 127
    // may be.
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives the inside of an element without its own tag, so that `game` and `save` can wrap it in a
// fresh "data". A null node gives an empty string, which both refuse as a bad request.
std::string childrenText(const BVDataPtr& node)
{
    std::string out;
    for (int32_t i = 0; node && i < node->nodeCount(); ++i)
        out += node->node(i)->toString();
    return out;
}

const char* const kSuffixes[] = {"/game", "/save", "/load", "/random", "/shuffle", "/voting_request",
                                 "/voting_accept", "/voting_decline", "/voting_drop"};

} // namespace

BVGameRelay::BVGameRelay(std::string tablePath, uint32_t seed, bool latestServer)
    : m_path(std::move(tablePath)), m_latest(latestServer), m_rng(seed)
{
}

// A user holds one place at most, so the old one is given up first. Whoever sat on `place` before
// is replaced.
void BVGameRelay::seat(int32_t user, int32_t place)
{
    unseat(user);
    m_places[place] = user;
}

void BVGameRelay::unseat(int32_t user)
{
    // `erase` already returns the next element, hence the loop has no step of its own.
    for (auto it = m_places.begin(); it != m_places.end();)
        it = it->second == user ? m_places.erase(it) : std::next(it);
}

std::vector<int32_t> BVGameRelay::users() const
{
    std::vector<int32_t> out;
    for (const auto& [place, user] : m_places)
        out.push_back(user);
    return out;
}

bool BVGameRelay::seated(int32_t user) const
{
    return std::any_of(m_places.begin(), m_places.end(), [&](const auto& p) { return p.second == user; });
}

// The whole suffix must match, not just the prefix: for a table path "/t/1", the path "/t/12/game"
// leaves "2/game", which is not in the list.
bool BVGameRelay::isRelayPath(const std::string& path) const
{
    if (path.size() <= m_path.size() || path.compare(0, m_path.size(), m_path) != 0)
        return false;
    const std::string suffix = path.substr(m_path.size());
    return std::find(std::begin(kSuffixes), std::end(kSuffixes), suffix) != std::end(kSuffixes);
}

std::vector<BVGameRelay::Push> BVGameRelay::toAll(const std::string& suffix, const std::string& payload) const
{
    std::vector<Push> out;
    for (int32_t user : users())
        out.push_back({user, m_path + suffix, payload});
    return out;
}

std::vector<BVGameRelay::Push> BVGameRelay::toOthers(int32_t from, const std::string& suffix,
                                                     const std::string& payload) const
{
    std::vector<Push> out;
    for (int32_t user : users())
        if (user != from)
            out.push_back({user, m_path + suffix, payload});
    return out;
}

BVGameRelay::Reply BVGameRelay::request(int32_t user, const std::string& path, const std::string& element)
{
    ++m_requests;
    if (!isRelayPath(path))
        return {kBadRequest, {}, {}};
    const std::string suffix = path.substr(m_path.size());
    auto doc = BVData::bvDataFromString(element);
    BVDataPtr data = doc ? doc->node("data") : nullptr;
    // Votes pass on the "data" element with its tag and attributes, whereas packets and snapshots
    // take its children alone.
    const std::string dataText = data ? data->toString() : std::string();

    // Handled before the seat check, so a user without a place may send packets too.
    if (suffix == "/game") {
        std::optional<int32_t> target;
        if (data && data->isAttr("id"))
            target = data->attrInt("id");
        return game(user, childrenText(data), target);
    }
    // Everything else is a player's business.
    if (!seated(user))
        return {kNotSeated, {}, {}};
    if (suffix == "/save")
        return save(childrenText(data));
    if (suffix == "/load") {
        Reply r;
        r.inner = stored();
        return r;
    }
    if (suffix == "/shuffle")
        m_left.clear(); // a new deal: everybody plays again
    if (suffix == "/random" || suffix == "/shuffle")
        return numbers(suffix, data ? data->attrInt("size") : 0, data ? data->attrInt("max") : 0);
    if (suffix == "/voting_request")
        return voteRequest(user, data ? lower(data->attrStr("subject").value_or("")) : std::string(), dataText);
    if (suffix == "/voting_accept" || suffix == "/voting_decline")
        return voteAnswer(user, suffix == "/voting_accept");
    // `isRelayPath` let through listed suffixes only, so "/voting_drop" is what remains. A suffix
    // added to the list without a branch above would end here as well.
    return voteDrop(user);
}

BVGameRelay::Reply BVGameRelay::game(int32_t, const std::string& packet, std::optional<int32_t> target)
{
    Reply r;
    if (packet.empty()) {
        r.error = kBadRequest;
        return r;
    }
    ++m_packets;
    const std::string payload = "<data>" + packet + "</data>";
    // A packet with a target goes to that user alone, seated or not; without one it goes to every
    // seated user, the sender included.
    if (target)
        r.pushes.push_back({*target, m_path + "/game", payload});
    else
        r.pushes = toAll("/game", payload);
    return r;
}

BVGameRelay::Reply BVGameRelay::save(const std::string& snapshot)
{
    Reply r;
    if (snapshot.empty()) {
        r.error = kBadRequest;
        return r;
    }
    m_snapshot = snapshot;
    ++m_snapshotId;
    // Players are told the new id only; the snapshot itself is fetched with "/load".
    r.pushes = toAll("/save", "<data id=\"" + std::to_string(m_snapshotId) + "\"/>");
    return r;
}

// Both kinds draw from the one seeded generator, so the same seed and the same order of requests
// repeat the same numbers. The array goes back to the requester alone.
BVGameRelay::Reply BVGameRelay::numbers(const std::string& suffix, int32_t size, int32_t max)
{
    Reply r;
    constexpr int32_t kMaxSize = 1024;
    // `max` below 1 would give the distribution an empty range; a shuffle does not use it.
    if (size < 1 || size > kMaxSize || (suffix == "/random" && max < 1)) {
        r.error = kBadRequest;
        return r;
    }
    std::vector<int32_t> values(static_cast<size_t>(size));
    if (suffix == "/shuffle") {
        // A shuffle is a permutation without repeats: size 3 may give "2,0,1". The random branch
        // draws each value from 0 to max - 1 and may repeat.
        std::iota(values.begin(), values.end(), 0);
        std::shuffle(values.begin(), values.end(), m_rng);
    } else {
        std::uniform_int_distribution<int32_t> pick(0, max - 1);
        for (auto& v : values)
            v = pick(m_rng);
    }
    std::string array;
    for (size_t i = 0; i < values.size(); ++i)
        array += (i ? "," : "") + std::to_string(values[i]);
    r.inner = "<data array=\"" + array + "\"/>";
    return r;
}

std::string BVGameRelay::stored() const
{
    if (m_snapshot.empty())
        return {};
    return "<data id=\"" + std::to_string(m_snapshotId) + "\">" + m_snapshot + "</data>";
}

std::optional<std::string> BVGameRelay::voteSubject() const
{
    if (!m_vote)
        return std::nullopt;
    return m_vote->subject;
}

// Must be called while a vote is open, as it reads `m_vote` unchecked.
std::string BVGameRelay::voteRequestPayload() const
{
    if (!m_latest)
        return m_vote->data;
    std::string votes;
    for (int32_t u : m_vote->accepted)
        votes += "<user id=\"" + std::to_string(u) + "\"/>";
    return "<user>" + m_vote->data + (votes.empty() ? std::string() : "<votes>" + votes + "</votes>") + "</user>";
}

// The request again for a seated user whose answer is still due; nothing for one who accepted or
// left the deal.
std::optional<BVGameRelay::Push> BVGameRelay::voteAwaiting(int32_t user) const
{
    if (!m_vote || !seated(user))
        return std::nullopt;
    const auto& acc = m_vote->accepted;
    if (std::find(acc.begin(), acc.end(), user) != acc.end() || std::find(m_left.begin(), m_left.end(), user) != m_left.end())
        return std::nullopt;
    return Push{user, m_path + "/voting_request", voteRequestPayload()};
}

BVGameRelay::Reply BVGameRelay::voteRequest(int32_t user, const std::string& subject, const std::string& dataText)
{
    Reply r;
    if (m_vote) {
        r.error = kVoteAlreadyOpen;
        return r;
    }
    if (subject.empty()) {
        r.error = kBadRequest;
        return r;
    }
    // The requester counts as the first to accept, and `voteAnswer` relies on that position.
    m_vote = Vote{subject, dataText, {user}};
    m_opened.emplace_back(user, subject);
    for (int32_t other : users())
        if (other != user)
            r.pushes.push_back({other, m_path + "/voting_request", voteRequestPayload()});
    if (users().size() <= 1) {
        // Nobody else to ask.
        m_vote.reset();
        auto close = toAll("/voting_close", "<data result=\"1\"/>");
        r.pushes.insert(r.pushes.end(), close.begin(), close.end());
    }
    return r;
}

BVGameRelay::Reply BVGameRelay::voteAnswer(int32_t user, bool accept)
{
    Reply r;
    if (!m_vote) {
        r.error = kBadRequest;
        return r;
    }
    const std::string who = "<user id=\"" + std::to_string(user) + "\"/>";
    r.pushes = toOthers(user, accept ? "/voting_accept" : "/voting_decline", who);
    // One decline ends the vote for everybody, with result 0.
    if (!accept) {
        m_vote.reset();
        auto close = toAll("/voting_close", "<data result=\"0\"/>");
        r.pushes.insert(r.pushes.end(), close.begin(), close.end());
        return r;
    }
    auto& acc = m_vote->accepted;
    // A repeated accept must not list the user twice, as the list is also written into the
    // request's payload.
    if (std::find(acc.begin(), acc.end(), user) == acc.end())
        acc.push_back(user);
    const auto seatedUsers = users();
    // With users 1, 2 and 3 seated and 1 asking, the accept of 2 leaves the vote open and that of
    // 3 closes it. Those in `m_left` are not waited for.
    const bool all = std::all_of(seatedUsers.begin(), seatedUsers.end(), [&](int32_t u) {
        return std::find(acc.begin(), acc.end(), u) != acc.end() ||
               std::find(m_left.begin(), m_left.end(), u) != m_left.end();
    });
    if (all) {
        if (m_vote->subject == "voting_miss" || m_vote->subject == "miss")
            m_left.push_back(m_vote->accepted.front());
        m_vote.reset();
        auto close = toAll("/voting_close", "<data result=\"1\"/>");
        r.pushes.insert(r.pushes.end(), close.begin(), close.end());
    }
    return r;
}

// Any seated user may drop the vote, not just its requester. Everyone gets "/voting_drop", and no
// "/voting_close" follows.
BVGameRelay::Reply BVGameRelay::voteDrop(int32_t)
{
    Reply r;
    if (!m_vote) {
        r.error = kBadRequest;
        return r;
    }
    m_vote.reset();
    r.pushes = toAll("/voting_drop", "");
    return r;
}

} // namespace BV::Test
