/*
 * Builds in code the node trees of the chat, contacts and report views with their rows, cells and
 * screens, and registers them by name in the template library. registerAll() adds rows before
 * views and views before screens, because views look up their rows and screens their views through
 * the library. Helper components find parts by node name: ChatSplit places "Caption", "Users",
 * "History" and "InputRow", and PanelOver switches "Users" and "History", so a renamed part is
 * silently skipped. Press handlers hold weak references to nodes. fill() registers everything and
 * then adds the three screens to a prefab storage.
 */
#include "social/chat/views/BVChatTemplates.h"

#include "ui/screens/BVScreenLayout.h"
#include "model/users/BVMUser.h"
#include "ui/screens/BVSBugReport.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVRichLabel.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/views/BVSChat.h"
#include "social/chat/views/BVSCommunication.h"
#include "social/chat/views/BVSContacts.h"
#include "social/chat/views/BVSmileTable.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"
#include "social/chat/views/BVVSmileText.h"
#include "core/BVText.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/style/BVVKit.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVButtons.h"

#include <algorithm>
#include <type_traits>
#include <vector>
#include <cmath>
#include <functional>
#include <iterator>

namespace BV::Social {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Align = Platform::BVLabel::Alignment;
using Overflow = Platform::BVLabel::Overflow;
using Platform::BVNode;
using Platform::BVVector2;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;

// Fully transparent. It gives a node a graphic that can take presses without being seen.
constexpr Platform::BVColor kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kLine = 2.0f * Style::textBody + 3.0f * Style::gap; // one message line: two lines of text
constexpr float kNickWidth = 132.0f;
constexpr float kTimeWidth = 76.0f;
constexpr float kNarrowLine = 360.0f; // below this a line narrows its nick column
constexpr float kSendWidth = 104.0f;

// Each name serves twice, as the key in the template library and as the name of the built node.
// The view builders look rows up by these same constants, so registration and lookup cannot drift
// apart.
const char* const chatUserHolder = "ChatUserHolder";
const char* const chatUserCell = "ChatUserCell";
const char* const chatLineOther = "ChatLineOther";
const char* const chatLineMine = "ChatLineMine";
const char* const contactsUserHolder = "ContactsUserHolder";
const char* const contactsUserCell = "ContactsUserCell";
const char* const contactsLineOther = "ContactsLineOther";
const char* const contactsLineMine = "ContactsLineMine";
const char* const contactsLineGift = "ContactsLineGift";
const char* const contactsLineMyGift = "ContactsLineMyGift";
const char* const contactsLineAward = "ContactsLineAward";
const char* const contactsLineCompetition = "ContactsLineCompetition";

using Kit::part;

// Adds an invisible graphic to the node. With touches on it catches presses over the whole
// rectangle; with touches off it lets them through to what lies below.
std::shared_ptr<Platform::BVImageGraphic> clear(const BVNodePtr& n, bool touches = false)
{
    auto i = Kit::backdrop(n, kClear);
    i->setRaycastTarget(touches);
    return i;
}

// A press on `n` reaches `fn` with the component C found on `owner` or above, while it lives.
template <class C>
void onPress(const std::shared_ptr<Platform::BVButton>& b, const BVNodePtr& owner, std::function<void(C&)> fn)
{
    // Held weakly because the button usually sits under the owner, and a strong reference would
    // let a child keep its own ancestor alive.
    std::weak_ptr<BVNode> w = owner;
    b->onClick.add([w, fn] {
        // The search runs at press time, so the component may be added after the handler is set
        // up. The nearest match ends the walk, and if none is found the press does nothing.
        for (auto n = w.lock(); n; n = n->parent())
            if (auto c = n->component<C>()) {
                fn(*c);
                return;
            }
    });
}

// The typed text over the field, or its hint while it is empty.
class FieldText : public Platform::BVComponent {
public:
    FieldText() : BVComponent("ChatFieldText") {}
    // Either label may be left unset. The report form's fields have no hint, and the lock below
    // then yields null and is skipped.
    std::weak_ptr<Platform::BVLabel> typed, hint;
    // Runs after the frame's updates and copies the field's text, so text set by code shows up as
    // well as typed text.
    void sceneLateUpdate() override
    {
        auto n = node();
        auto f = n ? n->component<Platform::BVInputField>() : nullptr;
        if (!f)
            return;
        const bool empty = f->text().empty();
        if (auto t = typed.lock()) {
            t->setText(f->text());
            // setActive() is called only when the state really changes, not on each frame.
            if (auto tn = t->node(); tn && tn->activeSelf() == empty)
                tn->setActive(!empty);
        }
        if (auto h = hint.lock())
            if (auto hn = h->node(); hn && hn->activeSelf() != empty)
                hn->setActive(empty);
    }
};

// Places a view's parts: caption on top, the input row at the bottom, and between them the
// list of people beside the history on a wide rectangle or above it on a narrow one.
class ChatSplit : public Platform::BVComponent {
public:
    ChatSplit() : BVComponent("ChatSplit") {}
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        const auto r = n->localRect();
        // The negated comparison also rejects a width or height that is not a number. An unchanged
        // size returns early, so a part added after the first layout is not placed until the
        // rectangle changes size.
        if (!(r.width > 0.0f) || !(r.height > 0.0f) || (r.width == m_w && r.height == m_h))
            return;
        m_w = r.width;
        m_h = r.height;
        constexpr float g = Style::gap;
        const float caption = Style::textHeading + 2.0f * g;
        const float input = Style::fieldHeight;
        const float top = r.height - caption;
        // Too narrow for the field beside its buttons (an in-game panel on a phone): the field
        // takes a line of its own above them.
        const bool twoLines = r.width < kTwoLineWidth;
        const float row = twoLines ? 2.0f * input + g : input;
        // The row starts one gap above the lower edge and one more gap separates it from the
        // lists, which makes two.
        const float bottom = row + 2.0f * g;
        place(n, "Caption", g, top, r.width - 2.0f * g, caption);
        place(n, "InputRow", g, g, r.width - 2.0f * g, row);
        inputLines(n->find("InputRow"), twoLines, input + g);
        const float h = top - bottom - g;
        // The side-by-side layout needs both a landscape shape and at least 640 units: 700 by 500
        // is wide, while 700 by 900 and 600 by 400 are stacked.
        const bool wide = r.width > r.height && r.width >= 640.0f;
        if (wide) {
            // The people take 30 percent of the width within fixed bounds: 640 gives 192, raised
            // to 200; 1000 gives 300; 1200 gives 360, cut to 320. The history gets the rest, less
            // three gaps.
            const float usersW = std::clamp(r.width * 0.3f, 200.0f, 320.0f);
            place(n, "Users", g, bottom, usersW, h);
            place(n, "History", 2.0f * g + usersW, bottom, r.width - 3.0f * g - usersW, h);
        } else {
            // Stacked, the people take 30 percent of the free height, but at least one row with a
            // gap and at most three rows. They sit at the top, since y grows upwards here.
            const float usersH = std::clamp(h * 0.3f, Style::rowHeight + g, 3.0f * Style::rowHeight);
            place(n, "Users", g, bottom + h - usersH, r.width - 2.0f * g, usersH);
            place(n, "History", g, bottom, r.width - 2.0f * g, h - usersH - g);
        }
    }

private:
    static constexpr float kTwoLineWidth = 440.0f;
    // A child of the input row with the placement it was built with, from which both arrangements
    // are derived.
    struct Kept {
        BVNodePtr node;
        BVVector2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
    };
    // The input row's field over its buttons, or (as built) beside them.
    void inputLines(const BVNodePtr& row, bool two, float lineHeight)
    {
        if (!row)
            return;
        // Taken once, at the first layout that finds the row, before anything is moved. Later
        // calls would otherwise record positions already changed. A child added to the row after
        // that is not in the list and keeps its own placement.
        if (m_kept.empty())
            for (const auto& c : row->children()) {
                auto& t = c->transform();
                m_kept.push_back({c, t.anchorMin(), t.anchorMax(), t.pivot(), t.offsetMin(), t.offsetMax()});
            }
        // Each child is first put back to its built placement and only then moved if two lines are
        // wanted. Resizing back and forth between the two forms therefore adds up no offsets.
        for (const auto& k : m_kept) {
            auto& t = k.node->transform();
            t.setAnchors(k.anchorMin, k.anchorMax);
            t.setPivot(k.pivot);
            t.setOffsetMin(k.offsetMin);
            t.setOffsetMax(k.offsetMax);
            if (!two)
                continue;
            if (k.node->name() == "Input") {
                // The field's lower edge rises by one line and its side offsets go to zero, so it
                // spans the full width above the buttons.
                t.setOffsetMin({0.0f, lineHeight});
                t.setOffsetMax({0.0f, 0.0f});
            } else {
                // A button keeps its side and its size, on the lower line.
                const BVVector2 size{k.offsetMax.x - k.offsetMin.x, k.offsetMax.y - k.offsetMin.y};
                // Only the vertical anchor and pivot change. The horizontal ones keep a button
                // tied to the left or right end it was built for.
                t.setAnchors({k.anchorMin.x, 0.0f}, {k.anchorMax.x, 0.0f});
                t.setPivot({k.pivot.x, 0.0f});
                t.setSizeDelta(size);
                t.setAnchoredPosition({t.anchoredPosition().x, 0.0f});
            }
        }
    }
    static void place(const BVNodePtr& n, const char* name, float x, float y, float w, float h)
    {
        auto c = n->find(name);
        if (!c)
            return;
        auto& t = c->transform();
        // Anchors and pivot in the lower left corner make x and y plain distances from that corner
        // of the view.
        t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        t.setPivot({0.0f, 0.0f});
        t.setSizeDelta({w, h});
        t.setAnchoredPosition({x, y});
    }
    // A size no rectangle can have, so the first real one differs from it and is laid out.
    float m_w = -1.0f, m_h = -1.0f;
    std::vector<Kept> m_kept;
};

