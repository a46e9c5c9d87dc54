#include "game/slots/script/BVWSlot.h"

#include <algorithm>
#include <tuple>

#include "common/http/BVHttpData.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotBetRows.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVSlotPresentTemplate.h"
#include "game/slots/kit/BVSlotWinPlan.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/kit/views/BVVSlotAutoplayAnim.h"
#include "game/slots/kit/views/BVVSlotBigWin.h"
#include "game/slots/kit/views/BVVSlotFreeGames.h"
#include "game/slots/kit/views/BVVSlotHero.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/views/BVVSlotPopup.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/bonus/BVVSlotBonusBase.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "game/slots/bonus/BVVSlotBonusBoxes.h"
#include "game/slots/bonus/BVVSlotBonusBoxesMine.h"
#include "game/slots/bonus/BVVSlotBonusJackpotReels.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"
#include "game/slots/bonus/BVVSlotGambleDice.h"
#include "game/slots/bonus/triplets/BVWTriplets.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/script/BVVSlotLevels.h"
#include "game/slots/kit/views/BVVSlotPayTable.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "session/BVSession.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVTimed.h"

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

// A button with its caption, in a row.
std::shared_ptr<Platform::BVButton> button(const Platform::BVNodePtr& parent, const std::string& name, float width,
                                           Kit::ButtonKind kind = Kit::ButtonKind::Secondary)
{
    auto n = parent->addChild(name);
    Kit::prefer(n, width, Style::touchMin);
    auto b = Kit::button(n, kind);
    auto label = n->addChild("Label");
    Kit::fill(label);
    Kit::label(label, Style::textBody);
    return b;
}

std::shared_ptr<Platform::BVLabel> caption(const Platform::BVNodePtr& parent, const std::string& name, float width)
{
    auto n = parent->addChild(name);
    Kit::prefer(n, width, Style::touchMin);
    return Kit::label(n, Style::textBody);
}

constexpr float kRow = 110.0f;
// The captions' band over the bet row.
constexpr float kBetTitles = Style::textSmall * 1.5f;
// Symbol ids a cell animator has states for.
constexpr int32_t kCellSymbols = 20;
constexpr float kReelWidth = 120.0f;
// The jackpots' and levels' band under the notice.
constexpr float kJackpotBand = 28.0f;

// The column beside the reels that takes the controls' bands on a sideways screen.
constexpr float kSideColumn = 392.0f;

// Places the jackpots, the level row, the title, the balance and the last win, the reels and
// the controls' bands, for the content's shape, whenever that shape turns.
class BVSlotJackpotPlace : public Platform::BVComponent {
public:
    BVSlotJackpotPlace() : BVComponent("BVSlotJackpotPlace") {}
    Platform::BVNodePtr lite, levels, mega, balance, win, reels;
    // The title and the free-game panel in its place.
    std::vector<Platform::BVNodePtr> titles;
    // The bets, the controls and the spin band: under the reels upright, beside them sideways.
    std::vector<Platform::BVNodePtr> bands;

