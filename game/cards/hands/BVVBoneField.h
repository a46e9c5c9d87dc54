#pragma once
// BVVBoneField: the domino chain on the table, laid out as a snake on a 70 x 70 grid of cells
// (half a bone wide, a quarter of a bone long). It starts in the middle and grows in four arms
// (entry 0 the first bone, entry i of arm (i - 1) mod 4), turning at the edges and around other
// arms; doubles lie across their arm, the cross (a double with four arms) is drawn above the
// rest, locked bones are red and shadowed, and ghost bones mark where the player may play.
// Main thread only.

#include "game/cards/hands/BVVPieceHand.h"

#include "game/cards/views/BVVBoneCollection.h"

#include "game/cards/BVMBoneField.h"

#include <array>
#include <bitset>
#include <utility>

namespace BV::Game::Cards::Bone {

class BVVBoneField : public BVVBoneCollection {
public:
    using ViewPtr = std::shared_ptr<BVVBone>;
    using List = std::vector<ViewPtr>;

    static constexpr int32_t DIR_LEFT = 0;
    static constexpr int32_t DIR_UP = 1;
    static constexpr int32_t DIR_RIGHT = 2;
    static constexpr int32_t DIR_DOWN = 3;
    static constexpr int32_t kGrid = 70;

    // The cells of one layout; a cell outside the grid counts as occupied.
    struct Grid {
        std::bitset<kGrid * kGrid> cells;
        bool occupied(int32_t x, int32_t y) const
        {
            return x < 0 || y < 0 || x >= kGrid || y >= kGrid || cells[static_cast<size_t>(y * kGrid + x)];
        }
        bool free(int32_t x, int32_t y) const { return !occupied(x, y); }
        void mark(int32_t x, int32_t y)
        {
            if (x >= 0 && y >= 0 && x < kGrid && y < kGrid)
                cells[static_cast<size_t>(y * kGrid + x)] = true;
        }
        void reset() { cells.reset(); }
    };
    // canMove's answer: whether the bone may go, and the reference cell of an L-shaped turn
    // (-2, -2 for none).
    struct Move {
        bool ok = false;
        int32_t curX = -2, curY = -2;
    };

    BVVBoneField() : BVVBoneCollection("BVVBoneField") {}

    static std::shared_ptr<BVVBoneField> field(const std::shared_ptr<BVMBoneField>& model,
                                               const Platform::BVNodePtr& game, const std::string& templateName);

    void onStart() override;
    void placeBone(const std::shared_ptr<IBVVBone>& bone, int32_t position) override;
    void removeBone(const std::shared_ptr<IBVVBone>& bone) override;
    void onBoneWithoutView(const std::shared_ptr<BVMBone>& bone, int32_t position, float delay) override;
    void displayBones(float delay) override;
    void restore() override;
    void destroy() override;
    // The snake layout, at the bone look's size (or, with m_fitArea, smaller where the line
    // would leave its area); returns the list.
    virtual List placeBones(const List& list);
    // Below this share of the look's size bones stop shrinking (they would not read).
    static constexpr float kMinBoneScale = 0.45f;
    void Animate(const BV::Common::BVEventPtr& e);
    void onArrange(Views::BVVObject*) {}
    void arrange(const List&) {}

    static Move canMove(int32_t dir, bool isDouble, const Grid& grid, int32_t maxX, int32_t maxY, int32_t x,
                        int32_t y, bool turn);

    BVVGame* game() const { return gameOf(ownerNode()); }

    int32_t m_crossX = 0, m_crossY = 0;
    bool m_fitArea = false;
    ViewPtr m_cross;
    std::vector<ViewPtr> m_availBones;
    std::shared_ptr<Platform::BVImageGraphic> m_background;

private:
    // One pass of the snake with bones S by L: laid out when `apply`, else only measured;
    // whether every bone lies inside the area.
    bool snake(const List& list, int32_t S, int32_t L, bool apply);
    struct SnakePass;
    struct SnakeArms;
    struct SnakeStep;
    void layOnSnake(SnakePass& pass, const ViewPtr& v, float angle, float x, float y, bool animate);
    static std::pair<int32_t, int32_t> snakeStart(const List& list, const SnakePass& pass);
    SnakeArms layFirstBone(const List& list, SnakePass& pass);
    void layArmBone(const List& list, int32_t i, SnakePass& pass, SnakeArms& arms);
    static SnakeStep chooseWay(const SnakePass& pass, int32_t dir, bool dbl, int32_t x, int32_t y, bool mayTurn);
    static void placeAlong(SnakePass& pass, SnakeStep& step, int32_t& rx, int32_t& ry);
    static void placeAcross(SnakePass& pass, SnakeStep& step, int32_t& rx, int32_t& ry);
    Grid m_grid;
    std::shared_ptr<BVVTouchReceiver> m_receiver;
};

} // namespace BV::Game::Cards::Bone