// While a panel is open over the lists it takes their place, so that none of their rows lies
// under its buttons.
class PanelOver : public Platform::BVComponent {
public:
    PanelOver() : BVComponent("ChatPanelOver") {}
    // The work happens only when the panel is switched on or off, so no call per frame is needed.
    bool scenePerFrame() const override { return false; }
    void sceneEnable() override { lists(false); }
    void sceneDisable() override { lists(true); }

private:
    void lists(bool on)
    {
        auto n = node();
        auto parent = n ? n->parent() : nullptr;
        // The panel is also disabled while the whole view is being torn down. Its parent may then
        // be gone or marked destroyed, and its children must be left alone.
        if (!parent || parent->isDestroyed())
            return;
        // Looked up among the parent's parts, so a panel with this component has to be a direct
        // child of the view.
        for (const char* name : {"Users", "History"})
            if (auto l = parent->find(name))
                l->setActive(on);
    }
};

// A vertical list in `parent`: viewport with a mask, scroll and a content column; the content.
BVNodePtr scrollList(const BVNodePtr& parent, std::shared_ptr<Platform::BVScrollView>* scroll, float spacing)
{
    // The background takes presses so that they do not fall through the spaces between rows to
    // what lies underneath.
    Kit::image(parent, Style::Sprite::panel, Style::surface)->setRaycastTarget(true);
    // The mask sits on the viewport and the content is its child, so rows scrolled out of the
    // viewport are cut off at its edge.
    parent->addComponent<Platform::BVRectMask>();
    auto s = parent->addComponent<Platform::BVScrollView>();
    s->horizontal = false;
    auto content = part(parent, "Content");
    Kit::topBand(content, 0.0f);
    Kit::column(content, spacing, Style::gap);
    s->content = content;
    if (scroll)
        *scroll = s;
    return content;
}

