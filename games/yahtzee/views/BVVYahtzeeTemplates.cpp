// The Yahtzee table view template: the shared table with the score table and the dice boxes in
// its game layer. The score table splits into two column groups (the six number rows and three
// of a kind; the other rows and the totals); the boxes stack beside it on a wide table and under
// it on a tall one. Per seat a row has a score cell; the choose buttons of the seats share one
// place at the row's end, since only mine ever shows.
#include "games/yahtzee/views/BVVYahtzee.h"

#include "game/views/BVVGameTemplates.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeAnimator.h"
#include "games/yahtzee/views/BVVYahtzeeBoxMy.h"
#include "games/yahtzee/views/BVVYahtzeeBoxOther.h"
#include "games/yahtzee/views/BVVYahtzeeCombination.h"
#include "games/yahtzee/views/BVVYahtzeeScoreTable.h"
#include "platform/scene/BVControls.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVLabelFit.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace BV::Game::Yahtzee {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {
constexpr int32_t kSeats = 3;
constexpr int32_t kRowsPerColumn = 7;
// The heading of names over the rows takes under half a row's height, so that the rows' buttons
// keep a touch's height.
constexpr float kHeadingShare = 0.45f;
constexpr float kSlotsPerColumn = kRowsPerColumn + kHeadingShare;
constexpr float kDie = Style::touchMin + 2.0f;
constexpr float kBoxHeight = kDie + 2.0f * Style::gap;
// Within a row: the title, one score cell per seat, the choose button.
constexpr float kTitleTo = 0.40f;
constexpr float kCellWidth = 0.15f;
constexpr float kButtonFrom = kTitleTo + kSeats * kCellWidth;

// English titles for a client without the localized texts.
const char* fallbackTitle(std::string_view name)
{
    static const std::pair<std::string_view, const char*> titles[] = {
        {"aces", "Aces"},          {"twos", "Twos"},
        {"threes", "Threes"},      {"fours", "Fours"},
        {"fives", "Fives"},        {"sixes", "Sixes"},
        {"three", "Three of a kind"}, {"four", "Four of a kind"},
        {"fullhouse", "Full house"}, {"smallstraight", "Small straight"},
        {"largestraight", "Large straight"}, {"yahtzee", "Yahtzee"},
        {"chance", "Chance"}};
    for (auto& [key, title] : titles)
        if (key == name)
            return title;
    return "";
}

void span(const BVNodePtr& n, float x0, float y0, float x1, float y1, float inset = 0.0f)
{
    auto& t = n->transform();
    t.setAnchors({x0, y0}, {x1, y1});
    t.setPivot({0.5f, 0.5f});
    t.setOffsetMin({inset, inset});
    t.setOffsetMax({-inset, -inset});
}

// My dice in a row of five take this part of the box, the throw button the rest.
constexpr float kDiceRow = 0.76f;

// A rectangle of the parent, in from its edges.
void inset(const BVNodePtr& n, float left, float bottom, float right, float top)
{
    Kit::fill(n, left, bottom, right, top);
}

