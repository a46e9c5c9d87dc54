/*
 * Shows one board cell and turns taps on it into selections. The animator's integer parameters
 * hold the visual state, and look() derives the face's tint and the button's readiness from them,
 * so changes to them are followed by a look(). A tap runs through select(), which marks the shared
 * model cell, has the field drop selections of other colours and then asks the model to count. If
 * that completes a triplet, the field answers the model's event by calling disappear() on the
 * views concerned.
 */
#include "game/slots/bonus/triplets/BVVTripletsCell.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/bonus/triplets/BVVTripletsField.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <array>

namespace BV::Game::Slots::Triplets {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
constexpr const char* kColor = "color";
constexpr const char* kSelect = "select";
constexpr const char* kDisappear = "disappear";
constexpr const char* kGlow = "glow";
} // namespace

Platform::BVColor BVVTripletsCell::tint(int32_t color)
{
    // Ten tints apart from each other and from the dark screen behind them.
    static constexpr std::array<Platform::BVColor, 10> tints{{
        {0.16f, 0.80f, 0.20f, 1.0f}, // sky green
        {0.62f, 0.30f, 0.98f, 1.0f}, // violet
        {0.93f, 0.24f, 0.47f, 1.0f}, // pink
        {0.96f, 0.55f, 0.10f, 1.0f}, // orange
        {0.96f, 0.90f, 0.60f, 1.0f}, // salt
        {0.25f, 0.60f, 0.95f, 1.0f}, // blue
        {0.93f, 0.95f, 0.97f, 1.0f}, // white
        {0.88f, 0.70f, 0.08f, 1.0f}, // coin
        {0.55f, 0.86f, 0.86f, 1.0f}, // pearl
        {0.60f, 0.42f, 0.22f, 1.0f}, // leaf brown
    }};
    // Colour 1 maps to the first tint and 10 to the last. Zero, negative values and NOT_CELL fall
    // outside and get the surface colour.
    if (color < 1 || color > static_cast<int32_t>(tints.size()))
        return Style::surface;
    return tints[static_cast<size_t>(color - 1)];
}

std::shared_ptr<BVVTripletsCell> BVVTripletsCell::build(const Platform::BVNodePtr& parent, const std::string& name)
{
    auto n = parent->addChild(name);
    auto c = n->addComponent<BVVTripletsCell>();
    auto face = n->addChild("Face");
    Kit::fill(face, 2.0f, 2.0f, 2.0f, 2.0f);
    c->m_face = Kit::image(face, Style::Sprite::cell, Style::surface);
    c->m_button = face->addComponent<Platform::BVButton>();
    c->m_cursor = n->addChild("Cursor");
    Kit::fill(c->m_cursor);
    // The mark lies over the face, so as a raycast target it would take the taps meant for the
    // button.
    Kit::image(c->m_cursor, "roulette_marker")->setRaycastTarget(false);
    c->m_cursor->setActive(false);
    c->m_animator = n->addComponent<Platform::BVAnimator>();
    return c;
}

void BVVTripletsCell::onCreate()
{
    BVVTimed::onCreate();
    cursorHide();
    // The handler captures a raw this, so it checks the token first and does nothing once the view
    // is gone.
    auto token = this->token();
    if (m_button)
        m_button->onClick.add([token, this] {
            if (!token.expired())
                click();
        });
    if (color() > 0)
        normal();
    look();
}

void BVVTripletsCell::setCell(const BVMTripletsCellPtr& cell)
{
    // The view keeps the model's own cell, so color() follows the model at once. The face does
    // not: its tint changes only when the animator parameters are set again.
    m_cell = cell;
    if (m_animator)
        normal();
    look();
}

void BVVTripletsCell::normal()
{
    // The select parameter has to go first, since look() prefers it to the plain colour.
    resetSelect();
    if (m_animator)
        m_animator->setInteger(kColor, color());
    cursorHide();
    look();
}

void BVVTripletsCell::click() { select(); }

