/*
 * Builds the screen of the elixir machine and runs what it adds to the base slot: a level strip,
 * two flasks, a level-complete panel, two bonus games and a pay table. The builder extends the
 * base screen, and initTemplate later finds those views in the node tree, creates them and
 * subscribes the machine. From then on events drive everything: accumulation records update the
 * level's marks and the figures kept by the machine, while glows, bubbles, spin starts and the
 * passive phase decide when the step counter is rewritten. The same figures feed the hint on the
 * bet-plus button. The views found in initTemplate are retired before the base machine is.
 */
#include "game/slots/script/BVWSlotElixir.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/script/BVVSlotFlasks.h"
#include "game/slots/bonus/BVVSlotBonusColorSelect.h"
#include "game/slots/bonus/BVVSlotBonusWheel3Jackpot.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

#include <charconv>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

constexpr Platform::BVColor kGreen{0.247f, 0.698f, 0.341f, 1.0f};
constexpr Platform::BVColor kRed{0.800f, 0.251f, 0.251f, 1.0f};

// Gives the node an animator in which each state's clip bears the state's own name and all clips
// have the same length. Code that plays a state or listens to a clip can therefore use one name.
std::shared_ptr<Platform::BVAnimator> animator(const Platform::BVNodePtr& n, const std::vector<std::string>& states,
                                               float length)
{
    auto a = n->addComponent<Platform::BVAnimator>();
    for (const auto& s : states)
        a->addState(s, {s, length, false, {}});
    return a;
}

// One flask: a bar whose fill follows its "progress" animator, and the glow, bubble and drop
// animators beside it.
struct Flask {
    std::shared_ptr<Platform::BVAnimator> progress, up, bubbles, bubblesIn, drop;
};
Flask buildFlask(const Platform::BVNodePtr& parent, const std::string& name, Platform::BVColor colour)
{
    auto n = parent->addChild(name);
    Kit::backdrop(n, Style::surfaceRaised);
    auto fill = n->addChild("Fill");
    Kit::backdrop(fill, colour);
    // Both horizontal anchors at 0 and a zero size delta give the fill no width, so the flask
    // starts empty.
    fill->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fill->transform().setSizeDelta({0.0f, 0.0f});
    Flask f;
    f.progress = animator(n, {"progress"}, 1.5f);
    auto watch = n->addComponent<BVVSlotFlaskFill>();
    watch->m_animator = f.progress;
    watch->m_fill = fill;
    auto glow = n->addChild("Glow");
    Kit::fill(glow);
    f.up = animator(glow, {"glow_small", "glow_norm", "glow_big"}, 0.6f);
    f.bubbles = animator(n->addChild("Bubbles"), {"empty", "bubbles"}, 1.0f);
    f.bubblesIn = animator(n->addChild("BubblesIn"), {"empty", "bubbles"}, 1.0f);
    std::vector<std::string> cells;
    // The drop's states are the bare numbers \"1\" to \"15\", so a state can be chosen by turning
    // a number into text.
    for (int32_t c = 1; c <= 15; ++c)
        cells.push_back(std::to_string(c));
    f.drop = animator(n->addChild("Drop"), cells, 0.5f);
    return f;
}