// The compact badge of a line or a cell: the nick over a press that is short or long.
std::shared_ptr<BVVUser> nickBadge(const BVNodePtr& n, Platform::BVColor colour)
{
    auto user = n->addComponent<BVVUser>();
    auto nick = part(n, "Nick");
    Kit::fill(nick, Style::gap, 0.0f, Style::gap, 0.0f);
    user->m_nick = Kit::label(nick, Style::textBody, colour, Align::MiddleLeft);
    auto touch = part(n, "touchButton");
    Kit::fill(touch);
    auto press = touch->addComponent<Views::BVVButtonLongShort>();
    // The press area has nothing to draw, but it needs a graphic to be hit at all.
    clear(touch, true);
    std::weak_ptr<BVNode> owner = n;
    // Makes a handler from a member function of BVVUser. The node is held weakly, as the handler
    // lives on its child, and the component is looked up at each press.
    auto call = [owner](void (BVVUser::*action)()) {
        return [owner, action] {
            if (auto at = owner.lock())
                if (auto u = at->component<BVVUser>())
                    (u.get()->*action)();
        };
    };
    // One button serves both gestures, and each goes to its own BVVUser method. line() later gives
    // the badge delegates that lead on to the line's own actions.
    press->onClick.add(call(&BVVUser::shortPress));
    press->onLongPress().add(call(&BVVUser::longPress));
    user->touchButton = touch;
    return user;
}

// A rich label that shows emoticons, wrapping within its rectangle.
std::shared_ptr<BVVSmileText> smileText(const BVNodePtr& n, float size, Platform::BVColor colour, Align align,
                                        Overflow overflow)
{
    auto l = n->addComponent<Platform::BVRichLabel>();
    l->setFontSize(size);
    l->setColor(colour);
    l->setAlignment(align);
    l->setOverflow(overflow);
    l->setMinFontSize(Style::textMin);
    // The label takes no presses itself; a caller that needs them adds a separate graphic, as
    // line() does with clear().
    l->setRaycastTarget(false);
    return n->addComponent<BVVSmileText>();
}

// A line grows with its wrapped text (a line may hold up to 768 characters).
class LineFit : public Platform::BVComponent {
public:
    LineFit() : BVComponent("ChatLineFit") {}
    std::weak_ptr<Platform::BVLabel> text;
    void sceneLayout() override
    {
        auto n = node();
        auto l = text.lock();
        auto e = n ? n->component<Platform::BVLayoutElement>() : nullptr;
        if (!l || !e)
            return;
        // A narrow line (an in-game panel) gives its text the room a wide nick column takes.
        const float nick = n->localRect().width < kNarrowLine ? kNickWidth * 0.6f : kNickWidth;
        // The half-unit tolerance keeps rounding differences from causing a new change at each
        // layout. Below a width of 360 the column shrinks from 132 to 79.2.
        if (auto who = n->find("User"); who && std::fabs(who->transform().sizeDelta().x - nick) > 0.5f) {
            who->transform().setSizeDelta({nick, who->transform().sizeDelta().y});
            if (auto t = l->node()) {
                auto& tt = t->transform();
                // The text starts two gaps after the nick column, the same rule line() uses when
                // building. The column is adjusted before the height is read below, because the
                // wrapping depends on the width.
                tt.setOffsetMin({nick + 2.0f * Style::gap, tt.offsetMin().y});
            }
        }
        // Never lower than the standard line, so a short text keeps the height that the badge and
        // the time are placed for. Longer text adds one gap above and one below.
        const float want = std::max(kLine, l->textLayout().height + 2.0f * Style::gap);
        // Written only on a real change, since a new preferred height can make the surrounding
        // column lay out again.
        if (std::fabs(e->preferredHeight - want) > 0.5f)
            e->preferredHeight = want;
    }
};

// What a line shows beside its text: nothing, a gift or an award (the presents area's view).
enum class LineItem { None, Gift, Award };

// One line: the sender's nick (a press mentions, a long press opens the profile), the text with
// its emoticons (a press quotes it) and the time.

template <class Line>
BVNodePtr line(const char* name, bool mine, Platform::BVColor tone, LineItem item = LineItem::None)
{
    // Shared by chat and contacts lines. The Line type has to offer the badge, text and time
    // fields and the three press methods used below. The mine flag only selects the colour of the
    // time; the background comes in as tone.
    auto n = BVNode::make(name);
    Kit::prefer(n, -1.0f, kLine);
    Kit::image(n, Style::Sprite::cell, tone);
    auto view = n->addComponent<Line>();
    auto who = part(n, "User");
    Kit::place(who, {0.0f, 0.5f}, {kNickWidth, Style::touchMin}, {Style::gap, 0.0f});
    view->m_uiUser = nickBadge(who, Style::text);
    // An item gets a square about as wide as a line is high. The text's right inset grows by that
    // much, so text and item do not overlap.
    const float itemWidth = item == LineItem::None ? 0.0f : kLine;
    auto text = part(n, "Text");
    Kit::fill(text, kNickWidth + 2.0f * Style::gap, 0.0f, kTimeWidth + Style::gap + itemWidth, 0.0f);
    view->m_smileText = smileText(text, Style::textBody, Style::text, Align::MiddleLeft, Overflow::Wrap);
    // LineFit watches this label and raises the line's height as the text wraps.
    n->addComponent<LineFit>()->text = text->component<Platform::BVRichLabel>();
    auto quote = text->addComponent<Views::BVVButtonLongShort>();
    clear(text, true)->setRaycastTarget(true);
    std::weak_ptr<BVNode> w = n;
    // The quoting press lies on the text only, so it does not compete with the badge's press on
    // the nick.
    quote->onClick.add([w] {
        if (auto at = w.lock())
            if (auto l = at->component<Line>())
                l->shortPress1();
    });
    auto time = part(n, "Time");
    Kit::place(time, {1.0f, 0.5f}, {kTimeWidth, Style::textSmall + Style::gap}, {-Style::gap, 0.0f});
    // Muted text keeps its contrast on the plain line only.
    view->m_time = Kit::label(time, Style::textSmall, mine ? Style::text : Style::textMuted, Align::MiddleRight);
    // Resolved at compile time, because makeContactsLineItem() is called with a contacts line and
    // the chat's line type must not reach that call.
    if constexpr (std::is_same_v<Line, BVVContactsMessage>) {
        if (item != LineItem::None) {
            auto place = part(n, "Item");
            // Placed directly left of the time column: the time takes 76 units at the right edge,
            // and one gap follows before the item.
            Kit::place(place, {1.0f, 0.5f}, {kLine - Style::gap, kLine - Style::gap},
                       {-(kTimeWidth + Style::gap), 0.0f});
            makeContactsLineItem(*view, place, item == LineItem::Award);
        }
    }
    // The badge's presses are the line's: short mentions, long opens the profile.
    if (auto u = view->m_uiUser) {
        u->setUserButtonShortPressDelegate([w](const Models::BVMUserPtr&) {
            if (auto at = w.lock())
                if (auto l = at->component<Line>())
                    l->shortPress();
        });
        u->setUserButtonLongPressDelegate([w](const Models::BVMUserPtr&) {
            if (auto at = w.lock())
                if (auto l = at->component<Line>())
                    l->longPress();
        });
    }
    return n;
}

