/*
 * Runs a shooting bonus: the player aims a cannon at a row of targets and fires, and the server
 * says what each shot won. Opening shows the board, and the first offer either starts a new game
 * or restores one in progress. A press then locks the cannon and sends the target; the next offer
 * brings back the shot history, whose last entry is played as a ball flight, a hit or splash, and
 * a return to aiming. An ending turn plays the last shot the same way, but leaves the targets
 * disabled and closes the bonus. The current shot's target, win and cannon direction are shared by
 * all these steps.
 */
#include "game/slots/server/games/BVVSlotBonusTreasury.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVTouchInput.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTween.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVObject.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

using Game::Slots::BVMSlotUtil;
using Slots::BVMSlotModel;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

// The cannon's elevation in direction d: 60 degrees (to the right) to 120 (to the left).
double elevation(int32_t d) { return 60.0 + 5.0 * static_cast<double>(d); }

// Accepts null, so callers can pass parts that only one of the two builders creates, such as the
// background and the closing panel of the kit build.
void active(const Board::NodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

// Turns a missing component into a null node, which active() then ignores; the pair lets the
// display code run over partly filled lists without checks of its own.
template <class T>
Board::NodePtr nodeOf(const std::shared_ptr<T>& c)
{
    return c ? c->node() : nullptr;
}

// Looks up by the 1-based position used in the turns: with 5 entries, 1 gives v[0], 5 gives v[4],
// and 0 or 6 gives null. Positions come from server text, so callers rely on null to mean there is
// no such target.
template <class T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& v, int32_t pos)
{
    return pos >= 1 && pos <= static_cast<int32_t>(v.size()) ? v[static_cast<size_t>(pos - 1)] : nullptr;
}

} // namespace

BVVSlotBonusTreasuryQuest::BVVSlotBonusTreasuryQuest()
    : BVVSlotBonusGame("BVVSlotBonusTreasuryQuest", BVMSlotModel::BONUS_TREASURY_QUEST)
{
}

// Builds bare nodes without pictures or layout; m_kit is not set here, so fit() leaves their
// positions alone. The per-target lists must grow together, since one position indexes ships,
// hits, splashes, wins and both placers.
std::shared_ptr<BVVSlotBonusTreasuryQuest> BVVSlotBonusTreasuryQuest::build(const Board::NodePtr& parent, int32_t targets)
{
    auto root = parent->addChild("BonusTreasuryQuest");
    auto g = root->addComponent<BVVSlotBonusTreasuryQuest>();
    for (int32_t i = 1; i <= targets; ++i) {
        const std::string n = std::to_string(i);
        auto b = Board::button(root, "Ship" + n);
        g->wire(b, i);
        g->m_buttons.push_back(b);
        auto hit = root->addChild("Hit" + n)->addComponent<Platform::BVImageGraphic>();
        // The state name carries the target's number because animHit() plays "anim" plus the
        // position; the splashes all share the plain name "water".
        hit->node()->addComponent<Platform::BVAnimator>()->addState("anim" + n, {"anim" + n, 1.0f, false, {}});
        g->m_buttonsAnim.push_back(hit);
        auto water = root->addChild("Water" + n)->addComponent<Platform::BVImageGraphic>();
        water->node()->addComponent<Platform::BVAnimator>()->addState("water", {"water", 1.0f, false, {}});
        g->m_watersAnim.push_back(water);
        g->m_wins.push_back(Board::label(root, "Win" + n));
        g->m_placersShip.push_back(root->addChild("PlacerShip" + n)->addComponent<Views::BVVObject>("Placer"));
        g->m_placersWater.push_back(root->addChild("PlacerWater" + n)->addComponent<Views::BVVObject>("Placer"));
    }
    for (int32_t d = 0; d < kDirections; ++d) {
        const std::string n = std::to_string(d);
        auto gun = root->addChild("Gun" + n);
        gun->addComponent<Platform::BVImageGraphic>();
        g->m_guns.push_back(gun);
        g->m_wicks.push_back(gun->addChild("Wick"));
        g->m_placersGun.push_back(gun->addChild("Muzzle")->addComponent<Views::BVVObject>("Placer"));
    }
    auto block = root->addChild("GunBlock");
    g->m_gunBlock = block->addComponent<Views::BVVObject>("GunBlock");
    auto anim = block->addComponent<Platform::BVAnimator>();
    anim->addState("idle", {"idle", 0.1f, false, {}});
    // One state per direction, numbered from 1 while directions count from 0: animCell() plays
    // "gun7" for direction 6. All of them use the same "gun" entry.
    for (int32_t d = 1; d <= kDirections; ++d)
        anim->addState("gun" + std::to_string(d), {"gun", 0.5f, false, {}});
    auto ball = root->addChild("Ball");
    ball->addComponent<Platform::BVImageGraphic>();
    g->m_ball = ball->addComponent<Views::BVVObject>("Ball");
    g->m_infoText = Board::label(root, "Info");
    root->setActive(false);
    return g;
}

