/*
 * Builds the node trees of the Preference table's dialogs (bid grid, contract grid, votes, claim
 * of remaining tricks, score sheet) and holds the behaviour behind them. Each dialog's builder
 * puts its modal component on the frame's root and stores in it the labels and buttons it creates;
 * the builders are registered by name in the template library. An update method then fills the
 * texts and sets which buttons can be pressed, so it has to run before the window is of use. A
 * touch that answers reads the seat from the modal's data, passes the choice to Ops and hides the
 * window. The score sheet works from the table view instead of a seat, and SheetFit rearranges it
 * when the room is narrow.
 */
#include "games/preference/views/BVVPrefModals.h"

#include "games/preference/views/BVVPref.h"

#include "games/preference/BVMPref.h"
#include "games/preference/BVMPrefConvention.h"
#include "games/preference/views/BVVPrefSeatOps.h"

#include "game/views/BVVGameModalParts.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVLabelFit.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"

namespace BV::Game::Pref::Modal {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using namespace BV::Game::ModalParts;

namespace {
// Accepts a null button because the templates share classes but not all buttons: the contract
// grid, for instance, has no misere or pass button. This form leaves the colours alone; the
// overload below adds them.
void usable(const std::shared_ptr<BVButton>& b, bool on)
{
    if (b)
        b->setInteractable(on);
}

// A button that cannot be pressed is drawn on the raised surface with muted text, `tint` (its
// kind's colour) when it can: a text merely dimmed would fall below a readable contrast.
void usable(const std::shared_ptr<BVButton>& b, const std::shared_ptr<BVLabel>& label, bool on, Platform::BVColor tint)
{
    // The button's state is set first, then its image and label are looked up separately, so a
    // missing image or label does not stop the rest. Passing on = true restores the tint and the
    // normal text colour, which lets the same window be refreshed in either direction.
    usable(b, on);
    if (auto img = b && b->node() ? b->node()->component<Platform::BVImageGraphic>() : nullptr)
        img->setColor(on ? tint : Style::surfaceRaised);
    if (label)
        label->setColor(on ? Style::text : Style::textMuted);
}

// Gives null both for empty data and for data that is not the user's own seat, so callers test the
// result before they send anything.
BVMPrefPlaceMy* seatOf(const BV::Common::BVObjectPtr& data)
{
    return dynamic_cast<BVMPrefPlaceMy*>(data.get());
}

// Index 0 of the table is a filler that keeps suits 1 to 4 at their own index: 1 is spades, 2
// clubs, 3 diamonds, 4 hearts. A bid without a suit falls outside that range and gives an empty
// text, never a read past the table.
const char* suitMark(int32_t suit)
{
    static const char* marks[] = {"", "\u2660", "\u2663", "\u2666", "\u2665"};
    return suit >= 1 && suit <= 4 ? marks[suit] : "";
}

// The width left between the panel's two side paddings. Rows divide it after taking out their
// gaps: four cells have three gaps between them, so a cell is (innerWidth - 3 * gap) / 4.
float innerWidth()
{
    return Style::contentWidth - 2.0f * Style::padding;
}

// Tight, so that the figures keep their size in a short window.
constexpr float kSectionPadding = Style::gap * 0.75f;
// The space between two neighbouring rows of a section. pulyaSectionHigh counts it four times
// because a section has five rows.
constexpr float kSectionSpacing = Style::gap / 4.0f;

// A section: the player's name and game score, the columns' headings, three lines of figures.
float pulyaSectionHigh()
{
    // The four body lines are the name line and three lines of figures; the small one is the
    // headings. This sum has to follow the rows that pulyaSection adds and the heights sizeSection
    // gives them: a row added there without a change here would not fit its box.
    return 2.0f * kSectionPadding + 4.0f * linesHigh(Style::textBody, 1) + linesHigh(Style::textSmall, 1) +
           4.0f * kSectionSpacing;
}

// One component class serves two windows. With `order` false the grid gets the misere row and a
// pass button; with `order` true it gets the button for giving up instead. The members of the
// buttons left out are not assigned here, and onTimer tells the two windows apart by exactly that.
BVNodePtr bidTemplate(const char* name, bool order)
{
    auto f = frame(name);
    auto m = f.root->addComponent<BVVPrefBid>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    const float quarter = (innerWidth() - 3.0f * Style::gap) / 4.0f;
    auto shown = row(f.panel, "Bid");
    button<BVVPrefBid>(shown, "RangDown", quarter, Kit::ButtonKind::Secondary, f.root, &BVVPrefBid::onRangDownTouch,
                       &m->m_buttonRangDown)
        ->setText("-");
    auto rank = shown->addChild("Rang");
    rank->transform().setSizeDelta({quarter, Style::buttonHeight});
    m->m_bidRang = Kit::label(rank, Style::textTitle, Style::gold);
    auto suit = shown->addChild("Suit");
    suit->transform().setSizeDelta({quarter, Style::buttonHeight});
    m->m_bidSuit = Kit::label(suit, Style::textTitle, Style::gold);
    // This line belongs to the panel, not to the row of the suit mark, because its words need the
    // full width. updateBidTextAndImageForBid shows either this line or the mark, never both.
    m->m_bidSuitLabel = line(f.panel, "NoTrump", Style::textSmall, Style::textMuted);
    button<BVVPrefBid>(shown, "RangUp", quarter, Kit::ButtonKind::Secondary, f.root, &BVVPrefBid::onRangUpTouch,
                       &m->m_buttonRangUp)
        ->setText("+");
    auto suits = row(f.panel, "Suits");
    const float half = (innerWidth() - Style::gap) / 2.0f;
    button<BVVPrefBid>(suits, "SuitDown", half, Kit::ButtonKind::Secondary, f.root, &BVVPrefBid::onSuitDownTouch,
                       &m->m_buttonSuitDown)
        ->setText("<");
    button<BVVPrefBid>(suits, "SuitUp", half, Kit::ButtonKind::Secondary, f.root, &BVVPrefBid::onSuitUpTouch,
                       &m->m_buttonSuitUp)
        ->setText(">");
    // Two halves again, so the misere buttons line up with the suit arrows above and the answers
    // below.
    if (!order) {
        auto misere = row(f.panel, "Misere");
        m->m_buttonMisereLabel = button<BVVPrefBid>(misere, "Misere", half, Kit::ButtonKind::Secondary, f.root,
                                                    &BVVPrefBid::onMisereTouch, &m->m_buttonMisere);
        m->m_buttonMisereNoPrikupLabel =
            button<BVVPrefBid>(misere, "MisereNoPrikup", half, Kit::ButtonKind::Secondary, f.root,
                               &BVVPrefBid::onMisereNoPrikupTouch, &m->m_buttonMisereNoPrikup);
    }
    auto answers = row(f.panel, "Buttons");
    if (order)
        m->m_buttonExitWithout3Label = button<BVVPrefBid>(answers, "ExitWithout3", half, Kit::ButtonKind::Danger,
                                                          f.root, &BVVPrefBid::onExitWithout3Touch,
                                                          &m->m_buttonExitWithout3);
    else
        m->m_buttonPassLabel = button<BVVPrefBid>(answers, "Pass", half, Kit::ButtonKind::Secondary, f.root,
                                                  &BVVPrefBid::onPassTouch, &m->m_buttonPass);
    m->m_buttonBidLabel = button<BVVPrefBid>(answers, "Bid", half, Kit::ButtonKind::Primary, f.root,
                                             &BVVPrefBid::onBidTouch, &m->m_buttonBid);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

// Needs at least one button, since the width is divided by their number. With 1 the button takes
// the whole inner width; with 3 each gets (innerWidth - 2 * gap) / 3. Buttons beyond the number
// asked for are not created.
BVNodePtr voteTemplate(int32_t buttons)
{
    // The root node carries the same name as the library entry, both from templateName. The string
    // is kept in a local so that the pointer handed to frame stays valid during the call.
    const std::string name = BVVPrefVote::templateName(buttons);
    auto f = frame(name.c_str());
    auto m = f.root->addComponent<BVVPrefVote>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    m->m_message = line(f.panel, "Message", Style::textBody, Style::textMuted, 3);
    auto r = row(f.panel, "Buttons");
    const float width = (innerWidth() - static_cast<float>(buttons - 1) * Style::gap) / static_cast<float>(buttons);
    m->m_button1Label = button<BVVPrefVote>(r, "Button1", width, Kit::ButtonKind::Primary, f.root,
                                            &BVVPrefVote::onButton1Touch, &m->m_button1);
    if (buttons > 1)
        m->m_button2Label = button<BVVPrefVote>(r, "Button2", width, Kit::ButtonKind::Secondary, f.root,
                                                &BVVPrefVote::onButton2Touch, &m->m_button2);
    if (buttons > 2)
        m->m_button3Label = button<BVVPrefVote>(r, "Button3", width, Kit::ButtonKind::Secondary, f.root,
                                                &BVVPrefVote::onButton3Touch, &m->m_button3);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

BVNodePtr requestTemplate()
{
    auto f = frame(BVVPrefSelfGameRequest::ClassName);
    auto m = f.root->addComponent<BVVPrefSelfGameRequest>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    m->m_vzyatkaLabel = line(f.panel, "Caption", Style::textBody, Style::textMuted);
    // Both rows use the same third, so the minus, the value and the plus stand exactly above the
    // three answers.
    const float third = (innerWidth() - 2.0f * Style::gap) / 3.0f;
    auto steps = row(f.panel, "Steps");
    m->m_buttonDownLabel = button<BVVPrefSelfGameRequest>(steps, "Down", third, Kit::ButtonKind::Secondary, f.root,
                                                          &BVVPrefSelfGameRequest::onDownTouch, &m->m_buttonDown);
    m->m_buttonDownLabel->setText("-");
    auto value = steps->addChild("Value");
    value->transform().setSizeDelta({third, Style::buttonHeight});
    m->m_vzyatka = Kit::label(value, Style::textTitle, Style::gold);
    m->m_buttonUpLabel = button<BVVPrefSelfGameRequest>(steps, "Up", third, Kit::ButtonKind::Secondary, f.root,
                                                        &BVVPrefSelfGameRequest::onUpTouch, &m->m_buttonUp);
    m->m_buttonUpLabel->setText("+");
    auto answers = row(f.panel, "Buttons");
    m->m_buttonCancelLabel = button<BVVPrefSelfGameRequest>(answers, "Cancel", third, Kit::ButtonKind::Secondary,
                                                            f.root, &BVVPrefSelfGameRequest::onCancelTouch,
                                                            &m->m_buttonCancel);
    m->m_buttonSelfGameLabel = button<BVVPrefSelfGameRequest>(answers, "SelfGame", third, Kit::ButtonKind::Secondary,
                                                              f.root, &BVVPrefSelfGameRequest::onSelfGameTouch,
                                                              &m->m_buttonSelfGame);
    m->m_buttonOkLabel = button<BVVPrefSelfGameRequest>(answers, "Ok", third, Kit::ButtonKind::Primary, f.root,
                                                        &BVVPrefSelfGameRequest::onOkTouch, &m->m_buttonOk);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

// One seat's part of the score sheet at `width`: the cell, its three lines and their four cells.
void sizeSection(const BVNodePtr& box, float width)
{
    // Called when a section is built and again by SheetFit whenever the width changes, so it must
    // set every size that depends on the width. It recognises the rows by name: "Head" and
    // "Headings" have their own treatment, and any other child counts as a line of figures.
    const float rowHigh = linesHigh(Style::textBody, 1);
    const float inner = width - 2.0f * kSectionPadding;
    const float cell = (inner - 3.0f * Style::gap) / 4.0f;
    box->transform().setSizeDelta({width, pulyaSectionHigh()});
    Kit::prefer(box, width, pulyaSectionHigh());
    for (const auto& r : box->children()) {
        if (r->name() == "Head") {
            // The name takes what the score leaves of the line; a long name is cut, not shrunk.
            const float score = inner * 0.4f;
            // The score gets 40% of the line and the name the remainder less one gap. With an
            // inner width of 300 and a gap of 10 that is 120 for the score and 170 for the name,
            // which with the gap add up to 300 again.
            Kit::prefer(r, inner, rowHigh);
            if (auto name = r->find("Name"))
                name->transform().setSizeDelta({inner - score - Style::gap, rowHigh});
            if (auto points = r->find("Score"))
                points->transform().setSizeDelta({score, rowHigh});
            continue;
        }
        // One line of headings (the figures keep their readable size in a short window): the
        // words are short enough for the other seats' narrow columns.
        const float high = r->name() == "Headings" ? linesHigh(Style::textSmall, 1) : rowHigh;
        Kit::prefer(r, inner, high);
        for (const auto& c : r->children())
            c->transform().setSizeDelta({cell, high});
    }
}

// One seat's part of the score sheet: its game score over three lines of the four columns
// (pool, mountain, whists left and right), on a cell of its own.
BVNodePtr pulyaSection(const BVNodePtr& parent, BVVPrefPulya& m, int s, float width)
{
    // The index `s` is the section number used throughout the sheet: 0 is the user's own part, 1
    // the left seat, 2 the right one. updatePulya picks the score label by the same numbers, so
    // the order of the keys cannot change on its own.
    static const char* keys[] = {"D", "L", "R"};
    auto box = parent->addChild(std::string("Section") + keys[s]);
    // Sunk below the panel: the fresh figures' highlight is too light for the raised surface.
    Kit::image(box, Style::Sprite::cell, Style::background);
    Kit::column(box, kSectionSpacing, kSectionPadding);
    auto head = box->addChild("Head");
    Kit::row(head, Style::gap);
    m.m_names[static_cast<size_t>(s)] = Kit::label(head->addChild("Name"), Style::textBody, Style::text,
                                                   BVLabel::Alignment::MiddleLeft, BVLabel::Overflow::Overflow);
    Views::BVVLabelFit::on(m.m_names[static_cast<size_t>(s)], Views::BVVLabelFit::Mode::Ellipsis);
    (s == 0 ? m.m_scoreD : s == 1 ? m.m_scoreL : m.m_scoreR) =
        Kit::label(head->addChild("Score"), Style::textBody, Style::gold, BVLabel::Alignment::MiddleRight,
                   BVLabel::Overflow::Shrink);
    auto headings = box->addChild("Headings");
    Kit::row(headings, Style::gap);
    for (int c = 0; c < 4; ++c)
        m.m_headings[static_cast<size_t>(s)][static_cast<size_t>(c)] =
            Kit::label(headings->addChild("H" + std::to_string(c)), Style::textSmall, Style::textMuted,
                       BVLabel::Alignment::MiddleCenter, BVLabel::Overflow::Shrink);
    for (int l = 0; l < 3; ++l) {
        // Rows are named "D1" to "D3", "L1" to "L3" and "R1" to "R3". The names must stay
        // different from "Head" and "Headings", or sizeSection would lay out a line of figures as
        // one of those.
        auto r = box->addChild(std::string(keys[s]) + std::to_string(l + 1));
        Kit::row(r, Style::gap);
        for (int c = 0; c < 4; ++c) {
            auto n = r->addChild("C" + std::to_string(c));
            m.m_cells[static_cast<size_t>(s)][static_cast<size_t>(l)][static_cast<size_t>(c)] =
                Kit::label(n, Style::textBody, Style::text);
        }
    }
    // Has to come after all rows and cells are added, because sizeSection walks the children that
    // exist at that moment.
    sizeSection(box, width);
    return box;
}

// The sheet where the room inside the safe area's margins is narrower than the sheet drawn on
// paper (a phone held upright, a small window): scaled down whole its figures would fall below
// a readable size, so the three parts stand one above the other as wide as the room lets them
// (at most as wide as an upper part on paper) and the sheet takes that width.
class SheetFit : public Platform::BVComponent {
public:
    SheetFit() : BVComponent("SheetFit") {}
    // Weak references, as the nodes belong to the tree and this component sits inside it: it must
    // not keep them alive. pulyaTemplate fills them in after the whole sheet is built.
    std::weak_ptr<BVNode> upper, upperRow, lowerRow, close, lengthCell;
    std::vector<std::weak_ptr<BVNode>> sections; // mine, left, right

    // Compares the width the sheet should have with the one last applied and touches the layout
    // only when they differ, so a call with an unchanged room costs little. The room is measured
    // on the panel's parent, since the panel's own width is what gets changed here.
    void sceneUpdate() override
    {
        auto panel = node();
        auto holder = panel ? panel->parent() : nullptr;
        if (!holder)
            return;
        // An upper part's width on paper, which is also the limit when stacked. Take an inner
        // width of 600 and a gap of 20, so half is 290: a room of 600 or more gives 0 (paper), 500
        // gives 290, and 250 gives 250. A room of zero or less, as before the parent has a size,
        // also keeps the paper form.
        const float half = (innerWidth() - Style::gap) / 2.0f;
        // Four paddings are taken off: two are the panel's own, added back to its width below, and
        // two remain as a margin outside it.
        const float room = holder->localRect().width - 4.0f * Style::padding;
        // 0: as on paper.
        const float width = room >= innerWidth() || room <= 0.0f ? 0.0f : std::min(half, room);
        // m_width starts at 0, the paper form, which is how the template is built; a sheet with
        // enough room is therefore never resized here.
        if (width == m_width)
            return;
        m_width = width;
        const float h = pulyaSectionHigh();
        auto up = upper.lock();
        auto ur = upperRow.lock();
        auto lr = lowerRow.lock();
        if (!up || !ur || !lr || sections.size() != 3)
            return;
        const bool stacked = width > 0.0f;
        // Only the width is set; the height is passed back as it was.
        panel->transform().setSizeDelta({stacked ? width + 2.0f * Style::padding : Style::contentWidth,
                                         panel->transform().sizeDelta().y});
        // The same layout group serves both forms: turning its axis puts the left and right parts
        // one above the other without moving any node to another parent.
        if (auto g = ur->component<Platform::BVLayoutGroup>())
            g->axis = stacked ? Platform::BVLayoutGroup::Axis::Vertical : Platform::BVLayoutGroup::Axis::Horizontal;
        // The outer node's preferred height and the inner row's size must change together.
        // Stacked, they hold two sections and the gap between them, 2 * h + gap; on paper the two
        // stand side by side and one section's height is enough.
        Kit::prefer(up, -1.0f, stacked ? 2.0f * h + Style::gap : h);
        ur->transform().setSizeDelta({stacked ? width : innerWidth(), stacked ? 2.0f * h + Style::gap : h});
        lr->transform().setSizeDelta({stacked ? width : innerWidth(), h});
        // Index 0 is the user's own part, the one that spans the full inner width on paper; the
        // other two get half. Stacked, all three have the same width.
        for (size_t i = 0; i < sections.size(); ++i)
            if (auto box = sections[i].lock())
                sizeSection(box, stacked ? width : i == 0 ? innerWidth() : half);
        // The close button, the length cell and the gap between them fill the line exactly. With
        // an inner width of 600 and a gap of 20, paper gives 300 + 280 + 20 = 600; stacked at 290
        // it gives 135 + 135 + 20 = 290.
        const float button = stacked ? std::min(width, innerWidth()) / 2.0f - Style::gap / 2.0f : innerWidth() / 2.0f;
        if (auto b = close.lock())
            b->transform().setSizeDelta({button, Style::buttonHeight});
        if (auto l = lengthCell.lock())
            l->transform().setSizeDelta({button - (stacked ? 0.0f : Style::gap), Style::buttonHeight});
    }

private:
    // The stacked width last applied, or 0 for the form drawn on paper.
    float m_width = 0.0f;
};

// The sheet as it is drawn on paper: the two upper seats side by side, mine across the bottom.
BVNodePtr pulyaTemplate()
{
    auto f = frame(BVVPrefPulya::ClassName);
    auto m = f.root->addComponent<BVVPrefPulya>();
    // SheetFit goes on the panel, not on the root, because it resizes its own node and measures
    // that node's parent.
    auto fit = f.panel->addComponent<SheetFit>();
    const float half = (innerWidth() - Style::gap) / 2.0f;
    auto upper = f.panel->addChild("Upper");
    // "Upper" takes part in the panel's column by its preferred height, while the "Row" inside it
    // is centred with a fixed size and lays out the sections. SheetFit has to update both for that
    // reason.
    Kit::prefer(upper, -1.0f, pulyaSectionHigh());
    auto pair = upper->addChild("Row");
    Kit::place(pair, {0.5f, 0.5f}, {innerWidth(), pulyaSectionHigh()});
    Kit::row(pair, Style::gap);
    auto left = pulyaSection(pair, *m, 1, half);
    auto right = pulyaSection(pair, *m, 2, half);
    auto lower = f.panel->addChild("Lower");
    Kit::prefer(lower, -1.0f, pulyaSectionHigh());
    auto mine = lower->addChild("Row");
    Kit::place(mine, {0.5f, 0.5f}, {innerWidth(), pulyaSectionHigh()});
    Kit::row(mine, Style::gap);
    auto my = pulyaSection(mine, *m, 0, innerWidth());
    // The pool length beside the close button: a line of its own would cost the figures their
    // size in a short window.
    auto r = row(f.panel, "Buttons");
    auto length = r->addChild("Length");
    length->transform().setSizeDelta({innerWidth() / 2.0f - Style::gap, Style::buttonHeight});
    auto caption = length->addChild("Caption");
    // The caption takes the left 72% of the cell and the figure the remaining 28%. The negative
    // width below trims half a gap off the caption, and the pivot on its left edge makes the cut
    // fall on the right, between the words and the figure.
    caption->transform().setAnchors({0.0f, 0.0f}, {0.72f, 1.0f});
    caption->transform().setSizeDelta({-Style::gap / 2.0f, 0.0f});
    caption->transform().setPivot({0.0f, 0.5f});
    m->m_pulyaDlinaCaption = Kit::label(caption, Style::textBody, Style::textMuted, BVLabel::Alignment::MiddleRight,
                                        BVLabel::Overflow::Wrap);
    auto value = length->addChild("PulyaDlina");
    value->transform().setAnchors({0.72f, 0.0f}, {1.0f, 1.0f});
    value->transform().setSizeDelta({0.0f, 0.0f});
    m->m_pulyaDlina =
        Kit::label(value, Style::textBody, Style::text, BVLabel::Alignment::MiddleLeft, BVLabel::Overflow::Shrink);
    m->m_buttonCloseLabel = button<BVVPrefPulya>(r, "Close", innerWidth() / 2.0f, Kit::ButtonKind::Primary, f.root,
                                                 &BVVPrefPulya::onButtonCloseTouch, &m->m_buttonClose);
    // These links must be set after the nodes exist. The sections go in as mine, left, right,
    // since SheetFit gives the first one the full width.
    fit->upper = upper;
    fit->upperRow = pair;
    fit->lowerRow = mine;
    fit->sections = {my, left, right};
    fit->close = m->m_buttonClose->node();
    fit->lengthCell = length;
    return f.root;
}

BVNodePtr pulyaButtonTemplate()
{
    auto n = Platform::BVNode::make("PulyaButton");
    // As large as its place (square on a short upright screen).
    Kit::fill(n);
    Kit::button(n, Kit::ButtonKind::Secondary);
    auto l = n->addChild("Label");
    Kit::fill(l);
    auto label = Kit::label(l, Style::textSmall);
    // The label covers the whole button, so it is taken out of hit testing and touches reach the
    // button under it.
    label->setRaycastTarget(false);
    label->setText("\u2630");
    return n;
}

// A name that is already registered returns the existing template and `make` is dropped, so
// repeated calls do no harm; equally, a different builder under a used name would have no effect.
Platform::BVTemplatePtr add(const std::string& name, std::function<BVNodePtr()> make)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, std::move(make));
}
} // namespace

// ---- Templates

void BVVPrefModalTemplates::registerAll()
{
    // Goes through the same functions that serve single requests, so it does not matter whether
    // some of the templates were already registered.
    bid();
    order();
    for (int32_t i = 1; i <= 3; ++i)
        vote(i);
    selfGameRequest();
    pulya();
    pulyaButton();
}

Platform::BVTemplatePtr BVVPrefModalTemplates::bid()
{
    return add(BVVPrefBid::templateBid, [] { return bidTemplate(BVVPrefBid::templateBid, false); });
}

Platform::BVTemplatePtr BVVPrefModalTemplates::order()
{
    return add(BVVPrefBid::templateOrder, [] { return bidTemplate(BVVPrefBid::templateOrder, true); });
}

Platform::BVTemplatePtr BVVPrefModalTemplates::vote(int32_t buttons)
{
    // The number is captured by copy, because the builder may run after this call has returned.
    return add(BVVPrefVote::templateName(buttons), [buttons] { return voteTemplate(buttons); });
}

Platform::BVTemplatePtr BVVPrefModalTemplates::selfGameRequest()
{
    return add(BVVPrefSelfGameRequest::ClassName, requestTemplate);
}

Platform::BVTemplatePtr BVVPrefModalTemplates::pulya()
{
    return add(BVVPrefPulya::ClassName, pulyaTemplate);
}

Platform::BVTemplatePtr BVVPrefModalTemplates::pulyaButton()
{
    return add("BVVPrefPulyaButton", pulyaButtonTemplate);
}

// ---- The bid grid

BVMPrefPlaceMy* BVVPrefBid::seat() const
{
    return seatOf(m_data);
}

// Prepares the bid grid. `misere` selects the mode: 0 allows misere bids as far as the minimum
// permits, 2 leaves only misere without the talon besides passing, and any other value shuts both
// misere buttons. The shown bid starts at the minimum.
void BVVPrefBid::updateWindowDataWithMinBidWithMisere(int32_t minBid, int32_t misere)
{
    setText(m_title, localizable("pref.game.bid_title", ""));
    m_bidValue = m_minBid = minBid;
    m_misere = misere;
    // The grid shows rank and suit, which a misere has not, so a minimum that falls on one moves
    // up to the next value. Only the members move: the misere tests further down still compare the
    // `minBid` that was passed in.
    if (minBid == BVPrefOrderMisere || minBid == BVPrefOrderMisereNoPrikup)
        m_bidValue = m_minBid = minBid + 1;
    updateBidTextAndImageForBid(m_bidValue);
    setText(m_buttonMisereLabel, localizable("pref.game.bid_misere", "Misere"));
    setText(m_buttonMisereNoPrikupLabel, localizable("pref.game.bid_misere_no_prikup", "Misere, no talon"));
    setText(m_buttonBidLabel, localizable("pref.game.bid_ok", "Bid"));
    setText(m_buttonPassLabel, localizable("pref.game.bid_pass", "Pass"));
    // Returns early on purpose: updateButtonsStatus and updateBidButton would judge the arrows and
    // the bid button by the bid alone and could enable them again. onStep and onBidTouch check the
    // same mode.
    if (m_misere == 2) {
        usable(m_buttonMisere, m_buttonMisereLabel, false, Style::secondary);
        usable(m_buttonMisereNoPrikup, m_buttonMisereNoPrikupLabel, true, Style::secondary);
        for (const auto& b : {m_buttonRangUp, m_buttonRangDown, m_buttonSuitUp, m_buttonSuitDown, m_buttonBid})
            usable(b, false);
        return;
    }
    // Each misere has its own upper limit: it can be pressed while the minimum is still below the
    // nine-level order named here.
    usable(m_buttonMisere, m_buttonMisereLabel, m_misere == 0 && minBid < BVPrefOrder9Pik, Style::secondary);
    usable(m_buttonMisereNoPrikup, m_buttonMisereNoPrikupLabel, m_misere == 0 && minBid < BVPrefOrder9NoPrikup,
           Style::secondary);
    updateButtonsStatus();
    updateBidButton();
}

void BVVPrefBid::updateWindowDataWithMinOrder(int32_t minOrder)
{
    setText(m_title, localizable("pref.game.order_title", ""));
    m_bidValue = m_minBid = minOrder;
    updateBidTextAndImageForBid(m_bidValue);
    setText(m_buttonBidLabel, localizable("pref.game.bid_ok", "Bid"));
    // The label exists only in the contract template, so it shows which window this is. Without a
    // seat the button is disabled, as the rule cannot be asked.
    if (m_buttonExitWithout3Label) {
        setText(m_buttonExitWithout3Label, localizable("pref.game.order_exit_without3", "Give up"));
        auto* s = seat();
        usable(m_buttonExitWithout3, m_buttonExitWithout3Label, s && Ops::exitWithout3Allowed(*s), Style::danger);
    }
    updateButtonsStatus();
    updateBidButton();
}

// Draws m_bidValue and does not read its argument, so the member has to be set before the call. A
// rank of zero or less leaves the rank blank.
void BVVPrefBid::updateBidTextAndImageForBid(int32_t)
{
    const int32_t rank = rangOfTheBid(m_bidValue), suit = suitOfTheBid(m_bidValue);
    setText(m_bidRang, rank > 0 ? std::to_string(rank) : std::string());
    // Suits 1 to 4 show their mark; for anything else the mark's node is switched off and the text
    // line on, saying either no trump or without the talon. Switching the nodes, not just the
    // texts, frees the unused one's place.
    const bool suited = suit >= 1 && suit <= 4;
    if (m_bidSuit) {
        m_bidSuit->node()->setActive(suited);
        m_bidSuit->setText(suitMark(suit));
    }
    if (m_bidSuitLabel) {
        m_bidSuitLabel->node()->setActive(!suited);
        m_bidSuitLabel->setText(suited ? std::string()
                                       : localizable(isTherePrikupInTheBid(m_bidValue) ? "pref.game.bid_no_trump"
                                                                                       : "pref.game.bid_no_prikup",
                                                     ""));
    }
}

void BVVPrefBid::updateButtonsStatus()
{
    // Uses the same Rules::canStep test that onStep repeats, so an arrow that looks usable is one
    // that will move the bid. Must be called after each change of m_bidValue or m_minBid.
    usable(m_buttonRangUp, Rules::canStep(Rules::Arrow::RangUp, m_bidValue, m_minBid));
    usable(m_buttonRangDown, Rules::canStep(Rules::Arrow::RangDown, m_bidValue, m_minBid));
    usable(m_buttonSuitUp, Rules::canStep(Rules::Arrow::SuitUp, m_bidValue, m_minBid));
    usable(m_buttonSuitDown, Rules::canStep(Rules::Arrow::SuitDown, m_bidValue, m_minBid));
}

// The bid button sends only a shown bid at or above the minimum.
void BVVPrefBid::updateBidButton()
{
    // The second condition matters when the minimum is 0: a bid of 0 would pass the first test,
    // yet it stands for no bid.
    usable(m_buttonBid, m_bidValue >= m_minBid && m_bidValue > 0);
}

// Tests the step again before taking it, so m_bidValue does not leave the range the rules allow
// even if a call comes without a usable arrow. Then the text, the arrows and the bid button are
// refreshed from the new value.
void BVVPrefBid::onStep(Rules::Arrow arrow)
{
    if (m_misere == 2 || !Rules::canStep(arrow, m_bidValue, m_minBid))
        return;
    m_bidValue = Rules::step(arrow, m_bidValue);
    updateBidTextAndImageForBid(m_bidValue);
    updateButtonsStatus();
    updateBidButton();
}

// Repeats the bid button's conditions because onTimer calls it without a press. If they fail
// nothing is sent, but the window still closes.
void BVVPrefBid::onBidTouch()
{
    if (auto* s = seat(); s && m_bidValue >= m_minBid && m_bidValue > 0 && m_misere != 2)
        Ops::turnBid(*s, m_bidValue);
    hideModal();
}

// Passing depends on no bid value, so the seat is the sole condition. As in the other answers, the
// window is hidden even when there is no seat.
void BVVPrefBid::onPassTouch()
{
    if (auto* s = seat())
        Ops::turnBidPass(*s);
    hideModal();
}

void BVVPrefBid::onMisereTouch()
{
    if (auto* s = seat())
        Ops::turnBidMisere(*s);
    hideModal();
}

void BVVPrefBid::onMisereNoPrikupTouch()
{
    if (auto* s = seat())
        Ops::turnBidMisereNoPrikup(*s);
    hideModal();
}

void BVVPrefBid::onExitWithout3Touch()
{
    if (auto* s = seat())
        Ops::turnExitWithout3(*s);
    hideModal();
}

// When time runs out, the contract grid sends the bid now shown, which is the minimum unless the
// user moved it. The bid grid has no button for giving up and passes instead.
void BVVPrefBid::onTimer()
{
    if (m_buttonExitWithout3 && m_buttonBid)
        onBidTouch();
    else if (m_buttonPass)
        onPassTouch();
}

// ---- Votes

std::string BVVPrefVote::templateName(int32_t buttons)
{
    // With 2 buttons this gives "BVVPrefVote2". The template's key and its root node both take
    // their name from here.
    return "BVVPrefVote" + std::to_string(buttons);
}

// Remembers the vote's type, by which onButton later decides what a press means. A null key leaves
// that button's text as it is, which is how the two-answer votes skip the third.
void BVVPrefVote::fill(int32_t type, const char* title, const std::string& message, const char* b1, const char* b2,
                       const char* b3)
{
    m_voteType = type;
    setText(m_title, localizable(title, ""));
    setText(m_message, message);
    if (b1)
        setText(m_button1Label, localizable(b1, ""));
    if (b2)
        setText(m_button2Label, localizable(b2, ""));
    if (b3)
        setText(m_button3Label, localizable(b3, ""));
}

void BVVPrefVote::updateWindowDataWithMisereSelectVariants()
{
    fill(BVPrefVoteTypeMisereSelect, "pref.game.vote_misere_select_title",
         localizable("pref.game.vote_misere_select_message", ""), "pref.game.vote_misere_select_lovly",
         "pref.game.vote_misere_select_pass", nullptr);
}

void BVVPrefVote::updateWindowDataWithWhistOrPassVariants(size_t answers)
{
    // `answers` affects only the message. The three button texts are passed whatever its value, in
    // the order onButton expects: whist, pass, half whist.
    fill(BVPrefVoteTypeWhistOrPass, "pref.game.vote_whist_or_pass_title",
         localizable(Rules::whistOrPassMessage(answers), ""),
         "pref.game.vote_whist_or_pass_whist", "pref.game.vote_whist_or_pass_pass",
         "pref.game.vote_whist_or_pass_half_whist");
}

void BVVPrefVote::updateWindowDataWithOpenOrCloseVariants()
{
    fill(BVPrefVoteTypeOpenOrClose, "pref.game.vote_open_or_close_title",
         localizable("pref.game.vote_open_or_close_message", ""), "pref.game.vote_open_or_close_open",
         "pref.game.vote_open_or_close_close", nullptr);
}

void BVVPrefVote::updateWindowDataWithSelfGameFromPlaceWithVariant(const std::string& nick, int32_t variant)
{
    // claimMessage builds the message from the localized pattern, the claiming player's nick and
    // the claimed variant.
    fill(BVPrefVoteTypeSelfGame, "pref.game.vote_self_game_title",
         Rules::claimMessage(localizable("pref.game.vote_self_game_message", ""), nick, variant),
         "pref.game.vote_self_game_yes", "pref.game.vote_self_game_no", nullptr);
}

void BVVPrefVote::updateWindowDataWithReturnSnosVariants()
{
    fill(BVPrefVoteTypeReturnSnos, "pref.game.vote_return_snos_title",
         localizable("pref.game.vote_return_snos_message", ""), "pref.game.vote_return_snos_turn",
         "pref.game.vote_return_snos_return", nullptr);
}

void BVVPrefVote::updateWindowDataWaitWithSelfGameVariant(int32_t)
{
    // Passes m_voteType back unchanged, so a press of the single button is still handled in
    // onButton by the type held before this call.
    fill(m_voteType, "pref.game.wait_self_game_title", localizable("pref.game.wait_self_game_message", ""),
         "pref.game.wait_self_game_ok", nullptr, nullptr);
}

// Turns a button's number, 1 to 3, into a turn according to the stored type. In the votes with two
// answers button 1 means true and button 2 false, so the order of texts given to fill must match.
// An unknown type sends nothing; the window closes in every case.
void BVVPrefVote::onButton(int32_t button)
{
    if (auto* s = seatOf(m_data)) {
        switch (m_voteType) {
        case BVPrefVoteTypeMisereSelect:
            // Without this test a button 3 would count as the second answer, since anything other
            // than 1 gives false.
            if (button < 3)
                Ops::turnMisereSelect(*s, button == 1);
            break;
        case BVPrefVoteTypeWhistOrPass:
            Ops::turnWhistOrPass(*s, button == 1   ? BVPrefOrderWhist
                                     : button == 2 ? BVPrefOrderPass
                                                   : BVPrefOrderHalfWhist);
            break;
        case BVPrefVoteTypeOpenOrClose:
            if (button < 3)
                Ops::turnOpenOrClose(*s, button == 1);
            break;
        case BVPrefVoteTypeSelfGame:
            if (button < 3)
                Ops::turnSelfGame(*s, button == 1);
            break;
        case BVPrefVoteTypeReturnSnos:
            if (button == 1)
                Ops::turnReturnSnosTurn(*s);
            else if (button == 2)
                Ops::turnReturnSnosReturn(*s);
            break;
        default: break;
        }
    }
    hideModal();
}

// ---- The claim of the remaining tricks

BVMPrefPlaceMy* BVVPrefSelfGameRequest::seat() const
{
    return seatOf(m_data);
}

// The list is read from the seat at each call, not copied, so the index is checked against its
// present size. With variants {3, 5}, index 1 gives 5 and index 2 gives 0; a missing seat or list
// gives 0 too.
int32_t BVVPrefSelfGameRequest::entry() const
{
    auto* s = seat();
    if (!s || !s->m_selfGameVariants || m_selfGameValueIndex < 0 ||
        m_selfGameValueIndex >= static_cast<int32_t>(s->m_selfGameVariants->size()))
        return 0;
    return (*s->m_selfGameVariants)[static_cast<size_t>(m_selfGameValueIndex)];
}

bool BVVPrefSelfGameRequest::isPossibleUpSelfGame() const
{
    auto* s = seat();
    // The size is made signed so that an empty list works: n - 1 is then -1 and index 0 is not
    // below it. With three variants, indexes 0 and 1 can go up and 2 cannot.
    const int32_t n = s && s->m_selfGameVariants ? static_cast<int32_t>(s->m_selfGameVariants->size()) : 0;
    return m_selfGameValueIndex < n - 1;
}

void BVVPrefSelfGameRequest::showEntry()
{
    setText(m_vzyatka, std::to_string(entry()));
    usable(m_buttonUp, isPossibleUpSelfGame());
    usable(m_buttonDown, isPossibleDownSelfGame());
}

void BVVPrefSelfGameRequest::updateWindowDataWithSelfGameVariants()
{
    setText(m_title, localizable("pref.game.request_self_game_title", ""));
    setText(m_vzyatkaLabel, localizable("pref.game.request_self_game_take", ""));
    // The index must be reset before showEntry, which reads it for both the number and the arrows.
    m_selfGameValueIndex = 0;
    showEntry();
    auto* s = seat();
    // The button for claiming the contract itself needs an order above 1; its touch sends
    // m_selfGameOrder, not the entry chosen with the arrows.
    usable(m_buttonSelfGame, s && s->m_selfGameOrder > 1);
    setText(m_buttonSelfGameLabel, localizable("pref.game.request_self_game_self_game", ""));
    setText(m_buttonOkLabel, localizable("pref.game.request_self_game_ok", ""));
    setText(m_buttonCancelLabel, localizable("pref.game.request_self_game_cancel", ""));
}

void BVVPrefSelfGameRequest::onUpTouch()
{
    if (!isPossibleUpSelfGame())
        return;
    ++m_selfGameValueIndex;
    showEntry();
}

void BVVPrefSelfGameRequest::onDownTouch()
{
    if (!isPossibleDownSelfGame())
        return;
    --m_selfGameValueIndex;
    showEntry();
}

void BVVPrefSelfGameRequest::onOkTouch()
{
    // The empty list is tested here because entry would return 0 for it, and that 0 would
    // otherwise go out as a claim.
    if (auto* s = seat(); s && s->m_selfGameVariants && !s->m_selfGameVariants->empty())
        Ops::turnRequestSelfGame(*s, entry());
    hideModal();
}

void BVVPrefSelfGameRequest::onSelfGameTouch()
{
    if (auto* s = seat())
        Ops::turnRequestSelfGame(*s, s->m_selfGameOrder);
    hideModal();
}

// ---- The score sheet

void BVVPrefPulya::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_buttonCloseLabel, localizable("pref.game.pulya_close", ""));
    setText(m_pulyaDlinaCaption, localizable("pref.infotable.dlina_puli", ""));
    // The order of the columns must match the values updatePulya hands to writeValues: pool,
    // mountain, whists left, whists right.
    static const char* columns[] = {"pref.game.pulya_pool", "pref.game.pulya_mountain", "pref.game.pulya_whist_left",
                                    "pref.game.pulya_whist_right"};
    for (auto& section : m_headings)
        for (size_t c = 0; c < section.size(); ++c)
            setText(section[c], localizable(columns[c], ""));
}