// The score table and the boxes keep off the seats that the table's layout places: between
// the seats above and below when that leaves room (the boxes beside the score table on a wide
// band, under it on a tall one), else on either side of the seats' column (the score table in
// one column of rows on the left, the boxes on the right). Held sideways, where the seats take
// the wide shape, the score table takes the felt between the seats' columns and the boxes stand
// above my seat (two seats) or beside the score table (more). A screen held upright but too
// short for the tall shape has no room beside my seat: there the score table fills the band
// between the seats, the boxes beside the top seat where they fit, else under the table.
class BVVYahtzeeLayout : public Platform::BVComponent {
public:
    BVVYahtzeeLayout() : BVComponent("BVVYahtzeeLayout") {}
    BVNodePtr m_table, m_boxes, m_left, m_right;
    BVNodePtr m_beside; // my box alone beside the top seat, the others' under the table
    // The seats' layout is the area's parent: held weakly, else the two keep each other alive.
    std::weak_ptr<Platform::BVNode> m_seats;
    BVVGameTemplates::Shape m_shape; // the seats' shape, as the table view last took it
    void sceneLateUpdate() override
    {
        auto n = node();
        auto area = n ? n->parent() : nullptr; // the safe area
        if (!area || !m_table || !m_boxes)
            return;
        const Platform::BVRect world = area->worldRect();
        if (world.width <= 0.0f || world.height <= 0.0f)
            return;
        // The seats are measured in the world, the places set in the area's own units.
        const Platform::BVRect local = area->localRect();
        const float k = local.width / world.width;
        const Platform::BVRect r{0.0f, 0.0f, local.width, local.height};
        const std::array<float, 7> edges = seatEdges(world, k, r);
        const auto [top, bottom, minX, maxX, upperMin, upperMax, lowerMax] = edges;
        const float band = r.height - top - bottom;
        // Around the seats only where they stand in a column of their own in the middle.
        const bool column = minX - r.x >= 0.25f * r.width && r.x + r.width - maxX >= 0.25f * r.width;
        const float rim = Style::padding / 2.0f;
        const float beside = Style::padding + Style::gap; // a seat's column, past the layout's padding
        const bool row = m_shape.row();
        const float wideLeft = rim + (row ? m_shape.left : BVVGameTemplates::mySeatSize().x + beside);
        const float wideRight = rim + (row ? m_shape.right : BVVGameTemplates::seatSize().x + beside);
        int32_t mode = 0; // 0 stacked, 1 side by side in the band, 2 around the seats, 3 wide, 4 narrow
        if (m_shape.wide)
            mode = r.width - wideLeft - wideRight < kTableMinWidth ? 4 : 3;
        else if (band < kBandMin && column)
            mode = 2;
        else if (r.width > 1.5f * band)
            mode = 1;
        if (mode == m_mode && r == m_rect && edges == m_edges)
            return;
        m_mode = mode;
        m_rect = r;
        m_edges = edges;
        Kit::fill(n);
        keepMine(m_boxes);
        span(m_left, 0.0f, 0.0f, 0.5f, 1.0f, Style::gap / 2.0f);
        span(m_right, 0.5f, 0.0f, 1.0f, 1.0f, Style::gap / 2.0f);
        const float g = Style::gap;
        // Each of the two columns of rows, across the band unless a case says otherwise.
        float columnWidth = r.width / 2.0f - 2.0f * g;
        switch (mode) {
        case 2: {
            const float left = std::max(0.0f, minX - r.x - g);
            const float right = std::max(0.0f, r.x + r.width - maxX - g);
            inset(m_table, g, g, r.width - left + g, g);
            inset(m_boxes, r.width - right + g, g, g, g);
            columnWidth = left - 2.0f * g; // one column of rows
            span(m_left, 0.0f, 0.5f, 1.0f, 1.0f, Style::gap / 4.0f);
            span(m_right, 0.0f, 0.0f, 1.0f, 0.5f, Style::gap / 4.0f);
            sizeDice(std::max(0.0f, right - 2.0f * g));
            break;
        }
        case 3:
            if (!row) {
                // Two seats: the score table between the seats' columns, the boxes above my seat.
                const float myTop = rim + BVVGameTemplates::mySeatSize().y + g;
                inset(m_table, wideLeft, rim + g, wideRight, rim + g);
                columnWidth = (r.width - wideLeft - wideRight) / 2.0f - g;
                inset(m_boxes, rim + g, myTop, r.width - wideLeft + g, rim + g);
                if (!sizeDice(wideLeft - rim - 2.0f * g, r.height - myTop - rim - g))
                    sizeDice(wideLeft - rim - 2.0f * g);
            } else {
                const float w = r.width - wideLeft - wideRight;
                const float boxes = std::max(kBoxesMinWidth, 0.36f * w);
                inset(m_table, wideLeft, rim + g, wideRight + boxes + 0.02f * w, rim + m_shape.top);
                columnWidth = (w - boxes - 0.02f * w) / 2.0f - g;
                inset(m_boxes, r.width - wideRight - boxes, rim + g, wideRight, rim + m_shape.top);
                sizeDice(boxes);
            }
            break;
        case 4:
            layOutNarrow(r, top, bottom, upperMin, upperMax, lowerMax, row);
            break;
        case 1: {
            const float w = r.width - 2.0f * g;
            inset(m_table, g, g + bottom, g + 0.38f * w, g + top);
            columnWidth = 0.31f * w - g;
            inset(m_boxes, g + 0.64f * w, g + bottom, g, g + top);
            sizeDice(0.36f * w);
            break;
        }
        default: {
            sizeDice(r.width - 2.0f * g);
            const float boxes = boxesHeight();
            inset(m_boxes, g, g + bottom, g, r.height - g - bottom - boxes);
            inset(m_table, g, g + bottom + boxes + g, g, g + top);
            break;
        }
        }
        fitRows(columnWidth, m_shape.seats);
    }

