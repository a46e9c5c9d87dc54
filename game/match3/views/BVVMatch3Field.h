#pragma once
// BVVMatch3Field: the match-3 board on screen. It shows the engine's board, takes the player's
// move (taps, drags, boosters) and turns what the engine computes for that move, announced all
// at once on the bus, into a queue of animation steps on its own node: the swap, each cascade
// level's combinations with their line, bomb and lightning effects, the falls and refills and
// the end of the move; then the chest and instead-steps bonus when the chest is down.
//
// The field owns its cells (children of the cell template's parent) and the effect copies it
// makes; delayed calls and routines live with its node, so none runs for a field that has gone.
// Main thread only.

#include "game/match3/views/BVVMatch3FieldEvents.h"
#include "game/match3/views/IBVVMatch3Field.h"

#include "game/casino/BVVAnimHandler.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Platform {
class BVRectMask;
}

namespace BV::Game::Match3 {

class BVMMatch3Model;
class BVMMatch3Board;
class BVMMatch3CascadeResult;
class BVMMatch3Combination;
class BVMatch3Value;
class BVVMatch3Cell;
class BVVMatch3Explosion;
class BVVMatch3Line;
class IBVAMatch3;
class IBVVMatch3FieldHost;

class BVVMatch3Field : public Views::BVVObject, public IBVVMatch3Field {
public:
    static constexpr float TIME_SWAP = 0.14f;
    static constexpr float TIME_FALL_CELL = 0.075f;
    static constexpr float TIME_LIGHTNING_CELL = 0.08f;

    explicit BVVMatch3Field(const char* className = "BVVMatch3Field") : BVVObject(className) {}

    // ---- Set in the view template
    std::shared_ptr<BVVMatch3Cell> m_cell;
    std::shared_ptr<BVVMatch3Line> m_lineHor;
    std::shared_ptr<BVVMatch3Line> m_lineVert;
    std::shared_ptr<BVVMatch3Explosion> m_explosion;
    std::shared_ptr<Views::BVVObject> m_bullet;
    std::shared_ptr<Views::BVVObject> m_shadow; // optional
    int32_t m_cellWidth = 131;
    int32_t m_cellHeight = 131;
    Platform::BVVector2 m_startBombInsteadSteps{-280.0f, 150.0f};

    // The window's side of the field; without one the field looks for it among its parents.
    void hostSet(IBVVMatch3FieldHost* host) { m_host = host; }
    IBVVMatch3FieldHost* host() const { return m_host; }
    // The bus names the field hears and sends; set before initField.
    void eventsSet(const BVVMatch3FieldEvents& names) { m_events = &names; }
    const BVVMatch3FieldEvents& events() const { return *m_events; }
    BVMMatch3Model* model() const { return m_model; }
    Casino::BVVAnimHandler* animHandler() const { return m_animHandler.get(); }
    float points() const { return m_points; }
    bool hasGrid() const { return m_hasGrid; }

    // ---- IBVVMatch3Field, in slot order
    void initField() override;
    void clear() override;
    void fallDownAll() override;
    BVWMatch3* match3Window() override;
    void click(int32_t x, int32_t y) override;
    float cellWidth() const override;
    float cellHeight() const override;
    void setCell(BVVMatch3Cell* cell, int32_t x, int32_t y) override;
    void nbSwapIncrement(bool unswap) override;
    int32_t nbSwaps() const override { return m_nbSwaps; }
    BVVMatch3Cell* getCell(int32_t x, int32_t y) override;
    void normal() override;
    void shadowField() override;
    void swapCells(int32_t fx, int32_t fy, int32_t sx, int32_t sy) override;

    void maskEnable(bool en);
    void onRetire() override;

    // Calls `fn` after `delay` seconds of game time, on `n`'s timers, while `guard` (a view's
    // token) still stands: the match-3 views' delayed steps die with their view.
    static void invokeGuarded(const Platform::BVNodePtr& n, std::weak_ptr<BVVObject*> guard, const std::string& name,
                              double delay, std::function<void()> fn);

    // ---- Bus handlers
    void onModelSwap(const Common::BVEventPtr& e);
    void onModelCascadeResultFirst(const Common::BVEventPtr& e);
    void onModelCascadeResult(const Common::BVEventPtr& e);
    void onModelTurnEnd(const Common::BVEventPtr& e);
    void onModelInsteadStepsResult(const Common::BVEventPtr& e);
    virtual void onAnimTurnEnd(const Common::BVEventPtr& e);
    virtual void onAnimChestTitle(const Common::BVEventPtr& e);
    void onAnimChestScore(const Common::BVEventPtr& e);
    void onAnimChestEnd(const Common::BVEventPtr& e);

