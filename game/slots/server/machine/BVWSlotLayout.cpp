// The server-family machine drawn with the project's kit: the name, the balance, five reels of
// three rows with the kit's symbol pictures, the bet and line steps, Leave, the maximal bet and
// autoplay, and Spin and Stop taking turns in one place. The controls call the controller the
// way a machine's own asset would.

#include "game/slots/kit/BVSlotBetRows.h"
#include "game/slots/kit/views/BVSlotPresentTemplate.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/server/machine/BVVSlotAnims.h"
#include "game/slots/server/machine/BVVSlotPayTableServer.h"
#include "game/slots/server/machine/BVVSlotPopupServer.h"
#include "game/slots/server/machine/BVVSlotReel.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"

#include <functional>

namespace BV::Slot::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

constexpr int32_t kReels = 5;
constexpr int32_t kRows = 3;
constexpr int32_t kSymbols = 9; // the kit's pictures "slot_symbol_1" ... "slot_symbol_9"
constexpr float kPitch = 110.0f;
// The cell animators' states reach this symbol id.
constexpr int32_t kCellSymbols = 16;

using Bind = std::function<void(BVWSlot&)>;

// Calls `fn` on the machine when the button is clicked, while the machine lives.
void onClick(const std::shared_ptr<Platform::BVButton>& b, const std::weak_ptr<BVWSlot>& machine, Bind fn)
{
    if (b)
        b->onClick.add([machine, fn = std::move(fn)] {
            if (auto m = machine.lock(); m && !m->isRetire())
                fn(*m);
        });
}

// A kit button with its caption under the machines' button decoration. The decoration whitens
// its image when enabling, which would wash out the kit's tint: it is given an image of its own
// outside the scene, and the kit's disabled picture shows the state.
BVWSlot::Button button(const Platform::BVNodePtr& parent, const std::string& name, float width,
                       Kit::ButtonKind kind = Kit::ButtonKind::Secondary)
{
    auto n = parent->addChild(name);
    Kit::prefer(n, width, Style::touchMin);
    auto kit = Kit::button(n, kind);
    auto label = n->addChild("Label");
    Kit::fill(label);
    Kit::label(label, Style::textBody);
    auto b = n->addComponent<Game::Slots::BVGameButton>();
    b->m_btn = kit;
    b->m_image = std::make_shared<Platform::BVImageGraphic>();
    b->setTint(false);
    return b;
}

BVWSlot::Label caption(const Platform::BVNodePtr& parent, const std::string& name, float width)
{
    auto n = parent->addChild(name);
    Kit::prefer(n, width, Style::touchMin);
    return Kit::label(n, Style::textBody);
}

// The free-game panel in the title's place, the autoplay glow, the big win and the message box,
// drawn as on the script machines.
void presentViews(BVWSlot& machine, const Platform::BVNodePtr& content, const Platform::BVNodePtr& autoToggle)
{
    Game::Slots::BVSlotPresentTemplate::Kinds kinds;
    kinds.bigwin = [&machine](const Platform::BVNodePtr& n) {
        auto v = n->addComponent<BVVSlotBigwin>();
        machine.m_bigwin = v;
        return v;
    };
    kinds.freegame = [&machine](const Platform::BVNodePtr& n) {
        auto v = n->addComponent<BVVSlotFreegame>();
        machine.m_freegames = v;
        return v;
    };
    kinds.popup = [&machine](const Platform::BVNodePtr& n) {
        auto v = n->addComponent<BVVSlotPopup>();
        machine.m_popup = v;
        return v;
    };
    Game::Slots::BVSlotPresentTemplate::buildViews(content, autoToggle, kinds);
}

// The pay table over the whole machine, hidden until Pays opens it; its Close closes it again.
// The scrim covers the whole screen, the panel keeps clear of the bars.
void payTable(BVWSlot& machine, const Platform::BVNodePtr& safe, const std::weak_ptr<BVWSlot>& weak)
{
    auto n = safe->addChild("PayTable");
    Kit::fill(n);
    auto table = BVVSlotPayTableThreePages::build(n, machine.m_symbols);
    if (auto panel = n->find("Panel"))
        Kit::fill(panel, Style::padding, Style::barHeight + Style::gap, Style::padding, Style::barHeight + Style::gap);
    n->setActive(false);
    machine.m_paytable = table;
    if (auto close = n->find("Panel/Close"))
        onClick(close->component<Platform::BVButton>(), weak, [](BVWSlot& m) { m.infoHide(); });
}

