/*
 * Builds the node trees of the bank: the offer cells, the bank screen, the bank modal and the
 * balance modal. BVBankTemplates::fill is the way in; it registers builders by name in the
 * template library and in the prefab storage, and a tree is made when its template is built. Cell
 * trees carry no cell component, because BVBankShelf::createItem picks one by offer and adds it to
 * the built node. The screen and the modals add their own components and hand them the nodes they
 * work with. Small helpers for labels, lines, corner pictures and step rows keep the trees alike.
 */
#include "bank/BVBankTemplates.h"

#include "bank/BVBankShelf.h"
#include "bank/BVVModalPointsget.h"
#include "bank/BalanceManager.h"
#include "ui/templates/BVVStandardTemplates.h"
#include "bank/BVSBank.h"
#include "bank/BVVModalBank.h"
#include "ui/screens/BVScreenLayout.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "core/BVRuntime.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/style/BVVKit.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BV::Modules::Bank {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;

constexpr Platform::BVColor kClear{0.0f, 0.0f, 0.0f, 0.0f};
// Shared by the cell's own size and the grids that hold cells, so that both agree on the height.
constexpr float kCellHeight = 252.0f;
// Titles wrap to up to three lines.
constexpr float kHead = Style::textBody * 3.0f * 1.25f;
// The height of a price row, equal to what line() asks for at body size, so that it sits evenly
// among the other lines.
constexpr float kLine = Style::textBody + Style::gap;
constexpr float kIcon = 40.0f;
// The screen's viewport subtracts this same height from its top, so the offers start below the
// balance.
constexpr float kBalanceBand = Style::buttonHeight;

using Kit::part;

// Labels made here shrink their text to fit. The cell's title goes to Kit::label directly, because
// it has to wrap instead.
std::shared_ptr<BVLabel> label(const BVNodePtr& parent, const std::string& name, float size = Style::textBody,
                               Platform::BVColor colour = Style::text, Align align = Align::MiddleLeft)
{
    auto l = Kit::label(part(parent, name), size, colour, align, Overflow::Shrink);
    return l;
}

// Puts an invisible graphic on the node. With `touches` set it still takes part in hit tests,
// which lets a viewport be dragged where no cell is drawn.
std::shared_ptr<Platform::BVImageGraphic> clear(const BVNodePtr& n, bool touches = false)
{
    auto i = Kit::backdrop(n, kClear);
    i->setRaycastTarget(touches);
    return i;
}

// A line of the cell's column: a label of one text size, as high as the text needs.
std::shared_ptr<BVLabel> line(const BVNodePtr& column, const std::string& name, float size = Style::textBody,
                              Platform::BVColor colour = Style::text)
{
    auto l = label(column, name, size, colour);
    Kit::prefer(l->node(), -1.0f, size + Style::gap);
    return l;
}

// An image of the cell's corner (the kinds' state pictures share the place).
void corner(const BVNodePtr& icons, const std::string& name, const char* sprite, Platform::BVColor tint)
{
    auto n = part(icons, name);
    Kit::fill(n);
    // Not a raycast target, so a touch on the picture goes to the cell's button. The other
    // decorative images in these trees are set the same way.
    Kit::image(n, sprite, tint)->setRaycastTarget(false);
}

// The parts every cell has: its face (the whole cell is its button), the title beside the
// corner pictures, and the column of lines under them.
struct Cell {
    // `node` is the root that the builder returns, `icons` the square in the top right corner, and
    // `column` the stack that line() and steps() append to, in call order.
    BVNodePtr node, icons, column;
};

