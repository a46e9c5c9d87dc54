/*
 * Builds the node tree of a match-3 window under a machine's root, then ties it to the engine, the
 * flow and the field. build lays out the parts and their view components; onCreate finds the
 * machine among the parents, takes its engine, swaps the field if the configuration names another
 * kind, and makes the flow. A game opens through initMatch3, which hands over to the flow; the
 * flow's eInitWindowEnd brings onInitWindowEnd, which shows the window and sets m_fieldReady, the
 * gate sceneUpdate waits for before it copies the flow's texts into the labels. eResult closes the
 * window but keeps the flow for the next game, while retirement drops it.
 */
#include "game/slots/server/match3/BVWMatch3.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/slots/server/match3/BVVMatch3Boosters.h"
#include "game/slots/server/match3/BVVMatch3Progress.h"
#include "game/slots/server/match3/BVVSlotMatch3Side.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "game/slots/server/match3/BVVMatch3Titles.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "game/match3/views/BVVMatch3FieldCorner.h"
#include "game/match3/views/BVVMatch3FieldTemplates.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVGraphics.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"

namespace BV::Slot::Match3 {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Align = Platform::BVLabel::Alignment;

namespace {

// Compares before it sets, because sceneUpdate calls it over and over with text that is mostly
// unchanged. A null label is ignored.
void write(const BVWMatch3::Label& l, const std::string& text)
{
    if (l && l->text() != text)
        l->setText(text);
}

// The pay table's rows: the combination's name and its points.
constexpr const char* kPays[] = {"pay_triplet", "pay_quartet", "pay_quintet", "pay_tl",
                                 "pay_hor_line", "pay_vert_line", "pay_bomb", "pay_lightning"};

// The six boosters in a row, each a toggle with its icon and count.
void boosterRow(const std::shared_ptr<BVWMatch3>& w, const Platform::BVNodePtr& boosters)
{
    // Indexed by k - 1, so the order here decides which kind gets which picture; the list must
    // have at least kKinds entries.
    const char* icons[] = {"match3_blast", "match3_line_hor", "match3_bomb", "match3_lightning", "match3_select",
                           "match3_badge"};
    for (int32_t k = 1; k <= BVVMatch3Boosters::kKinds; ++k) {
        auto t = Kit::part(boosters, "Booster" + std::to_string(k));
        // Equal shares of the row's width: with six kinds, k = 3 starts at 2/6 and ends at 3/6.
        // The negative size delta then takes one gap off the width so that neighbours do not
        // touch.
        const float x0 = static_cast<float>(k - 1) / BVVMatch3Boosters::kKinds;
        t->transform().setAnchors({x0, 0.0f}, {x0 + 1.0f / BVVMatch3Boosters::kKinds, 1.0f});
        t->transform().setSizeDelta({-Style::gap, 0.0f});
        Kit::backdrop(t, Style::surface);
        t->addComponent<Platform::BVToggle>();
        auto icon = Kit::part(t, "Icon");
        icon->transform().setAnchors({0.05f, 0.1f}, {0.6f, 0.9f});
        icon->transform().setSizeDelta({0.0f, 0.0f});
        auto image = Kit::image(icon, icons[k - 1]);
        image->setPreserveAspect(true);
        // The icon and the count lie over the toggle; as raycast targets they would take the click
        // meant for it.
        image->setRaycastTarget(false);
        auto count = Kit::part(t, "Label");
        count->transform().setAnchors({0.6f, 0.0f}, {1.0f, 1.0f});
        count->transform().setSizeDelta({0.0f, 0.0f});
        Kit::label(count, Style::textSmall)->setRaycastTarget(false);
        auto toggle = t->addComponent<Game::Slots::BVGameToggle>();
        // Kinds count from 1, the panel's arrays from 0.
        w->m_boosters->m_toggles[static_cast<size_t>(k - 1)] = toggle;
        w->m_boosters->m_icons[static_cast<size_t>(k - 1)] = image;
        // Held weakly so that the toggle's listener does not keep the panel alive. The retired
        // check covers a panel that still exists but has already been shut down.
        std::weak_ptr<BVVMatch3Boosters> panel = w->m_boosters;
        t->component<Platform::BVToggle>()->onValueChanged.add([panel](bool) {
            if (auto p = panel.lock(); p && !p->isRetire())
                p->onToggleChanged();
        });
    }
}

// The pay table: two rows of four, or four rows of two at the side. Returns its rows' height.
float payTable(const std::shared_ptr<BVWMatch3>& w, const Platform::BVNodePtr& side, bool sideways)
{
    // Eight entries, as in kPays: 8 / 2 gives four rows at the side, 8 / 4 gives two below the
    // board. The rows at the side are lower, since twice as many are stacked there.
    const int32_t perRow = sideways ? 2 : 4;
    const int32_t rowsOf = 8 / perRow;
    const float payRow = Style::textSmall * (sideways ? 1.7f : 2.4f);
    auto pays = Kit::part(side, "PayTable");
    // The band is one gap taller than the height returned at the end, so the caller has to allow
    // for that gap itself.
    Kit::bottomBand(pays, payRow * static_cast<float>(rowsOf) + Style::gap, 0.0f);
    Kit::backdrop(pays, Style::surface);
    w->m_payTable = pays->addComponent<BVVMatch3PayTable>();
    for (int32_t i = 0; i < 8; ++i) {
        auto cell = Kit::part(pays, std::string("Pay_") + kPays[i]);
        // Entries run left to right and top to bottom, while anchors count from the bottom, hence
        // the 1 - row. With four per row, i = 5 gives x0 = 0.25 and y0 = 1 - 2/2 = 0: the second
        // cell of the lower row.
        const float x0 = static_cast<float>(i % perRow) / static_cast<float>(perRow);
        const float y0 = 1.0f - static_cast<float>(i / perRow + 1) / static_cast<float>(rowsOf);
        cell->transform().setAnchors({x0, y0}, {x0 + 1.0f / static_cast<float>(perRow), y0 + 1.0f / static_cast<float>(rowsOf)});
        cell->transform().setSizeDelta({-Style::gap, -Style::gap});
        auto name = Kit::part(cell, "Name");
        name->transform().setAnchors({0.0f, 0.0f}, {0.62f, 1.0f});
        name->transform().setSizeDelta({0.0f, 0.0f});
        auto nameLabel = Kit::label(name, Style::textSmall, Style::textMuted, Align::MiddleRight);
        nameLabel->setText(w->localizable(std::string("match3.") + kPays[i]));
        auto value = Kit::part(cell, "Points");
        value->transform().setAnchors({0.64f, 0.0f}, {1.0f, 1.0f});
        value->transform().setSizeDelta({0.0f, 0.0f});
        // Pushed in the order of kPays, so a label's index in m_combs is its combination's index
        // there; reordering the names moves the values with them.
        w->m_payTable->m_combs.push_back(Kit::label(value, Style::textSmall, Style::text, Align::MiddleLeft));
    }
    return payRow * static_cast<float>(rowsOf);
}

// Right of the board, upright: the turn's multiplier bar and the gamble's double-win gauge, each
// `gauge` wide.
void progressStrip(const std::shared_ptr<BVWMatch3>& w, const Platform::BVNodePtr& play, float gauge)
{
    // Pinned to the right edge of the play area, two gauges and the gap between them wide. The
    // negative height leaves one padding free at the top and at the bottom. build keeps this width
    // clear beside the board, so the two must change together.
    auto strip = Kit::part(play, "Progress");
    strip->transform().setAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    strip->transform().setPivot({1.0f, 0.5f});
    strip->transform().setSizeDelta({gauge * 2.0f + Style::gap, -Style::padding * 2.0f});
    auto bar = Kit::part(strip, "Multiplier");
    bar->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    bar->transform().setPivot({0.0f, 0.5f});
    bar->transform().setSizeDelta({gauge, 0.0f});
    Kit::backdrop(bar, Style::surface);
    // The component is stored first because the nodes below are handed to it as they are made.
    w->m_progress = bar->addComponent<BVVMatch3Progress>();
    w->m_progress->m_starter = Kit::part(bar, "Start");
    w->m_progress->m_starter->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    w->m_progress->m_starter->transform().setPivot({0.5f, 0.0f});
    w->m_progress->m_starter->transform().setSizeDelta({0.0f, 4.0f});
    Kit::backdrop(w->m_progress->m_starter, Style::gold)->setRaycastTarget(false);
    w->m_progress->m_scaler = Kit::part(bar, "Fill");
    w->m_progress->m_scaler->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.25f});
    // The pivot on the bottom edge makes a change of height or vertical scale grow the fill upward
    // from the base; a centred pivot would spread it both ways.
    w->m_progress->m_scaler->transform().setPivot({0.5f, 0.0f});
    w->m_progress->m_scaler->transform().setSizeDelta({0.0f, 0.0f});
    Kit::backdrop(w->m_progress->m_scaler, Style::gold)->setRaycastTarget(false);
    w->m_progress->m_up = Kit::part(bar, "Marker");
    w->m_progress->m_up->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // The width is added to the stretched anchors, so the marker is 4 units wider than the bar and
    // sticks out on both sides.
    w->m_progress->m_up->transform().setSizeDelta({4.0f, 6.0f});
    Kit::backdrop(w->m_progress->m_up, Style::text)->setRaycastTarget(false);

