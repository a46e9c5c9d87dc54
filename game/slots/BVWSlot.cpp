/*
 * Builds the slot machine's screen and runs its game cycle between the model, the reels and the
 * views. initTemplate makes the model and binds events and controls, onCreate writes the first
 * state and creates the views, and onRetire takes them down. A spin goes from spin() through the
 * reels' stops and onSpinStop to presentWin, whose planned steps lead to the passive display; from
 * there onAnimPassive starts the next free game or autoplay spin. Named timers on m_timed carry
 * the pauses, so a new spin or a bonus must cancel those of the last presentation.
 */
#include "game/slots/BVWSlot.h"
#include "game/slots/BVWSlotElixir.h"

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
#include "game/slots/BVES.h"
#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVMSlotUtil.h"
#include "game/slots/BVSlotBetRows.h"
#include "game/slots/BVSlotValue.h"
#include "game/slots/BVSlotPresentTemplate.h"
#include "game/slots/BVSlotWinPlan.h"
#include "game/slots/BVSlotWidgets.h"
#include "game/slots/BVVSlotAnimCell.h"
#include "game/slots/BVVSlotAutoplayAnim.h"
#include "game/slots/BVVSlotBigWin.h"
#include "game/slots/BVVSlotFreeGames.h"
#include "game/slots/BVVSlotHero.h"
#include "game/slots/BVVSlotPayLines.h"
#include "game/slots/BVVSlotPopup.h"
#include "game/slots/BVVSlotReel.h"
#include "game/slots/BVVSlotState.h"
#include "game/slots/bonus/BVVSlotBonusBase.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "game/slots/bonus/BVVSlotBonusBoxes.h"
#include "game/slots/bonus/BVVSlotBonusBoxesMine.h"
#include "game/slots/bonus/BVVSlotBonusJackpotReels.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"
#include "game/slots/bonus/BVVSlotGambleDice.h"
#include "game/slots/triplets/BVWTriplets.h"
#include "game/slots/BVVSlotJackpot.h"
#include "game/slots/BVVSlotLevels.h"
#include "game/slots/BVVSlotPayTable.h"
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

struct BVSlotFlags {
    bool autoplay = false;
    bool bot = false;
};

// Both flags live in the current runtime and not in a machine, so autoplay set on one machine
// would still be on at the next; initTemplate clears it. The returned reference holds only while
// the runtime keeps the object.
BVSlotFlags& flags()
{
    return *Common::BVRuntime::current().slotOr<BVSlotFlags>([] { return std::make_shared<BVSlotFlags>(); });
}

// Null when no adapter services are set or the session behind them has gone, so callers check it
// before use.
std::shared_ptr<Modules::BVSession> session()
{
    auto services = BVAdapterServices::current();
    return services ? services->session.lock() : nullptr;
}

// Takes the whole control off the screen or puts it back, while enableControl below leaves it in
// view and only stops it from taking input. Both accept a missing control, so a template may leave
// buttons out.
void showControl(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (b && b->node())
        b->node()->setActive(on);
}

void enableControl(const std::shared_ptr<Platform::BVSelectable>& b, bool on)
{
    if (b)
        b->setInteractable(on);
}

void setLabel(const std::shared_ptr<Platform::BVLabel>& l, const std::string& t)
{
    if (l)
        l->setText(t);
}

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
// Symbol ids a cell animator has states for.
constexpr int32_t kCellSymbols = 20;
constexpr float kReelWidth = 120.0f;
// The jackpots' and levels' band under the notice.
constexpr float kJackpotBand = 28.0f;

// Places the jackpots, the level row, the title, the balance and the last win, and the reels'
// top, for the content's shape, whenever that shape turns.
class BVSlotJackpotPlace : public Platform::BVComponent {
public:
    BVSlotJackpotPlace() : BVComponent("BVSlotJackpotPlace") {}
    Platform::BVNodePtr lite, levels, mega, balance, win, reels;
    // The title and the free-game panel in its place.
    std::vector<Platform::BVNodePtr> titles;

    // Called again and again, but lays out only when the content turns between sideways and
    // upright; a resize within one shape needs nothing, since the parts hang on anchors. Equal
    // width and height count as upright.
    void sceneLateUpdate() override
    {
        auto n = node();
        if (!n)
            return;
        const auto r = n->localRect();
        const int32_t shape = r.width > r.height ? 1 : 0;
        // While a jackpot or the level row is missing, m_shape stays as it was, so the layout is
        // tried again at the next update.
        if (shape == m_shape || !lite || !levels || !mega)
            return;
        m_shape = shape;
        const float titleOffset = Style::padding, titleHeight = Style::textTitle * 2.0f;
        // Offsets count down from the content's top: the title, then two touch-high rows of texts.
        // `below` is where the jackpots' band starts when upright.
        const float textsOffset = titleOffset + titleHeight, below = textsOffset + Style::touchMin * 2.0f;
        // A part of the band from `from` to `to` of its width, `offset` under the content's top.
        auto at = [](const Platform::BVNodePtr& part, float from, float to, float offset, float height) {
            auto& t = part->transform();
            t.setAnchors({from, 1.0f}, {to, 1.0f});
            t.setPivot({0.5f, 1.0f});
            // The width comes from the anchors; the negative delta takes one gap off it, half on
            // each side of the centred pivot, so neighbours don't touch.
            t.setSizeDelta({-Style::gap, height});
            t.setAnchoredPosition({0.0f, -offset});
        };
        auto across = [](const Platform::BVNodePtr& part, float from, float to) {
            if (!part)
                return;
            part->transform().setAnchors({from, 0.0f}, {to, 1.0f});
            part->transform().setSizeDelta({0.0f, 0.0f});
        };
        // Sideways the band takes no height of its own: the jackpots stand beside the title, and
        // the levels fill the space from 0.4 to 0.6 between balance and win. Upright the three
        // share one row, with 0.36, 0.28 and 0.36 of the width.
        if (shape == 1) {
            const float mid = (titleHeight - kJackpotBand) / 2.0f;
            at(lite, 0.0f, 0.28f, titleOffset + mid, kJackpotBand);
            at(mega, 0.72f, 1.0f, titleOffset + mid, kJackpotBand);
            at(levels, 0.4f, 0.6f, textsOffset + (Style::touchMin - kJackpotBand) / 2.0f, kJackpotBand);
            for (const auto& title : titles) {
                // The title has to stay between the two jackpots, so its anchors are narrowed to
                // 0.28 to 0.72 once topBand has placed it.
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
        // Only the reels' top moves with the shape. Upright they start one band and one gap lower,
        // under the jackpots' row; sideways the reels get that height.
        if (reels)
            reels->transform().setOffsetMax({-(Style::padding + BVSlotPresentTemplate::capSide),
                                             -(shape == 1 ? below : below + kJackpotBand + Style::gap)});
    }

private:
    // Matches neither shape, 0 or 1, so the first update with all parts in place lays them out.
    int32_t m_shape = -1;
};

// `make` lets a caller put its own machine component on the node; without it, or when it returns
// null, a plain BVWSlot is added. The rest fills that machine's members, so the component has to
// exist before the parts are built.
Platform::BVNodePtr buildMachine(const std::function<std::shared_ptr<BVWSlot>(Platform::BVNode&)>& make)
{
    auto n = Platform::BVNode::make(BVWSlot::templateName);
    Kit::fill(n);
    Kit::backdrop(n, Style::background);
    auto machine = make ? make(*n) : nullptr;
    if (!machine)
        machine = n->addComponent<BVWSlot>();
    // State and timer sit on the machine's own node. initTemplate creates both later, and the
    // timer carries the delayed steps of the spin cycle.
    machine->m_state = n->addComponent<BVVSlotState>();
    machine->m_timed = n->addComponent<Views::BVVTimed>("BVWSlotTimed");
    auto content = BVWSlotBase::buildScreenFrame(*n, &machine->m_title);
    // The pay table and the bonus games cover the whole safe area, the bars included.
    auto safe = content->parent();

    // Balance on the left, the last win on the right, a notice under them.
    auto top = content->addChild("Texts");
    Kit::topBand(top, Style::touchMin, Style::padding + Style::textTitle * 2.0f, Style::padding);
    auto half = [&](const std::string& name, float from, float to) {
        auto h = top->addChild(name);
        h->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        h->transform().setSizeDelta({0.0f, 0.0f});
        return h;
    };
    auto balance = half("Balance", 0.0f, 0.5f);
    machine->m_txtBalance = Kit::label(balance, Style::textTitle);
    balance->addComponent<Views::BVVObject>();
    machine->m_txtWin = Kit::label(half("Win", 0.5f, 1.0f), Style::textTitle);
    auto info = content->addChild("Info");
    Kit::topBand(info, Style::touchMin, Style::padding + Style::textTitle * 2.0f + Style::touchMin, Style::padding);
    machine->m_txtInfo = Kit::label(info, Style::textBody, Style::textMuted);

    // The lite jackpot, the level row and the mega jackpot: upright in a band under the notice,
    // sideways (where the reels have no height to spare) beside the title and the balance.
    const float aboveJackpots = Style::padding + Style::textTitle * 2.0f + Style::touchMin * 2.0f;
    // Sits on the content node because it measures its own node's rectangle to tell sideways from
    // upright.
    auto place = content->addComponent<BVSlotJackpotPlace>();
    {
        auto band = content->addChild("Jackpots");
        Kit::fill(band, Style::padding, 0.0f, Style::padding, 0.0f);
        place->lite = BVVSlotJackpotField::build(band, "JackpotLite", "lite");
        place->levels = BVVSlotLevels::build(band, "Levels");
        place->mega = BVVSlotJackpotField::build(band, "JackpotMega", "mega");
    }
    place->balance = balance;
    place->win = top->find("Win");

    // Five reels of three rows across the width.
    auto reels = content->addChild("Reels");
    // Between the texts above and the three bands of controls below; the rows take a third
    // of its height each when the machine starts.
    Kit::fill(reels, Style::padding + BVSlotPresentTemplate::capSide,
              Style::padding + (Style::touchMin + Style::gap) * 3.0f, Style::padding + BVSlotPresentTemplate::capSide,
              aboveJackpots + kJackpotBand + Style::gap);
    place->reels = reels;
    for (int32_t k = 1; k <= 5; ++k) {
        auto r = reels->addChild("Reel" + std::to_string(k));
        // Each reel takes a fifth of the width: reel 2 spans 0.2 to 0.4. Reels are numbered from
        // 1, and m_reels keeps them in that order from the left.
        r->transform().setAnchors({static_cast<float>(k - 1) / 5.0f, 0.0f}, {static_cast<float>(k) / 5.0f, 1.0f});
        r->transform().setSizeDelta({-Style::gap, 0.0f});
        r->addComponent<Platform::BVRectMask>();
        auto reel = r->addComponent<BVVSlotReel>();
        reel->m_id = k;
        for (int32_t row = 0; row < 3; ++row) {
            auto cell = r->addChild("Row" + std::to_string(row + 1));
            cell->transform().setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
            cell->transform().setSizeDelta({0.0f, kRow - Style::gap});
            // Row 0 is the top one: with kRow at 110 the cells stand at +110, 0 and -110 around
            // the reel's middle, and m_slots holds them from top to bottom.
            cell->transform().setAnchoredPosition({0.0f, kRow * static_cast<float>(1 - row)});
            Kit::backdrop(cell, Style::surfaceRaised);
            BVVSlotReel::addPicture(cell);
            auto label = cell->addChild("Label");
            Kit::fill(label);
            Kit::label(label, Style::textBody);
            reel->m_slots.push_back(cell);
        }
        machine->m_reels.push_back(reel);
    }
    // The cell animators over the reels' rows, under the pay lines.
    {
        auto cells = reels->addChild("Cells");
        Kit::fill(cells);
        for (int32_t k = 1; k <= 5; ++k)
            for (int32_t row = 0; row < 3; ++row) {
                // The name carries reel and row as one digit each, and cellsCreate reads them back
                // from it. Cell23 is reel 2, bottom row: 0.2 to 0.4 across and 0 to 1/3 up.
                auto c = BVVSlotAnimCell::build(cells, "Cell" + std::to_string(k) + std::to_string(row + 1),
                                                kCellSymbols);
                c->transform().setAnchors({static_cast<float>(k - 1) / 5.0f, static_cast<float>(2 - row) / 3.0f},
                                          {static_cast<float>(k) / 5.0f, static_cast<float>(3 - row) / 3.0f});
                c->transform().setSizeDelta({-Style::gap, -Style::gap});
            }
    }

    // Bets and lines; then leave, pays, maximal bet and autoplay; then spin and stop.
    const float band = Style::touchMin + Style::gap;
    const float small = 4.0f;
    auto bets = content->addChild("Bets");
    Kit::place(bets, {0.5f, 0.0f}, {Style::touchMin * 4 + 44.0f * 2 + 64.0f + small * 6, Style::touchMin},
               {0.0f, Style::padding + band * 2.0f});
    auto makeButton = [](const Platform::BVNodePtr& parent, const std::string& name, float width) {
        return button(parent, name, width);
    };
    slotBetRow(*machine, bets, small, makeButton, caption);
    // The callback puts the toggle on the node made for autoplay, so the machine has it before the
    // captions and listeners are set. The returned node goes on to the present template further
    // down.
    auto autoNode = slotControlRow(*machine, content, band, makeButton, [&](const Platform::BVNodePtr& a) {
        machine->m_toggleAutospin = a->addComponent<Platform::BVToggle>();
    });

    // Spin and Stop take turns in one place; the autoplay indicator stands beside them.
    auto spinBand = content->addChild("SpinBand");
    Kit::bottomBand(spinBand, Style::touchMin, Style::padding, Style::padding);
    // Only the sign of x counts: a negative one puts the button at the left edge, 104 wide, any
    // other in the centre, 160 wide. Spin and Stop both pass 0 and share one place, so the cycle
    // has to hide one when it shows the other.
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
    machine->m_btnSpin = atCentre("Spin", 0.0f, Kit::ButtonKind::Primary);
    machine->m_spinPress = machine->m_btnSpin->node()->addComponent<BVSlotPressRelay>();
    machine->m_btnStop = atCentre("Stop", 0.0f, Kit::ButtonKind::Danger);
    machine->m_btnAuto = atCentre("AutoStop", -1.0f, Kit::ButtonKind::Secondary);
    // The double-up offer after a win, on the other side of Spin.
    {
        auto g = spinBand->addChild("Gamble");
        Kit::place(g, {1.0f, 0.5f}, {104.0f, Style::touchMin});
        machine->m_btnGamble = Kit::button(g, Kit::ButtonKind::Secondary);
        auto label = g->addChild("Label");
        Kit::fill(label);
        Kit::label(label, Style::textBody);
    }

    // The pay table opens over the whole machine; its close button is the pay button's toggle too.
    // The scrim covers the whole screen, the panel keeps clear of the bars.
    auto paytable = safe->addChild("PayTable");
    Kit::fill(paytable);
    BVVSlotPayTable::build(paytable, 9);
    if (auto panel = paytable->find("Panel"))
        Kit::fill(panel, Style::padding, Style::barHeight + Style::gap, Style::padding, Style::barHeight + Style::gap);
    if (auto close = paytable->find("Panel/Close"))
        machine->m_btnPayTableClose = close->component<Platform::BVButton>();
    paytable->setActive(false);
    // m_paytable is this node, while m_payTable, with a capital T, is the view that initTemplate
    // looks up. info() works on the view.
    machine->m_paytable = paytable;
    BVSlotPresentTemplate::build(*machine, content, reels, autoNode);
    // Looked up after the template's build, so that nodes added by it are found too; a name that
    // isn't there is just not moved by the layout.
    for (const char* name : {"Title", "FreeGames"})
        if (auto t = content->find(name))
            place->titles.push_back(t);

    // The bonus games over the whole machine, hidden until one is announced.
    BVVSlotBonusWheel::build(safe);
    BVVSlotBonusBoxes::build(safe);
    BVVSlotBonusBoxesMine::build(safe);
    BVVSlotBonusJackpotReels::build(safe);
    BVVSlotGambleDice::build(safe);
    BVVSlotBonusWheelJackpot::build(safe);
    BVVSlotBonusWheelJackpotRoridu::build(safe);
    Triplets::BVWTriplets::build(safe);
    BVVSlotBonusBlackjack::build(safe);
    return n;
}

// Writes the first label under the control, hidden ones included, so the caption of a button that
// isn't shown yet is set as well.
void labelOf(const std::shared_ptr<Platform::BVComponent>& c, const std::string& t)
{
    if (c && c->node())
        if (auto l = c->node()->componentInChildren<Platform::BVLabel>(true))
            l->setText(t);
}

} // namespace

Platform::BVNodePtr BVWSlot::buildScreen(const std::function<std::shared_ptr<BVWSlot>(Platform::BVNode&)>& make)
{
    return buildMachine(make);
}

// Registers once: a later call gets the template already in the library. The factory passes no
// `make`, so it builds the plain machine.
Platform::BVTemplatePtr BVWSlot::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] { return buildScreen({}); });
}

