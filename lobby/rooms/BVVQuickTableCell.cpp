/*
 * Draws one table of the list and turns touches into calls on that list. setItem stores the table
 * and sets the state, which shows or hides the node and, for a table, fills labels, buttons and
 * seats; update refills the same cell after a push. Seat badges are built from templates to match
 * the table's size, while a compact cell with fewer views than seats shows the highest-ranked
 * players. The play and watch handlers mark the table with the player's intent before handing it
 * over.
 */
#include "lobby/rooms/BVVQuickTableCell.h"

#include "core/BVCommon.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickUserPlace.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVGraphics.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace BV::Lobby {

using Common::BVCommon;
using State = BVVQuickTableCell::QuickTableCellState;

namespace {

// setPlayButton numbers these from 1, so their order matters.
const char* const kButtons[] = {"m_ButtonPlay", "m_ButtonPlayPass", "m_ButtonWatch", "m_ButtonWatchPass",
                                "m_ButtonLock"};

std::string statusCode(const Models::BVMTable& t)
{
    return t.statusCode();
}

} // namespace

// Without a session the balance counts as 0, so a table with a positive bet offers no play button.
int64_t BVVQuickTableCell::balance() const
{
    auto server = Modules::BVLobbySessionLink::current();
    return server ? server->balance() : 0;
}

// A part the cell's template lacks is skipped, which lets differently built cells share the same
// drawing code.
void BVVQuickTableCell::showPart(const char* name, bool on)
{
    if (auto part = find<Platform::BVComponent>(name))
        if (auto n = part->node())
            n->setActive(on);
}

void BVVQuickTableCell::setLabel(const char* name, const std::string& text)
{
    if (auto label = find<Platform::BVLabel>(name))
        label->setText(text);
}

void BVVQuickTableCell::highlight(float alpha)
{
    if (auto shine = find<Platform::BVGraphic>("BackShine"))
        shine->setAlpha(alpha);
}

void BVVQuickTableCell::setList(const std::weak_ptr<Platform::BVComponent>& list)
{
    BVVScrollCell::setList(list);
    auto l = list.lock();
    // Null when the list is gone or of another type, so users of m_collection check it first. The
    // pointer does not keep the list alive.
    m_collection = dynamic_cast<BVVQuickCollection*>(l.get());
}

void BVVQuickTableCell::setItem(Common::BVObjectPtr item)
{
    BVVScrollCell::setItem(item);
    m_table = std::dynamic_pointer_cast<Models::BVMTable>(item);
    setState(m_table ? State::Places : State::Destroyed);
    // Cells are reused, so the highlight of the previous table is cleared before the selection is
    // checked for the new one.
    highlight(0.0f);
    if (m_collection && m_table) {
        auto* scene = m_collection->m_scene;
        if (scene && scene->m_proom && scene->m_proom->isSelect(m_table))
            highlight(1.0f);
        showPart("Key", m_table->m_private);
    }
}

void BVVQuickTableCell::onStart()
{
    // Applies the stored state again, so an item set before the start is drawn now as well.
    setState(m_state);
}

void BVVQuickTableCell::setState(State state)
{
    m_state = state;
    if (auto n = node())
        n->setActive(state == State::Places);
    if (state == State::Places)
        setTableParam();
}

void BVVQuickTableCell::selectCell()
{
    highlight(1.0f);
}

void BVVQuickTableCell::deSelectCell()
{
    highlight(0.0f);
}

// The selected cell does not flash, because the fade ends at alpha 0 and would wipe out its
// selection highlight. If BackShine cannot fade, the highlight is taken back at once.
void BVVQuickTableCell::update(bool placesFreeChanged)
{
    setTableParam();
    auto* scene = m_collection ? m_collection->m_scene : nullptr;
    if (placesFreeChanged && m_table && !(scene && scene->m_proom && scene->m_proom->isSelect(m_table))) {
        // A seat came or went: the cell flashes.
        highlight(1.0f);
        if (auto shine = find<Views::BVVObject>("BackShine"))
            shine->alphaTo(0.0f, 0.3f, 0.0f);
        else
            highlight(0.0f);
    }
}

// i counts from 1: 2 shows m_ButtonPlayPass and hides the other four, and a value outside 1 to 5
// hides them all.
void BVVQuickTableCell::setPlayButton(int32_t i)
{
    for (int32_t b = 0; b < 5; ++b)
        showPart(kButtons[b], b + 1 == i);
}

void BVVQuickTableCell::setStatus()
{
    if (!m_table)
        return;
    const std::string code = statusCode(*m_table);
    const char* sprite = code == "5"    ? "ui_navbar_icon_status_club"
                         : code == "9"  ? "ui_navbar_icon_status_vip_gold"
                         : code == "10" ? "ui_navbar_icon_status_vip_platinum"
                         : code == "3"  ? "ui_navbar_icon_status_vip"
                                        : nullptr;
    // A code without a sprite clears the image and makes it transparent, so a reused cell does not
    // keep the last table's badge. Where m_status is not an image, just its alpha is switched.
    if (auto image = find<Platform::BVImageGraphic>("m_status")) {
        image->setSprite(sprite ? Views::BVVSpriteStorage::sprite("statuses", sprite) : nullptr);
        image->setColor({1.0f, 1.0f, 1.0f, sprite ? 1.0f : 0.0f});
    } else if (auto status = find<Platform::BVGraphic>("m_status")) {
        status->setAlpha(sprite ? 1.0f : 0.0f);
    }
}

