/*
 * Builds the three-page pay table's node tree in code and supplies the shared tables with this
 * family's pay book and rule texts. build() creates the pages, labels and buttons and hands them
 * to the component's fields, while onCreate() later writes the heading and captions. The captions
 * are found by node path, so the names used in build() and onCreate() must stay the same.
 */
#include "game/slots/server/machine/BVVSlotPayTableServer.h"

#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/device/BVPlatform.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Slot::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Game::Slots::BVSlotLabel;
using Game::Slots::BVSlotPayBook;
using BVWSlotButton = std::shared_ptr<Game::Slots::BVGameButton>;

// A null context, or one that is no server-family model, ends as a null model with an empty id
// list; bookFrom() gets both and no error is raised here.
BVSlotPayBook payBookOf(const std::shared_ptr<Common::BVObject>& context)
{
    auto model = std::dynamic_pointer_cast<BVMSlotModel>(context);
    return Game::Slots::BVVSlotPayTableBase::bookFrom(model, model ? model->symbolIds() : std::vector<int32_t>());
}

// The entries hold the addresses of this table's own label members, so the list must not outlive
// the table. Either string may be null: m_txtWild and m_txtWild1 share ".wild", but just the first
// also carries "slots.wild".
std::vector<BVVSlotPayTable::Rule> BVVSlotPayTable::rules()
{
    return {{&m_txtWild, ".wild", "slots.wild"},
            {&m_txtWild1, ".wild", nullptr},
            {&m_txtWildShort, nullptr, "slots.wild_short"},
            {&m_txtScatter, nullptr, "slots.scatter"},
            {&m_txtBonus, ".bonus", "slots.bonus"},
            {&m_txtBonusLine, nullptr, "slots.bonus_line"},
            {&m_txtScatterFreegame, ".scatter_freegame", "slots.scatter_freegame"},
            {&m_txtDoublewin, nullptr, "slots.doublewin"},
            {&m_txtDoublewin1, nullptr, "slots.doublewin1"},
            {&m_txtPaytableBottom, ".paytable_bottom", "slots.paytable_bottom"},
            {&m_txtBonus1, ".bonus1", nullptr},
            {&m_txtBonus2, ".bonus2", nullptr}};
}

namespace {

// `from` and `to` are fractions of the parent's height counted from the bottom, so 0.75 to 1 is
// the top quarter. The negative size delta takes two paddings off the width and one gap off the
// height, which keeps stacked texts apart.
BVSlotLabel textIn(const Platform::BVNodePtr& parent, const std::string& name, float from, float to,
                   Platform::BVLabel::Alignment align = Platform::BVLabel::Alignment::MiddleCenter)
{
    auto n = parent->addChild(name);
    n->transform().setAnchors({0.0f, from}, {1.0f, to});
    n->transform().setSizeDelta({-Style::padding * 2.0f, -Style::gap});
    return Kit::label(n, Style::textBody, Style::text, align);
}

// `x` is a signed offset from the anchor, which is why the button at the right edge passes a
// negative one. The caption stays blank until onCreate() fills it.
void pageButton(const Platform::BVNodePtr& panel, const std::string& name, Platform::BVVector2 anchor, float x,
                float width, Kit::ButtonKind kind = Kit::ButtonKind::Secondary)
{
    auto b = panel->addChild(name);
    Kit::place(b, anchor, {width, Style::touchMin}, {x, Style::gap});
    Kit::button(b, kind);
    auto caption = b->addChild("Label");
    Kit::fill(caption);
    Kit::label(caption, Style::textBody);
    auto game = b->addComponent<Game::Slots::BVGameButton>();
    // The lookup finds only a component already on the node, so it has to follow Kit::button().
    game->m_btn = b->component<Platform::BVButton>();
    // The kit's picture shows the state; the machines' whitening would wash out its tint.
    game->m_image = std::make_shared<Platform::BVImageGraphic>();
    game->setTint(false);
}

} // namespace