// The returned pointer does not keep the table alive, so use it within the calling method and do
// not store it. It is null once the table is gone.
BVVPref* BVVPrefPulya::table() const
{
    return m_table.lock().get();
}

// Writes all 36 cells (3 sections of 3 lines by 4 columns), skipping those without a label. The
// colour is set every time, so a highlight from an earlier update is cleared when its figure is no
// longer marked.
void BVVPrefPulya::show(const std::array<Rules::Section, 3>& sections)
{
    const Platform::BVColor highlight{kHighlight[0], kHighlight[1], kHighlight[2], kHighlight[3]};
    for (size_t s = 0; s < 3; ++s)
        for (size_t l = 0; l < 3; ++l)
            for (size_t c = 0; c < 4; ++c)
                if (auto& label = m_cells[s][l][c]) {
                    label->setText(sections[s][l][c].text);
                    label->setColor(sections[s][l][c].highlight ? highlight : m_color);
                }
}

// Run this before updatePulya: it takes the normal text colour from the pool length's label, and
// show uses that for unmarked figures. Without a model or a convention of the expected type the
// length stays blank.
void BVVPrefPulya::firstUpdatePulya()
{
    auto* view = table();
    auto model = view ? view->pref() : nullptr;
    auto convention = model ? std::dynamic_pointer_cast<Convention::BVMPrefConvention>(model->m_convention) : nullptr;
    setText(m_pulyaDlina, convention ? std::to_string(convention->m_pulyaDlina) : std::string());
    if (m_pulyaDlina)
        m_color = m_pulyaDlina->color();
    show({});
}

