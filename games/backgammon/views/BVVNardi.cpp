/*
 * Builds the node tree of the backgammon table and runs it while someone sits at or watches it.
 * buildView makes the lasting parts (board group, dice holders, panel spot, toggle) and placeSpots
 * lays them out by name. Each entry then goes through onEnter, which creates the board, dice and
 * panel, and leave takes them down again. Between the two, the model and controller drive the
 * dice, the first-roll window and the questions, and the answers go back to the seat models. The
 * model is reached through the weak m_table, locked at each use, while m_nardi holds it strongly
 * from start or entry until onDestroy.
 */
#include "games/backgammon/views/BVVNardi.h"

#include "games/backgammon/BVMNardiPlace.h"
#include "games/backgammon/views/BVVNardiBoard.h"
#include "games/backgammon/views/BVVNardiFirstDice.h"
#include "games/backgammon/views/BVVNardiPanel.h"
#include "games/backgammon/views/BVVNardiPlaceMy.h"
#include "games/backgammon/views/BVVNardiVote.h"

#include "game/board/views/BVVBoardDice.h"
#include "game/board/views/BVVBoardParts.h"
#include "game/board/views/BVVBoardTable.h"
#include "game/board/views/BVVSidePanel.h"
#include "game/board/views/BVVBoardTemplates.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVNode.h"
#include "ui/media/sound/ISounds.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <limits>