    void sceneLateUpdate() override
    {
        auto n = node();
        if (!n)
            return;
        const auto r = n->localRect();
        const int32_t shape = r.width > r.height ? 1 : 0;
        if (shape == m_shape || !lite || !levels || !mega)
            return;
        m_shape = shape;
        const float titleOffset = Style::padding, titleHeight = Style::textTitle * 2.0f;
        const float textsOffset = titleOffset + titleHeight, below = textsOffset + Style::touchMin * 2.0f;
        // A part of the band from `from` to `to` of its width, `offset` under the content's top.
        auto at = [](const Platform::BVNodePtr& part, float from, float to, float offset, float height) {
            auto& t = part->transform();
            t.setAnchors({from, 1.0f}, {to, 1.0f});
            t.setPivot({0.5f, 1.0f});
            t.setSizeDelta({-Style::gap, height});
            t.setAnchoredPosition({0.0f, -offset});
        };
        auto across = [](const Platform::BVNodePtr& part, float from, float to) {
            if (!part)
                return;
            part->transform().setAnchors({from, 0.0f}, {to, 1.0f});
            part->transform().setSizeDelta({0.0f, 0.0f});
        };
        if (shape == 1) {
            const float mid = (titleHeight - kJackpotBand) / 2.0f;
            at(lite, 0.0f, 0.28f, titleOffset + mid, kJackpotBand);
            at(mega, 0.72f, 1.0f, titleOffset + mid, kJackpotBand);
            at(levels, 0.4f, 0.6f, textsOffset + (Style::touchMin - kJackpotBand) / 2.0f, kJackpotBand);
            for (const auto& title : titles) {
                Kit::topBand(title, titleHeight, titleOffset, Style::padding);
                title->transform().setAnchors({0.28f, 1.0f}, {0.72f, 1.0f});
            }
            across(balance, 0.0f, 0.4f);
            across(win, 0.6f, 1.0f);
        } else {
            at(lite, 0.0f, 0.36f, below, kJackpotBand);
            at(levels, 0.36f, 0.64f, below, kJackpotBand);
            at(mega, 0.64f, 1.0f, below, kJackpotBand);
            for (const auto& title : titles)
                Kit::topBand(title, titleHeight, titleOffset, Style::padding);
            across(balance, 0.0f, 0.5f);
            across(win, 0.5f, 1.0f);
        }
        // Sideways the height is short: the bands go to a column on the right and the reels
        // keep the whole height under the texts.
        const float side = Style::padding + BVSlotPresentTemplate::capSide;
        const float bandsHeight = Style::padding + (Style::touchMin + Style::gap) * 3.0f + kBetTitles;
        if (m_upright.empty())
            for (const auto& b : bands)
                m_upright.push_back(b ? Saved::of(b->transform()) : Saved{});
        for (size_t i = 0; i < bands.size(); ++i) {
            if (!bands[i])
                continue;
            auto& t = bands[i]->transform();
            if (shape == 0) {
                m_upright[i].to(t);
                continue;
            }
            const float y = m_upright[i].anchoredPosition.y;
            t.setAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
            t.setPivot({0.5f, 0.0f});
            t.setSizeDelta({std::min(m_upright[i].width(), kSideColumn), m_upright[i].sizeDelta.y});
            t.setAnchoredPosition({-(Style::padding + kSideColumn / 2.0f), y});
        }
        if (reels) {
            reels->transform().setOffsetMin({side, shape == 1 ? Style::padding : bandsHeight});
            reels->transform().setOffsetMax({-(shape == 1 ? side + kSideColumn : side),
                                             -(shape == 1 ? below : below + kJackpotBand + Style::gap)});
        }
    }

private:
    // A band's upright place.
    struct Saved {
        Platform::BVVector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        static Saved of(const Platform::BVRectTransform& t)
        {
            return {t.anchorMin(), t.anchorMax(), t.pivot(), t.sizeDelta(), t.anchoredPosition()};
        }
        void to(Platform::BVRectTransform& t) const
        {
            t.setAnchors(anchorMin, anchorMax);
            t.setPivot(pivot);
            t.setSizeDelta(sizeDelta);
            t.setAnchoredPosition(anchoredPosition);
        }
        // Its width when it has one of its own; the column's when it spans its parent.
        float width() const { return anchorMin.x == anchorMax.x ? sizeDelta.x : kSideColumn; }
    };
    std::vector<Saved> m_upright;
    int32_t m_shape = -1;
};