// Fills the same lists as build(), so the game logic runs unchanged on either. Sizes and places of
// the ships, cannon, sea and closing panel are left to fit(), which knows the screen's size.
std::shared_ptr<BVVSlotBonusTreasuryQuest> BVVSlotBonusTreasuryQuest::buildKit(const Board::NodePtr& parent, int32_t targets)
{
    auto s = bonusScreen(parent, "BonusTreasuryQuest");
    auto g = s.root->addComponent<BVVSlotBonusTreasuryQuest>();
    g->m_kit = true;
    g->m_bgBonus = s.background;
    s.title->setText(g->localizable("slots.bonus_server.cannon", "Cannon attack"));
    Kit::image(s.root->addChild("Sea"), "slot_sea");
    auto info = s.root->addChild("Info");
    // fit() subtracts this same height and offset from the screen's height to find where the ships
    // may begin, so a change here has to be made there too.
    Kit::topBand(info, Style::touchMin, Style::textTitle * 2.0f + Style::padding, Style::padding);
    g->m_infoText = Kit::label(info, Style::textHeading, Style::gold);
    for (int32_t i = 1; i <= targets; ++i) {
        const std::string n = std::to_string(i);
        auto water = s.root->addChild("Water" + n);
        g->m_watersAnim.push_back(Kit::image(water, "slot_splash"));
        water->addComponent<Platform::BVAnimator>()->addState("water", {"water", 1.0f, false, {}});
        auto b = bonusButton(s.root, "Ship" + n, n, {0.5f, 0.5f}, Style::touchMin);
        if (auto caption = b->node()->find("Label"))
            Kit::topBand(caption, 22.0f, 2.0f, 4.0f);
        // The inset of 24 equals the caption band's height of 22 plus its offset of 2, which keeps
        // the ship's picture clear of its number.
        auto picture = b->node()->addChild("Picture");
        Kit::fill(picture, 6.0f, 6.0f, 6.0f, 24.0f);
        Kit::image(picture, "slot_ship");
        g->m_buttons.push_back(b);
        auto hit = s.root->addChild("Hit" + n);
        g->m_buttonsAnim.push_back(Kit::image(hit, "slot_ship_hit"));
        hit->addComponent<Platform::BVAnimator>()->addState("anim" + n, {"anim" + n, 1.0f, false, {}});
        // Here the label sits on a child of the plate, unlike in build(); winShow() and fit()
        // therefore reach the plate as the label node's parent.
        auto win = s.root->addChild("Win" + n);
        Kit::backdrop(win, Style::surfaceRaised);
        auto figure = win->addChild("Text");
        Kit::fill(figure, 4.0f, 0.0f, 4.0f, 0.0f);
        g->m_wins.push_back(Kit::label(figure, Style::textHeading, Style::gold));
        g->m_placersShip.push_back(s.root->addChild("PlacerShip" + n)->addComponent<Views::BVVObject>("Placer"));
        g->m_placersWater.push_back(s.root->addChild("PlacerWater" + n)->addComponent<Views::BVVObject>("Placer"));
    }
    for (int32_t d = 0; d < kDirections; ++d) {
        const std::string n = std::to_string(d);
        auto gun = s.root->addChild("Gun" + n);
        Kit::image(gun, "slot_cannon");
        auto wick = gun->addChild("Wick");
        // Centred on the point 0.5, 0.1 of the barrel, the same point fit() uses as the pivot, so
        // the wick stays in place while the barrel turns.
        bonusCentre(wick, {0.5f, 0.1f}, {12.0f, 12.0f});
        Kit::image(wick, "slot_lamp", Style::gold);
        g->m_guns.push_back(gun);
        g->m_wicks.push_back(wick);
        // The muzzle placers hang from the root, not from the turning barrel, so their coordinates
        // are in the same space as the ball's and animCell() can hand them straight to it.
        g->m_placersGun.push_back(s.root->addChild("Muzzle" + n)->addComponent<Views::BVVObject>("Placer"));
    }
    auto block = s.root->addChild("GunBlock");
    Kit::backdrop(block, Style::surfaceRaised);
    g->m_gunBlock = block->addComponent<Views::BVVObject>("GunBlock");
    auto anim = block->addComponent<Platform::BVAnimator>();
    anim->addState("idle", {"idle", 0.1f, false, {}});
    for (int32_t d = 1; d <= kDirections; ++d)
        anim->addState("gun" + std::to_string(d), {"gun", 0.5f, false, {}});
    auto ball = s.root->addChild("Ball");
    Kit::image(ball, "slot_cannonball");
    g->m_ball = ball->addComponent<Views::BVVObject>("Ball");
    ball->setActive(false);
    g->m_gameover = s.root->addChild("GameOver");
    Kit::backdrop(g->m_gameover, Style::surfaceRaised);
    auto over = g->m_gameover->addChild("Win");
    Kit::fill(over, Style::padding, Style::padding, Style::padding, Style::padding);
    Kit::label(over, Style::textTitle, Style::gold);
    g->m_gameover->setActive(false);
    for (int32_t i = 1; i <= targets; ++i)
        g->wire(g->m_buttons[static_cast<size_t>(i - 1)], i);
    s.root->setActive(false);
    return g;
}

