/*
 * Runs a colour-finding game: the player puts the colours not yet found into the open places of a
 * row, and the script answers which are right. setData turns a script record into the lists the
 * other methods read, and setStateInfo paints them. selectColor and deselectColor edit
 * m_listShelf, and filling the last open place makes resultSend post the row. The reply is played
 * place by place through present and finished in presentEnd. In the lists 0 is an empty place and
 * colours count from 1, while places and buttons count from 0.
 */
#include "game/slots/bonus/BVVSlotBonusColorSelect.h"

#include "common/file/BVFile.h"
#include "common/file/BVFileString.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVVSlotFlasks.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/script/BVWSlotElixir.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <charconv>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;

namespace {

constexpr Platform::BVColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A comma list of whole numbers; an entry that is none reads 0.
std::vector<int32_t> ints(const std::string& text)
{
    std::vector<int32_t> out;
    // Without this the loop below would return one 0 for an empty text.
    if (text.empty())
        return out;
    size_t at = 0;
    // The <= lets a trailing comma yield a last entry: "4,,7," reads as 4, 0, 7, 0. Positions are
    // kept, which matters because the index of a value is its place in the row.
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        int32_t v = 0;
        const auto* b = text.data() + at;
        const auto* e = text.data() + comma;
        // from_chars skips no leading blanks and reports overflow as an error, so " 3" and a
        // number too large for 32 bits both read 0, while "12x" reads 12.
        if (std::from_chars(b, e, v).ec != std::errc())
            v = 0;
        out.push_back(v);
        at = comma + 1;
    }
    return out;
}

// Splits at sep and keeps empty pieces. An empty text gives one empty piece, not none, so setData
// tests for an empty history before calling.
std::vector<std::string> parts(const std::string& text, char sep)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t cut = std::min(text.find(sep, at), text.size());
        out.push_back(text.substr(at, cut - at));
        at = cut + 1;
    }
    return out;
}

// Switches the component's whole node, children included; a null component or one without a node
// is ignored.
void showNode(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (c && c->node())
        c->node()->setActive(on);
}

// Paints a look on an image. A look without a sprite name falls back to the plain sprite, and
// alpha scales the tint's own opacity instead of replacing it: 0.6 with alpha 0.5 gives 0.3.
void give(const std::shared_ptr<Platform::BVImageGraphic>& img, const BVVSlotBonusColorSelect::Look& l,
          float alpha = 1.0f)
{
    if (!img)
        return;
    img->setSprite(Kit::sprite(l.sprite.empty() ? Views::Style::Sprite::plain : l.sprite));
    auto c = l.tint;
    c.a *= alpha;
    img->setColor(c);
}

void outline(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (!b || !b->node())
        return;
    if (auto o = b->node()->component<Platform::BVOutline>())
        o->setEnabled(on);
}

// Null for an index outside the list, -1 included. Callers lean on this to pass "no button" or "no
// place" straight through to helpers that accept null.
template <class T>
std::shared_ptr<T> item(const std::vector<std::shared_ptr<T>>& list, int32_t i)
{
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

// The level's colours on the kit: plain shapes in eight hues and a ninth.
constexpr Platform::BVColor kHues[] = {
    {0.90f, 0.25f, 0.25f, 1.0f}, {0.25f, 0.55f, 0.95f, 1.0f}, {0.25f, 0.75f, 0.35f, 1.0f},
    {0.95f, 0.80f, 0.20f, 1.0f}, {0.65f, 0.35f, 0.85f, 1.0f}, {0.95f, 0.55f, 0.20f, 1.0f},
    {0.20f, 0.80f, 0.80f, 1.0f}, {0.95f, 0.45f, 0.70f, 1.0f}, {0.75f, 0.75f, 0.75f, 1.0f}};

// Row `n` of `count` equal parts across `row`.
void part(const Platform::BVNodePtr& n, int32_t i, int32_t count, float gap)
{
    // Anchors are fractions of the parent's width, so the part follows its size: i = 1 of 4 spans
    // 0.25 to 0.5. The negative size delta then takes the gap off that width.
    const float a = static_cast<float>(i) / static_cast<float>(count), b = static_cast<float>(i + 1) / count;
    n->transform().setAnchors({a, 0.0f}, {b, 1.0f});
    n->transform().setSizeDelta({-gap, 0.0f});
    n->transform().setAnchoredPosition({0.0f, 0.0f});
}

} // namespace

