/*
 * Lays a chain of bones over a table area as a snake with four arms. A new bone goes through
 * displayBones, which removes the old offers and hands the list to layField with Animate as its
 * handler; Animate calls placeBones. That tries the snake at shrinking sizes, then applies it: the
 * first bone takes the middle, and a later entry goes on arm (index - 1) mod 4, where canMove
 * finds free cells. The index therefore carries meaning, and holes stay in the list as empty
 * entries. The passes share the grid and the cross cell.
 */
#include "game/cards/hands/BVVBoneField.h"

#include "game/cards/hands/BVVHandParts.h"

#include "game/cards/views/BVVBoneSpriteStorage.h"

#include "core/BVRuntime.h"
#include "platform/scene/BVCanvas.h"
#include "game/cards/BVMBone.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Cards::Bone {

using Platform::BVNodePtr;

namespace {

struct BoneFieldCounter {
    int32_t value = 0;
};

int32_t nextCounter()
{
    // The counter is a slot of the current runtime, so each runtime numbers its own events,
    // starting from 1.
    auto slot =
        BV::Common::BVRuntime::current().slotOr<BoneFieldCounter>([] { return std::make_shared<BoneFieldCounter>(); });
    return ++slot->value;
}

// A double's id has equal tens and units (the pips plus one).
bool differs(const std::shared_ptr<BVVBone>& v)
{
    auto m = v ? v->model() : nullptr;
    const int32_t id = m ? m->id() : 0;
    // Id 34 differs, 44 does not. A missing view or model counts as id 0, whose digits are equal,
    // so the answer is false.
    return (id / 10) % 10 != id % 10;
}

// The model is tested first because differs also answers false for a bone without one, which would
// then pass for a double.
bool isDouble(const std::shared_ptr<BVVBone>& v)
{
    return v && v->model() && !differs(v);
}

using Grid = BVVBoneField::Grid;

// All of the column x's cells y0..y1 free.
bool columnFree(const Grid& g, int32_t x, int32_t y0, int32_t y1)
{
    for (int32_t y = y0; y <= y1; ++y)
        if (g.occupied(x, y))
            return false;
    return true;
}

bool rowFree(const Grid& g, int32_t y, int32_t x0, int32_t x1)
{
    for (int32_t x = x0; x <= x1; ++x)
        if (g.occupied(x, y))
            return false;
    return true;
}

} // namespace

std::shared_ptr<BVVBoneField> BVVBoneField::field(const std::shared_ptr<BVMBoneField>& model, const BVNodePtr& game,
                                                  const std::string& templateName)
{
    auto storage = BVVBoneSpriteStorage::current();
    auto pattern = handPattern(storage.get(), HandRole::field, true);
    auto n = pattern ? pattern->build() : nullptr;
    auto v = n ? n->component<BVVBoneField>() : nullptr;
    if (!v)
        return nullptr;
    v->setOwner(game);
    auto rect = partOf(game, templateName);
    if (!rect)
        v->logErr("no rectangle \"" + templateName + "\" on the table");
    // Without the named rectangle the field hangs under the table node itself, and neither the
    // piece template nor the area is set.
    if (auto under = rect ? rect : game)
        under->addChild(n);
    v->m_pieceTemplate = rect ? partOf(rect, "card") : nullptr;
    v->m_view = rect;
    v->m_piecePattern = storage ? storage->templateOf(BVVBoneSpriteStorage::kBone) : nullptr;
    v->m_model = model;
    if (model)
        model->setView(std::static_pointer_cast<IBVVBoneCollection>(std::static_pointer_cast<BVVBoneCollection>(v)));
    v->m_availBones.clear();
    v->m_receiver = BVVTouchReceiver::attach(n, nullptr, v->game(), false, true);
    if (model && !model->pieces().empty()) {
        // Set only around restore, so bones already in the model jump to their places with zero
        // duration.
        v->m_immediate = true;
        v->restore();
        v->m_immediate = false;
    }
    return v;
}

void BVVBoneField::onStart()
{
    BVVBoneCollection::onStart();
    m_background = partImage(node(), "Back");
}