bool& BVWSlot::autoplayFlag() { return flags().autoplay; }
bool& BVWSlot::botFlag() { return flags().bot; }

#if defined(BV_DEV_TOOLS)
void BVWSlot::botModeSwitch(bool on)
{
    botFlag() = on;
    if (m_sounds)
        m_sounds->playReelStop();
}

void BVWSlot::testBonus()
{
    int32_t k = 0;
    for (const auto& g : m_bonusGames) {
        if (!std::dynamic_pointer_cast<IBVVSlotBonus>(g))
            continue;
        if (auto j = std::dynamic_pointer_cast<BVVSlotBonusWheelJackpot>(g)) {
            j->testStart();
            return;
        }
        if (++k == 2)
            return;
    }
}
#endif

// Works in whole thousands from 1000 on: 999 stays 999 and 5000 becomes 5k.
std::string BVWSlot::toggleCaption(int32_t price)
{
    return price < 1000 ? std::to_string(price) : std::to_string(price / 1000) + "k";
}

int32_t BVWSlot::win() { return m_modelSlot ? m_modelSlot->win() : 0; }
int32_t BVWSlot::betCurrent() { return m_modelSlot ? m_modelSlot->betCurrent() : 0; }

// In hundredths of a unit; bets are in whole units, so callers divide by 100 before they compare.
// m_balance, when set, takes the place of the host's balance, and without either the result is 0.
int64_t BVWSlot::balanceHundredths() const
{
    if (m_balance)
        return m_balance();
    auto host = IBVGameHost::current();
    return host ? host->balance() : 0;
}

// Seconds from a clock in milliseconds, for the hold time of Spin and the step of the sound desk.
double BVWSlot::now() const { return static_cast<double>(Common::BVCommon::now()) / 1000.0; }

// Turns a sound name into a call on the sound desk; a name without a rule of its own goes out as a
// one-shot. The name is noted in m_soundsPlayed before the desk is checked, so the list fills even
// without one.
void BVWSlot::play(const std::string& sound)
{
    m_soundsPlayed.push_back(sound);
    if (!m_sounds)
        return;
    // Gives the number behind the prefix, or -1 when the prefix doesn't match, nothing follows it
    // or something other than digits does: "stop_bonus_3" gives 3 for "stop_bonus_". Once the
    // value is above 1000 a further digit is refused, which keeps it far from overflow.
    auto numberAfter = [&](const std::string& prefix) -> int32_t {
        if (sound.rfind(prefix, 0) != 0 || sound.size() == prefix.size())
            return -1;
        int32_t n = 0;
        for (size_t i = prefix.size(); i < sound.size(); ++i) {
            if (sound[i] < '0' || sound[i] > '9' || n > 1000)
                return -1;
            n = n * 10 + (sound[i] - '0');
        }
        return n;
    };
    if (sound == "reel_spin_fade")
        m_sounds->fadeReelSpin();
    else if (int32_t n = numberAfter("reel_spin_"); n >= 0)
        m_sounds->playReelSpin(n, isAutoplay());
    else if (int32_t b = numberAfter("stop_bonus_"); b >= 0)
        m_sounds->playReelBonusStop(b);
    else if (int32_t sc = numberAfter("stop_scatter_"); sc >= 0)
        m_sounds->playReelScatterStop(sc);
    else if (sound == "reel_stop")
        m_sounds->playReelStop();
    else if (sound == "reel_stop_free")
        m_sounds->playFreespinStop();
    else if (int32_t j = numberAfter("stop_jackpot_"); j >= 0)
        m_sounds->playJackpotStop(j);
    else
        m_sounds->playOneShot(sound);
}

// Steps the desk by the time since the last frame, then applies its output. m_soundFrameAt is
// negative before the first frame, which therefore notes the time but steps nothing.
void BVWSlot::soundsFrame()
{
    if (!m_sounds)
        return;
    const double t = now();
    if (m_soundFrameAt >= 0.0 && t > m_soundFrameAt)
        m_sounds->frame(static_cast<float>(t - m_soundFrameAt));
    m_soundFrameAt = t;
    m_soundOut.apply(*m_sounds);
}

void BVWSlot::playLevel(int32_t level)
{
    m_soundsPlayed.push_back("level_" + std::to_string(level));
    if (m_sounds)
        m_sounds->playLevel(level);
}

bool BVWSlot::isSpinOrStopping() const { return m_state && m_state->isSpinOrStopping(); }

bool BVWSlot::isBigWinAnim() const { return m_bigwin && m_bigwin->isAnim(); }

void BVWSlot::linesShow(bool on)
{
    if (!m_lines)
        return;
    if (on)
        m_lines->show();
    else
        m_lines->hide();
}

// The lines, the popup and the free-game panel get their machine before create(), because creation
// may already use it. Popup and panel are looked for among hidden nodes too and are hidden again
// once created; they open on their events.
void BVWSlot::findViews()
{
    auto n = node();
    if (!n)
        return;
    auto self = n->component<BVWSlot>();
    m_lines = n->componentInChildren<BVVSlotLines>(false);
    if (m_lines) {
        m_lines->m_slot = self;
        m_lines->create();
    }
    m_popup = n->componentInChildren<BVVSlotPopup>(true);
    if (m_popup) {
        m_popup->m_slot = self;
        m_popup->create();
        m_popup->hide();
    }
    m_freegames = n->componentInChildren<BVVSlotFreegame>(true);
    if (m_freegames) {
        m_freegames->m_slot = self;
        m_freegames->create();
        m_freegames->hide();
    }
    m_hero = n->componentInChildren<BVVSlotHero>(false);
    if (m_hero)
        m_hero->create();
    cellsCreate();
}