// An empty frame of fixed row height for one person in the list. It draws nothing and takes no
// presses.
template <class Holder>
BVNodePtr holder(const char* name)
{
    auto n = BVNode::make(name);
    Kit::prefer(n, -1.0f, Style::rowHeight - Style::gap);
    n->transform().setSizeDelta({0.0f, Style::rowHeight - Style::gap});
    auto h = n->addComponent<Holder>();
    // The transparent graphic added to the frame is handed to the holder through this field.
    h->CullListner = clear(n);
    return n;
}

template <class Cell>
BVNodePtr userCell(const char* name, bool marks)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    Kit::image(n, Style::Sprite::cell, Style::surfaceRaised)->setRaycastTarget(false);
    auto cell = n->addComponent<Cell>();
    // Only the contacts cell has the selection highlight and the notification mark. The chat's
    // cell lacks these fields, so the branch has to vanish at compile time.
    if constexpr (std::is_same_v<Cell, BVVContactsUserCell>) {
        auto hl = part(n, "HighlightSelection");
        Kit::fill(hl);
        Kit::image(hl, Style::Sprite::cellSelected, Style::primary)->setRaycastTarget(false);
        // Highlight and mark are both built switched off, so a new cell shows neither until they
        // are turned on.
        hl->setActive(false);
        cell->m_marks.HighlightSelection = hl;
        auto mark = part(n, "Notification");
        Kit::place(mark, {1.0f, 0.5f}, {14.0f, 14.0f}, {-Style::gap, 0.0f});
        Kit::image(mark, Style::Sprite::badge, Style::gold)->setRaycastTarget(false);
        mark->setActive(false);
        cell->m_marks.Notification = mark;
    }
    (void)marks;
    auto badge = part(n, "UserView");
    // The right inset holds the 14 unit mark with a gap on each side, so a long nick does not run
    // under it. The chat's cells keep the same inset.
    Kit::fill(badge, 0.0f, 0.0f, 2.0f * Style::gap + 14.0f, 0.0f);
    cell->UserView = nickBadge(badge, Style::text);
    cell->UserView->m_userInfoScreen = "BVSUserInfo";
    return n;
}

// The emoticon picker: a title, the name and code of the one under the pointer, and one button
// for each emoticon of the table.
template <class View>
BVNodePtr smilePanel(const BVNodePtr& parent, const std::shared_ptr<View>& view)
{
    auto panel = part(parent, "PanelSmiles");
    // Under the view's caption and over its history, so that its own title is clear of the caption.
    Kit::fill(panel, Style::gap, Style::fieldHeight + 2.0f * Style::gap, Style::gap,
              Style::textHeading + 3.0f * Style::gap);
    Kit::image(panel, Style::Sprite::panel, Style::surfaceRaised)->setRaycastTarget(true);
    auto title = part(panel, "Title");
    Kit::topBand(title, Style::textHeading + Style::gap, Style::gap, Style::padding);
    Kit::label(title, Style::textHeading, Style::text, Align::MiddleLeft);
    auto info = part(panel, "Text - Info");
    Kit::topBand(info, Style::textBody + Style::gap, Style::textHeading + 2.0f * Style::gap, Style::padding);
    auto infoLabel = Kit::label(info, Style::textBody, Style::textMuted, Align::MiddleLeft);
    auto sign = part(panel, "Text - Sign");
    Kit::place(sign, {1.0f, 1.0f}, {96.0f, Style::textBody + Style::gap}, {-Style::padding, -(Style::textHeading + 2.0f * Style::gap)});
    auto signLabel = Kit::label(sign, Style::textBody, Style::gold, Align::MiddleRight);
    auto viewport = part(panel, "Buttons");
    // The rows above add up to this inset: the sign and name row ends at heading plus body plus
    // three gaps, and the fourth gap separates it from the buttons. Changing a row above means
    // changing this sum too.
    Kit::fill(viewport, Style::gap, Style::gap, Style::gap, Style::textHeading + Style::textBody + 4.0f * Style::gap);
    std::shared_ptr<Platform::BVScrollView> scroll;
    auto content = part(viewport, "Content");
    viewport->addComponent<Platform::BVRectMask>();
    scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    scroll->content = content;
    Kit::topBand(content, 0.0f);
    Kit::grid(content, {Style::touchMin + Style::gap, Style::touchMin + Style::gap}, Style::gap / 2.0f, 0);
    // The index counts from 0 and the node names from 1, so the first entry of the table becomes
    // "Smile1".
    for (size_t k = 0; k < BVSmileTable::kCount; ++k) {
        auto b = part(content, "Smile" + std::to_string(k + 1));
        Kit::button(b, Kit::ButtonKind::Flat);
        auto face = part(b, "Face");
        Kit::fill(face, 4.0f, 4.0f, 4.0f, 4.0f);
        auto st = smileText(face, Style::textTitle, Style::text, Align::MiddleCenter, Overflow::Overflow);
        // The button shows the entry's own sign, run through the same emoticon text as a message.
        // The table holds it as UTF-16, hence the conversion.
        st->m_text = Common::BVText::fromUtf16(BVSmileTable::entries()[k].sign);
        auto sb = b->addComponent<BVVSmileButton>();
        sb->m_textInfo = infoLabel;
        sb->m_textSign = signLabel;
        // The button has a separate field for each kind of view. The choice is made at compile
        // time, as the two view types are not interchangeable.
        if constexpr (std::is_same_v<View, BVVChat>)
            sb->m_chat = view;
        else
            sb->m_contacts = view;
    }
    view->m_panelSmiles = panel;
    // Added to the panel as a child of the view, which is where PanelOver expects the lists beside
    // it.
    panel->addComponent<PanelOver>();
    panel->setActive(false);
    return panel;
}

