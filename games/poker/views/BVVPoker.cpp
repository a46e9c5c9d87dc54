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
constexpr float kBarButton = 96.0f;
// The seat template's picture; the least the table cards are drawn at (40 of their 72 wide);
// my cards in tight rows.
constexpr float kAvatar = 56.0f;
constexpr float kTableCardsLeast = 0.56f;
constexpr float kTightMyCards = 0.8f;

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
    const bool loneTop = others % 2 == 1 && count > 1;
    // The largest seats whose rows leave the block its least room, between them and my cards or
    // beside the lone top seat; seats never over my cards, even when smaller than a press needs.
    auto fits = [&](float k) {
        const float rows = static_cast<float>(count) * ((seat.y + line) * k + g);
        const float under = height - myTop - kMyCard.y - 2.0f * g - rows;
        const float besideK = std::min((width - seat.x * k - g) / kBlockWidth, ((seat.y + line) * k) / kBlockHeight);
        return under >= blockLeast || (loneTop && under >= 0.0f && besideK >= 0.6f);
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
    const float myCards = tight ? kTightMyCards : 1.0f;
    float topPitch = 0.0f;
    if (tight) {
        const float least = kTableCardsLeast * kBlockHeight;
        const float avail = height - myTop - kMyCard.y * myCards - g - least - g;
        const float rowsOf = static_cast<float>(loneTop ? count - 1 : count);
        s = std::clamp((avail / rowsOf - g) / seat.y, 0.5f, widest);
        topPitch = loneTop ? std::max(seat.y * s + g, least + g) : 0.0f;
    }
    for (size_t i = 1; i < seats.size(); ++i)
        if (auto seat = seats[i].second)
            Place::layOutSeatParts(seat, seat->component<BVVGamePlace>()->m_align, true, tight);
    const float pitch = (seat.y + (tight ? 0.0f : line)) * s + g;
    if (!tight || !loneTop)
        topPitch = pitch;
    auto rowAt = [&](int32_t row) { return row == 0 ? 0.0f : topPitch + pitch * static_cast<float>(row - 1); };
    // From the layout's bottom (inside the padding) to the layer's (inside the felt's rim).
    const float edge = pad - rim;
    const float handAt = edge + myTop;
    const float handTop = handAt + kMyCard.y * myCards;
    const float rowsBottom = edge + height - rowAt(count);
    const float high = rowsBottom - handTop - 2.0f * g;
    const float across = std::min(1.0f, (width - 2.0f * g) / kBlockWidth);
    const float kMiddle = std::max(0.0f, std::min(across, high / kBlockHeight));
    // Beside the top row's one seat, at its right.
    const float besideW = width - seat.x * s - g;
    const float kBeside =
        loneTop ? std::min({1.0f, besideW / kBlockWidth, (topPitch - g) / kBlockHeight}) : 0.0f;
    const bool beside = kBeside > kMiddle;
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

struct CurrentSlot {
    std::weak_ptr<Views::BVVObject*> token;
    BVVPoker* view = nullptr;
};

std::shared_ptr<CurrentSlot> currentSlot()
{
    return Common::BVRuntime::current().slotOr<CurrentSlot>([] { return std::make_shared<CurrentSlot>(); });
}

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
        Kit::image(t, "toggle_track");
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
        Kit::image(t, "toggle_track");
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

bool knownCards(const std::string& cards) { return !cards.empty() && cards != "0,0"; }

} // namespace

Platform::BVTemplatePtr BVVPoker::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, buildView);
}

BVVPoker* BVVPoker::current()
{
    auto s = currentSlot();
    return s->token.lock() ? s->view : nullptr;
}

BVNodePtr BVVPoker::layer(const char* name) const
{
    auto n = node();
    if (!n)
        return nullptr;
    for (const auto& c : n->children())
        if (Views::BVVObject::lower(c->name()) == Views::BVVObject::lower(name))
            return c;
    return nullptr;
}

std::vector<IBVVPokerPlace*> BVVPoker::seatViews() const
{
    std::vector<IBVVPokerPlace*> out;
    for (const auto& [id, seat] : m_places)
        if (auto* v = dynamic_cast<IBVVPokerPlace*>(seat.get()))
            out.push_back(v);
    return out;
}

// ---- Controls