// Fills m_animators so that window position p is found at index p - 1. The list is emptied first,
// so a second call starts afresh; without a model or the Cells layer it stays empty and animatorAt
// gives null.
void BVWSlot::cellsCreate()
{
    m_animators.clear();
    m_rCombLast.reset();
    auto layer = node() ? node()->find("SafeArea/Content/Reels/Cells") : nullptr;
    if (!layer || !m_modelSlot)
        return;
    m_animators.resize(static_cast<size_t>(std::max(m_modelSlot->windowCount(), 0)));
    // Cell KR is reel K's row R from the top; the model numbers the rows from the bottom.
    for (const auto& c : layer->children()) {
        const std::string& name = c->name();
        // Only "Cell" plus two characters counts, so other children of the layer are passed over
        // and the two reads below stay inside the name.
        if (name.size() != 6 || name.rfind("Cell", 0) != 0)
            continue;
        const int32_t reel = name[4] - '0';
        const int32_t row = name[5] - '0';
        // 4 - row turns a window of three rows over: Cell21 asks for row 3, Cell22 for row 2 and
        // Cell23 for row 1. Another number of rows would need another constant.
        const int32_t p = m_modelSlot->pairToPos(reel, 4 - row);
        auto a = c->component<Platform::BVAnimator>();
        // A cell outside the model's window, or one without an animator, is hidden and gets no
        // position.
        if (p < 1 || p > static_cast<int32_t>(m_animators.size()) || !a) {
            c->setActive(false);
            continue;
        }
        m_animators[static_cast<size_t>(p - 1)] = a;
        if (auto cell = c->component<BVVSlotAnimCell>()) {
            cell->m_coord = p;
            cell->create();
        }
        BVVSlotAnimCell::stop(a);
    }
}

// Positions run from 1. Null comes back for a position outside the window and for one that no cell
// was found for, so callers must expect it.
std::shared_ptr<Platform::BVAnimator> BVWSlot::animatorAt(int32_t position) const
{
    return position >= 1 && position <= static_cast<int32_t>(m_animators.size())
               ? m_animators[static_cast<size_t>(position - 1)]
               : nullptr;
}

// Asks the result being presented, m_winResult, so the answer fits the cells on screen; without
// one no cell counts as wild.
bool BVWSlot::isWildAt(int32_t position) const
{
    const auto* s = m_modelSlot && m_winResult ? m_modelSlot->symbolObject(m_winResult->symbol(position)) : nullptr;
    return s && s->isWild();
}

// Hands the cell functions what they need of the machine as callbacks. These hold a bare `this`,
// so the bundle must not outlive the machine. `started` sends eAnimStart, which the repeat and
// once sounds wait for.
BVVSlotAnimCell::Cells BVWSlot::cellsPlayed()
{
    BVVSlotAnimCell::Cells c;
    c.animator = [this](int32_t cell) { return animatorAt(cell); };
    c.symbol = [this](int32_t cell) { return m_winResult ? m_winResult->symbol(cell) : 0; };
    c.wild = [this](int32_t cell) { return isWildAt(cell); };
    c.started = [this](int32_t cell) { eventSend(BVES::eAnimStart, slotBox<int32_t>(cell)); };
    c.stopped = [this](int32_t cell) { eventSend(BVES::eAnimStop, slotBox<int32_t>(cell)); };
    c.combs = m_combs;
    c.isTransition = m_isTransition;
    return c;
}

void BVWSlot::animSlot(const std::shared_ptr<Platform::BVAnimator>& animator, int32_t symbol,
                       const BVMSlotSpinResultComb& rc, const std::string& ending)
{
    BVVSlotAnimCell::animSlot(animator, symbol, rc.id, ending, m_combs, m_isTransition);
}

void BVWSlot::animCells(const BVMSlotSpinResultComb& rc, bool fromStart, const std::string& ending, bool winLabel)
{
    // The label's amount is the combination's win times the result's multiplier, which counts as
    // at least 1: a win of 20 at multiplier 3 passes 60 on. The product is taken in 64 bits so
    // that a large win can't overflow it.
    const int32_t mult = m_winResult ? std::max(m_winResult->multiplicator(), 1) : 1;
    const std::string label = BVMSlotUtil::moneyShort(static_cast<int64_t>(rc.win) * mult);
    BVVSlotAnimCell::animCells(cellsPlayed(), rc, fromStart, ending, winLabel ? &label : nullptr);
}

// Plays one cell and leaves the next to a timer, so the combination lights up in its own order. at
// = 0 starts the chain and at = cellCount() ends it. rc is copied into each step, so the chain
// doesn't depend on the result it came from.
void BVWSlot::animCellsInTurn(const BVMSlotSpinResultComb& rc, int32_t at)
{
    if (at == 0)
        BVES::Log("showWinLineInTurn rComb=" + std::to_string(rc.id));
    if (at >= rc.cellCount())
        return;
    const int32_t cell = rc.cell(at);
    auto a = animatorAt(cell);
    if (a && a->node())
        a->node()->setActive(true);
    const int32_t symbol = m_winResult ? m_winResult->symbol(cell) : 0;
    animSlot(a, symbol, rc, "");
    eventSend(BVES::eAnimStart, slotBox<int32_t>(cell));
    play("symbol_" + std::to_string(symbol));
    // A cell's clip runs under a second, so each cell holds for the one-second floor.
    const double wait = 0.1 + (m_handle == "slots_m3elixir" ? 0.2 : 0.9);
    // The wait is 1.0 s from cell to cell, or 0.3 s on slots_m3elixir. The timer's name lets
    // animOff and showWinLine break the chain.
    m_timed->after("winInTurn", wait, [this, rc, at] { animCellsInTurn(rc, at + 1); });
}

// One step of the all-ways display. The place in the cycle and the last combination are kept in
// the machine between steps; continueWinPassive sets the index to 0 before the first.
void BVWSlot::showWinLineIfLinesAll()
{
    if (m_winResult)
        BVVSlotAnimCell::cycleStep(cellsPlayed(), m_rCombLast, m_indexPassive, m_winResult->m_combinations,
                                   m_winResult->multiplicator());
}

// The match-three game takes over the cells, so running clips stop and the remaining win steps are
// dropped. Cancelling the timer alone would leave the old steps in the list.
void BVWSlot::onMatch3Init(const Common::BVEventPtr&)
{
    for (const auto& a : m_animators)
        BVVSlotAnimCell::stop(a);
    m_timed->cancel("win");
    m_winSteps.clear();
    m_winStep = 0;
}

// Signed to cell starts by the passive display and signed off at the next spin start. A cell that
// belongs to two combinations with repeat sounds sets off both, since the loop doesn't stop at the
// first match.
void BVWSlot::onCellStartRepeat(const Common::BVEventPtr& e)
{
    if (!m_sounds || !m_sounds->isCombinationsRepeat() || !m_winResult)
        return;
    const int32_t cell = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    for (int32_t i = 0; i < m_winResult->combinationCount(); ++i) {
        const auto* rc = m_winResult->combination(i);
        if (rc && rc->isCell(cell) && m_sounds->isCombinationSoundRepeat(rc->id)) {
            m_soundsPlayed.push_back("combination_repeat_" + std::to_string(rc->id));
            m_sounds->playCombinationRepeat(rc->id);
        }
    }
}

// Answers one cell start and then signs itself off, so the sounds don't come back each time the
// cells loop. It signs off after the search whether or not a combination held the cell.
void BVWSlot::onCellStartOnce(const Common::BVEventPtr& e)
{
    if (!m_sounds || !m_sounds->isCombinationsOnce() || !m_winResult)
        return;
    const int32_t cell = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    for (int32_t i = 0; i < m_winResult->combinationCount(); ++i) {
        const auto* rc = m_winResult->combination(i);
        if (rc && rc->isCell(cell) && m_sounds->isCombinationSoundOnce(rc->id)) {
            m_soundsPlayed.push_back("combination_once_" + std::to_string(rc->id));
            m_sounds->playCombinationOnce(rc->id);
        }
    }
    eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartOnce);
}

void BVWSlot::animStopLast() { BVVSlotAnimCell::stopCells(cellsPlayed(), m_rCombLast); }

// Timers go first, so that none starts a cell again after the animators have been stopped. The
// last combination is forgotten too; otherwise showWinLine could take the same cells for still
// running and leave them at rest.
void BVWSlot::animOff()
{
    m_timed->cancel("winInTurn");
    m_timed->cancel("winAllWays");
    if (m_lines)
        m_lines->clear();
    for (const auto& a : m_animators)
        BVVSlotAnimCell::stop(a);
    m_rCombLast.reset();
}

// ---------------------------------------------------------------- set-up

