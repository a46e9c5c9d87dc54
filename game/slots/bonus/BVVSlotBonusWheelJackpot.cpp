/*
 * Builds the screen of a two-wheel jackpot game and takes one opening from the start request to
 * the end event. Opening resets the screen and sends the start step; a press sends the spin step,
 * and the answer's two sector numbers plan both wheels before either moves. The frame update then
 * steps the running wheels, and the outer wheel's stop presents the result, which named timers
 * follow until the exit. Win and jackpot amounts come from the script; the wheels only act out its
 * answer. The two sector numbers and the reply are members that the later steps read again, so
 * they must stay unchanged until the exit. Protected virtual methods let a variant replace single
 * steps of this path.
 */
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotCoinJump.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// Gives 0 without a generator or when n is not positive, so the range call never sees an empty
// range. flashLamps hands this function on as its source of chance.
int32_t draw(int32_t n)
{
    auto r = Platform::BVRandom::current();
    return r && n > 0 ? r->range(0, n) : 0;
}
// Without a generator the result is 0, which leaves the wheels' plans without a random part.
float drawFloat(float max)
{
    auto r = Platform::BVRandom::current();
    return r ? r->rangeFloat(0.0f, max) : 0.0f;
}
#if defined(BV_DEV_TOOLS)
// A test input's text when it is a whole number of at least 0.
bool wholeNumber(const std::string& s)
{
    // The empty check is needed because all_of is true for an empty string. At most nine digits
    // pass, so the number stays below 1000000000 and fits 32 bits.
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
#endif
// A result object: a plate with its words filling its row, inactive between results.
Platform::BVNodePtr plate(const Platform::BVNodePtr& row, const std::string& name, const std::string& words)
{
    // Returned inactive, so a new result object stays unseen until something activates it.
    auto n = row->addChild(name);
    Kit::fill(n);
    Kit::backdrop(n, Style::surface);
    auto t = n->addChild("Text");
    Kit::fill(t);
    auto l = Kit::label(t, Style::textHeading, Style::gold);
    l->setOverflow(Platform::BVLabel::Overflow::Shrink);
    l->setMinFontSize(Style::textMin);
    l->setText(words);
    n->setActive(false);
    return n;
}
// The wheels' small sector texts shrink to their plates.
std::shared_ptr<Platform::BVLabel> small(std::shared_ptr<Platform::BVLabel> l)
{
    // Hands the same label back so that a setText or push_back can be chained onto the call.
    l->setOverflow(Platform::BVLabel::Overflow::Shrink);
    l->setMinFontSize(Style::textMin);
    return l;
}
} // namespace

// The inner wheel is made with false and the outer one with true as their direction flag. The two
// wheel objects are made again in onCreate.
BVVSlotBonusWheelJackpot::BVVSlotBonusWheelJackpot(const char* className, int32_t id, int32_t in, int32_t out)
    : BVVSlotBonusBase(className, id), m_sectorCountIn(in), m_sectorCountOut(out), m_in(in, false), m_out(out, true)
{
}