    auto dbl = Kit::part(strip, "DoubleWin");
    dbl->transform().setAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    dbl->transform().setPivot({1.0f, 0.5f});
    dbl->transform().setSizeDelta({gauge, 0.0f});
    Kit::backdrop(dbl, Style::surface);
    w->m_progressDouble = dbl->addComponent<BVVMatch3ProgressDouble>();
    auto reached = Kit::part(dbl, "Reached");
    Kit::fill(reached);
    Kit::backdrop(reached, Style::success)->setRaycastTarget(false);
    w->m_progressDouble->m_animBack = reached;
    auto target = Kit::part(dbl, "Target");
    // Both vertical anchors are 0.5, which puts the 2 unit line at half the gauge's height.
    target->transform().setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    target->transform().setSizeDelta({0.0f, 2.0f});
    Kit::backdrop(target, Style::text)->setRaycastTarget(false);
    auto cursor = Kit::part(dbl, "Cursor");
    cursor->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    cursor->transform().setSizeDelta({6.0f, 6.0f});
    Kit::backdrop(cursor, Style::gold)->setRaycastTarget(false);
    w->m_progressDouble->m_cursor = cursor;
    auto glow = Kit::part(cursor, "Glow");
    // Negative insets make the glow reach 3 units past the cursor on every side.
    Kit::fill(glow, -3.0f, -3.0f, -3.0f, -3.0f);
    Kit::backdrop(glow, Style::text)->setRaycastTarget(false);
    w->m_progressDouble->m_animCursor = glow;
}