// Balance on the left, the last win on the right, a notice under them; gives the band of the two.
Platform::BVNodePtr buildTexts(BVWSlot& machine, const Platform::BVNodePtr& content)
{
    auto top = content->addChild("Texts");
    Kit::topBand(top, Style::touchMin, Style::padding + Style::textTitle * 2.0f, Style::padding);
    auto half = [&](const std::string& name, float from, float to) {
        auto h = top->addChild(name);
        h->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        h->transform().setSizeDelta({0.0f, 0.0f});
        return h;
    };
    auto balance = half("Balance", 0.0f, 0.5f);
    machine.m_txtBalance = Kit::label(balance, Style::textTitle);
    balance->addComponent<Views::BVVObject>();
    machine.m_txtWin = Kit::label(half("Win", 0.5f, 1.0f), Style::textTitle);
    // Behind the notice while free games run.
    {
        auto back = content->addChild("InfoBack");
        Kit::topBand(back, Style::touchMin, Style::padding + Style::textTitle * 2.0f + Style::touchMin, Style::padding);
        Kit::image(back, Style::Sprite::panel, Style::bar)->setRaycastTarget(false);
        back->setActive(false);
        machine.m_infoBack = back;
    }
    auto info = content->addChild("Info");
    Kit::topBand(info, Style::touchMin, Style::padding + Style::textTitle * 2.0f + Style::touchMin, Style::padding);
    machine.m_txtInfo = Kit::label(info, Style::textBody, Style::textMuted);
    return top;
}

// The lite jackpot, the level row and the mega jackpot: upright in a band under the notice,
// sideways (where the reels have no height to spare) beside the title and the balance.
std::shared_ptr<BVSlotJackpotPlace> buildJackpots(const Platform::BVNodePtr& content, const Platform::BVNodePtr& texts)
{
    auto place = content->addComponent<BVSlotJackpotPlace>();
    {
        auto band = content->addChild("Jackpots");
        Kit::fill(band, Style::padding, 0.0f, Style::padding, 0.0f);
        place->lite = BVVSlotJackpotField::build(band, "JackpotLite", "lite");
        place->levels = BVVSlotLevels::build(band, "Levels");
        place->mega = BVVSlotJackpotField::build(band, "JackpotMega", "mega");
    }
    place->balance = texts->find("Balance");
    place->win = texts->find("Win");
    return place;
}

// Five reels of three rows across the width.
Platform::BVNodePtr buildReels(BVWSlot& machine, const Platform::BVNodePtr& content)
{
    const float aboveJackpots = Style::padding + Style::textTitle * 2.0f + Style::touchMin * 2.0f;
    auto reels = content->addChild("Reels");
    // Between the texts above and the three bands of controls below; the rows take a third
    // of its height each when the machine starts.
    Kit::fill(reels, Style::padding + BVSlotPresentTemplate::capSide,
              Style::padding + (Style::touchMin + Style::gap) * 3.0f + kBetTitles, Style::padding + BVSlotPresentTemplate::capSide,
              aboveJackpots + kJackpotBand + Style::gap);
    for (int32_t k = 1; k <= 5; ++k) {
        auto r = reels->addChild("Reel" + std::to_string(k));
        r->transform().setAnchors({static_cast<float>(k - 1) / 5.0f, 0.0f}, {static_cast<float>(k) / 5.0f, 1.0f});
        r->transform().setSizeDelta({-Style::gap, 0.0f});
        r->addComponent<Platform::BVRectMask>();
        auto reel = r->addComponent<BVVSlotReel>();
        reel->m_id = k;
        for (int32_t row = 0; row < 3; ++row) {
            auto cell = r->addChild("Row" + std::to_string(row + 1));
            cell->transform().setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
            cell->transform().setSizeDelta({0.0f, kRow - Style::gap});
            cell->transform().setAnchoredPosition({0.0f, kRow * static_cast<float>(1 - row)});
            Kit::backdrop(cell, Style::surfaceRaised);
            BVVSlotReel::addPicture(cell);
            auto label = cell->addChild("Label");
            Kit::fill(label);
            Kit::label(label, Style::textBody);
            reel->m_slots.push_back(cell);
        }
        machine.m_reels.push_back(reel);
    }
    return reels;
}

