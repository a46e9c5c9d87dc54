#pragma once
// The pieces the server machines' bonus screens are drawn with in the project's kit: a screen
// over the machine between its bars with its title, and a button that answers the games the
// way a machine asset's button would.

#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVNode.h"

#include <functional>
#include <memory>
#include <string>
#include <cstdint>
#include <vector>

namespace BV::Platform {
class BVAnimator;
class BVImageGraphic;
class BVLabel;
} // namespace BV::Platform
namespace BV::Game::Slots {
class BVGameButton;
}
namespace BV::Views {
class BVVObject;
}

namespace BV::Slot::Bonus {

struct BonusScreen {
    Platform::BVNodePtr root;
    Platform::BVNodePtr background;
    std::shared_ptr<Platform::BVLabel> title;
};

// A screen named `name` over the machine between its top and bottom bars, its background
// hiding the whole machine; the title band at its top.
BonusScreen bonusScreen(const Platform::BVNodePtr& parent, const std::string& name);

// A kit button with `caption`, at `anchor` of `parent`, `width` wide and a touch target high.
std::shared_ptr<Game::Slots::BVGameButton> bonusButton(const Platform::BVNodePtr& parent, const std::string& name,
                                                       const std::string& caption, Platform::BVVector2 anchor,
                                                       float width);

// A press of `b` runs `op` while the screen of `token` lives and `offered()` holds: a screen
// offers each of its operations only at some steps of its game. The button is not held, so that
// it is not kept alive through its own click.
void bonusOnPress(const std::shared_ptr<Game::Slots::BVGameButton>& b, std::weak_ptr<Views::BVVObject*> token,
                  std::function<bool()> offered, std::function<void()> op);

// The button's caption label, or none.
std::shared_ptr<Platform::BVLabel> bonusButtonLabel(const std::shared_ptr<Game::Slots::BVGameButton>& b);

// The size a screen was last laid out at, so that its layout runs again only when the size has
// changed (the screens are asked every frame).
struct BonusFit {
    float width = 0.0f, height = 0.0f;
    // Whether `n` stands at another size than at the last layout, by half a pixel or more; the
    // new size is remembered when it does.
    bool changed(const Platform::BVNodePtr& n);
};

// A panel named `name` over the screen, hidden: the raised backdrop and on it one gold text in
// `size`, on its own node `text` inside the padding.
Platform::BVNodePtr bonusPopup(const Platform::BVNodePtr& parent, const std::string& name, const std::string& text,
                               float size);

// The square cells of a grid of `cols` by `rows`, as large as the screen's `width` and the room
// between `bottom` and `top` (measured from the screen's bottom) let them be, `most` at the
// largest and a touch target at the least; the grid centred in that room.
class BonusGrid {
public:
    BonusGrid(float width, float top, float bottom, int32_t cols, int32_t rows, float most);
    float side() const { return m_side; }
    // The centre of cell `i`, row by row from the top left.
    Platform::BVVector2 at(int32_t i) const;

private:
    int32_t m_cols = 1;
    float m_side = 0.0f, m_step = 0.0f, m_x0 = 0.0f, m_y0 = 0.0f;
};

// Puts `n` with its centre at (x, y) of its parent's rectangle, measured from the parent's
// lower left corner, `size` large.
void bonusAt(const Platform::BVNodePtr& n, float x, float y, Platform::BVVector2 size);
// Puts `n` with its centre at `at` as a fraction of its parent's rectangle.
void bonusCentre(const Platform::BVNodePtr& n, Platform::BVVector2 at, Platform::BVVector2 size);

// The wheel screens' layout: the square `holder` as large as the screen lets it be, under the
// title; upright the `info` line and the `buttons` row below it, sideways the two in a column
// at the right (with `figures` above them when given). Returns the holder's side.
float bonusWheelLayout(const Platform::BVNodePtr& root, const Platform::BVNodePtr& holder,
                       const Platform::BVNodePtr& info, const std::vector<Platform::BVNodePtr>& buttons,
                       const Platform::BVNodePtr& figures = nullptr);
// The values on a wheel's sectors, sector k at k sector widths clockwise from the top, on
// small plates upright for the wheel at rest on 0.
void bonusWheelValues(const Platform::BVNodePtr& wheel, const std::vector<int32_t>& table, float radius,
                      const std::string& prefix);

// The twin wheel: the outer wheel with `outerValues` on its sectors, the inner one (keeping its
// share of the outer at any size) with `innerValues` as multipliers, the pointer above them; the
// holder at `at` of `parent`, 420 square until a layout sizes it.
struct TwinWheel {
    Platform::BVNodePtr holder, outer, inner;
};
TwinWheel bonusTwinWheel(const Platform::BVNodePtr& parent, Platform::BVVector2 at,
                         const std::vector<int32_t>& outerValues, const std::vector<int32_t>& innerValues);

// Every one of `buttons` pressable or not.
void bonusEnable(const std::vector<std::shared_ptr<Game::Slots::BVGameButton>>& buttons, bool on);
// Every one of `buttons` with its lamp out and not pressable, as a board stands before its offer.
void bonusButtonsOff(const std::vector<std::shared_ptr<Game::Slots::BVGameButton>>& buttons);

// A button's lamp: its outline, drawn as the glow behind it.
bool bonusLampOn(const std::shared_ptr<Game::Slots::BVGameButton>& b);
void bonusLamp(const std::shared_ptr<Game::Slots::BVGameButton>& b, bool on);
// One step of the light running over the choices still open: a hovered choice keeps its lamp
// and puts the others out; else the light moves from the first lit open choice to the next
// open one, wrapping round; none lit when no choice is open.
void bonusLampStep(const std::vector<std::shared_ptr<Game::Slots::BVGameButton>>& buttons);

// Helpers the board bonuses share.
namespace Board {
using Button = std::shared_ptr<Game::Slots::BVGameButton>;
using Label = std::shared_ptr<Platform::BVLabel>;
using Image = std::shared_ptr<Platform::BVImageGraphic>;
using NodePtr = std::shared_ptr<Platform::BVNode>;

// The animator on the image's node, or none.
std::shared_ptr<Platform::BVAnimator> animatorOf(const Image& image);
std::shared_ptr<Platform::BVAnimator> animatorOf(const NodePtr& node);
// The first text under `node`, hidden ones included.
Label textIn(const NodePtr& node);
// A pressable place on a board: a button with its picture and its lamp (outline).
Button button(const NodePtr& parent, const std::string& name);
// A text view on its own node.
Label label(const NodePtr& parent, const std::string& name);
// A panel named `name`: its picture and on it the text view "Text".
NodePtr popup(const NodePtr& parent, const std::string& name);
// An uniform draw in [0, n) from the client's seeded source (0 without one).
int32_t draw(int32_t n);
// The history or table entries of an offer: the fields of each ","-separated entry.
std::vector<std::vector<std::string>> entries(const std::string& text);
void tint(const Button& b, float grey);
} // namespace Board

} // namespace BV::Slot::Bonus