// Builds the screen with `places` shelf places and as many colour buttons, since setData numbers
// the colours from 1 to the count of places. A record with fewer places hides the surplus; one
// with more has no widgets for the rest.
std::shared_ptr<BVVSlotBonusColorSelect> BVVSlotBonusColorSelect::build(const Platform::BVNodePtr& parent,
                                                                        int32_t places, int32_t rows)
{
    namespace Style = Views::Style;
    auto n = parent->addChild("BonusColorSelect");
    auto g = n->addComponent<BVVSlotBonusColorSelect>();
    buildFrame(*g, n, g->localizable("slots.slots_m3elixir.color_title", "Find the colours"));
    // The five lists share one order, so colour c sits at index c - 1 in each. The looks differ by
    // tint alone: see-through for a preview, darker for the hole, faint for a wrong colour in the
    // history.
    for (const auto& h : kHues) {
        g->m_sprytesItem.push_back({Style::Sprite::plain, h});
        g->m_sprytesFilled.push_back({Style::Sprite::plain, {h.r, h.g, h.b, 0.6f}});
        g->m_sprytesHole.push_back({Style::Sprite::plain, {h.r * 0.5f, h.g * 0.5f, h.b * 0.5f, 1.0f}});
        g->m_sprytesHistoryYes.push_back({Style::Sprite::plain, h});
        g->m_sprytesHistoryNo.push_back({Style::Sprite::plain, {h.r, h.g, h.b, 0.35f}});
    }
    // Fully transparent: painting with this look empties a place without hiding its node.
    g->m_spryteOpacity = {Style::Sprite::plain, {1.0f, 1.0f, 1.0f, 0.0f}};
    g->m_spryteButton = {Style::Sprite::cell, Style::surfaceRaised};
    g->m_spryteLabelLeft = g->m_spryteLabelCenter = g->m_spryteLabelRight = {Style::Sprite::plain, Style::secondary};
    g->m_spryteLabelDone = {Style::Sprite::plain, Style::gold};

    auto fg = n->addChild("Foreground");
    Kit::fill(fg, Style::padding, Style::padding, Style::padding, Style::padding + Style::textTitle * 2.0f);
    g->m_foregroundRect = fg;
    const float cell = Style::touchMin + Style::gap;

    auto texts = fg->addChild("Texts");
    Kit::topBand(texts, Style::touchMin, 0.0f, 0.0f);
    auto attempts = texts->addChild("Attempts");
    attempts->transform().setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    attempts->transform().setSizeDelta({-Style::gap, 0.0f});
    g->m_txtAttempts = Kit::label(attempts, Style::textBody, Style::text);
    auto win = texts->addChild("Win");
    win->transform().setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    win->transform().setSizeDelta({-Style::gap, 0.0f});
    g->m_txtWin = Kit::label(win, Style::textTitle, Style::gold);

    auto shelf = fg->addChild("Shelf");
    Kit::topBand(shelf, cell, Style::touchMin + Style::gap, 0.0f);
    auto labels = fg->addChild("Labels");
    Kit::topBand(labels, 8.0f, Style::touchMin + Style::gap + cell + 2.0f, 0.0f);
    for (int32_t j = 0; j < places; ++j) {
        auto p = shelf->addChild("Place" + std::to_string(j + 1));
        part(p, j, places, Style::gap);
        Kit::backdrop(p, Style::surface);
        g->m_shelfButtons.push_back(p->addComponent<Platform::BVButton>());
        // The handler holds the screen weakly. The screen owns the button and the button owns its
        // handler, so a strong pointer would close a cycle and keep them alive.
        std::weak_ptr<BVVSlotBonusColorSelect> weak = g;
        g->m_shelfButtons.back()->onClick.add([weak, j] {
            if (auto s = weak.lock())
                s->deselectColor(j);
        });
        auto hole = p->addChild("Hole");
        Kit::fill(hole, 6.0f, 6.0f, 6.0f, 6.0f);
        g->m_shelfHole.push_back(hole->addComponent<Platform::BVImageGraphic>());
        auto content = p->addChild("Content");
        Kit::fill(content, 6.0f, 6.0f, 6.0f, 6.0f);
        g->m_shelfContent.push_back(content->addComponent<Platform::BVImageGraphic>());
        auto a = content->addComponent<Platform::BVAnimator>();
        // present plays "yes" or "no" here; setStateInfo keeps the animator disabled until then.
        a->addState("idle", {"idle", 1.0f, false, {}});
        a->addState("yes", {"yes", 0.35f, false, {}});
        a->addState("no", {"no", 0.35f, false, {}});
        // The place's win stands on a plate of its own, shown with it.
        auto t = content->addChild("Text");
        Kit::bottomBand(t, Style::textSmall * 1.6f, 0.0f, 0.0f);
        Kit::backdrop(t, Style::bar);
        auto words = t->addChild("Words");
        Kit::fill(words);
        Kit::label(words, Style::textSmall, Style::text);
        // Hidden through its node, so the words go with the plate; present shows it when the place
        // wins.
        t->setActive(false);
        auto l = labels->addChild("Label" + std::to_string(j + 1));
        part(l, j, places, Style::gap);
        g->m_shelfLabels.push_back(l->addComponent<Platform::BVImageGraphic>());
    }

    auto history = fg->addChild("History");
    Kit::fill(history, 0.0f, cell + Style::gap * 2.0f, 0.0f, Style::touchMin + cell + Style::gap * 2.0f + 12.0f);
    for (int32_t r = 0; r < rows; ++r) {
        auto row = history->addChild("Row" + std::to_string(r + 1));
        // Rows are 24 units high at a pitch of 30, which leaves 6 between them.
        Kit::topBand(row, 24.0f, static_cast<float>(r) * 30.0f, 0.0f);
        for (int32_t k = 0; k < places; ++k) {
            auto c = row->addChild("Colour" + std::to_string(k + 1));
            part(c, k, places, Style::gap * 2.0f);
            c->addComponent<Platform::BVImageGraphic>();
        }
        g->m_historyContent.push_back(row);
    }

    auto colours = fg->addChild("Colours");
    Kit::bottomBand(colours, cell, 0.0f, 0.0f);
    for (int32_t i = 0; i < places; ++i) {
        auto c = colours->addChild("Colour" + std::to_string(i + 1));
        part(c, i, places, Style::gap);
        Kit::backdrop(c, Style::surfaceRaised);
        auto b = c->addComponent<Platform::BVButton>();
        // The outline is the hint's light and starts off; buttonDownAnimate moves it between the
        // buttons.
        c->addComponent<Platform::BVOutline>()->setEnabled(false);
        std::weak_ptr<BVVSlotBonusColorSelect> weak = g;
        b->onClick.add([weak, i] {
            if (auto s = weak.lock())
                s->selectColor(i);
        });
        g->m_downButtons.push_back(b);
        auto img = c->addChild("Content");
        Kit::fill(img, 6.0f, 6.0f, 6.0f, 6.0f);
        g->m_downContent.push_back(img->addComponent<Platform::BVImageGraphic>());
    }
    // Lets setStateInfo move places, labels and buttons to fit the record's count. Without it they
    // keep the positions they already have.
    g->m_laidOut = true;
    n->setActive(false);
    return g;
}