// The banners over the board, a shade behind them.
void banners(const std::shared_ptr<BVWMatch3>& w, const Platform::BVNodePtr& board)
{
    auto banners = Kit::part(board, "Banners");
    Kit::fill(banners);
    auto titles = banners->addComponent<BVVMatch3Title>();
    titles->m_match3 = w;
    // Added before the banners, since later siblings are drawn over earlier ones; made after them,
    // the shade would cover their text.
    auto shade = Kit::part(banners, "Shade");
    Kit::fill(shade);
    Kit::backdrop(shade, Style::scrim)->setRaycastTarget(false);
    titles->m_shadow = shade->addComponent<Views::BVVObject>();
    // Makes one banner across the middle fifth of the board's height, 0.4 to 0.6, and leaves it
    // inactive. All of them share that place, so two shown at once would overlap.
    const auto bannerOf = [&](const std::string& name, const std::string& key) {
        auto b = Kit::part(banners, name);
        b->transform().setAnchors({0.0f, 0.4f}, {1.0f, 0.6f});
        b->transform().setSizeDelta({0.0f, 0.0f});
        auto l = Kit::label(b, Style::textTitle * 1.5f, Style::gold);
        l->setText(w->localizable(key));
        l->setRaycastTarget(false);
        auto v = b->addComponent<Views::BVVObject>();
        b->setActive(false);
        return v;
    };
    titles->m_titles = {bannerOf("Excellent", "match3.excellent"), bannerOf("Fantastic", "match3.fantastic")};
    titles->m_doublewin = bannerOf("DoubleWin", "slots.match3.double_win");
    titles->m_chestisdown = bannerOf("ChestIsDown", "match3.chestisdown");
    // Left active, the shade would tint the whole board from the moment the window opens.
    shade->setActive(false);
    w->m_titles = titles;
}

} // namespace