// Reads the sector counts, outer labels and lamp sprite name from w, so these must be set before
// the call. The parts it makes are stored back in w, and fit() later moves and resizes the main
// ones.
void BVVSlotBonusWheelJackpot::buildScreen(BVVSlotBonusWheelJackpot& w, const Platform::BVNodePtr& n, const std::string& title)
{
    buildFrame(w, n, title);
    // The machine's two jackpots under the title.
    auto jackpots = n->addChild("Jackpots");
    Kit::topBand(jackpots, Style::textBody * 2.0f, Style::padding + Style::textTitle * 2.0f, Style::padding);
    for (const char* name : {"Lite", "Mega"}) {
        auto j = jackpots->addChild(std::string("Jackpot") + name);
        // The first letter tells the two names apart: Lite takes the left half and the first text
        // member, Mega the right half and the other.
        const bool lite = name[0] == 'L';
        // Each takes its half of the band, however wide the band is laid out.
        j->transform().setAnchors({lite ? 0.0f : 0.5f, 0.1f}, {lite ? 0.5f : 1.0f, 0.9f});
        j->transform().setSizeDelta({-Style::gap, 0.0f});
        Kit::backdrop(j, Style::surface);
        // Its name at the left, the amount at the right, as on the machine.
        auto caption = j->addChild("Caption");
        caption->transform().setAnchors({0.0f, 0.0f}, {0.4f, 1.0f});
        caption->transform().setSizeDelta({-Style::gap, 0.0f});
        small(Kit::label(caption, Style::textSmall, Style::textMuted, Platform::BVLabel::Alignment::MiddleRight))
            ->setText(lite ? w.localizable("slots.jackpots.lite", "Lite") : w.localizable("slots.jackpots.mega", "Mega"));
        auto t = j->addChild("Text");
        t->transform().setAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
        t->transform().setSizeDelta({-Style::gap, 0.0f});
        (lite ? w.m_txtJackpotLite : w.m_txtJackpotMega) =
            small(Kit::label(t, Style::textBody, Style::gold, Platform::BVLabel::Alignment::MiddleLeft));
    }

    // Only a starting size, as fit() gives the holder its real side from the screen's rectangle.
    constexpr float size = 440.0f;
    auto holder = n->addChild("WheelHolder");
    Kit::place(holder, {0.5f, 0.5f}, {size, size});
    w.m_holder = holder;
    auto outer = holder->addChild("WheelOut");
    Kit::fill(outer);
    Kit::image(outer, "slot_wheel");
    w.m_wheelOut = outer;
    auto inner = holder->addChild("WheelIn");
    Kit::place(inner, {0.5f, 0.5f}, {size * 0.72f, size * 0.72f});
    // Fill the anchors so the inner wheel scales with the holder.
    inner->transform().setAnchors({0.14f, 0.14f}, {0.86f, 0.86f});
    // The anchors span 0.14 to 0.86, which is the same 0.72 of the side as the fixed size given
    // first, so a zero delta keeps the proportion at whatever side fit() chooses.
    inner->transform().setSizeDelta({0.0f, 0.0f});
    Kit::image(inner, "slot_wheel");
    w.m_wheelIn = inner;
    const int32_t nin = w.m_sectorCountIn;
    for (int32_t k = 0; k < nin; ++k) {
        // Inner sector k rests under the pointer when the wheel has turned k sectors.
        const float deg = 90.0f - static_cast<float>(k) * 360.0f / static_cast<float>(nin);
        // The angle runs clockwise from the top. With 12 sectors, k = 0 gives 90 degrees, under
        // the pointer, and k = 3 gives 0 degrees, so its text sits at the right, at (0.92, 0.5) of
        // the wheel.
        const float rad = deg * 3.14159265f / 180.0f;
        auto t = inner->addChild("Points" + std::to_string(k + 1));
        // Many sectors take two rings in turn, so neighbours do not crowd.
        const float ring = nin > 12 && k % 2 == 1 ? 0.26f : 0.42f;
        Kit::place(t, {0.5f + ring * std::cos(rad), 0.5f + ring * std::sin(rad)}, {46.0f, 18.0f});
        Kit::backdrop(t, Style::surface);
        auto text = t->addChild("Text");
        Kit::fill(text);
        w.m_pointsText.push_back(small(Kit::label(text, Style::textSmall, Style::text)));
    }
    // Labels are made only for sectors that have both a place on the wheel and an entry in
    // m_pointsOut; a shorter list leaves the remaining sectors blank.
    const int32_t nout = w.m_sectorCountOut;
    for (int32_t k = 0; k < nout && k < static_cast<int32_t>(w.m_pointsOut.size()); ++k) {
        // The outer wheel turns the other way: sector k sits k sectors on the other side.
        const float deg = 90.0f + static_cast<float>(k) * 360.0f / static_cast<float>(nout);
        // Mirror image of the inner wheel: with 12 sectors, k = 3 gives 180 degrees, so its label
        // sits at the left, at (0.05, 0.5).
        const float rad = deg * 3.14159265f / 180.0f;
        auto t = outer->addChild("Label" + std::to_string(k + 1));
        Kit::place(t, {0.5f + 0.45f * std::cos(rad), 0.5f + 0.45f * std::sin(rad)}, {34.0f, 18.0f});
        Kit::backdrop(t, Style::surface);
        auto text = t->addChild("Text");
        Kit::fill(text);
        const std::string& l = w.m_pointsOut[static_cast<size_t>(k)];
        // The two jackpot words are shown as they are and in gold, other labels as a factor, so
        // "2" reads x2 and "0" reads x0.
        small(Kit::label(text, Style::textSmall, l == "mega" || l == "lite" ? Style::gold : Style::text))
            ->setText(l == "mega" || l == "lite" ? l : "x" + l);
    }
    // The lamps stand at 15, 45, 75 degrees and so on, which puts them halfway between the texts
    // of a 12-sector wheel. Their ring of 0.53 lies just outside the rim at 0.5, and fit() allows
    // for that reach.
    for (int32_t k = 0; k < 12; ++k) {
        const float rad = (static_cast<float>(k) * 30.0f + 15.0f) * 3.14159265f / 180.0f;
        auto lamp = holder->addChild("Lamp" + std::to_string(k + 1));
        Kit::place(lamp, {0.5f + 0.53f * std::cos(rad), 0.5f + 0.53f * std::sin(rad)}, {28.0f, 28.0f});
        w.m_lampsImage.push_back(Kit::image(lamp, w.m_lampNormal));
    }
    auto pointer = holder->addChild("Pointer");
    Kit::place(pointer, {0.5f, 1.0f}, {36.0f, 48.0f}, {0.0f, 12.0f});
    Kit::image(pointer, "slot_wheel_pointer");
    w.m_pointer = pointer;

    // Two places for what a stop shows, clear of the wheels.
    for (const char* name : {"RowA", "RowB"})
        Kit::place(n->addChild(name), {0.5f, 0.85f}, {170.0f, 34.0f});
    // Shares RowA with result plates that build() adds after it, which is why onScriptSpin moves
    // it to the end of the row before showing it.
    w.m_failure = plate(n->find("RowA"), "Failure",
                        w.localizable("slots.jackpot_wheel.failed", "The spin failed: spin again"));
    auto spin = n->addChild("Spin");
    Kit::place(spin, {0.5f, 0.1f}, {260.0f, Style::touchMin * 1.5f});
    w.m_btnSpin = Kit::button(spin, Kit::ButtonKind::Primary);
    auto caption = spin->addChild("Label");
    Kit::fill(caption);
    Kit::label(caption, Style::textTitle, Style::text)->setText(w.localizable("slots.spin", "Spin"));

    // The won jackpot's window over everything.
    auto jw = n->addChild("JackpotWindow");
    Kit::place(jw, {0.5f, 0.5f}, {360.0f, 180.0f});
    Kit::backdrop(jw, Style::surface);
    w.m_jackpotWindow = jw->addComponent<BVVSlotJackpotWindow>();
    auto jt = jw->addChild("Title");
    Kit::topBand(jt, Style::textTitle * 2.0f, Style::padding, Style::padding);
    w.m_jackpotWindow->m_txtTitle = Kit::label(jt, Style::textTitle, Style::gold);
    auto jv = jw->addChild("Value");
    Kit::fill(jv, Style::padding, Style::padding, Style::padding, Style::textTitle * 2.0f + Style::padding);
    w.m_jackpotWindow->m_txtValue = Kit::label(jv, Style::textTitle, Style::text);
    jw->setActive(false);
}