BVVSlotBonusColorSelect::Look BVVSlotBonusColorSelect::lookOf(const std::shared_ptr<Platform::BVImageGraphic>& img)
{
    if (!img)
        return {};
    return {img->sprite() ? img->sprite()->name : std::string(), img->color()};
}

// The look of a colour counted from 1. Colour 0 or one past the list gives a default-made look, so
// an odd number in a record cannot index outside the list.
BVVSlotBonusColorSelect::Look BVVSlotBonusColorSelect::at(const std::vector<Look>& list, int32_t colour)
{
    return colour >= 1 && colour <= static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(colour - 1)] : Look{};
}

void BVVSlotBonusColorSelect::onCreate()
{
    BVVSlotBonusBase::onCreate();
    m_id = kId;
    if (m_txtAttempts)
        m_txtAttempts->setText("");
    if (m_txtWin)
        m_txtWin->setText("");
    if (m_level)
        m_level->create();
    if (m_bonusWitch)
        m_bonusWitch->create();
    // Gives the lists and widgets a first state before the script has answered; setData ignores a
    // record that does not parse.
    setData(Common::BVData::bvDataFromString(kSample));
    if (m_inputField)
        m_inputField->setText(kSample);
    background(false);
}

void BVVSlotBonusColorSelect::onRetire()
{
    // Timers go first, because their callbacks use the level and the witch that are retired next.
    cancelAll();
    if (m_bonusWitch)
        m_bonusWitch->retire(true);
    if (m_level)
        m_level->retire(true);
    BVVSlotBonusBase::onRetire();
}