    static constexpr float bandMin() { return kBandMin; }

private:
    // The seats' extents in the area's units `r` (`k` of them a world unit): how far the seats
    // above reach down from the top and those below up from the bottom, the seats' left and right
    // ends, the upper seats' left and right ends and the lower seats' right end.
    std::array<float, 7> seatEdges(const Platform::BVRect& world, float k, const Platform::BVRect& r) const
    {
        float top = 0.0f, bottom = 0.0f, minX = r.width, maxX = 0.0f;
        float upperMin = r.width, upperMax = 0.0f, lowerMax = 0.0f;
        if (auto seats = m_seats.lock())
            for (const auto& layout : seats->children()) {
                if (!layout->activeSelf() || layout->name().rfind("Layout", 0) != 0)
                    continue;
                for (const auto& seat : layout->children()) {
                    if (!seat->activeSelf() || seat->children().empty())
                        continue;
                    const Platform::BVRect w = Platform::boundsOf(seat->worldCorners());
                    const Platform::BVRect s{(w.x - world.x) * k, (w.y - world.y) * k, w.width * k, w.height * k};
                    minX = std::min(minX, s.x);
                    maxX = std::max(maxX, s.x + s.width);
                    if (s.y + s.height / 2.0f > r.y + r.height / 2.0f) {
                        top = std::max(top, r.y + r.height - s.y);
                        upperMin = std::min(upperMin, s.x);
                        upperMax = std::max(upperMax, s.x + s.width);
                    } else {
                        bottom = std::max(bottom, s.y + s.height - r.y);
                        lowerMax = std::max(lowerMax, s.x + s.width);
                    }
                }
            }
        return {top, bottom, minX, maxX, upperMin, upperMax, lowerMax};
    }

    // Upright and narrow: the score table in the band between the seats above and mine below,
    // the boxes beside a seat where there is room, else under the table.
    void layOutNarrow(const Platform::BVRect& r, float top, float bottom, float upperMin, float upperMax,
                      float lowerMax, bool row)
    {
        const float g = Style::gap;
        // The band between the seats above and mine below.
        const float bandTop = top + g, bandBottom = bottom + g;
        const float free = std::max(upperMin - r.x, r.x + r.width - upperMax) - 2.0f * g;
        const bool onLeft = upperMin - r.x >= r.x + r.width - upperMax;
        const float x0 = onLeft ? g : upperMax - r.x + g;
        // At two seats: mine in a column of three rows of two beside my seat, the other's
        // beside the top seat; the rows take the whole band.
        const float lowFree = r.x + r.width - lowerMax - 2.0f * g;
        if (!row && free >= kOthersMinWidth && kBoxHeight <= top - 2.0f * g && lowFree >= kTallMinWidth &&
            sizeDice(free, bottom - 2.0f * g, lowFree, true)) {
            keepMine(m_beside);
            inset(m_boxes, x0, r.height - top + g, r.width - x0 - free, g);
            inset(m_beside, lowerMax - r.x + g, g, g, r.height - bottom + g);
            inset(m_table, g, bandBottom, g, bandTop);
        } else if (free >= kBoxesMinWidth && sizeDice(free, top - 2.0f * g)) {
            inset(m_boxes, x0, r.height - top + g, r.width - x0 - free, g);
            inset(m_table, g, bandBottom, g, bandTop);
        } else if (free >= kBoxesMinWidth && sizeDice(r.width - 2.0f * g, top - 2.0f * g, free)) {
            // Mine beside the top seat, the others' under the table: the rows keep more height.
            keepMine(m_beside);
            inset(m_beside, x0, r.height - top + g, r.width - x0 - free, g);
            const float boxes = boxesHeight();
            inset(m_boxes, g, bandBottom, g, r.height - bandBottom - boxes);
            inset(m_table, g, bandBottom + boxes + g, g, bandTop);
        } else {
            sizeDice(r.width - 2.0f * g, 0.0f);
            const float boxes = boxesHeight();
            inset(m_boxes, g, bandBottom, g, r.height - bandBottom - boxes);
            inset(m_table, g, bandBottom + boxes + g, g, bandTop);
        }
    }

    // My box into `column` (last, under the others' in the boxes' column).
    void keepMine(const BVNodePtr& column)
    {
        if (!column || !m_beside)
            return;
        for (const auto& from : {m_boxes, m_beside})
            if (from != column)
                for (const auto& box : from->children())
                    if (box->name() == "BoxMy") {
                        box->setParent(column);
                        m_boxWidth = -1.0f; // sized again where it now stands
                        return;
                    }
    }

    // The boxes' column: each box's preferred height and the gaps between them.
    float boxesHeight() const
    {
        float h = 0.0f;
        int32_t count = 0;
        for (const auto& box : m_boxes->children())
            if (box->activeSelf()) {
                h += box->name() == "BoxMy" ? m_myHeight : m_otherHeight;
                ++count;
            }
        return h + std::max(0, count - 1) * Style::gap;
    }