// The level, its caption and its nine coloured marks.
void buildLevel(const Platform::BVNodePtr& levelNode)
{
    auto level = levelNode->addComponent<BVVSlotElixirLevel>();
    auto levelCaption = levelNode->addChild("Caption");
    levelCaption->transform().setAnchors({0.0f, 0.0f}, {0.3f, 1.0f});
    levelCaption->transform().setSizeDelta({0.0f, 0.0f});
    Kit::label(levelCaption, Style::textSmall, Style::textMuted)
        ->setText(level->localizable("slots.slots_m3elixir.level", "Level"));
    auto levelText = levelNode->addChild("Number");
    levelText->transform().setAnchors({0.3f, 0.0f}, {0.45f, 1.0f});
    levelText->transform().setSizeDelta({0.0f, 0.0f});
    level->m_txtLevel = Kit::label(levelText, Style::textBody, Style::gold);
    auto marks = levelNode->addChild("Colours");
    marks->transform().setAnchors({0.45f, 0.25f}, {1.0f, 0.75f});
    marks->transform().setSizeDelta({0.0f, 0.0f});
    level->m_progress = marks->addComponent<BVVSlotDiscreteProgress>();
    // The pictures are set before the marks are made, because each mark takes its first picture
    // from here.
    level->m_progress->m_spriteDone = Kit::sprite("slot_lamp_flash");
    level->m_progress->m_spriteEmpty = Kit::sprite("slot_lamp");
    constexpr int32_t kMarks = 9;
    for (int32_t i = 0; i < kMarks; ++i) {
        auto m = marks->addChild("Mark" + std::to_string(i + 1));
        // Each mark takes a ninth of the strip less two units of gap: the third (i = 2) runs from
        // 2/9 to 3/9. The division is made in float, as whole numbers would give 0.
        m->transform().setAnchors({static_cast<float>(i) / kMarks, 0.0f}, {static_cast<float>(i + 1) / kMarks, 1.0f});
        m->transform().setSizeDelta({-2.0f, 0.0f});
        auto img = m->addComponent<Platform::BVImageGraphic>();
        img->setSprite(level->m_progress->m_spriteEmpty);
        level->m_progress->m_elements.push_back(img);
        // The marks start hidden, so none shows before a progress has been set.
        m->setActive(false);
    }
}

// The green and the red flask with the green one's step counter between them, their boiling and
// the relay their clips call through; gives the relay.
std::shared_ptr<BVVSlotElixirAnimEvents> buildFlasks(const std::shared_ptr<BVWSlotElixir>& machine,
                                                     const Platform::BVNodePtr& flasks)
{
    auto bowler = flasks->addComponent<BVVSlotBowlerSystem>();
    auto green = buildFlask(flasks, "Green", kGreen);
    // The progress animator sits on the flask's own root node, so placing that node places the
    // whole flask. Green takes 0 to 0.4 of the width, the counter 0.4 to 0.6 and red the rest.
    green.progress->node()->transform().setAnchors({0.0f, 0.2f}, {0.4f, 0.8f});
    green.progress->node()->transform().setSizeDelta({0.0f, 0.0f});
    auto counter = flasks->addChild("GreenSteps");
    counter->transform().setAnchors({0.4f, 0.0f}, {0.6f, 1.0f});
    counter->transform().setSizeDelta({0.0f, 0.0f});
    machine->m_txtGreenSteps = Kit::label(counter, Style::textBody);
    auto red = buildFlask(flasks, "Red", kRed);
    red.progress->node()->transform().setAnchors({0.6f, 0.2f}, {1.0f, 0.8f});
    red.progress->node()->transform().setSizeDelta({0.0f, 0.0f});
    bowler->m_animatorGreenProgress = green.progress;
    bowler->m_animatorGreenUp = green.up;
    bowler->m_animatorGreenBubbles = green.bubbles;
    bowler->m_animatorGreenBubblesIn = green.bubblesIn;
    bowler->m_animatorGreenDrop = green.drop;
    bowler->m_animatorRedProgress = red.progress;
    bowler->m_animatorRedUp = red.up;
    bowler->m_animatorRedBubbles = red.bubbles;
    bowler->m_animatorRedBubblesIn = red.bubblesIn;
    bowler->m_animatorRedDrop = red.drop;
    bowler->m_animatorBubbles = animator(flasks->addChild("Boil"),
                                         {"bubbles", "bubbles_big", "bubbles_norm_green", "bubbles_small_green",
                                          "bubbles_norm_red", "bubbles_small_red"},
                                         1.2f);
    auto relayNode = flasks->addChild("Relay");
    auto relay = relayNode->addComponent<BVVSlotElixirAnimEvents>();
    relay->m_bowlerSystem = bowler;
    // Held weakly, so the relay's callback does not keep the machine alive. A sound asked for
    // after the machine is gone is dropped.
    std::weak_ptr<BVWSlotElixir> weak = machine;
    relay->m_sounds = [weak](const std::string& name) {
        if (auto m = weak.lock())
            m->play(name);
    };
    // The flasks' clips call their functions through the relay.
    for (const auto& a : {green.up, red.up, green.drop, red.drop, bowler->m_animatorBubbles})
        a->onClipEvent.add([r = std::weak_ptr<BVVSlotElixirAnimEvents>(relay)](const std::string& f) {
            // A clip may still report after the relay is gone; its call is then ignored.
            if (auto relay = r.lock())
                relay->clipEvent(f);
        });
    return relay;
}

