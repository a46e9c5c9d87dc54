/*
 * Builds the node trees of the entry, message and text screens and puts them in the prefab
 * storage. Build<S> makes a root with its screen component; its helpers add named parts and enlist
 * them in a BVEntryStack, which gives them their places at layout time. Handlers hold the root
 * weakly and look the screen up when an event comes. registerAll() adds the builders to the
 * current runtime's template library once, and fill() moves on from there by the names in
 * kScreens. A new screen therefore needs both an add() and an entry in that list.
 */
#include "lobby/entry/BVEntryTemplates.h"

#include "lobby/entry/BVSAppLoad.h"
#include "ui/screens/BVSBugReport.h"
#include "lobby/entry/BVSEnter.h"
#include "lobby/entry/BVSFailures.h"
#include "lobby/entry/BVSHelp.h"
#include "lobby/entry/BVSLogon.h"
#include "lobby/entry/BVSLogonConsent.h"
#include "lobby/entry/BVSLogonLast.h"
#include "lobby/entry/BVSLogonSocial.h"
#include "lobby/entry/BVSNotices.h"
#include "lobby/entry/BVSRegister.h"
#include "lobby/entry/BVSRemind.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSmall.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace BV::Lobby {

namespace {

using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVRect;
using Platform::BVVector2;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

// ---- Small components the entry screens' geometry leans on

float lineOf(float size) { return std::ceil(size * 1.2f); }

// Counts the bytes that do not continue a UTF-8 sequence (those look like 10xxxxxx), so a two-byte
// letter adds 1. With plain size() the width estimate in wrappedLines() would double for such
// letters.
size_t codePoints(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Lines a text takes when it wraps at spaces to `width`, at a pitch a little wider than the
// fixed measure so that a proportional font's wider letters still fit.
int32_t wrappedLines(const std::string& text, float size, float width)
{
    const float cw = size * 0.6f;
    // Past this point the width is above one letter's, which the inner loop that subtracts it
    // needs in order to end. A label that has no width yet, or a NaN one, comes out as one line.
    if (!(width > cw))
        return 1;
    int32_t lines = 0;
    size_t start = 0;
    // The test is <= so that an empty text, or the empty piece after a closing newline, still
    // counts as a line: "a\n" gives 2.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++lines;
        float x = 0.0f;
        size_t at = 0;
        while (at <= para.size()) {
            size_t sp = para.find(' ', at);
            float ww = static_cast<float>(codePoints(para.substr(at, sp == std::string::npos ? sp : sp - at))) * cw;
            // At size 20 a letter takes 12. In a width of 100 "hello" uses 60, "world" would reach
            // 60 + 12 + 60 = 132 and opens a second line, and "foo" after it (60 + 12 + 36 = 108)
            // a third. The x > 0 test keeps a long word at the start of a line from leaving an
            // empty line before itself.
            if (x > 0.0f && x + cw + ww > width) {
                ++lines;
                x = 0.0f;
            }
            // The space is counted only when something already stands on the line.
            x += (x > 0.0f ? cw : 0.0f) + ww;
            // A word of 25 letters at 12 each in a width of 100 takes x from 300 to 200 to 100:
            // two more lines, the last one exactly full.
            while (x > width) { // a word longer than the line breaks inside
                ++lines;
                x -= width;
            }
            if (sp == std::string::npos)
                break;
            at = sp + 1;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::max(lines, 1);
}

// Stacks a node's parts from the top in one column, or in two (side by side when the node is
// wider than tall, else the second's parts after the first's in one column), each at most the content width and centred; a
// column shorter than its area stands in its middle, a taller one scrolls with a drag. The
// parts stay the node's own children, where the screens' code and the tests reach them by
// path; a hidden part takes no room. A stack inside another takes its parts' height.
class BVEntryStack : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    // What lay() needs to know about one part. Nodes are held weakly because the tree owns them; a
    // part whose node is gone is passed over at the next layout.
    struct Item {
        std::weak_ptr<BVNode> node;
        float height = 0.0f; // a wrapping label's is measured, a part stack's is its own
        float width = 0.0f;  // above 0: that wide, centred
        std::weak_ptr<BVNode> left; // a part of fixed width before it on its line
        float leftWidth = 0.0f;
        std::vector<std::weak_ptr<BVNode>> over; // parts laid over it
    };
    struct Column {
        std::vector<Item> items;
        bool centred = true;
        float scroll = 0.0f; // how far the column is moved up
        // Kept for onBeginDrag(), which compares pointer positions with it.
        BVRect area;         // in the scene, as last laid out
    };

    BVEntryStack() : BVComponent("BVEntryStack") {}
    // Starts with one column because Build uses columns.back() without a check.
    std::vector<Column> columns{Column{}};
    // False for a stack inside another: it then uses its full width without margins, reports its
    // height to the outer stack and declines drags.
    bool scrolls = true;
    float share = 0.4f; // of the node the first of two columns takes

    // The result points into a vector of items, so use it at once: adding another part may move
    // them.
    Item* find(const BVNodePtr& n)
    {
        for (auto& c : columns)
            for (auto& i : c.items)
                if (i.node.lock() == n)
                    return &i;
        return nullptr;
    }

    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        BVRect r = n->localRect();
        BVRect world = n->worldRect();
        // A square node counts as upright, so two columns are merged there as well.
        const bool wide = r.width > r.height;
        m_oneColumn = !wide && columns.size() > 1;
        if (m_oneColumn) {
            // Held upright the columns follow one another in one scrolling column: a share of the
            // height each would put the first one's parts over the second's on a short screen.
            Column all;
            // `all` is a throwaway copy, but its items refer to the same nodes, so laying it out
            // moves the real parts. The first column's centring and scroll stand for the whole.
            all.centred = columns.front().centred;
            all.scroll = columns.front().scroll;
            for (auto& c : columns)
                all.items.insert(all.items.end(), c.items.begin(), c.items.end());
            lay(all, 0.0f, 0.0f, r.width, r.height);
            // lay() has clamped the scroll of the copy. Without writing it back the first column's
            // value would run on past the ends during a drag, and a drag the other way would seem
            // dead until it had been worked off.
            columns.front().scroll = all.scroll;
            for (auto& c : columns)
                c.area = world;
            return;
        }
        for (size_t c = 0; c < columns.size(); ++c) {
            // The column's area, from the node's upper left corner, y down.
            float ax = 0.0f, ay = 0.0f, aw = r.width, ah = r.height;
            if (columns.size() > 1) {
                float k = c == 0 ? share : 1.0f - share;
                if (wide) {
                    // At 1000 by 600 with a share of 0.4 the first column spans x from 0 to 400
                    // and the second from 400 to 1000, both at full height.
                    ax = c == 0 ? 0.0f : r.width * share;
                    aw = r.width * k;
                } else {
                    ay = c == 0 ? 0.0f : r.height * share;
                    ah = r.height * k;
                }
            }
            lay(columns[c], ax, ay, aw, ah);
            // The layout counts y down from the top, while the scene's rectangle starts at its
            // lower edge and counts up, hence the flip.
            columns[c].area = {world.x + ax, world.y + world.height - ay - ah, aw, ah};
        }
    }

    bool handlesDrag() const override { return scrolls; }
    void onBeginDrag(const Platform::BVPointerEvent& e) override
    {
        m_dragged = nullptr;
        if (m_oneColumn) {
            // The merged column keeps its scroll in the first one, wherever the drag began.
            m_dragged = &columns.front();
            return;
        }
        // m_dragged points into `columns`, so the vector must not grow while a drag is under way.
        // A lone column takes the drag without any test of its area.
        for (auto& c : columns)
            if (columns.size() == 1 || contains(c.area, e.pressPosition) || contains(c.area, e.position))
                m_dragged = &c;
    }
    void onDrag(const Platform::BVPointerEvent& e) override
    {
        // A larger scroll moves the parts up, because lay() subtracts it from their top.
        if (m_dragged)
            m_dragged->scroll += e.delta.y; // clamped at the next layout
    }
    void onEndDrag(const Platform::BVPointerEvent&) override { m_dragged = nullptr; }

private:
    // The edges count as inside, so a point on the border of two columns belongs to both, and the
    // loop in onBeginDrag() then lets the later one win.
    static bool contains(const BVRect& r, BVVector2 p)
    {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    }
    // The sources have a rank: first a preferred height set on the node, which is how a nested
    // stack tells its own, then a measurement for a wrapping label, and last the height given when
    // the part was made. A label that shrinks its text instead keeps its line's height however
    // long the text gets.
    static float heightOf(const Item& i, const BVNode& n, float width)
    {
        if (auto e = n.component<Platform::BVLayoutElement>(); e && e->preferredHeight >= 0.0f)
            return e->preferredHeight;
        if (auto l = n.component<BVLabel>(); l && l->overflow() == BVLabel::Overflow::Wrap) {
            float lines = static_cast<float>(wrappedLines(l->text(), l->fontSize(), width));
            // The largest value wins, so a low estimate cannot cut off text that the label itself
            // reports as taller. At size 18 a line is ceil(21.6) = 22, so three lines ask for 66
            // plus half a gap.
            return std::max({lines * lineOf(l->fontSize()), l->preferredHeight(), i.height}) + Style::gap / 2.0f;
        }
        return i.height;
    }
    // Pins both anchors and the pivot to the upper left corner, so that the size delta is the size
    // itself and the position is the distance between the two corners. y is negated because
    // callers count it downwards.
    static void put(const BVNodePtr& n, float x, float y, float w, float h)
    {
        auto& t = n->transform();
        t.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        t.setPivot({0.0f, 1.0f});
        t.setSizeDelta({w, h});
        t.setAnchoredPosition({x, -y});
    }
    // Works in two passes, since both the scroll limit and the centring need the total height
    // before the first part can be placed: the first loop measures the shown parts, the second
    // puts them one below another. Coordinates run from the node's upper left corner.
    void lay(Column& col, float ax, float ay, float aw, float ah)
    {
        // The blank strip above the first part and below the last. A nested stack has none, as the
        // outer one already spaces it from its neighbours.
        const float edge = scrolls ? Style::section : 0.0f;
        const float w = scrolls ? std::min(Style::contentWidth, aw - 2.0f * Style::padding) : aw;
        // While the node has no usable width nothing is placed, and the scroll is left as it was.
        if (!(w > 0.0f))
            return;
        const float x0 = ax + (aw - w) / 2.0f;
        std::vector<std::pair<Item*, float>> shown;
        float total = 2.0f * edge;
        for (auto& i : col.items) {
            auto n = i.node.lock();
            if (!n || !n->activeSelf())
                continue;
            // If the node on the left is gone, its room goes back to the part; the second loop
            // makes the same test, so measuring and placing agree.
            float lw = i.left.lock() ? i.leftWidth + Style::gap : 0.0f;
            // The room of the part on the left comes off before measuring. At the full width a
            // long text beside a switch would count too few lines and run over the part below.
            float h = heightOf(i, *n, (i.width > 0.0f ? i.width : w) - lw);
            total += h + (shown.empty() ? 0.0f : Style::gap);
            shown.emplace_back(&i, h);
        }
        float top = ay + edge;
        if (scrolls) {
            // Content of 900 in a height of 600 can scroll from 0 to 300. Content that fits is
            // forced back to 0, so a scroll left over from a smaller window or a longer text
            // cannot shift it.
            col.scroll = std::clamp(col.scroll, 0.0f, std::max(0.0f, total - ah));
            // Content of 400 in a height of 600 starts 100 lower. The floor keeps the shift a
            // whole number.
            if (col.centred && total < ah)
                top += std::floor((ah - total) / 2.0f);
            top -= col.scroll;
        } else {
            // Tells the outer stack the height of these parts, which its heightOf() reads ahead of
            // the height the node was made with.
            Kit::prefer(node(), -1.0f, total);
        }
        for (auto [i, h] : shown) {
            float x = x0, iw = w;
            if (i->width > 0.0f) {
                // A part with a fixed width is cut to the column when that is narrower, and
                // centred in it.
                iw = std::min(i->width, w);
                x = x0 + (w - iw) / 2.0f;
            }
            if (auto l = i->left.lock()) {
                // The left part gets the line's full height. The main part then starts further
                // right and loses the same amount of width, so the line still ends at the column's
                // edge: a left part of 72 and a gap of 8 take 80 off a width of 400.
                put(l, x, top, i->leftWidth, h);
                x += i->leftWidth + Style::gap;
                iw -= i->leftWidth + Style::gap;
            }
            put(i->node.lock(), x, top, iw, h);
            // The inset is the one that field() gives the typed text, so a hint and the text that
            // replaces it keep to the same margins. Parts that are hidden at the moment are placed
            // too and stand right when they are shown again.
            for (auto& o : i->over)
                if (auto on = o.lock())
                    put(on, x + Style::padding, top + Style::gap, iw - 2.0f * Style::padding, h - 2.0f * Style::gap);
            top += h + Style::gap;
        }
    }
    Column* m_dragged = nullptr;
    bool m_oneColumn = false; // the columns laid as one (held upright)
};

// Shows what was typed in a field (bullets for a password) and hides the field's hint meanwhile.
class BVEntryFieldText : public Platform::BVComponent {
public:
    BVEntryFieldText() : BVComponent("BVEntryFieldText") {}
    std::weak_ptr<BVLabel> typed;
    std::weak_ptr<BVNode> hint;
    // Runs the update once at the start, so that a field opening with text in it does not show its
    // hint first.
    void sceneStart() override { sceneLateUpdate(); }
    void sceneLateUpdate() override
    {
        auto n = node();
        auto f = n ? n->component<Platform::BVInputField>() : nullptr;
        if (!f)
            return;
        // One of the two shows at a time: they share the field's rectangle.
        const bool empty = f->text().empty();
        if (auto t = typed.lock()) {
            // Read on every update rather than on a change event, so text set by code shows just
            // like typed text. This works while the label is switched off because the component
            // sits on the field's node, not on the label's.
            t->setText(f->shownText());
            if (auto tn = t->node(); tn && tn->activeSelf() == empty)
                tn->setActive(!empty);
        }
        if (auto h = hint.lock(); h && h->activeSelf() != empty)
            h->setActive(empty);
    }
};

// Moves a switch's knob to the end of the track its slider's value says.
class BVEntryKnob : public Platform::BVComponent {
public:
    BVEntryKnob() : BVComponent("BVEntryKnob") {}
    std::weak_ptr<Platform::BVSlider> slider;
    float size = 0.0f;
    void sceneLateUpdate() override { put(); }
    void put()
    {
        auto n = node();
        auto s = slider.lock();
        if (!n || !s)
            return;
        float v = std::clamp(s->value(), 0.0f, 1.0f);
        const float inset = 3.0f;
        // At 0 the knob is anchored to the left end and shifted 3 to the right, at 1 to the right
        // end and shifted 3 to the left, and at 0.5 it stands in the middle with no shift.
        Kit::place(n, {v, 0.5f}, {size, size}, {inset * (1.0f - 2.0f * v), 0.0f});
    }
};

// ---- Text looks
struct Look {
    float size = Style::textBody;
    Platform::BVColor colour = Style::text;
    BVLabel::Alignment align = BVLabel::Alignment::MiddleCenter;
    // This also decides the height in a stack: a Wrap label is measured by its text, the others
    // keep the one line that label() gives them.
    BVLabel::Overflow overflow = BVLabel::Overflow::Shrink;
};
const Look kTitle{Style::textTitle, Style::text};
const Look kHeading{Style::textHeading, Style::text};
const Look kBody{Style::textBody, Style::text};
const Look kCaption{Style::textSmall, Style::textMuted};
const Look kAbout{Style::textBody, Style::textMuted, BVLabel::Alignment::MiddleCenter, BVLabel::Overflow::Wrap};
const Look kMessage{Style::textBody, Style::text, BVLabel::Alignment::MiddleCenter, BVLabel::Overflow::Wrap};
const Look kNote{Style::textSmall, Style::textMuted, BVLabel::Alignment::MiddleCenter, BVLabel::Overflow::Wrap};
const Look kPage{Style::textBody, Style::text, BVLabel::Alignment::UpperLeft, BVLabel::Overflow::Wrap};
const Look kFieldName{Style::textSmall, Style::textMuted, BVLabel::Alignment::LowerLeft};
const Look kOnButton{Style::textBody, Style::text};

using Kind = Kit::ButtonKind;

// Builds one screen's node tree; handlers reach the screen through its node, held weakly.
// The screen stretches over its layout's content place and stacks its parts (BVEntryStack).
template <class S>
class Build {
public:
    // With `stacked` false there is no backdrop, mask or stack. node() then only adds children,
    // which the caller has to place, and nextColumn() and toggle() must not be called, as they use
    // m_stack unchecked.
    explicit Build(const char* name, bool stacked = true, bool centred = true) : m_root(BVNode::make(name))
    {
        Kit::fill(m_root);
        m_screen = m_root->addComponent<S>();
        m_root->addComponent<Views::BVVSceneLayout>()->m_layout = Views::BVScreenLayout::forScreens();
        if (!stacked)
            return;
        Kit::backdrop(m_root, Style::background); // also what a drag on the empty screen lands on
        m_root->addComponent<Platform::BVRectMask>();
        m_stack = m_root->addComponent<BVEntryStack>();
        m_stack->columns.back().centred = centred;
    }
    // The parts made next go in the screen's second column.
    void nextColumn(bool centred)
    {
        // node() appends to columns.back(), so a new last column is all it takes to redirect the
        // parts that follow.
        m_stack->columns.emplace_back();
        m_stack->columns.back().centred = centred;
    }
    // A part of the screen's stack (or of the stack on `parent`), `height` high; `width` above
    // 0 keeps it that wide.
    BVNodePtr node(const std::string& name, const BVNodePtr& parent = nullptr, float height = Style::buttonHeight,
                   bool active = true, float width = 0.0f)
    {
        const auto& at = parent ? parent : m_root;
        auto n = at->addChild(name);
        n->transform().setSizeDelta({width, height});
        n->setActive(active);
        // The order of calls is the order from top to bottom. Hidden parts are enlisted as well,
        // so that they get their place as soon as they are shown. Under a parent without a stack
        // the new node is a plain child.
        if (auto st = at->template component<BVEntryStack>()) {
            BVEntryStack::Item i;
            i.node = n;
            i.height = height;
            i.width = width;
            st->columns.back().items.push_back(std::move(i));
        }
        return n;
    }
    // Makes `n` a stack of the parts made in it.
    void stack(const BVNodePtr& n) { n->template addComponent<BVEntryStack>()->scrolls = false; }
    // Room between groups of the stack.
    void space() { node("Space", nullptr, Style::section - Style::gap); }
    std::shared_ptr<BVLabel> text(const BVNodePtr& n, const Look& look)
    {
        return Kit::label(n, look.size, look.colour, look.align, look.overflow);
    }
    Build& label(const std::string& name, const Look& look = kBody, const BVNodePtr& parent = nullptr)
    {
        // One line with a little room. For a wrapping look this is only the least height, since
        // heightOf() takes the measured one when that is larger.
        text(node(name, parent, lineOf(look.size) + Style::gap / 2.0f), look);
        return *this;
    }
    // A label child over all of a node, inset from the sides.
    std::shared_ptr<BVLabel> over(const std::string& name, const BVNodePtr& parent, const Look& look = kOnButton)
    {
        // Added directly to the parent and not enlisted anywhere, so it moves and hides together
        // with the button under it.
        auto n = parent->addChild(name);
        Kit::fill(n, Style::padding, 0.0f, Style::padding, 0.0f);
        return text(n, look);
    }
    // A label beside a part of the stack (its sibling) that lies over it.
    std::shared_ptr<BVLabel> overSibling(const std::string& name, const BVNodePtr& part, const Look& look)
    {
        // The label is left out of the stack's items but noted in the part's `over` list, from
        // which lay() places it. The part must come from node() on a stacked parent, otherwise
        // nothing places the label. As a sibling it does not hide with the part; a caller that
        // hides one has to hide the other.
        auto at = part->parent();
        auto n = at->addChild(name);
        if (auto st = at->template component<BVEntryStack>())
            if (auto* i = st->find(part))
                i->over.push_back(n);
        return text(n, look);
    }
    BVNodePtr button(const std::string& name, void (S::*press)(), Kind kind = Kind::Secondary, bool active = true,
                     const BVNodePtr& parent = nullptr)
    {
        auto n = node(name, parent, Style::buttonHeight, active);
        // A null `press` leaves the click to the caller, who can then attach a handler that
        // carries an argument.
        auto b = Kit::button(n, kind);
        if (press)
            b->onClick.add(call([press](S& s) { (s.*press)(); }));
        return n;
    }
    // A button with its label as a child.
    Build& labelled(const std::string& name, const std::string& labelName, void (S::*press)(),
                    Kind kind = Kind::Secondary, bool active = true)
    {
        over(labelName, button(name, press, kind, active));
        return *this;
    }
    // An input field with its hint (a label beside it, shown over it while it is empty) and its
    // typed text on it.
    BVNodePtr field(const std::string& name, void (S::*change)(const std::string&),
                    void (S::*end)(const std::string&) = nullptr, const std::string& hintName = {},
                    const BVNodePtr& parent = nullptr, bool lines = false)
    {
        // A field of several lines has a fixed height of two and a half single ones: text that
        // wraps inside it does not make the stack grow.
        auto n = node(name, parent, lines ? Style::fieldHeight * 2.5f : Style::fieldHeight);
        Kit::image(n, Style::Sprite::field, Style::field);
        auto f = n->template addComponent<Platform::BVInputField>();
        if (change)
            f->onValueChanged.add(call1<const std::string&>(change));
        if (end)
            f->onEndEdit.add(call1<const std::string&>(end));
        auto shown = n->template addComponent<BVEntryFieldText>();
        const auto align = lines ? BVLabel::Alignment::UpperLeft : BVLabel::Alignment::MiddleLeft;
        if (!hintName.empty()) {
            overSibling(hintName, n, {Style::textBody, Style::hintOnField, align});
            // overSibling() has just appended the hint, which makes it the parent's last child.
            // Nothing may be added to the parent between these two lines.
            shown->hint = n->parent()->children().back();
        }
        auto typed = n->addChild("Typed");
        Kit::fill(typed, Style::padding, Style::gap, Style::padding, Style::gap);
        shown->typed = Kit::label(typed, Style::textBody, Style::textOnField, align,
                                  lines ? BVLabel::Overflow::Wrap : BVLabel::Overflow::Shrink);
        // Matches a field that is still empty, where the hint shows instead; BVEntryFieldText
        // swaps the two from then on.
        typed->setActive(false);
        return n;
    }
    // A switch (its "Slider" child takes the presses) on one line with its label, before it.
    Build& toggle(const std::string& name, void (S::*change)(bool), const std::string& labelName)
    {
        const float w = Style::touchMin * 1.5f;
        // The label is the stack's item and the switch only hangs on it as `left`. Hiding the
        // label therefore closes the line but leaves the switch visible where it last stood, so
        // hide both together.
        auto l = node(labelName, nullptr, Style::touchMin);
        Kit::label(l, Style::textBody, Style::text, BVLabel::Alignment::MiddleLeft);
        // Added straight to the root: through node() the switch would become an item and get a
        // line of its own.
        auto n = m_root->addChild(name);
        if (auto* i = m_stack->find(l)) {
            i->left = n;
            i->leftWidth = w;
        }
        auto sliderNode = n->addChild("Slider");
        Kit::fill(sliderNode);
        auto slider = sliderNode->template addComponent<Platform::BVSlider>();
        auto sw = n->template addComponent<Views::BVVSwitch>();
        sw->m_slider = slider;
        // With a touch size of 48 and a gap of 8, say, the switch is 72 wide, its track 64 by 36
        // and the knob 30, which leaves 3 above and below the knob, the same as its inset at the
        // ends.
        const float trackH = Style::touchMin - Style::gap * 1.5f;
        auto track = [&](const char* trackName, Platform::BVColor tint) {
            auto t = sliderNode->addChild(trackName);
            Kit::place(t, {0.5f, 0.5f}, {w - Style::gap, trackH});
            return Kit::image(t, Style::Sprite::toggleTrack, tint);
        };
        sw->m_lightOff = track("TrackOff", Style::secondary);
        sw->m_lightOn = track("TrackOn", Style::primary);
        sw->m_disableBG = track("TrackDisabled", Style::surfaceRaised);
        auto run = sliderNode->addChild("KnobTrack");
        Kit::place(run, {0.5f, 0.5f}, {w - Style::gap, trackH});
        auto knob = run->addChild("Knob");
        Kit::image(knob, Style::Sprite::toggleKnob, Style::text);
        auto k = knob->template addComponent<BVEntryKnob>();
        k->slider = slider;
        k->size = trackH - 6.0f;
        // Places the knob once by hand now that its slider and size are known; without this it
        // would stand unplaced until the first late update.
        k->put();
        // Keep this after the slider and the three track pictures have been handed over.
        sw->bind();
        sw->onBoolValueChanged.add(call1<bool>(change));
        return *this;
    }
    // A kit icon, centred.
    BVNodePtr icon(const std::string& name, const char* sprite, const BVNodePtr& parent = nullptr, bool active = true)
    {
        auto n = node(name, parent, Style::iconButton, active, Style::iconButton);
        Kit::image(n, sprite, Style::textMuted);
        return n;
    }
    // Only returns the root and closes nothing, so a screen can take it halfway through to make
    // its own handlers and go on adding parts.
    BVNodePtr done() { return m_root; }

