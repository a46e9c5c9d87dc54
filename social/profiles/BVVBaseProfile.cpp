/*
 * Fills the statistics and history tabs of a user's profile on demand. Pressing a tab shows a wait
 * and queries m_user; the answers come back as events, whose handlers build rows from templates
 * and fill the filter dropdowns. Statistics take two queries in sequence, history takes one. A
 * dropdown press then rebuilds just its own list from data the user object already holds, without
 * a new query. m_user must be set before subscribeStatistics(), and the dropdown buttons before
 * bindDropdowns(), since both skip what is missing.
 */
#include "social/profiles/BVVBaseProfile.h"

#include "core/BVEvent.h"
#include "ui/screens/BVContextTextCode.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGameStat.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/profiles/BVVProfileCells.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <algorithm>

namespace BV::Social::Profiles {

namespace {

// Fetched anew for each use and may be null, so callers test the result.
std::shared_ptr<Views::BVVModalManager> modals()
{
    return Views::BVVModalManager::manager();
}

} // namespace

void BVVBaseProfile::text(const std::shared_ptr<Platform::BVLabel>& l, const std::string& v)
{
    if (l)
        l->setText(v);
}

// Tolerates a missing node, as a content need not have each tab, and leaves a node alone that is
// already in the wanted state.
void BVVBaseProfile::active(const Platform::BVNodePtr& n, bool on)
{
    if (n && n->activeSelf() != on)
        n->setActive(on);
}

void BVVBaseProfile::profileTabPress()
{
    active(profileTab, true);
    active(statTab, false);
    active(historyTab, false);
}

void BVVBaseProfile::statTabPress()
{
    active(profileTab, false);
    active(statTab, true);
    active(historyTab, false);
    // Queries only while no statistics answer has arrived; later presses just switch tabs and show
    // the rows already built. The wait goes up before the query, so even an answer that came at
    // once would find it and take it down.
    if (!m_isStat && m_user) {
        waitShow();
        m_user->queryStat();
    }
}

void BVVBaseProfile::historyTabPress()
{
    active(profileTab, false);
    active(statTab, false);
    active(historyTab, true);
    // Same scheme as statTabPress(), with m_isHistory set by onUserHistory().
    if (!m_isHistory && m_user) {
        waitShow();
        m_user->queryHistory();
    }
}

void BVVBaseProfile::close()
{
    if (auto l = m_layout.lock())
        l->waitHide();
}

void BVVBaseProfile::destroyContent()
{
    // The wait must come down here: once the events are unsigned, no answer can reach the handlers
    // that would hide it.
    close();
    eventUnsignAll();
}

void BVVBaseProfile::waitShow()
{
    // A content hosted in a modal shows its wait through the modal manager, any other through the
    // host's layout. If the manager or the layout is gone, no wait is shown.
    if (m_modal) {
        if (auto m = modals())
            m->modalWaitShow("wait.Waiting");
    } else if (auto l = m_layout.lock()) {
        l->waitShow("wait.Waiting");
    }
}

// Clears both kinds of wait whatever m_modal says. Modal waits are hidden one by one until none
// shows; a result of zero or less from modalWaitHide() also ends the loop, even if a wait is still
// reported.
void BVVBaseProfile::waitHideAll()
{
    if (auto l = m_layout.lock())
        l->waitHide();
    if (auto m = modals())
        while (m->isModalWaitShow() && m->modalWaitHide(true) > 0) {
        }
}

void BVVBaseProfile::showError(int64_t code)
{
    auto* nav = Views::BVNavigatorBase::navigator();
    if (!nav)
        return;
    // Code 0, the default, means no particular error: the error screen then opens without a
    // context.
    if (code)
        nav->gotoScene("BVSError", Views::BVContextCode::make(code));
    else
        nav->gotoScene("BVSError");
}

// Signs for the events of the user held at this moment. Assigning another m_user later does not
// move the subscriptions. They end with eventUnsignAll() in destroyContent().
void BVVBaseProfile::subscribeStatistics()
{
    if (!m_user)
        return;
    eventSign(m_user->eventStat(), &BVVBaseProfile::onUserStat);
    eventSign(m_user->eventGameStat(), &BVVBaseProfile::onUserGameStat);
    eventSign(m_user->eventHistory(), &BVVBaseProfile::onUserHistory);
}

void BVVBaseProfile::captions()
{
    text(statGameLabel, localizable("profile.game"));
    text(historyGameLabel, localizable("profile.game"));
    // The per-opponent lists head their first column with players, where the per-game lists have
    // the game.
    text(gameStatGameLabel, localizable("profile.players"));
    text(historyAltGameLabel, localizable("profile.players"));
    text(historyDateLabel, localizable("profile.date"));
    text(historyTimeLabel, localizable("profile.time"));
    text(historyBetLabel, localizable("profile.bet"));
    text(historyRateLabel, localizable("profile.rate"));
    text(historyAltEmptyLabel, "");
    // Each of the four lists has its own pair of switch buttons, so both captions are set four
    // times.
    for (const auto& l : {statGameStatButton, gameStatStatButton, historyGameGameButton, historyAltGameButton})
        text(l, localizable("profile.tab_history_button"));
    for (const auto& l : {statGameGameButton, gameStatGameButton, historyGameAltButton, historyAltAltButton})
        text(l, localizable("profile.tab_alt_history_button"));
}

// Makes each dropdown button step through its options. Call it once, after the buttons are
// assigned: each call adds another listener, and with two of them one press would advance two
// options.
void BVVBaseProfile::bindDropdowns()
{
    std::weak_ptr<BVVObject*> guard = token();
    auto bind = [guard](Dropdown& d, void (BVVBaseProfile::*change)(int32_t)) {
        if (!d.button)
            return;
        Dropdown* dp = &d; // a member of the content, which the guard outlives never
        d.button->onClick.add([guard, dp, change] {
            // The guard is tested before dp is touched, because dp points into this object and is
            // valid only while the object lives. With no options the press is ignored, which also
            // keeps the modulo below from dividing by zero.
            auto g = guard.lock();
            if (!g || !*g || dp->options.empty())
                return;
            auto* self = static_cast<BVVBaseProfile*>(*g);
            // Wraps at the end: with 3 options and 2 selected, (2 + 1) % 3 gives 0, the first
            // option again.
            const int32_t next = (dp->selected + 1) % static_cast<int32_t>(dp->options.size());
            self->select(*dp, next);
            (self->*change)(next);
        });
    };
    bind(statDropdown, &BVVBaseProfile::onStatChange);
    bind(gameStatDropdown, &BVVBaseProfile::onGameStatChange);
    bind(historyDropdown, &BVVBaseProfile::onHistoryChange);
    bind(historyAltDropdown, &BVVBaseProfile::onHistoryAltChange);
}

template <class Cell>
std::shared_ptr<Cell> BVVBaseProfile::makeRow(const std::vector<Platform::BVTemplatePtr>& templates,
                                              const Platform::BVNodePtr& place, int32_t k)
{
    if (templates.empty() || !place)
        return nullptr;
    // k starts at 1, so with two templates the rows use indexes 1, 0, 1, 0 and so on, which
    // alternates their look. The modulo keeps any positive k in range.
    const auto& t = templates[static_cast<size_t>(k) % templates.size()];
    auto n = t ? t->build() : nullptr;
    auto cell = n ? n->component<Cell>() : nullptr;
    if (!cell) {
        logErr("row template makes no row");
        return nullptr;
    }
    // Attached only after the cell was found, so a template without the right component leaves
    // nothing under the place.
    place->addChild(n);
    return cell;
}

template <class Cell>
void BVVBaseProfile::destroyRows(std::vector<std::shared_ptr<Cell>>& rows)
{
    // At once, so a rebuilt list never shows old and new rows together.
    for (auto& r : rows)
        if (auto n = r ? r->node() : nullptr) {
            // Hidden and detached before destroy(), so the row has left the list before the new
            // ones are added.
            n->setActive(false);
            n->setParent(nullptr);
            n->destroy();
        }
    rows.clear();
}

void BVVBaseProfile::showStatus(const std::shared_ptr<Platform::BVLabel>& label,
                                const std::shared_ptr<Platform::BVImageGraphic>& icon) const
{
    if (!m_user)
        return;
    text(label, m_user->statusName());
    if (!icon)
        return;
    // The first matching status wins, so the order of the tests matters if a user answers yes to
    // more than one.
    const char* name = m_user->isStatusOrdinary()     ? "table_icon_status_ordinary"
                       : m_user->isStatusClub()       ? "table_icon_status_club"
                       : m_user->isStatusVip()        ? "table_icon_status_vip"
                       : m_user->isStatusPriveledge() ? "table_icon_status_priviledge"
                       : m_user->isStatusGold()       ? "table_icon_status_vip_gold"
                       : m_user->isStatusPlatinum()   ? "table_icon_status_vip_platinum"
                                                      : nullptr;
    icon->setSprite(name ? Views::BVVSpriteStorage::sprite("statusTable", name) : nullptr);
    // Without a known status the sprite is cleared and alpha is 0, so the icon stays in place but
    // is invisible. White at full alpha shows the sprite in its own colours.
    icon->setColor(name ? Platform::BVColor{1, 1, 1, 1} : Platform::BVColor{1, 1, 1, 0});
}

// Needs m_user set. Without a place or templates it returns before touching the existing cells or
// the `none` label.
void BVVBaseProfile::showAchieves(const Platform::BVNodePtr& place,
                                  const std::vector<Platform::BVTemplatePtr>& templates,
                                  std::vector<std::shared_ptr<BVVAchievesCell>>& cells,
                                  const std::shared_ptr<Platform::BVLabel>& none)
{
    if (!place || templates.empty())
        return;
    destroyRows(cells);
    int32_t k = 0;
    for (const auto& stat : m_user->awardStats()) {
        // Only game ids from 1 up are checked against the supported games; achievements with a
        // lower id belong to no game and are kept.
        if (!stat || (stat->m_gameId >= 1 && games.supported && !games.supported(stat->m_gameId)))
            continue;
        // Counted before the build, so a template that yields no cell still uses up a number, and
        // the cells after it keep their template and position.
        ++k;
        const auto& t = templates[static_cast<size_t>(k) % templates.size()];
        auto node = t ? t->build() : nullptr;
        auto cell = node ? node->component<BVVAchievesCell>() : nullptr;
        if (!cell)
            continue;
        place->addChild(node);
        cell->gameHandle = games.handle;
        cell->setStat(stat, k);
        cells.push_back(cell);
    }
    if (none)
        active(none->node(), cells.empty());
}

void BVVBaseProfile::onGiftTouch()
{
    if (auto* nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene("BVSUserPresent", m_user);
}

void BVVBaseProfile::onAwardTouch()
{
    if (auto* nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene("BVSUserAward", m_user);
}

// An unsupported game is dropped even under "all". Otherwise the filter is compared with the
// game's handle, not its id.
bool BVVBaseProfile::passes(const std::string& filter, int32_t gameId) const
{
    if (!supported(gameId))
        return false;
    return filter == "all" || handleOf(gameId) == filter;
}

BVVBaseProfile::Option BVVBaseProfile::optionOf(const std::string& handle) const
{
    if (handle == "all")
        return {localizable("profile.history_all"), "ui_game_icon_small_all", "all"};
    // The caption key comes from the handle, but the icon name from the id: a handle whose id is 3
    // gives "ui_game_icon_small_3".
    return {localizable("top." + handle), "ui_game_icon_small_" + std::to_string(idOf(handle)), handle};
}

// Changes just the index and the label; rebuilding the rows is left to the caller. An index
// outside the options is stored as it is and blanks the label.
void BVVBaseProfile::select(Dropdown& d, int32_t index)
{
    d.selected = index;
    const Option* o = index >= 0 && index < static_cast<int32_t>(d.options.size()) ? &d.options[index] : nullptr;
    text(d.label, o ? o->text : std::string());
}

void BVVBaseProfile::fill(Dropdown& d, std::vector<Option> options)
{
    d.options = std::move(options);
    std::vector<std::string> handles;
    for (const auto& o : d.options)
        handles.push_back(o.handle);
    // The room stays empty when the navigator is of another type or reports no game room;
    // preselect() then gets an empty string.
    std::string room;
    if (auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator()))
        room = nav->isGameRoom().value_or("");
    select(d, BVProfileRules::preselect(handles, room));
}

// ---- Statistics

void BVVBaseProfile::onUserStat(const Common::BVEventPtr& e)
{
    // Set by any answer, an error included. Until then each press of the tab sends the query
    // again.
    m_isStat = true;
    if (e && e->isError()) {
        waitHideAll();
        showError();
        return;
    }
    // Second step of the statistics: the wait stays up, and onUserGameStat() takes it down when
    // this answer arrives.
    if (m_user)
        m_user->queryGameStat();
}

void BVVBaseProfile::buildStatRows(const std::string& filter)
{
    destroyRows(m_statCell);
    if (!m_user)
        return;
    // Counts only games that pass the filter, so row numbers have no gaps. For games A, B, C with
    // B filtered out, A is row 1 and C is row 2.
    int32_t k = 0;
    for (int32_t id : BVProfileRules::orderedGames(m_user->statList())) {
        if (!passes(filter, id))
            continue;
        if (auto cell = makeRow<BVVStatCell>(statTemplates, statPlace, ++k)) {
            // The cell gets a pointer to this content's own games, so a row must not outlive the
            // content.
            cell->games = &games;
            cell->setStat(m_user->stat(id), k);
            m_statCell.push_back(cell);
        }
    }
}

void BVVBaseProfile::buildGameStatRows(int32_t gameId)
{
    destroyRows(m_gameStatCell);
    if (!m_user)
        return;
    int32_t k = 0;
    for (const auto& record : m_user->gameStats(gameId)) {
        // Game id 0 stands for all games and skips the membership test; any other id keeps only
        // records that hold that game.
        if (!record || (gameId != 0 && !record->m_games.count(gameId)))
            continue;
        if (auto cell = makeRow<BVVGameStatCell>(gameStatTemplates, gameStatPlace, ++k)) {
            cell->setStat(record, k, gameId);
            m_gameStatCell.push_back(cell);
        }
    }
}

void BVVBaseProfile::onUserGameStat(const Common::BVEventPtr& e)
{
    // Hidden before the error check, so the wait does not stay up behind the error screen.
    waitHideAll();
    if (e && e->isError()) {
        showError();
        return;
    }
    if (!m_user)
        return;
    // Both lists start unfiltered; the dropdown handlers rebuild them later with a narrower
    // filter.
    buildStatRows("all");
    buildGameStatRows(0);
    // The options: every shown game; the per-opponent list only games some record holds.
    std::vector<std::string> handles{"all"};
    for (int32_t id : BVProfileRules::orderedGames(m_user->statList()))
        if (supported(id)) {
            const std::string h = handleOf(id);
            // Games without a handle get no option, and games sharing a handle get one between
            // them: handles a, b, a give the options all, a, b.
            if (!h.empty() && std::find(handles.begin(), handles.end(), h) == handles.end())
                handles.push_back(h);
        }
    const auto records = m_user->gameStats(0);
    std::vector<Option> first, second;
    for (const auto& h : handles) {
        first.push_back(optionOf(h));
        // "all" is kept even with no records, so the per-opponent filter has at least one option.
        // With options all, a, b and records holding only b, it offers all and b.
        bool held = h == "all";
        for (const auto& r : records)
            held = held || (r && r->m_games.count(idOf(h)));
        if (held)
            second.push_back(optionOf(h));
    }
    if (statDropdown.present()) {
        fill(statDropdown, first);
        if (gameStatDropdown.present())
            fill(gameStatDropdown, second);
    }
    // A fresh answer brings the per-game list to the front, whichever of the two was showing.
    onStatGameTouch();
}

void BVVBaseProfile::onStatChange(int32_t index)
{
    const auto& o = statDropdown.options;
    if (index < 0 || index >= static_cast<int32_t>(o.size()))
        return;
    buildStatRows(o[index].handle);
}

void BVVBaseProfile::onGameStatChange(int32_t index)
{
    const auto& o = gameStatDropdown.options;
    if (index < 0 || index >= static_cast<int32_t>(o.size()))
        return;
    // Turns the option back into the id form buildGameStatRows() expects, where 0 means no filter.
    buildGameStatRows(o[index].handle == "all" ? 0 : idOf(o[index].handle));
}

void BVVBaseProfile::onStatGameTouch()
{
    active(statGameTab, true);
    active(gameStatTab, false);
}

void BVVBaseProfile::onGameStatTouch()
{
    active(statGameTab, false);
    active(gameStatTab, true);
}

// ---- History

void BVVBaseProfile::buildHistoryRows(const std::string& filter)
{
    // Needs m_user set; both callers check it first.
    destroyRows(m_historyCell);
    auto& list = m_user->historyList();
    // Rows are made only from the entry under key 0 of the history list.
    auto it = list.find(0);
    if (it == list.end() || !it->second)
        return;
    int32_t k = 0;
    for (const auto& g : it->second->m_games) {
        if (!g || !passes(filter, g->m_gameId))
            continue;
        if (auto cell = makeRow<BVVHistoryCell>(historyTemplates, historyPlace, ++k)) {
            cell->games = &games;
            cell->setHistory(g, k);
            m_historyCell.push_back(cell);
        }
    }
    // k counts the games that passed the filter, so the notice appears when the filter leaves none
    // and is blanked again when there are some.
    text(historyEmptyLabel, k ? std::string() : localizable("profile.nohistory"));
}

void BVVBaseProfile::buildHistoryAltRows(const std::string& filter)
{
    destroyRows(m_historyAltCell);
    auto& list = m_user->historyList();
    auto it = list.find(0);
    if (it == list.end() || !it->second)
        return;
    // The filter is handed into the grouping, so an opponent's row is built from the passing games
    // alone. The user's own id is given along with the history, so the grouping can tell the two
    // sides apart.
    auto rows = BVProfileRules::byOpponent(*it->second, m_user->id(), [&](const Models::BVMUserGame& g) {
        return passes(filter, g.m_gameId);
    });
    int32_t k = 0;
    for (const auto& r : rows)
        if (auto cell = makeRow<BVVHistoryAltCell>(historyAltTemplates, historyAltPlace, ++k)) {
            cell->setStat(r, k);
            m_historyAltCell.push_back(cell);
        }
    text(historyAltEmptyLabel, k ? std::string() : localizable("profile.nohistory"));
}

void BVVBaseProfile::onUserHistory(const Common::BVEventPtr& e)
{
    m_isHistory = true;
    waitHideAll();
    if (e && e->isError()) {
        showError();
        return;
    }
    if (!m_user)
        return;
    // Both lists are emptied before the entry is looked up, so an answer without one leaves no
    // rows from an earlier answer.
    destroyRows(m_historyCell);
    destroyRows(m_historyAltCell);
    auto& list = m_user->historyList();
    auto it = list.find(0);
    if (it == list.end() || !it->second)
        return;
    buildHistoryRows("all");
    buildHistoryAltRows("all");
    std::vector<std::string> handles{"all"};
    for (const auto& g : it->second->m_games)
        if (g && supported(g->m_gameId)) {
            const std::string h = handleOf(g->m_gameId);
            // The options follow the order in which games first appear in the history: games with
            // handles b, a, b give all, b, a.
            if (!h.empty() && std::find(handles.begin(), handles.end(), h) == handles.end())
                handles.push_back(h);
        }
    std::vector<Option> options;
    for (const auto& h : handles)
        options.push_back(optionOf(h));
    if (historyDropdown.present()) {
        fill(historyDropdown, options);
        if (historyAltDropdown.present()) {
            // Both history filters offer the same options, so the index chosen for the first is
            // valid for the second and they start on the same game.
            historyAltDropdown.options = options;
            select(historyAltDropdown, historyDropdown.selected);
        }
    }
    onHistoryGameTouch();
}

void BVVBaseProfile::onHistoryChange(int32_t index)
{
    const auto& o = historyDropdown.options;
    if (!m_user || index < 0 || index >= static_cast<int32_t>(o.size()))
        return;
    buildHistoryRows(o[index].handle);
}

void BVVBaseProfile::onHistoryAltChange(int32_t index)
{
    // The per-opponent list reads its option through the history list's options.
    const auto& o = historyAltDropdown.options;
    // The index is checked against the current options, as in the other change handlers, and a bad
    // one leaves the rows as they are.
    if (!m_user || index < 0 || index >= static_cast<int32_t>(o.size()))
        return;
    buildHistoryAltRows(o[index].handle);
}

void BVVBaseProfile::onHistoryGameTouch()
{
    active(historyGameTab, true);
    active(historyAltTab, false);
}

void BVVBaseProfile::onHistoryAltTouch()
{
    active(historyGameTab, false);
    active(historyAltTab, true);
}

} // namespace BV::Social::Profiles