// A finished level's panel over the reels: its reward, its colour games and the next level.
void buildLevelComplete(const Platform::BVNodePtr& safe)
{
    // The level-complete panel dims the machine while it stands.
    auto layer = safe->addChild("LevelComplete");
    Kit::fill(layer);
    Kit::image(layer, Style::Sprite::scrim, Style::scrim);
    auto panel = layer->addChild("Panel");
    // The height is four rows of the least touch size plus the padding above and below; `row`
    // divides the panel by the same four.
    Kit::place(panel, {0.5f, 0.5f}, {340.0f, 4.0f * Style::touchMin + 2.0f * Style::padding});
    Kit::image(panel, Style::Sprite::panel, Style::surface);
    auto complete = layer->addComponent<BVVSlotElixirLevelComplete>();
    // Rows count from the top while anchors count from the bottom, hence the subtraction: row 1
    // spans 0.5 to 0.75 of the height.
    auto row = [&](const std::string& name, int32_t at) {
        auto r = panel->addChild(name);
        r->transform().setAnchors({0.0f, 1.0f - static_cast<float>(at + 1) / 4.0f},
                                  {1.0f, 1.0f - static_cast<float>(at) / 4.0f});
        r->transform().setSizeDelta({-2.0f * Style::padding, 0.0f});
        return r;
    };
    auto title = row("Title", 0);
    Kit::label(title, Style::textTitle, Style::gold)
        ->setText(complete->localizable("slots.slots_m3elixir.level_complete", "Level complete!"));
    // Makes a row with a localized caption on the left and gives back the empty value label on the
    // right, which the component fills when a result comes. `words` is the text handed over with
    // the key.
    auto line = [&](const std::string& name, int32_t at, const std::string& key, const std::string& words) {
        auto r = row(name, at);
        auto caption = r->addChild("Caption");
        caption->transform().setAnchors({0.0f, 0.0f}, {0.6f, 1.0f});
        caption->transform().setSizeDelta({0.0f, 0.0f});
        Kit::label(caption, Style::textBody, Style::textMuted, Platform::BVLabel::Alignment::MiddleLeft)
            ->setText(complete->localizable("slots.slots_m3elixir." + key, words));
        auto value = r->addChild("Value");
        value->transform().setAnchors({0.6f, 0.0f}, {1.0f, 1.0f});
        value->transform().setSizeDelta({0.0f, 0.0f});
        return Kit::label(value, Style::textBody, Style::text, Platform::BVLabel::Alignment::MiddleRight);
    };
    complete->m_txtReward = line("Reward", 1, "reward", "Reward");
    complete->m_txtBonusCount = line("BonusCount", 2, "bonus_games", "Colour games");
    complete->m_txtNextLevel = line("NextLevel", 3, "next_level", "Next level");
    // Built inactive; a level result brings it up.
    layer->setActive(false);
}