// The input row: smile panel switch, the field, then the row's buttons from the right.
template <class View>
std::shared_ptr<Platform::BVInputField> inputRow(const BVNodePtr& row, View& view, float rightWidth)
{
    // Builds the left part of the row and returns the field without storing it, so the caller
    // assigns m_input. rightWidth is the room the caller needs for its own buttons; one more gap
    // is added here.
    auto smile = part(row, "SmileButton");
    Kit::place(smile, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton});
    auto sb = Kit::button(smile, Kit::ButtonKind::Secondary);
    auto face = part(smile, "Label");
    Kit::fill(face);
    Kit::label(face, Style::textBody, Style::text)->setText(":-)");
    // The row has no view of its own. The handler climbs from the row to the view's node, so the
    // row must stay inside the view.
    onPress<View>(sb, row, [](View& v) { v.switchPanelSmiles(); });
    auto field = part(row, "Input");
    Kit::fill(field, Style::iconButton + Style::gap, 0.0f, rightWidth + Style::gap, 0.0f);
    Kit::image(field, Style::Sprite::field, Style::field);
    auto f = field->addComponent<Platform::BVInputField>();
    // The same limit LineFit counts on for the longest line.
    f->characterLimit = 768;
    auto shown = field->addComponent<FieldText>();
    auto hint = part(field, "Placeholder");
    Kit::fill(hint, Style::padding, 0.0f, Style::padding, 0.0f);
    view.m_inputPlaceholder = Kit::label(hint, Style::textBody, Style::hintOnField, Align::MiddleLeft);
    // Both the hint and the typed text lie over the field. They let presses through, so that a
    // click on the words still reaches the field.
    view.m_inputPlaceholder->setRaycastTarget(false);
    shown->hint = view.m_inputPlaceholder;
    auto typed = part(field, "Typed");
    Kit::fill(typed, Style::padding, 0.0f, Style::padding, 0.0f);
    auto t = Kit::label(typed, Style::textBody, Style::textOnField, Align::MiddleLeft);
    t->setRaycastTarget(false);
    shown->typed = t;
    // The field starts empty, so the hint is shown and the typed text is off. FieldText switches
    // them from then on.
    typed->setActive(false);
    return f;
}

// Send takes a press only while there is something to send: with an empty field (or one that
// cannot be typed into yet) it is drawn disabled.
class SendWhileTyped : public Platform::BVComponent {
public:
    SendWhileTyped() : BVComponent("SendWhileTyped") {}
    std::weak_ptr<Platform::BVInputField> input;
    std::weak_ptr<Platform::BVButton> button;
    // The check at the end of each frame also catches text set by code and a field that becomes
    // usable without a change of text.
    void sceneLateUpdate() override { sync(); }
    void sync()
    {
        auto i = input.lock();
        auto b = button.lock();
        if (!i || !b)
            return;
        // Both conditions are needed: a field can hold text while it is locked, and sending must
        // not be offered then.
        const bool on = i->interactable() && !i->text().empty();
        if (b->interactable() != on)
            b->setInteractable(on);
    }
};

void sendFollows(const std::shared_ptr<Platform::BVButton>& send, const std::shared_ptr<Platform::BVInputField>& input)
{
    // Without a button, a field or a node there is nothing to tie together, and the button keeps
    // its state.
    if (!send || !input || !send->node())
        return;
    auto w = send->node()->addComponent<SendWhileTyped>();
    w->input = input;
    w->button = send;
    // At once as the text changes, not only at the frame's end: a press may follow in the same frame.
    input->onValueChanged.add([follow = std::weak_ptr<SendWhileTyped>(w)](const std::string&) {
        if (auto f = follow.lock())
            f->sync();
    });
}

// The right argument shifts the button away from the row's edge: 0 in the chat, and the width of
// the gift button plus a gap in the contacts.
std::shared_ptr<Platform::BVButton> sendButton(const BVNodePtr& row, float right)
{
    auto send = part(row, "SendButton");
    Kit::place(send, {1.0f, 0.5f}, {kSendWidth, Style::buttonHeight}, {-right, 0.0f});
    auto b = Kit::button(send, Kit::ButtonKind::Primary);
    auto l = part(send, "Label");
    Kit::fill(l, Style::gap, 0.0f, Style::gap, 0.0f);
    Kit::label(l, Style::textBody, Style::text)->setText("Send");
    return b;
}

BVNodePtr chatViewNode()
{
    auto n = BVNode::make(BVChatTemplates::chatView);
    Kit::fill(n);
    auto view = n->addComponent<BVVChat>();
    // ChatSplit gives the four parts below their rectangles at layout time, which is why they get
    // no placement of their own here.
    n->addComponent<ChatSplit>();
    auto caption = part(n, "Caption");
    view->m_caption = Kit::label(caption, Style::textHeading, Style::text, Align::MiddleLeft);
    auto users = part(n, "Users");
    view->m_usersPlace = scrollList(users, &view->m_usersScroll, Style::gap / 2.0f);
    // The grid and the place are the same node, as are the history's table and place, so children
    // put in through either field share one column.
    view->m_usersGrid = view->m_usersPlace;
    auto history = part(n, "History");
    view->m_historyPlace = scrollList(history, &view->m_historyScroll, Style::gap / 2.0f);
    view->m_historyTable = view->m_historyPlace;
    auto row = part(n, "InputRow");
    view->m_input = inputRow(row, *view, kSendWidth);
    auto send = sendButton(row, 0.0f);
    // The button calls the same method that ends text input, so there is one path for sending.
    onPress<BVVChat>(send, n, [](BVVChat& c) { c.onTextEditEnd(); });
    // The field has to be stored in the view before this line; with an empty m_input the button
    // would not follow the text.
    sendFollows(send, view->m_input);
    smilePanel(n, view);
    auto& lib = Platform::BVTemplateLibrary::current();
    // Fetched by name, so the row templates have to be registered before this view is built.
    // registerAll() keeps that order.
    view->m_holderTemplate = lib.get(chatUserHolder);
    view->m_commonUserCell = lib.get(chatUserCell);
    view->m_chatUserMessageToAllCell = lib.get(chatLineOther);
    view->m_chatMyMessageToAllCell = lib.get(chatLineMine);
    return n;
}

