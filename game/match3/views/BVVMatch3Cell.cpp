/*
 * Drives one gem's looks, motion and end from two numbers, m_color and m_feature. normal() and
 * select() clear the rival animator parameters, set their own and let featureShow() overrule them
 * for bombs, lightnings and chests. swapTo() and unswapTo() start a move and finish in its end
 * callback, where the field is told. disappear() plays a clip whose end leads through onClipEnd()
 * to destroy(). Move, clip and timer callbacks hold a weak token rather than the cell, so they do
 * nothing once it is gone.
 */
#include "game/match3/views/BVVMatch3Cell.h"

#include "game/match3/exchange/MState.h"
#include "game/match3/views/IBVVMatch3Field.h"

#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRoutine.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include "ui/style/BVVKit.h"

namespace BV::Game::Match3 {

namespace {

// Values for the `method` argument of scaleTo() and moveTo().
constexpr int32_t kEaseIn = 1;
constexpr int32_t kEaseOut = 2;
constexpr int32_t kEaseInOut = 3;

// The gem picture of a colour: lightning and chest carry colours of their own.
std::string gemSprite(int32_t color)
{
    if (color == 9)
        return "match3_lightning";
    if (color == 7)
        return "match3_chest";
    // Any other number, such as 0 or 8, has no picture; look() then makes the gem transparent.
    if (color < 1 || color > 6)
        return {};
    return "match3_gem_" + std::to_string(color);
}

} // namespace

void BVVMatch3Cell::onAwake()
{
    auto n = node();
    // Climbs from the parent upwards and stops at the nearest component that implements the field
    // interface. A field already given through fieldSet() is kept.
    for (auto p = n ? n->parent() : nullptr; p && !m_field; p = p->parent())
        for (auto& c : p->components())
            if (auto* f = dynamic_cast<IBVVMatch3Field*>(c.get())) {
                m_field = f;
                break;
            }
    setShown(m_cursor, false);
    setShown(m_line, false);
    setShown(m_freezing, false);
}

void BVVMatch3Cell::onStart()
{
    auto n = node();
    if (!n)
        return;
    m_animator = n->component<Platform::BVAnimator>();
    if (auto gem = n->find("gem"))
        m_image = gem->component<Platform::BVImageGraphic>();
    if (auto bomb = n->find("bomb"))
        m_bombImage = bomb->component<Platform::BVImageGraphic>();
    if (m_animator) {
        std::weak_ptr<BVVObject*> guard = token();
        // The animator may outlive the cell, so the callback checks both that the token still
        // exists and that it still points to an object.
        m_animator->onClipEnd.add([guard](const std::string& state) {
            auto g = guard.lock();
            if (g && *g)
                static_cast<BVVMatch3Cell*>(*g)->onClipEnd(state);
        });
    }
    // Content set before this point was only stored, because setContent() applies looks only when
    // the animator is known. It is applied here; an empty cell just has its pictures brought up to
    // date.
    if (m_color != 0 || m_feature != 0)
        normal();
    else
        look();
}

void BVVMatch3Cell::sceneDestroy()
{
    m_destroyed = true;
    BVVObject::sceneDestroy();
}

bool BVVMatch3Cell::isGone() const
{
    auto n = node();
    return m_destroyed || !n || n->isDestroyPending() || n->isDestroyed();
}

void BVVMatch3Cell::setContent(int32_t color, int32_t feature)
{
    m_color = color;
    m_feature = feature;
    if (m_animator)
        normal();
}

// Only stores what the cell is to become; nothing on screen changes until other calls use these
// values.
void BVVMatch3Cell::setNext(int32_t color, int32_t feature, int32_t x, int32_t y)
{
    m_colorNext = color;
    m_featureNext = feature;
    m_posNextX = x;
    m_posNextY = y;
}

void BVVMatch3Cell::setPosition(int32_t x, int32_t y)
{
    m_posX = x;
    m_posY = y;
}

// ---- Looks

void BVVMatch3Cell::setParam(const char* name, int32_t value)
{
    if (m_animator)
        m_animator->setInteger(name, value);
}

void BVVMatch3Cell::resetParam(const char* name)
{
    // Writes only when the parameter is not zero already, so repeated resets do not touch the
    // animator.
    if (m_animator && m_animator->getInteger(name) != 0)
        m_animator->setInteger(name, 0);
}

void BVVMatch3Cell::setShown(const std::shared_ptr<Views::BVVObject>& v, bool on)
{
    if (!v)
        return;
    if (auto n = v->node())
        n->setActive(on);
}

void BVVMatch3Cell::playOn(const std::shared_ptr<Views::BVVObject>& v, const std::string& state)
{
    if (!v)
        return;
    if (auto n = v->node())
        if (auto a = n->component<Platform::BVAnimator>())
            a->play(state);
    // The overlay's picture follows its state.
    if (auto n = v->node())
        if (auto img = n->component<Platform::BVImageGraphic>())
            img->setSprite(Views::Kit::sprite(state == "vert" ? "match3_line_vert" : state == "hor" ? "match3_line_hor"
                                                                                                      : "match3_frost"));
}

// The rival parameters go to zero before "color" is set, so that the animator does not see two
// looks at once. featureShow() comes last because a bomb, lightning or chest clears "color" again.
void BVVMatch3Cell::normal()
{
    resetGlow();
    resetSelect();
    resetBomb();
    setParam("color", m_color);
    setShown(m_cursor, false);
    featureShow();
}

void BVVMatch3Cell::select(bool isCursor)
{
    resetColor();
    resetGlow();
    resetBomb();
    // The colour number itself is the parameter's value: a gem of colour 4 sets "select" to 4.
    setParam("select", m_color);
    setShown(m_cursor, isCursor);
    featureShow();
}

void BVVMatch3Cell::glow()
{
    resetColor();
    resetGlow();
    resetSelect();
    resetBomb();
    setShown(m_cursor, false);
    featureShow();
}

void BVVMatch3Cell::featureShow()
{
    switch (m_feature) {
    case 1:
    case 2:
        setShown(m_line, true);
        setShown(m_freezing, false);
        playOn(m_line, m_feature == 1 ? "hor" : "vert");
        break;
    case 3:
    case 4:
    case 5:
        setShown(m_line, false);
        setShown(m_freezing, false);
        // These features replace the plain gem look, so the parameter that normal() or select()
        // has just set is taken back.
        resetColorAndGlowAndSelect();
        if (m_feature == 3)
            setParam("bomb", m_color);
        else if (m_feature == 4) {
            if (m_animator)
                m_animator->play("lightning");
        } else if (!MState::isChest() && !MState::isInsteadSteps() && m_animator)
            m_animator->play("chest");
        break;
    default:
        setShown(m_line, false);
        // A frozen gem keeps its colour look and only gains the overlay; a plain gem loses both
        // overlays.
        setShown(m_freezing, m_feature == 6);
        break;
    }
    look();
}

void BVVMatch3Cell::resetGlow() { resetParam("glow"); }
void BVVMatch3Cell::resetSelect() { resetParam("select"); }
void BVVMatch3Cell::resetBomb() { resetParam("bomb"); }
void BVVMatch3Cell::resetColor() { resetParam("color"); }

void BVVMatch3Cell::resetColorAndGlowAndSelect()
{
    resetColor();
    resetGlow();
    resetSelect();
}

void BVVMatch3Cell::resetColorAndGlowAndSelectAndBomb()
{
    resetColorAndGlowAndSelect();
    resetBomb();
}

void BVVMatch3Cell::look()
{
    if (m_image) {
        auto name = gemSprite(m_color);
        // The sprite is replaced only when its name differs, so frequent calls do not fetch it
        // again.
        if (!name.empty() && (!m_image->sprite() || m_image->spriteName() != name))
            m_image->setSprite(Views::Kit::sprite(name));
        m_image->setAlpha(name.empty() ? 0.0f : 1.0f);
    }
    if (m_bombImage)
        if (auto n = m_bombImage->node())
            n->setActive(m_feature == 3);
}

// ---- Ends

void BVVMatch3Cell::disappear(float delay)
{
    // Without a delay the work is done before the call returns, not on a later timer tick.
    if (delay <= 0.0f) {
        disappear();
        return;
    }
    auto time = Platform::BVEngineTime::current();
    auto n = node();
    if (!time || !n)
        return;
    std::weak_ptr<BVVObject*> guard = token();
    time->invoke(n, "disappear", delay, [guard] {
        auto g = guard.lock();
        if (g && *g)
            static_cast<BVVMatch3Cell*>(*g)->disappear();
    });
}

void BVVMatch3Cell::disappear()
{
    if (!m_animator || isGone())
        return;
    // Ice takes the first hit: a cell with colour 3 and feature 6 becomes colour 3 and feature 0
    // and stays on the board. Only a second call makes the gem itself disappear.
    if (m_feature == 6) {
        playOn(m_freezing, "defrosting");
        setShown(m_freezing, false);
        m_feature = 0;
        return;
    }
    resetColorAndGlowAndSelectAndBomb();
    setShown(m_cursor, false);
    setShown(m_line, false);
    if (m_feature == 4)
        m_animator->play("lightning_disappear");
    else if (m_feature == 5)
        m_animator->play("chest_open");
    else {
        m_animator->setInteger("disappear", m_color);
        m_animator->play("disappear");
    }
    // The gem fades with its clip.
    float length = m_feature == 5 ? kChestOpenTime : kDisappearTime;
    if (auto gem = node()->find("gem")) {
        if (!gem->component<Platform::BVCanvasGroup>())
            gem->addComponent<Platform::BVCanvasGroup>();
        if (auto v = gem->component<Views::BVVObject>())
            v->alphaTo(0.0f, length, 0.0f);
    }
}

void BVVMatch3Cell::onClipEnd(const std::string& state)
{
    // These names must match the clips that disappear() plays; a clip renamed in one place only
    // would end without removing the cell.
    if (state == "disappear" || state == "lightning_disappear" || state == "chest_open")
        destroy();
}

void BVVMatch3Cell::destroy()
{
    if (isGone())
        return;
    if (onDestroy) {
        // Runs a copy, so the callback may replace or clear onDestroy while it is running. The
        // node is still alive at this point and goes only afterwards.
        auto keep = onDestroy;
        keep(this);
    }
    if (auto n = node())
        n->destroy();
}

// Removes the cell after the delay without a disappear clip; onDestroy still runs, through
// destroy().
void BVVMatch3Cell::destroyWithDelay(float delay)
{
    auto time = Platform::BVEngineTime::current();
    auto n = node();
    if (!time || !n)
        return;
    std::weak_ptr<BVVObject*> guard = token();
    time->invoke(n, "destroyWithDelay", delay, [guard] {
        auto g = guard.lock();
        if (g && *g)
            static_cast<BVVMatch3Cell*>(*g)->destroy();
    });
}

// ---- Input and moves

void BVVMatch3Cell::click()
{
    // Reports the stored board place, not the place on screen, so m_posX and m_posY must be
    // current for the field to pick the right cell.
    if (m_field)
        m_field->click(m_posX, m_posY);
}

void BVVMatch3Cell::scale(float x, float y, float duration, float delay, int32_t method)
{
    obj()->scaleTo(x, y, duration, delay, method);
}

void BVVMatch3Cell::move(float x, float y, float duration, float delay, int32_t method)
{
    obj()->moveTo(x, y, duration, delay, method);
}

void BVVMatch3Cell::moveEndClear() { obj()->onMoveEnd = nullptr; }

void BVVMatch3Cell::swapTo(int32_t x, int32_t y)
{
    if (!m_field)
        return;
    // Shows the selected look without the cursor while the gem travels; the end callback returns
    // it to normal.
    select(false);
    m_posNextX = x;
    m_posNextY = y;
    std::weak_ptr<BVVObject*> guard = token();
    obj()->onMoveEnd = [guard](Platform::BVComponent*) {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto* self = static_cast<BVVMatch3Cell*>(*g);
        self->moveEndClear();
        self->normal();
        if (auto* f = self->m_field) {
            // The field gets the cell at its new place before the swap is counted, so whatever the
            // count sets off finds the board updated.
            f->setCell(self, self->m_posNextX, self->m_posNextY);
            f->nbSwapIncrement(false);
        }
    };
    // Rows count downwards while y grows upwards, hence the minus: with cells 100 wide and high,
    // cell (2, 3) lies at (200, -300).
    moveLocal(*obj(), {static_cast<float>(x) * m_field->cellWidth(), -static_cast<float>(y) * m_field->cellHeight()},
              TIME_SWAP, 0.0f, kEaseInOut);
}

// Shows a refused swap: the gem moves to the neighbour's place and back, two moves of TIME_SWAP
// each. The field hears of it once, after the way back, with `true` where swapTo() passes `false`.
void BVVMatch3Cell::unswapTo(int32_t x, int32_t y)
{
    if (!m_field)
        return;
    select(false);
    int32_t startX = m_posX;
    int32_t startY = m_posY;
    m_posNextX = x;
    m_posNextY = y;
    std::weak_ptr<BVVObject*> guard = token();
    obj()->onMoveEnd = [guard, startX, startY](Platform::BVComponent*) {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto* self = static_cast<BVVMatch3Cell*>(*g);
        // The cell counts as standing on the neighbour's place during the way back; the second
        // callback restores the start place.
        self->m_posX = self->m_posNextX;
        self->m_posY = self->m_posNextY;
        self->m_posNextX = startX;
        self->m_posNextY = startY;
        // Replaces the end action before the second move starts, so that its end finishes the swap
        // instead of turning round again.
        self->obj()->onMoveEnd = [guard, startX, startY](Platform::BVComponent*) {
            auto g2 = guard.lock();
            if (!g2 || !*g2)
                return;
            auto* me = static_cast<BVVMatch3Cell*>(*g2);
            me->moveEndClear();
            me->m_posX = startX;
            me->m_posY = startY;
            me->normal();
            if (me->m_field)
                me->m_field->nbSwapIncrement(true);
        };
        auto* f = self->m_field;
        if (f)
            moveLocal(*self->obj(),
                      {static_cast<float>(startX) * f->cellWidth(), -static_cast<float>(startY) * f->cellHeight()},
                      TIME_SWAP, 0.0f, kEaseInOut);
    };
    moveLocal(*obj(), {static_cast<float>(x) * m_field->cellWidth(), -static_cast<float>(y) * m_field->cellHeight()},
              TIME_SWAP, 0.0f, kEaseInOut);
}

namespace {

Platform::BVRoutine pulse(BVVMatch3Cell* cell, std::weak_ptr<BVVMatch3Cell*> guard, int32_t count)
{
    (void)guard;
    for (int32_t i = 0; i < count; ++i) {
        auto* obj = cell->obj();
        // Clears itself first, or the end of the shrinking would start another one.
        obj->onScaleEnd = [](Views::BVVObject* o) {
            o->onScaleEnd = nullptr;
            o->scaleTo(1.0f, 1.0f, 0.25f, 0.0f, kEaseIn);
        };
        obj->scaleTo(1.6f, 1.6f, 0.25f, 0.0f, kEaseOut);
        // Growing and shrinking take 0.25 s each, so the wait covers one full pulse; a count of 3
        // lasts 1.5 s.
        co_yield Platform::BVWait::seconds(0.5);
    }
}

} // namespace

void BVVMatch3Cell::scaleAnim(int32_t count)
{
    bringToFront();
    auto time = Platform::BVEngineTime::current();
    auto n = node();
    if (!time || !n || count <= 0)
        return;
    // The routine lives with the node: it is never resumed once the cell is gone.
    time->startRoutine(n, pulse(this, {}, count));
}

Platform::BVVector2 BVVMatch3Cell::localOf(const Platform::BVNodePtr& n)
{
    if (!n)
        return {};
    auto r = n->localRect();
    // Finds the pivot point within the rectangle, then takes the parent's pivot point away. With x
    // 10, width 20 and pivot 0.5 the point is 20; a parent with x 0, width 100 and pivot 0.5 has
    // 50, so the place is -30.
    Platform::BVVector2 at{r.x + r.width * n->transform().pivot().x, r.y + r.height * n->transform().pivot().y};
    if (auto p = n->parent()) {
        auto pr = p->localRect();
        at.x -= pr.x + pr.width * p->transform().pivot().x;
        at.y -= pr.y + pr.height * p->transform().pivot().y;
    }
    return at;
}

void BVVMatch3Cell::localSet(const Platform::BVNodePtr& n, Platform::BVVector2 place)
{
    if (!n)
        return;
    auto now = localOf(n);
    auto a = n->transform().anchoredPosition();
    // Shifts the anchored position by the distance still missing, which works without knowing the
    // anchors: from place -30 to 100 an anchored x of 5 becomes 135.
    n->transform().setAnchoredPosition({a.x + place.x - now.x, a.y + place.y - now.y});
}

void BVVMatch3Cell::moveLocal(Views::BVVObject& v, Platform::BVVector2 place, float duration, float delay,
                              int32_t method)
{
    auto n = v.node();
    if (!n)
        return;
    // The target is worked out from where the node stands now, not when the delay ends, so a move
    // made in between is not taken into account.
    auto now = localOf(n);
    auto a = n->transform().anchoredPosition();
    v.moveTo(a.x + place.x - now.x, a.y + place.y - now.y, duration, delay, method);
}

std::string BVVMatch3Cell::toString() const
{
    return "cell x:" + std::to_string(m_posX) + " y:" + std::to_string(m_posY) + " color:" + std::to_string(m_color) +
           " feature:" + std::to_string(m_feature);
}

} // namespace BV::Game::Match3