// Works by changing the base screen after it is built, so it depends on the node names
// \"SafeArea/Content\", \"Info\" and \"Bets/BetPlus\" used there. Renaming one of them drops the
// matching addition without an error.
Platform::BVNodePtr buildElixir()
{
    // The base builder lays out the screen but takes its root component from here, so the
    // machine's virtual methods are the elixir ones.
    auto n = BVWSlot::buildScreen([](Platform::BVNode& node) { return node.addComponent<BVWSlotElixir>(); });
    auto machine = n->component<BVWSlotElixir>();
    auto content = n->find("SafeArea/Content");
    auto info = content ? content->find("Info") : nullptr;
    // Without these nodes the plain base screen is returned, with no strip, flasks, level panel or
    // bonus games. initTemplate copes with that, as it tests each view it looks for.
    if (!content || !info)
        return n;
    // The notice keeps the left part of its band; the level strip takes the rest.
    info->transform().setAnchors({0.0f, 1.0f}, {0.34f, 1.0f});
    auto strip = content->addChild("frame");
    Kit::topBand(strip, Style::touchMin, Style::padding + Style::textTitle * 2.0f + Style::touchMin, Style::padding);
    // Set after topBand to narrow the band: it starts at 0.34, where the notice now ends.
    strip->transform().setAnchors({0.34f, 1.0f}, {1.0f, 1.0f});
    auto part = [&](const std::string& name, float from, float to) {
        auto p = strip->addChild(name);
        // `from` and `to` are shares of the strip's width; the size delta leaves a gap between
        // neighbouring parts.
        p->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        p->transform().setSizeDelta({-Style::gap, -Style::gap});
        return p;
    };
    buildLevel(part("Level", 0.0f, 0.36f));
    auto relay = buildFlasks(machine, part("Flasks", 0.36f, 1.0f));

    // The bet-plus hint on the bet step.
    if (auto plus = content->find("Bets/BetPlus"))
        machine->m_betPlusAnimator = animator(plus->addChild("Hint"), {"idle", "plus"}, 1.2f);

    auto safe = content->parent();
    buildLevelComplete(safe);

    // The level bonus: its end comes through the relay, its level view and mascot are its own.
    auto colours = BVVSlotBonusColorSelect::build(safe);
    // The relay outlives neither bonus nor machine by this link: the bonus is held weakly, and an
    // exit call after its end does nothing.
    std::weak_ptr<BVVSlotBonusColorSelect> weakColours = colours;
    relay->m_bonusExit = [weakColours] {
        if (auto c = weakColours.lock())
            c->bonusExit();
    };
    BVVSlotBonusWheel3Jackpot::build(safe);
    return n;
}


// Labels are optional in the templates, so a missing one is skipped here instead of at each call.
void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& t)
{
    if (l)
        l->setText(t);
}

// Reads an accumulation event and gives null when it carries no data, data of another type or a
// record of another bonus. Both machine handlers go through it, so other bonuses cannot overwrite
// the colour figures.
std::shared_ptr<BVSlotAccumRecord> colorSelectRecord(const Common::BVEventPtr& e)
{
    auto d = std::dynamic_pointer_cast<Common::BVData>(e ? e->m_data : nullptr);
    if (!d)
        return nullptr;
    auto r = BVSlotAccumRecord::from(d);
    if (r.id != BVMSlotModel::BONUS_TYPE_COLOR_SELECT)
        return nullptr;
    return std::make_shared<BVSlotAccumRecord>(r);
}

} // namespace

// ---------------------------------------------------------------- level view

void BVVSlotElixirLevel::onCreate()
{
    BVVObject::onCreate();
    setLevel(0);
    // Leaves m_colors at 0, the sign that no progress has been shown yet.
    setProgress(0, 0, false);
    eventSign(BVES::eLevelSet, &BVVSlotElixirLevel::onLevelSet);
    eventSign(BVES::eBonusAccumShow, &BVVSlotElixirLevel::onAccumShow);
}

void BVVSlotElixirLevel::onRetire()
{
    eventUnsign(BVES::eLevelSet, &BVVSlotElixirLevel::onLevelSet);
    eventUnsign(BVES::eBonusAccumShow, &BVVSlotElixirLevel::onAccumShow);
    BVVObject::onRetire();
}