void BVVTripletsCell::select()
{
    // Ignores cells without a colour, such as those emptied by an earlier triplet.
    if (!m_cell || m_cell->isNotCell() || color() == 0)
        return;
    // The colour index moves from "color" to "select", so only one of the two is set: a cell of
    // colour 4 goes from 4 and 0 to 0 and 4.
    resetColor();
    if (m_animator)
        m_animator->setInteger(kSelect, color());
    if (m_cursor)
        m_cursor->setActive(true);
    // Has to be set before the event below, because the model counts cells by this mark.
    m_cell->setSelect(true);
    look();
    // Clearing the other colours first means the model finds marks of a single colour in this
    // field.
    if (auto field = m_field.lock())
        field->deselectBesides(color());
    // Comes last, since the count may empty this cell, after which color() returns 0.
    eventSend(BVES::eTripletsCalcCount);
}

void BVVTripletsCell::deselect()
{
    // The reverse of select(): the index returns to "color", read afresh from the cell, and no
    // count is requested.
    resetColor();
    resetSelect();
    cursorHide();
    if (m_cell)
        m_cell->setSelect(false);
    if (m_animator)
        m_animator->setInteger(kColor, color());
    look();
}

void BVVTripletsCell::disappear(double delay)
{
    if (delay > 0.0) {
        after("disappear", delay, [this] { disappear(); });
        return;
    }
    disappear();
}

void BVVTripletsCell::disappear()
{
    resetColor();
    resetSelect();
    // Stores the colour while the model cell still has it. The model empties the cell afterwards,
    // and look() then takes the fading tint from this parameter.
    if (m_animator)
        m_animator->setInteger(kDisappear, color());
    // The selection mark stays for a moment after the face has faded.
    after("cursorHide", 0.65, [this] { cursorHide(); });
    look();
}

void BVVTripletsCell::cursorHide()
{
    if (m_cursor)
        m_cursor->setActive(false);
}

bool BVVTripletsCell::isCursorShown() const { return m_cursor && m_cursor->activeSelf(); }

void BVVTripletsCell::reset(const char* parameter)
{
    // Writes only when the value would change.
    if (m_animator && m_animator->getInteger(parameter) != 0)
        m_animator->setInteger(parameter, 0);
}

void BVVTripletsCell::resetColor() { reset(kColor); }
void BVVTripletsCell::resetSelect() { reset(kSelect); }
void BVVTripletsCell::resetGlow() { reset(kGlow); }

void BVVTripletsCell::resetColorAndSelect()
{
    resetColor();
    resetSelect();
    look();
}

void BVVTripletsCell::destroyWithDelay(double delay)
{
    after("destroy", delay, [this] { destroy(); });
}

void BVVTripletsCell::destroy()
{
    // The callback runs first, while the view still has its node.
    if (m_onDestroy)
        m_onDestroy(*this);
    // Delayed calls capture a raw this, so they are cancelled before the node goes.
    cancelAll();
    if (auto n = node())
        n->destroy();
}

std::string BVVTripletsCell::toString() const
{
    return "cell x:" + std::to_string(m_posX) + " y:" + std::to_string(m_posY) + " color:" + std::to_string(color());
}

void BVVTripletsCell::look()
{
    if (!m_face || !m_animator)
        return;
    // The order of the tests sets the priority: selected, then plain colour, then disappeared,
    // then empty. After disappear() on colour 4 the first two are 0 and the third is 4, which
    // gives tint 4 at a quarter opacity.
    const int32_t selected = m_animator->getInteger(kSelect);
    const int32_t shown = m_animator->getInteger(kColor);
    const int32_t gone = m_animator->getInteger(kDisappear);
    Platform::BVColor c = Style::surface;
    if (selected > 0)
        c = tint(selected);
    else if (shown > 0)
        c = tint(shown);
    else if (gone > 0) {
        // Fading out where the triplet stood.
        c = tint(gone);
        c.a = 0.25f;
    } else
        c.a = 0.35f;
    m_face->setColor(c);
    // A disappeared cell takes no taps even if its model cell still has a colour at this moment,
    // as it does while the triplet event is being handled.
    if (m_button)
        m_button->setInteractable(gone == 0 && color() > 0 && m_cell && !m_cell->isNotCell());
}

} // namespace BV::Game::Slots::Triplets
