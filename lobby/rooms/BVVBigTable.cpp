/*
 * Turns a table model into seats, labels and buttons, and turns taps into calls on the owning
 * screen. setTableModel() is the way in: it chooses the view and the seat group, draws a badge at
 * each anchor and sets the buttons last. Whether a seat or button is open depends on the free
 * places, the user's balance, the private flag and whether a game is already on the stack. The
 * play and watch handlers write the choice into the shared table before they pass it to m_scene.
 */
#include "lobby/rooms/BVVBigTable.h"

#include "core/BVCommon.h"
#include "core/BVGameRows.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVLobbyWire.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/IBVNavbarSegue.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/view/BVVButtons.h"

#include <array>
#include <string_view>

namespace BV::Lobby {

using Common::BVCommon;

namespace {

void setActive(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (c)
        if (auto n = c->node())
            n->setActive(on);
}

void showView(const std::shared_ptr<Views::BVVObject>& v, bool on)
{
    if (v)
        on ? v->show() : v->hide();
}

void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

} // namespace

// ---- State

void BVVBigTable::onAwake()
{
    setTableType(m_table_type);
}

void BVVBigTable::setTableType(tableType t)
{
    m_table_type = t;
    showView(m_places, t == tableType::Places);
    showView(m_destroyed, t == tableType::Destroyed);
    // Any value other than the two named ones shows the empty view, so an unexpected type still
    // gives a picture.
    showView(m_empty, t != tableType::Places && t != tableType::Destroyed);
}

bool BVVBigTable::isGameOnStack() const
{
    return BVLobbyWire::isGame();
}

bool BVVBigTable::isCasinoGame(const std::string& handle) const
{
    auto source = BVLobbySource::current();
    return source && source->isCasinoGame && source->isCasinoGame(handle);
}

int64_t BVVBigTable::balance() const
{
    auto server = Modules::BVLobbySessionLink::current();
    return server ? server->balance() : 0;
}

// ---- Model

void BVVBigTable::setTableModel(const Models::BVMTablePtr& table)
{
    m_table = table;
    if (!table) {
        setTableType(tableType::Empty);
        return;
    }
    setTableType(tableType::Places);
    // The table is shared, so this reset is seen by every holder of the model, not just by this
    // view.
    table->m_wantToPlayOnPlace = -1;
    const int32_t n = table->placeCount();
    // All three are cleared because the code below fills either the middle one or the outer two;
    // with three or more custom texts none is shown.
    for (const auto& l : {m_infoL, m_infoM, m_infoR})
        setText(l, "");
    // Groups begin at two seats, so five groups serve tables of up to 5 + 1 = 6 seats and a table
    // of seven stops here.
    if (n > static_cast<int32_t>(places.size()) + 1) {
        logErr("big table without a seat group for " + std::to_string(n) + " seats");
        return;
    }
    const bool casino = isCasinoGame(table->handle());
    // A casino table may have a single seat; other games need at least two before anything is
    // drawn.
    if (n < (casino ? 1 : 2))
        return;
    setText(m_betLabel, BVCommon::moneyFormatted(table->m_bet / 100));
    // A game time of zero falls back to the turn time.
    setText(m_timeLabel, BVCommon::timeFormatted(table->m_gameTime != 0 ? table->m_gameTime : table->m_turnTime, false));
    const auto& texts = table->m_expandCustoms2;
    if (texts.size() == 2) {
        setText(m_infoL, texts[0]);
        setText(m_infoR, texts[1]);
    } else if (texts.size() == 1) {
        setText(m_infoM, texts[0]);
    }
    showView(m_back10, n > 5);
    for (const auto& g : places)
        if (g)
            g->setActive(false);
    // Six seats give group 4. One seat has no group of its own and borrows group 0, where only the
    // first anchor is filled.
    const size_t group = n == 1 ? 0 : static_cast<size_t>(n - 2);
    if (group < places.size() && places[group])
        places[group]->setActive(true);
    for (int32_t s = 0; s < n; ++s)
        drawPlace(s, n);
    setButtons();
}

// Needs a table unless a game is on the stack, since m_table is dereferenced without a check;
// setTableModel() calls it only after its own null test.
void BVVBigTable::setButtons()
{
    // Everything is hidden first, so a button left from the previous table cannot stay beside the
    // one chosen now.
    for (const auto& b : {m_buttonPlay, m_buttonPlayPass, m_buttonPlayLock, m_buttonWatch, m_buttonWatchPass,
                          m_buttonWatchLock})
        setActive(b, false);
    if (isGameOnStack()) {
        setActive(m_buttonWatchLock, true);
        setActive(m_buttonPlayLock, true);
        return;
    }
    const auto& t = *m_table;
    // The balance is compared with the undivided bet, not with the hundredth shown on the label; a
    // balance equal to the bet is enough.
    const bool canPlay = t.m_placeFree > 0 && balance() >= t.m_bet;
    // The private flag picks which button is used, and canPlay decides whether it appears or the
    // lock takes its place.
    setActive(t.m_private ? m_buttonPlayPass : m_buttonPlay, canPlay);
    setActive(m_buttonPlayLock, !canPlay);
    setActive(t.m_private ? m_buttonWatchPass : m_buttonWatch, t.m_observe);
    setActive(m_buttonWatchLock, !t.m_observe);
}

// ---- Seats

BVVBigTable::Corner BVVBigTable::seatCorner(int32_t seat, int32_t seats, bool back10, bool manyGroups)
{
    if (!manyGroups)
        return Corner::TR;
    // a top-left, b top-right, c bottom-left, d bottom-right
    static constexpr std::array<std::string_view, 11> plain = {
        "", "", "ad", "adc", "abdc", "aabdc", "aabddc", "aabbddc", "aabbddcc", "aaabbddcc", "aaabbdddcc"};
    // Used for two to five seats when the wide back exists. Four seats read "aabb" here, so seat 2
    // is top-right, while the plain row "abdc" puts seat 2 bottom-right.
    static constexpr std::array<std::string_view, 6> wide = {"", "", "ab", "aab", "aabb", "aaabb"};
    std::string_view row = seats >= 0 && seats < 11 ? plain[static_cast<size_t>(seats)] : "";
    if (back10 && seats >= 2 && seats <= 5)
        row = wide[static_cast<size_t>(seats)];
    // This also covers the empty rows for zero and one seat, so a single seat gets the top-left
    // style.
    if (seat < 0 || static_cast<size_t>(seat) >= row.size())
        return Corner::TL;
    switch (row[static_cast<size_t>(seat)]) {
    case 'b':
        return Corner::TR;
    case 'c':
        return Corner::BL;
    case 'd':
        return Corner::BR;
    default:
        return Corner::TL;
    }
}

Platform::BVTemplatePtr BVVBigTable::badgeTemplate(Corner c) const
{
    switch (c) {
    case Corner::TR:
        return m_userTR;
    case Corner::BL:
        return m_userBL;
    case Corner::BR:
        return m_userBR;
    default:
        return m_userTL;
    }
}

int32_t BVVBigTable::placeButtonType() const
{
    // A null table counts as closed, which also protects the dereference below.
    if (isGameOnStack() || !m_table)
        return 3;
    const auto& t = *m_table;
    if (t.m_private)
        return t.m_placeFree <= 0 || balance() < t.m_bet ? 3 : 2;
    return t.m_placeFree > 0 && balance() >= t.m_bet ? 1 : 3;
}

Platform::BVSpritePtr BVVBigTable::buttonSpriteNormal(int32_t type) const
{
    return type == 1 ? SpritePlace_up : type == 2 ? SpritePlace_yellow_up : type == 3 ? SpritePlace_close : nullptr;
}

Platform::BVSpritePtr BVVBigTable::buttonSpritePresed(int32_t type) const
{
    return type == 1 ? SpritePlace_down : type == 2 ? SpritePlace_yellow_down : type == 3 ? SpritePlace_close : nullptr;
}

Platform::BVSpritePtr BVVBigTable::buttonSpriteHL(int32_t type) const
{
    return type == 1 ? SpritePlace_hl : type == 2 ? SpritePlace_yellow_hl : type == 3 ? SpritePlace_close : nullptr;
}

// Rebuilds one seat from nothing: old badge out, new badge in, then its user and its handlers. The
// caller must have set m_table and activated the group.
void BVVBigTable::drawPlace(int32_t seat, int32_t seats)
{
    const size_t group = seats == 1 ? 0 : static_cast<size_t>(seats - 2);
    auto groupNode = group < places.size() ? places[group] : nullptr;
    auto anchor = groupNode && seat < groupNode->childCount() ? groupNode->children()[static_cast<size_t>(seat)] : nullptr;
    if (!anchor) {
        logErr("big table without an anchor for seat " + std::to_string(seat) + " of " + std::to_string(seats));
        return;
    }
    // Without this, each new model would stack another badge on the anchor.
    while (!anchor->children().empty()) {
        auto last = anchor->children().back(); // held: leaving its parent drops the parent's hold
        last->setParent(nullptr);
    }
    // Corner styles apply only when the view has more than five groups, that is, room for tables
    // above six seats.
    const bool manyGroups = places.size() > 5;
    auto tmpl = badgeTemplate(seatCorner(seat, seats, m_back10 != nullptr, manyGroups));
    auto badge = tmpl ? tmpl->build() : nullptr;
    if (!badge)
        return;
    anchor->addChild(badge);
    auto view = badge->componentInChildren<Views::BVVObject>(true);
    auto button = badge->componentInChildren<Platform::BVButton>(true);
    auto image = button && button->node() ? button->node()->component<Platform::BVImageGraphic>() : nullptr;
    // The places list may be shorter than the seat count; a seat beyond its end is drawn as free.
    auto place = static_cast<size_t>(seat) < m_table->m_places.size() ? m_table->m_places[static_cast<size_t>(seat)]
                                                                       : nullptr;
    auto user = place ? place->m_user : nullptr;
    if (view)
        view->context(user);
    if (!button)
        return;
    // Handlers that came with the template are dropped, so a tap runs only what is added below.
    button->onClick.clear();
    // The button may outlive this view. The handlers hold a weak token and do nothing once it has
    // expired or its pointer is null.
    std::weak_ptr<BVVObject*> guard = token();
    auto call = [guard](void (BVVBigTable::*handler)()) {
        return [guard, handler] {
            auto g = guard.lock();
            if (g && *g)
                (static_cast<BVVBigTable*>(*g)->*handler)();
        };
    };
    if (user) {
        if (image)
            image->setSprite(SpriteInfo_up);
        // User information opens on a long press only; a plain button on a taken seat gets no
        // handler at all.
        if (auto longShort = std::dynamic_pointer_cast<Views::BVVButtonLongShort>(button)) {
            longShort->onLongPress().clear();
            longShort->onLongPress().add([guard, user] {
                auto g = guard.lock();
                if (g && *g)
                    static_cast<BVVBigTable*>(*g)->onUserInfo(user);
            });
        }
        // Leaving here keeps the join handlers off a taken seat.
        return;
    }
    // The type is fixed at drawing time and the handlers do not test it again, so a change of
    // balance or free places shows only after setTableModel() runs again.
    const int32_t type = placeButtonType();
    if (image)
        image->setSprite(buttonSpriteNormal(type));
    if (type == 3)
        button->onClick.add(call(&BVVBigTable::onTablePlayLock));
    else if (type == 2)
        button->onClick.add(call(&BVVBigTable::onTablePlayPass));
    else if (type == 1)
        button->onClick.add(call(&BVVBigTable::onTablePlay));
}

// ---- Choices

void BVVBigTable::onTablePlay()
{
    if (!m_scene || !m_table)
        return;
    // The flag must be set before open(), which receives this same table object; the handlers
    // below keep the same order.
    m_scene->updateLocationPlay();
    m_table->m_wantToWatch = false;
    m_scene->open(m_table);
}

void BVVBigTable::onTablePlayPass()
{
    if (!m_scene || !m_table)
        return;
    m_scene->updateLocationPlayPass();
    m_table->m_wantToWatch = false;
    m_scene->open(m_table);
}

void BVVBigTable::onTableWatch()
{
    if (!m_scene || !m_table)
        return;
    m_scene->updateLocationWatch();
    m_table->m_wantToWatch = true;
    m_scene->open(m_table);
}

void BVVBigTable::onTableWatchPass()
{
    if (!m_scene || !m_table)
        return;
    m_scene->updateLocationWatchPass();
    m_table->m_wantToWatch = true;
    m_scene->open(m_table);
}

void BVVBigTable::onTableInfo()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    if (!m_table || !nav)
        return;
    // The location is recorded only when the own user is known; the scene opens either way.
    if (auto me = Models::BVMUser::bvMe())
        me->setLocation(std::string("showTableInfo"));
    nav->gotoScene("BVSTableInfo", m_table);
}

void BVVBigTable::onUserInfo(const Models::BVMUserPtr& user)
{
    auto* nav = Views::BVNavigatorBase::navigator();
    if (!nav || !user)
        return;
    if (m_userInfoScreen.empty()) {
        logErr("big table without a user information screen");
        return;
    }
    nav->gotoScene(m_userInfoScreen, user);
}

// ---- Empty table

void BVVBigEmptyTable::start(const Models::BVMRoomPtr& room)
{
    const std::string handle = room ? room->m_handle : std::string();
    // Three seats is the fallback for a null room, an unknown game and any seat count without a
    // picture here.
    std::shared_ptr<Views::BVVObject> shown = m_p3;
    const Common::BVGameRow* game = Common::gameRow(handle);
    switch (game ? game->emptyTableSeats : 0) {
    case 2: shown = m_p2; break;
    case 4: shown = m_p4; break;
    case 6: shown = m_p6; break;
    default: break;
    }
    for (const auto& p : {m_p2, m_p3, m_p4, m_p6})
        showView(p, p == shown);
}

} // namespace BV::Lobby