void BVWSlot::initTemplate(BVVSlotTemplate* slotTemplate)
{
    // Prepares what onCreate builds on: the model and its link to the script, the state and timer,
    // the bonus games, the event signings, the controls and the pay table. Creation itself follows
    // from onStart.
    BVES::Log("BVWSlot::initTemplate " + uniqueName());
    m_spins = 0;
    // A value not above 0 means that Spin isn't held; sceneUpdate looks at positive times only.
    m_timeDown = -10.0;
    setAutoplay(false);
    m_slotTemplate = slotTemplate;
    // Without a table (a machine on its own) the handle set beforehand stands.
    if (auto* controller = slotTemplate ? slotTemplate->adapterHelper() : nullptr)
        m_handle = controller->gameHandle();

    m_modelSlot = std::make_shared<BVMSlotModel>(m_handle);
    // Handed over before create(), so that model and machine go by the same balance from the
    // start.
    if (m_balance)
        m_modelSlot->m_balance = m_balance;
    m_modelSlot->create();
    // The handle names the resource: slots_pirates loads xml/slots/slots_pirates_model.
    m_modelSlot->init(Common::BVData::bvDataFromResource("xml/slots/" + m_handle + "_model"));
    if (auto s = session()) {
        m_modelSlot->m_nodeHost = s->getUrlNodejs();
        m_modelSlot->m_sessionKey = s->key();
    }
    if (auto host = IBVGameHost::current())
        m_modelSlot->m_userId = host->userId();
    auto token = this->token();
    // The model's way to its script. The token guards `this`: an answer that arrives after the
    // machine has gone is dropped before any member is touched.
    m_modelSlot->sendSet([token, this](const std::string& url, const Common::BVDataPtr& body,
                                       std::function<void(const Common::BVDataPtr&)> done) {
        auto s = session();
        if (!s)
            return;
        struct Holder : Common::BVObject {
            Holder() : BVObject("BVWSlotAnswer") {}
        };
        // Owner for the callback. The action captures it, so it lives as long as the action waits
        // for its answer.
        auto holder = std::make_shared<Holder>();
        // Taken from the request now, because onScriptAnswer has to know on a failure which action
        // went unanswered.
        const std::string act = body ? body->attr("user.act").value_or("") : std::string();
        s->httpSend(url, body,
                    Common::BVCallback::bvCallback(holder, Common::BVAction::fn([holder, done, token, this, act](
                                                                                   const Common::BVEventPtr& e) {
                        if (token.expired())
                            return;
                        auto http = e && !e->isError() ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
                        // A missing event counts as a failure, like an error event; an answer
                        // without HTTP data goes on as null.
                        onScriptAnswer(act, !e || e->isError(), http ? http->responseData() : nullptr, done);
                    })));
    });
    if (m_state)
        m_state->create();
    m_bigwin = node() ? node()->componentInChildren<BVVSlotBigwin>(true) : nullptr;
    // Tells playSoundWin later whether there is a view for a big win at all.
    m_isBigwin = m_bigwin != nullptr;
    if (m_bigwin) {
        m_bigwin->m_slot = node()->component<BVWSlot>();
        m_bigwin->create();
        m_bigwin->hide();
    }
    if (m_timed)
        m_timed->create();
    for (auto& r : m_reels)
        if (r)
            r->m_slot = node() ? node()->component<BVWSlot>() : nullptr;
    bonusGamesCreate();

    // eAnimStart and eAnimBigwinEnd aren't signed here: the passive display signs them when it
    // needs them, and they are signed off again afterwards.
    eventSign(BVGameCentralizedSlot::eventContext, &BVWSlot::onContext);
    eventSign(BVES::eScriptInitEnd, &BVWSlot::onScriptInitEnd);
    eventSign(BVES::eBetSetFromServer, &BVWSlot::onBetSetFromServer);
    eventSign(BVES::eSpinStart, &BVWSlot::onSpinStart);
    eventSign(BVES::ePlayReelSpin, &BVWSlot::onPlayReelSpin);
    eventSign(BVES::eSpinResult, &BVWSlot::onSpinResult);
    eventSign(BVES::eReelStop, &BVWSlot::onReelStop);
    eventSign(BVES::eSpinStop, &BVWSlot::onSpinStop);
    eventSign(BVES::eAnimPassive, &BVWSlot::onAnimPassive);
    eventSign(BVES::eBonusStart, &BVWSlot::onBonusStart);
    eventSign(BVES::eBonusEnd, &BVWSlot::onBonusOrGambleEnd);
    eventSign(BVES::eBonusToSpin, &BVWSlot::onBonusToSpin);
    eventSign(BVES::eGambleEnd, &BVWSlot::onBonusOrGambleEnd);
    eventSign(BVES::eSessionBalanceUpdate, &BVWSlot::onSessionBalance);
    eventSign(BVES::eShowTextInfo, &BVWSlot::onShowTextInfo);
    eventSign(BVES::eMatch3InitEnd, &BVWSlot::onMatch3Init);

    // A button may be missing, and a click may come after the machine has gone. The token is
    // checked before `fn`, which holds a bare `this`.
    auto bind = [token](const std::shared_ptr<Platform::BVButton>& b, std::function<void()> fn) {
        if (b)
            b->onClick.add([token, fn] {
                if (!token.expired())
                    fn();
            });
    };
    bind(m_btnSpin, [this] { spin(); });
    bind(m_btnStop, [this] { stop(); });
    bind(m_btnAuto, [this] { autoStop(); });
    bind(m_btnBetMinus, [this] { onBetMinus(); });
    bind(m_btnBetPlus, [this] { onBetPlus(); });
    bind(m_btnBetMax, [this] { onBetMax(); });
    bind(m_btnLinesMinus, [this] { onLinesMinus(); });
    bind(m_btnLinesPlus, [this] { onLinesPlus(); });
    bind(m_btnInfo, [this] { info(); });
    // info() toggles, so a click on Close while the table is already shut must not open it.
    bind(m_btnPayTableClose, [this] {
        if (m_paytableShown)
            info();
    });
    bind(m_btnGamble, [this] { gamble(); });
    bind(m_btnLeave, [this] { exit(); });
    // Press and release are followed apart from the click, because holding Spin for half a second
    // starts autoplay in sceneUpdate.
    if (m_spinPress) {
        m_spinPress->onDown.add([token, this] {
            if (!token.expired())
                onSpinPointerDown();
        });
        m_spinPress->onUp.add([token, this] {
            if (!token.expired())
                onSpinPointerUp();
        });
    }
    // The new value isn't passed on; autoplay() reads the toggle itself. Code that only wants to
    // show the toggle's state uses setIsOnWithoutNotify, or this listener would run.
    if (m_toggleAutospin)
        m_toggleAutospin->onValueChanged.add([token, this](bool) {
            if (!token.expired())
                autoplay();
        });
    // The second argument is the text to fall back on, for the title the model's own name.
    // Captions are written here, before creation, and reach hidden controls too.
    setLabel(m_title, localizable("games." + m_handle, m_modelSlot->name()));
    labelOf(m_btnSpin, localizable("slots.spin", "Spin"));
    labelOf(m_btnStop, localizable("slots.stop", "Stop"));
    labelOf(m_btnAuto, localizable("slots.auto_stop", "Stop auto"));
    labelOf(m_toggleAutospin, localizable("slots.auto", "Auto"));
    labelOf(m_btnBetMax, localizable("slots.bet_max", "Max bet"));
    labelOf(m_btnInfo, localizable("slots.paytable", "Pays"));
    labelOf(m_btnPayTableClose, localizable("slots.paytable_close", "Close"));
    labelOf(m_btnLeave, localizable("slots.kit.leave", "Leave"));
    labelOf(m_btnGamble, localizable("slots.gamble.button", "Gamble"));
    labelOf(m_btnBetMinus, "-");
    labelOf(m_btnBetPlus, "+");
    labelOf(m_btnLinesMinus, "-");
    labelOf(m_btnLinesPlus, "+");
    for (const auto& [path, key, fallback] :
         {std::tuple{"SafeArea/Content/Jackpots/JackpotLite/Caption", "slots.jackpots.lite", "Lite"},
          std::tuple{"SafeArea/Content/Jackpots/JackpotMega/Caption", "slots.jackpots.mega", "Mega"}})
        if (auto n = node() ? node()->find(path) : nullptr)
            if (auto l = n->component<Platform::BVLabel>())
                l->setText(localizable(key, fallback));
    BVSlotPresentTemplate::captions(*this, node());
    if (m_paytable)
        if (auto l = m_paytable->componentInChildren<Platform::BVLabel>(true))
            l->setText(localizable("slots.paytable_text", "Three or more alike on a line from the left pay."));
    // The pay table comes in several kinds. They are tried in this order and the first one found
    // is used.
    m_payTable = findFirst<BVVSlotPayTable>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTableTwoPages>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTableThreePages>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTablePirates>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTableModern>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTableElixir>();
    // Has to agree with the hide() below: info() flips this flag and doesn't ask the view whether
    // it is open.
    m_paytableShown = false;
    if (m_payTable) {
        m_payTable->create(m_modelSlot);
        m_payTable->hide();
    }
}

void BVWSlot::bonusGamesCreate()
{
    auto n = node();
    // Returns once the list is filled, so the games aren't created twice.
    if (!n || !m_bonusGames.empty())
        return;
    // Gambles first, then bonuses, hidden ones included; each knows its machine.
    std::vector<std::shared_ptr<Platform::BVComponent>> found;
    for (auto& g : n->componentsInChildren<IBVVSlotGamble>(true))
        if (auto c = std::dynamic_pointer_cast<Platform::BVComponent>(g))
            found.push_back(c);
    // A component that is both a gamble and a bonus is already in the list from the loop above and
    // must not be created a second time.
    for (auto& b : n->componentsInChildren<IBVVSlotBonus>(true))
        if (auto c = std::dynamic_pointer_cast<Platform::BVComponent>(b); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
    auto self = n->component<BVWSlot>();
    for (auto& c : found) {
        auto view = std::dynamic_pointer_cast<Views::BVVObject>(c);
        // A component that isn't a view can't be created or hidden as one, so its node is just
        // switched off.
        if (!view) {
            if (c->node())
                c->node()->setActive(false);
            continue;
        }
        // A machine set beforehand stays; only an empty reference is filled, and this comes before
        // create() so that the game can use it there.
        if (auto game = std::dynamic_pointer_cast<BVVSlotBonusBase>(view); game && game->m_slot.expired())
            game->m_slot = self;
        auto* controller = m_slotTemplate ? m_slotTemplate->adapterHelper() : nullptr;
        // weak_from_this().lock() gives null when no shared pointer owns the controller, where
        // shared_from_this() would throw.
        view->create(controller ? controller->weak_from_this().lock() : nullptr);
        view->hide();
        m_bonusGames.push_back(view);
    }
}

void BVWSlot::onStart()
{
    BVES::Log("BVWSlot::start");
    create();
}

void BVWSlot::onCreate()
{
    BVWSlotBase::onCreate();
    // From here on autoplay() listens to the toggle; changes before creation are ignored.
    m_created = true;
    // The machine has no sound switch of its own, so its sound is on; the loop starts at once.
    m_sounds = std::make_unique<BVSlotSoundDesk>(m_soundOut.deskClips(),
                                                 [](int32_t n) { return Common::BVCommon::getRnd(n); });
    m_sounds->readSwitch(false);
    m_sounds->playSlotLoop(0.0f);
    // Makes the next frame count as the first one, so the time before creation isn't handed to the
    // desk as one long step.
    m_soundFrameAt = -1.0;
    enableControl(m_btnGamble, false);
    writeBets();
    balanceFromServerShowIfRise("");
    writeLines();
    showControl(m_btnStop, false);
    showControl(m_btnAuto, false);
    // Needs the model, which gives the cells their positions; the popup and the lines exist from
    // here on for the bet and line changes that follow.
    findViews();
    for (auto& r : m_reels)
        if (r)
            r->create();
    betCheck();
    lineCheck();
    buttonsSet();
    // A machine opened in the middle of free games goes on by itself after 0.5 s. slots_pirates
    // announces its first free game with a message and waits 3.5 s instead. If the script's answer
    // comes only later, onScriptInitEnd starts the free game.
    if (m_modelSlot && m_modelSlot->isStateScriptFreespin()) {
        if (m_modelSlot->isActionFirstFreespin() && m_handle == "slots_pirates") {
            m_timed->after("freespin", 3.5, [this] { freespin(); });
            eventSend(BVES::eFreespinFirst);
        } else
            m_timed->after("freespin", 0.5, [this] { freespin(); });
    }
}

// Sounds, model, events and timers go before the reels and the views found by findViews, so that
// no event or delayed step reaches a view already retired. The delayed steps hold a bare `this`
// and must be cancelled here.
void BVWSlot::onRetire()
{
    for (auto& j : m_jackpots)
        if (j)
            j->retire(false);
    m_jackpots.clear();
    if (m_soundOut.source)
        m_soundOut.source->stop();
    for (const auto& src : {m_soundOut.sourceFade, m_soundOut.sourceDoubleLoop, m_soundOut.sourceSpecial})
        if (src)
            src->stop();
    if (m_modelSlot)
        m_modelSlot->clear();
    if (m_state)
        m_state->clear();
    eventUnsignAll();
    if (m_timed)
        m_timed->cancelAll();
    for (auto& r : m_reels)
        if (r)
            r->retire(false);
    for (Views::BVVObject* v : std::initializer_list<Views::BVVObject*>{m_lines.get(), m_bigwin.get(), m_popup.get(),
                                                                        m_freegames.get(), m_hero.get()})
        if (v)
            v->retire(false);
    // Entries can be null where no cell was found for a position, so animator and node are checked
    // before the cell is retired.
    for (const auto& a : m_animators)
        if (auto cell = a && a->node() ? a->node()->component<BVVSlotAnimCell>() : nullptr)
            cell->retire(false);
    m_animators.clear();
    for (auto& g : m_bonusGames)
        g->retire(false);
    m_bonusGames.clear();
    // A plain pointer into the table; cleared so that exit() does nothing afterwards.
    m_slotTemplate = nullptr;
    BVES::Log("BVWSlot::onRetire");
    BVWSlotBase::onRetire();
}

void BVWSlot::exit()
{
    BVES::LogWarning("BVWSlot::exit");
    if (m_slotTemplate)
        m_slotTemplate->gameDrop();
}

// Each answer to the model's requests comes through here with the action it belongs to. Only an
// unanswered spin or free spin is settled here, and `done` is then not called; other failures
// reach `done` with whatever data there is, null included.
void BVWSlot::onScriptAnswer(const std::string& act, bool failed, const Common::BVDataPtr& answer,
                             const std::function<void(const Common::BVDataPtr&)>& done)
{
    // A spin the script never answered (the session's time-out): the reels stop on the
    // fallback window and the machine is idle again; no finish record goes out.
    if (failed && (act == "spin" || act == "freespin") && m_modelSlot) {
        logErr("slot script " + act + " of " + m_handle + ": no answer");
        eventSend(BVES::eShowTextInfo, slotBox<std::string>(localizable("slots.no_answer", "The game did not answer")));
        m_modelSlot->eventSend(BVES::eSpinResult, m_modelSlot->spinResultDefault());
        return;
    }
    if (done)
        done(answer);
}

void BVWSlot::onShowTextInfo(const Common::BVEventPtr& e)
{
    setLabel(m_txtInfo, slotUnbox<std::string>(e ? e->m_data : nullptr));
}

void BVWSlot::onContext(const Common::BVEventPtr& e)
{
    auto data = e ? std::dynamic_pointer_cast<Common::BVData>(e->m_data) : nullptr;
    BVES::Log("<context_>" + (data ? data->toString() : std::string()) + "</context_>");
}

// While the reels run the shown balance stays, so a win already booked doesn't show before the
// reels tell of it. onAnimPassive writes the new balance later.
void BVWSlot::onSessionBalance(const Common::BVEventPtr&)
{
    if (!isSpinOrStopping())
        balanceFromServerShowIfRise("");
}

// ---------------------------------------------------------------- bets and lines

void BVWSlot::writeBets()
{
    if (!m_modelSlot)
        return;
    setLabel(m_txtBetLine, std::to_string(m_modelSlot->betLineCurrent()));
    setLabel(m_txtBet, BVMSlotUtil::points(m_modelSlot->betCurrent(), false));
    setLabel(m_txtBank, BVMSlotUtil::points(m_modelSlot->bankCurrent(), false));
}

void BVWSlot::writeLines()
{
    if (m_modelSlot)
        setLabel(m_txtLines, std::to_string(m_modelSlot->linesCurrent()));
}

// Binds the bet toggles only when there is exactly one for each coin; with any other number they
// stay unbound. Each call adds a listener to the toggles, so it belongs in creation, once.
void BVWSlot::betCheck()
{
    if (!m_modelSlot || m_togglesBet.empty() || static_cast<int32_t>(m_togglesBet.size()) != m_modelSlot->coinCount())
        return;
    for (int32_t n = 1; n <= m_modelSlot->coinCount(); ++n) {
        auto& t = m_togglesBet[static_cast<size_t>(n - 1)];
        if (!t)
            continue;
        labelOf(t, toggleCaption(m_modelSlot->coin(n) ? m_modelSlot->coin(n)->price : 0));
        t->setIsOnWithoutNotify(n == m_modelSlot->coinCurrent());
        auto token = this->token();
        t->onValueChanged.add([token, this, n](bool) {
            if (token.expired() || !m_modelSlot)
                return;
            m_modelSlot->coinCurrentSet(n);
            onBetChange();
        });
    }
}

// The same for the groups of lines, with one difference: the number of lines is part of the total
// bet, so a new group runs onBetChange after onLinesChange.
void BVWSlot::lineCheck()
{
    if (!m_modelSlot || m_togglesLines.empty() ||
        static_cast<int32_t>(m_togglesLines.size()) != m_modelSlot->groupCount())
        return;
    for (int32_t n = 1; n <= m_modelSlot->groupCount(); ++n) {
        auto& t = m_togglesLines[static_cast<size_t>(n - 1)];
        if (!t)
            continue;
        labelOf(t, std::to_string(m_modelSlot->group(n) ? m_modelSlot->group(n)->count() : 0));
        t->setIsOnWithoutNotify(n == m_modelSlot->groupCurrent());
        auto token = this->token();
        t->onValueChanged.add([token, this, n](bool) {
            if (token.expired() || !m_modelSlot)
                return;
            m_modelSlot->groupCurrentSet(n);
            onLinesChange();
            onBetChange();
        });
    }
}

// The model moves first and the buttons follow its new step. With five coins, going from 4 to 5
// switches plus off and minus on; onBetMinus mirrors this at step 1.
void BVWSlot::onBetPlus()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->coinCurrentPlus();
    if (m_modelSlot->coinCurrent() > 1)
        enableControl(m_btnBetMinus, true);
    if (m_modelSlot->coinCurrent() == m_modelSlot->coinCount())
        enableControl(m_btnBetPlus, false);
    onBetChange();
}