// Binds the 1-based position into the press handler; that number later goes to the server as it
// is. A press is refused once the bonus is retired.
void BVVSlotBonusTreasuryQuest::wire(const Button& b, int32_t pos)
{
    bonusOnPress(b, token(), [this] { return !isRetire(); }, [this, pos] { onBtnPress(pos); });
}

// Places every part of the kit build from the current size, bottom-left being the origin. It works
// upwards for the cannon and downwards for the ships, then shares out the space left between them.
void BVVSlotBonusTreasuryQuest::fit()
{
    auto n = m_kit ? node() : nullptr;
    if (!n || !m_fit.changed(n))
        return;
    const auto r = n->localRect();
    const float w = r.width, h = r.height, pad = Style::padding, gap = Style::gap;
    // The ships in a row under the counter, the water below them, the cannon at the bottom
    // centre with room for its barrel to turn.
    const float top = h - (Style::textTitle * 2.0f + pad) - Style::touchMin - gap;
    // The barrel follows the shorter side within limits: a 1000 by 500 screen gives 500 * 0.27 =
    // 135, while a shorter side of 600 would give 162 and is held at 140.
    const float barrel = std::clamp(std::min(w, h) * 0.27f, 56.0f, 140.0f);
    const float carriage = barrel * 0.4f;
    // pointer() measures the aiming angle from this height, so the value has to be the same one
    // the barrels are placed at below.
    m_pivotY = pad + carriage / 2.0f;
    const float cx = std::floor(w / 2.0f);
    // At least 1, so the slot width never divides by zero when there are no targets; the loop
    // below checks the real count as well.
    const int32_t k = std::max<int32_t>(1, static_cast<int32_t>(m_buttons.size()));
    const float slot = (w - 2.0f * pad) / static_cast<float>(k);
    // Free height between the barrel's upright tip and the ships' top edge. Ships take at most 55%
    // of it unless the minimum touch size is larger: room 200 allows a width of 122 and, at 0.9 of
    // that, a height of 110.
    const float room = top - (m_pivotY + barrel + gap);
    const float sw = std::max(Style::touchMin, std::min({150.0f, slot - gap, room * 0.55f / 0.9f}));
    const float sh = std::max(Style::touchMin, sw * 0.9f);
    const float shipY = top - sh / 2.0f;
    const float waterY = shipY - sh / 2.0f - std::min(sh * 0.45f, std::max(gap, room - sh) / 2.0f);
    // A hit's win on a plate just under its wreck.
    const float plate = Style::textHeading + 10.0f;
    // The sea from the bottom to the ships' waterline.
    if (auto sea = n->find("Sea")) {
        // The waterline lies a fifth of a ship's height below its centre. Centring the sea at half
        // of seaTop makes it reach exactly from 0 up to that line.
        const float seaTop = shipY - sh * 0.2f;
        bonusAt(sea, w / 2.0f, seaTop / 2.0f, {w - 2.0f * pad, seaTop});
    }
    for (int32_t i = 0; i < k && i < static_cast<int32_t>(m_buttons.size()); ++i) {
        const size_t j = static_cast<size_t>(i);
        const float x = pad + slot * (static_cast<float>(i) + 0.5f);
        if (m_buttons[j])
            bonusAt(m_buttons[j]->node(), x, shipY, {sw, sh});
        if (j < m_buttonsAnim.size() && m_buttonsAnim[j])
            bonusAt(m_buttonsAnim[j]->node(), x, shipY, {sw, sh});
        if (j < m_wins.size() && m_wins[j] && m_wins[j]->node()->parent())
            bonusAt(m_wins[j]->node()->parent(), x, shipY - sh / 2.0f - plate / 2.0f, {sw, plate});
        if (j < m_watersAnim.size() && m_watersAnim[j])
            bonusAt(m_watersAnim[j]->node(), x, waterY, {sw * 0.6f, sw * 0.5f});
        if (j < m_placersShip.size() && m_placersShip[j])
            bonusAt(m_placersShip[j]->node(), x, shipY, {1.0f, 1.0f});
        if (j < m_placersWater.size() && m_placersWater[j])
            bonusAt(m_placersWater[j]->node(), x, waterY, {1.0f, 1.0f});
        bonusLamp(m_buttons[j], isLampOn(m_buttons[j]));
    }
    const float bw = barrel * 0.38f;
    // Every direction has its own gun node, turned once here; aiming only switches which one is
    // visible.
    for (int32_t d = 0; d < kDirections && d < static_cast<int32_t>(m_guns.size()); ++d) {
        const size_t j = static_cast<size_t>(d);
        const double a = elevation(d);
        auto& t = m_guns[j]->transform();
        t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        t.setPivot({0.5f, 0.1f});
        t.setSizeDelta({bw, barrel});
        t.setAnchoredPosition({cx, m_pivotY});
        // The picture points straight up at rotation 0, hence the 90 taken off: direction 0 is
        // turned by -30, direction 6 by 0 and direction 12 by +30 degrees.
        t.setRotation(static_cast<float>(a - 90.0));
        // The pivot is a tenth of the way up the barrel, so the mouth is 0.9 of its length away.
        // Cosine and sine of the elevation put the placer there, and shots leave from the visible
        // tip.
        const double reach = barrel * 0.9;
        if (j < m_placersGun.size() && m_placersGun[j])
            bonusAt(m_placersGun[j]->node(), cx + static_cast<float>(reach * std::cos(a / 57.29578)),
                    m_pivotY + static_cast<float>(reach * std::sin(a / 57.29578)), {1.0f, 1.0f});
    }
    if (m_gunBlock)
        bonusAt(m_gunBlock->node(), cx, m_pivotY, {barrel * 0.9f, carriage});
    // Only the size is new; the ball is given back its own position, because animCell() decides
    // where it is.
    if (m_ball && m_ball->node())
        bonusAt(m_ball->node(), m_ball->x(), m_ball->y(), {bw * 0.8f, bw * 0.8f});
    // The closing panel under the wins, midway to the cannon where the sea is tall.
    if (m_gameover) {
        // The panel's top may not rise above this height, just under the win plates. With below
        // 300, barrel tip 160 and panel height 120, the midpoint 230 is used; with the tip at 200
        // the midpoint 250 would be too high, and 240 is taken.
        const float below = shipY - sh / 2.0f - plate - gap;
        const float ph = std::max(Style::touchMin * 1.5f, std::min(120.0f, below - pad));
        const float y = std::min(below - ph / 2.0f, (below + m_pivotY + barrel) / 2.0f);
        bonusAt(m_gameover, w / 2.0f, y, {std::min(360.0f, w - 2.0f * pad), ph});
    }
}