std::shared_ptr<Platform::BVButton> BVVPoker::button(int32_t index) const
{
    return index >= 1 && index <= 5 ? m_buttons[static_cast<size_t>(index - 1)] : nullptr;
}

std::shared_ptr<Platform::BVLabel> BVVPoker::buttonText(int32_t index) const
{
    auto b = button(index);
    auto n = b ? b->node() : nullptr;
    return n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr;
}

std::shared_ptr<Platform::BVToggle> BVVPoker::toggle(int32_t index) const
{
    return index >= 1 && index <= 5 ? m_toggle[static_cast<size_t>(index - 1)] : nullptr;
}

std::shared_ptr<Platform::BVLabel> BVVPoker::toggleText(int32_t index) const
{
    return index >= 1 && index <= 5 ? m_toggleText[static_cast<size_t>(index - 1)] : nullptr;
}

void BVVPoker::togglesSpacingSet(float spacing)
{
    m_toggleSpacing = spacing;
    auto group = m_toggles ? m_toggles->component<Platform::BVLayoutGroup>() : nullptr;
    if (!group)
        return;
    std::vector<BVNodePtr> shown;
    for (auto& t : m_toggle)
        if (t && t->node() && t->node()->activeSelf())
            shown.push_back(t->node());
    const float n = static_cast<float>(shown.size());
    float width = kBarButton, s = spacing;
    if (m_togglesWidth > 0.0f && n > 0.0f && n * width + (n - 1.0f) * s > m_togglesWidth) {
        width = std::max(Style::touchMin, (m_togglesWidth - (n - 1.0f) * s) / n);
        if (n > 1.0f && n * width + (n - 1.0f) * s > m_togglesWidth)
            s = std::max(Style::gap / 2.0f, (m_togglesWidth - n * width) / (n - 1.0f));
    }
    group->spacing = s;
    for (auto& t : shown)
        Kit::prefer(t, width, Style::touchMin);
}

IBVVPokerRoll* BVVPoker::roll() const { return m_roll.get(); }

bool BVVPoker::toggleAutoRebuy() const { return m_toggleAutoRebuy && m_toggleAutoRebuy->isOn(); }
bool BVVPoker::toggleMaxLimit() const { return m_toggleMaxLimit && m_toggleMaxLimit->isOn(); }

void BVVPoker::buttonsHide()
{
    for (auto& b : m_buttons)
        if (b && b->node())
            b->node()->setActive(false);
    if (m_buttons[0] && m_buttons[0]->node())
        if (auto bar = m_buttons[0]->node()->parent())
            bar->setActive(true);
    for (auto& b : {m_button21, m_button22})
        if (b && b->node())
            b->node()->setActive(false);
    if (m_toggles)
        m_toggles->setActive(false);
}

// ---- Life cycle

void BVVPoker::onAwake()
{
    BVVGame::onAwake();
    if (!m_animHandler)
        m_animHandler = std::make_shared<BVVAnimHandler>();
    buttonsHide();
}

void BVVPoker::sceneTween(int64_t now, int64_t delta)
{
    BVVGame::sceneTween(now, delta);
    if (m_animHandler)
        m_animHandler->update(static_cast<double>(delta) / 1000.0);
    // The table lays its places anew when the screen's shape changes: the pot follows its spot.
    if (m_stackBank && m_storage)
        if (auto spot = m_storage->m_fieldChips.lock()) {
            const auto at = Cards::worldCentre(spot);
            if (at.x != m_potAt.x || at.y != m_potAt.y) {
                m_potAt = at;
                m_stackBank->standOn(spot);
            }
        }
}

void BVVPoker::dropTable()
{
    CardTableParts::drop(m_deck, m_trash);
    if (m_field) {
        m_field->retire(true);
        m_field.reset();
    }
    if (m_stackBank) {
        m_stackBank->clearChips();
        m_stackBank->retire(true);
        m_stackBank.reset();
    }
}