void BVVSlotElixirLevel::setLevel(int32_t level)
{
    m_level = level;
    // Level 0 means not known yet and is drawn as an empty text.
    setText(m_txtLevel, level == 0 ? "" : std::to_string(level));
}

void BVVSlotElixirLevel::setProgress(int32_t color, int32_t colors, bool isAnim)
{
    // The first progress after creation jumps.
    const bool anim = isAnim && m_colors != 0;
    // The fields are overwritten after the test above, which needs the previous count. After
    // creation, a progress of 2 of 5 jumps because m_colors is still 0; the next one, 3 of 5,
    // finds 5 there and animates.
    m_color = color;
    m_colors = colors;
    m_lastAnim = anim;
    if (m_progress)
        m_progress->setProgress(color, colors, anim);
}

void BVVSlotElixirLevel::onLevelSet(const Common::BVEventPtr& e)
{
    // An event with another kind of payload is ignored and the level on show stays.
    auto box = std::dynamic_pointer_cast<BVSlotValue<int32_t>>(e ? e->m_data : nullptr);
    if (!box)
        return;
    setLevel(box->m_value);
}

void BVVSlotElixirLevel::onAccumShow(const Common::BVEventPtr& e)
{
    auto d = std::dynamic_pointer_cast<Common::BVData>(e ? e->m_data : nullptr);
    if (!d)
        return;
    const auto r = BVSlotAccumRecord::from(d);
    setProgress(r.done, r.colors, true);
}

// ---------------------------------------------------------------- level complete

void BVVSlotElixirLevelComplete::onCreate()
{
    BVVTimed::onCreate();
    eventSign(BVES::eLevelResult, &BVVSlotElixirLevelComplete::onLevelResult);
    for (const auto& l : {m_txtReward, m_txtBonusCount, m_txtNextLevel})
        setText(l, "");
}

void BVVSlotElixirLevelComplete::onRetire()
{
    eventUnsign(BVES::eLevelResult, &BVVSlotElixirLevelComplete::onLevelResult);
    // Drops the pending hides, so none of them runs on a retired view.
    cancelAll();
    BVVTimed::onRetire();
}

void BVVSlotElixirLevelComplete::onLevelResult(const Common::BVEventPtr& e)
{
    auto r = std::dynamic_pointer_cast<BVMSlotLevelResult>(e ? e->m_data : nullptr);
    if (!r)
        return;
    show();
    setText(m_txtReward, BVMSlotUtil::points(r->reward(), true));
    // With no colour games won the field is left empty instead of showing 0.
    setText(m_txtBonusCount, r->bonusCount() < 1 ? "" : std::to_string(r->bonusCount()));
    setText(m_txtNextLevel, std::to_string(r->nextLevel()));
    // Each result schedules a hide of its own; the first one that runs cancels the others.
    after("hideLevelComplete" + std::to_string(++m_shows), kShowSeconds, [this] { hideLevelComplete(); });
}

void BVVSlotElixirLevelComplete::hideLevelComplete()
{
    // A hide can come due when the panel is already hidden or the view is retiring; then there is
    // nothing to do.
    if (!isShow() || isRetire())
        return;
    hide();
    // A second result while the panel stands does not prolong it: the first result's hide runs,
    // and this drops the second one's.
    cancelAll();
}

// ---------------------------------------------------------------- pay table

const std::vector<std::string>& BVVSlotPayTableElixir::textSuffixes()
{
    // The order matters: entry i is the text of label i in the array in onCreate. Both hold 13
    // entries, and the loop there runs to this list's size, so a suffix added here without its
    // label would read past the array.
    static const std::vector<std::string> s{
        ".info_33comb",        ".info_bet_fill",     ".info_fill",           ".info_plus",
        ".info_jt_base",       ".info_jt_jackpot",   ".info_jt_multi",       ".info_jt_crystall_in",
        ".info_jt_crystall_out", ".info_jt_description", ".info_wild",       ".info_bonus",
        ".info_freespins"};
    return s;
}