// `pictures` pairs a node name with a sprite; every picture fills the same corner square.
Cell cell(const char* name, const std::vector<std::pair<std::string, const char*>>& pictures)
{
    Cell c;
    c.node = BVNode::make(name);
    c.node->transform().setSizeDelta({320.0f, kCellHeight});
    Kit::image(c.node, Style::Sprite::cell, Style::surface);
    auto b = c.node->addComponent<Platform::BVButton>();
    b->setSpriteState({nullptr, Kit::sprite(Style::Sprite::cellSelected), nullptr, nullptr});
    auto title = Kit::label(part(c.node, "m_name"), Style::textBody, Style::text, Align::MiddleLeft, Overflow::Wrap);
    Kit::topBand(title->node(), kHead, Style::padding, Style::padding);
    auto& t = title->node()->transform();
    // Pulls the title's right edge in past the corner square and a gap, so that wrapped lines do
    // not run under the pictures. The top offset set by topBand is kept.
    t.setOffsetMax({-(Style::padding + kIcon + Style::gap), t.offsetMax().y});
    c.icons = part(c.node, "Icons");
    Kit::place(c.icons, {1.0f, 1.0f}, {kIcon, kIcon}, {-Style::padding, -Style::padding});
    // The two waiting pictures are muted and the rest are gold, chosen by node name.
    for (const auto& [n, sprite] : pictures)
        corner(c.icons, n, sprite, n == "m_wait" || n == "m_wait1" ? Style::textMuted : Style::gold);
    c.column = part(c.node, "Content");
    // The top inset is the title's inset, its full three-line height and a gap, so the lines start
    // at the same place however short the title is.
    Kit::fill(c.column, Style::padding, Style::padding, Style::padding, Style::padding + kHead + Style::gap);
    Kit::column(c.column, Style::gap / 2.0f, 0.0f, false);
    return c;
}

// Shares a row's width among its active children, each at most `most` wide, left to right.
class EvenRow : public Platform::BVComponent {
public:
    // `most` caps the width of a child; what is left over in a wide row stays empty on the right.
    explicit EvenRow(float most) : BVComponent("EvenRow"), m_most(most) {}
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        const auto r = n->localRect();
        // Only active children count, so hiding one closes its gap and widens the others up to the
        // cap.
        int32_t count = 0;
        for (auto& c : n->children())
            count += c->activeSelf() ? 1 : 0;
        // An empty row would divide by zero below, and a row without a width yet has nothing to
        // share. The negated test also turns away NaN.
        if (count == 0 || !(r.width > 0.0f))
            return;
        const float gap = Style::gap / 2.0f;
        // If the gap were 4, five children in a row 280 wide would get (280 - 16) / 5 = 52.8 each;
        // at 400 the share of 76.8 is cut to a cap of 64. The outer max keeps the width from going
        // negative when the gaps alone exceed the row.
        const float w = std::max(0.0f, std::min(m_most, (r.width - gap * static_cast<float>(count - 1)) / count));
        float x = 0.0f;
        for (auto& c : n->children()) {
            if (!c->activeSelf())
                continue;
            auto& t = c->transform();
            // Anchored to the row's left edge over its full height, with the pivot on the child's
            // own left side: `x` is then simply where the child begins, and a height delta of 0
            // means as high as the row.
            t.setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            t.setPivot({0.0f, 0.5f});
            t.setSizeDelta({w, 0.0f});
            t.setAnchoredPosition({x, 0.0f});
            x += w + gap;
        }
    }

private:
    float m_most;
};

// A row of step marks under the lines: backs, done steps, the current one and their texts.
void steps(const BVNodePtr& column, int32_t count, bool currents)
{
    auto row = part(column, "Steps");
    Kit::prefer(row, -1.0f, Style::textSmall + Style::gap * 2.0f);
    // The row spaces the Step slots; the parts inside a slot fill it and move along with it.
    row->addComponent<EvenRow>(64.0f);
    for (int32_t i = 0; i < count; ++i) {
        // The index ends the name of each part, from m_progressBacks0 upwards, so parts of one
        // step can be matched by number.
        const std::string at = std::to_string(i);
        auto slot = part(row, "Step" + at);
        auto back = part(slot, "m_progressBacks" + at);
        Kit::fill(back);
        Kit::backdrop(back, Style::secondary)->setRaycastTarget(false);
        auto done = part(slot, "m_progressSteps" + at);
        Kit::fill(done);
        Kit::backdrop(done, Style::success)->setRaycastTarget(false);
        // Only the daily cell asks for a current mark; the progress cells have backs, done marks
        // and texts.
        if (currents) {
            auto current = part(slot, "m_progressCurrents" + at);
            Kit::fill(current);
            Kit::backdrop(current, Style::primary)->setRaycastTarget(false);
        }
        auto t = label(slot, "m_progressTexts" + at, Style::textSmall, Style::text, Align::MiddleCenter);
        Kit::fill(t->node(), 2.0f, 0.0f, 2.0f, 0.0f);
    }
}