// Turns a pointer position into a cannon direction, with x from the left edge and y from the
// pivot. For width 800, the point 400, 300 is straight up: 90 degrees, direction 6. The point 500,
// 300 gives about 71.6 degrees, which is 2.3 steps of 5 and so direction 2.
int32_t BVVSlotBonusTreasuryQuest::gunDirection(float x, float y, float width)
{
    const double dx = static_cast<double>(x) - std::floor(static_cast<double>(width) / 2.0);
    // The absolute value mirrors a pointer below the pivot to the same angle above it, so the
    // cannon still follows it left and right instead of jumping to one end.
    double angle = std::fabs(std::atan2(static_cast<double>(y), dx)) * 57.29578;
    angle = std::clamp(angle, 60.0, 120.0);
    // Halves go to the even direction.
    const double d = std::nearbyint((angle - 60.0) / 60.0 * 12.0);
    // The clamped angle yields 0 to 12; this second clamp ties the result to the number of guns,
    // since it is used as an index.
    return std::clamp(static_cast<int32_t>(d), 0, kDirections - 1);
}

std::string BVVSlotBonusTreasuryQuest::text(const std::string& suffix, const std::string& empty) const
{
    return localizable("slots.slots_piracyattack." + suffix, empty);
}

BVVSlotBonusTreasuryQuest::Button BVVSlotBonusTreasuryQuest::target(int32_t pos) const { return at(m_buttons, pos); }

