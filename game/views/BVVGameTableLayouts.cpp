#include "game/views/BVVGameTemplates.h"
#include "game/views/BVVGameTemplateParts.h"

#include "game/views/BVVGame.h"

#include "ui/media/frame/BVVFrameViews.h"
#include "ui/style/BVVLabelFit.h"

#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace BV::Game {

namespace Kit = Views::Kit;
using Platform::BVNode;
using Platform::BVVector2;
using namespace GameTemplateParts;

namespace GameTemplateParts {

// ---- Layouts: where each position sits, as fractions of the table (seat 0 at the bottom).

struct Spot {
    const char* key;
    BVVector2 anchor;
};

std::vector<Spot> spotsFor(int32_t seats)
{
    switch (seats) {
    case 2:
        return {{"", {0.5f, 0.0f}}, {"UC", {0.5f, 1.0f}}};
    case 3:
        return {{"", {0.5f, 0.0f}}, {"UL", {0.1f, 0.9f}}, {"UR", {0.9f, 0.9f}}};
    case 4:
    case 22:
        return {{"", {0.5f, 0.0f}}, {"L", {0.0f, 0.55f}}, {"UC", {0.5f, 1.0f}}, {"R", {1.0f, 0.55f}}};
    case 5:
        return {{"", {0.5f, 0.0f}}, {"L", {0.0f, 0.45f}}, {"UL", {0.2f, 1.0f}}, {"UR", {0.8f, 1.0f}}, {"R", {1.0f, 0.45f}}};
    default:
        return {{"", {0.5f, 0.0f}}, {"DL", {0.0f, 0.3f}}, {"UL", {0.0f, 0.8f}},
                {"UC", {0.5f, 1.0f}}, {"UR", {1.0f, 0.8f}}, {"DR", {1.0f, 0.3f}}};
    }
}

BVNodePtr layoutTemplate(int32_t seats, bool player)
{
    auto n = BVNode::make(std::string(player ? "LayoutP_" : "LayoutW_") + std::to_string(seats));
    Kit::fill(n, Style::padding, Style::padding, Style::padding, Style::padding);
    auto spots = spotsFor(seats);
    auto keys = BVVGameTemplates::seatKeys(seats, player);
    for (size_t i = 0; i < spots.size(); ++i) {
        auto marker = child(n, "Place" + std::to_string(i));
        bool mine = keys[i] == "MY";
        Kit::place(marker, spots[i].anchor, mine ? BVVector2{kMyWidth, kMyHeight} : BVVector2{kSeatWidth, kSeatHeight});
        marker->addComponent<Views::BVVTemplate>()->context = keys[i];
    }
    return n;
}

} // namespace GameTemplateParts

namespace {

// The wide shape of a two-seat table: my seat in the bottom-left corner, the other in the
// top-right one.
const Spot kWideSpots[] = {{"", {0.0f, 0.0f}}, {"UC", {1.0f, 1.0f}}};

// Where the felt and the card layer stand in the tall shape (the felt reaches down past my seat,
// which stands on the layout's padding, so my seat sits on the table on every device; the card
// layer keeps its place, so each game's card spots stay where they were) and in the wide one
// (both over the whole safe area but a rim).
constexpr float kFeltBottom = Style::padding / 2.0f;

} // namespace

void GameTemplateParts::shapeFelt(const BVNodePtr& table, const BVNodePtr& layer, bool wide)
{
    layer->transform().setLocalScale({1.0f, 1.0f});
    if (wide) {
        Kit::fill(table, kFeltBottom, kFeltBottom, kFeltBottom, kFeltBottom);
        Kit::fill(layer);
    } else {
        Kit::fill(table, kSeatWidth * 0.6f, kFeltBottom, kSeatWidth * 0.6f, kSeatHeight);
        Kit::fill(layer, 0.0f, kSeatHeight - kFeltBottom, 0.0f, 0.0f);
    }
}