// A name that is already registered keeps its template, so filling again neither replaces nor
// duplicates anything.
void add(Platform::BVTemplateLibrary& lib, const char* name, BVTemplate::Builder b)
{
    if (!lib.get(name))
        lib.add(name, std::move(b));
}

// The builders run long after this function has returned, so they capture by value: the sprite
// names, and in the loops the name of the template. A reference to either would dangle.
void cellTemplates(Platform::BVTemplateLibrary& lib)
{
    using S = BVBankShelf;
    const char* coins = Style::Sprite::iconCoins;
    const char* clock = Style::Sprite::iconSettings;
    add(lib, S::kFree, [=] {
        auto c = cell(S::kFree, {{"m_wait", clock}, {"m_bonus", coins}, {"m_wait1", clock}, {"m_bonus1", coins}});
        line(c.column, "m_amount");
        line(c.column, "m_free", Style::textSmall, Style::gold);
        line(c.column, "m_prefix", Style::textBody, Style::textMuted);
        line(c.column, "m_expire", Style::textBody, Style::text);
        auto icon = part(c.node, "m_amountIcon");
        // Bottom right corner, inset by the padding, which leaves the top corner to the state
        // pictures.
        Kit::place(icon, {1.0f, 0.0f}, {kIcon, kIcon}, {-Style::padding, Style::padding});
        Kit::image(icon, coins, Style::gold)->setRaycastTarget(false);
        return c.node;
    });
    add(lib, S::kFreeBonus, [=] {
        auto c = cell(S::kFreeBonus, {{"m_bonus", coins}});
        line(c.column, "m_amount");
        line(c.column, "m_free", Style::textSmall, Style::gold);
        line(c.column, "m_prefix", Style::textBody, Style::textMuted);
        return c.node;
    });
    add(lib, S::kFreeDaily, [=] {
        // Here the amount's icon is the corner picture itself, not a separate image at the bottom
        // as in the free and video cells.
        auto c = cell(S::kFreeDaily, {{"m_amountIcon", coins}});
        line(c.column, "m_amount");
        line(c.column, "m_prefix", Style::textBody, Style::textMuted);
        // Five steps, each with a current mark on top of its back and done mark.
        steps(c.column, 5, true);
        return c.node;
    });
    add(lib, S::kFreeVideo, [=] {
        auto c = cell(S::kFreeVideo, {{"m_wait", clock}, {"m_bonus", Style::Sprite::iconInfo}});
        line(c.column, "m_amount");
        line(c.column, "m_prefix", Style::textBody, Style::textMuted);
        auto icon = part(c.node, "m_amountIcon");
        Kit::place(icon, {1.0f, 0.0f}, {kIcon, kIcon}, {-Style::padding, Style::padding});
        Kit::image(icon, coins, Style::gold)->setRaycastTarget(false);
        return c.node;
    });
    // Two names with one tree. Both are registered because BVBankShelf::choose asks for a
    // different template for each offer type.
    for (const char* name : {S::kRate, S::kWall})
        add(lib, name, [=] {
            auto c = cell(name, {{"m_wait", clock}, {"m_bonus", coins}, {"m_amountImg", coins}});
            line(c.column, "m_amount");
            line(c.column, "m_prefix", Style::textBody, Style::textMuted);
            auto icon = part(c.node, "m_amountIcon");
            Kit::place(icon, {1.0f, 0.0f}, {kIcon, kIcon}, {-Style::padding, Style::padding});
            Kit::image(icon, coins, Style::gold)->setRaycastTarget(false);
            return c.node;
        });
    // The purchase cell and its external variant look the same; which name is used depends on the
    // offer's payment system.
    for (const char* name : {S::kBuy, S::kExternal})
        add(lib, name, [=] {
            auto c = cell(name, {{"m_low", coins}, {"m_med", coins}, {"m_hi", coins}});
            line(c.column, "m_amount");
            line(c.column, "m_profit", Style::textSmall, Style::gold);
            line(c.column, "m_progress", Style::textSmall, Style::gold);
            auto price = part(c.column, "Price");
            Kit::prefer(price, -1.0f, kLine);
            Kit::row(price, Style::gap, 0.0f, false);
            // Price and currency are separate labels side by side, each asking for a width of 96.
            for (const char* n : {"m_price", "m_currency"}) {
                auto l = label(price, n, Style::textBody, Style::text);
                Kit::prefer(l->node(), 96.0f, -1.0f);
            }
            // The four badges lie on the same bottom right square, so any that are active together
            // cover one another.
            for (const char* n : {"m_profitImg", "m_progressImg", "m_progressSticker", "m_progressSticker2"}) {
                auto s = part(c.node, n);
                Kit::place(s, {1.0f, 0.0f}, {kIcon, kIcon}, {-Style::padding, Style::padding});
                Kit::image(s, Style::Sprite::badge, Style::gold)->setRaycastTarget(false);
            }
            return c.node;
        });
    // The external status template also serves offers of a store system: BVBankShelf::choose then
    // changes the component but not the template, so this tree has to suit both kinds.
    for (const char* name : {S::kExternalStatus, S::kExchange})
        add(lib, name, [=] {
            auto c = cell(name, {{"m_hi", Style::Sprite::iconUser}});
            line(c.column, "m_amount");
            line(c.column, "m_period", Style::textBody, Style::textMuted);
            auto price = part(c.column, "Price");
            Kit::prefer(price, -1.0f, kLine);
            Kit::row(price, Style::gap, 0.0f, false);
            for (const char* n : {"m_price", "m_currency"}) {
                auto l = label(price, n, Style::textBody, Style::text);
                Kit::prefer(l->node(), 96.0f, -1.0f);
            }
            return c.node;
        });
    // Both looks are built alike at present and differ in name only; the offer's "pill" theme
    // selects the second.
    for (const char* name : {S::kProgress, S::kProgressPill})
        add(lib, name, [=] {
            auto c = cell(name, {{"m_icon", Style::Sprite::iconInfo}});
            line(c.column, "m_amount", Style::textBody, Style::textMuted);
            steps(c.column, 5, false);
            return c.node;
        });
    add(lib, S::kActivity, [=] {
        auto c = cell(S::kActivity, {{"m_icon", Style::Sprite::cardBack}, {"m_wait", clock}, {"m_bonus", coins}});
        line(c.column, "m_desc", Style::textBody, Style::textMuted);
        line(c.column, "m_amount");
        line(c.column, "m_free", Style::textSmall, Style::gold);
        line(c.column, "m_avail", Style::textSmall, Style::textMuted);
        auto marks = part(c.column, "Marks");
        Kit::prefer(marks, -1.0f, 24.0f);
        // The row is 24 high and a mark at most 24 wide, so the seven marks are square when there
        // is room and get narrower when there is not.
        marks->addComponent<EvenRow>(24.0f);
        for (int32_t i = 0; i < 7; ++i) {
            auto m = part(marks, "m_progresses" + std::to_string(i));
            Kit::image(m, Style::Sprite::badge, Style::secondary)->setRaycastTarget(false);
        }
        auto amountIcon = part(c.node, "m_amountIcon");
        // Moved left by the info button's width and two paddings, because that button takes the
        // corner where other cells show this icon.
        Kit::place(amountIcon, {1.0f, 0.0f}, {kIcon, kIcon}, {-(Style::padding * 2 + Style::iconButton), Style::padding});
        Kit::image(amountIcon, coins, Style::gold)->setRaycastTarget(false);
        // BVBankShelf::createItem finds this node by its name to attach the information handler;
        // under another name the button would do nothing.
        auto info = part(c.node, "m_infoButton");
        Kit::place(info, {1.0f, 0.0f}, {Style::iconButton, Style::iconButton}, {-Style::gap, Style::gap});
        Kit::button(info, Kit::ButtonKind::Flat);
        auto icon = part(info, "Icon");
        Kit::fill(icon, 10.0f, 10.0f, 10.0f, 10.0f);
        Kit::image(icon, Style::Sprite::iconInfo, Style::text)->setRaycastTarget(false);
        return c.node;
    });
}