// Lays out the tree and stores the parts in the window, but sets neither m_model nor m_flow: a
// caller may give the engine before the window is created, and onCreate makes the flow. Siblings
// are added in drawing order, so on the board the field lies lowest, then the popup, then the
// banners.
std::shared_ptr<BVWMatch3> BVWMatch3::build(const Platform::BVNodePtr& parent, FieldKind kind)
{
    auto n = parent->addChild("Match3");
    Kit::fill(n);
    // Over the machine: the reels do not take the board's clicks.
    Kit::backdrop(n, Style::background);
    auto w = n->addComponent<BVWMatch3>();

    // Inside the screen's safe area, as the machine's own controls.
    auto safe = Kit::part(n, "SafeArea");
    Kit::fill(safe);
    n->addComponent<Views::BVVSafeArea>(); // after its child: it finds it when it wakes
    auto content = Kit::part(safe, "Content");
    Kit::fill(content, Style::padding, Style::barHeight + Style::padding, Style::padding,
              Style::barHeight + Style::padding);

    // Upright: the texts above the board and the pay table below it. Held sideways: the texts
    // and the pay table in a column at the left, so the board keeps the screen's height.
    const auto platform = Platform::BVPlatform::current();
    // Sideways means at least 1.3 times as wide as high: 1280 by 800 passes, as 1.3 * 800 = 1040,
    // while 1100 by 1000 stays upright. Without a platform or a known height the upright layout is
    // taken. The choice is made once, while the window is built.
    const bool sideways = platform && platform->profile().heightPx > 0 &&
                          platform->profile().widthPx >= 1.3f * static_cast<float>(platform->profile().heightPx);
    // Upright, the texts, boosters and pay table share their parent with the board's area, so that
    // area must be inset by their heights further down.
    auto side = content;
    if (sideways) {
        side = Kit::part(content, "Side");
        // With a centred pivot, the width less a gap and the shift of half a gap left keep the
        // column's left edge in place and put the whole gap on its right. The play area below
        // mirrors this with a shift to the right.
        side->transform().setAnchors({0.0f, 0.0f}, {0.4f, 1.0f});
        side->transform().setSizeDelta({-Style::gap, 0.0f});
        side->transform().setAnchoredPosition({-Style::gap / 2.0f, 0.0f});
    }
    // Held sideways the title and the steps share a band.
    const float line = Style::touchMin;
    // Height of the text bands above the boosters: title with steps, then message, when sideways;
    // title, message and steps upright.
    const float texts = sideways ? line * 2.0f : line * 3.0f;
    auto title = Kit::part(side, "Title");
    Kit::topBand(title, line, 0.0f);
    if (sideways) {
        // The title keeps the left 60 percent of the band and the steps take the rest. The size is
        // set again because it is measured against the anchors just changed.
        title->transform().setAnchorMax({0.6f, 1.0f});
        title->transform().setSizeDelta({0.0f, line});
    }
    w->m_title = Kit::label(title, Style::textTitle);
    auto message = Kit::part(side, "Message");
    Kit::topBand(message, line, line);
    w->m_txtPoints = Kit::label(message, Style::textBody);
    auto steps = Kit::part(side, "Steps");
    Kit::topBand(steps, line, sideways ? 0.0f : line * 2.0f);
    if (sideways) {
        steps->transform().setAnchorMin({0.6f, 1.0f});
        steps->transform().setSizeDelta({0.0f, line});
    }
    w->m_txtStep = Kit::label(steps, Style::textBody, Style::gold);

    // The six boosters in a row under the texts.
    auto boosters = Kit::part(side, "Boosters");
    Kit::topBand(boosters, line, texts + Style::gap);
    // Assigned before boosterRow runs, which stores the toggles and icons through w->m_boosters.
    w->m_boosters = boosters->addComponent<BVVMatch3Boosters>();
    w->m_boosters->m_match3 = w;
    boosterRow(w, boosters);

    const float paysHigh = payTable(w, side, sideways);

    // The board between the texts and the pay table, or right of them.
    auto play = Kit::part(content, "Play");
    if (sideways) {
        play->transform().setAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
        play->transform().setSizeDelta({-Style::gap, 0.0f});
        play->transform().setAnchoredPosition({Style::gap / 2.0f, 0.0f});
    } else {
        // The top inset is three text bands, the booster row and the gap on either side of that
        // row. The bottom inset is the pay table's rows, the gap its band adds, and one more gap
        // to the board.
        Kit::fill(play, 0.0f, paysHigh + Style::gap * 2.0f, 0.0f, line * 4.0f + Style::gap * 2.0f);
    }
    // Right of the board, upright: the turn's multiplier bar and the gamble's double-win gauge.
    const float gauge = 22.0f;
    progressStrip(w, play, gauge);

    auto board = Kit::part(play, "Board");
    // The right inset is the strip's own width, two gauges and a gap, plus one gap between strip
    // and board.
    Kit::fill(board, 0.0f, 0.0f, gauge * 2.0f + Style::gap * 2.0f, 0.0f);
    // The group sits on the board itself, so its alpha covers the popup and the banners as well as
    // the field.
    w->m_boardFade = board->addComponent<Platform::BVCanvasGroup>();
    w->m_board = board;
    // The floating points' view; its text lies among the field's cells (fieldMake).
    auto score = n->addChild("Score")->addComponent<BVVMatch3Score>();
    score->m_match3 = w;
    w->m_score = score;
    // Needs m_board and m_score in place: without the board it does nothing, and without the score
    // view the floating text is not made.
    w->fieldMake(kind);

    // The end-of-game panel over the board, the board's width.
    auto popup = Kit::part(board, "Popup");
    popup->transform().setAnchors({0.04f, 0.32f}, {0.96f, 0.68f});
    popup->transform().setSizeDelta({0.0f, 0.0f});
    Kit::backdrop(popup, Style::surfaceRaised);
    w->m_popup = popup->addComponent<BVVMatch3Popup>();
    w->m_popup->m_match3 = w;
    const char* rows[] = {"Text1", "Text2", "Text3"};
    BVVMatch3Popup::Label* labels[] = {&w->m_popup->m_txt1, &w->m_popup->m_txt2, &w->m_popup->m_txt3};
    for (int32_t i = 0; i < 3; ++i) {
        auto r = Kit::part(popup, rows[i]);
        // Thirds from the top: i = 1 covers 1/3 to 2/3 of the height. That middle row is the large
        // gold one.
        r->transform().setAnchors({0.0f, 1.0f - static_cast<float>(i + 1) / 3.0f}, {1.0f, 1.0f - i / 3.0f});
        r->transform().setSizeDelta({-Style::padding * 2.0f, 0.0f});
        *labels[i] = Kit::label(r, i == 1 ? Style::textTitle : Style::textBody, i == 1 ? Style::gold : Style::text);
    }

    w->m_sounds = n->addChild("Sounds")->addComponent<BVVMatch3Sounds>();

    banners(w, board);

    return w;
}