void BVVSlotBonusTreasuryQuest::targetsEnable(bool on)
{
    for (const auto& b : m_buttons)
        if (b)
            b->enable(on);
}

// Shows or hides a win together with its plate. Switching the label alone would leave an empty
// plate on the kit's screen.
void BVVSlotBonusTreasuryQuest::winShow(const Label& l, bool on) const
{
    active(nodeOf(l), on);
    // The kit draws the win on a plate of its own.
    if (m_kit && l && l->node())
        active(l->node()->parent(), on);
}

// Leaves exactly the gun of this direction visible; a direction outside the list hides them all.
// Callers set m_mousePos alongside, because gunRotate() takes it as the gun now shown.
void BVVSlotBonusTreasuryQuest::gunShow(int32_t dir)
{
    for (size_t d = 0; d < m_guns.size(); ++d)
        active(m_guns[d], static_cast<int32_t>(d) == dir);
}

// Resets the round's data and holds the board still: the targets are disabled, aiming is off, and
// only the first target's lamp is lit.
void BVVSlotBonusTreasuryQuest::idle()
{
    m_attempts = 4;
    m_historyPos.clear();
    m_historyPoints.clear();
    m_isResolveGunRotate = false;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]) {
            lampSet(m_buttons[i], i == 0);
            m_buttons[i]->enable(false);
        }
}