    // The dice as large as boxes `width` wide leave them. Mine never under a touch: where a
    // row of five would come out smaller, they stand in two rows of three cells, the throw
    // button in the sixth. With a `height` (above 0) the column must keep within, the others'
    // boxes share what mine leaves; false when that is too little for their dice.
    // With `apart` (above 0) mine stands alone that wide, and only it must keep within `height`.
    // With `tall` mine (apart) stands in three rows of two cells, the throw button in the sixth.
    bool sizeDice(float width, float height = 0.0f, float apart = 0.0f, bool tall = false)
    {
        const float rowSide = width * kDiceRow / 5.0f - 4.0f;
        const float myWidth = apart > 0.0f ? apart : width;
        const float myRowSide = myWidth * kDiceRow / 5.0f - 4.0f;
        tall = tall && apart > 0.0f && height > 0.0f;
        const bool grid = tall || myRowSide < Style::touchMin;
        const float columns = tall ? 2.0f : 3.0f, rows = tall ? 3.0f : 2.0f;
        const float cell = myWidth / columns;
        float mySide = grid ? std::min(kDie, cell - Style::gap) : std::min(kDie, myRowSide);
        if (tall) {
            mySide = std::min(mySide, (height - Style::gap) / rows - Style::gap);
            if (mySide < Style::touchMin)
                return false;
        }
        const float myHeight = grid ? rows * (mySide + Style::gap) + Style::gap : kBoxHeight;
        int32_t others = 0;
        for (const auto& box : m_boxes->children())
            others += box->activeSelf() && box->name() != "BoxMy" ? 1 : 0;
        float otherHeight = kBoxHeight;
        if (height > 0.0f && others > 0 && apart <= 0.0f)
            otherHeight = std::min(kBoxHeight, (height - myHeight - others * Style::gap) / others);
        if (height > 0.0f && (otherHeight < kOtherLeast || myHeight > height))
            return false;
        if (width == m_boxWidth && height == m_boxHeight && apart == m_apart && tall == m_tall)
            return true;
        m_boxWidth = width;
        m_boxHeight = height;
        m_tall = tall;
        m_apart = apart;
        m_myHeight = myHeight;
        m_otherHeight = otherHeight;
        const float side = std::max(16.0f, std::min({kDie, rowSide, otherHeight - Style::gap}));
        std::vector<BVNodePtr> boxes = m_boxes->children();
        if (m_beside)
            for (const auto& box : m_beside->children())
                boxes.push_back(box);
        for (const auto& box : boxes) {
            const bool mine = box->name() == "BoxMy";
            int32_t i = 0;
            for (const auto& child : box->children()) {
                const std::string& name = child->name();
                if (name.rfind("Dice", 0) == 0) {
                    auto& t = child->transform();
                    if (mine && tall) {
                        const float x = (static_cast<float>(i % 2) + 0.5f) / 2.0f;
                        const float y = 1.0f - (static_cast<float>(i / 2) + 0.5f) / 3.0f;
                        t.setAnchors({x, y}, {x, y});
                    } else if (mine && grid) {
                        const float x = (static_cast<float>(i % 3) + 0.5f) / 3.0f;
                        const float y = i < 3 ? 0.75f : 0.25f;
                        t.setAnchors({x, y}, {x, y});
                    } else {
                        const float x = (static_cast<float>(i) + 0.5f) * kDiceRow / 5.0f;
                        t.setAnchors({x, 0.5f}, {x, 0.5f});
                    }
                    t.setSizeDelta(mine ? BVVector2{mySide, mySide} : BVVector2{side, side});
                    ++i;
                } else if (mine && name.rfind("Throw", 0) == 0) {
                    if (tall)
                        span(child, 0.5f, 0.0f, 1.0f, 1.0f / 3.0f, Style::gap);
                    else if (grid)
                        span(child, 2.0f / 3.0f, 0.0f, 1.0f, 0.5f, Style::gap);
                    else
                        span(child, kDiceRow + 0.02f, 0.0f, 1.0f, 1.0f, Style::gap);
                }
            }
            Kit::prefer(box, -1.0f, mine ? m_myHeight : m_otherHeight);
        }
        return true;
    }
    float m_boxWidth = -1.0f, m_boxHeight = -1.0f, m_apart = -1.0f;
    bool m_tall = false;
    float m_myHeight = kBoxHeight, m_otherHeight = kBoxHeight;
    // The least height of another seat's box: its dice still read.
    static constexpr float kOtherLeast = 28.0f;

    // The least band height for the rows and boxes: seven rows of targets and three boxes.
    static constexpr float kBandMin = 7.0f * (Style::touchMin + 8.0f) + 3.0f * (Style::touchMin + 16.0f);
    // The least width the score table's rows read in, and the boxes' (three cells of a touch).
    static constexpr float kTableMinWidth = 240.0f;
    static constexpr float kBoxesMinWidth = 3.0f * (Style::touchMin + Style::gap);
    // The least width of the others' box: five dice of 16 units in a row.
    static constexpr float kOthersMinWidth = 5.0f * (16.0f + 4.0f) / kDiceRow;
    // The least width of mine in three rows of two: two cells of a touch.
    static constexpr float kTallMinWidth = 2.0f * (Style::touchMin + Style::gap);
    int32_t m_mode = -1;
    Platform::BVRect m_rect{};
    std::array<float, 7> m_edges{};