// Over the reels: the cell animators under the pay lines, the double symbols' animators and the
// free-game frame.
void buildReelOverlays(BVWSlot& machine, const Platform::BVNodePtr& reels)
{
    {
        auto cells = reels->addChild("Cells");
        Kit::fill(cells);
        for (int32_t k = 1; k <= 5; ++k)
            for (int32_t row = 0; row < 3; ++row) {
                auto c = BVVSlotAnimCell::build(cells, "Cell" + std::to_string(k) + std::to_string(row + 1),
                                                kCellSymbols);
                c->transform().setAnchors({static_cast<float>(k - 1) / 5.0f, static_cast<float>(2 - row) / 3.0f},
                                          {static_cast<float>(k) / 5.0f, static_cast<float>(3 - row) / 3.0f});
                c->transform().setSizeDelta({-Style::gap, -Style::gap});
            }
        BVVSlotAnimCell::buildLightning(cells, "Lightning");
    }
    // A double symbol's animator over each pair of rows, named after the reel and the upper row.
    {
        auto doubles = reels->addChild("Doubles");
        Kit::fill(doubles);
        for (int32_t k = 1; k <= 5; ++k)
            for (int32_t row = 0; row < 2; ++row) {
                auto c = BVVSlotAnimCell::build(doubles, "Double" + std::to_string(k) + std::to_string(row + 1),
                                                kCellSymbols);
                c->transform().setAnchors({static_cast<float>(k - 1) / 5.0f, static_cast<float>(1 - row) / 3.0f},
                                          {static_cast<float>(k) / 5.0f, static_cast<float>(3 - row) / 3.0f});
                c->transform().setSizeDelta({-Style::gap, -Style::gap});
                // Two rows tall, a pulse's growth would reach over the texts above the reels.
                if (auto pulse = c->component<BVVSlotCellPulse>())
                    c->removeComponent(pulse);
            }
    }
    // The frame round the reels while free games run.
    auto border = reels->addChild("FreeGameFrame");
    Kit::fill(border, -Style::gap, -Style::gap, -Style::gap, -Style::gap);
    Kit::image(border, "slot_freegame_frame", Style::gold)->setRaycastTarget(false);
    border->setActive(false);
    machine.m_freespinBorder = border;
}

// Bets and lines; then leave, pays, maximal bet and autoplay; then spin and stop. Gives the
// autoplay indicator's node.
Platform::BVNodePtr buildControls(BVWSlot& machine, const Platform::BVNodePtr& content)
{
    const float band = Style::touchMin + Style::gap;
    const float small = 4.0f;
    const float betsWide = Style::touchMin * 4 + 44.0f * 2 + 64.0f + small * 6;
    auto bets = content->addChild("Bets");
    Kit::place(bets, {0.5f, 0.0f}, {betsWide, Style::touchMin}, {0.0f, Style::padding + band * 2.0f});
    // "Bet" over the bet steps and the total, "Lines" over the line steps: the figures say what
    // they count.
    auto betTitles = content->addChild("BetTitles");
    Kit::place(betTitles, {0.5f, 0.0f}, {betsWide, kBetTitles}, {0.0f, Style::padding + band * 2.0f + Style::touchMin});
    const float split = (Style::touchMin * 2 + 44.0f + 64.0f + small * 3.5f) / betsWide;
    for (const auto& [name, from, to] : {std::tuple{"BetTitle", 0.0f, split}, std::tuple{"LinesTitle", split, 1.0f}}) {
        auto t = betTitles->addChild(name);
        t->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        t->transform().setSizeDelta({0.0f, 0.0f});
        Kit::label(t, Style::textSmall, Style::textMuted);
    }
    auto makeButton = [](const Platform::BVNodePtr& parent, const std::string& name, float width) {
        return button(parent, name, width);
    };
    slotBetRow(machine, bets, small, makeButton, caption);
    auto autoNode = slotControlRow(machine, content, band, makeButton, [&](const Platform::BVNodePtr& a) {
        machine.m_toggleAutospin = a->addComponent<Platform::BVToggle>();
    });

    // Spin and Stop take turns in one place; the autoplay indicator stands beside them.
    auto spinBand = content->addChild("SpinBand");
    Kit::bottomBand(spinBand, Style::touchMin, Style::padding, Style::padding);
    auto atCentre = [&](const std::string& name, float x, Kit::ButtonKind kind) {
        auto n = spinBand->addChild(name);
        const bool side = x < 0.0f;
        Kit::place(n, {side ? 0.0f : 0.5f, 0.5f}, {side ? 104.0f : 160.0f, Style::touchMin});
        auto b = Kit::button(n, kind);
        auto label = n->addChild("Label");
        Kit::fill(label);
        Kit::label(label, Style::textBody);
        return b;
    };
    machine.m_btnSpin = atCentre("Spin", 0.0f, Kit::ButtonKind::Primary);
    machine.m_spinPress = machine.m_btnSpin->node()->addComponent<BVSlotPressRelay>();
    machine.m_btnStop = atCentre("Stop", 0.0f, Kit::ButtonKind::Danger);
    machine.m_btnAuto = atCentre("AutoStop", -1.0f, Kit::ButtonKind::Secondary);
    // The double-up offer after a win, on the other side of Spin.
    auto g = spinBand->addChild("Gamble");
    Kit::place(g, {1.0f, 0.5f}, {104.0f, Style::touchMin});
    machine.m_btnGamble = Kit::button(g, Kit::ButtonKind::Secondary);
    auto label = g->addChild("Label");
    Kit::fill(label);
    Kit::label(label, Style::textBody);
    return autoNode;
}