void BVVBoneField::placeBone(const std::shared_ptr<IBVVBone>& bone, int32_t position)
{
    auto v = std::dynamic_pointer_cast<BVVBone>(bone);
    if (v)
        reparent(v->node(), node(), true);
    auto& list = pieces();
    const auto count = static_cast<int32_t>(list.size());
    // An index inside the list replaces that entry and a negative one appends. One past the end
    // pads first: with 3 entries, position 5 adds two empty ones and puts the bone at index 5.
    if (position >= 0 && position < count) {
        list[static_cast<size_t>(position)] = v;
        return;
    }
    while (position > static_cast<int32_t>(list.size()))
        list.emplace_back();
    list.push_back(v);
}

void BVVBoneField::onBoneWithoutView(const std::shared_ptr<BVMBone>& bone, int32_t position, float delay)
{
    if (!bone || bone->isGap())
        return;
    auto v = adoptPiece(*this, boneTemplate(), bone,
                        [this](const auto& m) { return BVVBone::bone(m_piecePattern, ownerNode(), m); });
    if (!v)
        return;
    // The bone must be in the list before displayBones copies it, or the layout would leave it
    // out.
    placeBone(v, position);
    displayBones(delay);
}

void BVVBoneField::removeBone(const std::shared_ptr<IBVVBone>& bone)
{
    auto& list = pieces();
    // The entry is emptied, not erased: erasing would shift the later bones to another index and
    // so to another arm.
    for (auto& w : list)
        if (auto v = w.lock(); v && static_cast<IBVVBone*>(v.get()) == bone.get())
            w.reset();
    const bool any = std::any_of(list.begin(), list.end(), [](const std::weak_ptr<BVVBone>& w) {
        auto v = w.lock();
        return v && v->model();
    });
    // Once no entry has a live view with a model the holes go too, so the next appended bone
    // becomes index 0, the head of a new chain.
    if (!any)
        list.clear();
}

void BVVBoneField::displayBones(float delay)
{
    // The offers of the last layout go first. Their models get id 1, which layArmBone takes for no
    // bone, as it does every id up to 10.
    for (auto& g : m_availBones)
        if (livePiece(g)) {
            if (auto m = g->model())
                m->setId(1);
            g->removeByOwner();
        }
    m_availBones.clear();
    List work;
    for (auto& w : pieces()) {
        auto v = w.lock();
        // A dead view still takes up an empty entry, because the index decides the arm.
        if (!livePiece(v)) {
            work.emplace_back();
            continue;
        }
        if (!v->model()) {
            m_availBones.push_back(v);
            logMsg("yellow");
            v->setWhite();
        }
        work.push_back(v);
    }
    layField(*this, delay, work, &BVVBoneField::Animate, "placeBonesField_", nextCounter);
}

void BVVBoneField::Animate(const BV::Common::BVEventPtr& e)
{
    if (e)
        placeBones(laidField<BVVBone>(*this, e, &BVVBoneField::Animate));
}

void BVVBoneField::restore()
{
    if (!m_model)
        return;
    clean();
    auto spot = boneTemplate();
    auto& list = pieces();
    restorePieces(*this, spot, list, [this](const auto& m) { return BVVBone::bone(m_piecePattern, ownerNode(), m); });
    // The first layout runs directly here, without waiting for Animate; displayBones then sends
    // the same list down the usual path.
    placeBones(restoredField(list, m_immediate, m_availBones, [](BVVBone& v, size_t) { v.setYellow(); }));
    displayBones(0.0f);
}

void BVVBoneField::destroy()
{
    if (m_receiver)
        m_receiver->detach();
    m_receiver.reset();
}

// ---- Placement test