    std::function<void()> call(std::function<void(S&)> fn)
    {
        // The returned function is stored in a button inside this very tree. A strong pointer to
        // the root would close a cycle and keep the screen alive for good; with the weak one, an
        // event after the screen has gone does nothing.
        std::weak_ptr<BVNode> w = m_root;
        return [w, fn] {
            if (auto n = w.lock())
                if (auto s = n->template component<S>())
                    fn(*s);
        };
    }

private:
    // Does for members with one argument what call() does for those without. Callers name the type
    // themselves, const std::string& or bool, so a text is passed on by reference without a copy.
    template <class A>
    std::function<void(A)> call1(void (S::*m)(A))
    {
        std::weak_ptr<BVNode> w = m_root;
        return [w, m](A a) {
            if (auto n = w.lock())
                if (auto s = n->template component<S>())
                    (s.get()->*m)(a);
        };
    }
    BVNodePtr m_root;
    std::shared_ptr<BVEntryStack> m_stack;
    std::shared_ptr<S> m_screen;
};

// The library keeps the builder after the caller has returned, so the lambdas given here capture
// by value. The `name` pointers they hold come from string literals and stay valid.
void add(const char* name, Platform::BVTemplate::Builder b) { Platform::BVTemplateLibrary::current().add(name, std::move(b)); }

void entryScreens()
{
    add("BVSAppLoad", [] {
        // The splash: the screen's colour under a frame of bars, both fading out as it opens.
        Build<BVSAppLoad> b("BVSAppLoad", false);
        auto bg = b.node("BG");
        Kit::fill(bg);
        Kit::backdrop(bg, Style::background);
        auto top = b.node("Top");
        Kit::topBand(top, Style::barHeight);
        Kit::backdrop(top, Style::bar);
        auto bottom = b.node("Bottom");
        Kit::bottomBand(bottom, Style::barHeight);
        Kit::backdrop(bottom, Style::bar);
        for (auto [side, x] : {std::pair{"Left", 0.0f}, std::pair{"Right", 1.0f}}) {
            auto n = b.node(side);
            auto& t = n->transform();
            // The bar stretches over the full height, and the negative size delta takes the top
            // and bottom bars off again: 800 high with bars of 50 leaves 700. Anchor and pivot
            // share the same x, so the bar lies inside its edge of the screen.
            t.setAnchors({x, 0.0f}, {x, 1.0f});
            t.setPivot({x, 0.5f});
            t.setSizeDelta({Style::padding, -2.0f * Style::barHeight});
            t.setAnchoredPosition({0.0f, 0.0f});
            Kit::backdrop(n, Style::bar);
        }
        return b.done();
    });
    add("BVSEnter", [] {
        Build<BVSEnter> b("BVSEnter");
        b.labelled("LogonLastButton", "LastLabel", &BVSEnter::onLastButtonPress, Kind::Primary);
        b.labelled("LoginButton", "LoginLabel", &BVSEnter::onLoginButtonPress, Kind::Primary);
        b.labelled("RegisterButton", "RegisterLabel", &BVSEnter::onRegisterButtonPress);
        b.label("RegisterHintLabel", kCaption);
        // The spacer has a gap on either side, so two groups stand a section plus one gap apart:
        // with a section of 24 and a gap of 8, say, 8 + 16 + 8 = 32. It is a part like the others
        // and keeps its room even when the buttons around it are hidden.
        b.space();
        b.labelled("QuickButton", "QuickLabel", &BVSEnter::onQuickButtonPress);
        b.labelled("GameCenterButton", "GameCenterLabel", &BVSEnter::onGameCenterButtonPress);
        b.labelled("GooglePlayButton", "GooglePlayLabel", &BVSEnter::onGooglePlayButtonPress);
        b.label("QuickHintLabel", kCaption);
        b.space();
        b.labelled("SocialButton", "SocialLabel", &BVSEnter::onSocialButtonPress);
        b.labelled("SocialVKButton", "SocialVKLabel", &BVSEnter::onSocialVKButtonPress);
        b.labelled("SocialFBButton", "SocialFBLabel", &BVSEnter::onSocialFBButtonPress);
        b.space();
        b.labelled("InfoButton", "InfoLabel", &BVSEnter::onInfoButtonPress);
        b.label("versionLabel", kCaption);
        return b.done();
    });
    add("BVSLogon", [] {
        Build<BVSLogon> b("BVSLogon");
        b.label("aboutText", kAbout);
        b.field("login", &BVSLogon::onLoginValueChange, &BVSLogon::onLoginEndEdit, "loginPlaceHolder");
        b.field("password", &BVSLogon::onPasswordValueChange, &BVSLogon::onPasswordEndEdit, "passwordPlaceHolder");
        b.labelled("logonButton", "logonButtonLabel", &BVSLogon::onLogonButtonPress, Kind::Primary);
        b.space();
        b.labelled("remindButton", "remindButtonLabel", &BVSLogon::onRemindButtonPress);
        b.labelled("registerButton", "registerButtonLabel", &BVSLogon::onRegisterButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSLogon::onInfoButtonPress);
        return b.done();
    });
    add("BVSLogonLast", [] {
        Build<BVSLogonLast> b("BVSLogonLast");
        b.label("lastLabelHint", kNote);
        // The avatar the screen adds later lands in the place's one cell.
        const float side = Style::rowHeight * 1.5f;
        // Passing the side as the width too keeps the place square; without it the part would
        // stretch to the column's width.
        auto place = b.node("AvatarPlace", nullptr, side, true, side);
        Kit::image(place, Style::Sprite::avatar, Style::surfaceRaised);
        auto cell = Kit::grid(place, {side, side}, 0.0f, 1);
        cell->fitContent = false;
        b.label("nickText", kHeading).label("dateText", kCaption);
        b.space();
        b.labelled("logonButton", "logonButtonLabel", &BVSLogonLast::onLogonButtonPress, Kind::Primary);
        b.labelled("leaveButton", "leaveButtonLabel", &BVSLogonLast::onLeaveButtonPress);
        b.labelled("rotateButton", "rotateButtonLabel", &BVSLogonLast::onRotateButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSLogonLast::onInfoButtonPress);
        b.label("versionLabel", kCaption);
        return b.done();
    });
    // One builder for the three logon screens that ask for consent. The null `tag` only carries
    // the screen's type and is never dereferenced; the type must offer the handlers named below,
    // onLogonRefused() included.
    auto consent = [](auto* tag, const char* name) {
        using S = std::remove_pointer_t<decltype(tag)>;
        add(name, [name] {
            Build<S> b(name);
            b.label("aboutText", kAbout);
            b.toggle("AgreeToggle", &S::onAgreeChange, "agreeLabel");
            b.labelled("logonButton", "logonButtonLabel", &S::onLogonButtonPress, Kind::Primary);
            // Shown when the logon button is pressed before the consent.
            b.label("consentHint", Look{Style::textSmall, Style::textError});
            b.space();
            b.labelled("rulesButton", "rulesButtonLabel", &S::onRulesButtonPress);
            b.labelled("infoButton", "infoButtonLabel", &S::onInfoButtonPress);
            auto root = b.done();
            // find() results are used unchecked here, so these names must match the ones given to
            // label() and labelled() above. While hidden, the hint takes no room in the stack.
            root->find("consentHint")->setActive(false);
            std::weak_ptr<BVNode> screen = root;
            root->find("logonButton")->template addComponent<BVRefusedPress>()->onRefused = [screen] {
                if (auto n = screen.lock())
                    if (auto s = n->template component<S>())
                        s->onLogonRefused();
            };
            return root;
        });
    };
    consent(static_cast<BVSLogonQuick*>(nullptr), "BVSLogonQuick");
    consent(static_cast<BVSLogonGooglePlay*>(nullptr), "BVSLogonGooglePlay");
    consent(static_cast<BVSLogonGameCenter*>(nullptr), "BVSLogonGameCenter");
    // The social screen with every network, and one template per network. The network
    // buttons carry the networks' names, which are the same in every language.
    auto social = [](const char* name, std::initializer_list<const char*> networks) {
        // The array behind an initializer list lives only as long as the call, so the names are
        // copied for the builder to own.
        std::vector<std::string> nets(networks.begin(), networks.end());
        add(name, [name, nets] {
            Build<BVSLogonSocial> b(name);
            b.label("aboutText", kAbout);
            b.toggle("AgreeToggle", &BVSLogonSocial::onAgreeChange, "agreeLabel");
            b.label("selectText", kBody);
            auto network = [&](const char* button, void (BVSLogonSocial::*press)(), const char* shown) {
                auto n = b.button(button, press, Kind::Primary);
                // The label's name is made from the button's: "logonButtonVK" gets
                // "logonButtonVKLabel".
                b.over(std::string(button) + "Label", n)->setText(shown);
            };
            // The buttons follow the order of the list, and a name not handled here adds no
            // button.
            for (auto& n : nets) {
                if (n == "VK")
                    network("logonButtonVK", &BVSLogonSocial::onLogonButtonVKPress, "VK");
                else if (n == "FB")
                    network("logonButtonFB", &BVSLogonSocial::onLogonButtonFBPress, "Facebook");
                else if (n == "OK")
                    network("logonButtonOK", &BVSLogonSocial::onLogonButtonOKPress, "OK");
            }
            b.space();
            b.labelled("rulesButton", "rulesButtonLabel", &BVSLogonSocial::onRulesButtonPress);
            b.labelled("infoButton", "infoButtonLabel", &BVSLogonSocial::onInfoButtonPress);
            return b.done();
        });
    };
    social("BVSLogonSocial", {"VK", "FB", "OK"});
    social("BVSLogonSocialVK", {"VK"});
    social("BVSLogonSocialFB", {"FB"});
    social("BVSLogonSocialOK", {"OK"});
    add("BVSRegister", [] {
        Build<BVSRegister> b("BVSRegister");
        // Part names are spelled screen by screen: this field is "Login", the one on the logon
        // screen "login". Keep them as they are, since they are looked up by name.
        b.field("Login", &BVSRegister::onLoginValueChange, &BVSRegister::onLoginEndEdit, "LoginPlaceHolder");
        b.label("privateLabel", kNote);
        b.field("Password", &BVSRegister::onPasswordValueChange, &BVSRegister::onPasswordEndEdit,
                "PasswordPlaceHolder");
        b.toggle("agreeToggle", &BVSRegister::onAgreeChange, "agreeLabel");
        b.labelled("registerButton", "registerButtonLabel", &BVSRegister::onRegisterButtonPress, Kind::Primary);
        b.space();
        b.labelled("rulesButton", "rulesButtonLabel", &BVSRegister::onRulesButtonPress);
        b.labelled("leaveButton", "leaveButtonLabel", &BVSRegister::onLeaveButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSRegister::onInfoButtonPress);
        return b.done();
    });
    add("BVSRemind", [] {
        Build<BVSRemind> b("BVSRemind");
        b.label("aboutText", kAbout);
        b.field("emailText", &BVSRemind::onEmailValueChange, &BVSRemind::onEmailEndEdit, "emailPlaceHolder");
        b.labelled("remindButton", "remindButtonLabel", &BVSRemind::onRemindPress, Kind::Primary);
        // An empty wrapping label still counts as one line, so both results hold their room before
        // they have any text, unless the screen hides them.
        b.label("resultText", kMessage).label("resultText2", kMessage);
        b.space();
        b.labelled("infoButton", "infoButtonLabel", &BVSRemind::onInfoPress);
        return b.done();
    });
}

// The shared tree of the screens that show a message and a close button; S must have
// onCloseTouch().
template <class S>
void closeable(const char* name, bool kinds)
{
    // The five marks of the fatal screen start hidden and so take no room: the message stands
    // alone until one of them is switched on.
    add(name, [name, kinds] {
        Build<S> b(name);
        // The fatal screen shows the mark of its kind above the message.
        if (kinds)
            for (auto [k, sprite] : {std::pair{"Ban", Style::Sprite::iconLock}, std::pair{"Block", Style::Sprite::iconLock},
                                     std::pair{"Drop", Style::Sprite::iconClose}, std::pair{"Kill", Style::Sprite::iconClose},
                                     std::pair{"Timeout", Style::Sprite::iconInfo}})
                b.icon(k, sprite, nullptr, false);
        b.label("errorText", kMessage);
        b.space();
        b.labelled("closeButton", "closeButtonLabel", &S::onCloseTouch, Kind::Primary);
        return b.done();
    });
}

// The shared tree of the notices; S must have onTopUpButtonPress(). The body is a wrapping label,
// so its height follows the text and a long notice scrolls with the whole column.
template <class S>
void notice(const char* name)
{
    add(name, [name] {
        Build<S> b(name);
        b.label("HeaderLabel", kTitle);
        b.label("WebViewLabel", kMessage);
        b.space();
        b.labelled("TopUpButton", "TopUpButtonLabel", &S::onTopUpButtonPress, Kind::Primary);
        b.label("CommentLabel", kNote);
        return b.done();
    });
}

// The shared tree of the two download screens. Both bars are made visible and are separate parts
// of the stack, so they stand one above the other as long as neither is hidden.
template <class S>
void downloading(const char* name)
{
    add(name, [name] {
        Build<S> b(name);
        b.label("errorText", kMessage);
        const float barH = Style::gap * 1.5f;
        auto loading = b.node("m_progressLoading", nullptr, barH);
        Kit::image(loading, Style::Sprite::progressTrack, Style::surfaceRaised);
        auto fill = loading->addChild("Fill");
        Kit::fill(fill);
        auto bar = Kit::image(fill, Style::Sprite::progressFill, Style::primary);
        bar->setType(Platform::BVImageGraphic::Type::Filled);
        // Starts empty; the component added below receives this picture as the one that shows
        // progress.
        bar->setFillAmount(0.0f);
        loading->template addComponent<Views::BVVProgerss>()->m_progress = bar;
        // Unpacking has no share to show: the bar stands full.
        Kit::image(b.node("m_progressUnpacking", nullptr, barH), Style::Sprite::progressFill, Style::primary);
        b.label("percentText", kCaption);
        return b.done();
    });
}

void messageScreens()
{
    add("BVSError", [] {
        Build<BVSError> b("BVSError");
        b.label("errorText", kMessage);
        return b.done();
    });
    closeable<BVSFatal>("BVSFatal", true);
    closeable<BVSBan>("BVSBan", false);
    closeable<BVSBlock>("BVSBlock", false);
    closeable<BVSDrop>("BVSDrop", false);
    closeable<BVSKill>("BVSKill", false);
    closeable<BVSTimeout>("BVSTimeout", false);
    closeable<BVSEmergency>("BVSEmergency", false);
    add("BVSUpdate", [] {
        Build<BVSUpdate> b("BVSUpdate");
        b.label("captionLabel", kHeading);
        b.label("contextLabel", kMessage);
        b.space();
        // Two lines on one button: each takes its half.
        auto button = b.node("closeButton", nullptr, Style::buttonHeight + Style::section);
        // Wired by hand because button() makes only buttons of the standard height.
        Kit::button(button, Kind::Primary)->onClick.add(b.call([](BVSUpdate& s) { s.onButtonDown(); }));
        for (auto [line, y] : {std::pair{"updateButtonLine1Label", 0.5f}, std::pair{"updateButtonLine2Label", 0.0f}}) {
            auto n = button->addChild(line);
            auto& t = n->transform();
            // Each line is stretched over its half and kept half a gap away from the button's
            // outer edge, so the two meet in the middle. On a button 72 high with a gap of 8 the
            // upper line runs from 36 to 68 and the lower from 4 to 36.
            t.setAnchors({0.0f, y}, {1.0f, y + 0.5f});
            t.setPivot({0.5f, 0.5f});
            t.setOffsetMin({Style::padding, y > 0.0f ? 0.0f : Style::gap / 2.0f});
            t.setOffsetMax({-Style::padding, y > 0.0f ? -Style::gap / 2.0f : 0.0f});
            b.text(n, kOnButton);
        }
        b.label("footerLabel", kCaption);
        return b.done();
    });
    add("BVSNotAvailable", [] {
        Build<BVSNotAvailable> b("BVSNotAvailable");
        b.label("errorText", kMessage);
        return b.done();
    });
    notice<BVSBalance>("BVSBalance");
    notice<BVSBalanceStatus>("BVSBalanceStatus");
    notice<BVSHello>("BVSHello");
    downloading<BVSDownloading>("BVSDownloading");
    downloading<BVSDownloadingWeb>("BVSDownloadingWeb");
    add("BVSRotate", [] {
        // The buttons name the layout each chooses; the section labels above say phone or tablet.
        Build<BVSRotate> b("BVSRotate");
        b.label("m_select", kHeading);
        b.space();
        // Makes a button and its label in one step, with the label named after the button:
        // "m_buttonPad" gets "m_buttonPadLabel".
        auto choice = [&](const char* name, void (BVSRotate::*press)(), const char* shown) {
            b.over(std::string(name) + "Label", b.button(name, press))->setText(shown);
        };
        b.label("m_selectPhone", kCaption);
        choice("m_buttonPhonePort", &BVSRotate::onRotatePhonePortPress, "Portrait");
        choice("m_buttonPhoneLand", &BVSRotate::onRotatePhoneLandPress, "Landscape");
        b.space();
        b.label("m_selectPad", kCaption);
        choice("m_buttonPad", &BVSRotate::onRotatePadPress, "Landscape");
        // No layout answers it: it stays hidden rather than be a button that does nothing.
        b.button("m_buttonPC", nullptr, Kind::Secondary, false);
        return b.done();
    });
}

void textScreens()
{
    add("BVSHelp", [] {
        // The last argument turns centring off: a short text starts at the top of the page instead
        // of floating in the middle.
        Build<BVSHelp> b("BVSHelp", true, false);
        b.label("HeaderLabel", kTitle).label("WebViewLabel", kPage);
        return b.done();
    });
    add("BVSRules", [] {
        Build<BVSRules> b("BVSRules", true, false);
        b.label("HeaderLabel", kTitle).label("WebViewLabel", kPage);
        return b.done();
    });
    add("BVSHelpTopic", [] {
        // The topics and the page: side by side on a wide screen, the topics above on a tall one.
        Build<BVSHelpTopic> b("BVSHelpTopic", true, false);
        b.label("InviteLabel", kHeading);
        for (int32_t i = 0; i < 7; ++i) {
            // The buttons are named entry0 to entry5 and then Game, while their labels run evenly
            // from topic0 to topic6. showHelp2() gets the index, so the order of the topics is
            // fixed by this loop.
            auto entry = b.button(i == 6 ? "Game" : "entry" + std::to_string(i), nullptr);
            auto press = entry->component<Platform::BVButton>();
            std::weak_ptr<BVNode> w = b.done();
            // The index is captured by value, so each button keeps its own. button() accepts only
            // members without arguments, which is why it was given null above.
            press->onClick.add([w, i] {
                if (auto n = w.lock())
                    if (auto s = n->component<BVSHelpTopic>())
                        s->showHelp2(i);
            });
            b.over("topic" + std::to_string(i), entry);
        }
        // Everything made after this goes in the second column. On a wide screen the topics get 40
        // percent of the width and the page the rest, and each scrolls on its own.
        b.nextColumn(false);
        b.label("HeaderLabel", kTitle).label("WebViewLabel", kPage);
        return b.done();
    });
    add("BVSBugReport", [] {
        Build<Views::BVSBugReport> b("BVSBugReport");
        // Before sending: the form; after: the thanks and the way out. Each stacks its own parts.
        auto before = b.node("m_before");
        // This has to come before the first part goes in: node() enlists a part only in a stack
        // that already exists, and earlier children would stay unplaced.
        b.stack(before);
        // Hidden at first and so without room. The height given here only stands in until the
        // nested stack has told its own.
        auto after = b.node("m_after", nullptr, Style::buttonHeight, false);
        b.stack(after);
        b.icon("m_reportIcon", Style::Sprite::iconInfo, before);
        b.icon("m_complaintIcon", Style::Sprite::iconUser, before);
        b.label("m_header", kMessage, before);
        b.label("m_descriptionText", kFieldName, before);
        auto description = b.field("m_description", nullptr, nullptr, {}, before, true)
                               ->component<Platform::BVInputField>();
        b.label("m_emailText", kFieldName, before);
        b.field("m_email", nullptr, nullptr, {}, before);
        // One weak reference serves the three handlers below; each copies it.
        std::weak_ptr<BVNode> w = b.done();
        description->onValueChanged.add([w](const std::string& t) {
            if (auto n = w.lock())
                if (auto s = n->component<Views::BVSBugReport>())
                    s->onEdit(t);
        });
        auto sendNode = b.button("m_send", nullptr, Kind::Primary, true, before);
        sendNode->component<Platform::BVButton>()->onClick.add([w] {
            if (auto n = w.lock())
                if (auto s = n->component<Views::BVSBugReport>())
                    s->send();
        });
        // The label becomes a child of m_before beside the button, not of m_send, so its path is
        // "m_before/m_sendText".
        b.overSibling("m_sendText", sendNode, kOnButton);
        b.label("m_footer", kMessage, after);
        auto exitNode = b.button("m_exit", nullptr, Kind::Primary, true, after);
        exitNode->component<Platform::BVButton>()->onClick.add([w] {
            if (auto n = w.lock())
                if (auto s = n->component<Views::BVSBugReport>())
                    s->close();
        });
        b.overSibling("m_exitText", exitNode, kOnButton);
        return b.done();
    });
}

// An empty type: its presence among a runtime's slots is the mark that the screens have been
// registered there.
struct BVEntryTemplatesDone {};

// The order here is the order in which the screens enter the storage. fill() passes over a name
// the library does not know without a word, so a misspelt entry shows up only as a missing screen.
const char* const kScreens[] = {
    "BVSAppLoad",       "BVSEnter",         "BVSLogon",       "BVSLogonLast",      "BVSLogonQuick",
    "BVSLogonGooglePlay", "BVSLogonGameCenter", "BVSLogonSocial", "BVSLogonSocialVK", "BVSLogonSocialFB",
    "BVSLogonSocialOK", "BVSRegister",      "BVSRemind",      "BVSError",          "BVSFatal",
    "BVSBan",           "BVSBlock",         "BVSDrop",        "BVSKill",           "BVSTimeout",
    "BVSEmergency",     "BVSUpdate",        "BVSNotAvailable", "BVSBalance",       "BVSBalanceStatus",
    "BVSHello",         "BVSDownloading",   "BVSDownloadingWeb", "BVSRotate",      "BVSHelp",
    "BVSRules",         "BVSHelpTopic",     "BVSBugReport",
};

} // namespace