// Only Prev and Next get click handlers here; Close is left for the caller to find by its path.
std::shared_ptr<BVVSlotPayTableThreePages> BVVSlotPayTableThreePages::build(
    const Platform::BVNodePtr& n, const std::vector<Platform::BVSpritePtr>& pictures)
{
    // A modal over the whole machine: nothing of the reels shows or takes a press through it.
    Kit::backdrop(n, Style::scrim);
    auto table = n->addComponent<BVVSlotPayTableThreePages>();
    auto panel = n->addChild("Panel");
    Kit::fill(panel, Style::padding, Style::padding, Style::padding, Style::padding);
    Kit::backdrop(panel, Style::surface);
    // The strip kept free under each page: the button height plus one gap below and one above.
    const float band = Style::touchMin + Style::gap * 2.0f;
    auto page = [&](const std::string& name) {
        auto p = panel->addChild(name);
        Kit::fill(p, 0.0f, band, 0.0f, 0.0f);
        return p;
    };

    // Page one: the rule over the symbols' cells, each its picture, its counts and its pays.
    auto page1 = page("Page1");
    const float line = Style::textBody + Style::gap / 2.0f;
    auto rule = page1->addChild("Rule");
    Kit::topBand(rule, line, Style::gap, Style::padding);
    table->m_txtRule = Kit::label(rule, Style::textSmall);
    auto cells = page1->addChild("Symbols");
    // The top inset is the gap above the rule, the rule's own line and a gap below it, so the
    // cells start clear of the heading.
    Kit::fill(cells, Style::gap, Style::gap, Style::gap, Style::gap * 2.0f + line);
    const int32_t symbols = static_cast<int32_t>(pictures.size());
    // Wider than tall: the cells stand in rows of five, so each keeps room for three lines.
    auto profile = Platform::BVPlatform::current();
    // Without a device profile or a positive height the layout falls back to three cells a row.
    const bool sideways = profile && profile->profile().heightPx > 0 &&
                          profile->profile().widthPx > profile->profile().heightPx;
    const int32_t perRow = sideways ? 5 : 3;
    // Division rounded up: 8 symbols give (8 + 4) / 5 = 2 rows sideways and (8 + 2) / 3 = 3 rows
    // upright.
    const int32_t rows = std::max(1, (symbols + perRow - 1) / perRow);
    // The two lists are indexed differently: counts by symbol id, with entry 0 left empty, and
    // pays by id - 1. Symbol 3 therefore has m_txtCounts[3] and m_txtPays[2].
    table->m_txtCounts.resize(static_cast<size_t>(symbols + 1));
    table->m_txtPays.resize(static_cast<size_t>(symbols));
    for (int32_t id = 1; id <= symbols; ++id) {
        auto cell = symbolCell(cells, id, perRow, rows);
        cell.picture->setSprite(pictures[static_cast<size_t>(id - 1)]);
        table->m_txtCounts[static_cast<size_t>(id)] = cell.counts;
        table->m_txtPays[static_cast<size_t>(id - 1)] = cell.pays;
    }
    table->m_page1 = page1;

    // Page two: the four rule texts; page three: the bonus.
    auto page2 = page("Page2");
    table->m_txt_p2t1 = textIn(page2, "Text1", 0.75f, 1.0f);
    table->m_txt_p2t2 = textIn(page2, "Text2", 0.5f, 0.75f);
    table->m_txt_p2t3 = textIn(page2, "Text3", 0.25f, 0.5f);
    table->m_txt_p2t4 = textIn(page2, "Text4", 0.0f, 0.25f);
    table->m_page2 = page2;
    auto page3 = page("Page3");
    table->m_txtBonus = textIn(page3, "Bonus", 0.0f, 1.0f);
    table->m_page3 = page3;

    pageButton(panel, "Prev", {0.0f, 0.0f}, Style::gap, 96.0f);
    // One button width and one gap further right than Prev; a change of Prev's width must be
    // repeated in this offset.
    pageButton(panel, "Next", {0.0f, 0.0f}, Style::gap * 2.0f + 96.0f, 96.0f);
    pageButton(panel, "Close", {1.0f, 0.0f}, -Style::gap, 96.0f);
    table->m_btnPrev = panel->find("Prev")->component<Game::Slots::BVGameButton>();
    table->m_btnNext = panel->find("Next")->component<Game::Slots::BVGameButton>();
    // The buttons live under the table's own node, so a strong pointer in their click handlers
    // would let the table keep itself alive.
    std::weak_ptr<BVVSlotPayTableThreePages> weak = table;
    auto turn = [&](const BVWSlotButton& b, void (BVVSlotPayTableThreePages::*fn)()) {
        if (b && b->m_btn)
            b->m_btn->onClick.add([weak, fn] {
                if (auto t = weak.lock(); t && !t->isRetire())
                    ((*t).*fn)();
            });
    };
    turn(table->m_btnPrev, &BVVSlotPayTableThreePages::onPrev);
    turn(table->m_btnNext, &BVVSlotPayTableThreePages::onNext);
    return table;
}

void BVVSlotPayTableThreePages::onCreate()
{
    BVVSlotPayTableOf::onCreate();
    if (m_txtRule)
        m_txtRule->setText(localizable("slots.paytable_text", "Three or more alike on a line from the left pay."));
    auto n = node();
    // A button or label that is not found is skipped without a message, so a renamed node shows up
    // only as a blank caption.
    auto caption = [&](const char* button, const std::string& text) {
        if (auto b = n ? n->find(std::string("Panel/") + button) : nullptr)
            if (auto l = b->componentInChildren<Platform::BVLabel>(true))
                l->setText(text);
    };
    caption("Prev", localizable("slots.paytable_prev", "Back"));
    caption("Next", localizable("slots.paytable_next", "Next"));
    caption("Close", localizable("slots.paytable_close", "Close"));
}

} // namespace BV::Slot::Slots