void BVWSlot::onBetMinus()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->coinCurrentMinus();
    if (m_modelSlot->coinCurrent() <= 1)
        enableControl(m_btnBetMinus, false);
    if (m_modelSlot->coinCurrent() < m_modelSlot->coinCount())
        enableControl(m_btnBetPlus, true);
    onBetChange();
}

void BVWSlot::onLinesPlus()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->groupCurrentPlus();
    if (m_modelSlot->groupCurrent() == m_modelSlot->groupCount())
        enableControl(m_btnLinesPlus, false);
    else if (m_modelSlot->groupCurrent() > 1)
        enableControl(m_btnLinesMinus, true);
    onLinesChange();
    onBetChange();
}

void BVWSlot::onLinesMinus()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->groupCurrentMinus();
    if (m_modelSlot->groupCurrent() <= 1)
        enableControl(m_btnLinesMinus, false);
    else if (m_modelSlot->groupCurrent() < m_modelSlot->groupCount())
        enableControl(m_btnLinesPlus, true);
    onLinesChange();
    onBetChange();
}

// Sets the model to the last coin and the last group of lines, then brings the toggles into line
// with it. When the balance covers the new bet, a spin follows 0.4 s after the sound.
void BVWSlot::onBetMax()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->coinCurrentSet(m_modelSlot->coinCount());
    m_modelSlot->groupCurrentSet(m_modelSlot->groupCount());
    // setIsOn does notify, so the toggle's listener runs and sets the same last step again. A list
    // whose length doesn't fit the model is left alone, as betCheck and lineCheck leave it unbound
    // too.
    auto on = [](std::vector<std::shared_ptr<Platform::BVToggle>>& list, int32_t count) {
        if (static_cast<int32_t>(list.size()) == count && count > 0 && list.back() && !list.back()->isOn())
            list.back()->setIsOn(true);
    };
    on(m_togglesBet, m_modelSlot->coinCount());
    on(m_togglesLines, m_modelSlot->groupCount());
    writeBets();
    writeLines();
    if (m_lines)
        m_lines->showCaps();
    // Whole units are compared: 2599 hundredths count as 25, enough for a bet of 25 but not for
    // one of 26.
    if (balanceHundredths() / 100 >= m_modelSlot->betCurrent()) {
        play("bet_max");
        m_timed->after("spin", 0.4, [this] { spin(); });
    }
}

// Tells the views of a new bet and checks the money for it. The bank machine's check comes first,
// and balanceLessBet is asked only if that found nothing, so one shortage gives one message. The
// popup closes only without a shortage; otherwise the message just sent would vanish.
void BVWSlot::onBetChange()
{
    writeBets();
    play("bet");
    eventSend(BVES::eBetChange);
    bool shortage = balanceLowForRoridu();
    if (!shortage)
        shortage = balanceLessBet();
    if (!shortage && m_popup)
        m_popup->hidePopup();
}

void BVWSlot::onLinesChange()
{
    writeLines();
    if (m_lines)
        m_lines->showCaps();
    eventSend(BVES::eLinesChange);
}

void BVWSlot::onBetSetFromServer(const Common::BVEventPtr&)
{
    onBetChange();
    onLinesChange();
}

// Applies to slots_m3roridu alone and returns true when the money is short. Up to 52099 hundredths
// sends eNotMoneyRoridu. Above that the whole units must cover bank plus bet: 60000 hundredths are
// 600, too few for a bank of 500 and a bet of 120, so eNotEnoughForBankRoridu goes out.
bool BVWSlot::balanceLowForRoridu()
{
    if (m_handle != "slots_m3roridu" || !m_modelSlot)
        return false;
    const int64_t hundredths = balanceHundredths();
    const char* event = nullptr;
    if (hundredths <= 52099)
        event = BVES::eNotMoneyRoridu;
    else if (hundredths / 100 < static_cast<int64_t>(m_modelSlot->bankCurrent()) + m_modelSlot->betCurrent())
        event = BVES::eNotEnoughForBankRoridu;
    if (!event)
        return false;
    showControl(m_btnAuto, false);
    // Autoplay ends before buttonsSet, which would otherwise keep the controls locked for it. The
    // event goes last, when the controls are already set.
    setAutoplay(false);
    buttonsSet();
    eventSend(event);
    return true;
}

// Returns false until the model is initialised, so nothing is reported before that. When it
// returns true it has already stopped autoplay and sent the message, and the caller only has to
// give up its spin. The event carries the balance in whole units.
bool BVWSlot::balanceLessBet()
{
    if (!m_modelSlot || !m_modelSlot->isInit())
        return false;
    const int64_t units = balanceHundredths() / 100;
    if (units >= m_modelSlot->betCurrent())
        return false;
    setAutoplay(false);
    showControl(m_btnAuto, false);
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOnWithoutNotify(false);
    eventSend(BVES::eBalanceLessBet, slotBox<int64_t>(units));
    setLabel(m_txtInfo, localizable("slots.not_enough", "Not enough money"));
    return true;
}

// Sets the controls from the state. They are locked without a model, outside the plain spin state,
// in autoplay and while the reels move. Spin takes Stop's place whatever the state; the lock
// decides only whether it can be pressed.
void BVWSlot::buttonsSet()
{
    const bool locked = !m_modelSlot || !m_modelSlot->isStateScriptSpin() || isAutoplay() || isSpinOrStopping();
    showControl(m_btnSpin, true);
    showControl(m_btnStop, false);
    enableControl(m_btnSpin, !locked);
    for (const auto& b : {m_btnBetMinus, m_btnBetPlus, m_btnLinesMinus, m_btnLinesPlus, m_btnBetMax})
        enableControl(b, !locked);
    for (auto* list : {&m_togglesBet, &m_togglesLines})
        for (auto& t : *list)
            enableControl(t, !locked);
    enableControl(m_btnGamble, !locked && m_modelSlot && m_modelSlot->isStatePossibleGamble());
    // The toggle is enabled here but not disabled, because during autoplay the player needs it to
    // switch autoplay off. Free games, gambles and bonuses disable it themselves.
    if (!locked)
        enableControl(m_toggleAutospin, true);
}

// Opens the table when it is shut and shuts it when it is open. The spin start and the bonus start
// use it to shut an open table, so they check m_paytableShown first.
void BVWSlot::info()
{
    if (!m_payTable)
        return;
    m_paytableShown = !m_paytableShown;
    // The line numbers would stand over the open table.
    linesShow(!m_paytableShown);
    if (m_paytableShown)
        m_payTable->show();
    else
        m_payTable->hide();
    eventSend(m_paytableShown ? BVES::ePayTableShow : BVES::ePayTableHide);
}

// Writes the balance whether or not it has risen; `size` only travels with the event. The label
// takes whole units, so 12345 hundredths go in as 123.
void BVWSlot::balanceFromServerShowIfRise(const std::string& size)
{
    eventSend(BVES::eBalanceFromServerShow, slotBox<std::string>(size));
    setLabel(m_txtBalance, BVMSlotUtil::points(balanceHundredths() / 100, true));
}

