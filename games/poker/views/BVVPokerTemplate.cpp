#include "games/poker/views/BVVPoker.h"

#include "games/poker/views/BVVPokerCardField.h"
#include "games/poker/views/BVVPokerRebuy.h"
#include "games/poker/views/BVVPokerChip.h"
#include "games/poker/views/BVVPokerPlace.h"
#include "games/poker/views/BVVPokerRoll.h"

#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerColor.h"
#include "games/poker/BVVAnimHandler.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVPieceParts.h"
#include "game/framework/BVAGame.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVCardBlock.h"
#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/media/sound/ISounds.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <functional>
#include <span>

namespace BV::Game::Poker {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;
using Place::IBVMPokerPlace;

namespace {

constexpr BVVector2 kCard{72.0f, 100.0f};
// My own two cards, large enough to read their ranks.
constexpr BVVector2 kMyCard{88.0f, 122.0f};
constexpr BVVector2 kField{5.0f * kCard.x - 4.0f * 16.0f + 2.0f * Style::gap, kCard.y};
// Five columns of up to six chips 9 apart, with their labels.
constexpr BVVector2 kPot{5.0f * 36.0f, 36.0f + 5.0f * 9.0f + 22.0f};
constexpr BVVector2 kPotLabel{160.0f, 24.0f};
constexpr float kBarButton = BVVPoker::barButtonWidth;
// The seat template's picture; the least the table cards are drawn at (40 of their 72 wide);
// my cards in tight rows.
constexpr float kAvatar = 56.0f;
constexpr float kTableCardsLeast = 0.56f;
constexpr float kTightMyCards = 0.8f;
constexpr float kLeastMyCards = 0.7f;

using Spot = CardTableParts::BlockSpot;
// The middle block: the table cards in a row, over them the deck, the pot's label under its
// chips and the discard pile.
constexpr float kBlockWidth = 2.0f * kCard.x + kPot.x + 2.0f * Style::gap;
constexpr float kBlockHeight = kCard.y + Style::gap + kPotLabel.y + kPot.y;
constexpr float kUpper = kCard.y + Style::gap;
const Spot kSpots[] = {
    {"Field", {0.5f, 0.45f}, kField, {(kBlockWidth - kField.x) / 2.0f, 0.0f}},
    {"PotLabel", {0.5f, 0.585f}, kPotLabel, {(kBlockWidth - kPotLabel.x) / 2.0f, kUpper}},
    {"Pot", {0.5f, 0.665f}, kPot, {(kBlockWidth - kPot.x) / 2.0f, kUpper + kPotLabel.y}},
    {"Deck", {0.12f, 0.62f}, kCard, {0.0f, kUpper}},
    {"Trash", {0.88f, 0.62f}, kCard, {kBlockWidth - kCard.x, kUpper}},
};

// On a narrow screen the side seats stand right above mine, where my cards would lie between
// and under their badges: my cards go up above every other seat's badge they would meet (an
// empty seat's too, which a player may take later).
void liftAboveSeats(const BVNodePtr& layer)
{
    auto mine = layer->find("Player 0 Field");
    BVNodePtr safe;
    for (auto p = layer->parent(); p; p = p->parent())
        if (p->name() == "SafeArea") {
            safe = p;
            break;
        }
    if (!mine || !safe)
        return;
    std::vector<BVNodePtr> badges;
    std::function<void(const BVNodePtr&)> collect = [&](const BVNodePtr& n) {
        for (const auto& c : n->children()) {
            if (c->name() == "Badge")
                badges.push_back(c);
            else
                collect(c);
        }
    };
    for (const auto& c : safe->children())
        if (c->name().rfind("Layout", 0) == 0)
            for (const auto& marker : c->children())
                if (marker->name() != "Place0")
                    collect(marker);
    const float k = std::max(0.01f, layer->lossyScale().y);
    const auto cards = mine->worldRect();
    float lift = 0.0f;
    for (const auto& b : badges) {
        const auto r = b->worldRect();
        const bool across = r.x < cards.x + cards.width && cards.x < r.x + r.width;
        const bool up = r.y < cards.y + cards.height && cards.y < r.y + r.height;
        if (across && up)
            lift = std::max(lift, r.y + r.height + Style::gap - cards.y);
    }
    if (lift <= 0.0f)
        return;
    auto at = mine->transform().anchoredPosition();
    at.y += lift / k;
    mine->transform().setAnchoredPosition(at);
}

// Upright the block stands between my cards and the felt's top, drawn smaller where the felt is
// narrower or shorter than it.
void placeUprightBlock(const BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    const BVVector2 hand{kMyCard.x * 2.0f, kMyCard.y};
    CardTableParts::placeUpright(layer, std::span<const Spot>{}, shape, hand, 0.15f);
    const float g = Style::gap;
    liftAboveSeats(layer);
    // With seats in the lower corners my cards stand above them, not between their badges.
    if (shape.many() && shape.bottom > 0.0f)
        if (auto mine = layer->find("Player 0 Field")) {
            auto at = mine->transform().anchoredPosition();
            at.y = std::max(at.y, shape.bottom + g);
            mine->transform().setAnchoredPosition(at);
        }
    float handTop = 0.0f;
    if (auto mine = layer->find("Player 0 Field"))
        handTop = mine->transform().anchoredPosition().y + hand.y;
    const float high = shape.felt.y - handTop - 2.0f * g;
    float k = 1.0f;
    if (shape.felt.x > 0.0f)
        k = std::min(k, (shape.felt.x - 2.0f * g) / kBlockWidth);
    if (high > 0.0f)
        k = std::min(k, high / kBlockHeight);
    k = std::max(k, 0.3f);
    const float centre = handTop + g + std::max(high, 0.0f) / 2.0f;
    for (const auto& s : kSpots)
        if (auto n = layer->find(s.name)) {
            const BVVector2 mid{s.at.x + s.size.x / 2.0f - kBlockWidth / 2.0f,
                                s.at.y + s.size.y / 2.0f - kBlockHeight / 2.0f};
            Kit::place(n, {0.5f, 0.0f}, s.size, {k * mid.x, centre + k * (mid.y - s.size.y / 2.0f)});
            n->transform().setLocalScale({k, k});
        }
}

BVNodePtr safeAreaOf(const BVNodePtr& layer)
{
    for (auto p = layer->parent(); p; p = p->parent())
        if (p->name() == "SafeArea")
            return p;
    return nullptr;
}

BVNodePtr layoutOf(const BVNodePtr& safe)
{
    for (const auto& c : safe->children())
        if (c->name().rfind("Layout", 0) == 0)
            return c;
    return nullptr;
}

// The seat views under a layout's markers, by position (0: mine).
std::vector<std::pair<BVNodePtr, BVNodePtr>> seatsOf(const BVNodePtr& layout)
{
    std::vector<std::pair<BVNodePtr, BVNodePtr>> out;
    for (int32_t i = 0;; ++i) {
        auto marker = layout->find("Place" + std::to_string(i));
        if (!marker)
            break;
        BVNodePtr seat;
        for (const auto& c : marker->children())
            if (c->component<BVVGamePlace>())
                seat = c;
        out.emplace_back(marker, seat);
    }
    return out;
}

void stand(const BVNodePtr& marker, BVVector2 anchor, BVVector2 offset, float scale)
{
    auto& t = marker->transform();
    t.setAnchors(anchor, anchor);
    t.setPivot(anchor);
    t.setAnchoredPosition(offset);
    t.setLocalScale({scale, scale});
}

// The block's pieces at scale k, their middle `x` from the layer's middle and `centre` above
// its bottom.
void placeBlock(const BVNodePtr& layer, float x, float centre, float k)
{
    for (const auto& s : kSpots)
        if (auto n = layer->find(s.name)) {
            const BVVector2 mid{s.at.x + s.size.x / 2.0f - kBlockWidth / 2.0f,
                                s.at.y + s.size.y / 2.0f - kBlockHeight / 2.0f};
            Kit::place(n, {0.5f, 0.0f}, s.size, {x + k * mid.x, centre + k * (mid.y - s.size.y / 2.0f)});
            n->transform().setLocalScale({k, k});
        }
}

// Upright on a screen too narrow for the others beside the middle block (a phone), the others
// stand in rows of two from the top, as large as the rows leave room for the block (their
// pictures large enough to press), each with its bet, button and line in its own row; the felt
// spreads under every seat, my cards above my seat, the block between. Where that room is short
// and the top row holds one seat, the block stands beside it.
constexpr float kRowsNarrowerThan = 2.0f * 200.0f + kBlockWidth;

// The block's scale that fits a layout `width` wide.
float across(float width) { return std::min(1.0f, (width - 2.0f * Style::gap) / kBlockWidth); }

bool placeInRows(const BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    auto safe = safeAreaOf(layer);
    auto layout = safe ? layoutOf(safe) : nullptr;
    auto table = layer->parent();
    if (!layout || !table)
        return false;
    const auto seats = seatsOf(layout);
    const auto area = safe->localRect();
    const bool rows = !shape.wide && seats.size() >= 2 && area.width < kRowsNarrowerThan;
    auto mine = layer->find("Player 0 Field");
    if (mine)
        mine->transform().setLocalScale({1.0f, 1.0f});
    if (!rows) {
        for (size_t i = 1; i < seats.size(); ++i)
            if (auto seat = seats[i].second)
                Place::layOutSeatParts(seat, seat->component<BVVGamePlace>()->m_align, false);
        return false;
    }
    const float g = Style::gap, pad = Style::padding, rim = pad / 2.0f;
    Kit::fill(table, rim, rim, rim, rim);
    Kit::fill(layer);
    layer->transform().setLocalScale({1.0f, 1.0f});
    const float width = area.width - 2.0f * pad, height = area.height - 2.0f * pad;
    const auto seat = BVVGameTemplates::seatSize();
    // Only the seats shown take a place in the rows (an empty seat is hidden from a player; it
    // comes back when somebody sits there, and the rows are laid again).
    std::vector<size_t> shown{0};
    for (size_t i = 1; i < seats.size(); ++i)
        if (seats[i].second && seats[i].second->activeSelf())
            shown.push_back(i);
    // Positions clockwise from my left: the left column upwards, the odd one at the top's
    // middle, the right column downwards.
    const int32_t others = static_cast<int32_t>(shown.size()) - 1;
    const int32_t side = others / 2;
    const int32_t count = (others + 1) / 2;
    // Row of each position from the top, and its column (-1 left, 0 middle, 1 right).
    std::vector<std::pair<int32_t, int32_t>> at(shown.size());
    for (int32_t p = 1; p <= others; ++p) {
        if (p <= side)
            at[p] = {count - p, -1};
        else if (p > others - side)
            at[p] = {count - 1 - (others - p), 1};
        else
            at[p] = {0, 0};
    }
    // Under each row its seats' lines.
    const float line = 22.0f + 4.0f;
    const float myTop = BVVGameTemplates::mySeatSize().y + g;
    const float blockLeast = 0.6f * kBlockHeight;
    // The top row's one seat: the block may stand beside it (with one other player only where
    // the middle has no room, see below).
    const bool loneTop = others % 2 == 1;
    const bool loneOfRows = loneTop && count > 1;
    // The largest seats whose rows leave the block its least room, between them and my cards or
    // beside the lone top seat; seats never over my cards, even when smaller than a press needs.
    auto fits = [&](float k) {
        const float rows = static_cast<float>(count) * ((seat.y + line) * k + g);
        const float under = height - myTop - kMyCard.y - 2.0f * g - rows;
        const float besideK = std::min((width - seat.x * k - g) / kBlockWidth, ((seat.y + line) * k) / kBlockHeight);
        return under >= blockLeast || (loneOfRows && under >= 0.0f && besideK >= 0.6f);
    };
    const float widest = std::min(1.0f, (width - g) / (2.0f * seat.x));
    float s = widest;
    while (s > 0.5f && !fits(s))
        s -= 0.02f;
    s = std::max(s, 0.5f);
    // Too many rows for that height (five or six seats on a short phone): the seats go tight,
    // their pictures larger within them and their lines inside them, my cards a little smaller,
    // and the rows as large as leave the block its least room, a lone top seat's row as high as
    // the block beside it.
    const bool tight = s * kAvatar < Style::touchMin && count > 1;
    float myCards = tight ? kTightMyCards : 1.0f;
    float topPitch = 0.0f;
    if (tight) {
        const float least = kTableCardsLeast * kBlockHeight;
        const float avail = height - myTop - kMyCard.y * myCards - g - least - g;
        const float rowsOf = static_cast<float>(loneOfRows ? count - 1 : count);
        s = std::clamp((avail / rowsOf - g) / seat.y, 0.5f, widest);
        topPitch = loneOfRows ? std::max(seat.y * s + g, least + g) : 0.0f;
    }
    for (size_t i = 1; i < seats.size(); ++i)
        if (auto seat = seats[i].second)
            Place::layOutSeatParts(seat, seat->component<BVVGamePlace>()->m_align, true, tight);
    const float pitch = (seat.y + (tight ? 0.0f : line)) * s + g;
    if (!tight || !loneOfRows)
        topPitch = pitch;
    auto rowAt = [&](int32_t row) { return row == 0 ? 0.0f : topPitch + pitch * static_cast<float>(row - 1); };
    // From the layout's bottom (inside the padding) to the layer's (inside the felt's rim).
    const float edge = pad - rim;
    const float handAt = edge + myTop;
    const float rowsBottom = edge + height - rowAt(count);
    // One other player on a felt too short for my cards even at their least under its row (a
    // desktop window on a short laptop): it stands at the right beside my cards, which move to
    // the left, and the block goes over both.
    if (others == 1 && (rowsBottom - handAt) / kMyCard.y < kLeastMyCards) {
        const float cards = std::clamp((width - seat.x * s - g) / (2.0f * kMyCard.x), kLeastMyCards, 1.0f);
        const float band = std::max(kMyCard.y * cards, (seat.y + line) * s);
        stand(seats[shown[1]].first, {1.0f, 0.0f}, {0.0f, myTop + line * s}, s);
        if (mine) {
            Kit::place(mine, {0.5f, 0.0f}, {2.0f * kMyCard.x, kMyCard.y},
                       {(2.0f * kMyCard.x * cards - width) / 2.0f, handAt});
            mine->transform().setPivot({0.5f, 0.0f});
            mine->transform().setLocalScale({cards, cards});
        }
        const float bandTop = handAt + band;
        const float room = edge + height - bandTop - g;
        placeBlock(layer, 0.0f, bandTop + g + std::max(room, 0.0f) / 2.0f,
                   std::max(0.3f, std::min(across(width), room / kBlockHeight)));
        return true;
    }
    // A short felt: my cards smaller rather than under the row.
    myCards = std::min(myCards, std::max(kLeastMyCards, (rowsBottom - handAt) / kMyCard.y));
    const float handTop = handAt + kMyCard.y * myCards;
    const float high = rowsBottom - handTop - 2.0f * g;
    const float kMiddle = std::max(0.0f, std::min(across(width), high / kBlockHeight));
    // Beside the top row's one seat, at its right.
    const float besideW = width - seat.x * s - g;
    const float kBeside =
        loneTop ? std::min({1.0f, besideW / kBlockWidth, (topPitch - g) / kBlockHeight}) : 0.0f;
    // One other player stands beside the block only when the middle has no room for it.
    const bool beside = kBeside > kMiddle && (count > 1 || kMiddle < kTableCardsLeast);
    for (int32_t p = 1; p <= others; ++p) {
        auto [row, col] = at[p];
        if (beside && col == 0)
            col = 1;
        const BVVector2 anchor{0.5f + 0.5f * static_cast<float>(col), 1.0f};
        stand(seats[shown[p]].first, anchor, {0.0f, -rowAt(row)}, s);
    }
    if (mine) {
        Kit::place(mine, {0.5f, 0.0f}, {2.0f * kMyCard.x, kMyCard.y}, {0.0f, handAt});
        mine->transform().setPivot({0.5f, 0.0f});
        mine->transform().setLocalScale({myCards, myCards});
    }
    if (beside)
        placeBlock(layer, edge + besideW / 2.0f - (area.width - 2.0f * rim) / 2.0f,
                   edge + height - (topPitch - g) / 2.0f, kBeside);
    else
        placeBlock(layer, 0.0f, handTop + g + std::max(high, 0.0f) / 2.0f, std::max(0.3f, kMiddle));
    return true;
}

// Sideways the block stands over my two cards; on a short screen (a phone) with the top row
// taken that leaves it little height, so there it stands beside them, my cards next to my seat,
// wherever that draws it larger.
void placeSideways(const BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    CardTableParts::placeSideways(layer, kSpots, shape,
                                  {.block = {kBlockWidth, kBlockHeight}, .hand = kMyCard.y, .underCorner = true});
    auto field = layer->find("Field");
    auto mine = layer->find("Player 0 Field");
    if (!field || !mine)
        return;
    const float over = field->transform().localScale().x;
    const float g = Style::gap, rim = Style::padding / 2.0f;
    const float left = shape.row() ? shape.left : rim + BVVGameTemplates::mySeatSize().x + g;
    const float right = shape.row() ? shape.right : rim + BVVGameTemplates::seatSize().x + g;
    const float top = shape.row() ? shape.top : rim + BVVGameTemplates::seatSize().y + g;
    const float hand = 2.0f * kMyCard.x;
    const float wide = shape.felt.x - right - left - hand - g;
    const float high = shape.felt.y - top - g - rim;
    const float k = std::min({1.0f, wide / kBlockWidth, high / kBlockHeight});
    if (k <= over * 1.05f)
        return;
    Kit::place(mine, {0.0f, 0.0f}, {hand, kMyCard.y}, {left, rim});
    const float x0 = left + hand + g + (wide - kBlockWidth * k) / 2.0f;
    const float y0 = rim + (high - kBlockHeight * k) / 2.0f;
    for (const auto& s : kSpots)
        if (auto n = layer->find(s.name)) {
            Kit::place(n, {0.0f, 0.0f}, s.size, {x0 + s.at.x * k, y0 + s.at.y * k});
            n->transform().setLocalScale({k, k});
        }
}

void placeSpots(const BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    if (placeInRows(layer, shape))
        return;
    if (!shape.wide)
        placeUprightBlock(layer, shape);
    else
        placeSideways(layer, shape);
}

// The shared shape lays the seats again only when the table's shape or layout changes: the rows
// also follow the safe area's size while it stays upright and the seats that show (a player
// sitting down or leaving).
class BVVPokerRows : public Platform::BVComponent {
public:
    BVVPokerRows() : BVComponent("BVVPokerRows") {}
    float tallNeeds = 0.0f;