// The reels of kRows cells each, over them the cell animators, then the pay lines and their caps.
void reelParts(BVWSlot& machine, const Platform::BVNodePtr& reels, const std::weak_ptr<BVWSlot>& weak,
               const std::shared_ptr<Platform::BVLabel>& txtInfo, const std::shared_ptr<Platform::BVLabel>& txtWin)
{
    for (int32_t k = 1; k <= kReels; ++k) {
        auto r = reels->addChild("Reel" + std::to_string(k));
        r->transform().setAnchors({static_cast<float>(k - 1) / kReels, 0.0f}, {static_cast<float>(k) / kReels, 1.0f});
        r->transform().setSizeDelta({-Style::gap, 0.0f});
        Kit::backdrop(r, Style::surfaceRaised);
        r->addComponent<Platform::BVRectMask>();
        auto reel = r->addComponent<BVVSlotReel>();
        reel->m_id = k;
        reel->m_fitRows = true;
        reel->m_slot = weak;
        for (int32_t row = 0; row < kRows; ++row) {
            auto cell = r->addChild("Row" + std::to_string(row + 1));
            cell->transform().setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
            cell->transform().setSizeDelta({-Style::gap, kPitch - Style::gap});
            cell->transform().setAnchoredPosition({0.0f, kPitch * static_cast<float>(1 - row)});
            auto image = cell->addComponent<Platform::BVImageGraphic>();
            image->setPreserveAspect(true);
            reel->m_slots.push_back(image);
        }
        machine.m_reels.push_back(reel);
    }
    // Over the reels: the cell animators, then the pay lines and their caps.
    auto anims = reels->addComponent<BVVSlotAnims>();
    anims->m_txtInfo = txtInfo;
    anims->m_txtWin = txtWin;
    anims->m_animators.resize(kReels * kRows);
    auto cells = reels->addChild("Cells");
    Kit::fill(cells);
    for (int32_t k = 1; k <= kReels; ++k)
        for (int32_t row = 0; row < kRows; ++row) {
            auto c = Game::Slots::BVVSlotAnimCell::build(cells, "Cell" + std::to_string(k) + std::to_string(row + 1),
                                                         kCellSymbols);
            c->transform().setAnchors(
                {static_cast<float>(k - 1) / kReels, static_cast<float>(kRows - 1 - row) / kRows},
                {static_cast<float>(k) / kReels, static_cast<float>(kRows - row) / kRows});
            c->transform().setSizeDelta({-Style::gap, -Style::gap});
            auto symbol = c->addChild("Symbol");
            symbol->setSiblingIndex(0);
            Kit::fill(symbol);
            auto picture = symbol->addComponent<Platform::BVImageGraphic>();
            picture->setPreserveAspect(true);
            picture->setRaycastTarget(false);
            // Window positions count from the bottom row: reel + reels x (row from the bottom).
            const int32_t p = k + kReels * (kRows - 1 - row);
            anims->m_animators[static_cast<size_t>(p - 1)] = c->component<Platform::BVAnimator>();
        }
    auto linesNode = reels->addChild("Lines");
    Kit::fill(linesNode);
    auto lines = linesNode->addComponent<Game::Slots::BVVSlotLines>();
    lines->m_capLeft = Game::Slots::BVSlotPresentTemplate::capTemplate(true);
    lines->m_capRight = Game::Slots::BVSlotPresentTemplate::capTemplate(false);
    machine.m_lines = lines;
}