namespace {

// The wide shape at more than two seats: the other seats at this scale, mine at full size; no
// smaller than keeps a seat's small texts (its scores and clocks) at the smallest text size.
constexpr float kWideSeatScale = Style::textMin / Style::textSmall;
// Where even that size leaves no room, another seat's badge gets narrower (its nick cut shorter),
// down to what its score boxes and join button need.
constexpr float kNarrowSeatWidth = 3.0f * Style::touchMin - Style::gap;
// Where the narrowest badges do not fit either, the seats are drawn smaller, down to half their
// size (a game may lay such seats out in rows of its own).
constexpr float kSmallestSeatScale = 0.5f;

// Another seat's size: its scale and its badge's width before the scale.
struct SeatFit {
    float scale = 1.0f;
    float width = kSeatWidth;
};

// `badges` seats' widths in `free` (what their gaps leave) at the readable scale: narrower
// where they do not fit, smaller where even the narrowest do not.
SeatFit fitReadable(float free, float badges)
{
    const float width = free / (badges * kWideSeatScale);
    if (width >= kNarrowSeatWidth)
        return {kWideSeatScale, std::min(width, kSeatWidth)};
    return {std::max(kSmallestSeatScale, free / (badges * kSeatWidth)), kSeatWidth};
}

// `count` seats side by side in `room` at the largest scale from 1 down to the readable one that
// fits, narrower (or smaller) at the readable scale where none does.
SeatFit fitSide(float room, float count)
{
    const float free = room - (count - 1.0f) * Style::gap;
    if (count * kSeatWidth * kWideSeatScale > free)
        return fitReadable(free, count);
    return {std::min(1.0f, free / (count * kSeatWidth)), kSeatWidth};
}
// A fan of another seat's cards (the seat's own part, scaled with it).
constexpr float kFanCardWidth = 40.0f;
constexpr float kFanCardHeight = 56.0f;

// Where a marker stands: its anchor (also its pivot), its offset and scale.
void stand(const BVNodePtr& marker, BVVector2 anchor, BVVector2 offset, float scale, float width = 0.0f)
{
    auto& t = marker->transform();
    if (width > 0.0f)
        t.setSizeDelta({width, kSeatHeight});
    t.setAnchors(anchor, anchor);
    t.setPivot(anchor);
    t.setAnchoredPosition(offset);
    t.setLocalScale({scale, scale});
}

// The wide shape of more than two seats, in a layout `width` wide: the seats on the left (L, DL)
// stand in my seat's column, above it; those on the right (R, DR) in a column of their own; the
// upper ones (UL, UC, UR) share the top between the columns. Each fan falls where its seat's
// side sends it (left seats' to the right, right seats' to the left, the lower ones' up, the
// upper ones' down), so no fan lands on another badge. Returns what the seats take, seen from
// the layout.
// Upright (`upright`), my seat stays at the bottom's middle: L and R stand in the top corners
// beside the row, DL and DR in the bottom corners (their fans up); then left and right are the
// bottom corners' columns.
BVVGameTemplates::Shape standWide(const BVNodePtr& layout, const std::vector<Spot>& spots, float width,
                                  bool upright = false, SeatFit fit = {kWideSeatScale, kSeatWidth})
{
    const float s = fit.scale, w = fit.width * s, h = kSeatHeight * s;
    BVVGameTemplates::Shape shape;
    bool right = false, rightBeside = false, leftAbove = false, rightBelow = false, leftBeside = false;
    std::vector<size_t> row;
    for (size_t i = 1; i < spots.size(); ++i) {
        const std::string key = spots[i].key;
        rightBelow = rightBelow || key == "DR";
        leftBeside = leftBeside || key == "L";
        if (key == "R" || key == "DR")
            right = true, rightBeside = rightBeside || key == "R";
        else if (key == "L" || key == "DL")
            leftAbove = true;
        else
            row.push_back(i);
    }
    // A side seat's fan reaches into the table by more than the badge's width.
    const float leftW = upright ? (leftBeside ? 2.0f * w + Style::gap : 0.0f) : kMyWidth + Style::gap;
    const float rightW = right && (!upright || rightBeside) ? (rightBeside ? 2.0f * w : w) + Style::gap : 0.0f;
    const float raised = kMyHeight + Style::gap; // a lower side seat stands above the bottom row
    for (size_t i = 0; i < spots.size(); ++i) {
        auto marker = layout->find("Place" + std::to_string(i));
        if (!marker)
            continue;
        const std::string key = spots[i].key;
        const float bw = fit.width;
        if (i == 0)
            stand(marker, {upright ? 0.5f : 0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f);
        else if (upright && key == "DL")
            stand(marker, {0.0f, 0.0f}, {0.0f, 0.0f}, s, bw);
        else if (upright && key == "DR")
            stand(marker, {1.0f, 0.0f}, {0.0f, 0.0f}, s, bw);
        else if (key == "L")
            stand(marker, {0.0f, 1.0f}, {0.0f, 0.0f}, s, bw);
        else if (key == "DL")
            stand(marker, {0.0f, 0.0f}, {0.0f, raised}, s, bw);
        else if (key == "R")
            stand(marker, {1.0f, 1.0f}, {0.0f, 0.0f}, s, bw);
        else if (key == "DR")
            stand(marker, {1.0f, 0.0f}, {0.0f, raised}, s, bw);
    }
    const float pitch = row.empty() ? 0.0f : (width - leftW - rightW) / static_cast<float>(row.size());
    for (size_t k = 0; k < row.size(); ++k)
        if (auto marker = layout->find("Place" + std::to_string(row[k])))
            stand(marker, {0.0f, 1.0f}, {leftW + pitch * (static_cast<float>(k) + 0.5f) - w / 2.0f, 0.0f}, s, fit.width);
    // An upper seat's fan hangs below its badge, its middle 0.6 of the seat's height below the
    // badge's; fanned out, its cards reach a card's height and a quarter from that middle.
    shape.top = h / 2.0f + 0.6f * h + 1.25f * kFanCardHeight * s + 2.0f * Style::gap;
    if (leftAbove || !row.empty())
        shape.top = std::max(shape.top, h + Style::gap);
    shape.badgesTop = std::min(shape.top, h + Style::gap);
    shape.left = leftW;
    shape.right = rightW;
    if (upright) {
        shape.left = leftAbove && !leftBeside ? w + Style::gap : 0.0f;
        shape.right = rightBelow ? w + Style::gap : 0.0f;
        // A bottom corner seat's fan rises above its badge as an upper one's hangs below.
        if (shape.left > 0.0f || shape.right > 0.0f)
            shape.bottom = h / 2.0f + 0.6f * h + 1.25f * kFanCardHeight * s + 2.0f * Style::gap;
    }
    return shape;
}

// Upright, the other seats as large as the top row leaves room for (a phone's avatars stay large
// enough to press), at least the sideways size; narrower at that size where the row has no room.
SeatFit uprightScale(const std::vector<Spot>& spots, float width)
{
    int row = 0;
    bool left = false, right = false;
    for (size_t i = 1; i < spots.size(); ++i) {
        const std::string key = spots[i].key;
        left = left || key == "L";
        right = right || key == "R";
        row += key == "UL" || key == "UC" || key == "UR";
    }
    for (float s = 1.0f; s > kWideSeatScale; s -= 0.1f) {
        // The top corners' seats take their fans' room too (see standWide).
        const float side = 2.0f * kSeatWidth * s + Style::gap;
        const float free = width - (left ? side : 0.0f) - (right ? side : 0.0f);
        if (row == 0 || free / static_cast<float>(row) >= kSeatWidth * s + Style::gap)
            return {s, kSeatWidth};
    }
    // Each corner seat takes two badges' width and a gap, each seat of the row one and a gap.
    const float sides = (left ? 1.0f : 0.0f) + (right ? 1.0f : 0.0f);
    const float badges = 2.0f * sides + static_cast<float>(row);
    return fitReadable(width - (sides + static_cast<float>(row)) * Style::gap, badges);
}

// Upright on a narrow screen the top row's seats stand where their fractions of the width put them
// only while they keep apart (three seats: a tenth in from either side, which on a phone's width
// lays the two over one another): else the row spreads from corner to corner, its seats smaller
// where even that is too narrow. The row's scale, 0 when it stands as it is.
bool topRowSeat(const std::string& key)
{
    return key == "UL" || key == "UC" || key == "UR";
}

SeatFit spreadTopRow(const std::vector<Spot>& spots, float width)
{
    std::vector<float> xs;
    for (size_t i = 1; i < spots.size(); ++i)
        if (topRowSeat(spots[i].key))
            xs.push_back(spots[i].anchor.x);
    std::sort(xs.begin(), xs.end());
    bool over = false;
    for (size_t k = 1; k < xs.size(); ++k) {
        const float leftEnd = xs[k - 1] * width + (1.0f - xs[k - 1]) * kSeatWidth;
        const float rightStart = xs[k] * width - xs[k] * kSeatWidth;
        over = over || leftEnd + Style::gap > rightStart;
    }
    if (!over)
        return {0.0f, kSeatWidth};
    return fitSide(width, static_cast<float>(xs.size()));
}

// Sideways, the other seats as large as keeps their small texts readable where the top row has
// room for them beside my seat and the right-hand seats (as standWide lays them), narrower where
// it has not: seats never lie over one another.
SeatFit wideScale(const std::vector<Spot>& spots, float width)
{
    int row = 0;
    bool right = false, rightBeside = false;
    for (size_t i = 1; i < spots.size(); ++i) {
        const std::string key = spots[i].key;
        if (key == "R" || key == "DR")
            right = true, rightBeside = rightBeside || key == "R";
        else if (key != "L" && key != "DL")
            ++row;
    }
    if (row == 0)
        return {kWideSeatScale, kSeatWidth};
    const float rightBadges = right ? (rightBeside ? 2.0f : 1.0f) : 0.0f;
    const float free = width - kMyWidth - Style::gap - (right ? Style::gap : 0.0f) - static_cast<float>(row) * Style::gap;
    return fitReadable(free, rightBadges + static_cast<float>(row));
}

// Switches a table view between its tall and wide shapes as its safe area's height crosses what
// the tall one needs; a new seat layout (entering again) takes the shape at once.
class BVVGameTableShape : public Platform::BVComponent {
public:
    BVVGameTableShape() : BVComponent("BVVGameTableShape") {}
    float tallNeeds = 0.0f;
    BVVGameTemplates::PlaceSpots placeSpots;
    float layerNeeds = 0.0f; // fits the layer to the free part when wide (no placeSpots then)
    bool uprightAsIs = false; // placeSpots only for the wide shape; upright stands as built
    bool everySize = false;   // placeSpots again at every new size, not only a new shape
    float shortBelow = 0.0f;  // upright with a safe area lower than this, every seat at the readable size
    float seatScale = 0.0f;   // the others' size when wide at more seats; 0: wideScale's
    float pairScale = 0.0f;   // both seats' size when wide at two seats on a screen held upright; 0: full
    bool manyUpright = false; // upright at more than two seats on a screen held upright, however short

    void sceneLayout() override
    {
        auto n = node();
        auto safe = n ? n->find("SafeArea") : nullptr;
        auto table = safe ? safe->find("Table") : nullptr;
        auto layer = table ? table->find("GameLayer") : nullptr;
        if (!layer)
            return;
        BVNodePtr layout;
        for (const auto& c : safe->children())
            if (c->name().rfind("Layout", 0) == 0)
                layout = c;
        int32_t seats = 0;
        if (layout) {
            const auto& name = layout->name();
            const auto at = name.find('_');
            seats = at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 1);
        }
        const auto spots = seats > 0 ? spotsFor(seats) : std::vector<Spot>{};
        const auto area = safe->localRect();
        // A game placing its cards only sideways stays upright on a screen held upright; so does
        // one that asks for it at more than two seats (the row beside my seat's column does not
        // fit a narrow screen's width).
        const bool upright = area.width <= area.height;
        const bool wide = !spots.empty() && area.height < tallNeeds &&
                          !(upright && (uprightAsIs || (manyUpright && spots.size() > 2)));
        // The wide shape at more seats spreads them over the width, so a new width lays it again;
        // so does the upright one of a game that places its cards for it.
        const bool many = !wide && spots.size() > 2 && placeSpots && !uprightAsIs;
        const bool row = (wide || many) && spots.size() > 2;
        // The top row of a tall shape may spread out on a narrower screen: a new width lays it again.
        const bool spreads = !wide && spreadTopRow(spots, area.width - 2.0f * Style::padding).scale > 0.0f;
        const bool low = !wide && !row && area.height < shortBelow;
        // A board as large as its room is laid again at every new size.
        const bool sized = area.width == m_width && area.height == m_height;
        if (m_applied && wide == m_wide && layout == m_layout.lock() && low == m_low &&
            ((!row && !spreads && !m_spread) || area.width == m_width) && (!everySize || sized))
            return;
        m_spread = spreads;
        m_low = low;
        m_applied = true;
        m_wide = wide;
        m_layout = layout;
        m_width = area.width;
        m_height = area.height;
        shapeFelt(table, layer, wide || many);
        BVVGameTemplates::Shape shape;
        shape.wide = wide;
        shape.seats = static_cast<int32_t>(spots.size());
        // The layer in the wide shape is the felt: the safe area less the felt's rim.
        const Platform::BVVector2 whole{area.width - 2.0f * kFeltBottom, area.height - 2.0f * kFeltBottom};
        shape.felt = wide || many ? whole
                          : Platform::BVVector2{area.width - 1.2f * kSeatWidth, area.height - 2.0f * kSeatHeight};
        if (row) {
            const float width = area.width - 2.0f * Style::padding;
            // A screen held upright in the wide shape (a short one) has room for half-size seats only.
            // A screen held upright in the wide shape (a short one) has the narrowest room.
            const SeatFit fit = many                     ? uprightScale(spots, width)
                                : seatScale > 0.0f && area.width >= area.height ? SeatFit{seatScale, kSeatWidth}
                                                                                : wideScale(spots, width);
            const auto taken = standWide(layout, spots, width, many, fit);
            // From the layout (inside the padding) to the layer (inside the felt's rim).
            const float edge = Style::padding - kFeltBottom;
            shape.top = taken.top + edge;
            shape.badgesTop = taken.badgesTop + edge;
            shape.left = taken.left + edge;
            shape.right = taken.right + edge;
            shape.bottom = taken.bottom > 0.0f ? taken.bottom + edge : 0.0f;
        } else if (layout) {
            const SeatFit spread = wide ? SeatFit{0.0f, kSeatWidth} : spreadTopRow(spots, area.width - 2.0f * Style::padding);
            std::vector<float> rowXs;
            for (size_t i = 1; i < spots.size(); ++i)
                if (topRowSeat(spots[i].key))
                    rowXs.push_back(spots[i].anchor.x);
            std::sort(rowXs.begin(), rowXs.end());
            for (size_t i = 0; i < spots.size(); ++i)
                if (auto marker = layout->find("Place" + std::to_string(i))) {
                    auto a = wide ? kWideSpots[i].anchor : spots[i].anchor;
                    float scale = 1.0f, seatWidth = i > 0 ? kSeatWidth : 0.0f;
                    BVVector2 offset{0.0f, 0.0f};
                    if (spread.scale > 0.0f && i > 0 && topRowSeat(spots[i].key) && rowXs.size() > 1) {
                        const auto k = std::find(rowXs.begin(), rowXs.end(), a.x) - rowXs.begin();
                        a.x = static_cast<float>(k) / static_cast<float>(rowXs.size() - 1);
                        scale = spread.scale;
                        seatWidth = spread.width;
                    } else if (!wide && i > 0 && !topRowSeat(spots[i].key)) {
                        sideSeat(area, a, scale, seatWidth, offset);
                    } else if (wide && pairScale > 0.0f && area.width < area.height) {
                        scale = pairScale;
                    }
                    // A short upright screen has no room for full-size badges over and under the
                    // cards: each as small as keeps its texts readable, the top row at the top.
                    if (low) {
                        scale = std::min(scale, kWideSeatScale);
                        if (i > 0 && topRowSeat(spots[i].key))
                            a.y = 1.0f;
                    }
                    stand(marker, a, offset, scale, seatWidth);
                }
        }
        if (placeSpots)
            placeSpots(layer, shape);
        if (wide && layerNeeds > 0.0f)
            fitLayer(layer, shape);
    }

private:
    // Upright, a side seat (at either edge, below the top row) on a screen too narrow for two
    // seats side by side is drawn smaller, and one that would come down onto my seat, which is
    // wider than the room between the side seats, stands above it.
    static void sideSeat(const Platform::BVRect& area, BVVector2 anchor, float& scale, float& seatWidth,
                         BVVector2& offset)
    {
        const float width = area.width - 2.0f * Style::padding, height = area.height - 2.0f * Style::padding;
        if (2.0f * kSeatWidth + Style::gap > width) {
            const auto fit = fitSide(width, 2.0f);
            scale = fit.scale;
            seatWidth = fit.width;
        }
        const float w = seatWidth * scale, h = kSeatHeight * scale;
        if (w + Style::gap <= (width - kMyWidth) / 2.0f)
            return;
        const float bottom = anchor.y * (height - h);
        offset.y = std::max(0.0f, kMyHeight + Style::gap - bottom);
    }

    // The layer over the felt's free part, scaled down to keep `layerNeeds` of its own height.
    void fitLayer(const BVNodePtr& layer, const BVVGameTemplates::Shape& shape) const
    {
        const float edge = Style::padding - kFeltBottom;
        float x0 = kMyWidth + Style::gap + edge, x1 = shape.felt.x, y1 = shape.felt.y;
        if (shape.row()) {
            x0 = shape.left;
            x1 -= shape.right;
            y1 -= shape.top;
        } else {
            x1 -= kSeatWidth + Style::gap + edge; // the other seat's column, in the top-right corner
        }
        const float w = std::max(1.0f, x1 - x0), h = std::max(1.0f, y1 - edge);
        const float k = std::min(1.0f, h / layerNeeds);
        auto& t = layer->transform();
        t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        t.setPivot({0.0f, 0.0f});
        t.setAnchoredPosition({x0, edge});
        t.setSizeDelta({w / k, h / k});
        t.setLocalScale({k, k});
    }

    bool m_applied = false;
    bool m_wide = false;
    bool m_spread = false;
    bool m_low = false;
    float m_width = 0.0f;
    float m_height = 0.0f;
    std::weak_ptr<BVNode> m_layout;
};

} // namespace