BVNodePtr contactsViewNode()
{
    auto n = BVNode::make(BVChatTemplates::contactsView);
    Kit::fill(n);
    auto view = n->addComponent<BVVContacts>();
    n->addComponent<ChatSplit>();
    auto caption = part(n, "Caption");
    // The caption's label sits on a child node, not on the caption itself as in the chat view.
    auto captionText = part(caption, "Text");
    Kit::fill(captionText, 0.0f, 0.0f, 0.0f, 0.0f);
    view->m_caption = Kit::label(captionText, Style::textHeading, Style::text, Align::MiddleLeft);
    auto users = part(n, "Users");
    view->m_usersPlace = scrollList(users, &view->m_usersScroll, Style::gap / 2.0f);
    view->m_usersGrid = view->m_usersPlace;
    auto history = part(n, "History");
    auto head = part(history, "Head");
    auto viewport = part(history, "Lines");
    // The history here is split in two: a fixed head with the caption and the delete button, and
    // the scrolling lines below. The top inset keeps the lines clear of the head, so scrolling
    // does not move the button.
    Kit::fill(viewport, 0.0f, 0.0f, 0.0f, Style::touchMin + Style::gap);
    view->m_historyPlace = scrollList(viewport, &view->m_historyScroll, Style::gap / 2.0f);
    view->m_historyTable = view->m_historyPlace;
    Kit::topBand(head, Style::touchMin);
    auto headText = part(head, "CaptionHistory");
    Kit::fill(headText, Style::gap, 0.0f, Style::touchMin + 2.0f * Style::gap, 0.0f);
    view->m_captionHistory = Kit::label(headText, Style::textBody, Style::textMuted, Align::MiddleLeft);
    auto del = part(head, "DeleteButton");
    Kit::place(del, {1.0f, 0.5f}, {Style::touchMin, Style::touchMin});
    auto db = Kit::button(del, Kit::ButtonKind::Danger);
    auto x = part(del, "Icon");
    Kit::fill(x, 12.0f, 12.0f, 12.0f, 12.0f);
    Kit::image(x, Style::Sprite::iconClose, Style::text)->setRaycastTarget(false);
    onPress<BVVContacts>(db, n, [](BVVContacts& c) { c.onDeleteContactPress(); });
    view->m_deleteButton = del;
    auto row = part(n, "InputRow");
    // From the right edge: the gift button, a gap, then the send button of 104 units. The field
    // ends one more gap to the left of that.
    const float right = kSendWidth + Style::gap + Style::iconButton;
    view->m_input = inputRow(row, *view, right);
    // inputRow() does not return the switch, so it is fetched by its node name. That name must
    // match, because the result of find() is used without a check.
    view->m_smileButton = row->find("SmileButton")->component<Platform::BVButton>();
    view->m_sendButton = sendButton(row, Style::iconButton + Style::gap);
    onPress<BVVContacts>(view->m_sendButton, n, [](BVVContacts& c) { c.onTextEditEnd(); });
    sendFollows(view->m_sendButton, view->m_input);
    // The gift panel's seat: its button and its (empty) panel; the presents area fills them.
    auto gift = part(row, "GiftButton");
    Kit::place(gift, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton});
    view->m_giftButton = Kit::button(gift, Kit::ButtonKind::Secondary);
    auto giftIcon = part(gift, "Icon");
    Kit::fill(giftIcon, 12.0f, 12.0f, 12.0f, 12.0f);
    Kit::image(giftIcon, Style::Sprite::iconCoins, Style::text)->setRaycastTarget(false);
    auto gifts = part(n, "PanelGifts");
    // The top inset is one gap, so this panel covers the caption as well, whereas the emoticon
    // panel stays below it.
    Kit::fill(gifts, Style::gap, Style::fieldHeight + 2.0f * Style::gap, Style::gap, Style::gap);
    gifts->addComponent<PanelOver>();
    gifts->setActive(false);
    view->m_panelGifts = gifts;
    smilePanel(n, view);
    auto& lib = Platform::BVTemplateLibrary::current();
    view->m_holderTemplate = lib.get(contactsUserHolder);
    view->m_commonUserCell = lib.get(contactsUserCell);
    view->m_contactsUserMessageToAllCell = lib.get(contactsLineOther);
    view->m_contactsMyMessageToAllCell = lib.get(contactsLineMine);
    view->m_contactsGiftMessageToAllCell = lib.get(contactsLineGift);
    view->m_contactsMyGiftMessageToAllCell = lib.get(contactsLineMyGift);
    view->m_contactsAwardMessageToAllCell = lib.get(contactsLineAward);
    view->m_contactsCompetitionMessageCell = lib.get(contactsLineCompetition);
    return n;
}