void BVVPoker::enterTable()
{
    auto slot = currentSlot();
    slot->token = token();
    slot->view = this;
    g_ctime = Common::BVCommon::now();
    if (!m_animHandler)
        m_animHandler = std::make_shared<BVVAnimHandler>();
    m_animHandler->clear();
    buttonsHide();
    eventUnschedule(eventWaitTimer);
    eventUnsign(eventWaitTimer, &BVVPoker::onTimer);
    eventUnschedule(uniqueEvent(eventPlaceChips));
    eventUnsign(uniqueEvent(eventPlaceChips), &BVVPoker::onPlaceChipsOnField);
    eventSign(eventWaitTimer, &BVVPoker::onTimer);
    eventSchedule(eventWaitTimer, -1, 1000, 1000);
    for (auto& t : {m_toggleAutoRebuy, m_toggleMaxLimit})
        if (t)
            t->setIsOnWithoutNotify(false);
    m_poker = std::dynamic_pointer_cast<BVMPoker>(model());
    auto poker = m_poker.lock();
    if (!poker || !m_gameLayer)
        return;
    dropTable();
    if (poker->m_deck)
        m_deck = Card::BVVCardDeck::deck(poker->m_deck, m_gameLayer, "Deck");
    if (poker->m_trash)
        m_trash = Card::BVVCardTrash::trash(poker->m_trash, m_gameLayer, "Trash", true);
    if (poker->m_field)
        m_field = BVVPokerCardField::fieldPoker(poker->m_field, m_gameLayer, "Field", 1);
    m_stackBank = BVVPokerChipStack::stack(0, poker, true, nullptr, nullptr);
    m_potAt = {-1.0f, -1.0f};
    auto n = node();
    for (const char* name : {"Button", "Chips", "Tips"})
        if (auto l = layer(name))
            l->setSiblingIndex(n->childCount() - 1);
    if (m_stackBank)
        if (auto chips = layer("Chips"))
            Cards::reparent(m_stackBank->node(), chips, true);
    m_pot = m_storage ? m_storage->m_pot : nullptr;
    if (m_roll && m_roll->node() && m_roll->node()->parent() == n)
        m_roll->node()->setSiblingIndex(n->childCount() - 1);
    if (poker->m_state == BVPokerStateShop || poker->m_state == BVPokerStateFinish) {
        placeChipsOnField();
        if (poker->m_field)
            poker->m_field->cardsUse(poker->m_tableCards);
        for (auto* seat : poker->pokerPlaces()) {
            auto* v = seat->placePoker();
            const auto s = seat->placeState();
            if (!v || !(s == BVPokerPlaceStateGame || s == BVPokerPlaceStateAllIn || s == BVPokerPlaceStateWin))
                continue;
            if (auto hand = seat->hand()) {
                // A second entry finds the cards of the first: they are laid once.
                hand->clean();
                // An empty list is no card (read as a list it would lay one card back).
                if (!seat->cards().empty())
                    for (auto& c : Card::BVMCard::cards(seat->cards()))
                        hand->pieceAdd(c);
                // The seat's hand view was made before these cards: it lays them out anew.
                if (auto hv = hand->view())
                    hv->restore();
            }
        }
    } else {
        if (m_stackBank)
            m_stackBank->chipSum(poker->m_bank / 100);
        if (m_pot)
            m_pot->setText("");
    }
    if (poker->m_state == BVPokerStateFinish)
        for (auto* seat : poker->pokerPlaces()) {
            auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat->placePoker());
            if (!show || !show->hasOpenHand())
                continue;
            auto open = seat->handOpen();
            if (seat->placeState() != BVPokerPlaceStateFold && (!open || open->pieces().empty()) &&
                !knownCards(seat->cards()))
                continue;
            seat->placePoker()->openCards();
            show->drawWinEnd(0, 1);
        }
}

void BVVPoker::onEnterAsPlayer()
{
    logWrn("!!!!!! " + uniqueName() + "BVVPoker::onEnterAsPlayer");
    enterTable();
    auto poker = m_poker.lock();
    if (poker) {
        logMsg("!!!!!! BVVPoker::onEnterAsPlayer before m_poker.m_field.cardsUse m_poker.m_tableCards=" +
               poker->m_tableCards);
        for (auto* seat : poker->pokerPlaces())
            if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat->placePoker()))
                if (auto b = show->buttonView())
                    b->setActive(false);
        for (const auto& [id, seat] : m_places) {
            auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
            auto* ps = show ? show->pokerSeat() : nullptr;
            if (ps && ps->hasButton() && show->buttonView()) {
                show->buttonView()->setActive(true);
                break;
            }
        }
    }
    // The two standing choices stay hidden until the own seat's controls place them beside its
    // action buttons; their state is read all the same.
    themeSet();
    eventSign(BVMPokerColor::eventAfterThemeChange, &BVVPoker::onTheme);
}