BVVBoneField::Move BVVBoneField::canMove(int32_t dir, bool isDouble, const Grid& g, int32_t maxX, int32_t maxY,
                                         int32_t x, int32_t y, bool turn)
{
    // (x, y) is the top left cell of the 2 by 2 block at the arm's end, which is why the right and
    // down tests reach further from it than the left and up ones. A bone takes 2 by 4 cells.
    // Besides those, each test wants a free strip beyond the far end, unless that strip is off the
    // grid, so that the snake does not run up against another part of itself.
    Move m;
    if (turn) {
        bool granted = false;
        switch (dir) {
        case DIR_LEFT:
        case DIR_RIGHT: {
            // The arm stood upright, so the bone goes past its end: below when that cell is free,
            // otherwise above. From (10, 12) with (10, 14) free, a left turn gives the reference
            // (12, 14), and placeAlong covers columns 8 to 11, the last two right under the arm's
            // end.
            const int32_t h = g.occupied(x, y + 2) ? y - 2 : y + 2;
            m.curX = dir == DIR_LEFT ? x + 2 : x - 2;
            m.curY = h;
            if (dir == DIR_LEFT)
                granted = x >= 3 && h >= 1 && h <= maxY - 3 && g.free(x, h) && g.free(x, h + 1) &&
                          g.free(x - 2, h) && g.free(x - 2, h + 1) && (x - 5 < 0 || columnFree(g, x - 5, h - 1, h + 2));
            else
                granted = x + 5 <= maxX && h >= 1 && h <= maxY - 3 && g.free(x + 1, h) && g.free(x + 1, h + 1) &&
                          g.free(x + 3, h) && g.free(x + 3, h + 1) &&
                          (x + 7 > maxX || columnFree(g, x + 6, h - 1, h + 2));
            break;
        }
        case DIR_UP:
        case DIR_DOWN: {
            // The same for an arm that lay flat: the bone stands beside its end, on the right if
            // that is free, else on the left. From (10, 12) an up turn to the right gives the
            // reference (12, 14) and covers rows 10 to 13.
            const int32_t l = g.free(x + 2, y) ? x + 2 : x - 2;
            m.curX = l;
            m.curY = dir == DIR_UP ? y + 2 : y - 2;
            if (dir == DIR_UP)
                granted = y >= 3 && l >= 1 && l <= maxX - 3 && g.free(l, y) && g.free(l + 1, y) && g.free(l, y - 2) &&
                          g.free(l + 1, y - 2) && (y - 5 < 0 || rowFree(g, y - 5, l - 1, l + 2));
            else
                granted = y + 5 <= maxY && l >= 1 && l <= maxX - 3 && g.free(l, y + 1) && g.free(l + 1, y + 1) &&
                          g.free(l, y + 3) && g.free(l + 1, y + 3) && (y + 7 > maxY || rowFree(g, y + 6, l - 1, l + 2));
            break;
        }
        default: break;
        }
        if (granted) {
            m.ok = true;
            return m;
        }
        // -2 tells layArmBone to keep the arm's reference cell. The bone may still leave sideways
        // straight from it, and is tested lengthwise because a turned double is placed along its
        // way like any other bone.
        m.curX = m.curY = -2;
        isDouble = false;
    }
    if (!isDouble) {
        switch (dir) {
        case DIR_LEFT:
            // From (10, 8) the bone takes columns 6 to 9. Columns 8 and 6 are probed in both rows,
            // and column 3 over rows 7 to 10 is the gap. Column 9 is left out: it may belong to a
            // double at the arm's end, and placeAlong then starts one cell further on.
            m.ok = x - 5 >= 0 && g.free(x - 2, y) && g.free(x - 2, y + 1) && g.free(x - 4, y) && g.free(x - 4, y + 1) &&
                   (x - 7 < 0 || columnFree(g, x - 7, y - 1, y + 2));
            return m;
        case DIR_UP:
            m.ok = y - 5 >= 0 && g.free(x, y - 2) && g.free(x + 1, y - 2) && g.free(x, y - 4) && g.free(x + 1, y - 4) &&
                   (y - 7 < 0 || rowFree(g, y - 7, x - 1, x + 2));
            return m;
        case DIR_RIGHT:
            m.ok = x + 7 <= maxX && g.free(x + 3, y) && g.free(x + 3, y + 1) && g.free(x + 5, y) &&
                   g.free(x + 5, y + 1) && (x + 9 > maxX || columnFree(g, x + 8, y - 1, y + 2));
            return m;
        case DIR_DOWN:
            m.ok = y + 7 <= maxY && g.free(x, y + 3) && g.free(x + 1, y + 3) && g.free(x, y + 5) &&
                   g.free(x + 1, y + 5) && (y + 9 > maxY || rowFree(g, y + 8, x - 1, x + 2));
            return m;
        default: m.ok = true; return m;
        }
    }
    switch (dir) {
    case DIR_LEFT:
        // A double across the arm is 2 cells deep and 4 wide: from (10, 8) it takes columns 8 and
        // 9, rows 7 to 10. Column 8 is probed for the bone and column 5 for the gap.
        m.ok = x - 4 >= 0 && columnFree(g, x - 2, y - 1, y + 2) && (x - 5 < 0 || columnFree(g, x - 5, y - 1, y + 2));
        return m;
    case DIR_UP:
        m.ok = y - 4 >= 0 && rowFree(g, y - 2, x - 1, x + 2) && (y - 5 < 0 || rowFree(g, y - 5, x - 1, x + 2));
        return m;
    case DIR_RIGHT:
        m.ok = x + 6 <= maxX && columnFree(g, x + 3, y - 1, y + 2) && (x + 7 > maxX || columnFree(g, x + 6, y - 1, y + 2));
        return m;
    case DIR_DOWN:
        m.ok = y + 6 <= maxY && rowFree(g, y + 3, x - 1, x + 2) && (y + 7 > maxY || rowFree(g, y + 6, x - 1, x + 2));
        return m;
    default: m.ok = true; return m;
    }
}