    // ---- Steps of the queue (a value step's argument is a BVMatch3Value)
    void animSwap();
    void animUnswap();
    void animCascadeStart(const Common::BVObjectPtr& v);
    void animCombType1(const Common::BVObjectPtr& v);
    void animCombLine(const Common::BVObjectPtr& v);
    void animCombBomb(const Common::BVObjectPtr& v);
    void animCombLightning(const Common::BVObjectPtr& v);
    void animFalls(const Common::BVObjectPtr& v);
    void animTurnEnd();
    void animChestDown();
    void animStepBomb(int32_t coord);
    void animStepBombEnd();
    void animInsteadStepsEnd();

protected:
    // ---- What the corner field does otherwise
    virtual void signEvents();
    virtual void unsignEvents();
    // Creates the cells of the engine's board; the corner field waits for the board event.
    virtual void buildCells();
    // The points at the start of a move.
    virtual void pointsAtSwap();
    // A cell of a line or blast that the effect leaves on the board.
    virtual bool keepsCell(const BVMMatch3Combination& comb, const BVVMatch3Cell& cell) const;
    virtual bool soundsFallAll() const { return true; }
    // How far a chest rises over the shade: a third of the pitch, in whole units.
    virtual float chestRise() const { return static_cast<float>(m_cellHeight / 3); }
    virtual void logLightning(int32_t x, int32_t y);
    virtual bool logsClicks() const { return true; }
    virtual bool logsLines() const { return true; }

    // ---- Shared steps
    void doSwapCells();
    void animCombsAdd(const std::shared_ptr<BVMatch3Value>& stage);
    void animFallsAdd(const std::shared_ptr<BVMatch3Value>& stage);
    void pointsAdd(const BVMMatch3Combination& comb);
    void animFallsRun(const std::shared_ptr<BVMatch3Value>& stage, bool refills, bool longSound);
    // A cell of place (x, y) standing at place (atX, atY).
    std::shared_ptr<BVVMatch3Cell> createCell(int32_t x, int32_t y, int32_t color, int32_t feature, int32_t atX,
                                              int32_t atY);
    // Puts a copy of the cell template at a place, and a copy of a sweep template on its row or column.
    virtual void placeNode(const Platform::BVNodePtr& n, int32_t x, int32_t y);
    virtual void placeSweep(const Platform::BVNodePtr& n, const Platform::BVNodePtr& tmpl, bool hor, int32_t index);
    std::shared_ptr<BVVMatch3Cell> cellAt(int32_t x, int32_t y) const;
    void gridSet(int32_t x, int32_t y, const std::shared_ptr<BVVMatch3Cell>& cell);
    void retireCells();
    void resetCounters();
    void templatesActive(bool on);
    void shadowHide();
    // A value step carrying the stage and one of its combinations.
    static std::shared_ptr<BVMatch3Value> combValue(const BVMatch3Value& stage, const BVMMatch3Combination& comb);
    std::shared_ptr<BVVMatch3Field> self() const;
    IBVAMatch3* controller() const;
    void sound(const std::string& name) const;
    void invokeLater(const std::string& name, double delay, std::function<void()> fn);
    void cancelLater(const std::string& name);
    // An effect's end callback: the step waiting for `endEvent` goes on when the effect goes.
    Callback endWhenGone(std::string endEvent);
    Platform::BVVector2 placeOf(int32_t x, int32_t y) const;

    void addStep(void (BVVMatch3Field::*m)(const Common::BVObjectPtr&), Common::BVObjectPtr value,
                 std::optional<std::string> waitFor = std::nullopt);
    void addStep(void (BVVMatch3Field::*m)(), std::optional<std::string> waitFor = std::nullopt);
    void addStep(void (BVVMatch3Field::*m)(int32_t), int32_t value, std::optional<std::string> waitFor = std::nullopt);

    // ---- Lightning
    void launchBullet(const std::shared_ptr<Views::BVVObject>& bullet, Platform::BVVector2 from,
                      const std::shared_ptr<BVVMatch3Cell>& to, bool bounce);
    void onBulletOutEnd(const std::shared_ptr<Views::BVVObject>& bullet,
                        const std::shared_ptr<BVVMatch3Cell>& far);
    void onBulletEnd(const std::shared_ptr<Views::BVVObject>& bullet);
    void animLightningEnd();
    void lightningCountDown();

    IBVVMatch3FieldHost* m_host = nullptr;
    const BVVMatch3FieldEvents* m_events = &BVVMatch3FieldEvents::table();
    std::shared_ptr<Casino::BVVAnimHandler> m_animHandler;
    std::shared_ptr<Platform::BVRectMask> m_mask;
    BVMMatch3Model* m_model = nullptr;
    float m_timeFallMax = 0.6f;
    bool m_hasGrid = false;
    int32_t m_gridW = 0;
    int32_t m_gridH = 0;
    std::vector<std::shared_ptr<BVVMatch3Cell>> m_cells;
    int32_t m_firstX = 0, m_firstY = 0, m_secondX = 0, m_secondY = 0;
    bool m_isFirst = false, m_isSecond = false;
    int32_t m_nbSwaps = 0;
    int32_t m_countTweensFall = 0;
    int32_t m_countTweensLightning = 0;
    std::vector<std::shared_ptr<BVVMatch3Cell>> m_cellsNearLightning;
    std::vector<std::shared_ptr<BVVMatch3Cell>> m_cellsFarLightning;
    std::vector<std::shared_ptr<BVVMatch3Cell>> m_cellsFall;
    int32_t m_lastLevel = 0;
    float m_points = 0.0f;
    bool m_moveAnnounced = false;
};

} // namespace BV::Game::Match3