namespace BV::Game::Nardi {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
constexpr float kPanelHigh = 40.0f;
constexpr float kPanelWide = 96.0f;
constexpr float kAutoWide = 150.0f;
// The switch inside is touchMin high and centred, so the extra 4 leaves 2 units of the holder
// above and below it.
constexpr float kAutoHigh = Style::touchMin + 4.0f;
// The board's proportions (its template's) and the least width it is laid out at.
constexpr float kAspect = 540.0f / 380.0f;
constexpr float kBoardMin = 200.0f;

// The table is always laid out wide: my seat in the bottom-left corner, the other in the
// top-right one. The board takes the largest of the free rectangles (between the seats' rows,
// between their columns, right of my seat under the other, or over my seat left of the other),
// in its own proportions; the panel and the toggle take the free corners.
void placeSpots(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    // The names must match those given in buildView and buildToggle; if one is missing, nothing is
    // moved.
    auto group = layer->find("BoardGroup");
    auto panel = layer->find("NPanel");
    auto toggle = layer->find("AutoHolder");
    if (!group || !panel || !toggle)
        return;
    const float g = 2.0f * Style::gap, rim = BVVGameTemplates::Shape::rim();
    auto mine = BVVGameTemplates::mySeatSize(), other = BVVGameTemplates::seatSize();
    const auto felt = shape.felt;
    // A short upright window: smaller seats leave the board its room between their rows.
    float scale = Board::BVVBoardTable::fitSeatsAround(layer, shape, kBoardMin / kAspect, g, kPanelWide);
    // Where neither seat leaves the toggle a corner beside it, it takes a strip over my seat
    // under the board, and the seats make room for that too.
    auto toggleCorner = [&](float s) {
        // Free width along my seat's row first, then along the other seat's row. Beside the other
        // seat the panel already has the top corner, so that seat must also be tall enough for
        // panel, gap and toggle stacked.
        return felt.x - 2.0f * rim - mine.x * s - g >= kAutoWide ||
               (felt.x - 2.0f * rim - other.x * s - g >= kAutoWide && other.y * s >= kPanelHigh + Style::gap + kAutoHigh);
    };
    // Only a felt at least as tall as it is wide can need the strip. It is decided once, from the
    // first fit, and keeps its value even if the smaller seats of the second fit would have freed
    // a corner.
    const float strip = felt.x > 0.0f && felt.y >= felt.x && !toggleCorner(scale) ? kAutoHigh + Style::gap : 0.0f;
    if (strip > 0.0f)
        scale = Board::BVVBoardTable::fitSeatsAround(layer, shape, kBoardMin / kAspect + strip, g, kPanelWide);
    // From here on both sizes are the scaled ones. toggleCorner reads them by reference, so
    // calling it after this point would apply the scale twice.
    mine = {mine.x * scale, mine.y * scale};
    other = {other.x * scale, other.y * scale};
    // Corners of a free rectangle in felt units, measured from the bottom-left corner with y
    // upwards.
    struct Room {
        float x0, y0, x1, y1;
    };
    // The order matters: the index of the winner decides below where the panel and toggle go. Only
    // the first room gives up height for the strip, as only there does the toggle lie between my
    // seat and the board.
    const Room rooms[] = {
        {rim, rim + mine.y + g + strip, felt.x - rim, felt.y - rim - other.y - g}, // between the rows
        {rim + mine.x + g, rim, felt.x - rim - other.x - g, felt.y - rim},       // between the columns
        {rim + mine.x + g, rim, felt.x - rim, felt.y - rim - other.y - g},       // lower right
        {rim, rim + mine.y + g, felt.x - rim - other.x - g, felt.y - rim},       // upper left
    };
    int32_t best = 0;
    // Seats that overlap can give a room a negative size; starting at -1 keeps such a room from
    // beating a usable one. If none is better than -1, the first room stays chosen.
    float bestWide = -1.0f;
    for (int32_t i = 0; i < 4; ++i) {
        const auto& r = rooms[i];
        // The widest board of the fixed proportions that fits: a room of 400 by 200 gives min(400,
        // 200 × 1.42) = 284 wide and so 200 high. On a tie the earlier room wins.
        const float wide = std::min(r.x1 - r.x0, (r.y1 - r.y0) * kAspect);
        if (wide > bestWide) {
            bestWide = wide;
            best = i;
        }
    }
    const auto& r = rooms[best];
    // While the seats can still shrink, the board is held to at least 200 wide. Once they are at
    // their least scale that floor is dropped, and the board shrinks to its room instead of
    // spreading over the seats.
    const float wide = std::max(scale > Board::BVVBoardTable::leastSeatScale ? kBoardMin : 0.0f, bestWide), high = wide / kAspect;
    // Centres the board in its room. If the floor made it larger than the room, the offset stays 0
    // and the surplus goes to the right and upwards.
    const float x = r.x0 + std::max(0.0f, (r.x1 - r.x0 - wide) / 2.0f);
    const float y = r.y0 + std::max(0.0f, (r.y1 - r.y0 - high) / 2.0f);
    Kit::place(group, {0.0f, 0.0f}, {wide, high}, {x, y});
    const Platform::BVVector2 panelSize{kPanelWide, kPanelHigh}, toggleSize{kAutoWide, kAutoHigh};
    if (best == 2) {
        // The board holds the lower right: both over my seat.
        Kit::place(panel, {0.0f, 1.0f}, panelSize, {rim, -rim});
        // Anchored at the top-left corner, so offsets downwards are negative; the toggle sits one
        // panel height and a gap below the panel.
        Kit::place(toggle, {0.0f, 1.0f}, toggleSize, {rim, -rim - kPanelHigh - Style::gap});
    } else if (best == 3) {
        // The board holds the upper left, so the free corner is the bottom-right one, and the
        // toggle stacks upwards from the panel.
        Kit::place(panel, {1.0f, 0.0f}, panelSize, {-rim, rim});
        Kit::place(toggle, {1.0f, 0.0f}, toggleSize, {-rim, rim + kPanelHigh + Style::gap});
    } else {
        Kit::place(panel, {0.0f, 1.0f}, panelSize, {rim, -rim});
        // The toggle goes in the bottom-right corner beside my seat; where my seat leaves it no
        // room there (a phone held upright), under the panel beside the other seat, so that my
        // seat never covers it.
        const bool besideMine = felt.x - 2.0f * rim - mine.x - g >= kAutoWide;
        // The height check keeps the stacked panel and toggle within the other seat's row; with a
        // lower seat the toggle would reach down into the board's room.
        const bool besideOther = felt.x - 2.0f * rim - other.x - g >= kAutoWide &&
                                 other.y >= kPanelHigh + Style::gap + kAutoHigh;
        if (best == 0 && strip > 0.0f)
            Kit::place(toggle, {0.0f, 0.0f}, toggleSize, {rim, rim + mine.y + Style::gap});
        else if (best == 0 && !besideMine && besideOther)
            Kit::place(toggle, {0.0f, 1.0f}, toggleSize, {rim, -rim - kPanelHigh - Style::gap});
        else
            Kit::place(toggle, {1.0f, 0.0f}, toggleSize, {-rim, rim});
    }
}

// Caption on the left half, switch on the right half. The labels and the toggle are kept in the
// view's fields, since autoAnswer and showAutoLabels work on them later.
void buildToggle(BVVNardi& view, const Platform::BVNodePtr& layer)
{
    auto holder = layer->addChild("AutoHolder");
    Kit::image(holder, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    auto caption = holder->addChild("Auto");
    caption->transform().setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    caption->transform().setSizeDelta({0.0f, 0.0f});
    view.m_autoA = Kit::label(caption, Style::textSmall, Style::text);
    auto t = holder->addChild("Toggle");
    t->transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Half of the holder less a gap, centred a quarter of the width right of the middle: 75 less
    // the gap, at +37.5.
    t->transform().setSizeDelta({kAutoWide / 2.0f - Style::gap, Style::touchMin});
    t->transform().setAnchoredPosition({kAutoWide / 4.0f, 0.0f});
    Kit::image(t, Style::Sprite::cell, Style::surfaceRaised);
    view.m_auto = t->addComponent<Platform::BVToggle>();
    // Both words fill the same cell, so just one may be active at a time; they take no touches,
    // which leaves these to the toggle beneath.
    for (auto [name, out] : {std::pair{"Yes", &view.m_autoYes}, std::pair{"No", &view.m_autoNo}}) {
        auto n = t->addChild(name);
        Kit::fill(n);
        *out = Kit::label(n, Style::textSmall, Style::text);
        (*out)->setRaycastTarget(false);
    }
    // The listener is stored in the toggle, and a strong pointer there would keep the view's node
    // alive as long as the toggle. autoAnswer is called for its side effect of swapping the words;
    // its result is dropped.
    std::weak_ptr<Platform::BVNode> w = view.node();
    view.m_auto->onValueChanged.add([w](bool) {
        if (auto n = w.lock())
            if (auto v = n->component<BVVNardi>())
                v->autoAnswer();
    });
    // Hidden until onEnterAsPlayer shows it; a watcher has nothing to answer.
    holder->setActive(false);
    view.m_autoHolder = holder;
}

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<Place::BVVNardiPlaceMy, BVVGamePlace>("BVVNardiSeat", key);
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVNardi>(BVVNardi::templateName, &n);
    // Emptied first so that the list holds the backgammon seats alone, in the order of these keys.
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    view->m_boardTemplate = BVVNardiBoard::registerTemplate();
    view->m_panelTemplate = BVVNardiPanel::registerTemplate();
    view->m_diceTemplate = Board::BVVBoardTemplates::diceTemplate();
    view->m_firstDiceTemplate = BVVNardiFirstDice::registerTemplate();
    view->m_requestTemplate = BVVNardiVote::requestTemplate();
    view->m_confirmTemplate = BVVNardiVote::confirmTemplate();
    view->m_messageTemplate = BVVNardiVote::messageTemplate();
    if (auto layer = view->m_gameLayer) {
        auto group = layer->addChild("BoardGroup");
        Kit::fill(group->addChild("Board"));
        // The table's dice lie on the right half of the board.
        for (auto [name, x] : {std::pair{"Dice1", 0.66f}, std::pair{"Dice2", 0.78f}}) {
            auto d = group->addChild(name);
            // Anchors are fractions of the group and the size delta is zero, so the dice scale
            // with the board. Dice1 spans 0.615 to 0.705 of the width; on a 540 by 380 board that
            // is about 49 by 53 units.
            d->transform().setAnchors({x - 0.045f, 0.43f}, {x + 0.045f, 0.57f});
            d->transform().setSizeDelta({0.0f, 0.0f});
        }
        layer->addChild("NPanel");
        buildToggle(*view, layer);
        // With the largest float as the limit, no real size falls outside it, so placeSpots is the
        // layout for every window.
        BVVGameTemplates::wideWhenShort(n, std::numeric_limits<float>::max(), placeSpots);
        BVVGameTemplates::placeSpotsAtEverySize(n);
    }
    return n;
}

// Null for an empty seat or one of another kind. The pointer is borrowed and holds only while
// something else owns the seat.
Place::BVNardiSeat* nardiSeat(const BVMGamePlacePtr& seat) { return dynamic_cast<Place::BVNardiSeat*>(seat.get()); }
} // namespace