std::vector<std::string> BVVGameTemplates::seatKeys(int32_t seats, bool player)
{
    std::vector<std::string> keys;
    for (auto& s : spotsFor(seats))
        keys.push_back(s.key[0] ? s.key : (player ? "MY" : "DC"));
    return keys;
}
Platform::BVNodePtr BVVGameTemplates::buildSeat(const std::string& key)
{
    registerAll();
    auto shared = Platform::BVTemplateLibrary::current().get("GameSeat_" + key);
    auto n = shared ? shared->build() : nullptr;
    // The card spot of the seat's fanned hand.
    if (n && !n->find("card"))
        n->addChild("card")->transform().setSizeDelta({kFanCardWidth, kFanCardHeight});
    return n;
}

void BVVGameTemplates::wideWhenShort(const Platform::BVNodePtr& view, float tallNeeds, PlaceSpots placeSpots,
                                     float seatScale, float pairScale)
{
    if (!view)
        return;
    auto shape = view->component<BVVGameTableShape>();
    if (!shape)
        shape = view->addComponent<BVVGameTableShape>();
    shape->tallNeeds = tallNeeds;
    shape->seatScale = seatScale;
    shape->pairScale = pairScale;
    shape->placeSpots = std::move(placeSpots);
    if (auto layer = view->find("SafeArea/Table/GameLayer"); layer && shape->placeSpots)
        shape->placeSpots(layer, Shape{});
}