// The report tab: the form's header, description, e-mail and send button.
BVNodePtr reportViewNode()
{
    // None of the parts is stored in the view here; they are identified by node name alone. A part
    // should therefore keep its name when its looks are changed.
    auto n = BVNode::make(BVChatTemplates::reportView);
    Kit::fill(n);
    auto view = n->addComponent<Views::BVVBugReport>();
    auto column = part(n, "Form");
    Kit::fill(column, Style::padding, Style::padding, Style::padding, Style::padding);
    Kit::column(column, Style::gap, 0.0f, false);
    // The header's text keeps clear of the kind's icon at its right: a long one ran under it.
    constexpr float kIcon = 24.0f;
    auto head = part(column, "Head");
    Kit::prefer(head, -1.0f, Style::textHeading * 2.0f + Style::gap);
    auto header = part(head, "m_header");
    Kit::fill(header, 0.0f, 0.0f, kIcon + Style::gap, 0.0f);
    Kit::label(header, Style::textHeading, Style::text, Align::MiddleLeft, Overflow::Wrap);
    for (const char* icon : {"m_reportIcon", "m_complaintIcon"}) {
        auto i = part(head, icon);
        Kit::place(i, {1.0f, 0.5f}, {kIcon, kIcon});
        // The third character tells the two names apart: "m_reportIcon" has an r there and gets
        // the info icon, "m_complaintIcon" has a c and gets the user icon.
        Kit::image(i, icon[2] == 'r' ? Style::Sprite::iconInfo : Style::Sprite::iconUser, Style::text)->setRaycastTarget(false);
    }
    auto before = part(column, "m_before");
    // This fixed height has to hold both captions, both fields, the button and the gaps between
    // them. A part added to this column needs its height added here.
    Kit::prefer(before, -1.0f, Style::fieldHeight * 3.5f + Style::buttonHeight + 6.0f * Style::gap);
    Kit::column(before, Style::gap, 0.0f, false);
    auto d = part(before, "m_descriptionText");
    Kit::prefer(d, -1.0f, Style::textBody + Style::gap);
    Kit::label(d, Style::textBody, Style::textMuted, Align::MiddleLeft);
    auto desc = part(before, "m_description");
    Kit::prefer(desc, -1.0f, Style::fieldHeight * 2.0f);
    Kit::image(desc, Style::Sprite::field, Style::field);
    auto df = desc->addComponent<Platform::BVInputField>();
    std::weak_ptr<BVNode> w = n;
    // The form is told of each change to the description. The node is held weakly, since the field
    // that owns this handler is part of that node's tree.
    df->onValueChanged.add([w](const std::string& t) {
        if (auto at = w.lock())
            if (auto r = at->component<Views::BVVBugReport>())
                r->onEdit(t);
    });
    // The description has no hint label. The caption above it does that job, so only the typed
    // text is linked.
    auto descText = desc->addComponent<FieldText>();
    auto typed = part(desc, "Typed");
    Kit::fill(typed, Style::padding, Style::gap, Style::padding, Style::gap);
    descText->typed = Kit::label(typed, Style::textBody, Style::textOnField, Align::UpperLeft, Overflow::Wrap);
    typed->setActive(false);
    auto e = part(before, "m_emailText");
    Kit::prefer(e, -1.0f, Style::textBody + Style::gap);
    Kit::label(e, Style::textBody, Style::textMuted, Align::MiddleLeft);
    auto email = part(before, "m_email");
    Kit::prefer(email, -1.0f, Style::fieldHeight);
    Kit::image(email, Style::Sprite::field, Style::field);
    email->addComponent<Platform::BVInputField>();
    auto emailText = email->addComponent<FieldText>();
    auto et = part(email, "Typed");
    Kit::fill(et, Style::padding, 0.0f, Style::padding, 0.0f);
    emailText->typed = Kit::label(et, Style::textBody, Style::textOnField, Align::MiddleLeft);
    et->setActive(false);
    auto send = part(before, "m_send");
    Kit::prefer(send, -1.0f, Style::buttonHeight);
    auto sb = Kit::button(send, Kit::ButtonKind::Primary);
    auto st = part(send, "m_sendText");
    Kit::fill(st, Style::gap, 0.0f, Style::gap, 0.0f);
    Kit::label(st, Style::textBody, Style::text);
    onPress<Views::BVVBugReport>(sb, n, [](Views::BVVBugReport& r) { r.send(); });
    auto after = part(column, "m_after");
    Kit::prefer(after, -1.0f, Style::textBody * 3.0f);
    auto footer = part(after, "m_footer");
    Kit::fill(footer);
    Kit::label(footer, Style::textBody, Style::text, Align::UpperLeft, Overflow::Wrap);
    // The footer starts hidden while the block with the fields is visible.
    after->setActive(false);
    (void)view;
    return n;
}

// A screen under the bars holding one view made from `view` in its "Place".
template <class Screen>
BVNodePtr screen(const char* name, const char* view, std::function<void(Screen&, const BVNodePtr&)> more = nullptr)
{
    // Builds the frame the three screens share: the component, the layout, a background and a
    // full-size "Place". The view itself is not built here; the screen receives its template and
    // the node to put it in.
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto s = n->addComponent<Screen>();
    auto& lib = Platform::BVTemplateLibrary::current();
    n->addComponent<Views::BVVSceneLayout>()->m_layout = Views::BVScreenLayout::forScreens();
    Kit::backdrop(n, Style::background)->setRaycastTarget(false);
    auto place = part(n, "Place");
    Kit::fill(place);
    // Each branch exists only for its own screen type, as the field names differ. BVSCommunication
    // matches neither, so it passes an empty view name and sets its fields through the more
    // callback.
    if constexpr (std::is_same_v<Screen, BVSChat>) {
        s->m_chatTemplate = lib.get(view);
        s->m_chatPlace = place;
    } else if constexpr (std::is_same_v<Screen, BVSContacts>) {
        s->m_contactTemplate = lib.get(view);
        s->m_contactPlace = place;
    }
    // Called last, so that the callback finds the screen component and the place node ready.
    if (more)
        more(*s, place);
    return n;
}