Platform::BVTemplatePtr BVVNardi::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, buildView);
}

void BVVNardi::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    // Stays empty if the model is not a backgammon one; each later lock then gives null and its
    // caller does nothing or logs.
    m_table = std::dynamic_pointer_cast<BVMNardi>(model);
}

void BVVNardi::onStart()
{
    BVVGame::onStart();
    m_nardi = m_table.lock();
    m_doesShowToolbar = false;
    if (m_autoHolder)
        m_autoHolder->setActive(false);
}

Platform::BVNodePtr BVVNardi::layoutChild(const std::string& name) const
{
    // Without a game layer the search falls back to the view's own node.
    auto layer = m_gameLayer ? m_gameLayer : node();
    return layer ? layer->find(name) : nullptr;
}

// ---- Entering and leaving

void BVVNardi::onEnterAsPlayer()
{
    onEnter();
    if (m_autoHolder)
        m_autoHolder->setActive(true);
}

void BVVNardi::onEnterAsWatcher()
{
    onEnter();
    if (m_autoHolder)
        m_autoHolder->setActive(false);
}

void BVVNardi::onLeaveAsPlayer()
{
    leave();
    if (m_autoHolder)
        m_autoHolder->setActive(false);
}

void BVVNardi::onLeaveAsWatcher()
{
    leave();
    if (m_autoHolder)
        m_autoHolder->setActive(false);
}