// ---- The snake

BVVBoneField::List BVVBoneField::placeBones(const List& list)
{
    const int32_t n = static_cast<int32_t>(list.size());
    auto tmpl = boneTemplate();
    const int32_t tw = widthOf(tmpl), th = heightOf(tmpl);
    const int32_t L0 = std::max(tw, th), S0 = std::min(tw, th);
    if (n == 0 || S0 == 0 || L0 == 0)
        return list;
    const auto& head = list[0];
    // Every arm grows out of the first bone, so without it nothing is moved and the list goes back
    // as it came.
    if (!livePiece(head) || !head->model()) {
        logWrn("the chain has no first bone");
        return list;
    }
    // A long line on a small table: the bones shrink until the whole snake lies inside the
    // area (down to a floor where they would no longer read).
    float k = 1.0f;
    // Dry passes, each a tenth smaller: 40 by 80, then 36 by 72, then 32 by 64, until one fits. If
    // none does, the loop ends with the first scale at or under the floor and the bones are laid
    // at that size anyway. Without m_fitArea the scale stays 1.
    for (; m_fitArea && k > kMinBoneScale; k *= 0.9f)
        if (snake(list, std::max(2, static_cast<int32_t>(S0 * k)), std::max(4, static_cast<int32_t>(L0 * k)), false))
            break;
    // The minimum sizes 2 and 4 keep S and L from reaching zero, since SnakePass divides by both.
    snake(list, std::max(2, static_cast<int32_t>(S0 * k)), std::max(4, static_cast<int32_t>(L0 * k)), true);
    return list;
}

// Where a bone goes: its turn on the grid, its angle and its point on the area.
struct BVVBoneField::SnakeStep {
    int32_t dir = DIR_LEFT;
    bool turned = false;
    Move move;
    float angle = 0.0f, x = 0.0f, y = 0.0f;
};

// One pass of the snake: bones S by L on an area W by H, the grid's cells, and whether every
// bone laid so far lies inside the area.
struct BVVBoneField::SnakePass {
    SnakePass(Grid& grid, int32_t S, int32_t L, int32_t W, int32_t H, bool apply)
        : grid(grid), S(S), L(L), W(W), H(H), apply(apply), maxX(std::min((2 * W) / S, kGrid)),
          maxY(std::min((4 * H) / L, kGrid)), originX((-W) / 2 + S / 2), originY(H / 2 - S)
    {
    }
    Grid& grid;
    const int32_t S, L, W, H;
    const bool apply;
    // The grid has 70 cells a side: a wider area uses the middle 70.
    const int32_t maxX, maxY;
    // The area's centre is (0, 0); rows grow downward while y grows upward. An area of 600 by 400
    // with bones of 40 by 80 has 30 columns and 20 rows, and its origin is (-280, 160), the centre
    // of an upright bone whose cells start at (0, 0).
    const int32_t originX, originY;
    bool fits = true;