BVNodePtr communicationScreen()
{
    return screen<BVSCommunication>(BVSCommunication::sceneName, "", [](BVSCommunication& s, const BVNodePtr& place) {
        auto& lib = Platform::BVTemplateLibrary::current();
        s.chatViewTemplate = lib.get(BVChatTemplates::chatView);
        s.contactViewTemplate = lib.get(BVChatTemplates::contactsView);
        s.reportViewTemplate = lib.get(BVChatTemplates::reportView);
        // The search view is looked up when the screen is made: its area may register it later.
        auto tabs = part(place, "Tabs");
        Kit::topBand(tabs, Style::touchMin + Style::gap, Style::gap, Style::gap);
        auto header = part(place, "Header");
        Kit::topBand(header, Style::textHeading + Style::gap, Style::touchMin + 2.0f * Style::gap, Style::padding);
        s.headerLabel = Kit::label(header, Style::textHeading, Style::text, Align::MiddleLeft);
        // The tab band ends at touchMin plus two gaps and the header at that plus the heading and
        // one gap. The fourth gap separates the header from the pages.
        const float pagesTop = Style::touchMin + Style::textHeading + 4.0f * Style::gap;
        // One row for each tab. The pointers lead to fields of the screen, so a single loop can
        // build all four and store the results where the screen expects them.
        struct Tab {
            const char* name;
            void (BVSCommunication::*press)();
            BVNodePtr* page;
            BVNodePtr* place;
            BVNodePtr* selection;
            std::shared_ptr<Platform::BVLabel>* label;
        };
        const Tab list[] = {
            {"chat", &BVSCommunication::chatTabPress, &s.chatTab, &s.chatViewPlace, &s.chatSelection, &s.chatLabel},
            {"contact", &BVSCommunication::contactTabPress, &s.contactTab, &s.contactViewPlace, &s.contactSelection,
             &s.contactLabel},
            {"find", &BVSCommunication::findTabPress, &s.findTab, &s.findViewPlace, &s.findSelection, &s.findLabel},
            {"report", &BVSCommunication::reportTabPress, &s.reportTab, &s.reportViewPlace, &s.reportSelection,
             &s.reportLabel},
        };
        const float count = static_cast<float>(std::size(list));
        for (const auto& t : list) {
            auto b = part(tabs, std::string(t.name) + "TabButton");
            // The tabs share the band's width: at a fixed width the last ran past a narrow screen.
            const float at = static_cast<float>(&t - list);
            auto& spot = b->transform();
            // With four tabs the second one, at index 1, spans from 0.25 to 0.5 of the band.
            // Adding a row to the list narrows the others by itself.
            spot.setAnchors({at / count, 0.0f}, {(at + 1.0f) / count, 1.0f});
            spot.setPivot({0.5f, 0.5f});
            // Neighbours each give up half a gap, which makes one gap between them. The outer
            // edges of the first and last tab are not moved in.
            spot.setOffsetMin({at > 0.0f ? Style::gap / 2.0f : 0.0f, Style::gap});
            spot.setOffsetMax({at + 1.0f < count ? -Style::gap / 2.0f : 0.0f, 0.0f});
            auto button = Kit::button(b, Kit::ButtonKind::Secondary);
            auto sel = part(b, "Selection");
            Kit::fill(sel);
            Kit::image(sel, Style::Sprite::button, Style::primary)->setRaycastTarget(false);
            *t.selection = sel;
            auto l = part(b, "Label");
            Kit::fill(l, Style::gap, 0.0f, Style::gap, 0.0f);
            *t.label = Kit::label(l, Style::textBody, Style::text);
            // Copied out of the table because the handler runs long after the table, a local of
            // this callback, is gone.
            auto press = t.press;
            onPress<BVSCommunication>(button, place, [press](BVSCommunication& c) { (c.*press)(); });
            // The page node is stored both as the tab's page and as the place for its view, so
            // switching the page also switches whatever is put into it.
            auto page = part(place, std::string(t.name) + "Tab");
            Kit::fill(page, 0.0f, 0.0f, 0.0f, pagesTop);
            *t.page = page;
            *t.place = page;
            // The template shows the contacts tab until a press says otherwise.
            const bool contacts = std::string(t.name) == "contact";
            page->setActive(contacts);
            sel->setActive(contacts);
        }
    });
}

// A name already in the library keeps its builder. Repeated registration is thus harmless, and a
// template registered earlier under the same name wins.
void addOnce(Platform::BVTemplateLibrary& lib, const char* name, std::function<BVNodePtr()> build)
{
    if (!lib.get(name))
        lib.add(name, std::move(build));
}

} // namespace

void BVChatTemplates::registerAll()
{
    // Can be called more than once; the game seat's install() and fill() below both do so. The
    // calls after this follow the order of dependence: rows and cells, then views, then screens. A
    // new row template belongs before the views that fetch it.
    Views::BVScreenLayout::registerPlain();
    auto& lib = Platform::BVTemplateLibrary::current();
    addOnce(lib, chatUserHolder, [] { return holder<BVVChatUserCellHolder>(chatUserHolder); });
    addOnce(lib, chatUserCell, [] { return userCell<BVVChatUserCell>(chatUserCell, false); });
    addOnce(lib, chatLineOther, [] { return line<BVVChatMessage>(chatLineOther, false, Style::surfaceRaised); });
    addOnce(lib, chatLineMine, [] { return line<BVVChatMessage>(chatLineMine, true, Style::secondary); });
    addOnce(lib, contactsUserHolder, [] { return holder<BVVContactsUserCellHolder>(contactsUserHolder); });
    addOnce(lib, contactsUserCell, [] { return userCell<BVVContactsUserCell>(contactsUserCell, true); });
    addOnce(lib, contactsLineOther, [] { return line<BVVContactsMessage>(contactsLineOther, false, Style::surfaceRaised); });
    addOnce(lib, contactsLineMine, [] { return line<BVVContactsMessage>(contactsLineMine, true, Style::secondary); });
    addOnce(lib, contactsLineGift, [] { return line<BVVContactsMessage>(contactsLineGift, false, Style::primary, LineItem::Gift); });
    addOnce(lib, contactsLineMyGift, [] { return line<BVVContactsMessage>(contactsLineMyGift, true, Style::primary, LineItem::Gift); });
    addOnce(lib, contactsLineAward, [] { return line<BVVContactsMessage>(contactsLineAward, false, Style::secondary, LineItem::Award); });
    addOnce(lib, contactsLineCompetition,
            [] { return line<BVVContactsMessage>(contactsLineCompetition, false, Style::secondary); });
    addOnce(lib, chatView, [] { return chatViewNode(); });
    addOnce(lib, contactsView, [] { return contactsViewNode(); });
    addOnce(lib, reportView, [] { return reportViewNode(); });
    addOnce(lib, BVSChat::sceneName, [] { return screen<BVSChat>(BVSChat::sceneName, chatView); });
    addOnce(lib, BVSContacts::sceneName, [] { return screen<BVSContacts>(BVSContacts::sceneName, contactsView); });
    addOnce(lib, BVSCommunication::sceneName, [] { return communicationScreen(); });
}

void BVChatTemplates::fill(Views::BVVPrefabStorage& storage)
{
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    // Compares by template name and skips empty entries, so a screen the storage already holds is
    // not added a second time.
    auto held = [&](const std::string& name) {
        return std::any_of(storage.scenes.begin(), storage.scenes.end(),
                           [&](const BVTemplatePtr& t) { return t && t->name() == name; });
    };
    for (const char* name : {BVSChat::sceneName, BVSContacts::sceneName, BVSCommunication::sceneName})
        if (auto t = lib.get(name); t && !held(name))
            storage.scenes.push_back(t);
    // Called after the screens are in, and also when none had to be added.
    storage.create();
}

} // namespace BV::Social
