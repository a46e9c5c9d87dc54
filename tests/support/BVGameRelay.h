#pragma once
// BVGameRelay: the server side of one client-ruled table, as the test peers play it. It
// relays game packets to every seat in one total order (the sender included), numbers and
// announces stored snapshots and hands out the latest, answers random numbers and shuffles
// from a seeded generator, and runs the table's votes: one open vote at a time (a second
// request is refused with 9011003), the request put to the other seats, every accept and
// decline announced, the vote closed with 1 once all seated players have accepted and with
// 0 at the first decline.
// It speaks in element texts and user ids only; the peer that owns it routes each push to
// the connection of its user. Not thread-safe: the owner serialises the calls.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace BV::Test {

class BVGameRelay {
public:
    static constexpr int32_t kVoteAlreadyOpen = 9011003;
    static constexpr int32_t kNotSeated = 9010001;
    static constexpr int32_t kBadRequest = 9011001;

    // A server command for one user: its path (the table's path + suffix) and its children.
    struct Push {
        int32_t user = 0;
        std::string path;
        std::string payload;
        bool operator==(const Push&) const = default;
    };
    // What a request gets: an error code or the answer's children, and the pushes it causes
    // (in the order the seats must see them).
    struct Reply {
        int32_t error = 0;
        std::string inner;
        std::vector<Push> pushes;
    };

    // `latestServer` chooses the vote request's layout (the request inside a "user" child
    // with the votes cast so far, or the command element itself).
    BVGameRelay(std::string tablePath, uint32_t seed, bool latestServer = true);

    const std::string& tablePath() const { return m_path; }
    void seat(int32_t user, int32_t place);
    void unseat(int32_t user);
    // Seated users in place order.
    std::vector<int32_t> users() const;
    bool isRelayPath(const std::string& path) const;

    // A request of `user` to the table's path + suffix; `element` is the request as received
    // (its "data" child carries the payload).
    Reply request(int32_t user, const std::string& path, const std::string& element);

    // ---- What the test reads
    bool voteOpen() const { return m_vote.has_value(); }
    std::optional<std::string> voteSubject() const;
    // The user whose request opened the vote, 0 when none is open.
    int32_t voteRequester() const { return m_vote ? m_vote->accepted.front() : 0; }
    // Every vote opened so far: its requester and subject, in order.
    const std::vector<std::pair<int32_t, std::string>>& opened() const { return m_opened; }
    // The request of the open vote as `user` is told it, while that seated user has not
    // answered it (a user who lost its connection is told it again when it comes back).
    std::optional<Push> voteAwaiting(int32_t user) const;
    int32_t snapshotId() const { return m_snapshotId; }
    const std::string& snapshot() const { return m_snapshot; }
    // The latest stored snapshot as a table's context and the "/load" answer carry it: inside
    // "data" with its id; empty before the first one.
    std::string stored() const;
    size_t packetCount() const { return m_packets; }
    // Every request so far, answered or refused.
    size_t requestCount() const { return m_requests; }

private:
    struct Vote {
        std::string subject;
        std::string data; // the request's data node as text
        std::vector<int32_t> accepted;
    };
    Reply game(int32_t user, const std::string& dataText, std::optional<int32_t> target);
    Reply save(const std::string& snapshot);
    Reply numbers(const std::string& suffix, int32_t size, int32_t max);
    Reply voteRequest(int32_t user, const std::string& subject, const std::string& dataText);
    Reply voteAnswer(int32_t user, bool accept);
    Reply voteDrop(int32_t user);
    std::vector<Push> toAll(const std::string& suffix, const std::string& payload) const;
    std::vector<Push> toOthers(int32_t user, const std::string& suffix, const std::string& payload) const;
    std::string voteRequestPayload() const;
    bool seated(int32_t user) const;

    std::string m_path;
    bool m_latest;
    std::mt19937 m_rng;
    std::map<int32_t, int32_t> m_places; // place -> user
    std::optional<Vote> m_vote;
    int32_t m_snapshotId = 0;
    std::string m_snapshot;
    size_t m_packets = 0;
    size_t m_requests = 0;
    std::vector<std::pair<int32_t, std::string>> m_opened;
    // Players who left the game by a miss vote: they take no part in its later votes.
    std::vector<int32_t> m_left;
};

} // namespace BV::Test