// Lays the bank screen's grid out for its rectangle in every frame (the screen turns, the
// window changes size).
class BankGridFit : public Platform::BVComponent {
public:
    BankGridFit() : BVComponent("BankGridFit") {}
    void sceneLayout() override
    {
        auto n = node();
        // The screen component is looked up on this component's own node, so both have to sit on
        // the screen's root.
        auto screen = n ? n->component<BVSBank>() : nullptr;
        if (screen)
            screen->onScreen(0.0f, 0.0f);
    }
};

// The modal's grid: one column of cells, two when the frame is wide.
class ModalGridFit : public Platform::BVComponent {
public:
    ModalGridFit() : BVComponent("ModalGridFit") {}
    void sceneLayout() override
    {
        auto n = node();
        auto g = n ? n->component<Platform::BVGridLayoutGroup>() : nullptr;
        if (!g)
            return;
        // Sizes come from the grid node's own rectangle, so the component belongs on the node that
        // carries the grid group. Until that node has a width, the grid keeps its starting values.
        const float w = n->localRect().width;
        if (!(w > 0.0f))
            return;
        // Two columns need 640 plus the spacing, so a cell in two columns is never narrower than
        // 320. With a spacing of 8, a width of 700 gives two cells of 346, while 600 gives one
        // cell of 600.
        const int32_t cols = w >= 2.0f * 320.0f + g->spacing.x ? 2 : 1;
        g->columns = cols;
        g->cellSize = {(w - g->spacing.x * static_cast<float>(cols - 1)) / static_cast<float>(cols), kCellHeight};
    }
};