// Clears whatever an earlier round left on the board, such as hidden ships, wins, splashes and the
// closing panel, before the first offer draws on it.
void BVVSlotBonusTreasuryQuest::open()
{
    active(m_bgBonus, true);
    // Marks the next offer as the first since opening, so a history in it is put on the board at
    // once instead of being played as a shot.
    m_isReplace = true;
    if (m_infoText)
        m_infoText->setText("");
    m_isLastHit = false;
    m_isResolveGunRotate = true;
    show();
    if (auto* s = sounds())
        s->playBonusLoop(0.4f);
    for (const auto& b : m_buttons)
        if (b) {
            b->setActive(true);
            b->enable(true);
        }
    for (const auto& w : m_watersAnim)
        active(nodeOf(w), false);
    for (const auto& w : m_wins)
        winShow(w, false);
    for (const auto& h : m_buttonsAnim)
        active(nodeOf(h), false);
    for (const auto& w : m_wicks)
        active(w, false);
    active(nodeOf(m_ball), false);
    active(m_gameover, false);
    // Direction 6 is the upright barrel, the middle of 0 to 12. Field and picture are set together
    // so that the first gunRotate() compares against what is really shown.
    m_mousePos = 6;
    gunShow(6);
}

void BVVSlotBonusTreasuryQuest::sceneUpdate()
{
    BVVSlotBonusGame::sceneUpdate();
    // Laid out before aiming, so that after a change of size the angle is measured from the new
    // pivot height.
    fit();
    if (isShow() && m_isResolveGunRotate)
        gunRotate();
}

// Gives the pointer relative to the cannon's pivot height and the screen's left edge, or false
// when there is no pointer or no size yet. A function set in m_pointer replaces the real input
// altogether.
bool BVVSlotBonusTreasuryQuest::pointer(float& x, float& y, float& width) const
{
    if (m_pointer)
        return m_pointer(x, y, width);
    auto n = node();
    const auto p = Platform::BVTouchInput::current()->pointer();
    if (!n || !p)
        return false;
    // This bonus's rectangle is its screen; the cannon stands at its bottom centre.
    const auto r = n->worldRect();
    const auto local = n->localRect();
    if (r.width <= 0.0f || local.width <= 0.0f)
        return false;
    // World units per local unit, needed because m_pivotY is local while the pointer is in world
    // units. A world width of 1600 over a local 800 gives 2, so a pivot at 50 lies 100 above the
    // bottom edge.
    const float units = r.width / local.width;
    x = p->x - r.x;
    y = p->y - (r.y + m_pivotY * units);
    width = r.width;
    return true;
}

// Without a pointer the last direction stays, and an unchanged direction returns early, so the gun
// nodes are switched only when the aim really moves.
void BVVSlotBonusTreasuryQuest::gunRotate()
{
    float x = 0.0f, y = 0.0f, w = 0.0f;
    if (!pointer(x, y, w))
        return;
    const int32_t dir = gunDirection(x, y, w);
    if (dir == m_mousePos)
        return;
    m_mousePos = dir;
    gunShow(dir);
}

void BVVSlotBonusTreasuryQuest::onBtnPress(int32_t pos)
{
    auto b = target(pos);
    if (!b || !b->isEnable())
        return;
    m_pos = pos;
    // Aims once more at the pointer's place at the moment of the press, then freezes: the wick,
    // the muzzle and the firing animation all use this direction until the shot is over.
    gunRotate();
    m_isResolveGunRotate = false;
    if (m_mousePos >= 0 && m_mousePos < static_cast<int32_t>(m_wicks.size()))
        active(m_wicks[static_cast<size_t>(m_mousePos)], true);
    // Disabled before sending, so a second press cannot send another shot while this one is
    // unanswered; afterHit() enables the targets again.
    targetsEnable(false);
    turnSend("select", {{"pos", std::to_string(pos)}});
}

// With the fallback words the line reads "Attempt 2 of 4". afterHit() calls this too, so the count
// moves on only after the shot has been shown.
void BVVSlotBonusTreasuryQuest::writeInfoSteps()
{
    if (m_infoText)
        m_infoText->setText(text("attempt", "Attempt") + " " + std::to_string(m_attemptCurrent) + " " + text("from", "of") +
                            " " + std::to_string(m_attempts));
}