void BVVQuickTableCell::setTableParam()
{
    if (!m_table)
        return;
    const auto& t = *m_table;
    const std::string code = statusCode(t);
    setStatus();
    drawSeats(t.placeCount());
    // The label shows a hundredth of the stored bet, 2500 as 25, while the balance below is
    // compared with the undivided value.
    setLabel("m_betLabel", BVCommon::moneyFormatted(t.m_bet / 100));
    // A game time of 0 means the turn time is shown instead.
    setLabel("m_timeLabel", BVCommon::timeFormatted(t.m_gameTime != 0 ? t.m_gameTime : t.m_turnTime, false));
    setLabel("m_customLabel", Models::TableText::split(t.m_expandCustom, ',').front());
    const auto watchers = t.m_watchers.size();
    // 9 watchers show as "9", 10 or more as "9+".
    setLabel("m_watchersLabel", watchers < 10 ? std::to_string(watchers) : "9+");
    showPart("m_watchersImage2", t.m_private);

    // Everything is hidden first, since the cell may still show the buttons of its previous state.
    for (const char* b : kButtons)
        showPart(b, false);
    showPart(t.m_private ? "m_ButtonPlayPass" : "m_ButtonPlay", true);
    // Playing needs both a free seat and a balance that covers the bet. With bet 500, balance 400,
    // two free seats and m_observe set, an open table swaps play for m_ButtonWatch. Without
    // m_observe the lock shows; with m_observe and code "1" no button is left.
    if (!(t.m_placeFree > 0 && balance() >= t.m_bet)) {
        showPart(t.m_private ? "m_ButtonPlayPass" : "m_ButtonPlay", false);
        if (t.m_observe && code != "1")
            showPart(t.m_private ? "m_ButtonWatchPass" : "m_ButtonWatch", true);
        if (!t.m_observe)
            showPart("m_ButtonLock", true);
    }
    showPart("m_watchersLabel", code == "1");
    showPart("m_watchersImage", code == "1");
    showPart("Key", t.m_private);
}

// ---- Seats

void BVVQuickTableCell::findPlaces()
{
    auto n = node();
    auto root = n ? n->find("Places") : nullptr;
    if (!root)
        return;
    placesTemplates.clear();
    // Groups are stored by seat count minus 2: "Places 2" at index 0, "Places 10" at index 8. The
    // search ends at the first missing group, because skipping a gap would shift the indexes of
    // the later ones.
    for (int32_t seats = 2; seats <= 10; ++seats) {
        auto group = root->find("Places " + std::to_string(seats));
        if (!group)
            break;
        placesTemplates.push_back(group);
    }
}

// Picks the badge style for a seat from a row of letters, one per seat. Seat 2 of 6 reads the
// third letter of "aabddc", b, and gives 1, the top-right style. A cell with few seat groups uses
// that style for all seats, and a seat outside its row gets 0.
int32_t BVVQuickTableCell::seatCorner(int32_t seat, int32_t seats, bool manyGroups)
{
    if (!manyGroups)
        return 1;
    // a top-left, b top-right, c bottom-left, d bottom-right
    static constexpr std::array<std::string_view, 11> rows = {
        "", "", "ad", "adc", "abdc", "aaddc", "aabddc", "aabbddc", "aabbddcc", "aaabbddcc", "aaabbddccc"};
    std::string_view row = seats >= 0 && seats < 11 ? rows[static_cast<size_t>(seats)] : "";
    if (seat < 0 || static_cast<size_t>(seat) >= row.size())
        return 0;
    return row[static_cast<size_t>(seat)] - 'a'; // 0 .. 3 in the order of the templates
}

std::vector<std::shared_ptr<BVVQuickUserPlace>> BVVQuickTableCell::seatViews() const
{
    auto all = findAll<BVVQuickUserPlace>(true);
    // The compact cell's own two views are not seats.
    std::erase_if(all, [this](const auto& v) { return v == placePlus || v == placePlusFree; });
    return all;
}