// The pay table opens over the whole machine; its close button is the pay button's toggle too.
// The scrim covers the whole screen, the panel keeps clear of the bars.
void buildPayTable(BVWSlot& machine, const Platform::BVNodePtr& safe)
{
    auto paytable = safe->addChild("PayTable");
    Kit::fill(paytable);
    BVVSlotPayTable::build(paytable, 9);
    if (auto panel = paytable->find("Panel"))
        Kit::fill(panel, Style::padding, Style::barHeight + Style::gap, Style::padding, Style::barHeight + Style::gap);
    if (auto close = paytable->find("Panel/Close"))
        machine.m_btnPayTableClose = close->component<Platform::BVButton>();
    paytable->setActive(false);
    machine.m_paytable = paytable;
}

// The bonus games over the whole machine, hidden until one is announced.
void buildBonuses(const Platform::BVNodePtr& safe)
{
    BVVSlotBonusWheel::build(safe);
    BVVSlotBonusBoxes::build(safe);
    BVVSlotBonusBoxesMine::build(safe);
    BVVSlotBonusJackpotReels::build(safe);
    BVVSlotGambleDice::build(safe);
    BVVSlotBonusWheelJackpot::build(safe);
    BVVSlotBonusWheelJackpotRoridu::build(safe);
    Triplets::BVWTriplets::build(safe);
    BVVSlotBonusBlackjack::build(safe);
}

Platform::BVNodePtr buildMachine(const std::function<std::shared_ptr<BVWSlot>(Platform::BVNode&)>& make)
{
    auto n = Platform::BVNode::make(BVWSlot::templateName);
    Kit::fill(n);
    Kit::backdrop(n, Style::background);
    auto machine = make ? make(*n) : nullptr;
    if (!machine)
        machine = n->addComponent<BVWSlot>();
    machine->m_state = n->addComponent<BVVSlotState>();
    machine->m_timed = n->addComponent<Views::BVVTimed>("BVWSlotTimed");
    auto content = BVWSlotBase::buildScreenFrame(*n, &machine->m_title);
    // The pay table and the bonus games cover the whole safe area, the bars included.
    auto safe = content->parent();

    auto texts = buildTexts(*machine, content);
    auto place = buildJackpots(content, texts);
    auto reels = buildReels(*machine, content);
    place->reels = reels;
    buildReelOverlays(*machine, reels);
    auto autoNode = buildControls(*machine, content);
    buildPayTable(*machine, safe);
    BVSlotPresentTemplate::build(*machine, content, reels, autoNode);
    for (const char* name : {"Title", "FreeGames"})
        if (auto t = content->find(name))
            place->titles.push_back(t);
    for (const char* name : {"Bets", "BetTitles", "Controls", "SpinBand"})
        place->bands.push_back(content->find(name));
    buildBonuses(safe);
    return n;
}

} // namespace

Platform::BVNodePtr BVWSlot::buildScreen(const std::function<std::shared_ptr<BVWSlot>(Platform::BVNode&)>& make)
{
    return buildMachine(make);
}

Platform::BVTemplatePtr BVWSlot::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] { return buildScreen({}); });
}

} // namespace BV::Game::Slots