void BVVSlotPayTableElixir::onCreate()
{
    BVVObject::onCreate();
    // The table also works without a model: the texts then use the machine's fixed handle, and the
    // symbols' pay columns are not touched.
    m_model = std::dynamic_pointer_cast<BVMSlotModel>(context());
    const std::string handle = m_model ? m_model->handle() : std::string("slots_m3elixir");
    const std::shared_ptr<Platform::BVLabel>* texts[] = {
        &m_txtBc33Comb, &m_txtBcBetFill, &m_txtBcFill, &m_txtBcPlus, &m_txtJtBase, &m_txtJtJackpot, &m_txtJtMulti,
        &m_txtJtCrystallIn, &m_txtJtCrystallOut, &m_txtJtDescription, &m_txtWild, &m_txtBonus, &m_txtFreespin};
    for (size_t i = 0; i < textSuffixes().size(); ++i)
        setText(*texts[i], localizable("slots." + handle + textSuffixes()[i], ""));
    if (m_model)
        for (int32_t id : m_model->symbols()) {
            // Tested before the cast below, which would turn a negative id into a huge index.
            if (id < 0)
                continue;
            const auto k = static_cast<size_t>(id);
            // The columns are indexed by the id itself, not by id - 1 as the machine's symbol
            // pictures are, and either vector may be shorter than the ids reach.
            auto counts = k < m_txtCounts.size() ? m_txtCounts[k] : nullptr;
            auto pays = k < m_txtPays.size() ? m_txtPays[k] : nullptr;
            // Both columns are emptied first, so a symbol without an object, or with one label
            // missing, shows nothing instead of the template's placeholder.
            setText(counts, "");
            setText(pays, "");
            const auto* s = m_model->symbolObject(id);
            if (!counts || !pays || !s)
                continue;
            const auto [c, p] = elixirPayColumns(s->pays);
            counts->setText(c);
            pays->setText(p);
        }
    m_pageNow = 1;
    setPage();
}

void BVVSlotPayTableElixir::onNext()
{
    m_pageNow = elixirPageNext(m_pageNow);
    setPage();
}

void BVVSlotPayTableElixir::onPrev()
{
    m_pageNow = elixirPagePrev(m_pageNow);
    setPage();
}

// Pages count from 1 and the array from 0, hence i + 1. Missing pages are skipped, and at most one
// page is active afterwards.
void BVVSlotPayTableElixir::setPage()
{
    const Platform::BVNodePtr pages[] = {m_page1, m_page2, m_page3};
    for (int32_t i = 0; i < 3; ++i)
        if (pages[i])
            pages[i]->setActive(m_pageNow == i + 1);
}

// ---------------------------------------------------------------- machine

Platform::BVTemplatePtr BVWSlotElixir::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    // A template already in the library is given back, so repeated calls do not add a second one.
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildElixir);
}