// Does nothing without a board or when a field of this kind already stands. Otherwise it drops the
// old field, builds the new one from its template, makes the window its host and hangs the
// floating score text among its cells. If the template gives no node, m_fieldNode stays null, so a
// later call for the same kind tries again. m_field can be null afterwards, which is why its users
// check it.
void BVWMatch3::fieldMake(FieldKind kind)
{
    namespace T = Game::Match3::BVVMatch3FieldTemplates;
    if (!m_board || (m_fieldNode && kind == m_fieldKind))
        return;
    if (m_fieldNode) {
        // Cleared while the view is still reachable; the pointers are dropped further down.
        if (m_field)
            m_field->clear();
        // Out of every path and every check at once; it goes at the end of the frame.
        m_fieldNode->setName("match3_field_gone");
        m_fieldNode->setActive(false);
        m_fieldNode->destroy();
    }
    // Reset before the new build, so that an early return below leaves no pointer to the node that
    // is being destroyed.
    m_field = nullptr;
    m_fieldNode = nullptr;
    m_fieldKind = kind;
    auto t = kind == FieldKind::Corner ? T::fieldCornerTemplate() : T::fieldTemplate();
    auto f = t ? t->build() : nullptr;
    if (!f)
        return;
    m_board->addChild(f);
    f->setSiblingIndex(0); // under the popup and the banners
    m_fieldNode = f;
    auto view = f->component<Game::Match3::BVVMatch3Field>();
    if (!view)
        return;
    // The field's swaps, deletes, booster queries and sounds come back to the window through this
    // host, and the event set makes it speak under the machines' event names.
    view->hostSet(this);
    view->eventsSet(Game::Match3::BVVMatch3FieldEvents::machine());
    m_field = view;

    // The floating points: a template among the cells, where the cells' places count from.
    auto cellNode = view->m_cell ? view->m_cell->node() : nullptr;
    auto cells = cellNode ? cellNode->parent() : nullptr;
    // Without a cell container the field still plays; it just has no floating points.
    if (!cells || !m_score)
        return;
    auto st = cells->addChild("ScoreText");
    const auto& ct = cellNode->transform();
    st->transform().setPivot({0.5f, 0.5f});
    float font = Style::textTitle * 2.0f;
    if (kind == FieldKind::Corner) {
        // Two cells wide and 0.6 of one high round the top left cell's centre, by anchors: the
        // container is in the screen's own units.
        const auto lo = ct.anchorMin();
        const auto hi = ct.anchorMax();
        const float cx = (lo.x + hi.x) / 2.0f, cy = (lo.y + hi.y) / 2.0f;
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        // Example: a cell with anchors 0 to 0.125 across and 0.875 to 1 up has its centre at
        // 0.0625, 0.9375. The text then spans -0.0625 to 0.1875 across, two cells, and 0.9 to
        // 0.975 up, 0.6 of a cell.
        st->transform().setAnchors({cx - w, cy - 0.3f * h}, {cx + w, cy + 0.3f * h});
        st->transform().setSizeDelta({0.0f, 0.0f});
        font = Style::textTitle;
    } else {
        // The plain field's pitch is fixed, so the same proportions, two cells by 0.6, can be
        // given directly in units.
        st->transform().setAnchors(ct.anchorMin(), ct.anchorMax());
        st->transform().setSizeDelta({T::kPitch * 2.0f, T::kPitch * 0.6f});
    }
    m_score->m_txt = Kit::label(st, font);
    m_score->m_txt->setRaycastTarget(false);
    st->setActive(false);
}