// Shared by players and watchers. The steps depend on each other: the board comes first, the dice
// are then raised over it, and known values can be shown only on dice that exist.
void BVVNardi::onEnter()
{
    // A standing board means the table is already built, so going from watching to playing changes
    // only the toggle.
    if (m_board)
        return;
    m_firstDice = nullptr;
    m_nardi = m_table.lock();
    // Refused before anything is created: m_board stays null, so a later entry can try again.
    if (!m_nardi || !m_nardi->m_board || !node()) {
        logErr("the table view has no model to show");
        return;
    }
    m_board = Board::BVVBoardTable::board<BVVNardiBoard>(*this, m_boardTemplate);
    if (!m_board) {
        logErr("no backgammon board view in the board template");
        return;
    }
    m_board->setModel(m_nardi->m_board);
    makeDice();
    showKnownDice();
    setColor();
    // The panel is optional: without a spot or a panel view the table works on without one.
    if (auto place = Board::BVVBoardTable::panelSpot(*this)) {
        m_panel = Board::BVVSidePanel::panel<BVVNardiPanel>(m_panelTemplate, this, place);
        if (m_panel) {
            m_panel->node()->setParent(place);
            Kit::fill(m_panel->node());
            m_panel->setModel(m_nardi->m_panel);
        }
    }
    m_board->update();
    if (m_nardi->isShort())
        updateDoublingCube();
    // A second chance for the dice: onNardiEnter makes them later if makeDice got none now. leave
    // withdraws both the handler and the schedule.
    eventSign(enterEvent, &BVVNardi::onNardiEnter);
    eventSchedule(enterEvent, 1, 0, 100);
    showAutoLabels();
    // The better-table grid shows over the board.
    Board::BVVBoardTable::gridUnderBoard(*this, *m_board);
}

// Both dice end up hidden, so a table where nobody has rolled shows none.
void BVVNardi::makeDice()
{
    auto group = layoutChild("BoardGroup");
    auto one = group ? group->find("Dice1") : nullptr;
    auto two = group ? group->find("Dice2") : nullptr;
    m_dice1 = Board::BVVBoardDice::dice(m_diceTemplate, one, this, {}, 1);
    m_dice2 = Board::BVVBoardDice::dice(m_diceTemplate, two, this, {}, 2);
    // Over the board, which joined the group after them.
    for (const auto& holder : {one, two})
        Board::toFront(holder);
    for (const auto& d : {m_dice1, m_dice2})
        if (d)
            d->Hide();
}