// Handles the start and each continued turn. A start clears m_isReplace, so the first history
// after it is animated; a history arriving straight after open() is restored silently instead.
void BVVSlotBonusTreasuryQuest::offer(const BVDataPtr& bonus)
{
    const std::string game = bonus->attrStr("turn.game").value_or("");
    if (game == "start") {
        m_attemptCurrent = 1;
        m_isReplace = false;
        targetsEnable(true);
        writeInfoSteps();
        return;
    }
    if (game != "continue")
        return;
    // Each turn carries the history from the beginning, so the lists are rebuilt, not extended.
    m_historyPos.clear();
    m_historyPoints.clear();
    for (const auto& f : Board::entries(bonus->attrStr("turn.history").value_or(""))) {
        const int32_t pos = f.empty() ? 0 : Common::BVCommon::stringToInt(f[0]);
        const int32_t win = f.size() > 1 ? Common::BVCommon::stringToInt(f[1]) : 0;
        if (!target(pos)) {
            logErr("cannon bonus: history entry names target " + std::to_string(pos) + " of " +
                   std::to_string(m_buttons.size()) + "; skipped");
            continue;
        }
        m_historyPos.push_back(pos);
        m_historyPoints.push_back(win);
        // Overwritten by each accepted entry, so after the loop the pair holds the latest shot,
        // which is the one animCell() plays.
        m_pos = pos;
        m_win = win;
        if (m_isReplace && win > 0) {
            target(pos)->enable(false);
            target(pos)->setActive(false);
            if (auto l = at(m_wins, pos)) {
                winShow(l, true);
                l->setText(std::to_string(win));
            }
        }
    }
    // The next attempt follows the shots taken: two accepted entries make it attempt 3, and four
    // stay at 4 because the limit caps it. Skipped entries are not counted.
    m_attemptCurrent = std::min(m_attempts, static_cast<int32_t>(m_historyPos.size()) + 1);
    if (m_isReplace) {
        m_isReplace = false;
        targetsEnable(true);
        writeInfoSteps();
    } else {
        targetsEnable(false);
        if (!m_historyPos.empty())
            animCell();
    }
}

// Plays the shot held in m_pos and m_win from the barrel chosen at the press. A win of 1 or more
// flies to the ship, anything less to the water beside it.
void BVVSlotBonusTreasuryQuest::animCell()
{
    for (const auto& w : m_wicks)
        active(w, false);
    auto landing = at(m_win >= 1 ? m_placersShip : m_placersWater, m_pos);
    auto muzzle = m_mousePos >= 0 && m_mousePos < static_cast<int32_t>(m_placersGun.size())
                      ? m_placersGun[static_cast<size_t>(m_mousePos)]
                      : nullptr;
    if (auto* s = sounds())
        s->playOneShot("bonus_shoot");
    if (m_gunBlock)
        if (auto a = Board::animatorOf(m_gunBlock->node()))
            a->play("gun" + std::to_string(m_mousePos + 1));
    // With no ball or no landing place the flight is left out but the result still follows;
    // otherwise afterHit() would never run and the targets would stay disabled.
    if (!m_ball || !landing) {
        animHit();
        return;
    }
    if (muzzle)
        m_ball->moveTo(muzzle->x(), muzzle->y());
    // The previous flight ended at scale 0.05, so full size has to be restored before the ball is
    // shown again.
    m_ball->scaleTo(1.0f, 1.0f);
    m_ball->show();
    active(m_ball->node(), true);
    auto token = this->token();
    // Set after the jump to the muzzle and before the flight, so it belongs to the flight's end.
    // The token check drops the call if the bonus is gone by then.
    m_ball->onMoveEnd = [this, token](Platform::BVComponent*) {
        if (!token.expired())
            onBallEnd();
    };
    const auto easeOut = static_cast<int32_t>(Platform::BVTweenMethod::EaseOut);
    m_ball->moveTo(landing->x(), landing->y(), 1.0f, 0.01f, easeOut);
    m_ball->scaleTo(0.05f, 0.05f, 1.0f, 0.01f, easeOut);
}