    void sceneLayout() override
    {
        auto n = node();
        auto safe = n ? n->find("SafeArea") : nullptr;
        auto table = safe ? safe->find("Table") : nullptr;
        auto layer = table ? table->find("GameLayer") : nullptr;
        auto layout = safe ? layoutOf(safe) : nullptr;
        if (!layer || !layout)
            return;
        const auto area = safe->localRect();
        std::string shown = layout->name();
        for (const auto& [marker, seat] : seatsOf(layout))
            shown += seat && seat->activeSelf() ? '1' : '0';
        if (area.width == m_width && area.height == m_height && shown == m_shown)
            return;
        m_width = area.width;
        m_height = area.height;
        m_shown = shown;
        BVVGameTemplates::Shape shape;
        shape.wide = area.height < tallNeeds && area.width > area.height;
        if (!shape.wide)
            placeInRows(layer, shape);
    }

private:
    float m_width = -1.0f, m_height = -1.0f;
    std::string m_shown;
};


std::shared_ptr<Platform::BVButton> barButton(const BVNodePtr& bar, const std::string& name, Kit::ButtonKind kind)
{
    auto n = Kit::part(bar, name);
    Kit::prefer(n, kBarButton, Style::buttonHeight);
    auto b = Kit::button(n, kind);
    Kit::fill(Kit::part(n, "Text"), Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
    Kit::label(n->find("Text"), Style::textSmall);
    n->setActive(false);
    return b;
}

std::shared_ptr<Platform::BVButton> rollButton(const BVNodePtr& roll, const std::string& name, const char* text)
{
    auto n = Kit::part(roll, name);
    Kit::prefer(n, Style::touchMin, Style::touchMin);
    auto b = Kit::button(n, Kit::ButtonKind::Secondary);
    auto t = Kit::part(n, "Text");
    Kit::fill(t);
    Kit::label(t, Style::textSmall)->setText(text);
    return b;
}

// A toggle's look: its whole cell takes the press; the kit's switch track, in the switch's off
// colour (white words read on it, and on the on colour), stands in it at the sprite's own
// height, which a taller track would stretch into a white band across the words.
void toggleTrack(const BVNodePtr& t)
{
    Kit::image(t, Style::Sprite::plain, {1.0f, 1.0f, 1.0f, 0.0f});
    auto track = Kit::part(t, "Track");
    Kit::fill(track, 0.0f, 0.75f * Style::gap, 0.0f, 0.75f * Style::gap);
    Kit::image(track, Style::Sprite::toggleTrack, Style::secondary)->setRaycastTarget(false);
    track->setSiblingIndex(0);
}

BVNodePtr buildView()
{
    BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVPoker>(BVVPoker::templateName, &n);
    BVVPokerChipStorage::registerTemplates();
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(Place::pokerSeatTemplate(key));
    auto layer = view->m_gameLayer;
    if (!layer)
        return n;
    for (const auto& s : kSpots)
        CardTableParts::spot(layer, s.name, s.anchor, s.size);
    // My two cards, over my seat.
    CardTableParts::spot(layer, "Player 0 Field", {0.5f, 0.15f}, {2.0f * kMyCard.x, kMyCard.y});
    BVVGameTemplates::addCardSpots(layer, {"Field", "Deck", "Trash"}, kCard.x, kCard.y);
    BVVGameTemplates::addCardSpots(layer, {"Player 0 Field"}, kMyCard.x, kMyCard.y);
    const float tallNeeds = 420.0f + 2.0f * BVVGameTemplates::seatSize().y + Style::padding;
    BVVGameTemplates::placeWhenShort(n, tallNeeds, placeSpots);
    n->addComponent<BVVPokerRows>()->tallNeeds = tallNeeds;

    // The layers over the table: the dealer buttons, the chips over them, the tips over those.
    for (const char* name : {"Button", "Chips", "Tips"}) {
        auto l = Kit::part(n, name);
        Kit::fill(l);
    }
    // The chip store: templates, the pot's label and the pot's place on the table.
    auto store = Kit::part(n, "ChipStorage");
    Kit::fill(store);
    auto storage = store->addComponent<BVVPokerChipStorage>();
    auto& lib = Platform::BVTemplateLibrary::current();
    storage->PokerChipTemplate = lib.get(BVVPokerChipStorage::chipTemplateName);
    storage->PokerChipStackTemplate = lib.get(BVVPokerChipStorage::stackTemplateName);
    storage->PokerChipStackPlaceTemplate = lib.get(BVVPokerChipStorage::stackPlaceTemplateName);
    storage->m_field = n->find("Chips");
    storage->m_fieldChips = layer->find("Pot");
    if (auto potLabel = layer->find("PotLabel")) {
        Kit::backdrop(potLabel, Style::bar)->setRaycastTarget(false);
        auto words = Kit::part(potLabel, "Words");
        Kit::fill(words);
        storage->m_pot = Kit::label(words, Style::textBody, Style::gold);
    }
    view->m_storage = storage;

    // The own seat's bar: five action buttons and the two others, the toggles, the slider.
    auto bar = Kit::part(layer, "Buttons");
    Kit::place(bar, {0.5f, 0.0f}, {5.0f * kBarButton + 6.0f * Style::gap, Style::buttonHeight},
               {0.0f, Style::gap});
    Kit::row(bar, Style::gap, 0.0f, true);
    for (int32_t i = 0; i < 5; ++i)
        view->m_buttons[static_cast<size_t>(i)] =
            barButton(bar, "Button" + std::to_string(i + 1), i == 0 ? Kit::ButtonKind::Danger : Kit::ButtonKind::Primary);
    view->m_button21 = barButton(bar, "Button21", Kit::ButtonKind::Secondary);
    view->m_button22 = barButton(bar, "Button22", Kit::ButtonKind::Primary);
    auto toggles = Kit::part(layer, "Toggles");
    Kit::place(toggles, {0.5f, 0.0f}, {5.0f * kBarButton, Style::touchMin},
               {0.0f, 2.0f * Style::gap + Style::buttonHeight});
    Kit::row(toggles, Style::gap, 0.0f, true);
    view->m_toggles = toggles;
    for (int32_t i = 0; i < 5; ++i) {
        auto t = Kit::part(toggles, "Toggle" + std::to_string(i + 1));
        Kit::prefer(t, kBarButton, Style::touchMin);
        toggleTrack(t);
        view->m_toggle[static_cast<size_t>(i)] = t->addComponent<Platform::BVToggle>();
        auto text = Kit::part(t, "Text");
        Kit::fill(text);
        view->m_toggleText[static_cast<size_t>(i)] = Kit::label(text, Style::textSmall);
    }
    // The own seat's two standing choices sit in its bar.
    for (const char* name : {"MaxLimit", "AutoRebuy"}) {
        auto t = Kit::part(bar, name);
        const bool rebuy = std::string(name) == "AutoRebuy";
        Kit::prefer(t, rebuy ? kBarButton : Style::touchMin, Style::touchMin);
        toggleTrack(t);
        auto toggle = t->addComponent<Platform::BVToggle>();
        if (rebuy) {
            auto text = Kit::part(t, "Text");
            Kit::fill(text, Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
            Kit::label(text, Style::textSmall);
        }
        (std::string(name) == "MaxLimit" ? view->m_toggleMaxLimit : view->m_toggleAutoRebuy) = toggle;
        t->setActive(false);
    }
    // The slider over everything, above the bar.
    auto rollNode = Kit::part(n, "Roll");
    const float rollWidth = 5.0f * Style::touchMin + 4.0f * Style::gap;
    Kit::place(rollNode, {0.5f, 0.0f}, {rollWidth, 2.0f * Style::touchMin + Style::gap},
               {0.0f, 3.0f * Style::gap + Style::buttonHeight + BVVGameTemplates::mySeatSize().y});
    auto roll = rollNode->addComponent<BVVPokerRoll>();
    auto sliderNode = Kit::part(rollNode, "Slider");
    Kit::topBand(sliderNode, Style::touchMin);
    // Clear, so that the whole band takes the drag.
    Kit::image(sliderNode, Style::Sprite::plain, {1.0f, 1.0f, 1.0f, 0.0f});
    roll->m_slider = sliderNode->addComponent<Platform::BVSlider>();
    // A thin track across, a knob on it where the amount lies.
    auto track = Kit::part(sliderNode, "Track");
    Kit::place(track, {0.5f, 0.5f}, {rollWidth - Style::touchMin / 2.0f, Style::gap});
    Kit::image(track, Style::Sprite::toggleTrack, Style::secondary)->setRaycastTarget(false);
    auto knob = Kit::part(sliderNode, "Knob");
    const float knobSide = Style::touchMin - Style::gap;
    Kit::place(knob, {0.5f, 0.5f}, {knobSide, knobSide});
    Kit::image(knob, Style::Sprite::toggleKnob, Style::text)->setRaycastTarget(false);
    roll->m_knob = knob;
    roll->m_travel = rollWidth - knobSide;
    auto keys = Kit::part(rollNode, "Keys");
    // Sized as the row it holds, so that the keys stand under the slider.
    Kit::place(keys, {0.5f, 0.0f}, {rollWidth, Style::touchMin}, {0.0f, 0.0f});
    Kit::row(keys, Style::gap, 0.0f, true);
    roll->m_min = rollButton(keys, "Min", "min");
    roll->m_dec = rollButton(keys, "Dec", "-");
    roll->m_middle = rollButton(keys, "Middle", "1/2");
    roll->m_inc = rollButton(keys, "Inc", "+");
    roll->m_max = rollButton(keys, "Max", "max");
    rollNode->setActive(false);
    view->m_roll = roll;
    return n;
}

} // namespace

Platform::BVTemplatePtr BVVPoker::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, buildView);
}

} // namespace BV::Game::Poker