// The component has to be on its node before buildScreen runs, since that call fills its members.
// The result plates are added here and not in buildScreen, so a variant using the shared screen
// does not get them.
std::shared_ptr<BVVSlotBonusWheelJackpot> BVVSlotBonusWheelJackpot::build(const Platform::BVNodePtr& parent)
{
    auto n = parent->addChild("BonusWheelJackpot");
    auto w = n->addComponent<BVVSlotBonusWheelJackpot>();
    buildScreen(*w, n, w->localizable("slots.jackpot_wheel.title", "Jackpot wheel"));
    // The result objects in the two rows: the jackpot's mark in one, its kind or prize in the other.
    auto a = n->find("RowA"), b = n->find("RowB");
    w->m_jackpotAnim = plate(a, "JackpotAnim", w->localizable("slots.jackpot_wheel.jackpot", "Jackpot!"));
    w->m_jackpotNoTitle = plate(a, "JackpotNoTitle", w->localizable("slots.jackpot_wheel.sector", "Jackpot sector"));
    w->m_mega = plate(b, "Mega", w->localizable("slots.jackpot_wheel.mega", "Mega"));
    w->m_lite = plate(b, "Lite", w->localizable("slots.jackpot_wheel.lite", "Lite"));
    w->m_multi3 = plate(b, "Multi3", "x3");
    w->m_multi5 = plate(b, "Multi5", "x5");
    // Built without words because the prize depends on the bet; present() writes it when the
    // sector is hit. Only the label is kept, and the plate is reached as the parent of the label's
    // node.
    auto x5 = plate(b, "JackpotX5", "");
    w->m_txtJackpotX5 = x5->componentInChildren<Platform::BVLabel>(true);
    // The window stays the last child, over the results.
    if (auto jw = n->find("JackpotWindow"))
        jw->setSiblingIndex(n->childCount() - 1);
    n->setActive(false);
    return w;
}

void BVVSlotBonusWheelJackpot::onCreate()
{
    BVVSlotBonusBase::onCreate();
    // Made anew because the constructor's wheels know nothing of m_pointerAngleMax, and the sector
    // counts are settings that may have been changed since.
    m_in = BVSlotJackpotWheel(m_sectorCountIn, false, static_cast<float>(m_pointerAngleMax));
    m_out = BVSlotJackpotWheel(m_sectorCountOut, true, static_cast<float>(m_pointerAngleMax));
    if (m_jackpotWindow) {
        m_jackpotWindow->create();
        m_jackpotWindow->hideWindow();
        if (m_jackpotWindow->node())
            m_jackpotWindow->node()->setActive(false);
    }
    jackpotTexts();
    hideAnim();
    // Hands over the two callbacks that drive the screen from outside: one for the lamps'
    // flashing, one for a press of the spin button.
    wheelScreen(m_pointsText, m_isFlashNow, m_btnSpin, [this] { flashLamps(); }, [this] { spin(); });
}