void BVVGameTemplates::uprightWhenNarrow(const Platform::BVNodePtr& view)
{
    if (auto shape = view ? view->component<BVVGameTableShape>() : nullptr)
        shape->manyUpright = true;
}

void BVVGameTemplates::placeSpotsAtEverySize(const Platform::BVNodePtr& view)
{
    if (auto shape = view ? view->component<BVVGameTableShape>() : nullptr)
        shape->everySize = true;
}

void BVVGameTemplates::fitWhenShort(const Platform::BVNodePtr& view, float layerNeeds)
{
    if (!view)
        return;
    auto shape = view->component<BVVGameTableShape>();
    if (!shape)
        shape = view->addComponent<BVVGameTableShape>();
    // Upright the layer starts a seat's height up and the other seats stand over it.
    shape->tallNeeds = layerNeeds + 2.0f * kSeatHeight + Style::padding;
    shape->layerNeeds = layerNeeds;
}
namespace {
// The top of my seat (its badge and its row of buttons) over the bottom of the felt, which
// starts a seat's height above the bottom of the table.
constexpr float kMySeatTop = Style::buttonHeight + 2.0f * Style::gap + Style::padding;
} // namespace

BVVGameTemplates::Shape::Hand BVVGameTemplates::Shape::hand(float cardHigh) const
{
    const float g = Style::gap;
    const float r = rim();
    Hand h;
    h.x = wide ? r + kMyWidth + g : many() ? left : 0.0f;
    h.at = wide ? r : many() ? r + kMyHeight + g : kMySeatTop + g;
    h.fieldAt = h.at + cardHigh + g;
    return h;
}