// The seat's player by the user's own nick, else by the one the table keeps of who sat there.
namespace {
// A missing seat or user gives an empty name. An empty nick counts as none, so the table's own
// list is tried next, by the user's id.
std::string nickOf(const BVVPref& view, const BVMPrefPlaceBase* seat)
{
    auto user = seat && seat->m_user ? seat->m_user->m_user : nullptr;
    if (!user)
        return "";
    if (auto nick = user->nick(); nick && !nick->empty())
        return *nick;
    if (view.m_users)
        if (auto it = view.m_users->find(user->id()); it != view.m_users->end())
            return it->second;
    return "";
}
} // namespace

// Seats are matched to sections by where their view stands at the table, not by their index in the
// model. A section without a matching seat has its cells redrawn from an empty section, while its
// name and score labels keep their last text.
void BVVPrefPulya::updatePulya()
{
    auto* view = table();
    auto model = view ? view->pref() : nullptr;
    std::array<Rules::Section, 3> sections{};
    if (model) {
        for (int32_t i = 0; i < model->placeCount(); ++i) {
            auto* seat = model->seatAt(i);
            auto seatView = seat ? view->seatView(seat->id()) : nullptr;
            // -1 marks a seat that has no view or no place on the sheet; it must be skipped before
            // the number is used as an index.
            const int32_t section = seatView ? Rules::sectionOf(seatView->m_align) : -1;
            if (section < 0)
                continue;
            auto& score = section == 0 ? m_scoreD : section == 1 ? m_scoreL : m_scoreR;
            setText(score, std::to_string(seat->m_scoreGame));
            setText(m_names[static_cast<size_t>(section)], nickOf(*view, seat));
            Rules::writeValues(sections[static_cast<size_t>(section)],
                               {seat->m_pulya, seat->m_mountain, seat->m_whistLeft, seat->m_whistRight});
        }
    }
    show(sections);
}

void BVVPrefPulya::onButtonCloseTouch()
{
    // Clears the table's own hold on the sheet before hiding it, so the table does not go on
    // treating a closed sheet as open.
    if (auto* view = table())
        view->m_pulya.reset();
    hideModal();
}

} // namespace BV::Game::Pref::Modal