// Takes the machine's own settings for this game. Each attribute that is absent leaves the present
// value, so the default prizes stay in use without points_in.
void BVVSlotBonusWheelJackpot::bonusDataSet()
{
    auto p = m_model ? m_model->bonusParamFromId(m_id) : nullptr;
    if (!p || !p->data)
        return;
    if (p->data->isAttr("points_in")) {
        std::vector<double> points;
        const std::string text = p->data->attr("points_in").value_or("");
        // Cuts the text at its commas: "100,1,2" gives the pieces "100", "1" and "2", the last one
        // found when no further comma follows. A trailing comma adds one more entry, made from an
        // empty piece.
        for (size_t from = 0;;) {
            const size_t comma = text.find(',', from);
            points.push_back(Common::BVCommon::stringToDouble(
                text.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        // The list is replaced as a whole and may differ in length from the wheel; initBonus
        // blanks the texts that have no entry.
        m_pointsIn = std::move(points);
    }
    if (p->data->isAttr("steps"))
        m_steps = p->data->attrInt("steps");
}

// Writes the model's present amounts. It runs at creation, at opening and in animWin, so amounts
// that arrive with a spin's answer are written here once the wheels have stopped.
void BVVSlotBonusWheelJackpot::jackpotTexts()
{
    if (!m_model)
        return;
    // A machine without a jackpot still reads 0 beside each name, not an empty plate.
    if (m_txtJackpotLite)
        m_txtJackpotLite->setText(BVMSlotUtil::points(m_model->jackpotLite(), true));
    if (m_txtJackpotMega)
        m_txtJackpotMega->setText(BVMSlotUtil::points(m_model->jackpotMega(), true));
}

void BVVSlotBonusWheelJackpot::activate(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

// The failure plate is not among these, so callers that want it gone switch it off themselves. The
// variant overrides this with an empty body.
void BVVSlotBonusWheelJackpot::hideAnim()
{
    for (const auto& n : {m_lite, m_mega, m_multi3, m_multi5, m_jackpotAnim, m_jackpotNoTitle})
        activate(n, false);
    if (m_txtJackpotX5 && m_txtJackpotX5->node())
        activate(m_txtJackpotX5->node()->parent(), false);
}

// Brings back the state of a fresh game, since the same screen is opened again and again: step
// count, sectors, reply, wheel states and all three rotations.
void BVVSlotBonusWheelJackpot::initBonus()
{
    logWrn("initBonus");
    background(true);
    hideAnim();
    show();
    fit();
    jackpotTexts();
    m_step = 0;
    m_reelIndexIn = m_reelIndexOut = 0;
    m_infoData = nullptr;
    m_target = true;
    activate(m_failure, false);
    m_stateWheelIn = m_stateWheelOut = StateWheel::Wait;
    m_in.reset();
    m_out.reset();
    rotate(m_wheelIn, 0.0f);
    rotate(m_wheelOut, 0.0f);
    rotate(m_pointer, 0.0f);
    // Without a model the bet counts as 0, and so do the prizes on the inner wheel.
    const int32_t bet = m_model ? m_model->betCurrent() : 0;
    // Each text is the sector's points times the current bet: 100 points at a bet of 50 stand for
    // 5000.
    for (size_t i = 0; i < m_pointsText.size(); ++i)
        if (m_pointsText[i])
            m_pointsText[i]->setText(i < m_pointsIn.size() ? BVMSlotUtil::points(m_pointsIn[i] * bet, false) : "");
    if (m_btnSpin) {
        // Visible but locked while the start step is under way; onScriptStart passes the button on
        // together with the reply.
        m_btnSpin->setInteractable(false);
        activate(m_btnSpin->node(), true);
    }
    stepSend({{"step", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
}

void BVVSlotBonusWheelJackpot::onScriptStart(const Common::BVDataPtr& answer)
{
    wheelStarted(m_btnSpin, answer);
}

// A game of one step loses its button at the press, while one of several steps keeps it in sight
// but locked. The failure branch of onScriptSpin must therefore both show and unlock it.
void BVVSlotBonusWheelJackpot::spinControlOff()
{
    hideAnim();
    if (m_btnSpin) {
        m_btnSpin->setInteractable(false);
        if (m_steps == 1)
            activate(m_btnSpin->node(), false);
    }
}

// Refuses a press while a wheel turns, while the outer wheel still waits for its start, and while
// a jackpot window or the exit is due. A second spin in that time would replace the sectors and
// the win that the pending timers are about to read.
void BVVSlotBonusWheelJackpot::spin()
{
    if (!isOpen() || m_stateWheelIn == StateWheel::Spin || m_stateWheelOut == StateWheel::Spin ||
        pending("spinOut") || pending("bonusExit") || pending("showJackpotWindow"))
        return;
    spinControlOff();
    activate(m_failure, false);
    std::vector<std::pair<std::string, std::string>> step{{"step", "spin"}};
#if defined(BV_DEV_TOOLS)
    // The text is sent only when it is plain digits; otherwise the step goes out without a wanted
    // sector.
    if (m_ifIn && wholeNumber(m_ifIn->text()))
        step.emplace_back("index_in", m_ifIn->text());
    if (m_ifOut && wholeNumber(m_ifOut->text()))
        step.emplace_back("index_out", m_ifOut->text());
#endif
    stepSend(step, [this](const Common::BVDataPtr& a) { onScriptSpin(a); });
}

// Called only with a reply present, so info is not checked here. The variant overrides it to read
// its win in its own way.
int64_t BVVSlotBonusWheelJackpot::readWin(const Common::BVDataPtr& info) const { return info->attrLong("win"); }

// Stores the reply's win first, then checks the sectors, and only then touches the wheels. The
// three ways out are a failed request, a refused sector and a planned spin.
void BVVSlotBonusWheelJackpot::onScriptSpin(const Common::BVDataPtr& answer)
{
    m_infoData = infoOf(answer);
    // Kept for the log line only; the new spin does not depend on the former sector.
    const int32_t lastIn = m_reelIndexIn;
    logWrn("onScriptSpin info = " + (m_infoData ? m_infoData->toString() : std::string("none")));
    int32_t in = 0, out = 0;
    if (m_infoData) {
        in = m_infoData->attrInt("index_in");
        out = m_infoData->attrInt("index_out");
        m_step = m_infoData->attrInt("step");
        // A reply that does not name its steps counts as a single one, whatever bonusDataSet had
        // read.
        m_steps = m_infoData->isAttr("steps") ? m_infoData->attrInt("steps") : 1;
        m_win = readWin(m_infoData);
        if (m_model) {
            // The model learns the win and the new jackpots before the wheels move, while the
            // texts beside the jackpots' names wait for animWin.
            m_model->bonusWinSet(m_win);
            if (m_infoData->isAttr("jackpot_lite"))
                m_model->jackpotLiteSet(m_infoData->attrLong("jackpot_lite"));
            if (m_infoData->isAttr("jackpot_mega"))
                m_model->jackpotMegaSet(m_infoData->attrLong("jackpot_mega"));
        }
        // Runs with the win and the model already up to date and before the sector check, so it is
        // reached for a refused sector as well. In this class it does nothing.
        onReplyState(m_infoData);
    } else {
        // No answer is no result: a wheel that landed on a jackpot here would show a win the
        // script never credited. The wheels stay, the failure is said in words, and the game
        // stays open (the script still holds it) for the player to spin again.
        logErr(className() + ": the spin request failed, no win is shown");
        if (m_failure) {
            // Last in its row, so it is drawn over the plates that share the place.
            m_failure->setSiblingIndex(m_failure->parent() ? m_failure->parent()->childCount() - 1 : 0);
            activate(m_failure, true);
        }
        if (m_btnSpin) {
            activate(m_btnSpin->node(), true);
            m_btnSpin->setInteractable(true);
        }
        return;
    }
    logMsg("onScriptSpin m_reelIndex = " + std::to_string(in) + " lastIndex=" + std::to_string(lastIn));
    // A sector needs a label as well as a place, because the result is worked out from the label.
    // With 12 sectors and 10 labels, index 10 is refused.
    const int32_t outs = std::min<int32_t>(m_sectorCountOut, static_cast<int32_t>(m_pointsOut.size()));
    m_target = in >= 0 && in < m_sectorCountIn && out >= 0 && out < outs;
    if (!m_target) {
        // No such sector: the wheels stay where they rest and nothing is shown.
        logErr(className() + ": sectors " + std::to_string(in) + " and " + std::to_string(out) +
               " are not on the wheels of " + std::to_string(m_sectorCountIn) + " and " + std::to_string(outs));
        // Takes the same way as a real stop, so the game still ends; with m_target false, animWin
        // shows nothing and only sets the exit.
        stoppedOut();
        return;
    }
    // Stored only after the check, so labelOut and the result are not worked out from a refused
    // index.
    m_reelIndexIn = in;
    m_reelIndexOut = out;
    // Both wheels are planned now, each with its own small random part, although the outer one
    // starts later; the delay does not alter where it stops.
    m_in.plan(in, drawFloat(0.15f));
    m_out.plan(out, drawFloat(0.1f));
    sound("wheel_loop");
    m_stateWheelIn = StateWheel::Spin;
    // The timer's name matters: spin() asks for it, which keeps a press out even if the inner
    // wheel should stop before the outer one has started.
    after("spinOut", 0.5, [this] { spinOut(); });
}

// Changing the state is the whole start; from the next frame update on, motionStep moves the wheel
// by the plan made earlier.
void BVVSlotBonusWheelJackpot::spinOut() { m_stateWheelOut = StateWheel::Spin; }

// The layout is checked in every frame, also at rest, so a changed screen size is followed at
// once. The motion part is left out while both wheels wait.
void BVVSlotBonusWheelJackpot::sceneUpdate()
{
    fit();
    if (m_stateWheelIn != StateWheel::Spin && m_stateWheelOut != StateWheel::Spin)
        return;
    motionStep(slotFrameMs(m_frameMs, node()));
}

// Moves whichever wheels are running by dtMs. The inner wheel's stop only ends its own motion; the
// result hangs on the outer one.
void BVVSlotBonusWheelJackpot::motionStep(float dtMs)
{
    if (m_stateWheelIn == StateWheel::Spin) {
        const auto f = m_in.step(dtMs);
        rotate(m_wheelIn, m_in.angle);
        if (f.stopped)
            m_stateWheelIn = StateWheel::Wait;
    }
    if (m_stateWheelOut == StateWheel::Spin) {
        const auto f = m_out.step(dtMs);
        if (f.stopped) {
            // Pointer and wheel are put in their final position before stoppedOut, since that call
            // goes on to the result. The return keeps the running-wheel code below from tilting
            // the pointer again.
            rotate(m_pointer, 0.0f);
            rotate(m_wheelOut, -m_out.angle);
            stoppedOut();
            return;
        }
        if (m_pointer) {
            // Only the outer wheel moves the pointer. Its angle is negated like the wheel's,
            // because this wheel turns the other way, and each edge reported by the step gives one
            // hit sound.
            rotate(m_pointer, -m_out.anglePointer);
            if (f.edge)
                sound("hit");
        }
        rotate(m_wheelOut, -m_out.angle);
    }
}

// Reached from motionStep after a real stop and from onScriptSpin for a refused sector.
void BVVSlotBonusWheelJackpot::stoppedOut()
{
    m_stateWheelOut = StateWheel::Wait;
    if (m_step < m_steps && m_btnSpin) {
        activate(m_btnSpin->node(), true);
        m_btnSpin->setInteractable(true);
    }
    // The loop sound was started only for a planned spin, so only then is there one to end.
    if (m_target)
        sound("wheel_loop_stop");
    outerStopped();
    if (m_infoData && m_infoData->attr("state").value_or("") == "spin" && m_model)
        m_model->sendTurnMakeAfterGame();
}

// A step of its own so that the variant can put something else between the stop and the result.
void BVVSlotBonusWheelJackpot::outerStopped() { animWin(); }

std::string BVVSlotBonusWheelJackpot::labelOut() const
{
    return m_reelIndexOut >= 0 && m_reelIndexOut < static_cast<int32_t>(m_pointsOut.size())
               ? m_pointsOut[static_cast<size_t>(m_reelIndexOut)]
               : "";
}

// Sets up everything after the stop by timers: the coins after half a second, then either the
// jackpot window or the exit after a pause that depends on the result.
void BVVSlotBonusWheelJackpot::animWin()
{
    jackpotTexts();
    // A refused sector has no result to show, so there are no coins and no window, just five
    // seconds until the exit.
    if (!m_target) {
        after("bonusExit", 5.0, [this] { bonusExit(); });
        return;
    }
    after("coinsFly", 0.5, [this] { coinsFly(); });
    // The result is not stored: coinsFly and showJackpotWindow work it out again from the same two
    // indices. These must therefore not change while the timers are pending, which the checks in
    // spin() ensure.
    const auto r = jackpotWheelResult(m_reelIndexIn, labelOut());
    present(r);
    const double pause = jackpotWheelPause(r);
    // The two jackpots go through the window, which sets the exit itself; the other results set it
    // here. Setting both would close the game under the window.
    if (r == JackpotWheelResult::Mega || r == JackpotWheelResult::Lite)
        after("showJackpotWindow", pause, [this] { showJackpotWindow(); });
    else
        after("bonusExit", pause, [this] { bonusExit(); });
}

// Shows at most two plates, one from each row, and hides none; earlier ones must already be off,
// which initBonus and spinControlOff see to through hideAnim.
void BVVSlotBonusWheelJackpot::present(JackpotWheelResult r)
{
    switch (r) {
    case JackpotWheelResult::Mega:
        activate(m_jackpotAnim, true);
        activate(m_mega, true);
        break;
    case JackpotWheelResult::Lite:
        activate(m_jackpotAnim, true);
        activate(m_lite, true);
        break;
    case JackpotWheelResult::Multi5:
        activate(m_multi5, true);
        break;
    case JackpotWheelResult::Multi3:
        activate(m_multi3, true);
        break;
    case JackpotWheelResult::JackpotX5:
        activate(m_jackpotNoTitle, true);
        if (m_txtJackpotX5) {
            // The bet is widened before the multiplication: 500000000 times 5 is 2500000000, which
            // does not fit 32 bits. A bet of 200 gives 1000.
            m_txtJackpotX5->setText(BVMSlotUtil::points(int64_t(m_model ? m_model->betCurrent() : 0) * 5, false));
            if (m_txtJackpotX5->node())
                activate(m_txtJackpotX5->node()->parent(), true);
        }
        break;
    case JackpotWheelResult::Plain:
        break;
    }
}

// Every result other than Mega gets the Lite title, so callers have to sort out the non-jackpot
// results first, as showJackpotWindow does.
std::string BVVSlotBonusWheelJackpot::jackpotTitle(JackpotWheelResult r) const
{
    return r == JackpotWheelResult::Mega ? localizable("slots.jackpot_wheel.mega_jackpot", "Mega Jackpot")
                                         : localizable("slots.jackpot_wheel.lite_jackpot", "Lite Jackpot");
}

void BVVSlotBonusWheelJackpot::showJackpotWindow()
{
    const auto r = jackpotWheelResult(m_reelIndexIn, labelOut());
    if (!m_target || (r != JackpotWheelResult::Mega && r != JackpotWheelResult::Lite))
        return;
    if (m_jackpotWindow) {
        // The six seconds match the exit timer set at the end of this method; change both
        // together.
        m_jackpotWindow->showJackpot(m_win, jackpotTitle(r), 6.0f);
        if (m_jackpotWindow->node())
            m_jackpotWindow->node()->setActive(true);
    }
    // The window stands alone: the wheels, their lamps and button go.
    if (auto n = node())
        for (int32_t i = 0; i < n->childCount(); ++i)
            if (auto c = n->child(i); c && (!m_jackpotWindow || c != m_jackpotWindow->node()) && c != m_bgBonus)
                c->setActive(false);
    // The loop above leaves m_bgBonus alone, so the background has to be switched separately. This
    // one game drops it as the window opens, the others at the exit.
    if (m_id == BVMSlotModel::BONUS_TYPE_JACKPOT_WHEEL_RORIDU)
        background(false);
    after("bonusExit", 6.0, [this] { bonusExit(); });
}

// The count is stored even when it is 0 or there is no coin manager, so m_lastCoins tells what
// this result called for. The manager gets its count before startFly.
void BVVSlotBonusWheelJackpot::fountain()
{
    const std::string l = labelOut();
    m_lastCoins = jackpotWheelCoins(m_reelIndexIn, l);
    if (m_coins && m_lastCoins > 0) {
        m_coins->m_count = m_lastCoins;
        m_coins->startFly(1.0f);
    }
}

void BVVSlotBonusWheelJackpot::coinsFly()
{
    const auto r = jackpotWheelResult(m_reelIndexIn, labelOut());
    // The jackpot test comes first, so the outer label "0" is looked at only for other results.
    // The last sound depends on the game's id: 24 has its own, other ids share the second one.
    if (r == JackpotWheelResult::Mega || r == JackpotWheelResult::Lite)
        sound("bonus_jackpot");
    else if (labelOut() == "0")
        sound("bonus_zero");
    else
        sound(m_id == 24 ? "bonus_win" : "bonus_win_2");
    fountain();
}

// One beat of the lamps: advances the counter, then asks for the pattern that suits the wheels'
// states. The pattern is requested for the number of lamps, because lit is read by the lamp's
// index; a missing lamp is skipped but keeps its index.
void BVVSlotBonusWheelJackpot::flashLamps()
{
    if (!isShow() || m_lampsImage.empty())
        return;
    countFlash = jackpotWheelFlashNext(countFlash);
    m_isFlashNow = !m_isFlashNow;
    const auto lit = jackpotWheelLamps(static_cast<int32_t>(m_lampsImage.size()), m_stateWheelOut == StateWheel::Spin,
                                       m_stateWheelIn == StateWheel::Spin, countFlash, draw);
    for (size_t i = 0; i < m_lampsImage.size(); ++i)
        if (m_lampsImage[i])
            m_lampsImage[i]->setSprite(Kit::sprite(lit[i] ? m_lampFlash : m_lampNormal));
}

// The one way out for all results. It hides and closes the game, restores the screen for the next
// opening and reports the end last.
void BVVSlotBonusWheelJackpot::bonusExit()
{
    hideAnim();
    activate(m_failure, false);
    hide();
    background(false);
    // An exit that comes before its timers have run must not leave them pending, or they would
    // throw coins or open the window on a closed game.
    cancel("bonusExit");
    cancel("coinsFly");
    cancel("showJackpotWindow");
    closed();
    // The screen's parts come back for the next opening (the jackpot window hid them).
    if (auto n = node())
        for (int32_t i = 0; i < n->childCount(); ++i)
            if (auto c = n->child(i); c && (!m_jackpotWindow || c != m_jackpotWindow->node()) && c != m_bgBonus)
                c->setActive(true);
    // Needed again after the loop: a template may hold its result objects as direct children of
    // the screen, and the loop would have switched them on. Those from build() sit inside the
    // rows, which it does not reach.
    hideAnim();
    // Sent after the clean-up, so whoever receives it finds the game closed and its parts
    // restored.
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, resultWin()));
}

// Lays the screen out for its present rectangle. It is cheap to call in every frame because it
// returns early when nothing has changed.
void BVVSlotBonusWheelJackpot::fit()
{
    auto n = node();
    if (!n || !m_holder)
        return;
    // The wheels as large as the screen lets them be: under the title and the jackpots with the
    // rows between on a tall screen; on a wide one over the whole height at the left, the title,
    // jackpots, rows and button in a column at the right.
    const auto r = n->localRect();
    // A 1000 by 700 screen has a ratio of about 1.43 and counts as wide; 900 by 700, at about
    // 1.29, is laid out as a tall one.
    const bool wide = r.width > r.height * 1.3f;
    const float title = Style::textTitle * 2.0f + Style::padding;
    const float top = title + Style::textBody * 2.0f + Style::padding;
    // Wide: the column keeps the right edge, the wheels centre in the band left of it. Their lamps
    // reach past the rim (0.53 of the side and half a lamp), so the band holds that reach.
    const float column = std::min(260.0f, r.width * 0.34f);
    // The three paddings are the left edge, the gap between wheels and column, and the right edge.
    const float band = r.width - column - Style::padding * 3.0f;
    constexpr float lampHalf = 14.0f;
    // The lamps' centres span 1.06 of the side and each end adds half a lamp: a band of 558 allows
    // a side of 500, as 500 x 1.06 + 28 = 558. A tall screen of 400 by 800 gives the smaller of
    // 360 and 440, so 360. The floor of 200 holds even where the room is smaller.
    const float side =
        std::max(200.0f, wide ? std::min(r.height - Style::padding * 2.0f, (band - lampHalf * 2.0f) / 1.06f)
                              : std::min(r.width * 0.9f, r.height * 0.55f));
    // Differences under half a unit are ignored. m_fitSide holds the screen's width, not the
    // wheels' side, and both stored sizes begin at 0, so the first call with a real rectangle does
    // the layout.
    if (std::abs(r.width - m_fitSide) < 0.5f && std::abs(r.height - m_fitHeight) < 0.5f && wide == m_fitWide)
        return;
    m_fitSide = r.width;
    m_fitHeight = r.height;
    m_fitWide = wide;
    auto a = n->find("RowA"), b = n->find("RowB"), head = n->find("Title"), jackpots = n->find("Jackpots");
    const float button = Style::touchMin * 1.5f;
    if (wide) {
        // Placed by the left edge and the top-right corner: an anchor in between also moves the pivot.
        Kit::place(m_holder, {0.0f, 0.5f}, {side, side}, {Style::padding + (band - side) / 2.0f, 0.0f});
        // Takes y as the distance down from the top edge and negates it for the offset; parts that
        // the template lacks are skipped.
        auto at = [&](const Platform::BVNodePtr& x, float y, float h) {
            if (x)
                Kit::place(x, {1.0f, 1.0f}, {column, h}, {-Style::padding, -y});
        };
        at(head, Style::padding, Style::textTitle * 1.6f);
        at(jackpots, Style::padding + Style::textTitle * 1.8f, Style::textBody * 2.0f);
        // The column is stacked by hand: each row is 34 high with one padding after it, so the
        // button starts two rows, 68, and three paddings below top. A changed row height has to be
        // carried through these sums.
        at(a, top + Style::padding, 34.0f);
        at(b, top + Style::padding * 2.0f + 34.0f, 34.0f);
        if (m_btnSpin && m_btnSpin->node())
            at(m_btnSpin->node(), top + Style::padding * 3.0f + 68.0f, button);
    } else {
        // Title and jackpots are placed again here because a wide layout may have moved them into
        // the column before.
        if (head)
            Kit::topBand(head, Style::textTitle * 2.0f, Style::padding, Style::padding);
        if (jackpots)
            Kit::topBand(jackpots, Style::textBody * 2.0f, Style::padding + Style::textTitle * 2.0f, Style::padding);
        // The wheels sit two paddings below the middle. The rows' height y is worked out from the
        // same offset, so the two must change together.
        Kit::place(m_holder, {0.5f, 0.5f}, {side, side}, {0.0f, -Style::padding * 2.0f});
        if (m_btnSpin && m_btnSpin->node())
            Kit::place(m_btnSpin->node(), {0.5f, 0.1f}, {260.0f, button});
        // Between the wheels' top and the jackpots.
        const float y = (r.height / 2.0f - Style::padding * 2.0f + side / 2.0f + 24.0f + r.height - top -
                         Style::padding) / 2.0f;
        // The first row takes up to 58 percent of the room and the second what is left, each with
        // an upper limit. A room of 300 gives 174 and 126; a room of 500 gives 230 and 170, and
        // the pair is then centred.
        const float room = r.width - Style::padding * 3.0f;
        const float wa = std::min(230.0f, room * 0.58f), wb = std::min(170.0f, room - wa);
        const float left = -(wa + wb + Style::padding) / 2.0f;
        // The rows are placed only as a pair, since the position of each depends on the width of
        // both.
        if (a && b) {
            Kit::place(a, {0.5f, 0.0f}, {wa, 34.0f}, {left + wa / 2.0f, y});
            Kit::place(b, {0.5f, 0.0f}, {wb, 34.0f}, {left + wa + Style::padding + wb / 2.0f, y});
        }
    }
}

void BVVSlotBonusWheelJackpot::rotate(const Platform::BVNodePtr& n, float degrees)
{
    if (!n)
        return;
    // The loop below gives the wheel's direct children the opposite turn: at 30 degrees they get
    // -30, which adds up to 0. It covers whatever hangs directly on a wheel, so a part that should
    // tilt with it cannot be a direct child.
    n->transform().setRotation(degrees);
    // The sector texts ride with their wheel but stay upright to be read.
    if (n == m_wheelIn || n == m_wheelOut)
        for (int32_t i = 0; i < n->childCount(); ++i)
            if (auto c = n->child(i))
                c->transform().setRotation(-degrees);
}

} // namespace BV::Game::Slots