void BVVPoker::onEnterAsWatcher()
{
    enterTable();
    for (auto& t : {m_toggleAutoRebuy, m_toggleMaxLimit})
        if (t && t->node())
            t->node()->setActive(false);
    auto poker = m_poker.lock();
    if (m_button22 && m_button22->node()) {
        m_button22->node()->setActive(poker && poker->placeFreeCount() > 0);
        if (auto t = m_button22->node()->componentInChildren<Platform::BVLabel>(true))
            t->setText(localizable("game.game_join", "Sit down"));
        m_button22->onClick.clear();
        auto tok = std::weak_ptr<Views::BVVObject*>(token());
        m_button22->onClick.add([tok] {
            if (auto t = tok.lock())
                static_cast<BVVPoker*>(*t)->onButtonWatcherToPlayer();
        });
    }
}

void BVVPoker::onButtonWatcherToPlayer()
{
    if (m_button22 && m_button22->node())
        m_button22->node()->setActive(false);
    gamePlayerEnterToPlace(-1);
}

void BVVPoker::onTimer(const Common::BVEventPtr&)
{
    const int64_t now = Common::BVCommon::now();
    const auto elapsed = static_cast<int32_t>(std::clamp<int64_t>(now - g_ctime, INT32_MIN, INT32_MAX));
    g_ctime = now;
    for (const auto& [id, seat] : m_places) {
        auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
        auto* ps = show ? show->pokerSeat() : nullptr;
        auto timer = show ? show->waitTimerView() : nullptr;
        if (!ps || !timer)
            continue;
        const bool out = ps->placeState() == BVPokerPlaceStateOutGame;
        timer->setActive(out);
        if (out)
            ps->reduceCurrentWaitTimer(elapsed);
    }
    auto poker = m_poker.lock();
    if (joinType() == BVAGame::watcherType && m_button22 && m_button22->node())
        m_button22->node()->setActive(poker && poker->placeFreeCount() > 0);
}

void BVVPoker::onDestroy()
{
    eventUnscheduleAll();
    eventUnsign(BVMPokerColor::eventAfterThemeChange, &BVVPoker::onTheme);
    eventUnsign(eventWaitTimer, &BVVPoker::onTimer);
    for (const auto& [id, seat] : m_places)
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get()))
            if (auto b = show->buttonView())
                b->setActive(false);
    if (m_buttonFlying) {
        m_buttonFlying->destroy();
        m_buttonFlying.reset();
    }
    if (m_animHandler)
        m_animHandler->clear();
    dropTable();
    m_poker.reset();
    auto slot = currentSlot();
    if (slot->view == this)
        slot->token.reset();
}

void BVVPoker::onClear()
{
    if (m_deck)
        m_deck->clean();
    if (m_trash)
        m_trash->clean();
    if (m_field)
        m_field->clean();
}

bool BVVPoker::onSwipe(BVVActiveObject*, int32_t direction)
{
    if (direction == BVVSwipeDown || direction == BVVSwipeUp) {
        logMsg("Turn Card");
        return true;
    }
    return false;
}

// ---- Pot

void BVVPoker::potSet(bool showZero)
{
    auto poker = m_poker.lock();
    if (!m_pot)
        return;
    const int64_t pot = poker ? poker->pot() : 0;
    if (pot < 1)
        m_pot->setText(showZero ? "0" : "");
    else
        m_pot->setText(Common::BVCommon::moneyFormatted3(pot));
}

void BVVPoker::placeChipsOnField()
{
    auto poker = m_poker.lock();
    if (m_stackBank)
        m_stackBank->chipSum(poker ? poker->m_bank / 100 : 0);
    potSet(false);
}

void BVVPoker::placeChipsOnFieldWithDelay(int64_t chips, float delay)
{
    const std::string name = uniqueEvent(eventPlaceChips);
    eventSign(name, &BVVPoker::onPlaceChipsOnField);
    // A second call before the first fires takes its place: only the last amount shows.
    eventUnschedule(name);
    eventSchedule(name, 1, 0, Cards::delayMs(delay));
    m_pendingChips = chips;
}

