#pragma once
// The scripted service's profile pages: per-game statistics, statistics against opponents and the
// game history of a few users (with the players at each table), a user's location, the
// avatar-builder token on the authentication host ("/v3_token.php", which insists on the
// session key) and the account deletion there (a GET with "?key="). State is shared between the
// io threads and the test behind one lock.

#include "tests/peer/BVPeer.h"
#include "tests/support/BVPackPeer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

struct BVProfilesScript {
    struct Game {
        int32_t gameId = 0, result = 0, bet = 0, win = 0; // bet and win in whole money
        double rateBefore = 0, rateAfter = 0;
        std::vector<int32_t> players; // the shown user among them
        std::string start = "2026-12-20 18:30:00";
    };
    struct Stat {
        int32_t gameId = 0, win = 0, draw = 0, lose = 0;
        double rate = 0;
    };
    struct Opponent {
        int32_t id = 0, gameId = 0, gameCount = 0, power = 0;
        double score = 0, scoreUser = 0;
        int64_t balance = 0;
    };

    std::mutex mutex;
    std::map<int32_t, std::vector<Stat>> stats;
    std::map<int32_t, std::vector<Opponent>> opponents;
    std::map<int32_t, std::vector<Game>> history;
    std::map<int32_t, std::string> locations; // "handle.room.table"
    std::string key;                          // the session key the authentication host insists on
    std::string tokenAnswer = "<ok token=\"b1d-t0k3n\"/>";
    std::string deleteAnswer = "<ok/>";
    std::vector<std::string> tokenBodies, deletions; // what came

    // The own account the profile load answers (avatar 0: a photograph of one's own); a save
    // takes what it sends, unless saveError refuses it.
    struct Account {
        std::string login = "player", password = "Pa55word!", nick = "Pl#ayer#One", birthday = "2000-01-01";
        int32_t gender = 1, language = 2, country = 7, avatar = 0, status = 1, rating = 250;
    } account;
    int32_t saveError = 0;
    std::vector<std::string> saves;  // the user elements of the saves, as they came
    std::vector<std::string> avatarUploads; // the avatar upload bodies
    bool failAvatarUploads = false;

    // For the owner and for `first`: two games against the other (won +300 / +12.5, lost -100 / -7),
    // one draw against `second` and one game of an id no build plays (9999); statistics in durak (98)
    // and in 9999; `first` at a durak table.
    static std::shared_ptr<BVProfilesScript> sample(int32_t owner, int32_t first = 501, int32_t second = 502);
};

// Answers the paths on the service (after serveUsers, whose plain answers these replace), and the
// token and deletion on `auth` (the service's authentication host unless another is given).
void serveProfiles(BVPackPeer& peer, const std::shared_ptr<BVProfilesScript>& script);
void serveProfilesAuth(BVPeer& auth, const std::shared_ptr<BVProfilesScript>& script);
// The own avatar on the image host: the upload ("/tools/avatarset.php", which insists on the key)
// and the pictures of the owner's photograph and of the drawn avatars (a 3 x 2 picture, one
// colour per pixel).
void serveProfilesImages(BVPeer& images, const std::shared_ptr<BVProfilesScript>& script, int32_t owner);
std::vector<uint8_t> profileAvatarPng();
// The local service's share: the sample for its user, the paths, the token and deletion on its
// authentication host.
std::shared_ptr<BVProfilesScript> serveProfilesOn(BVPackPeer& service, int32_t first, int32_t second);

} // namespace BV::Test