void BVVNardi::showKnownDice()
{
    auto left = placeLeft(), right = placeRight();
    auto leftSeat = left ? left->model() : nullptr;
    auto rightSeat = right ? right->model() : nullptr;
    auto* l = nardiSeat(leftSeat);
    auto* r = nardiSeat(rightSeat);
    auto show = [this](const Place::BVNardiSeat& s) {
        if (m_dice1)
            m_dice1->rollTo(s.m_dice1);
        if (m_dice2)
            m_dice2->rollTo(s.m_dice2);
    };
    if (l && l->m_dice1 >= 1 && l->m_dice2 >= 1) {
        show(*l);
        return;
    }
    if (r && r->m_dice1 >= 1 && r->m_dice2 >= 1) {
        show(*r);
        return;
    }
    // Only a half-finished duel reopens the window: 4 on the left and 0 on the right shows the 4
    // on the high-priority side. With both values known, or neither, no window opens.
    const bool leftFirst = l && l->m_firstDice > 0, rightFirst = r && r->m_firstDice > 0;
    if (leftFirst && !rightFirst) {
        if (auto w = m_firstDice ? m_firstDice : createFirstDiceWindow())
            w->setHighPriorityDiceWithValue(l->m_firstDice, leftSeat);
    } else if (rightFirst && !leftFirst) {
        if (auto w = m_firstDice ? m_firstDice : createFirstDiceWindow())
            w->setLowPriorityDiceWithValue(r->m_firstDice, rightSeat);
    }
}

void BVVNardi::onNardiEnter(const Common::BVEventPtr&)
{
    // Runs once per entry. It then does nothing if the first die exists already or the table has
    // been left in the meantime.
    eventUnsign(enterEvent, &BVVNardi::onNardiEnter);
    if (m_dice1 || !m_board)
        return;
    makeDice();
    auto left = placeLeft(), right = placeRight();
    // The left seat's roll is preferred, as in showKnownDice.
    for (const auto& seat : {left, right}) {
        auto* s = nardiSeat(seat ? seat->model() : nullptr);
        if (s && s->m_dice1 >= 1 && s->m_dice2 >= 1) {
            m_dice1->rollTo(s->m_dice1);
            m_dice2->rollTo(s->m_dice2);
            return;
        }
    }
}

// Texts are looked up at each entry. A missing toggle counts as off, so the "no" word shows.
void BVVNardi::showAutoLabels()
{
    if (m_autoYes)
        m_autoYes->setText(localizable("nardi.nardi_info_yes"));
    if (m_autoNo)
        m_autoNo->setText(localizable("nardi.nardi_info_no"));
    if (m_autoA)
        m_autoA->setText(localizable("nardi.nardi_info_auto"));
    // The word of the toggle's state shows.
    const bool on = m_auto && m_auto->isOn();
    if (m_autoYes && m_autoYes->node())
        m_autoYes->node()->setActive(on);
    if (m_autoNo && m_autoNo->node())
        m_autoNo->node()->setActive(!on);
}

// Besides reading the toggle it switches the visible word, which is why the toggle's listener
// calls it too. No value means there is no toggle, which is different from a toggle that is off.
std::optional<bool> BVVNardi::autoAnswer() const
{
    if (!m_auto)
        return std::nullopt;
    const bool on = m_auto->isOn();
    if (m_autoYes && m_autoYes->node())
        m_autoYes->node()->setActive(on);
    if (m_autoNo && m_autoNo->node())
        m_autoNo->node()->setActive(!on);
    return on;
}

// May run more than once, as on leaving and then again from onDestroy: each part is checked before
// use and cleared after.
void BVVNardi::leave()
{
    // Done first, so that a pending enter event cannot make new dice for a table being taken down.
    eventUnsign(enterEvent, &BVVNardi::onNardiEnter);
    eventUnschedule(enterEvent);
    if (m_board)
        m_board->destroy();
    m_board = nullptr;
    if (auto w = m_firstDice) {
        // The field is cleared before the window is hidden, so code reached from hideModal finds
        // no current window; the local pointer keeps it alive for the call.
        m_firstDice = nullptr;
        w->hideModal();
    }
    // Goes by address because the fields themselves must be emptied: onNardiEnter takes a set
    // m_dice1 to mean that the dice exist.
    for (auto* d : {&m_dice1, &m_dice2}) {
        if (*d)
            (*d)->destroy();
        d->reset();
    }
    if (m_panel)
        m_panel->destroy();
    m_panel = nullptr;
}

void BVVNardi::onDestroy()
{
    // The table's parts go before the base view is torn down, and clearing m_nardi then gives up
    // the strong hold on the model.
    leave();
    m_nardi = nullptr;
    BVVGame::onDestroy();
}

void BVVNardi::onRoundBegin(bool begin)
{
    if (begin)
        setColor();
}