    // Multiplying before dividing keeps odd sizes from drifting: with S 35, column 3 lies 52 past
    // the origin, while 3 * (35 / 2) would give 51.
    float pointX(int32_t c) const { return static_cast<float>(originX + (c * S) / 2); }
    float pointY(int32_t r) const { return static_cast<float>(originY - (r * L) / 4); }
    void mark(int32_t x0, int32_t y0, int32_t w, int32_t h)
    {
        for (int32_t y = y0; y < y0 + h; ++y)
            for (int32_t x = x0; x < x0 + w; ++x)
                grid.mark(x, y);
    }
    // The step's point for a bone whose cells start at (c, r): standing, or lying across.
    void upright(SnakeStep& step, int32_t c, int32_t r) const
    {
        step.x = pointX(c);
        step.y = pointY(r);
    }
    // A lying bone is 4 cells wide and 2 high, so its centre is one column to the right of an
    // upright bone's and one row higher.
    void lying(SnakeStep& step, int32_t c, int32_t r) const
    {
        step.x = pointX(c + 1);
        step.y = pointY(r - 1);
    }
};

// The four arms' reference cells and directions.
struct BVVBoneField::SnakeArms {
    std::array<int32_t, 4> rx, ry, dir;
};

bool BVVBoneField::snake(const List& list, int32_t S, int32_t L, bool apply)
{
    const int32_t n = static_cast<int32_t>(list.size());
    auto rect = m_view.lock();
    // Each pass needs an empty grid; marks left by the previous one would block the very cells it
    // wants.
    m_grid.reset();
    SnakePass pass(m_grid, S, L, widthOf(rect), heightOf(rect), apply);
    SnakeArms arms = layFirstBone(list, pass);
    for (int32_t i = 1; i < n; ++i)
        layArmBone(list, i, pass, arms);
    // Done last, so that the cross lies above the bones layOnSnake brought to the front.
    if (apply && livePiece(m_cross))
        toFront(m_cross->node());
    m_cross.reset();
    return pass.fits;
}

void BVVBoneField::layOnSnake(SnakePass& pass, const ViewPtr& v, float angle, float x, float y, bool animate)
{
    const bool across = std::fabs(std::fabs(angle) - 90.0f) < 1.0f;
    const float hw = static_cast<float>(across ? pass.L : pass.S) / 2.0f;
    const float hh = static_cast<float>(across ? pass.S : pass.L) / 2.0f;
    const float W = static_cast<float>(pass.W), H = static_cast<float>(pass.H);
    // Half a unit of slack absorbs rounding. On a width of 600, a bone 80 long lying at x = -265
    // reaches -305, beyond -300.5, so the pass does not fit.
    if (x - hw < -W / 2.0f - 0.5f || x + hw > W / 2.0f + 0.5f || y - hh < -H / 2.0f - 0.5f || y + hh > H / 2.0f + 0.5f)
        pass.fits = false;
    // A dry pass stops here, with the point judged and the view's place, angle and size untouched.
    if (!pass.apply)
        return;
    toFront(v->node());
    const float d = (m_immediate || !animate) ? 0.0f : v->m_animationDuration;
    // A frozen bone keeps its angle but is still scaled and moved.
    if (!v->freezed)
        v->rotateTo(angle, d, 0.0f, 3);
    const auto own = sizeOf(v->node());
    // The scale is a ratio to the node's own size, so a node without a size is left unscaled
    // rather than divided by zero.
    if (own.x > 0.0f && own.y > 0.0f)
        v->scaleTo(static_cast<float>(pass.S) / own.x, static_cast<float>(pass.L) / own.y, d, 0.0f, 3);
    v->moveTo(x, y, d, 0.0f, 3);
}