float BVVGameTemplates::Shape::fieldCardHigh(float fieldAt, float cardHigh) const
{
    // A card played on another stands a little above it: two rows and some room.
    const float free = felt.y - top - Style::gap - fieldAt;
    return std::min(cardHigh, (free - Style::gap) / 2.4f);
}

float BVVGameTemplates::Shape::rim() { return Style::padding / 2.0f; }

std::vector<Platform::BVNodePtr> BVVGameTemplates::Shape::seatNodes(const Platform::BVNodePtr& layer)
{
    std::vector<Platform::BVNodePtr> out;
    auto top = layer;
    while (top->parent() && top->name() != "SafeArea")
        top = top->parent();
    for (const auto& layout : top->children())
        if (layout->activeSelf() && layout->name().rfind("Layout", 0) == 0)
            for (const auto& seat : layout->children())
                if (seat->activeSelf())
                    out.push_back(seat);
    return out;
}

Platform::BVRect BVVGameTemplates::Shape::inLayer(const Platform::BVNodePtr& layer, const Platform::BVRect& r)
{
    const auto l = layer->worldRect();
    const auto scale = layer->lossyScale();
    const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
    return {(r.x - l.x) / sx, (r.y - l.y) / sy, r.width / sx, r.height / sy};
}

std::vector<Platform::BVRect> BVVGameTemplates::Shape::seatRects(const Platform::BVNodePtr& layer)
{
    std::vector<Platform::BVRect> out;
    for (const auto& seat : seatNodes(layer))
        out.push_back(inLayer(layer, seat->worldRect()));
    return out;
}

