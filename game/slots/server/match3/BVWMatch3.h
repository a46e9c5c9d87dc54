#pragma once
// BVWMatch3: the machines' match-3 bonus and gamble window, drawn with the kit. It lays the
// shared match-3 field over the machine's screen under the machines' event names and plays the
// machine's engine on it: the field's swaps and cell deletes go to the engine, which sends them
// to the game server as turns. Above the board the message line and the steps, beside it the
// pay table, over it the end-of-game popup. BVWMatch3Flow keeps the game's course; the window
// shows it and closes when the flow reports the result. Main thread only.

#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/match3/BVMMatch3Model.h"
#include "game/slots/server/match3/BVWMatch3Flow.h"
#include "game/match3/views/IBVVMatch3FieldHost.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace BV::Common {
class BVData;
}
namespace BV::Platform {
class BVLabel;
class BVCanvasGroup;
}
namespace BV::Game::Match3 {
class BVVMatch3Field;
class IBVVMatch3Field;
}

namespace BV::Slot::Match3 {

class BVVMatch3Popup;
class BVVMatch3PayTable;
class BVVMatch3Sounds;
class BVVMatch3Score;
class BVVMatch3Progress;
class BVVMatch3ProgressDouble;
class BVVMatch3Boosters;
class BVVMatch3Title;

class BVWMatch3 : public Views::BVVObject, public Slots::IBVSlotMatch3Window, public Game::Match3::IBVVMatch3FieldHost {
public:
    using Label = std::shared_ptr<Platform::BVLabel>;

    BVWMatch3() : BVVObject("BVWMatch3") {}

    // The board the window plays on: the plain field keeps a fixed pitch and scales its board to
    // the area; the corner field places its cells by anchors, so they stretch with the area, and
    // measures its pitch on the laid-out board.
    enum class FieldKind { Plain, Corner };

    // The window over `parent` (the machine's root), hidden until a game opens. It plays the
    // engine it is given, else the machine's found among its parents when it is created; its
    // field is of `kind` until the machine's configuration names another.
    static std::shared_ptr<BVWMatch3> build(const Platform::BVNodePtr& parent, FieldKind kind = FieldKind::Plain);
    // The kind a machine's configuration names: <match3 field="corner"/> (or "plain"); plain
    // when it names none.
    FieldKind fieldKindOf(const std::shared_ptr<Common::BVData>& machineData) const;
    // Puts a field of `kind` on the board in place of the one there (before a game opens).
    void fieldMake(FieldKind kind);
    FieldKind fieldKind() const { return m_fieldKind; }
    // Lays the window over a drawn machine and has the machine make its engine.
    static void install(const Platform::BVNodePtr& root, Slots::BVWSlot& machine);

    // ---- IBVSlotMatch3Window
    bool isCreated() const override { return isCreate(); }
    void create(const std::shared_ptr<Common::BVObject>& context) override;
    void hide() override { BVVObject::hide(); }
    void retire(bool destroy) override;
    void initMatch3(const std::vector<int32_t>* param) override;

    // ---- IBVVMatch3FieldHost
    Game::Match3::BVWMatch3* match3Window() override { return nullptr; }
    Game::Match3::BVMMatch3Model* match3Model() override { return m_model ? &m_model->engine() : nullptr; }
    Game::Match3::IBVAMatch3* match3Controller() override { return nullptr; }
    bool swapBalls(Game::Match3::BVMMatch3Model& engine, int32_t fx, int32_t fy, int32_t sx, int32_t sy) override;
    void cellDel(Game::Match3::BVMMatch3Model& engine, int32_t x, int32_t y) override;
    void playSound(const std::string& name) override;
    int32_t boosterOn() override;
    void boosterUse(int32_t kind) override;

    void sceneUpdate() override;

    // ---- Bus handlers
    void onInitWindowEnd(const Common::BVEventPtr& e);
    void onResult(const Common::BVEventPtr& e);

    // ---- Parts
    std::shared_ptr<BVMMatch3Model> m_model;
    std::shared_ptr<BVWMatch3Flow> m_flow;
    // The field, reached only through its interface, whichever kind it is.
    std::shared_ptr<Game::Match3::IBVVMatch3Field> m_field;
    std::shared_ptr<BVVMatch3Popup> m_popup;
    std::shared_ptr<BVVMatch3PayTable> m_payTable;
    std::shared_ptr<BVVMatch3Sounds> m_sounds;
    std::shared_ptr<BVVMatch3Score> m_score;
    std::shared_ptr<BVVMatch3Progress> m_progress;
    std::shared_ptr<BVVMatch3ProgressDouble> m_progressDouble;
    std::shared_ptr<BVVMatch3Boosters> m_boosters;
    std::shared_ptr<BVVMatch3Title> m_titles;
    Label m_txtPoints; // the message line
    Label m_txtStep;   // steps left
    Label m_title;     // bonus or gamble

    BVWMatch3Flow* flow() const { return m_flow.get(); }

private:
    void onCreate() override;
    void onRetire() override;

    bool m_fieldReady = false;
    FieldKind m_fieldKind = FieldKind::Plain;
    Platform::BVNodePtr m_board;
    Platform::BVNodePtr m_fieldNode;
    // The board stays clear for its first frames, until it has been fitted and its cells dressed.
    std::shared_ptr<Platform::BVCanvasGroup> m_boardFade;
    int32_t m_revealIn = 0;
};

} // namespace BV::Slot::Match3