BVWMatch3::FieldKind BVWMatch3::fieldKindOf(const std::shared_ptr<Common::BVData>& machineData) const
{
    // A missing attribute and "plain" pass silently. An unknown word is logged and still yields a
    // field, so a misspelt configuration does not leave the board empty.
    const auto named = machineData ? machineData->attrStr("match3.field") : std::nullopt;
    if (!named || *named == "plain")
        return FieldKind::Plain;
    if (*named == "corner")
        return FieldKind::Corner;
    logErr("the machine's match-3 field \"" + *named + "\" is not one the window has: the plain field stands");
    return FieldKind::Plain;
}

// Hands the machine its window and a factory for the engine; no engine is made here. The factory
// captures nothing, so it does not depend on how long the window lives. The window picks the
// finished engine up in onCreate.
void BVWMatch3::install(const Platform::BVNodePtr& root, Slots::BVWSlot& machine)
{
    machine.m_match3 = build(root);
    machine.m_makeMatch3Model = [] {
        auto m = std::make_shared<BVMMatch3Model>();
        m->create();
        return m;
    };
}

void BVWMatch3::create(const std::shared_ptr<Common::BVObject>& context) { BVVObject::create(context); }

// Without an engine it stops before the flow exists, and since initMatch3 and onInitWindowEnd
// return when there is no flow, the window then cannot open.
void BVWMatch3::onCreate()
{
    // The machine made its engine before its windows, and read its configuration.
    for (auto p = node() ? node()->parent() : nullptr; p; p = p->parent())
        if (auto s = p->component<Slots::BVWSlot>()) {
            // An engine set beforehand is kept. The cast gives null for an engine of another type,
            // which ends in the error below.
            if (!m_model)
                m_model = std::dynamic_pointer_cast<BVMMatch3Model>(s->m_modelMatch3);
            // Replaces the field made by build only if the configuration names a different kind.
            fieldMake(fieldKindOf(s->m_data));
            break;
        }
    if (!m_model) {
        logErr("match-3 window without the machine's engine: it stays closed");
        return;
    }
    if (m_boosters && !m_boosters->m_coin)
        for (auto p = node() ? node()->parent() : nullptr; p; p = p->parent())
            if (auto s = p->component<Slots::BVWSlot>()) {
                // Held weakly so that the panel's callback does not keep the machine alive. If the
                // machine or its slot model is gone, the coin counts as 1.
                std::weak_ptr<Slots::BVWSlot> slot = s;
                m_boosters->m_coin = [slot] {
                    auto m = slot.lock();
                    return m && m->m_modelSlot ? m->m_modelSlot->coinCurrent() : 1;
                };
                break;
            }
    m_flow = std::make_shared<BVWMatch3Flow>(m_model);
    m_flow->create();
    // The boosters are not in this list: onInitWindowEnd creates them at the first opening, after
    // m_coin has been set above.
    for (auto v : {std::static_pointer_cast<Views::BVVObject>(m_popup), std::static_pointer_cast<Views::BVVObject>(m_sounds),
                   std::static_pointer_cast<Views::BVVObject>(m_payTable), std::static_pointer_cast<Views::BVVObject>(m_score),
                   std::static_pointer_cast<Views::BVVObject>(m_titles), std::static_pointer_cast<Views::BVVObject>(m_progress),
                   std::static_pointer_cast<Views::BVVObject>(m_progressDouble)})
        if (v && !v->isCreate())
            v->create();
    eventSign(BVEM::eInitWindowEnd, &BVWMatch3::onInitWindowEnd);
    eventSign(BVEM::eResult, &BVWMatch3::onResult);
    // The machine's resume parks the game's info until the window stands.
    if (m_model->m_contextInfo) {
        // Taken off the model first, so the same info is not played again by a later creation.
        // initMatch3 with no parameters starts no new game; it only puts the flow on watch for the
        // engine's init event, and so has to come before initFromInfo.
        auto info = m_model->m_contextInfo;
        m_model->m_contextInfo = nullptr;
        initMatch3(nullptr);
        m_model->initFromInfo(info);
    }
}