void BVVPoker::onPlaceChipsOnField(const Common::BVEventPtr&)
{
    eventUnsign(uniqueEvent(eventPlaceChips), &BVVPoker::onPlaceChipsOnField);
    if (m_stackBank)
        m_stackBank->chipSum(m_pendingChips / 100);
    potSet(false);
}

void BVVPoker::moveChipsToField()
{
    for (auto* v : seatViews())
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(v))
            show->betFly(0.0f, false);
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playPokerClearBets(0.0f, 1.0f);
    if (auto poker = m_poker.lock())
        placeChipsOnFieldWithDelay(poker->m_bank, 0.6f);
}

// ---- Dealer button

void BVVPoker::buttonMove()
{
    Place::IBVVPokerSeatShow* source = nullptr;
    Place::IBVVPokerSeatShow* target = nullptr;
    for (const auto& [id, seat] : m_places) {
        auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
        if (!show)
            continue;
        auto b = show->buttonView();
        if (b && b->activeSelf())
            source = show;
        if (show->pokerSeat() && show->pokerSeat()->hasButton())
            target = show;
    }
    if (!target || !target->buttonView())
        return;
    if (!source) {
        target->buttonView()->setActive(true);
        return;
    }
    auto layerNode = layer("Button");
    auto from = source->buttonView();
    auto to = target->buttonView();
    if (m_buttonFlying)
        m_buttonFlying->destroy();
    auto tmpl = from->sourceTemplate();
    auto copy = Platform::BVNode::make("ButtonFlying");
    copy->transform().setSizeDelta(Cards::sizeOf(from));
    Kit::image(copy, "poker_dealer");
    if (layerNode)
        layerNode->addChild(copy);
    copy->transform().setAnchoredPosition(Cards::localFor(copy, Cards::worldCentre(from)));
    copy->transform().setLocalScale({1.0f, 1.0f});
    from->setActive(false);
    m_buttonFlying = copy;
    auto mover = copy->addComponent<Views::BVVObject>();
    const auto dest = Cards::localFor(copy, Cards::worldCentre(to));
    auto tok = std::weak_ptr<Views::BVVObject*>(token());
    std::weak_ptr<Platform::BVNode> weakCopy = copy;
    mover->onMoveEnd = [tok, weakCopy](Platform::BVComponent*) {
        if (auto t = tok.lock())
            static_cast<BVVPoker*>(*t)->onButtonMoveEnd(weakCopy.lock());
    };
    mover->moveTo(dest.x, dest.y, 0.4f, 0.0f, static_cast<int32_t>(Platform::BVTweenMethod::EaseInOut));
}

void BVVPoker::onButtonMoveEnd(const BVNodePtr& button)
{
    if (button) {
        button->destroy();
        if (m_buttonFlying == button)
            m_buttonFlying.reset();
    }
    for (const auto& [id, seat] : m_places)
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get()))
            if (auto b = show->buttonView())
                b->setActive(false);
    for (const auto& [id, seat] : m_places) {
        auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
        if (show && show->pokerSeat() && show->pokerSeat()->hasButton() && show->buttonView()) {
            show->buttonView()->setActive(true);
            break;
        }
    }
}

// ---- Cards

void BVVPoker::getCardsFromDeckToPlaces()
{
    for (auto* v : seatViews())
        v->getCardsFromDeck();
}

void BVVPoker::getCardsFromDeckToField()
{
    logMsg("!!!!yy getCardsFromDeckToField");
    auto poker = m_poker.lock();
    if (!poker || !poker->m_deck || !poker->m_field)
        return;
    logMsg("!!!!yy getCardsFromDeckToField m_poker.m_round=" + std::to_string(poker->m_round));
    if (poker->m_round == 1) {
        auto flop = poker->m_deck->cardsUseCount(3);
        flop->move(poker->m_deck, poker->m_field);
        if (auto host = IBVGameHost::current())
            if (auto sounds = host->sounds())
                for (float d : {0.0f, 0.15f, 0.3f})
                    sounds->playPokerCard(d, 1.0f);
    } else {
        auto one = poker->m_deck->cardsUseCount(1);
        one->move(poker->m_deck, poker->m_field);
    }
}

void BVVPoker::openCardsOnPlaces()
{
    for (auto* v : seatViews())
        v->openCards();
}

