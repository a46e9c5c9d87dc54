// The compact descriptions "desc" and "desc2" of the room list.
#include "core/BVCommon.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"

namespace BV::Models {

using Common::BVCommon;

namespace {

// Turns one semicolon-separated text into the state of a table, by field position. Both entry
// points check the field count first and leave the table as it was when the text is too short.
// They then read waiters and places, rebuild the players, read the terms, and apply ratings and
// rates last. That order matters, because ratings and rates carry no user ids and are matched to
// m_players by index. The second form also puts users on numbered places and takes their statuses
// from a separate text.
constexpr size_t kDescFields = 16;

// "uid[:...],status[,...]" entries joined by ";"; a user named twice keeps the first status.
std::map<int32_t, int32_t> statusesFrom(const std::string& users, bool& twice)
{
    // For "7:x,2;9,1;7,3" the map holds 7 with 2 and 9 with 1, and twice becomes true, since
    // emplace leaves an existing key alone. An entry without a comma is skipped and does not count
    // as a repeat.
    std::map<int32_t, int32_t> out;
    twice = false;
    for (const auto& entry : TableText::list(users, ';')) {
        auto parts = TableText::split(entry, ',');
        if (parts.size() < 2)
            continue;
        const int32_t uid = BVCommon::stringToInt(TableText::split(parts[0], ':')[0]);
        if (!out.emplace(uid, BVCommon::stringToInt(parts[1])).second)
            twice = true;
    }
    return out;
}

} // namespace

// Indexes 0 to 15 must exist; index 16, the custom settings, is optional and the callers test for
// it. The fields are overwritten even when the answer is false, so a caller has to return without
// using them.
bool BVMTable::descFields(const std::string& desc, std::vector<std::string>& fields, const char* form) const
{
    fields = TableText::split(desc, ';');
    if (fields.size() >= kDescFields)
        return true;
    logErr(std::string("table ") + std::to_string(id()) + ": \"" + form + "\" of " + std::to_string(fields.size()) +
           " fields refused, the table kept");
    return false;
}

// Entry i belongs to m_players[i], so the players must already stand in the order of the
// description. Empty pieces are kept: in "1500,,1400" the 1400 still goes to the player at index
// 2. The shorter of the two lists ends the loop, and a null statuses leaves the statuses alone.
void BVMTable::ratingsFrom(const std::string& field, const std::map<int32_t, int32_t>* statuses)
{
    if (field.empty())
        return;
    auto entries = TableText::split(field, ',');
    for (size_t i = 0; i < entries.size() && i < m_players.size(); ++i) {
        const auto& player = m_players[i];
        player->setOnline(true);
        player->setRating(BVCommon::stringToInt(entries[i]));
        if (statuses) {
            auto it = statuses->find(player->id());
            if (it != statuses->end())
                player->setStatus(it->second);
        }
    }
}

// Paired by index like the ratings. An entry marks its player online even when there is no stat
// for this game to take the rate.
void BVMTable::ratesFrom(const std::string& field)
{
    if (field.empty())
        return;
    auto entries = TableText::split(field, ',');
    for (size_t i = 0; i < entries.size() && i < m_players.size(); ++i) {
        const auto& player = m_players[i];
        player->setOnline(true);
        if (auto stat = player->stat(gameId()))
            stat->m_rate = BVCommon::stringToDouble(entries[i]);
    }
}

// Fields 4 to 12, the same in both descriptions: who left and who watches, then the terms.
void BVMTable::descTerms(const std::vector<std::string>& fields, int32_t players)
{
    // list() gives nothing for an empty field, where split() would give one empty piece and so add
    // a user parsed from no text.
    m_exiters.clear();
    for (const auto& uid : TableText::list(fields[4], ','))
        m_exiters.push_back(BVMUser::bvUser(BVCommon::stringToInt(uid)));
    m_watchers.clear();
    for (const auto& uid : TableText::list(fields[5], ','))
        watcherAdd(BVCommon::stringToInt(uid));
    placeFreeFromPlayers(players);
    m_bet = BVCommon::stringToInt(fields[6]);
    m_chipPrice = BVCommon::stringToInt(fields[7]);
    m_chipCount = BVCommon::stringToInt(fields[8]);
    m_private = BVCommon::stringToBool(fields[9]);
    m_observe = BVCommon::stringToBool(fields[10]);
    m_turnTime = BVCommon::stringToInt(fields[11]);
    m_gameTime = BVCommon::stringToInt(fields[12]);
}

void BVMTable::descCommon(const std::vector<std::string>& fields)
{
    m_waiters.clear();
    for (const auto& uid : TableText::list(fields[0], ','))
        waiterAdd(BVCommon::stringToInt(uid));
    // Places are made only while there are none: a later description with another count leaves the
    // existing seats, and a count below 1 makes none.
    const int32_t count = BVCommon::stringToInt(fields[1]);
    if (m_places.empty() && count >= 1)
        createPlaces(count);
}

void BVMTable::updateTableModelByStringData(const std::string& desc, const std::optional<std::string>& status)
{
    std::vector<std::string> fields;
    if (!descFields(desc, fields, "desc"))
        return;
    m_status = status.value_or("");
    descCommon(fields);
    const int32_t players = BVCommon::stringToInt(fields[2]);
    m_players.clear();
    for (const auto& uid : TableText::list(fields[3], ','))
        playerAdd(BVCommon::stringToInt(uid));
    descTerms(fields, players);
    ratingsFrom(fields[13], nullptr);
    ratesFrom(fields[15]);
    // Exactly sixteen fields reset the settings to those of an empty text, while a seventeenth
    // that is present but empty keeps the current ones.
    if (fields.size() == kDescFields)
        m_expandCustom = m_convention->expandCustomFieldTableList(std::string());
    else if (!fields[16].empty())
        m_expandCustom = m_convention->expandCustomFieldTableList(fields[16]);
}

void BVMTable::updateTableModelByStringData2(const std::string& desc2, const std::optional<std::string>& status,
                                             const std::string& users)
{
    std::vector<std::string> fields;
    if (!descFields(desc2, fields, "desc2"))
        return;
    bool twice = false;
    const auto statuses = statusesFrom(users, twice);
    if (twice)
        logErr("table " + std::to_string(id()) + ": a user named twice in the status list, the first status kept");
    m_status = status.value_or("");
    descCommon(fields);
    const int32_t players = BVCommon::stringToInt(fields[2]);
    m_players.clear();
    // Seats are emptied before the new seating, or a user no longer named would stay on the old
    // place.
    for (const auto& seat : m_places)
        seat->m_user = nullptr;
    // "1,2=77:=88:99" seats 77 on places 1 and 2, and adds 88 and 99 as players without a place.
    // Place numbers below 1 are skipped.
    for (const auto& entry : TableText::list(fields[3], ':')) {
        auto parts = TableText::split(entry, '=');
        if (parts.size() == 2 && !parts[0].empty()) {
            const int32_t uid = BVCommon::stringToInt(parts[1]);
            for (const auto& pid : TableText::list(parts[0], ',')) {
                const int32_t place = BVCommon::stringToInt(pid);
                if (place >= 1)
                    seatFromWire(uid, place, "desc2");
            }
        } else {
            playerAdd(BVCommon::stringToInt(parts.size() == 2 ? parts[1] : parts[0]));
        }
    }
    descTerms(fields, players);
    ratingsFrom(fields[13], &statuses);
    ratesFrom(fields[15]);
    // Here a missing field and an empty one are treated alike: the expanded settings follow the
    // empty text, and only m_customs2 keeps its value.
    const std::string custom = fields.size() > kDescFields ? fields[16] : std::string();
    customsFrom(custom, custom.empty());
}

} // namespace BV::Models