void BVWMatch3::retire(bool destroy) { BVVObject::retire(destroy); }

void BVWMatch3::onRetire()
{
    // Handlers go first, so that no event reaches the window while its flow is being taken down.
    eventUnsignAll();
    if (m_field)
        m_field->clear();
    if (m_flow) {
        m_flow->clear();
        m_flow->destroy();
    }
    m_flow = nullptr;
    m_fieldReady = false;
}

void BVWMatch3::initMatch3(const std::vector<int32_t>* param)
{
    if (!m_flow)
        return;
    // Closes the gate until onInitWindowEnd, so sceneUpdate does not show texts from the previous
    // game while the new one is starting.
    m_fieldReady = false;
    m_flow->initMatch3(param);
}

void BVWMatch3::onInitWindowEnd(const Common::BVEventPtr& e)
{
    if (!m_flow || !e || e->m_data != m_flow)
        return; // another machine's window
    show();
    bringToFront();
    write(m_title, localizable(m_model->isGamble() ? "slots.match3.gamble" : "slots.match3.bonus"));
    if (m_payTable)
        m_payTable->initScores(m_model->price());
    if (m_popup)
        m_popup->hidePopup();
    if (m_progress)
        m_progress->hideProgress();
    // The double-win gauge belongs to the gamble; in a bonus game it is hidden, since the window
    // is reused for both.
    if (m_progressDouble) {
        if (m_model->isGamble())
            m_progressDouble->initProgress(m_model);
        else
            m_progressDouble->hide();
    }
    if (m_boosters) {
        // Created once, at the first opening, but refreshed at every one.
        if (!m_boosters->isCreate())
            m_boosters->create();
        m_boosters->refresh();
    }
    if (m_field)
        m_field->initField();
    if (m_boardFade) {
        m_boardFade->setAlpha(0.0f);
        // Counted down in sceneUpdate, starting with the call at the end of this method: 3 to 2
        // there, then 1, then 0, when the board becomes visible.
        m_revealIn = 3;
    }
    // Must be set before sceneUpdate, which returns at once while it is false.
    m_fieldReady = true;
    sceneUpdate();
}