// A vertically scrolling viewport over a grid of cells; returns the grid's node.
BVNodePtr scrollingGrid(const BVNodePtr& viewport, std::shared_ptr<Platform::BVGridLayoutGroup>* group)
{
    // Touchable, so that a drag which starts between the cells still lands on the viewport.
    clear(viewport, true);
    viewport->addComponent<Platform::BVRectMask>();
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto items = part(viewport, "ItemsPlace");
    Kit::topBand(items, 0.0f);
    // One column of 320 is only a starting value; in the modal, ModalGridFit replaces it once the
    // width is known.
    auto g = Kit::grid(items, {320.0f, kCellHeight}, Style::gap, 1);
    scroll->content = items;
    // The group is handed out only on request: the screen keeps it, while the modal passes null
    // because ModalGridFit finds the group on the node.
    if (group)
        *group = g;
    return items;
}

// Declared ahead because bankScreen uses it before its definition further down.
std::string localized(const std::string& key, const std::string& fallback);

BVNodePtr bankScreen()
{
    auto n = BVNode::make("BVSBank");
    Kit::fill(n);
    auto screen = n->addComponent<BVSBank>();
    auto& lib = Platform::BVTemplateLibrary::current();
    // With the tool bar: the balance shows above the offers and follows what they credit.
    auto layout = lib.get(Views::BVVStandardTemplates::layoutNavbarToolbar);
    // Falls back to the general screen layout when the library has none under the tool bar's name.
    n->addComponent<Views::BVVSceneLayout>()->m_layout = layout ? layout : Views::BVScreenLayout::forScreens();
    Kit::backdrop(n, Style::background)->setRaycastTarget(false);
    // The whole balance, to the hundredth, over the offers: the bars show it short, and a
    // bonus or a purchase taken here must be seen to land.
    auto band = part(n, "BalanceBand");
    Kit::topBand(band, kBalanceBand, Style::padding, Style::padding);
    auto caption = label(band, "BalanceCaption", Style::textBody, Style::textMuted, Align::MiddleLeft);
    // The caption takes the left half of the band and the amount the right half; zero size deltas
    // keep each exactly within its half.
    caption->node()->transform().setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    caption->node()->transform().setSizeDelta({0.0f, 0.0f});
    caption->setText(localized("bank.titleBalance", "Your game money"));
    auto whole = label(band, "balanceText", Style::textHeading, Style::gold, Align::MiddleRight);
    whole->node()->transform().setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    whole->node()->transform().setSizeDelta({0.0f, 0.0f});
    // Writes the balance into the label given here. `whole` is set for this label alone; the one
    // in the balance modal keeps the default.
    auto counter = band->addComponent<BalanceManager>();
    counter->balanceText = whole;
    counter->whole = true;
    auto viewport = part(n, "Viewport");
    // The top inset is the band's height with one padding above it and one below.
    Kit::fill(viewport, Style::padding, Style::padding, Style::padding, Style::padding * 2.0f + kBalanceBand);
    // Gives the screen both the node that cells are added to and the grid group to lay out.
    screen->ItemsPlace = scrollingGrid(viewport, &screen->GridLayOutGroup);
    n->addComponent<BankGridFit>();
    return n;
}