    // A narrow column of rows: the choose buttons keep a touch's width where the score cells of
    // the table's seats (`seats`, the others collapsed) still fit what the title leaves them.
    void fitRows(float columnWidth, int32_t seats)
    {
        if (!m_table || columnWidth <= 0.0f)
            return;
        seats = std::clamp(seats, 2, kSeats);
        // Never narrower than they were, and never at the cost of a score that no longer fits.
        const float least = (Style::touchMin + 8.0f) / columnWidth;
        const float cells = kTitleTo + seats * kCellLeast / columnWidth;
        const float from = std::min(kButtonFrom, std::max(1.0f - least, cells));
        if (from == m_buttonFrom && seats == m_rowSeats)
            return;
        m_buttonFrom = from;
        m_rowSeats = seats;
        // At the default width every seat keeps its cell as built.
        const int32_t shown = from < kButtonFrom ? seats : kSeats;
        const float cell = (from - kTitleTo) / static_cast<float>(shown);
        auto x0 = [&](int32_t s) { return kTitleTo + static_cast<float>(std::min(s - 1, shown)) * cell; };
        auto x1 = [&](int32_t s) { return kTitleTo + static_cast<float>(std::min(s, shown)) * cell; };
        for (const auto& column : m_table->children())
            for (const auto& row : column->children())
                for (const auto& part : row->children()) {
                    const std::string& name = part->name();
                    auto seatOf = [&](const char* prefix) {
                        const size_t n = std::char_traits<char>::length(prefix);
                        return name.rfind(prefix, 0) == 0 && name.size() > n ? std::atoi(name.c_str() + n) : 0;
                    };
                    auto in = [&](int32_t s) { return s <= shown ? 2.0f : 0.0f; }; // a collapsed cell has no size
                    if (int32_t s = seatOf("Score"); s > 0)
                        span(part, x0(s), 0.0f, x1(s), 1.0f, in(s));
                    else if (int32_t s = seatOf("Total"); s > 0)
                        span(part, x0(s), 0.0f, x1(s), 1.0f, in(s));
                    else if (int32_t s = seatOf("Mark"); s > 0)
                        span(part, x0(s), 0.08f, x1(s), 0.92f, in(s));
                    else if (seatOf("Effect") > 0)
                        span(part, from, 0.0f, 1.0f, 1.0f);
                    else if (seatOf("Choose") > 0) {
                        span(part, from, 0.0f, 1.0f, 1.0f);
                        part->transform().setOffsetMin({3.0f, 0.0f});
                        part->transform().setOffsetMax({-3.0f, 0.0f});
                    }
                }
    }
    float m_buttonFrom = kButtonFrom;
    int32_t m_rowSeats = kSeats;
    // A score cell's least width: three digits at the smallest text size.
    static constexpr float kCellLeast = 24.0f;
};

std::shared_ptr<Platform::BVLabel> cellLabel(const BVNodePtr& row, const std::string& name, float x0, float x1,
                                             Platform::BVColor colour = Style::text)
{
    auto n = row->addChild(name);
    span(n, x0, 0.0f, x1, 1.0f, 2.0f);
    return Kit::label(n, Style::textSmall, colour);
}

std::shared_ptr<BVVYahtzeeCombination> buildRow(const BVNodePtr& column, int32_t index, int32_t slot)
{
    auto n = column->addChild("Combination" + std::to_string(index));
    // The column's first slot is its heading.
    const float top = 1.0f - (static_cast<float>(slot) + kHeadingShare) / kSlotsPerColumn;
    span(n, 0.0f, top - 1.0f / kSlotsPerColumn, 1.0f, top, 1.0f);
    Kit::image(n, Style::Sprite::cell, Style::surface);
    auto row = n->addComponent<BVVYahtzeeCombination>();
    auto title = n->addChild("Title");
    span(title, 0.0f, 0.0f, kTitleTo, 1.0f);
    title->transform().setOffsetMin({Style::gap, 0.0f});
    row->m_textCombination = Kit::label(title, Style::textSmall, Style::text, Platform::BVLabel::Alignment::MiddleLeft);
    // A narrow table (held sideways) takes a long title on two lines.
    row->m_textCombination->setOverflow(Platform::BVLabel::Overflow::Wrap);
    Views::BVVLabelFit::on(row->m_textCombination, Views::BVVLabelFit::Mode::TwoLines);
    row->m_textCombination->setText(fallbackTitle(BVMYahtzee::COMBINATIONS[index]));
    for (int32_t s = 0; s < kSeats; ++s) {
        const float x0 = kTitleTo + s * kCellWidth;
        // The mark of the row a seat wrote last, under its score.
        auto mark = n->addChild("Mark" + std::to_string(s + 1));
        span(mark, x0, 0.08f, x0 + kCellWidth, 0.92f, 2.0f);
        row->m_backEffects.push_back(Kit::image(mark, Style::Sprite::cellSelected, Style::surfaceRaised));
        mark->component<Platform::BVImageGraphic>()->setRaycastTarget(false);
        row->m_textScore.push_back(cellLabel(n, "Score" + std::to_string(s + 1), x0, x0 + kCellWidth));
    }
    for (int32_t s = 0; s < kSeats; ++s) {
        auto glow = n->addChild("Effect" + std::to_string(s + 1));
        span(glow, kButtonFrom, 0.0f, 1.0f, 1.0f);
        auto g = Kit::image(glow, Style::Sprite::plain, Style::gold);
        g->setRaycastTarget(false);
        row->m_buttonEffects.push_back(g);
        auto b = n->addChild("Choose" + std::to_string(s + 1));
        span(b, kButtonFrom, 0.0f, 1.0f, 1.0f);
        b->transform().setOffsetMin({3.0f, 0.0f});
        b->transform().setOffsetMax({-3.0f, 0.0f});
        row->m_buttons.push_back(Kit::button(b, Kit::ButtonKind::Primary));
        auto l = b->addChild("Label");
        Kit::fill(l);
        row->m_textButtons.push_back(Kit::label(l, Style::textSmall));
    }
    return row;
}