// The first bone's cell: the middle, moved off it when a long line's arms would run into
// each other there.
std::pair<int32_t, int32_t> BVVBoneField::snakeStart(const List& list, const SnakePass& pass)
{
    const int32_t n = static_cast<int32_t>(list.size());
    const bool firstDouble = isDouble(list[0]);
    // On 30 columns by 20 rows a double starts at (14, 8) and any other bone at (13, 9); either
    // way its centre falls on the middle of the area.
    int32_t x0 = firstDouble ? pass.maxX / 2 - 1 : pass.maxX / 2 - 2;
    int32_t y0 = firstDouble ? pass.maxY / 2 - 2 : pass.maxY / 2 - 1;
    if (n < 53)
        return {x0, y0};
    auto present = [&](int32_t i) { return i >= 0 && i < n && livePiece(list[i]) && list[i]->model(); };
    auto diff = [&](int32_t i) { return i < n && differs(list[i]); };
    // The first test that holds decides, and moves the start three cells on both axes: (14, 8)
    // becomes (17, 11) here.
    if (present(n - 4) && present(10) && (diff(10) || present(14))) {
        x0 += 3;
        y0 += 3;
    } else if (present(n - 3) && present(15)) {
        x0 -= 3;
        y0 += 3;
    } else if (present(n - 2) && present(12) && (diff(12) || present(16))) {
        x0 -= 3;
        y0 -= 3;
    } else if (present(n - 1) && present(13)) {
        x0 += 3;
        y0 -= 3;
    }
    return {x0, y0};
}

BVVBoneField::SnakeArms BVVBoneField::layFirstBone(const List& list, SnakePass& pass)
{
    const auto& first = list[0];
    const bool firstDouble = isDouble(first);
    const auto [x0, y0] = snakeStart(list, pass);
    const auto firstModel = first->model();
    // A dry pass must go in, because the area test sits in layOnSnake. An applied pass skips a
    // first bone that already stands on the cell's point.
    if (!pass.apply || first->x() != pass.pointX(x0) || first->y() != pass.pointY(y0)) {
        if (firstDouble) {
            if (firstModel->m_cross)
                first->setHighlightedGreen(true);
            layOnSnake(pass, first, 0.0f, pass.pointX(x0), pass.pointY(y0), true);
        } else {
            layOnSnake(pass, first, 90.0f, static_cast<float>(pass.originX + (x0 * pass.S) / 2 + pass.L / 4),
                       static_cast<float>(pass.originY - (y0 * pass.L) / 4 + pass.S / 2), true);
        }
    }
    if (firstDouble)
        pass.mark(x0, y0, 2, 4);
    else
        pass.mark(x0, y0, 4, 2);
    // The middle 2 by 2 block of the bone: (14, 9) both for a double at (14, 8) and for a lying
    // bone at (13, 9).
    const int32_t refX = firstDouble ? x0 : x0 + 1, refY = firstDouble ? y0 + 1 : y0;
    if (firstModel->m_cross) {
        m_crossX = refX;
        m_crossY = refY;
        m_cross = first;
        first->setHighlightedGreen(true);
    }
    // Left and right start from the first bone, up and down from the cross cell. When the double
    // at (14, 8) is the cross, up starts from (14, 8) and down from (14, 10), the two end blocks
    // of that bone.
    SnakeArms arms{{refX, m_crossX, refX, m_crossX},
                   {refY, m_crossY - 1, refY, m_crossY + 1},
                   {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN}};
    // A lying first bone sends its side arms from its end blocks, columns 13 and 15 for the bone
    // at (13, 9), not from the middle one.
    if (!firstDouble) {
        arms.rx[0] -= 1;
        arms.rx[2] += 1;
    }
    return arms;
}