void BVVNardi::onRoundEnd(const BVMGameRoundResultPtr&)
{
    // The panel is cleaned before setColor, which hands the panel model to setColors again.
    if (auto model = m_table.lock(); model && model->m_panel)
        model->m_panel->clean();
    setColor();
}

// ---- Seats and colours

std::shared_ptr<BVVGamePlace> BVVNardi::placeLeft() const { return Board::BVVBoardTable::placeLeft(*this); }

std::shared_ptr<BVVGamePlace> BVVNardi::placeRight() const { return Board::BVVBoardTable::placeRight(*this); }

bool BVVNardi::isLeftSeat(const BVMGamePlacePtr& seat) const
{
    auto left = placeLeft();
    // Compares the seat objects themselves. An empty seat is never the left one, even when the
    // left view has no model either.
    return left && seat && left->model() == seat;
}

void BVVNardi::setColor()
{
    auto model = m_table.lock();
    if (!model)
        return;
    // The raw pointers are good for the call because the local model keeps their owner alive. The
    // board is redrawn afterwards to take up the new colour.
    Board::BVVBoardTable::setColors<Place::BVNardiSeat>(*this, model->m_board.get(), model->m_panel.get());
    if (m_board)
        m_board->update();
}

// ---- Dice and cube

void BVVNardi::rollDices(int32_t d)
{
    if (m_dice1)
        m_dice1->animationRollTo(d / 10);
    if (m_dice2)
        m_dice2->animationRollTo(d % 10);
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playNardiDice(0.0f, 1.0f);
}

void BVVNardi::hideDices()
{
    for (const auto& d : {m_dice1, m_dice2})
        if (d)
            d->Hide();
}

void BVVNardi::updateDoublingCube()
{
    auto model = m_table.lock();
    // A stake below 2 leaves the label with the text it had.
    if (!model || !m_board || !m_board->backDaveText || model->m_stake < 2)
        return;
    // The label carries twice the current stake: at a stake of 4 it reads 8.
    m_board->backDaveText->setText(std::to_string(2 * model->m_stake));
}

// ---- The first-roll window

std::shared_ptr<BVVNardiFirstDice> BVVNardi::createFirstDiceWindow()
{
    // The cast gives null both for no modal and for one of another type, so callers must check the
    // result.
    auto w = std::dynamic_pointer_cast<BVVNardiFirstDice>(modalCreate(m_firstDiceTemplate, true));
    if (!w) {
        logErr("createFirstDiceWindow: no first-roll window");
        return nullptr;
    }
    // Stored before it is shown, so anything that showing sets off already finds this window as
    // the current one.
    m_firstDice = w;
    w->m_nardi = m_table.lock();
    w->showModal();
    return w;
}

void BVVNardi::firstDiceWindowOfferToTheMyPlace(const BVMGamePlacePtr& place)
{
    // Both sides of the duel share one window: a live one is reused, and one that has retired is
    // replaced.
    auto w = m_firstDice && !m_firstDice->isRetire() ? m_firstDice : createFirstDiceWindow();
    if (w)
        w->highPriorityOffer(place);
}

void BVVNardi::firstDiceWindowOfferToThePlace(const BVMGamePlacePtr& place)
{
    auto w = m_firstDice && !m_firstDice->isRetire() ? m_firstDice : createFirstDiceWindow();
    if (!w)
        return;
    auto model = m_table.lock();
    if ((model && model->placeMy()) || !isLeftSeat(place))
        w->lowPriorityOffer(place);
    else
        w->highPriorityOffer(place);
}

void BVVNardi::firstDiceWindowTurnToTheMyPlaceWithRetry(int32_t value, const BVMGamePlacePtr& place, bool retry)
{
    auto w = m_firstDice && !m_firstDice->isRetire() ? m_firstDice : createFirstDiceWindow();
    // The window takes retry before the seat, the other way round from this method.
    if (w)
        w->highPriorityTurnWithValue(value, retry, place);
}

void BVVNardi::firstDiceWindowTurnToThePlaceWithRetry(int32_t value, const BVMGamePlacePtr& place, bool retry)
{
    auto w = m_firstDice && !m_firstDice->isRetire() ? m_firstDice : createFirstDiceWindow();
    if (!w)
        return;
    auto model = m_table.lock();
    // Must choose the side just as firstDiceWindowOfferToThePlace does, or the value would land on
    // the side opposite the offer.
    if ((model && model->placeMy()) || !isLeftSeat(place))
        w->lowPriorityTurnWithValue(value, retry, place);
    else
        w->highPriorityTurnWithValue(value, retry, place);
}