// ---------------------------------------------------------------- spin cycle

void BVWSlot::setAutoplay(bool on) { autoplayFlag() = on; }

// Autoplay is switched off because free games follow each other on their own, through
// onAnimPassive.
void BVWSlot::freespin()
{
    setAutoplay(false);
    showControl(m_btnAuto, false);
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOnWithoutNotify(false);
    spin("freespin");
}

// Checks the money first, then whether the reels are at rest. A free game skips the plain balance
// check, but the bank machine's check holds for it too. A bot spin may start while the reels still
// move.
void BVWSlot::spin(const std::string& action)
{
    if (balanceLowForRoridu())
        return;
    if (action != "freespin" && balanceLessBet())
        return;
    if (!isBotSpin() && isSpinOrStopping())
        return;
    setLabel(m_txtInfo, "");
    showControl(m_btnSpin, false);
    // In autoplay Spin stays in view but locked and Stop is hidden; in a spin by hand Stop takes
    // Spin's place.
    if (isAutoplay()) {
        showControl(m_btnSpin, true);
        enableControl(m_btnSpin, false);
        showControl(m_btnStop, false);
    } else {
        showControl(m_btnStop, true);
        enableControl(m_btnStop, true);
    }
    // A free game overrides what was set just above: it has no Stop, and the autoplay toggle is
    // locked for its length.
    if (action == "freespin") {
        showControl(m_btnSpin, true);
        enableControl(m_btnSpin, false);
        showControl(m_btnStop, false);
        enableControl(m_btnStop, false);
        enableControl(m_toggleAutospin, false);
    } else
        enableControl(m_toggleAutospin, true);
    // onReelStop counts up to the number of reels from here; without the reset the last stop of
    // this spin wouldn't be recognised.
    m_reelStopCount = 0;
    if (++m_spins % 10 == 0)
        BVES::LogWarning("BVWSlot spins " + std::to_string(m_spins));
    // A bot spin ends here with only the controls and counters set; none of the events below go
    // out for it.
    if (isBotSpin())
        return;
    // eSpinStart goes out before eSpin, so that the last presentation and the popup are told to
    // clear before the new game is announced. Unless Stop is pressed, the timer sends
    // eSpinResultWait after m_spinTime; stop() sends it earlier.
    eventSend(BVES::eSpinStart, slotBox<std::string>(action));
    eventSend(BVES::eSpin, slotBox<std::string>(action));
    m_timed->after("stopTimer", m_spinTime, [this] { eventSend(BVES::eSpinResultWait); });
}

// Locks bets and lines for the length of the spin and clears what the last one left on screen.
// onSpinStop gives them back through buttonsSet.
void BVWSlot::onSpinStart(const Common::BVEventPtr& e)
{
    for (const auto& b : {m_btnGamble, m_btnBetMinus, m_btnBetPlus, m_btnLinesMinus, m_btnLinesPlus, m_btnBetMax})
        enableControl(b, false);
    for (auto* list : {&m_togglesBet, &m_togglesLines})
        for (auto& t : *list)
            enableControl(t, false);
    setLabel(m_txtWin, "");
    // What is left of the last presentation stops here.
    m_timed->cancel("win");
    m_timed->cancel("winExpandingLines");
    // The steps are emptied and not just their timer cancelled, so runWinSteps would find nothing
    // to show if it were called before the next result.
    m_winSteps.clear();
    m_winStep = 0;
    animOff();
    m_timed->cancel("winOnce");
    // The last passive display may have signed these two, and the cells of the new spin must not
    // set off its sounds. "winOnce" is cancelled just before, or it would sign the second one
    // again.
    eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartRepeat);
    eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartOnce);
    if (m_sounds)
        m_sounds->spinStart();
    infoAtSpinStart();
    // Only a spin with the action "spin" lowers the shown balance; a free game comes with
    // "freespin" and leaves it.
    if (slotUnbox<std::string>(e ? e->m_data : nullptr) == "spin")
        m_timed->after("balanceMinusBet", 0.2, [this] { balanceMinusBetSet(); });
    if (m_paytableShown)
        info();
}

void BVWSlot::infoAtSpinStart()
{
    if (!m_modelSlot)
        return;
    if (m_modelSlot->isStateScriptSpin()) {
        setLabel(m_txtInfo, localizable("slots.server_present.spin", "spin..."));
        return;
    }
    if (!m_modelSlot->isStateScriptFreespin())
        return;
    // The free game about to run, of all of them.
    const int32_t all = m_modelSlot->freeroundAll();
    // freeround() counts the games left with the one about to run: of 10 with 10 left this gives
    // 1, with 3 left it gives 8.
    const std::string n = std::to_string(all - m_modelSlot->freeround() + 1);
    // Above multiplier 1 the line also tells the multiplier and the winnings so far. Otherwise the
    // short form is used, which slots_snowqueen words in its own way.
    if (m_modelSlot->multiplicator() > 1)
        setLabel(m_txtInfo, localizable("slots.server_present.free_game", "free game:") + " " + n + " " +
                                localizable("slots.server_present.of", "of") + " " + std::to_string(all) + ", " +
                                localizable("slots.server_present.multiplier", "multiplier:") +
                                std::to_string(m_modelSlot->multiplicator()) + ", " +
                                localizable("slots.server_present.win", "win:") + " " +
                                BVMSlotUtil::points(m_modelSlot->freeroundWin(), true));
    else
        setLabel(m_txtInfo, (m_handle == "slots_snowqueen"
                                 ? localizable("slots.server_present.frozen_game_caps", "FROZEN GAME")
                                 : localizable("slots.server_present.free_game_caps", "FREE GAME")) +
                                " " + n + " " + localizable("slots.server_present.of_caps", "OF") + " " +
                                std::to_string(all));
}

// Shows the stake as taken; only the label and the event carry the lowered amount. With 10000
// hundredths and a bet of 25 the label gets 75 and the event 7500, so the two differ in unit.
void BVWSlot::balanceMinusBetSet()
{
    const int64_t bet = m_modelSlot ? m_modelSlot->betCurrent() : 0;
    setLabel(m_txtBalance, BVMSlotUtil::points(balanceHundredths() / 100 - bet, false));
    eventSend(BVES::eBalanceMinusBet, slotBox<int64_t>(balanceHundredths() - 100 * bet));
}

// A 2 in the event becomes "reel_spin_2", which play() turns back into the number for the desk.
void BVWSlot::onPlayReelSpin(const Common::BVEventPtr& e)
{
    play("reel_spin_" + std::to_string(slotUnbox<int32_t>(e ? e->m_data : nullptr)));
}

// The button is locked first against a second press. Cancelling the timer keeps eSpinResultWait
// from going out a second time for the same spin.
void BVWSlot::stop()
{
    enableControl(m_btnStop, false);
    m_timed->cancel("stopTimer");
    eventSend(BVES::eSpinResultWait);
    play("reel_spin_fade");
}

void BVWSlot::onSpinResult(const Common::BVEventPtr&)
{
    if (isBotSpin())
        return;
    // eSpinBetMinus goes out 0.5 s after the result and eSpinWinPlus 0.2 s after that, at 0.7 s.
    // Starting the second timer inside the first keeps them in this order.
    m_timed->after("betMinus", 0.5, [this] {
        eventSend(BVES::eSpinBetMinus);
        m_timed->after("winPlus", 0.2, [this] { eventSend(BVES::eSpinWinPlus); });
    });
}

// Counts the stops and closes the spin at the last one: first win or lose, then eSpinStop, which
// leads to onSpinStop and the presentation. The test is for equality, so a further stop wouldn't
// close the spin again.
void BVWSlot::onReelStop(const Common::BVEventPtr& e)
{
    const int32_t reel = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    ++m_reelStopCount;
    auto result = m_modelSlot ? m_modelSlot->result() : nullptr;
    if (m_modelSlot && m_reelStopCount == m_modelSlot->reelCount()) {
        const bool won = result && result->win() >= 1;
        eventSend(won ? BVES::eSpinStopWin : BVES::eSpinStopLose, result);
        eventSend(BVES::eSpinStop, result);
    }
    stopSound(reel);
}

// Picks one sound for the reel that stopped, by rank: jackpot, bonus, scatter, then the plain
// stop. A value of 0 lets the next kind have its turn.
void BVWSlot::stopSound(int32_t reel)
{
    auto r = m_modelSlot ? m_modelSlot->result() : nullptr;
    if (r) {
        const int32_t jackpot = r->stopSoundJackpot(reel);
        // slots_m3modern plays for any value from 1 up; other machines only when the value equals
        // the reel's number. There, at reel 3, a 3 plays stop_jackpot_3 and a 2 falls through to
        // the bonus check.
        if ((jackpot >= 1 && m_handle == "slots_m3modern") || (jackpot > 0 && jackpot == reel)) {
            play("stop_jackpot_" + std::to_string(jackpot));
            return;
        }
        const int32_t bonusSymbols = m_modelSlot->symbolBonusCount();
        // With at most one bonus symbol the result is asked with 0 in place of a symbol id; only
        // with two must they be told apart.
        if (bonusSymbols < 2) {
            if (int32_t b = r->stopSoundBonus(reel, 0); b > 0) {
                play("stop_bonus_" + std::to_string(b));
                return;
            }
            if (int32_t s = r->stopSoundScatter(reel); s > 0) {
                play("stop_scatter_" + std::to_string(s));
                return;
            }
        } else if (bonusSymbols == 2) {
            // Both symbols are asked for separately. On a machine with two scatter symbols as
            // well, the higher value wins: 2 against 1 plays stop_bonus_2, 1 against 2 plays
            // stop_scatter_2, and a tie goes to the plain stop. Otherwise the first symbol comes
            // before the second, and both before the scatter.
            const int32_t first = r->stopSoundBonus(reel, m_modelSlot->symbolBonus(1));
            const int32_t second = r->stopSoundBonus(reel, m_modelSlot->symbolBonus(2));
            if (m_modelSlot->symbolScatterCount() == 2) {
                if (first > second) {
                    play("stop_bonus_" + std::to_string(first));
                    return;
                }
                if (second > first) {
                    play("stop_scatter_" + std::to_string(second));
                    return;
                }
            } else {
                if (first > 0) {
                    play("stop_bonus_" + std::to_string(first));
                    return;
                }
                if (second > 0) {
                    play("stop_bonus_" + std::to_string(second));
                    return;
                }
                if (int32_t s = r->stopSoundScatter(reel); s > 0) {
                    play("stop_scatter_" + std::to_string(s));
                    return;
                }
            }
        }
    }
    // Reached when nothing above had a sound, and by a machine with more than two bonus symbols.
    // freeround() of at least 1 picks the free games' version.
    play(m_modelSlot && m_modelSlot->freeround() >= 1 ? "reel_stop_free" : "reel_stop");
}

// The controls are set before the presentation starts, so a new spin can cut it short; onSpinStart
// is prepared for that and stops what is left.
void BVWSlot::onSpinStop(const Common::BVEventPtr& e)
{
    if (m_sounds)
        m_sounds->spinStop();
    buttonsSet();
    auto r = e ? e->dataAs<BVMSlotSpinResult>() : nullptr;
    const int32_t w = m_modelSlot ? m_modelSlot->win() : 0;
    setLabel(m_txtWin, w > 0 ? localizable("slots.win", "Win") + " " + BVMSlotUtil::points(w, true) : std::string());
    // The free-game panel follows each free game's result and the result that ends them.
    if (m_modelSlot && (m_modelSlot->isStateScriptFreespin() || m_modelSlot->isActionBetAfterRound()))
        eventSend(BVES::eFreespinResult);
    // The event's own result comes first; the model's stands in when the event brings none.
    presentWin(r ? r : (m_modelSlot ? m_modelSlot->result() : nullptr));
}

