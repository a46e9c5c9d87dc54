#pragma once
// The rules the profile contents share, as plain functions of their values: the texts of the
// profile page and of the statistics and history rows, the per-opponent totals summed from the
// history, the order of the statistics games, the play-together rule, the relation buttons and
// actions, and the checks on the builder token and the account-deletion address.

#include "core/BVData.h"
#include "model/users/BVMUserHistory.h"
#include "model/users/BVMUserStat.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BV::Social::Profiles {

// What the build knows about games, given by the application (the profiles sit below it).
struct BVProfileGames {
    std::function<bool(int32_t gameId)> supported;          // played by the running build target
    std::function<std::string(int32_t gameId)> handle;      // "" when unknown
    std::function<int32_t(const std::string& handle)> id;   // 0 when unknown
    std::function<bool(const std::string& handle)> included; // the build includes the game
    std::function<bool(const std::string& handle)> tunnel;   // a slot machine
};

class BVProfileRules {
public:
    // ---- Profile page
    // The nick as shown and saved: every "#" removed.
    static std::string nickShown(const std::string& nick);
    // "Level 5 (40% of Level 6)" with l1 = "Level ", l2 = " of Level ".
    static std::string levelText(const std::string& l1, int32_t level, int32_t progress, const std::string& l2,
                                 int32_t next);
    // The registration date: the first word of the date-time, after `prefix` and a blank unless short.
    static std::string registerText(const std::string& prefix, const std::string& dateTime, bool shortForm);
    // The gender stepped by the gender button: 1 -> 2 -> 3 -> 1, anything else to 1.
    static int32_t nextGender(int32_t gender);

    // ---- Statistics and history rows (invariant number text)
    // Alpha of a row's own background: rows 1, 3, 5... tinted.
    static float rowAlpha(int32_t index);
    // The game's result win - bet: "<b>+90</b>", "+0", "-100".
    static std::string profitText(int32_t bet, int32_t win);
    // A rating with two decimals.
    static std::string rateText(double rate);
    // The rating change after - before: "<b>+2.25</b>", "+0.00", "-1.50".
    static std::string rateChangeText(double before, double after);
    // One decimal ("0.0").
    static std::string oneDecimal(double value);
    // Truncated toward zero as a whole number.
    static std::string whole(double value);
    // The players of a game separated by ", ", the winners' nicks in bold; nicks are escaped
    // first so that a nick never adds markup of its own.
    struct Player {
        std::string nick;
        bool winner = false;
    };
    static std::string playersText(const std::vector<Player>& players);
    // What a plain label shows of a marked-up text: the text without its tags, entities read,
    // and whether any of it was bold (the label draws that part's emphasis as its colour).
    struct Shown {
        std::string text;
        bool bold = false;
    };
    static Shown shown(const std::string& markup);
    // The markup characters of the rich-text label written as entities.
    static std::string escapeMarkup(const std::string& text);

    // ---- Statistics and history lists
    // Game ids by games played (win + draw + lose), most first; equal counts keep their order.
    static std::vector<int32_t> orderedGames(const std::map<int32_t, Models::BVMUserStatPtr>& stats);
    // The games of `history` that `keep` passes, summed per opponent other than `shownId`
    // (result 1 a win, 2 a draw, anything else a loss; money win - bet; rating after - before),
    // ordered by money, most first.
    static std::vector<Models::BVMUserHistoryAltPtr>
    byOpponent(const Models::BVMUserHistory& history, int32_t shownId,
               const std::function<bool(const Models::BVMUserGame&)>& keep);
    // The index to preselect: the last option whose handle is `roomHandle`, else 0.
    static int32_t preselect(const std::vector<std::string>& optionHandles, const std::string& roomHandle);

    // ---- Another user
    // A location "handle.room.table" is playable when it has three parts, a table part of two
    // characters or more, no game is open, and the handle is an included game, not a slot machine.
    static bool playable(const std::string& location, bool gameOpen, const BVProfileGames& games);

    struct RelationButtons {
        bool relationOn = false; // friend, enemy and complaint interactable
        bool removeOn = false, messageOn = false;
        bool banOn = false, banShown = false, unbanOn = false, unbanShown = false;
        bool friendActive = false, enemyActive = false;
    };
    static RelationButtons relationButtons(int32_t relation, bool ignored);

    // The contact message a relation button sends: its type and the relation it carries.
    struct RelationAction {
        int32_t type = 0;
        int32_t relation = 0;
    };
    static RelationAction friendAction(int32_t relation);
    static RelationAction enemyAction(int32_t relation);

    // ---- Avatar builder and account deletion
    // The token of a builder-token answer: root "ok" with a non-empty "token", else none.
    static std::optional<std::string> builderToken(const Common::BVDataPtr& answer);
    // The deletion request's address: the setting (https, path ending in "/delete/") with
    // "?key=" and the key; none for any other setting.
    static std::optional<std::string> deletionUrl(const std::string& pathDelete, const std::string& key);
    // An address as written to the log: without its query.
    static std::string withoutQuery(const std::string& url);
};

} // namespace BV::Social::Profiles