// The controls' presses reach the machine while it lives.
void wireControls(BVWSlot& machine, const std::weak_ptr<BVWSlot>& weak, Game::Slots::BVSlotPressRelay& press,
                  Platform::BVNode& autoNode)
{
    auto btn = [](const BVWSlot::Button& b) { return b ? b->m_btn : nullptr; };
    onClick(btn(machine.m_btnSpin), weak, [](BVWSlot& m) { m.spin(); });
    onClick(btn(machine.m_btnStop), weak, [](BVWSlot& m) { m.stop(); });
    onClick(btn(machine.m_btnAuto), weak, [](BVWSlot& m) { m.autoStop(); });
    onClick(btn(machine.m_btnBetMinus), weak, [](BVWSlot& m) { m.onBetMinus(); });
    onClick(btn(machine.m_btnBetPlus), weak, [](BVWSlot& m) { m.onBetPlus(); });
    onClick(btn(machine.m_btnLinesMinus), weak, [](BVWSlot& m) { m.onLinesMinus(); });
    onClick(btn(machine.m_btnLinesPlus), weak, [](BVWSlot& m) { m.onLinesPlus(); });
    onClick(btn(machine.m_btnBetMax), weak, [](BVWSlot& m) { m.onBetMax(); });
    onClick(btn(machine.m_btnLeave), weak, [](BVWSlot& m) { m.exit(); });
    onClick(btn(machine.m_btnInfo), weak, [](BVWSlot& m) { m.info(); });
    onClick(btn(machine.m_btnGamble), weak, [](BVWSlot& m) { m.gamble(); });
    press.onDown.add([weak] {
        if (auto m = weak.lock())
            m->onSpinPointerDown();
    });
    press.onUp.add([weak] {
        if (auto m = weak.lock())
            m->onSpinPointerUp();
    });
    if (auto toggle = autoNode.component<Platform::BVToggle>())
        toggle->onValueChanged.add([weak](bool) {
            if (auto m = weak.lock(); m && !m->isRetire())
                m->autoplay();
        });
}