// The event carries the win and not its sender, so a window that is not shown ignores it. The flow
// is left alone, ready for another initMatch3.
void BVWMatch3::onResult(const Common::BVEventPtr&)
{
    if (!isShow())
        return;
    if (m_field)
        m_field->clear();
    if (m_progressDouble)
        m_progressDouble->clear();
    m_fieldReady = false;
    hide();
}

// The engine passed by the field is ignored: the move goes through the machine's m_model, which
// wraps it. False when there is none.
bool BVWMatch3::swapBalls(Game::Match3::BVMMatch3Model&, int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    return m_model && m_model->swapBalls(fx, fy, sx, sy);
}

void BVWMatch3::cellDel(Game::Match3::BVMMatch3Model&, int32_t x, int32_t y)
{
    if (m_model)
        m_model->cellDel(x, y);
}

// Kinds count from 1, so the 0 returned without a panel names no booster.
int32_t BVWMatch3::boosterOn() { return m_boosters ? m_boosters->toggleOn() : 0; }

void BVWMatch3::boosterUse(int32_t kind)
{
    if (m_boosters)
        m_boosters->boosterUse(kind);
}

// Maps the field's sound names to the window's sounds; a name not listed here is silently ignored.
void BVWMatch3::playSound(const std::string& name)
{
    if (!m_sounds)
        return;
    if (name == "swap")
        m_sounds->playSwap();
    else if (name == "unswap")
        m_sounds->playUnswap();
    else if (name == "fall")
        m_sounds->playFall();
    else if (name == "fallLong")
        m_sounds->playFallLong();
    else if (name == "fallEnd")
        m_sounds->playFallEnd();
    else if (name == "fallAll")
        m_sounds->playFallAll();
}

// Polls the flow instead of being told of changes, so text set by any of the flow's handlers
// appears at the next update.
void BVWMatch3::sceneUpdate()
{
    if (!m_flow || !m_fieldReady)
        return;
    if (m_revealIn > 0 && --m_revealIn == 0 && m_boardFade)
        m_boardFade->setAlpha(1.0f);
    // While the popup is up, the message line keeps its last text.
    if (!m_popup || !m_popup->isShow())
        write(m_txtPoints, m_flow->pointsText());
    const int32_t steps = m_flow->step();
    write(m_txtStep, std::to_string(steps) + " " +
                         (steps == 1 ? localizable("slots.bonus_move", "move") : localizable("slots.bonus_moves")));
}

} // namespace BV::Slot::Match3