void BVVSlotBonusColorSelect::open()
{
    // Clears the lock that resultSend set in an earlier round; hover and picks are refused while
    // it is on.
    m_sent = false;
    stepSend({{"bonus_act", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
}

void BVVSlotBonusColorSelect::onScriptStart(const Common::BVDataPtr& answer)
{
    logMsg("onScriptStart " + (answer ? answer->toString() : std::string("none")));
    show();
    sound("bonus_loop");
    background(true);
    if (m_bgBonus && !m_spriteBgBonus.empty())
        if (auto img = m_bgBonus->component<Platform::BVImageGraphic>())
            img->setSprite(Kit::sprite(m_spriteBgBonus));
    // A reply without info leaves the lists as they were last set.
    if (auto info = infoOf(answer))
        setData(info);
}

// Feeds the text of the input field through the same setData as a script record; text that does
// not parse is logged and changes nothing.
void BVVSlotBonusColorSelect::testData()
{
    if (!m_inputField)
        return;
    auto d = Common::BVData::bvDataFromString(m_inputField->text());
    if (!d) {
        logErr(className() + ": the test record is not a record");
        return;
    }
    setData(d);
}

// Solved means the record itself gave the place a colour. A colour the player put there is in
// m_listShelf and not in m_listCells, so it does not count.
bool BVVSlotBonusColorSelect::isSolved(int32_t j) const
{
    return j >= 0 && j < static_cast<int32_t>(m_listCells.size()) && m_listCells[static_cast<size_t>(j)] != 0;
}

bool BVVSlotBonusColorSelect::onShelf(int32_t colour) const
{
    return std::find(m_listShelf.begin(), m_listShelf.end(), colour) != m_listShelf.end();
}

// The first place at or after `from` that is neither solved nor filled, or -1 when there is none.
// A negative `from` starts at 0.
int32_t BVVSlotBonusColorSelect::nextOpen(int32_t from) const
{
    for (int32_t k = std::max(from, 0); k < static_cast<int32_t>(m_listShelf.size()); ++k)
        if (!isSolved(k) && m_listShelf[static_cast<size_t>(k)] == 0)
            return k;
    return -1;
}

// Rebuilds the lists from one record and repaints. With cells "0,3,0,1" there are four places;
// colours 2 and 4 are left to place, places 0 and 2 are open, 3 and 1 are done, and the next pick
// lands in place 0. Colours placed but not yet confirmed are dropped. A null record changes
// nothing.
void BVVSlotBonusColorSelect::setData(const Common::BVDataPtr& info)
{
    if (!info)
        return;
    m_infoData = info;
    m_done = static_cast<float>(info->attrInt("done"));
    m_colors = info->attrInt("colors");
    m_colorsAdd = 0;
    m_sent = false;
    m_listCells = ints(info->attr("cells").value_or(""));
    const int32_t places = static_cast<int32_t>(m_listCells.size());
    m_listColors.clear();
    // There are as many colours as places, so the colours left to place are the numbers from 1 to
    // `places` that no cell holds, in rising order.
    for (int32_t c = 1; c <= places; ++c)
        if (std::find(m_listCells.begin(), m_listCells.end(), c) == m_listCells.end())
            m_listColors.push_back(c);
    // Starts as a copy of the solved cells. Picks are written here alone, and m_listCells stays as
    // the script gave it.
    m_listShelf = m_listCells;
    m_listDone.clear();
    m_listDoneIndexes.clear();
    m_openPlaces.clear();
    for (int32_t j = 0; j < places; ++j) {
        if (m_listCells[static_cast<size_t>(j)] != 0) {
            m_listDone.push_back(m_listCells[static_cast<size_t>(j)]);
            m_listDoneIndexes.push_back(j);
        } else {
            m_openPlaces.push_back(j);
        }
    }
    // Must follow the filling of m_listCells and m_listShelf, as nextOpen reads both.
    m_shelfIndex = nextOpen(0);
    m_historyListInt.clear();
    const std::string history = info->attr("history").value_or("");
    if (!history.empty())
        for (const auto& row : parts(history, ';'))
            m_historyListInt.push_back(ints(row));
    // The record's last row comes first on screen. When there are more rows than widgets, it is
    // the earliest ones that are left out.
    std::reverse(m_historyListInt.begin(), m_historyListInt.end());
    setStateInfo();
}

// Repaints the screen from the lists setData filled, so it must run after them. Widgets beyond the
// record's counts are hidden, not removed, and come back with a larger record.
void BVVSlotBonusColorSelect::setStateInfo()
{
    const int32_t places = static_cast<int32_t>(m_listCells.size());
    const int32_t open = static_cast<int32_t>(m_listColors.size());
    // The kit's screen spreads the places it shows across its rows.
    if (m_laidOut && places > 0) {
        // Skips an index at or past the count, which would put the anchors beyond the parent's
        // right edge.
        auto spread = [&](const Platform::BVNodePtr& node, int32_t i, int32_t count, float gap) {
            if (node && i < count)
                part(node, i, count, gap);
        };
        for (int32_t j = 0; j < places; ++j) {
            if (auto b = item(m_shelfButtons, j))
                spread(b->node(), j, places, Views::Style::gap);
            if (auto l = item(m_shelfLabels, j))
                spread(l->node(), j, places, Views::Style::gap);
        }
        // The buttons left over share the full width: with two colours to place, each takes half.
        for (int32_t i = 0; i < open; ++i)
            if (auto b = item(m_downButtons, i))
                spread(b->node(), i, std::max(open, 1), Views::Style::gap);
        for (const auto& row : m_historyContent)
            for (int32_t k = 0; row && k < row->childCount() && k < places; ++k)
                spread(row->child(k), k, places, Views::Style::gap * 2.0f);
    }
    if (m_level)
        m_level->setProgress(static_cast<int32_t>(m_done), m_colors, false);
    // Button i stands for m_listColors[i], not for colour i + 1: with 2 and 4 left to place, the
    // first button is colour 2 and the second colour 4.
    for (int32_t i = 0; i < static_cast<int32_t>(m_downButtons.size()); ++i) {
        auto b = m_downButtons[static_cast<size_t>(i)];
        auto img = item(m_downContent, i);
        const bool on = i < open;
        showNode(b, on);
        if (b)
            b->setInteractable(on);
        showNode(img, on);
        if (on)
            give(img, at(m_sprytesItem, m_listColors[static_cast<size_t>(i)]));
    }
    // The two lists may differ in length, so the loop runs to the longer one and item gives null
    // where the shorter has ended.
    for (int32_t j = 0; j < static_cast<int32_t>(std::max(m_shelfButtons.size(), m_shelfContent.size())); ++j) {
        auto b = item(m_shelfButtons, j);
        auto content = item(m_shelfContent, j);
        auto hole = item(m_shelfHole, j);
        const bool on = j < places;
        showNode(b, on);
        showNode(content, on);
        if (!on)
            continue;
        // A place can be pressed once selectColor has filled it; a solved place stays disabled.
        if (b)
            b->setInteractable(false);
        if (content && content->node()) {
            // Off while the player picks; present enables it to play the result.
            if (auto a = content->node()->component<Platform::BVAnimator>())
                a->setEnabled(false);
            if (auto t = content->node()->componentInChildren<Platform::BVLabel>(true)) {
                t->setText("");
                // The plate behind the text is hidden with it. Where the label hangs straight
                // under the content, its parent is the content itself, which must stay visible.
                if (auto plate = t->node() ? t->node()->parent() : nullptr; plate && plate != content->node())
                    plate->setActive(false);
            }
        }
        const int32_t colour = m_listCells[static_cast<size_t>(j)];
        give(content, colour != 0 ? at(m_sprytesItem, colour) : m_spryteOpacity);
        if (b && b->node())
            give(b->node()->component<Platform::BVImageGraphic>(), colour != 0 ? m_spryteButton : m_spryteOpacity);
        give(hole, m_spryteOpacity);
        showNode(hole, false);
    }
    const int32_t labels = static_cast<int32_t>(m_shelfLabels.size());
    for (int32_t j = 0; j < labels; ++j) {
        auto l = m_shelfLabels[static_cast<size_t>(j)];
        const bool on = j < places;
        showNode(l, on);
        if (!on)
            continue;
        Look look = m_spryteLabelCenter;
        // The end looks apply when the record uses every label. With fewer places, the unsolved
        // ones take the centre look.
        if (labels == places)
            look = j == places - 1 ? m_spryteLabelRight : j == 0 ? m_spryteLabelLeft : m_spryteLabelCenter;
        // Tested last so that a solved place overrides the look chosen by position.
        if (isSolved(j))
            look = m_spryteLabelDone;
        give(l, look);
    }
    if (m_bonusWitch && m_foregroundRect) {
        // Seven, eight or nine places move the left edge out by 80, 180 or 280 units. Any other
        // count sets it to 0, which also undoes the shift left by an earlier record.
        const float left = places == 7 ? -80.0f : places == 8 ? -180.0f : places == 9 ? -280.0f : 0.0f;
        // The left offset only: the rectangle keeps its other edges.
        auto& t = m_foregroundRect->transform();
        t.setOffsetMin({left, t.offsetMin().y});
    }
    for (int32_t r = 0; r < static_cast<int32_t>(m_historyContent.size()); ++r) {
        const auto& row = m_historyContent[static_cast<size_t>(r)];
        if (!row)
            continue;
        const bool on = r < static_cast<int32_t>(m_historyListInt.size());
        row->setActive(on);
        if (!on)
            continue;
        const auto& values = m_historyListInt[static_cast<size_t>(r)];
        for (int32_t k = 0; k < row->childCount(); ++k) {
            auto img = row->child(k) ? row->child(k)->component<Platform::BVImageGraphic>() : nullptr;
            if (!img)
                continue;
            const bool has = k < static_cast<int32_t>(values.size());
            showNode(img, has);
            if (!has)
                continue;
            const int32_t v = values[static_cast<size_t>(k)];
            // Bright when the guess matches the solved colour of that same place. With cells
            // "0,3", a past row "3,3" shows its first 3 faint and its second bright.
            const bool yes = isSolved(k) && m_listCells[static_cast<size_t>(k)] == v;
            give(img, at(yes ? m_sprytesHistoryYes : m_sprytesHistoryNo, v));
        }
    }
    // The test on m_colors also keeps the division from a zero divisor.
    if (m_bonusWitch && m_colors > 0)
        m_bonusWitch->progressSet(m_done / static_cast<float>(m_colors));
    attemptsText();
    if (m_txtWin)
        m_txtWin->setText("");
    // Clears the light of an earlier record before a new run starts. With one colour left there is
    // no choice to hint at, so the hint stays off.
    hintStop();
    if (open > 1)
        hintStart();
}

// Shows placed against still to find: 8 colours with 3 done and 2 placed read "2/5".
void BVVSlotBonusColorSelect::attemptsText()
{
    if (m_txtAttempts)
        m_txtAttempts->setText(std::to_string(m_colorsAdd) + "/" +
                               std::to_string(m_colors - static_cast<int32_t>(m_done)));
}

void BVVSlotBonusColorSelect::hintStart()
{
    // Counts the first button as the last one lit, so the first step lights another one.
    m_indexAnimDownButton = 0;
    m_previewed = false;
    after("buttonDownAnimate", 0.1, [this] { buttonDownAnimate(); }, 0, 0.6);
}

void BVVSlotBonusColorSelect::hintStop()
{
    cancel("buttonDownAnimate");
    // The light must go out before the index is reset, because the index is what names the lit
    // button. At -1 item returns null and nothing happens, so a repeated call is harmless.
    outline(item(m_downButtons, m_indexAnimDownButton), false);
    m_indexAnimDownButton = -1;
}

void BVVSlotBonusColorSelect::buttonDownAnimate()
{
    const int32_t open = static_cast<int32_t>(m_listColors.size());
    if (open < 2)
        return;
    int32_t next = drawBelow(open);
    // Never the same button twice in a row.
    if (next == m_indexAnimDownButton)
        next = (next + 1 + drawBelow(open - 1)) % open;
    outline(item(m_downButtons, m_indexAnimDownButton), false);
    outline(item(m_downButtons, next), true);
    m_indexAnimDownButton = next;
}

// Previews the colour in the place the next pick would fill. Only the picture changes, not
// m_listShelf, so onPointerExit can take it back.
void BVVSlotBonusColorSelect::onPointerEnter(int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(m_listColors.size()) || m_shelfIndex < 0 || m_sent)
        return;
    const int32_t colour = m_listColors[static_cast<size_t>(i)];
    if (onShelf(colour))
        return;
    give(item(m_shelfContent, m_shelfIndex), at(m_sprytesFilled, colour));
    // The first preview ends the hint; the flag stays set until hintStart clears it.
    if (!m_previewed) {
        m_previewed = true;
        hintStop();
    }
}

void BVVSlotBonusColorSelect::onPointerExit(int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(m_listColors.size()) || m_shelfIndex < 0 || m_sent)
        return;
    // A colour just picked is on the shelf by now, so leaving its button does not wipe the next
    // place.
    if (onShelf(m_listColors[static_cast<size_t>(i)]))
        return;
    give(item(m_shelfContent, m_shelfIndex), m_spryteOpacity);
}

// Puts the colour of button i into the place m_shelfIndex names. Ignored when no place is open,
// while a result is out, or when the colour is already on the shelf.
void BVVSlotBonusColorSelect::selectColor(int32_t i)
{
    if (m_shelfIndex < 0 || m_sent || i < 0 || i >= static_cast<int32_t>(m_listColors.size()))
        return;
    const int32_t colour = m_listColors[static_cast<size_t>(i)];
    if (onShelf(colour))
        return;
    sound("bonus_attempt");
    if (auto b = item(m_downButtons, i))
        b->setInteractable(false);
    // The preview look at half strength marks the colour as used: 0.6 times 0.5 leaves an opacity
    // of 0.3 on the built screen.
    give(item(m_downContent, i), at(m_sprytesFilled, colour), 0.5f);
    const int32_t j = m_shelfIndex;
    give(item(m_shelfContent, j), at(m_sprytesItem, colour));
    give(item(m_shelfHole, j), at(m_sprytesHole, colour));
    showNode(item(m_shelfHole, j), false);
    if (auto b = item(m_shelfButtons, j)) {
        b->setInteractable(true);
        if (b->node())
            give(b->node()->component<Platform::BVImageGraphic>(), m_spryteButton);
    }
    m_listShelf[static_cast<size_t>(j)] = colour;
    ++m_colorsAdd;
    attemptsText();
    // Searching from j is enough, as m_shelfIndex is the lowest open place and those before it are
    // filled or solved. deselectColor keeps that true by moving the index back.
    m_shelfIndex = nextOpen(j);
    // Filling the last place sends the row at once; there is no separate confirm step.
    if (m_shelfIndex < 0)
        resultSend();
}

// Takes a placed colour back and frees its button. Solved places, empty ones and a row already
// sent are refused.
void BVVSlotBonusColorSelect::deselectColor(int32_t j)
{
    if (m_sent || j < 0 || j >= static_cast<int32_t>(m_listShelf.size()) || isSolved(j))
        return;
    const int32_t colour = m_listShelf[static_cast<size_t>(j)];
    if (colour == 0)
        return;
    sound("bonus_attempt");
    const auto it = std::find(m_listColors.begin(), m_listColors.end(), colour);
    // Finds the button from the colour, since the shelf stores colours and not button numbers. If
    // the colour is not listed, i is -1 and the two calls on the button do nothing.
    const int32_t i = it == m_listColors.end() ? -1 : static_cast<int32_t>(it - m_listColors.begin());
    if (auto b = item(m_downButtons, i))
        b->setInteractable(true);
    give(item(m_downContent, i), at(m_sprytesItem, colour));
    give(item(m_shelfContent, j), m_spryteOpacity);
    if (auto b = item(m_shelfButtons, j)) {
        b->setInteractable(false);
        if (b->node())
            give(b->node()->component<Platform::BVImageGraphic>(), m_spryteOpacity);
    }
    m_listShelf[static_cast<size_t>(j)] = 0;
    // Moves back to a lower place but not forward to a higher one. With 0, 1 and 2 filled, freeing
    // 0 and then 2 leaves the index at 0; the next pick fills 0 and the one after it 2.
    if (m_shelfIndex < 0 || j < m_shelfIndex)
        m_shelfIndex = j;
    --m_colorsAdd;
    attemptsText();
}

void BVVSlotBonusColorSelect::resultSend()
{
    // Set before the request goes out, so hover, picks and removals are refused until setData or
    // open clears it.
    m_sent = true;
    // The whole row goes out in place order, solved places included, for example "2,3,4,1".
    std::string cells;
    for (size_t k = 0; k < m_listShelf.size(); ++k)
        cells += (k ? "," : "") + std::to_string(m_listShelf[k]);
    for (const auto& b : m_shelfButtons)
        if (b) {
            b->setInteractable(false);
            if (b->node())
                give(b->node()->component<Platform::BVImageGraphic>(), m_spryteOpacity);
        }
    stepSend({{"bonus_act", "result"}, {"cells", cells}}, [this](const Common::BVDataPtr& a) { onScriptResult(a); });
}

void BVVSlotBonusColorSelect::onScriptResult(const Common::BVDataPtr& answer)
{
    auto info = infoOf(answer);
    logMsg("onScriptResult " + (answer ? answer->toString() : std::string("none")));
    // The level and bonus records are taken before the info is checked, and kept because bonusExit
    // uses them.
    m_levelData = answer ? answer->node("lvl") : nullptr;
    for (int32_t k = 0; m_levelData && k < m_levelData->nodeCount(); ++k)
        if (auto r = m_levelData->node(k); r && r->attrInt("id") == kId)
            m_bonusData = r;
    if (!info) {
        logErr(className() + ": result reply without info; nothing to show");
        return;
    }
    // Stored before present(0), which reads the colours found and their wins from it.
    m_infoData = info;
    if (m_model)
        m_model->bonusWinSet(info->attrLong("win"));
    const std::string state = info->attr("state").value_or("");
    present(0);
    if (state == "spin" || state == "bonus") {
        if (m_model)
            m_model->sendTurnMakeAfterGame();
        hintStop();
    }
}

// Plays the result of one place and books the next through a timer, so `at` indexes m_openPlaces
// and not the row. Solved places are thus passed over. Call it with 0 to start: that step loads
// the lists and resets the win.
void BVVSlotBonusColorSelect::present(size_t at)
{
    if (at == 0) {
        const auto info = m_infoData;
        m_add = ints(info ? info->attr("add").value_or("") : "");
        m_addWin = ints(info ? info->attr("add_win").value_or("") : "");
        m_win = 0;
        if (m_txtWin)
            m_txtWin->setText("0");
    }
    // Past the last open place; with no open place at all this happens on the first call.
    if (at >= m_openPlaces.size()) {
        after("present", 0.3, [this] { presentEnd(); });
        return;
    }
    const int32_t j = m_openPlaces[at];
    if (auto b = item(m_shelfButtons, j)) {
        b->setInteractable(false);
        if (b->node())
            give(b->node()->component<Platform::BVImageGraphic>(), m_spryteOpacity);
    }
    auto content = item(m_shelfContent, j);
    auto anim = content && content->node() ? content->node()->component<Platform::BVAnimator>() : nullptr;
    if (anim)
        anim->setEnabled(true);
    const int32_t colour = m_listShelf[static_cast<size_t>(j)];
    // Looks the colour up by value, since "add" lists the colours found and not their places.
    const auto hit = std::find(m_add.begin(), m_add.end(), colour);
    if (colour != 0 && hit != m_add.end()) {
        if (anim)
            anim->play("yes");
        sound("bonus_attempt_win_" + std::to_string(j + 1));
        const size_t k = static_cast<size_t>(hit - m_add.begin());
        // The two lists run in parallel, with wins in hundredths: add "3,5" and add_win "200,1200"
        // give colour 5 a win of 12. A missing entry counts as 0.
        const int64_t w = (k < m_addWin.size() ? m_addWin[k] : 0) / 100;
        m_win += w;
        if (m_txtWin) {
            // Shows this place's win, enlarged, for 0.35 seconds; the timer below then restores
            // the size and puts the running total in its place.
            m_txtWin->setText("+" + std::to_string(w));
            if (m_txtWin->node())
                m_txtWin->node()->transform().setLocalScale({1.4f, 1.4f});
        }
        if (content && content->node())
            if (auto t = content->node()->componentInChildren<Platform::BVLabel>(true)) {
                t->setText(std::to_string(w));
                if (auto plate = t->node() ? t->node()->parent() : nullptr; plate && plate != content->node())
                    plate->setActive(true);
            }
        after("present", 0.35, [this, at, j] {
            if (m_txtWin && m_txtWin->node())
                m_txtWin->node()->transform().setLocalScale({1.0f, 1.0f});
            give(item(m_shelfLabels, j), m_spryteLabelDone);
            if (m_txtWin)
                m_txtWin->setText(BVMSlotUtil::points(m_win, true));
            // A right place takes 0.35 plus 0.15 seconds before the next one starts, a wrong place
            // 0.35.
            after("present", 0.15, [this, at] { present(at + 1); });
        });
        return;
    }
    if (anim)
        anim->play("no");
    sound("bonus_attempt_lose_" + std::to_string(j + 1));
    after("present", 0.35, [this, at] { present(at + 1); });
}

void BVVSlotBonusColorSelect::presentEnd()
{
    // Only colours placed in this game count.
    int32_t right = 0;
    // A colour counts when it is on the shelf and was not already done when the record was set.
    // m_done holds the old number, so counting a done colour again would push the progress too
    // far.
    for (int32_t c : m_add)
        right += c != 0 && onShelf(c) && std::find(m_listDone.begin(), m_listDone.end(), c) == m_listDone.end();
    // Runs from the old share to the new one: 2 done and 1 right out of 8 goes from 0.25 to 0.375.
    if (m_bonusWitch && m_colors > 0)
        m_bonusWitch->progressAnim(m_done / static_cast<float>(m_colors),
                                   (m_done + static_cast<float>(right)) / static_cast<float>(m_colors), 1.4f);
    // The level follows a second later with the same new count; `right` is captured by value
    // because it is gone by then.
    after("presentLevel", 1.0, [this, right] {
        if (m_level)
            m_level->setProgress(static_cast<int32_t>(m_done) + right, m_colors, true);
    });
}

void BVVSlotBonusColorSelect::bonusExit()
{
    sound("bonus_loop_stop");
    // Stops a presentation still running, so that m_win does not change after it is reported
    // below.
    cancelAll();
    closed();
    // m_win is already in whole units, as present divided each win by 100.
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, m_win));
    if (m_bonusData)
        eventSend(BVES::eBonusAccumShow, m_bonusData);
    const int32_t level = m_levelData ? m_levelData->attrInt("num") : 0;
    eventSend(BVES::eLevelSet, slotBox<int32_t>(level));
    // Done equal to colors means the level is complete. The number of history rows is then
    // reported as the count of games it took, and kept in a file.
    if (m_infoData && m_infoData->attrInt("done") == m_infoData->attrInt("colors")) {
        int32_t h = 0;
        if (auto history = m_infoData->attr("history"))
            h = static_cast<int32_t>(parts(*history, ';').size());
        eventSend(BVES::eLevelResult,
                  std::make_shared<BVMSlotLevelResult>(m_infoData->attrLong("win_level") / 100, level, h));
        Common::File::BVFileString file;
        file.contentStringSet(std::to_string(h));
        if (!file.save(BVMSlotLevelResult::kBonusCountFile))
            logErr(className() + ": the level's colour-game count could not be kept");
    }
    hide();
    // When the model already holds another bonus 27, it is started straight away and the bonus
    // background stays on; otherwise the background is put back.
    if (m_model && m_model->bonusId() == 27) {
        eventSend(BVES::eBonusStart, slotBox<int32_t>(27));
    } else {
        background(false);
    }
}

} // namespace BV::Game::Slots