void BVVGameTemplates::Shape::band(const Platform::BVNodePtr& n, float left, float right, float at, float high)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {1.0f, high < 0.0f ? 1.0f : 0.0f});
    t.setPivot({0.5f, 0.0f});
    t.setOffsetMin({left, at});
    t.setOffsetMax({-right, high < 0.0f ? high : at + high});
}

float BVVGameTemplates::Shape::tallNeeds(float cardHigh)
{
    // The card layer starts a seat's height up, then the field's top, then the other seat.
    const float fieldTop = kMySeatTop + 3.0f * Style::gap + 3.0f * cardHigh;
    return 2.0f * kSeatHeight + fieldTop + Style::padding;
}

void BVVGameTemplates::placeWhenShort(const Platform::BVNodePtr& view, float tallNeeds, PlaceSpots placeSpots,
                                      float smallSeatsBelow)
{
    wideWhenShort(view, tallNeeds, std::move(placeSpots));
    if (auto shape = view ? view->component<BVVGameTableShape>() : nullptr) {
        shape->uprightAsIs = true;
        shape->shortBelow = smallSeatsBelow;
    }
}
float BVVGameTemplates::readableSeatScale() { return kWideSeatScale; }

namespace {

// A nick that shrinks to fit its badge stops where the seat's scale would draw it under the
// smallest text size, and is cut short with "…" there.
class BVVGameSeatNick : public Platform::BVComponent {
public:
    BVVGameSeatNick() : BVComponent("BVVGameSeatNick") {}
    std::weak_ptr<Platform::BVLabel> label;