void BVWSlotElixir::initTemplate(BVVSlotTemplate* slotTemplate)
{
    // The base goes first because it makes the model and signs the common events; the views below
    // are set up on a machine that has them.
    BVWSlot::initTemplate(slotTemplate);
    auto self = node() ? node()->component<BVWSlot>() : nullptr;
    if ((m_bowlerSystem = findFirst<BVVSlotBowlerSystem>())) {
        // The machine is handed over before create(), so it is in place when the flasks' own
        // set-up runs.
        m_bowlerSystem->m_slot = self;
        m_bowlerSystem->create();
    }
    if ((m_levelComplete = findFirst<BVVSlotElixirLevelComplete>())) {
        m_levelComplete->create();
        // Hidden after it is created, so it is already subscribed and waits for a level result out
        // of sight.
        m_levelComplete->hide();
    }
    // The "frame" child of the root, or of the screen's content where the kit lays it out.
    Platform::BVNodePtr frame;
    auto n = node();
    // The root is searched before the content and the first match wins. Just direct children are
    // looked at, so a \"frame\" deeper in the tree is not taken for the level strip.
    for (const auto& parent : {n, n ? n->find("SafeArea/Content") : nullptr})
        if (parent && !frame)
            for (const auto& c : parent->children())
                if (c && c->name() == "frame") {
                    frame = c;
                    break;
                }
    if (frame) {
        for (const auto& l : frame->componentsInChildren<BVVSlotElixirLevel>(false))
            if (l) {
                m_level = l;
                break;
            }
        if (m_level)
            m_level->create();
    }
    eventSign(BVES::eBonusAccumShow, &BVWSlotElixir::onBonusAccumShow);
    eventSign(BVES::eBonusAccumUpdate, &BVWSlotElixir::onBonusAccumUpdate);
    eventSign(BVES::eGreenGlowStart, &BVWSlotElixir::onGreenGlowStart);
    eventSign(BVES::eRedGlowStart, &BVWSlotElixir::onGlowStart);
    // The green glow has two handlers: the one signed above rewrites the counter, and this one,
    // shared with the red glow, looks at the hint.
    eventSign(BVES::eGreenGlowStart, &BVWSlotElixir::onGlowStart);
    eventSign(BVES::eBowlerBubblesBigStart, &BVWSlotElixir::onBowlerBubblesBigStart);
}

void BVWSlotElixir::onRetire()
{
    // The views are retired while the machine is still whole, then released and the events
    // unsigned, and the base comes last. Each may be null when the screen was built without it.
    if (m_bowlerSystem)
        m_bowlerSystem->retire(true);
    if (m_level)
        m_level->retire(true);
    if (m_levelComplete)
        m_levelComplete->retire(true);
    m_bowlerSystem = nullptr;
    m_level = nullptr;
    m_levelComplete = nullptr;
    eventUnsignAll();
    BVWSlot::onRetire();
}

void BVWSlotElixir::counterRefresh() { setText(m_txtGreenSteps, greenStepsText()); }

// Takes the record as the state to show now: the figures are stored and the counter is rewritten
// at once. The differences from the last update are left as they are.
void BVWSlotElixir::onBonusAccumShow(const Common::BVEventPtr& e)
{
    auto r = colorSelectRecord(e);
    if (!r)
        return;
    m_colors = r->colors;
    m_done = r->done;
    m_current = r->current;
    m_percent = r->percent;
    counterRefresh();
}

// Takes the record as a step forward, but leaves the counter's text alone. The new figure appears
// when the green glow or the big bubbles start, or at the latest with the next passive phase or
// spin start.
void BVWSlotElixir::onBonusAccumUpdate(const Common::BVEventPtr& e)
{
    auto r = colorSelectRecord(e);
    if (!r)
        return;
    m_colors = r->colors;
    m_done = r->done;
    // The differences are taken before the old values are replaced: a current of 4 followed by 7
    // gives a plus of 3. Storing first would make each difference 0.
    m_currentPlus = r->current - m_current;
    m_percentPlus = r->percent - m_percent;
    m_current = r->current;
    m_percent = r->percent;
}

void BVWSlotElixir::onGreenGlowStart(const Common::BVEventPtr&) { counterRefresh(); }
void BVWSlotElixir::onGlowStart(const Common::BVEventPtr&) { betPlusAnim(); }
void BVWSlotElixir::onBowlerBubblesBigStart(const Common::BVEventPtr&) { counterRefresh(); }

void BVWSlotElixir::onSpinStart(const Common::BVEventPtr& e)
{
    BVWSlot::onSpinStart(e);
    counterRefresh();
    // Checked here as well as at the glows, so the hint can also appear on a spin that fills no
    // flask.
    betPlusAnim();
}

void BVWSlotElixir::onAnimPassive(const Common::BVEventPtr& e)
{
    BVWSlot::onAnimPassive(e);
    counterRefresh();
}