void BVVQuickTableCell::drawSeats(int32_t n)
{
    const auto& t = *m_table;
    auto views = seatViews();
    // Badges built for another table size are removed and built anew, for instance 6 views when
    // the new table seats 4. A cell with placePlus has a fixed set of views and keeps them.
    if (!views.empty() && static_cast<int32_t>(views.size()) != n && !placePlus) {
        for (const auto& v : views)
            if (auto vn = v->node())
                vn->setParent(nullptr);
        views.clear();
    }
    if (placesTemplates.empty())
        findPlaces();
    if (views.empty() && !placesTemplates.empty() && n > 0) {
        // Six seats use index 4. One seat borrows the two-seat group, and the loop below then
        // fills just its first anchor.
        const size_t group = n == 1 ? 0 : static_cast<size_t>(n - 2);
        if (group >= placesTemplates.size() || !placesTemplates[group]) {
            logErr("table cell without a seat group for " + std::to_string(n) + " seats");
        } else {
            const Platform::BVTemplatePtr styles[] = {m_userTL, m_userTR, m_userBL, m_userBR};
            const auto& anchors = placesTemplates[group]->children();
            for (int32_t s = 0; s < n && static_cast<size_t>(s) < anchors.size(); ++s) {
                const auto& anchor = anchors[static_cast<size_t>(s)];
                // Each detached child leaves this same list, so the loop takes the last one until
                // none remain. Without it a new badge would be added over the old.
                while (!anchor->children().empty()) {
                    auto last = anchor->children().back(); // held: leaving its parent drops the parent's hold
                    last->setParent(nullptr);
                }
                const auto& tmpl = styles[seatCorner(s, n, placesTemplates.size() > 5)];
                if (auto badge = tmpl ? tmpl->build() : nullptr)
                    anchor->addChild(badge);
            }
        }
        // The badges just built are not in the earlier result, so the views are collected again.
        views = seatViews();
    }
    const bool compact = static_cast<int32_t>(views.size()) < n;
    // A copy, so that sorting does not reorder the table's own players. Null entries go first
    // because the ranking below dereferences each player.
    std::vector<Models::BVMUserPtr> players = t.m_players;
    std::erase(players, nullptr);
    if (compact) {
        auto me = Models::BVMUser::bvMe();
        const int32_t gid = t.gameId();
        auto weight = [&me](const Models::BVMUserPtr& u) {
            if (u->relation() == Models::BVMUser::relationMe || (me && u->id() == me->id()))
                return 4;
            switch (u->relation()) {
            case 3:
                return 3; // friend
            case 2:
                return 2; // neutral
            case 4:
                return 1; // enemy
            default:
                return 0;
            }
        };
        // Closer relations come first, and the higher rate in this game decides between equals: a
        // friend rated 1200 precedes a neutral player rated 1900, but follows a friend rated 1500.
        // Full ties keep the table's order.
        std::stable_sort(players.begin(), players.end(), [&](const auto& a, const auto& b) {
            const int32_t wa = weight(a), wb = weight(b);
            return wa != wb ? wa > wb : a->rate(gid) > b->rate(gid);
        });
    }
    size_t shown = 0, exiters = 0;
    // Views are filled with players, then exiters, then free seats. Four seats with two players
    // and one exiter give user, user, exiter, free. Views beyond the seat count are emptied.
    for (size_t i = 0; i < views.size(); ++i) {
        if (static_cast<int32_t>(i) >= n)
            views[i]->setEmpty();
        else if (shown < players.size())
            views[i]->setUser(players[shown++], t.gameId());
        else if (exiters < t.m_exiters.size()) {
            ++exiters;
            views[i]->setExiter();
        } else
            views[i]->setFree();
    }
    if (compact && placePlus) {
        if (static_cast<int32_t>(players.size()) < n) {
            if (placePlusFree)
                placePlusFree->setFree();
            placePlus->setPlus();
        } else {
            placePlus->setPlus();
        }
    }
}

// ---- Touches

void BVVQuickTableCell::onCellTouch()
{
    if (m_state != State::Destroyed && m_collection)
        m_collection->onCellTouch(m_table, this);
}

// A private table checks the balance here, so with a free seat, bet 500 and balance 400 it falls
// through to watching if m_observe is set. A full table without m_observe does nothing.
void BVVQuickTableCell::onCellDoubleTouch()
{
    if (!m_table)
        return;
    const auto& t = *m_table;
    if (t.m_private) {
        if (t.m_placeFree > 0 && balance() >= t.m_bet)
            onPlayPassTouch();
        else if (t.m_observe)
            onWatchPassTouch();
    } else if (t.m_placeFree > 0) {
        onPlayTouch(); // the room compares the balance with the bet
    } else if (t.m_observe) {
        onWatchTouch();
    }
}

void BVVQuickTableCell::onPlayTouch()
{
    if (!m_table || !m_collection)
        return;
    // Clears a mark left by an earlier watch before the list sees the table.
    m_table->m_wantToWatch = false;
    m_collection->onCellPlayTouch(m_table);
}

void BVVQuickTableCell::onPlayPassTouch()
{
    if (!m_table || !m_collection)
        return;
    m_table->m_wantToWatch = false;
    m_collection->onCellPlayPassTouch(m_table);
}

void BVVQuickTableCell::onWatchTouch()
{
    if (!m_table || !m_collection)
        return;
    m_table->m_wantToWatch = true;
    m_collection->onCellWatchTouch(m_table);
}

void BVVQuickTableCell::onWatchPassTouch()
{
    if (!m_table || !m_collection)
        return;
    m_table->m_wantToWatch = true;
    m_collection->onCellWatchPassTouch(m_table);
}

void BVVQuickTableCell::onLockTouch()
{
    if (m_collection)
        m_collection->onCellLockTouch(m_table);
}

} // namespace BV::Lobby