Platform::BVNodePtr buildMachine()
{
    auto n = Platform::BVNode::make(BVWSlot::templateName);
    Kit::fill(n);
    Kit::backdrop(n, Style::background);
    auto machine = n->addComponent<BVWSlot>();
    std::weak_ptr<BVWSlot> weak = machine;
    machine->m_state = n->addComponent<Game::Slots::BVVSlotState>();
    // The desk plays the shipped machine sounds through sources of the host's audio.
    auto sounds = n->addChild("Sounds")->addComponent<BVVSlotSounds>();
    sounds->source = Platform::makeAudioSource();
    sounds->sourceDoubleLoop = Platform::makeAudioSource();
    sounds->sourceFade = Platform::makeAudioSource();
    sounds->m_shippedClips = true;
    machine->m_sounds = sounds;
    n->addComponent<Views::BVVSafeArea>();
    auto safe = n->addChild("SafeArea");
    Kit::fill(safe);
    // The game window's bars stay over the machine's top and bottom edges.
    auto content = safe->addChild("Content");
    Kit::fill(content, 0.0f, Style::barHeight, 0.0f, Style::barHeight);

    auto title = content->addChild("Title");
    Kit::topBand(title, Style::textTitle * 2.0f, Style::padding, Style::padding);
    machine->m_title = Kit::label(title, Style::textTitle);

    // The balance on the left, the win on the right, the info line under them.
    auto texts = content->addChild("Texts");
    Kit::topBand(texts, Style::touchMin, Style::padding + Style::textTitle * 2.0f, Style::padding);
    auto half = [&](const std::string& name, float from, float to) {
        auto h = texts->addChild(name);
        h->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        h->transform().setSizeDelta({0.0f, 0.0f});
        return h;
    };
    machine->m_txtBalance = Kit::label(half("Balance", 0.0f, 0.5f), Style::textTitle);
    auto txtWin = Kit::label(half("Win", 0.5f, 1.0f), Style::textTitle, Style::gold);
    auto info = content->addChild("Info");
    const float infoHigh = Style::textBody * 1.8f;
    Kit::topBand(info, infoHigh, Style::padding + Style::textTitle * 2.0f + Style::touchMin, Style::padding);
    auto txtInfo = Kit::label(info, Style::textBody, Style::textMuted);

    for (int32_t k = 1; k <= kSymbols; ++k)
        machine->m_symbols.push_back(Kit::sprite("slot_symbol_" + std::to_string(k)));

    // Between the balance above and the three bands of controls (and the bet titles) below; on
    // a screen held sideways the controls stand in a column at the right instead, so the reels
    // keep their height.
    const float band = Style::touchMin + Style::gap;
    const float titles = Style::textSmall * 1.5f;
    const float small = 4.0f;
    const float betsWide = Style::touchMin * 4 + 44.0f * 2 + 64.0f + small * 6;
    const float top = Style::padding + Style::textTitle * 2.0f + Style::touchMin + infoHigh + Style::gap;
    // The line caps stand in a column at each side of the reels.
    const float side = Style::padding + Game::Slots::BVSlotPresentTemplate::capSide;
    const auto platform = Platform::BVPlatform::current();
    const bool sideways = platform && platform->profile().heightPx > 0 &&
                          platform->profile().widthPx >= 1.5f * static_cast<float>(platform->profile().heightPx);
    Platform::BVNodePtr below = content;
    auto reels = content->addChild("Reels");
    if (sideways) {
        const float sideWide = betsWide + Style::padding * 2.0f;
        below = content->addChild("Side");
        below->transform().setAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
        below->transform().setPivot({1.0f, 0.5f});
        below->transform().setSizeDelta({sideWide, -top});
        below->transform().setAnchoredPosition({0.0f, -top / 2.0f});
        Kit::fill(reels, side, Style::padding, sideWide + Game::Slots::BVSlotPresentTemplate::capSide, top);
    } else {
        Kit::fill(reels, side, Style::padding + band * 3.0f + titles, side, top);
    }
    reelParts(*machine, reels, weak, txtInfo, txtWin);

    // Bet per line and total bet, lines; then Leave, the maximal bet and autoplay; then spin.
    auto bets = below->addChild("Bets");
    Kit::place(bets, {0.5f, 0.0f}, {betsWide, Style::touchMin}, {0.0f, Style::padding + band * 2.0f});
    // "Bet" over the bet steps and the total, "Lines" over the line steps.
    auto betTitles = below->addChild("BetTitles");
    Kit::place(betTitles, {0.5f, 0.0f}, {betsWide, titles}, {0.0f, Style::padding + band * 2.0f + Style::touchMin});
    const float split = (Style::touchMin * 2 + 44.0f + 64.0f + small * 3.5f) / betsWide;
    auto titleOver = [&](const std::string& name, float from, float to) {
        auto t = betTitles->addChild(name);
        t->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        t->transform().setSizeDelta({0.0f, 0.0f});
        return Kit::label(t, Style::textSmall, Style::textMuted);
    };
    machine->m_txtLevelBet = titleOver("BetTitle", 0.0f, split);
    machine->m_txtVariantBet = titleOver("LinesTitle", split, 1.0f);
    auto makeButton = [](const Platform::BVNodePtr& parent, const std::string& name, float width) {
        return button(parent, name, width);
    };
    Game::Slots::slotBetRow(*machine, bets, small, makeButton, caption);
    auto autoNode = Game::Slots::slotControlRow(*machine, below, band, makeButton, [&](const Platform::BVNodePtr& a) {
        a->addComponent<Platform::BVToggle>();
        machine->m_toggleAutospin = a->addComponent<Game::Slots::BVGameToggle>();
    });

    // Spin and Stop take turns in one place; the autoplay stop stands at the side.
    auto spinBand = below->addChild("SpinBand");
    Kit::bottomBand(spinBand, Style::touchMin, Style::padding, Style::padding);
    auto atSpin = [&](const std::string& name, bool side, Kit::ButtonKind kind) {
        auto b = button(spinBand, name, 0.0f, kind);
        Kit::place(b->node(), {side ? 0.0f : 0.5f, 0.5f}, {side ? 104.0f : 160.0f, Style::touchMin});
        return b;
    };
    machine->m_btnSpin = atSpin("Spin", false, Kit::ButtonKind::Primary);
    auto press = machine->m_btnSpin->node()->addComponent<Game::Slots::BVSlotPressRelay>();
    machine->m_btnStop = atSpin("Stop", false, Kit::ButtonKind::Danger);
    machine->m_btnAuto = atSpin("AutoStop", true, Kit::ButtonKind::Secondary);
    machine->m_btnAuto->setActive(false);
    // The gamble after a win, at the other side.
    machine->m_btnGamble = button(spinBand, "Gamble", 0.0f, Kit::ButtonKind::Secondary);
    Kit::place(machine->m_btnGamble->node(), {1.0f, 0.5f}, {80.0f, Style::touchMin});

    presentViews(*machine, content, autoNode);
    payTable(*machine, safe, weak);

    wireControls(*machine, weak, *press, *autoNode);
    if (const auto& games = BVWSlot::gamesBuild())
        games(safe);
    // The match-3 bonus and gamble window, when its library is installed.
    if (const auto& match3 = BVWSlot::match3Builder())
        match3(n, *machine);
    return n;
}

} // namespace

std::function<void(const Platform::BVNodePtr& over)>& BVWSlot::gamesBuild()
{
    static std::function<void(const Platform::BVNodePtr& over)> build;
    return build;
}

Platform::BVTemplatePtr BVWSlot::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildMachine);
}

} // namespace BV::Slot::Slots