// Collects the facts of the result for BVSlotWinPlan::plan, which turns them into steps, and
// starts running them. Without a result or a model the facts keep their defaults and the plan is
// made all the same.
void BVWSlot::presentWin(const BVMSlotSpinResultPtr& r)
{
    m_timed->cancel("win");
    m_timed->cancel("winExpandingLines");
    BVSlotWinPlan::Spin s;
    s.handle = m_handle;
    m_winTotals.clear();
    m_winResult = r;
    int64_t total = 0;
    const int32_t mult = m_modelSlot ? std::max(m_modelSlot->multiplicator(), 1) : 1;
    if (r && m_modelSlot) {
        for (int32_t i = 0; i < r->combinationCount(); ++i) {
            const auto* rc = r->combination(i);
            const auto* c = rc ? m_modelSlot->comb(rc->id) : nullptr;
            // One entry for each combination, an unknown one included, so that this list and
            // m_winTotals share the result's index, which showWinLine uses for both.
            s.combinations.push_back({c && c->isShowInTurn, c ? c->symbolCount() : 0, rc && rc->isBonus});
            // Running totals: wins of 10 and 5 at multiplier 2 give 20 and 30, so showWinLine(1)
            // tells 30.
            total += static_cast<int64_t>(rc ? rc->win : 0) * mult;
            m_winTotals.push_back(total);
        }
        s.stateBonus = m_modelSlot->isStateScriptBonus(0);
        s.bonusId = m_modelSlot->bonusId();
        s.addRound = r->addRound();
        s.freespinInSound = m_soundOut.clips.count("free_spin_in") != 0;
        s.winExpanding = r->winExpanding;
        // Gathers the numbers of the reels that show the expanding symbol at least once; a symbol
        // of 0 means that there is none this time.
        if (r->symbolExpanding != 0)
            for (int32_t k = 1; k <= r->reelCount(); ++k) {
                const auto column = r->reelTopDown(k);
                if (std::find(column.begin(), column.end(), r->symbolExpanding) != column.end())
                    s.expandingReels.push_back(k);
            }
        s.linesCurrent = m_modelSlot->linesCurrent();
        // Holds when the state has just gone from free games back to the plain spin.
        s.freeGamesEnded = m_modelSlot->isStateScriptPrevFreespin() && m_modelSlot->isStateScriptSpin();
    }
    if (r && r->win() == 0 && r->combinationCount() == 0)
        setLabel(m_txtInfo, localizable("slots.present.game_over", "spin... game over"));
    m_winSteps = BVSlotWinPlan::plan(s);
    // List and index are both set before the run, because runWinSteps takes up its work from these
    // two members after each pause.
    m_winStep = 0;
    runWinSteps();
}

// Runs steps until a pause, which hands the rest to a timer and returns; the timer comes back in
// where m_winStep stands. Cancelling "win" therefore halts the presentation at its pause.
void BVWSlot::runWinSteps()
{
    using K = BVSlotWinPlan::Step::Kind;
    while (m_winStep < m_winSteps.size()) {
        // Copied, and the index moved on, before the step runs: eBonusStart leads to onBonusStart,
        // which empties the list and sets the index to 0. A reference could then dangle, while
        // with the copy the loop just ends.
        const auto step = m_winSteps[m_winStep++];
        switch (step.kind) {
        case K::Pause:
            // Pauses are given in thousandths: a value of 1500 waits 1.5 s.
            m_timed->after("win", step.value / 1000.0, [this] { runWinSteps(); });
            return;
        case K::Line:
            showWinLine(step.value);
            break;
        case K::SymbolShadow:
            showSymbolShadow();
            break;
        case K::SymbolExpanding:
            eventSend(BVES::eShowExpanding, slotBox<int32_t>(step.value));
            break;
        case K::SymbolExpandingLines:
            showSymbolExpandingLines();
            break;
        case K::PopupFreespinResult:
            showPopupFreespinResult();
            break;
        case K::SoundWin:
            playSoundWin();
            break;
        case K::NextGameIsBonus: {
            // Ids 24 and 29 have wording of their own; other ids, and a missing model with its 0,
            // get the general text.
            const int32_t id = m_modelSlot ? m_modelSlot->bonusId() : 0;
            setLabel(m_txtInfo, id == 24   ? localizable("slots.present.jackpot_chance", "Jackpot chance!")
                                : id == 29 ? localizable("slots.present.jackpot", "Jackpot!")
                                           : localizable("slots.present.bonus_game", "Bonus Game!"));
            balanceFromServerShowIfRise("");
            break;
        }
        case K::BonusLoad:
            // For id 26 this step sends nothing, so that bonus isn't started from here.
            if (m_modelSlot && m_modelSlot->bonusId() != 26)
                eventSend(BVES::eBonusStart, slotBox<int32_t>(m_modelSlot->bonusId()));
            break;
        case K::BonusMatch3Load:
            eventSend(BVES::eMatch3BonusStart);
            break;
        case K::Passive:
            showWinPassive();
            break;
        }
    }
}

// Presents combination i: the total so far, the sound, the pay line, then its cells. The sound
// comes before the early return, so a combination without a line is heard all the same. While the
// state is in a bonus nothing is shown.
void BVWSlot::showWinLine(int32_t i)
{
    if (m_state && m_state->isBonus())
        return;
    // Goes out with the first combination only, as the sign that the active part begins.
    if (i == 0)
        eventSend(BVES::eAnimActive);
    const size_t at = static_cast<size_t>(i);
    // An index beyond the totals gives 0, which leaves the info line as it was.
    const int64_t total = at < m_winTotals.size() ? m_winTotals[at] : 0;
    if (total > 0)
        setLabel(m_txtInfo,
                 BVMSlotUtil::points(total, true) + " " + localizable("slots.present.points_won", "points won."));
    const auto* rc = m_winResult ? m_winResult->combination(i) : nullptr;
    const auto* c = rc && m_modelSlot ? m_modelSlot->comb(rc->id) : nullptr;
    play(c && c->isBonus ? "line_bonus" : "line_win");
    // A combination of several symbols shows on its double cells, with no line.
    if (m_lines)
        m_lines->deleteLinesActive();
    if (!rc || (c && c->isMulti))
        return;
    if (m_lines)
        m_lines->showLineActive(rc->position);
    // The same cells in the same order keep their running animations.
    if (i > 0 && m_rCombLast) {
        // Equal cells play on and only the combination is replaced. Otherwise animStopLast must
        // run before m_rCombLast is overwritten at the end, since it stops the cells of that old
        // combination.
        if (m_rCombLast->cells == rc->cells) {
            m_rCombLast = *rc;
            return;
        }
        animStopLast();
    }
    if (c && c->isShowInTurn) {
        // A chain left from the combination before would go on lighting its cells among the new
        // ones.
        m_timed->cancel("winInTurn");
        animCellsInTurn(*rc, 0);
    } else
        animCells(*rc, false);
    m_rCombLast = *rc;
}

// Ends the line-by-line part. A big win still running holds the passive display back until its end
// event, so that autoplay doesn't start the next spin under it.
void BVWSlot::showWinPassive()
{
    if (m_lines)
        m_lines->clear();
    // The cells' states all loop: every running cell stops, the passive display starts its own.
    for (const auto& a : m_animators)
        if (a && a->node() && a->node()->activeSelf())
            BVVSlotAnimCell::stop(a);
    m_rCombLast.reset();
    if (isBigWinAnim())
        eventSign(BVES::eAnimBigwinEnd, &BVWSlot::continueWinPassive);
    else
        continueWinPassive();
}

void BVWSlot::continueWinPassive(const Common::BVEventPtr&)
{
    // One big win's end carries on one passive display: a later, shorter show must not send a
    // second passive phase (and with it a second autoplay spin).
    eventUnsign(BVES::eAnimBigwinEnd, &BVWSlot::continueWinPassive);
    // onAnimPassive may start the next game on this event, which is why the loops below are left
    // out in autoplay and free games.
    eventSend(BVES::eAnimPassive);
    if (isAutoplay() || !m_modelSlot || m_modelSlot->isStateScriptFreespin() || !m_winResult)
        return;
    // Signed off first, so that the handler is signed once however often the passive display comes
    // round.
    eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartRepeat);
    eventSign(BVES::eAnimStart, &BVWSlot::onCellStartRepeat);
    // The first cell start after half a second plays the once sounds.
    m_timed->after("winOnce", 0.5, [this] {
        eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartOnce);
        eventSign(BVES::eAnimStart, &BVWSlot::onCellStartOnce);
    });
    const int32_t count = m_winResult->combinationCount();
    if (m_modelSlot->isLinesAll()) {
        // All-ways machines show one combination at a time, each for 1.5 s.
        m_indexPassive = 0;
        // A single combination needs no cycle and shows at once; several take turns until animOff
        // cancels the timer.
        if (count == 1)
            showWinLineIfLinesAll();
        else if (count > 1)
            m_timed->after("winAllWays", 0.5, [this] { showWinLineIfLinesAll(); }, 0, 1.5);
        return;
    }
    // The whole list is checked before anything starts: one combination that shows in turn keeps
    // all of them out of the passive loop below.
    for (int32_t i = 0; i < count; ++i) {
        const auto* rc = m_winResult->combination(i);
        const auto* c = rc ? m_modelSlot->comb(rc->id) : nullptr;
        if (c && c->isShowInTurn)
            return;
    }
    for (int32_t i = 0; i < count; ++i)
        if (const auto* rc = m_winResult->combination(i)) {
            if (m_lines)
                m_lines->showLinePassive(rc->position);
            animCells(*rc, true);
        }
}

void BVWSlot::showSymbolShadow()
{
    BVES::Log("showSymbolShadow");
    if (m_lines)
        m_lines->clear();
    if (m_winResult && m_winResult->symbolExpanding != 0)
        eventSend(BVES::eShowShadow, slotBox<int32_t>(m_winResult->symbolExpanding));
}

// Adds the expanding symbol's win line by line to the total reached so far, one line each 0.2 s.
// With 100 won on 5 lines and 30 before, each line adds 20 and the labels go 50, 70, 90, 110, 130.
void BVWSlot::showSymbolExpandingLines()
{
    if (!m_modelSlot || !m_winResult)
        return;
    const auto ids = m_modelSlot->groupCurrentList();
    const int32_t count = static_cast<int32_t>(ids.size());
    // Also keeps the division by the number of lines below from dividing by zero.
    if (count == 0)
        return;
    const int64_t previous = m_winTotals.empty() ? 0 : m_winTotals.back();
    const int64_t perLine = m_winResult->winExpanding / count;
    // Shared, so that the repeated calls of the timer's function go on counting even if the
    // function is copied.
    auto k = std::make_shared<int32_t>(0);
    m_timed->after("winExpandingLines", 0.2, [this, ids, previous, perLine, k] {
        const int32_t at = (*k)++;
        if (at >= static_cast<int32_t>(ids.size()))
            return;
        if (m_lines) {
            m_lines->deleteLinesActive();
            m_lines->showLineActive(ids[static_cast<size_t>(at)]);
        }
        play("line_win");
        const int64_t total = previous + perLine * (at + 1);
        setLabel(m_txtInfo,
                 BVMSlotUtil::points(total, true) + " " + localizable("slots.present.points_won", "points won."));
        setLabel(m_txtWin, localizable("slots.win", "Win") + " " + BVMSlotUtil::points(total, true));
    }, count, 0.2);
}