// A column's heading: each seat's name over its scores, so that a player finds their own.
void buildHeading(BVVYahtzeeScoreTable& table, const BVNodePtr& column)
{
    auto n = column->addChild("Heading");
    span(n, 0.0f, 1.0f - kHeadingShare / kSlotsPerColumn, 1.0f, 1.0f, 1.0f);
    Kit::image(n, Style::Sprite::cell, Style::surfaceRaised);
    for (int32_t s = 0; s < kSeats; ++s) {
        const float x0 = kTitleTo + s * kCellWidth;
        auto l = cellLabel(n, "Score" + std::to_string(s + 1), x0, x0 + kCellWidth, Style::gold);
        l->setOverflow(Platform::BVLabel::Overflow::Shrink);
        Views::BVVLabelFit::on(l, Views::BVVLabelFit::Mode::Ellipsis);
        table.m_textHeadings.push_back(l);
    }
}

BVNodePtr buildScoreTable(const BVNodePtr& parent)
{
    auto n = parent->addChild("ScoreTable");
    auto table = n->addComponent<BVVYahtzeeScoreTable>();
    table->m_columnLeftGO = n->addChild("ColumnLeft");
    span(table->m_columnLeftGO, 0.0f, 0.0f, 0.5f, 1.0f, Style::gap / 2.0f);
    table->m_columnRightGO = n->addChild("ColumnRight");
    span(table->m_columnRightGO, 0.5f, 0.0f, 1.0f, 1.0f, Style::gap / 2.0f);
    buildHeading(*table, table->m_columnLeftGO);
    buildHeading(*table, table->m_columnRightGO);
    for (int32_t i = 0; i < static_cast<int32_t>(BVMYahtzee::COMBINATIONS.size()); ++i) {
        const bool left = i < kRowsPerColumn;
        table->m_combinations.push_back(
            buildRow(left ? table->m_columnLeftGO : table->m_columnRightGO, i, left ? i : i - kRowsPerColumn));
    }
    auto total = table->m_columnRightGO->addChild("Total");
    const float top = 1.0f / kSlotsPerColumn;
    span(total, 0.0f, 0.0f, 1.0f, top, 2.0f);
    Kit::image(total, Style::Sprite::cell, Style::surfaceRaised);
    auto title = total->addChild("Title");
    span(title, 0.0f, 0.0f, kTitleTo, 1.0f);
    title->transform().setOffsetMin({Style::gap, 0.0f});
    table->m_textScoreTitle = Kit::label(title, Style::textSmall, Style::gold, Platform::BVLabel::Alignment::MiddleLeft);
    for (int32_t s = 0; s < kSeats; ++s) {
        const float x0 = kTitleTo + s * kCellWidth;
        table->m_textScoreTotal.push_back(cellLabel(total, "Total" + std::to_string(s + 1), x0, x0 + kCellWidth, Style::gold));
    }
    return n;
}

// A die: its background (tinted by the box) and its face; the animator shows the faces.
std::shared_ptr<BVVYahtzeeAnimator> buildDie(const BVNodePtr& die, Platform::BVColor tone)
{
    Kit::image(die, Style::Sprite::cell, tone);
    auto face = die->addChild("Face");
    Kit::fill(face, 2.0f, 2.0f, 2.0f, 2.0f);
    auto image = Kit::image(face, BVVYahtzeeAnimator::faceSprite(1));
    image->setRaycastTarget(false);
    auto animator = die->addComponent<BVVYahtzeeAnimator>();
    animator->m_face = image;
    return animator;
}

// The dice span the box's left part; the throw place its right end.
void placeDie(const BVNodePtr& die, int32_t i)
{
    // Square, at the middle of its fifth of the dice's part.
    const float x = (static_cast<float>(i) + 0.5f) * kDiceRow / 5.0f;
    auto& t = die->transform();
    t.setAnchors({x, 0.5f}, {x, 0.5f});
    t.setPivot({0.5f, 0.5f});
    t.setSizeDelta({kDie, kDie});
    t.setAnchoredPosition({0.0f, 0.0f});
}