BVNodePtr bankModal()
{
    auto n = BVNode::make(BVVModalBank::ClassName);
    Kit::fill(n);
    Kit::image(n, Style::Sprite::scrim, Style::scrim);
    auto m = n->addComponent<BVVModalBank>();
    auto frame = part(n, "Frame");
    Kit::fill(frame, Style::padding, Style::padding, Style::padding, Style::padding);
    Kit::image(frame, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    m->m_title = label(frame, "m_title", Style::textTitle, Style::text, Align::MiddleCenter);
    // The side inset covers the close button and is the same on both sides, so the centred title
    // stays in the middle and clear of the button.
    Kit::topBand(m->m_title->node(), Style::iconButton, Style::gap, Style::padding + Style::iconButton + Style::gap);
    auto close = part(frame, "CloseButton");
    Kit::place(close, {1.0f, 1.0f}, {Style::iconButton, Style::iconButton}, {-Style::gap, -Style::gap});
    Kit::button(close, Kit::ButtonKind::Flat);
    auto x = part(close, "Icon");
    Kit::fill(x, 12.0f, 12.0f, 12.0f, 12.0f);
    Kit::image(x, Style::Sprite::iconClose, Style::text)->setRaycastTarget(false);
    // The click handler lives in a button inside this very tree, so it holds the root weakly; a
    // strong pointer would form a cycle and the modal would never be freed.
    std::weak_ptr<BVNode> w = n;
    // Relies on Kit::button above having put a button component on the node; the result is used
    // unchecked.
    close->component<Platform::BVButton>()->onClick.add([w] {
        if (auto mn = w.lock())
            if (auto c = mn->component<BVVModalBank>())
                c->onNoPress();
    });
    auto viewport = part(frame, "Viewport");
    // Leaves room at the top for the title row with a gap above and below it.
    Kit::fill(viewport, Style::padding, Style::padding, Style::padding, Style::iconButton + Style::gap * 2.0f);
    m->ItemsPlace = scrollingGrid(viewport, nullptr);
    // Goes on the node of the cells, not on the viewport, because that is where the grid group is.
    m->ItemsPlace->addComponent<ModalGridFit>();
    auto wait = part(frame, "m_wait");
    Kit::place(wait, {0.5f, 0.5f}, {Style::contentWidth / 2.0f, Style::buttonHeight});
    Kit::image(wait, Style::Sprite::panel, Style::surfaceRaised)->setRaycastTarget(false);
    m->m_progress = label(wait, "m_progress", Style::textBody, Style::text, Align::MiddleCenter);
    Kit::fill(m->m_progress->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    // The waiting panel starts hidden; the modal gets the node and the label below so that it can
    // show them when needed.
    wait->setActive(false);
    m->m_wait = wait;
    return n;
}

// The localized text of `key`, or `fallback`, for texts no view sets.
std::string localized(const std::string& key, const std::string& fallback)
{
    // Without a localizer the screen shows the fallback, so callers pass a complete readable text.
    const auto& fn = Common::BVRuntime::current().localize();
    return fn ? fn(key, fallback) : fallback;
}

BVNodePtr pointsgetModal()
{
    auto n = BVNode::make(BVVModalPointsget::ClassName);
    Kit::fill(n);
    Kit::image(n, Style::Sprite::scrim, Style::scrim);
    n->addComponent<BVVModalPointsget>();
    auto frame = part(n, "Frame");
    // The height adds up the three rows stacked below (title, balance, button) and four paddings:
    // two between the rows and one each at top and bottom. Another row needs its height and one
    // more padding here.
    Kit::place(frame, {0.5f, 0.5f}, {280.0f, Style::textTitle + Style::textTitle + Style::buttonHeight + 4.0f * Style::padding});
    Kit::image(frame, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    Kit::column(frame, Style::padding, Style::padding, false);
    auto title = label(frame, "m_title", Style::textHeading, Style::text, Align::MiddleCenter);
    Kit::prefer(title->node(), -1.0f, Style::textTitle);
    title->setText(localized("bank.titleBalance", "Your game money"));
    auto balance = label(frame, "balanceText", Style::textTitle, Style::gold, Align::MiddleCenter);
    Kit::prefer(balance->node(), -1.0f, Style::textTitle);
    // The counter sits on the label's own node and is pointed at that same label.
    balance->node()->addComponent<BalanceManager>()->balanceText = balance;
    auto close = part(frame, "CloseButton");
    Kit::prefer(close, -1.0f, Style::buttonHeight);
    Kit::button(close, Kit::ButtonKind::Primary);
    auto caption = label(close, "CloseButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
    Kit::fill(caption->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    caption->setText("OK");
    std::weak_ptr<BVNode> w = n;
    close->component<Platform::BVButton>()->onClick.add([w] {
        auto mn = w.lock();
        auto m = mn ? mn->component<BVVModalPointsget>() : nullptr;
        // Closes through the manager by class name. If the node, the component or the manager is
        // gone, the click does nothing.
        if (auto manager = m ? m->modalManager() : nullptr)
            manager->modalHide(std::string(BVVModalPointsget::ClassName));
    });
    return n;
}

} // namespace

// Safe to call more than once, as far as the entries go: each is added only if its name is not
// there yet. The cells and the screen go into the library, while the two modals go only into the
// storage.
void BVBankTemplates::fill(Views::BVVPrefabStorage& storage)
{
    Views::BVScreenLayout::registerPlain();
    auto& lib = Platform::BVTemplateLibrary::current();
    cellTemplates(lib);
    add(lib, BVSBank::sceneName, [] { return bankScreen(); });
    // Compares by name, not by pointer, so an entry that was put there earlier under the same name
    // wins. Null entries are skipped.
    auto held = [](const std::vector<BVTemplatePtr>& list, const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const BVTemplatePtr& t) { return t && t->name() == name; });
    };
    // The storage receives the template held by the library, which may be one that was registered
    // before this call.
    if (auto t = lib.get(BVSBank::sceneName); t && !held(storage.scenes, BVSBank::sceneName))
        storage.scenes.push_back(t);
    if (!held(storage.modals, BVVModalBank::ClassName))
        storage.modals.push_back(BVTemplate::make(BVVModalBank::ClassName, [] { return bankModal(); }));
    if (!held(storage.modals, BVVModalPointsget::ClassName))
        storage.modals.push_back(BVTemplate::make(BVVModalPointsget::ClassName, [] { return pointsgetModal(); }));
    // Comes last, after the scene and both modals are in the lists.
    storage.create();
}

} // namespace BV::Modules::Bank