// ---- The questions

void BVVNardi::openVote(const Platform::BVTemplatePtr& tmpl, const BVMGamePlacePtr& seat, int32_t type, double period)
{
    auto model = m_table.lock();
    // Read when the window opens, so a changed stake must be in the model before the question is
    // asked.
    const int32_t stake = model ? model->m_stake : 0;
    if (period <= 0.0) {
        // A seat out of time: the window would never show, so nothing would answer.
        auto my = std::dynamic_pointer_cast<Place::BVMNardiPlaceMy>(seat);
        // Time-outs take the plain course: roll without doubling, or commit the move. The other
        // two types come with a fixed period and do not get here.
        if (my && type == BVVNardiVote::BVNardikWindowTypeRequestDoubledStakes)
            my->turnDice();
        else if (my && type == BVVNardiVote::BVNardikWindowTypeRequestConfirmStep)
            my->turnCommit();
        return;
    }
    auto w = std::dynamic_pointer_cast<BVVNardiVote>(modalCreate(tmpl, true));
    if (!w) {
        logErr("openVote: no window for the question");
        return;
    }
    // The window gets its seat and its content before showModal, so it never appears empty.
    w->setData(seat);
    switch (type) {
    case BVVNardiVote::BVNardikWindowTypeRequestDoubledStakes:
        w->voteWindowWithRequestDoubledStakesOrRollWithStake(stake);
        break;
    case BVVNardiVote::BVNardikWindowTypeRequestConfirmStep:
        w->voteWindowWithRequestConfirmStep(stake);
        break;
    case BVVNardiVote::BVNardikWindowTypeOfferDoubledStakes:
        w->voteWindowWithOfferDoubledStakesWithStake();
        break;
    // The message type lands here, and so would any type not listed above.
    default:
        w->messageWindowWithDoubledStakesWithStake(stake);
        break;
    }
    w->showModal(0.01, period);
}

void BVVNardi::showVoteWindowWithRequestDoubledStakesOrRollForPlace(const BVMGamePlacePtr& place)
{
    // With the toggle on, the dice are rolled at once and no window opens; off or absent, the
    // question is asked.
    if (auto on = autoAnswer(); on && *on) {
        if (auto my = std::dynamic_pointer_cast<Place::BVMNardiPlaceMy>(place))
            my->turnDice();
        return;
    }
    // The shorter of the seat's time and 60 seconds: 25 left gives 25, 300 gives 60. No seat gives
    // 0, which openVote ends without a window.
    const double period = place ? std::min(place->totalTime(), voteLongest) : 0.0;
    openVote(m_requestTemplate, place, BVVNardiVote::BVNardikWindowTypeRequestDoubledStakes, period);
}

void BVVNardi::showVoteWindowWithRequestConfirmStepForPlace(const BVMGamePlacePtr& place)
{
    // The automatic-answer toggle is not consulted here, so a move is put up for confirmation even
    // while it is on.
    const double period = place ? std::min(place->totalTime(), voteLongest) : 0.0;
    openVote(m_confirmTemplate, place, BVVNardiVote::BVNardikWindowTypeRequestConfirmStep, period);
}

void BVVNardi::showVoteWindowWithOfferDoubledStakesForPlace(const BVMGamePlacePtr& place, int32_t)
{
    // Shares its template with the double-or-roll question; the type passed on selects the
    // content. The period is a fixed 10 seconds whatever the seat's clock says.
    openVote(m_requestTemplate, place, BVVNardiVote::BVNardikWindowTypeOfferDoubledStakes, offerPeriod);
}

void BVVNardi::showMessageWindowWithDoubledStakesData(const BVMGamePlacePtr& place, int32_t)
{
    // Removes a message still open from an earlier double, so that messages do not pile up. The
    // new window is given the model's m_stake, which must therefore be up to date before this
    // call.
    modalDestroy(BVVNardiVote::MessageClassName);
    openVote(m_messageTemplate, place, BVVNardiVote::BVNardikWindowTypeMessageDoubledStakes, offerPeriod);
}

} // namespace BV::Game::Nardi