// The event is for the popup, which opens its own result text, while the info line gets the same
// winnings here. The sound plays only when the free games won something.
void BVWSlot::showPopupFreespinResult()
{
    eventSend(BVES::ePopupFreespinResult);
    const int64_t w = m_modelSlot ? m_modelSlot->freeroundWin() : 0;
    setLabel(m_txtInfo, localizable("slots.views.free_games_result", "Free Games Result:") + " " +
                            BVMSlotUtil::points(w, true));
    if (w > 0)
        play("free_spin_result");
}

// Gathers the facts, leaves the choice to BVSlotWinPlan::sound and plays what it names. The facts
// include which clips and views this machine has, so the choice can take account of what is there.
void BVWSlot::playSoundWin()
{
    if (!m_modelSlot || !m_winResult)
        return;
    BVSlotWinPlan::SoundFacts f;
    f.stateBonus = m_modelSlot->isStateScriptBonus(0);
    f.addsRounds = m_winResult->addRound() > 0;
    f.freespinInSound = m_soundOut.clips.count("free_spin_in") != 0;
    f.freeGamesEnded = m_modelSlot->isStateScriptPrevFreespin() && m_modelSlot->isStateScriptSpin();
    f.freespinResultSound = m_soundOut.clips.count("free_spin_result") != 0;
    f.win = m_winResult->win();
    f.bet = m_modelSlot->betCurrent();
    f.lines = m_modelSlot->linesCurrent();
    f.bigwinView = m_isBigwin;
    // In autoplay and free games the next game follows by itself, and the desk is told so when it
    // plays a win of size 1 to 3.
    const bool fade = isAutoplay() || m_modelSlot->isStateScriptFreespin();
    using S = BVSlotWinPlan::Sound;
    switch (BVSlotWinPlan::sound(f)) {
    case S::BonusIn:
        if (m_sounds)
            m_sounds->playBonusIn(m_modelSlot->bonusId());
        break;
    case S::FreespinIn:
        play("free_spin_in");
        break;
    case S::Size1:
    case S::Size2:
    case S::Size3: {
        const int32_t size = BVSlotWinPlan::sound(f) == S::Size1 ? 1 : BVSlotWinPlan::sound(f) == S::Size2 ? 2 : 3;
        m_soundsPlayed.push_back("win_" + std::to_string(size));
        if (m_sounds)
            m_sounds->playSizeWin(size, fade);
        break;
    }
    case S::BigWin:
        // No clip is started here: the event passes the result on for the big-win display, whose
        // animation then holds back the passive display in showWinPassive.
        eventSend(BVES::eAnimBigwin, m_winResult);
        break;
    default:
        break;
    }
}

// Used after the passive display and after a bonus. On slots_pirates the event opens the popup's
// free-game message, and the 3.5 s leave time to read it; the spin start then closes it before the
// popup's own 5 s are over.
void BVWSlot::freespinAfterPassive()
{
    if (m_modelSlot && m_modelSlot->isActionFirstFreespin() && m_handle == "slots_pirates") {
        m_timed->after("freespin", 3.5, [this] { freespin(); });
        eventSend(BVES::eFreespinFirst);
    } else
        freespin();
}

// Here one game hands over to the next. Free games come before autoplay, and an autoplay spin
// follows at once after a loss but 1.5 s after a win. In any other case the machine waits for the
// player.
void BVWSlot::onAnimPassive(const Common::BVEventPtr&)
{
    balanceFromServerShowIfRise("");
    if (m_modelSlot && m_modelSlot->isStateScriptFreespin()) {
        freespinAfterPassive();
        return;
    }
    if (isAutoplay()) {
        if (win() < 1)
            spin();
        else
            m_timed->after("spin", 1.5, [this] { spin(); });
    }
}

void BVWSlot::sceneUpdate()
{
    soundsFrame();
    // Spin held for more than half a second turns autoplay on. The time is reset first, so one
    // long press does it once. The toggle is set without notice because spin() is called right
    // here, and autoplay() would call it as well.
    if (m_timeDown > 0 && now() - m_timeDown > 0.5) {
        m_timeDown = -1;
        showControl(m_btnSpin, false);
        showControl(m_btnStop, false);
        setAutoplay(true);
        showControl(m_btnAuto, true);
        if (m_toggleAutospin)
            m_toggleAutospin->setIsOnWithoutNotify(true);
        spin();
    }
}

void BVWSlot::onSpinPointerDown() { m_timeDown = now(); }

// A release within the half second ends the hold, so no autoplay comes of it.
void BVWSlot::onSpinPointerUp() { m_timeDown = -1; }

// Runs when the toggle changes. Switched on at rest in the plain state it starts the first spin;
// switched on while the reels move it only sets the flag, and onAnimPassive starts the next spin.
void BVWSlot::autoplay()
{
    if (!m_created || !m_toggleAutospin)
        return;
    setAutoplay(m_toggleAutospin->isOn());
    if (!isAutoplay()) {
        buttonsSet();
        return;
    }
    if (!isSpinOrStopping() && m_modelSlot && m_modelSlot->isStateScriptSpin())
        spin();
}

// Ends autoplay without breaking off a spin under way: with the flag off, onAnimPassive starts no
// further one. buttonsSet comes last because it reads that flag.
void BVWSlot::autoStop()
{
    showControl(m_btnSpin, true);
    showControl(m_btnStop, false);
    showControl(m_btnAuto, false);
    setAutoplay(false);
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOnWithoutNotify(false);
    buttonsSet();
}

// Makes the machine ready for the double-up game: autoplay off, toggle, Gamble and Info locked,
// the win's cells stopped, and only then eGambleStart. onBonusOrGambleEnd gives Info and the
// toggle back.
void BVWSlot::gamble()
{
    if (m_toggleAutospin) {
        m_toggleAutospin->setIsOnWithoutNotify(false);
        enableControl(m_toggleAutospin, false);
    }
    showControl(m_btnAuto, false);
    setAutoplay(false);
    enableControl(m_btnGamble, false);
    if (m_modelSlot)
        m_modelSlot->gambleBetFirstSet(0);
    enableControl(m_btnInfo, false);
    animOff();
    eventSend(BVES::eGambleStart);
}

void BVWSlot::onScriptInitEnd(const Common::BVEventPtr&)
{
    // Signed off at once, so that the views are created and the timers below started for the first
    // answer only.
    eventUnsign(BVES::eScriptInitEnd, &BVWSlot::onScriptInitEnd);
    BVES::Log("BVWSlot::onScriptInitEnd actions " + (m_modelSlot ? m_modelSlot->actionsFromServer() : std::string()));
    buttonsSet();
    if (!m_modelSlot)
        return;
    auto self = node() ? node()->component<BVWSlot>() : nullptr;
    const auto rows = findAll<BVVSlotLevels>(true);
    if (!rows.empty())
        BVES::LogWarning("BVWSlot level views " + std::to_string(rows.size()));
    // Level rows and jackpot fields are created only now, after the script's first answer. One
    // that is created already is passed over, and a machine set beforehand is kept.
    for (auto& levels : rows)
        if (!levels->isCreate()) {
            if (levels->m_slot.expired())
                levels->m_slot = self;
            levels->create();
        }
    for (auto& field : findAll<BVVSlotJackpotField>(true))
        if (!field->isCreate()) {
            field->create(m_modelSlot);
            // Remembered so that onRetire can retire the fields created here.
            m_jackpots.push_back(field);
        }
    // A machine without jackpots shows no counters in its band.
    for (const char* path : {"SafeArea/Content/Jackpots/JackpotLite", "SafeArea/Content/Jackpots/JackpotMega"})
        if (auto n = node() ? node()->find(path) : nullptr)
            n->setActive(m_modelSlot->isJackpot());
    // Takes the game up where the script says it stands: free games, a bonus or the plain state. A
    // free game is started from here only when the machine is already created; if not, onCreate
    // does it.
    if (!m_modelSlot->isStateScriptFreespin()) {
        if (m_modelSlot->isStateScriptBonus(0)) {
            auto p = m_modelSlot->bonusParamFromId(m_modelSlot->bonusId());
            const bool match3 = m_modelSlot->bonusId() == BVMSlotModel::BONUS_TYPE_MATCH3;
            (void)p;
            eventSend(match3 ? BVES::eMatch3BonusStart : BVES::eBonusStart, slotBox<int32_t>(m_modelSlot->bonusId()));
        } else if (m_modelSlot->isStateScriptSpin())
            m_timed->after("balanceShow", 1.0, [this] { balanceFromServerShowIfRise(""); });
    } else if (m_created)
        m_timed->after("freespin", 0.5, [this] { freespin(); });
    // Asks for the jackpots every 5 s, the first time after 5 s, until onRetire cancels the
    // timers.
    if (m_modelSlot->isJackpot())
        m_timed->after("jackpotInfo", 5.0, [this] {
            if (m_modelSlot)
                m_modelSlot->jackpotScript();
        }, 0, 5.0);
}

// Breaks off the win presentation and locks the machine for the bonus. The presentation stops even
// with an id of 0, where only a warning follows and no game is set up.
void BVWSlot::onBonusStart(const Common::BVEventPtr&)
{
    m_timed->cancel("win");
    m_winSteps.clear();
    m_winStep = 0;
    animOff();
    const int32_t id = m_modelSlot ? m_modelSlot->bonusId() : 0;
    if (id == 0) {
        BVES::LogWarning("BVWSlot::onBonusStart bonusId = 0");
        return;
    }
    if (m_toggleAutospin) {
        m_toggleAutospin->setIsOnWithoutNotify(false);
        enableControl(m_toggleAutospin, false);
    }
    showControl(m_btnAuto, false);
    setAutoplay(false);
    enableControl(m_btnInfo, false);
    if (m_paytableShown)
        info();
    eventSend(BVES::eBonusOrGambleInit, slotBox<int32_t>(id));
}

// Common end of bonus and gamble: autoplay goes off, the balance is written anew, and what was
// locked at the start is given back. The toggle is enabled on its own after buttonsSet, which
// doesn't enable it while the machine is locked.
void BVWSlot::onBonusOrGambleEnd(const Common::BVEventPtr& e)
{
    autoStop();
    balanceFromServerShowIfRise("");
    buttonsSet();
    enableControl(m_btnInfo, true);
    enableControl(m_toggleAutospin, true);
    auto r = e ? e->dataAs<BVMSlotBonusOrGambleResult>() : nullptr;
    // After a win the info line is cleared, so the announcement of the bonus doesn't stay there.
    if (r && r->win() > 0)
        eventSend(BVES::eShowTextInfo, slotBox<std::string>(""));
    // The game just ended may leave the machine in the free-game state; the next free game is then
    // started from here, as onAnimPassive does after a spin.
    if (m_modelSlot && m_modelSlot->isStateScriptFreespin())
        freespinAfterPassive();
}

void BVWSlot::onBonusToSpin(const Common::BVEventPtr&)
{
    // While a bonus game still shows its end the machine stays locked: its end event sets the
    // buttons, by when the table has offered the next turn.
    for (const auto& g : m_bonusGames)
        if (auto game = std::dynamic_pointer_cast<BVVSlotBonusBase>(g); game && game->isOpen())
            return;
    buttonsSet();
}

} // namespace BV::Game::Slots