// The mark belongs to the runtime and not to the process, so a second runtime registers the
// screens in its own library. Calling this again on the same runtime does nothing.
void BVEntryTemplates::registerAll()
{
    auto& rt = Common::BVRuntime::current();
    if (rt.slot<BVEntryTemplatesDone>())
        return;
    rt.slotSet(std::make_shared<BVEntryTemplatesDone>());
    // The layouts go in ahead of the screens because the root made by Build asks BVScreenLayout
    // for one.
    Views::BVScreenLayout::registerPlain();
    entryScreens();
    messageScreens();
    textScreens();
}

// May be called again for the same storage: names it already holds are not added twice, though
// create() runs each time.
void BVEntryTemplates::fill(Views::BVVPrefabStorage& storage)
{
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    // A screen the storage already holds (an edition's own, a test's) stays.
    auto held = [&](const std::string& name) {
        // Case is ignored, so a held "bvslogon" keeps "BVSLogon" out. Empty entries in the list
        // are passed over.
        for (auto& t : storage.scenes)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    for (const char* name : kScreens)
        if (auto t = lib.get(name); t && !held(name))
            storage.scenes.push_back(t);
    // These two screens also have fields of their own in the storage; one that is already set
    // stays.
    if (!storage.sceneAppLoad)
        storage.sceneAppLoad = lib.get("BVSAppLoad");
    if (!storage.sceneDownloading)
        storage.sceneDownloading = lib.get("BVSDownloading");
    // Comes last, once the list and both fields are filled in.
    storage.create();
}

} // namespace BV::Lobby