// The arm's own way, else straight back, else a turn either side (`mayTurn`: the L-shaped turns
// allowed); none of them: the arm's way, without a turn cell.
BVVBoneField::SnakeStep BVVBoneField::chooseWay(const SnakePass& pass, int32_t dir, bool dbl, int32_t x, int32_t y,
                                               bool mayTurn)
{
    SnakeStep step;
    step.dir = dir;
    step.move = canMove(dir, dbl, pass.grid, pass.maxX, pass.maxY, x, y, false);
    if (step.move.ok)
        return step;
    // Relies on the direction values running 0 to 3 with opposites two apart; the side turns below
    // count on the same order.
    const int32_t back = (dir + 2) % 4;
    step.move = canMove(back, dbl, pass.grid, pass.maxX, pass.maxY, x, y, false);
    if (step.move.ok) {
        step.dir = back;
        return step;
    }
    for (int32_t side : {1, 3}) {
        const int32_t d = (dir + side) % 4;
        step.move = canMove(d, dbl, pass.grid, pass.maxX, pass.maxY, x, y, mayTurn);
        if (step.move.ok) {
            step.dir = d;
            step.turned = true;
            return step;
        }
    }
    step.move = Move{};
    return step;
}

// A bone along its arm from the reference cell (x, y); the reference moves to its far end.
void BVVBoneField::placeAlong(SnakePass& pass, SnakeStep& step, int32_t& rx, int32_t& ry)
{
    Grid& grid = pass.grid;
    int32_t x = rx, y = ry;
    switch (step.dir) {
    case DIR_LEFT:
        // A double lying across the arm's end sticks out one cell here. The bone then starts
        // beyond it: from x = 10 it covers columns 5 to 8 instead of 6 to 9.
        if (grid.occupied(x - 1, y) && grid.occupied(x - 1, y + 1))
            x -= 1;
        pass.mark(x - 4, y, 4, 2);
        // Also marks the cells beside both ends of the bone, above and below it, so later tests
        // see its long sides as taken and other arms keep their distance.
        for (auto [gx, gy] : {std::pair{x - 4, y - 1}, {x - 1, y - 1}, {x - 4, y + 2}, {x - 1, y + 2}})
            grid.mark(gx, gy);
        pass.lying(step, x - 4, y);
        rx = x - 4;
        ry = y;
        step.angle = -90.0f;
        break;
    case DIR_UP:
        if (grid.occupied(x, y - 1) && grid.occupied(x + 1, y - 1))
            y -= 1;
        pass.mark(x, y - 4, 2, 4);
        for (auto [gx, gy] : {std::pair{x - 1, y - 4}, {x + 2, y - 4}, {x - 1, y - 1}, {x + 2, y - 1}})
            grid.mark(gx, gy);
        pass.upright(step, x, y - 4);
        rx = x;
        ry = y - 4;
        step.angle = 180.0f;
        break;
    case DIR_RIGHT:
        if (grid.occupied(x + 2, y) && grid.occupied(x + 2, y + 1))
            x += 1;
        pass.mark(x + 2, y, 4, 2);
        for (auto [gx, gy] : {std::pair{x + 2, y - 1}, {x + 5, y - 1}, {x + 2, y + 2}, {x + 5, y + 2}})
            grid.mark(gx, gy);
        pass.lying(step, x + 2, y);
        rx = x + 4;
        ry = y;
        step.angle = 90.0f;
        break;
    default:
        if (grid.occupied(x, y + 2) && grid.occupied(x + 1, y + 2))
            y += 1;
        pass.mark(x, y + 2, 2, 4);
        for (auto [gx, gy] : {std::pair{x - 1, y + 2}, {x + 2, y + 2}, {x - 1, y + 5}, {x + 2, y + 5}})
            grid.mark(gx, gy);
        pass.upright(step, x, y + 2);
        rx = x;
        ry = y + 4;
        step.angle = 0.0f;
        break;
    }
}