void BVVPoker::tipsHide()
{
    for (auto* v : seatViews())
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(v))
            show->tipHide();
}

void BVVPoker::setCardsProperties()
{
    auto poker = m_poker.lock();
    if (!poker || poker->m_state != BVPokerStateShop)
        return;
    auto* my = poker->seatMy();
    auto* show = my ? dynamic_cast<Place::IBVVPokerSeatShow*>(my->placePoker()) : nullptr;
    if (!show)
        return;
    auto hand = show->handView();
    const auto s = my->placeState();
    if (s == BVPokerPlaceStateGame || s == BVPokerPlaceStateAllIn) {
        if (m_field && poker->m_field)
            m_field->cardsPropertyHighlighted(poker->m_field->cardsFind(my->bc()), true, true);
        if (hand && my->hand())
            hand->cardsPropertyHighlighted(my->hand()->cardsFind(my->bc()), true, true);
    } else {
        if (m_field)
            m_field->cardsPropertyHighlighted(nullptr, false, false);
        if (hand)
            hand->cardsPropertyHighlighted(nullptr, false, false);
    }
    show->setCombination();
}

void BVVPoker::drawPlacesBeforeWin()
{
    for (auto* v : seatViews())
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(v))
            show->drawBeforeWin();
}

void BVVPoker::cardsPropertyShadowedOnFinish()
{
    auto poker = m_poker.lock();
    if (poker && poker->m_tableCards != "0,0,0" && m_field)
        m_field->cardsPropertyShadowed(true);
    for (const auto& [id, seat] : m_places) {
        auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
        auto* ps = show ? show->pokerSeat() : nullptr;
        auto open = show ? show->handOpenView() : nullptr;
        if (!ps || !open || !knownCards(ps->cards()))
            continue;
        open->cardsPropertyHighlighted(nullptr, false, false);
        open->cardsPropertyShadowed(true);
    }
}

void BVVPoker::drawWinPlace(IBVMPokerPlace* place)
{
    if (!place)
        return;
    auto poker = m_poker.lock();
    if (poker && poker->m_tableCards.size() > 2 && m_field && poker->m_field) {
        cardsPropertyShadowedOnFinish();
        auto best = poker->m_field->cardsFind(place->bc());
        m_field->cardsPropertyShadowed(best, false, true);
        m_field->cardsPropertyHighlighted(best, true, true);
    }
    if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(place->placePoker()))
        show->drawWin();
}

void BVVPoker::drawWinEnd(const std::vector<IBVMPokerPlace*>& winners)
{
    if (m_field) {
        m_field->cardsPropertyShadowed(false);
        m_field->cardsPropertyHighlighted(nullptr, false, false);
    }
    if (m_stackBank) {
        if (auto n = m_stackBank->node())
            n->setActive(false);
        m_stackBank->chipSum(0);
    }
    const int32_t count = static_cast<int32_t>(winners.size());
    for (int32_t i = 0; i < count; ++i)
        if (auto* show = winners[static_cast<size_t>(i)]
                             ? dynamic_cast<Place::IBVVPokerSeatShow*>(winners[static_cast<size_t>(i)]->placePoker())
                             : nullptr)
            show->drawWinEnd(i, count);
}

// ---- Rebuy, theme

void BVVPoker::showRebuy()
{
    ++m_rebuys;
    auto poker = m_poker.lock();
    auto seat = poker ? poker->placeMy() : nullptr;
    auto modal = modalCreate(Modal::BVVPokerRebuy::registerTemplate(), true);
    if (!modal || !seat) {
        logErr("showRebuy: no rebuy modal or no seat of mine");
        return;
    }
    modal->setData(seat);
    modal->showModal(0.01, 7.0);
}

void BVVPoker::themeSet()
{
    auto back = m_window ? Cards::partOf(m_window, "Back") : nullptr;
    auto left = back ? Cards::partImage(back, "back_left") : nullptr;
    auto right = back ? Cards::partImage(back, "back_right") : nullptr;
    if (!left || !right)
        return;
    const auto c = BVMPokerColor::themeColor();
    if (BVMPokerColor::isTransparentBlack(c))
        return;
    left->setColor(c);
    right->setColor(c);
}

void BVVPoker::onTheme(const Common::BVEventPtr&)
{
    themeSet();
}

} // namespace BV::Game::Poker