BVNodePtr buildBoxMy(const BVNodePtr& parent)
{
    auto n = parent->addChild("BoxMy");
    Kit::prefer(n, -1.0f, kBoxHeight);
    auto box = n->addComponent<BVVYahtzeeBoxMy>();
    box->m_back = Kit::image(n, Style::Sprite::panel, Style::surface);
    for (int32_t i = 0; i < 5; ++i) {
        auto die = n->addChild("Dice" + std::to_string(i));
        placeDie(die, i);
        box->m_animators[i] = buildDie(die, Style::field);
        box->m_dices[i] = die->addComponent<Platform::BVToggle>();
        // A held die shows its lock.
        auto lock = die->addChild("Held");
        Kit::place(lock, {1.0f, 1.0f}, {18.0f, 18.0f});
        auto lockImage = Kit::image(lock, Style::Sprite::iconLock, Style::primary);
        lockImage->setRaycastTarget(false);
        lock->setActive(false);
        std::weak_ptr<Platform::BVNode> weakLock = lock;
        box->m_dices[i]->onValueChanged.add([weakLock](bool on) {
            if (auto l = weakLock.lock())
                l->setActive(on);
        });
    }
    for (int32_t s = 0; s < kSeats; ++s) {
        auto b = n->addChild("Throw" + std::to_string(s + 1));
        span(b, kDiceRow + 0.02f, 0.0f, 1.0f, 1.0f, Style::gap);
        auto outline = b->addChild("Outline");
        Kit::fill(outline, -3.0f, -3.0f, -3.0f, -3.0f);
        Kit::image(outline, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
        auto button = Kit::button(b, Kit::ButtonKind::Primary);
        auto l = b->addChild("Label");
        Kit::fill(l);
        Kit::label(l, Style::textBody);
        box->m_buttonThrows.push_back(button);
    }
    return n;
}

BVNodePtr buildBoxOther(const BVNodePtr& parent, int32_t index)
{
    auto n = parent->addChild("Box" + std::to_string(index));
    Kit::prefer(n, -1.0f, kBoxHeight);
    auto box = n->addComponent<BVVYahtzeeBoxOther>();
    box->m_back = Kit::image(n, Style::Sprite::panel, Style::surface);
    for (int32_t i = 0; i < 5; ++i) {
        auto die = n->addChild("Dice" + std::to_string(i));
        placeDie(die, i);
        box->m_animators[i] = buildDie(die, Style::field);
        box->m_dices[i] = die->component<Platform::BVImageGraphic>();
        box->m_dices[i]->setRaycastTarget(false);
        auto lock = die->addChild("Lock");
        Kit::place(lock, {1.0f, 1.0f}, {18.0f, 18.0f});
        box->m_locks[i] = Kit::image(lock, Style::Sprite::iconLock, Style::primary);
        box->m_locks[i]->setRaycastTarget(false);
    }
    auto count = n->addChild("ThrowCount");
    span(count, kDiceRow + 0.02f, 0.0f, 1.0f, 1.0f, Style::gap);
    box->m_textThrowCount = Kit::label(count, Style::textHeading);
    return n;
}

#if defined(BV_DEV_TOOLS)
// The developer panel (builds with the developer tools only): its switch in the corner, and
// over the table the inputs and the buttons of its actions.
void buildTestPanel(const std::shared_ptr<BVVYahtzee>& shared, const BVNodePtr& area)
{
    auto& view = *shared;
    std::weak_ptr<BVVYahtzee> weak = shared;
    auto bind = [weak](const std::shared_ptr<Platform::BVButton>& b, void (BVVYahtzee::*action)()) {
        b->onClick.add([weak, action] {
            if (auto v = weak.lock())
                ((*v).*action)();
        });
    };
    auto toggle = area->addChild("TestPanelButton");
    Kit::place(toggle, {0.0f, 1.0f}, {Style::iconButton, Style::iconButton});
    bind(Kit::button(toggle, Kit::ButtonKind::Secondary), &BVVYahtzee::_showTestPanel);
    Kit::image(toggle->addChild("Icon"), Style::Sprite::iconSettings)->setRaycastTarget(false);
    auto panel = area->addChild("TestPanel");
    Kit::fill(panel, 0.0f, 0.0f, Style::iconButton + Style::gap, 0.0f);
    Kit::image(panel, Style::Sprite::panel, Style::surface);
    view.m_testPanel = panel;
    auto content = panel->addChild("Content");
    Kit::fill(content, Style::padding, Style::padding, Style::padding, Style::padding);
    Kit::grid(content, {160.0f, Style::buttonHeight}, Style::gap);
    auto field = [&](const char* name, const char* hint) {
        auto n = content->addChild(name);
        Kit::image(n, Style::Sprite::field, Style::field);
        auto f = n->addComponent<Platform::BVInputField>();
        auto typed = n->addChild("Typed");
        Kit::fill(typed, Style::gap, 0.0f, Style::gap, 0.0f);
        auto l = Kit::label(typed, Style::textSmall, Style::textOnField);
        l->setText(hint);
        std::weak_ptr<Platform::BVLabel> wl = l;
        f->onValueChanged.add([wl, hint = std::string(hint)](const std::string& text) {
            if (auto label = wl.lock())
                label->setText(text.empty() ? hint : text);
        });
        return f;
    };
    auto button = [&](const char* name, const char* text, void (BVVYahtzee::*action)()) {
        auto n = content->addChild(name);
        bind(Kit::button(n, Kit::ButtonKind::Secondary), action);
        auto l = n->addChild("Label");
        Kit::fill(l);
        Kit::label(l, Style::textSmall)->setText(text);
    };
    view.m_inputAction = field("InputAction", "action");
    view.m_inputTestCmd = field("InputTestCmd", "test command");
    view.m_inputScore1 = field("InputScore1", "score 1");
    view.m_inputWin1 = field("InputWin1", "win 1");
    view.m_drdResult1 = field("Result1", "result 1");
    view.m_drdReason1 = field("Reason1", "reason 1");
    view.m_inputScore2 = field("InputScore2", "score 2");
    view.m_inputWin2 = field("InputWin2", "win 2");
    view.m_drdResult2 = field("Result2", "result 2");
    view.m_drdReason2 = field("Reason2", "reason 2");
    button("TestGameEnd", "game end", &BVVYahtzee::_testGameEnd);
    button("TestContext", "context", &BVVYahtzee::_testContext);
    button("TestSend", "raw send", &BVVYahtzee::_testSend);
    button("SocketConnect", "connect", &BVVYahtzee::_socketConnect);
    button("SocketClose", "close", &BVVYahtzee::_socketClose);
    button("SendGameJoin", "game join", &BVVYahtzee::_sendGameJoin);
    button("SendTestCmd", "test command", &BVVYahtzee::_sendTestCmd);
    button("HttpSendTestCmd", "test command (http)", &BVVYahtzee::_httpSendTestCmd);
    button("SendTurnMake", "turn", &BVVYahtzee::_sendTurnMake);
    auto log = panel->addChild("Log");
    Kit::bottomBand(log, 3.0f * Style::rowHeight, Style::padding, Style::padding);
    Kit::image(log, Style::Sprite::field, Style::field);
    view.m_inputLog = log->addComponent<Platform::BVInputField>();
    panel->setActive(false);
}
#endif

BVNodePtr buildView()
{
    BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVYahtzee>(BVVYahtzee::templateName, &n);
    auto layer = view->m_gameLayer;
    if (!layer)
        return n;
    // Over the whole safe area, as far as the seats leave it free.
    auto area = view->layoutPlace ? view->layoutPlace->addChild("Yahtzee") : layer->addChild("Yahtzee");
    Kit::fill(area, Style::gap, Style::gap, Style::gap, Style::gap);
    auto layout = area->addComponent<BVVYahtzeeLayout>();
    layout->m_seats = view->layoutPlace;
    layout->m_table = buildScoreTable(area);
    if (auto table = layout->m_table->component<BVVYahtzeeScoreTable>()) {
        layout->m_left = table->m_columnLeftGO;
        layout->m_right = table->m_columnRightGO;
    }
    auto boxes = area->addChild("Boxes");
    layout->m_boxes = boxes;
    Kit::column(boxes, Style::gap, 0.0f, false);
    layout->m_beside = area->addChild("BoxMine");
    Kit::column(layout->m_beside, Style::gap, 0.0f, false);
    // From the top: the other seats' boxes, then mine.
    for (int32_t i = 1; i <= kSeats - 1; ++i)
        buildBoxOther(boxes, i);
    buildBoxOther(boxes, 0);
    buildBoxMy(boxes);
    // Upright the seats stand above and below the rows and boxes; sideways (shorter than that),
    // they take the wide shape and the rows and boxes what they leave.
    std::weak_ptr<BVVYahtzeeLayout> weak = layout;
    const float tallNeeds = BVVYahtzeeLayout::bandMin() + 2.0f * BVVGameTemplates::seatSize().y + Style::padding;
    // At three seats sideways the others keep half their size: the score table's rows need the
    // band under them (at the readable size its titles no longer fit their cells).
    BVVGameTemplates::wideWhenShort(
        n, tallNeeds,
        [weak](const BVNodePtr&, const BVVGameTemplates::Shape& shape) {
            if (auto l = weak.lock())
                l->m_shape = shape;
        },
        0.5f, BVVGameTemplates::readableSeatScale());
#if defined(BV_DEV_TOOLS)
    buildTestPanel(view, area);
#endif
    return n;
}
} // namespace

Platform::BVTemplatePtr BVVYahtzee::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

} // namespace BV::Game::Yahtzee