// A double across its arm from the reference cell.
void BVVBoneField::placeAcross(SnakePass& pass, SnakeStep& step, int32_t& rx, int32_t& ry)
{
    // The reference stays in the middle of the double, so the arm goes on from its centre: going
    // left from (10, 8), the bone covers columns 8 and 9, rows 7 to 10, and the new reference is
    // (8, 8).
    const int32_t x = rx, y = ry;
    switch (step.dir) {
    case DIR_LEFT:
        pass.mark(x - 2, y - 1, 2, 4);
        pass.upright(step, x - 2, y - 1);
        rx = x - 2;
        ry = y - 1 + 1;
        step.angle = 0.0f;
        break;
    case DIR_RIGHT:
        pass.mark(x + 2, y - 1, 2, 4);
        pass.upright(step, x + 2, y - 1);
        rx = x + 2;
        ry = y - 1 + 1;
        step.angle = 0.0f;
        break;
    case DIR_UP:
        pass.mark(x - 1, y - 2, 4, 2);
        pass.lying(step, x - 1, y - 2);
        rx = x - 1 + 1;
        ry = y - 2;
        step.angle = -90.0f;
        break;
    default:
        pass.mark(x - 1, y + 2, 4, 2);
        pass.lying(step, x - 1, y + 2);
        rx = x - 1 + 1;
        ry = y + 2;
        step.angle = -90.0f;
        break;
    }
}

// Entry i of the chain on its arm, (i - 1) mod 4.
void BVVBoneField::layArmBone(const List& list, int32_t i, SnakePass& pass, SnakeArms& arms)
{
    // Entry 1 goes left, 2 up, 3 right, 4 down, and 5 goes on where 1 ended. An empty entry leaves
    // its arm's end where it was.
    const int32_t a = (i - 1) % 4;
    const auto& v = list[i];
    if (!livePiece(v))
        return;
    auto model = v->model();
    // Both digits are pips plus one, so a real bone's id starts at 11; a lower one is hidden and
    // takes no cells.
    if (!model || model->id() <= 10) {
        v->node()->setActive(false);
        return;
    }
    // Entry i - 4 is the previous bone of the same arm, for instance 9 for 13. After a double the
    // L-shaped turn is off, except among the first eight; testing i < 9 first also keeps the index
    // from going below zero.
    const bool mayTurn = i < 9 || !isDouble(list[i - 4]);
    const bool dbl = isDouble(v);
    SnakeStep step = chooseWay(pass, arms.dir[a], dbl, arms.rx[a], arms.ry[a], mayTurn);
    // Only a granted L-shaped turn carries a cell of its own; the arm's end moves there before the
    // bone is placed.
    if (step.move.curX >= -1 && step.move.curY >= -1) {
        arms.rx[a] = step.move.curX;
        arms.ry[a] = step.move.curY;
    }
    // A double that turns lies lengthwise along its new way; only one that keeps to the arm's line
    // is set across it.
    if (!dbl || step.turned)
        placeAlong(pass, step, arms.rx[a], arms.ry[a]);
    else
        placeAcross(pass, step, arms.rx[a], arms.ry[a]);
    const bool ghost = v->templated();
    if (ghost) {
        v->setYellow();
        // Several passes may run for one layout, so an offer is added only once.
        if (std::find(m_availBones.begin(), m_availBones.end(), v) == m_availBones.end())
            m_availBones.push_back(v);
        const auto& prev = list[i - std::min(i, 4)];
        // An offered bone is turned end for end when its first value does not match the second
        // value of the bone before it: 0 and 180 swap, and -90 becomes 90.
        if (prev && prev->model() && model->value1() != prev->model()->value2())
            step.angle = step.angle == 0.0f ? 180.0f : step.angle == 180.0f ? 0.0f : -step.angle;
    }
    // Offers pass false for animate and so appear in place at once, while the other bones travel.
    layOnSnake(pass, v, step.angle, step.x, step.y, !ghost);
    if (model->m_cross) {
        v->setHighlightedGreen(true);
        m_crossX = arms.rx[a];
        m_crossY = arms.ry[a];
        m_cross = v;
    }
    if (model->m_lock) {
        v->setHighlightedRed(true);
        v->setShadowed(true);
    }
    // The arm keeps the way just taken, so a turn also holds for its next bones.
    arms.dir[a] = step.dir;
}

} // namespace BV::Game::Cards::Bone