// Detaches the handler first, so later moves of the ball, such as the next jump to a muzzle, do
// not count as another landing.
void BVVSlotBonusTreasuryQuest::onBallEnd()
{
    if (m_ball) {
        m_ball->onMoveEnd = nullptr;
        active(m_ball->node(), false);
    }
    animHit();
}

// Shows the outcome and schedules the next step. Both branches wait 2.0 and end in afterHit(); a
// hit goes through animWin() on the way, so its figure appears only after the wreck's animation
// has had its time.
void BVVSlotBonusTreasuryQuest::animHit()
{
    auto* s = sounds();
    if (m_win < 1) {
        if (auto w = at(m_watersAnim, m_pos)) {
            active(w->node(), true);
            if (auto a = Board::animatorOf(w))
                a->play("water");
        }
        if (s)
            s->playOneShot("bonus_shoot_miss");
        after("afterHit", 2.0, [this] { afterHit(); });
        return;
    }
    if (auto b = target(m_pos))
        b->setActive(false);
    if (auto h = at(m_buttonsAnim, m_pos)) {
        active(h->node(), true);
        if (auto a = Board::animatorOf(h))
            a->play("anim" + std::to_string(m_pos));
    }
    if (s)
        s->playOneShot("bonus_shoot_target");
    after("animWin", 2.0, [this] { animWin(); });
}

void BVVSlotBonusTreasuryQuest::animWin()
{
    if (auto l = at(m_wins, m_pos)) {
        winShow(l, true);
        l->setText(std::to_string(m_win));
    }
    afterHit();
}

// Ends every shot, hit or miss. Normally it hands control back by enabling the targets and the
// aiming; after the last shot it shows the total and leaves both off.
void BVVSlotBonusTreasuryQuest::afterHit()
{
    for (const auto& w : m_watersAnim)
        active(nodeOf(w), false);
    writeInfoSteps();
    if (m_isLastHit) {
        targetsEnable(false);
        if (m_gameover) {
            int64_t won = 0;
            for (int32_t p : m_historyPoints)
                won += std::max(0, p);
            m_gameover->setActive(true);
            if (auto l = Board::textIn(m_gameover))
                l->setText(text("over", "Bonus over") + "\n" + text("won", "Won:") + " " + BVMSlotUtil::points(won, false));
        }
        return;
    }
    targetsEnable(true);
    m_isResolveGunRotate = true;
}

// The final shot arrives in the turn's own position and content fields, not as a history entry, so
// it is added to the lists here for afterHit() to include it in the total.
void BVVSlotBonusTreasuryQuest::make(const BVDataPtr& bonus)
{
    if (bonus->attrStr("turn.game").value_or("") != "end")
        return;
    const int32_t pos = bonus->attrInt("turn.pos");
    // Set before animCell(), because afterHit() reads it at the end of the animation to choose
    // between closing and another attempt.
    m_isLastHit = true;
    targetsEnable(false);
    // An unknown target is logged and its animation left out, but the closing steps below still
    // run, so the bonus ends either way.
    if (!target(pos)) {
        logErr("cannon bonus: the last shot names target " + std::to_string(pos) + " of " +
               std::to_string(m_buttons.size()) + "; not shown");
    } else {
        m_pos = pos;
        m_win = bonus->attrInt("turn.content");
        m_historyPos.push_back(m_pos);
        m_historyPoints.push_back(m_win);
        m_attemptCurrent = std::min(m_attempts, m_attemptCurrent + 1);
        animCell();
    }
    // Registered before the end turn is sent, so the closing step is already in place when the
    // answer comes.
    onNextOfferEnd(5.0, [this] {
        active(m_bgBonus, false);
        // The win reaches the balance through the machine's own turn.
        finish(0);
    });
    turnSend("end");
}

// Stops what could still act after the bonus is left: aiming, the landing callback of a ball in
// flight, and the loop sound started in open().
void BVVSlotBonusTreasuryQuest::leaving()
{
    m_isResolveGunRotate = false;
    if (m_ball)
        m_ball->onMoveEnd = nullptr;
    if (auto* s = sounds())
        s->stopBonusLoop();
}

} // namespace BV::Slot::Bonus