    void sceneLateUpdate() override
    {
        auto l = label.lock();
        auto n = node();
        if (!l || !n)
            return;
        // The seat's scale: the layout's markers scale the seats, the table view nothing above.
        float k = 1.0f;
        for (auto p = n; p && !p->component<BVVGame>(); p = p->parent())
            k *= p->transform().localScale().y;
        if (!m_have) {
            m_size = l->fontSize();
            m_have = true;
        }
        const float least = std::min(m_size, Style::textMin / std::max(k, 0.01f));
        const auto r = n->localRect();
        const std::string& now = l->text();
        if (now == m_shown && least == m_least && r.width == m_width && r.height == m_height)
            return;
        if (now != m_shown)
            m_full = now;
        m_least = least;
        m_width = r.width;
        m_height = r.height;
        l->setMinFontSize(least);
        m_shown = r.width > 0.0f && r.height > 0.0f ? Views::BVVLabelFit::cut(*l, m_full) : m_full;
        l->setText(m_shown);
    }

private:
    std::string m_full, m_shown;
    float m_size = 0.0f, m_least = -1.0f, m_width = -1.0f, m_height = -1.0f;
    bool m_have = false;
};

} // namespace

void BVVGameTemplates::keepNickReadable(const std::shared_ptr<Platform::BVLabel>& nick)
{
    auto n = nick ? nick->node() : nullptr;
    if (!n)
        return;
    auto keep = n->component<BVVGameSeatNick>();
    if (!keep)
        keep = n->addComponent<BVVGameSeatNick>();
    keep->label = nick;
}

} // namespace BV::Game