// Collects the coin, the script state and the stored figures, and leaves the decision to
// elixirBetPlusHint. The rule itself thus needs no view, and a new condition needs a field in the
// input as well.
void BVWSlotElixir::betPlusAnim()
{
    if (!m_modelSlot)
        return;
    BVSlotElixirHintInput in;
    in.coinId = m_modelSlot->coinCurrent();
    in.scriptSpin = m_modelSlot->isStateScriptSpin();
    in.colors = m_colors;
    in.done = m_done;
    in.current = m_current;
    in.percent = m_percent;
    in.currentPlus = m_currentPlus;
    in.percentPlus = m_percentPlus;
    if (!elixirBetPlusHint(in))
        return;
    // A running hint is not restarted.
    if (m_betPlusAnimator && m_betPlusAnimator->currentState() != "plus")
        m_betPlusAnimator->play("plus");
}

void BVWSlotElixir::sceneUpdate()
{
    BVWSlot::sceneUpdate();
#if defined(BV_DEV_TOOLS)
    checkForKeyPress();
#endif
}

#if defined(BV_DEV_TOOLS)
void BVWSlotElixir::checkForKeyPress()
{
    auto n = node();
    auto* s = n ? n->scene() : nullptr;
    if (!s)
        return;
    const auto& in = s->input();
    // All three modifiers must be held when the key goes down. That arms the display, and it runs
    // on the key's release even if the modifiers have been let go by then.
    const bool chord = in.getKey(Platform::BVKey::LeftControl) && in.getKey(Platform::BVKey::RightControl) &&
                       in.getKey(Platform::BVKey::LeftShift);
    if (chord && in.getKeyDown(kChordKey))
        m_keyDown = true;
    if (m_keyDown && in.getKeyUp(kChordKey)) {
        m_keyDown = false;
        testShow();
    }
}

void BVWSlotElixir::testShow()
{
    auto showField = [&](size_t i) {
        if (i < m_inputFields.size() && m_inputFields[i] && m_inputFields[i]->node())
            m_inputFields[i]->node()->setActive(true);
    };
    // The fields are shown in groups of three: with four fields the first three appear, and the
    // fourth stays hidden until there are six.
    if (m_inputFields.size() > 2)
        for (size_t i = 0; i < 3; ++i)
            showField(i);
    if (m_testButton && m_testButton->node())
        m_testButton->node()->setActive(true);
    if (m_inputFields.size() > 5)
        for (size_t i = 3; i < 6; ++i)
            showField(i);
}

// Sends the level, current and percent typed into the first three fields as a test request. All
// three are checked before the request is built, so one bad field means nothing is sent.
void BVWSlotElixir::testElixir()
{
    if (m_inputFields.size() < 3) {
        logWrn("m_inputFields not defined");
        return;
    }
    int32_t v[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        const std::string t = m_inputFields[i] ? m_inputFields[i]->text() : std::string();
        const auto* end = t.data() + t.size();
        auto [p, ec] = std::from_chars(t.data(), end, v[i]);
        // The whole text must be a number: \"12a\" stops at the letter and is refused, as are an
        // empty text, a leading space and a value too large for 32 bits. A minus sign is accepted.
        if (t.empty() || ec != std::errc() || p != end) {
            logWrn("test field " + std::to_string(i + 1) + " is not a whole number");
            return;
        }
    }
    if (!m_modelSlot)
        return;
    auto body = m_modelSlot->requestFrame("test_elixir");
    auto user = body->node("user");
    user->attrAdd("level", v[0]);
    user->attrAdd("current", v[1]);
    user->attrAdd("percent", v[2]);
    // The number of colours is derived from the level: level 3 is sent with 5 colours.
    user->attrAdd("colors", v[0] + 2);
    user->attrAdd("bonus_id", BVMSlotModel::BONUS_TYPE_COLOR_SELECT);
    // The answer is just logged, and may be null.
    m_modelSlot->scriptSend(body, [](const Common::BVDataPtr& answer) {
        BVES::Log("test_elixir answer " + (answer ? answer->toString() : std::string("none")));
    });
}
#endif

} // namespace BV::Game::Slots
