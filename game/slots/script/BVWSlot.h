#pragma once
// BVWSlot: the root view and controller of a script-family machine. Handed the slot template,
// it makes the machine model from the machine's configuration resource, wires the model's
// script requests to the session, creates the spin state, and subscribes the slot events;
// started by the engine it fills the texts, the bet and line toggles and the buttons. It serves
// bets, lines and the balance checks, and runs the spin cycle: the spin request, the stop timer
// and stop press, the reels' stops and the stop events, the passive phase's next free or
// autoplay spin, autoplay by switch or long press, and the hand-over to bonus and gamble games.
// The autoplay and bot flags are the client's. Timed calls are dropped with the view.
// Main thread only.

#include "core/BVData.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotSoundDesk.h"
#include "game/slots/kit/BVSlotSoundOut.h"
#include "game/slots/kit/BVSlotWinPlan.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/kit/BVVSlotTemplate.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVSprite.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVTimed;
class BVVObject;
}

namespace BV::Platform {
class BVAnimator;
}

namespace BV::Game::Slots {

class BVVSlotJackpotField;
class BVMSlotModel;
class BVMSlotSpinResult;
class BVSlotPressRelay;
class BVVSlotBigwin;
class BVVSlotFreegame;
class BVVSlotHero;
class BVVSlotLines;
class BVVSlotPopup;
class BVVSlotReel;

class BVWSlot : public BVWSlotBase {
public:
    static constexpr const char* templateName = "BVWSlot";

    BVWSlot() : BVWSlotBase("BVWSlot") {}
    // The machine's screen: title, balance, bet and line texts and steps, the reels, spin,
    // stop, maximal bet, autoplay and leave.
    static Platform::BVTemplatePtr registerTemplate();
    // The same screen with `make` adding the root component (a machine of its own kind).
    static Platform::BVNodePtr buildScreen(const std::function<std::shared_ptr<BVWSlot>(Platform::BVNode&)>& make);

    // The client's autoplay and bot flags.
    static bool& autoplayFlag();
    static bool& botFlag();
    // Bot mode is a developer's hidden mode: it exists only in developer-tools builds, and acts
    // only while autoplay runs.
#if defined(BV_DEV_TOOLS)
    static bool isBotSpin() { return autoplayFlag() && botFlag(); }
    // Arms or disarms it, with a reel stop's sound as the only sign.
    void botModeSwitch(bool on);
    // Opens the jackpot wheel straight away when it is the first or second bonus of the machine.
    void testBonus();
#else
    static bool isBotSpin() { return false; }
#endif
    // A coin's price on its toggle: the number below 1000, else whole thousands and "k".
    static std::string toggleCaption(int32_t price);

    void initTemplate(BVVSlotTemplate* slotTemplate) override;
    int32_t win() override;
    int32_t betCurrent() override;

    // ---- Bets and lines
    void onBetPlus();
    void onBetMinus();
    void onBetMax();
    void onLinesPlus();
    void onLinesMinus();
    // The bet's and the lines' steps, each live while the machine takes bets (`open`) and the
    // step has somewhere to go.
    void stepsAble(bool open);
    void onBetChange();
    void onLinesChange();
    bool balanceLowForRoridu();
    bool balanceLessBet();
    void buttonsSet();
    void info();
    void balanceFromServerShowIfRise(const std::string& size);
    void exit();

    // ---- Spin cycle
    void spin() { spin("spin"); }
    void spin(const std::string& action);
    void freespin();
    void stop();
    void onSpinPointerDown();
    void onSpinPointerUp();
    void autoplay();
    void autoStop();
    void gamble();
    bool isAutoplay() const { return autoplayFlag(); }
    // A script answer on its way to the model; `failed` when the request got none (time-out).
    void onScriptAnswer(const std::string& act, bool failed, const Common::BVDataPtr& answer,
                        const std::function<void(const Common::BVDataPtr&)>& done);
    bool isSpinOrStopping() const;
    // A bonus or gamble game is open over the machine: its own controls take nothing then.
    bool isBonusOrGambleOpen() const;
    // The level sound of a level view's step.
    void playLevel(int32_t level);
    // A bonus or gamble game's sound by name (written down like the machine's own).
    void bonusSound(const std::string& name) { play(name); }
    // The bonus and gamble games found below the machine, gambles first.
    std::vector<std::shared_ptr<Views::BVVObject>> m_bonusGames;

    // ---- The presentation's views (each optional)
    bool isBigWin() const { return m_isBigwin; }
    bool isBigWinAnim() const;
    void linesShow(bool on);
    void linesHide() { linesShow(false); }
    // A sound of the machine by name (the desk plays those it has clips for).
    void play(const std::string& sound);
    std::shared_ptr<BVVSlotLines> m_lines;
    std::shared_ptr<BVVSlotBigwin> m_bigwin;
    bool m_isBigwin = false;
    std::shared_ptr<BVVSlotPopup> m_popup;
    std::shared_ptr<BVVSlotFreegame> m_freegames;
    std::shared_ptr<BVVSlotHero> m_hero;
    // The cell animators, entry p - 1 for window position p (empty where the template has none).
    std::vector<std::shared_ptr<Platform::BVAnimator>> m_animators;
    // Per position, the animator of a double (two-cell) symbol whose lower cell it is (empty where none).
    std::vector<std::shared_ptr<Platform::BVAnimator>> m_animatorsDouble;
    // The double animator last taken into use (by a multi-symbol line or a freeze); never cleared.
    std::shared_ptr<Platform::BVAnimator> m_animatorDouble;
    // Laid over the frozen double symbol.
    std::shared_ptr<Platform::BVAnimator> m_lightning;
    // The frame round the reels and the notice's background, shown while free games run.
    Platform::BVNodePtr m_freespinBorder, m_infoBack;
    // True: a cell's animation is chosen by the animator's "id"; false: by a state named after the symbol.
    bool m_isTransition = true;
    // Combinations with a state of their own ("comb_NN").
    std::vector<int32_t> m_combs;
    // The combination whose cells animate now.
    std::optional<BVMSlotSpinResultComb> m_rCombLast;
    void animSlot(const std::shared_ptr<Platform::BVAnimator>& animator, int32_t symbol,
                  const BVMSlotSpinResultComb& rc, const std::string& ending);
    // Stops every cell animation (and the lines).
    void animOff();

    std::shared_ptr<BVMSlotModel> m_modelSlot;
    BVVSlotTemplate* m_slotTemplate = nullptr;
    std::string m_handle;
    std::shared_ptr<Platform::BVButton> m_btnSpin, m_btnStop, m_btnAuto, m_btnBetMinus, m_btnBetPlus, m_btnBetMax,
        m_btnInfo, m_btnLinesMinus, m_btnLinesPlus, m_btnGamble, m_btnLeave;
    std::shared_ptr<Platform::BVToggle> m_toggleAutospin;
    std::shared_ptr<Platform::BVButton> m_btnPayTableClose;
    // The spin button's press and release, for the long press.
    std::shared_ptr<BVSlotPressRelay> m_spinPress;
    std::vector<std::shared_ptr<Platform::BVToggle>> m_togglesBet, m_togglesLines;
    std::shared_ptr<Platform::BVLabel> m_title, m_txtBetLine, m_txtBet, m_txtBank, m_txtLines, m_txtWin, m_txtInfo;
    std::vector<std::shared_ptr<BVVSlotReel>> m_reels;
    // Pictures of a symbol beside its kit picture, entry id - 1 (set by the template; a
    // missing entry is none): double height, dimmed beside an expanding symbol, expanding.
    std::vector<Platform::BVSpritePtr> m_symbolsDouble, m_symbolsShadow, m_symbolsExpanding;
    Platform::BVSpritePtr symbolDouble(int32_t id) const { return entryOf(m_symbolsDouble, id); }
    Platform::BVSpritePtr symbolShadow(int32_t id) const { return entryOf(m_symbolsShadow, id); }
    Platform::BVSpritePtr symbolExpanding(int32_t id) const { return entryOf(m_symbolsExpanding, id); }
    bool isSymbolsDouble() const { return !m_symbolsDouble.empty(); }
    // Made when the script reports its start; retired with the machine.
    std::vector<std::shared_ptr<BVVSlotJackpotField>> m_jackpots;
    std::shared_ptr<Views::BVVTimed> m_timed;
    Platform::BVNodePtr m_paytable;
    // The first pay table below the machine, made with the model and hidden until asked for.
    std::shared_ptr<Views::BVVObject> m_payTable;
    float m_spinTime = 2.0f;
    int32_t m_reelStopCount = 0;
    int32_t m_spins = 0;
    // Game time (seconds) of the last spin press; below 0 none.
    double m_timeDown = -10.0;
    // The machine's sound requests by name, in the order asked (the desk plays those it has clips for).
    std::vector<std::string> m_soundsPlayed;
    // The machine's sounds: the desk chooses, the out carries them to the template's sources
    // and clips (unset ones stay silent).
    std::unique_ptr<BVSlotSoundDesk> m_sounds;
    BVSlotSoundOut m_soundOut;
    // Test seam: the session balance in hundredths; the session's when unset.
    std::function<int64_t()> m_balance;

protected:
    void onStart() override;
    void onCreate() override;
    void onRetire() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }
    // Machines with views of their own add to these after the base's handling.
    virtual void onSpinStart(const Common::BVEventPtr& e);
    virtual void onAnimPassive(const Common::BVEventPtr& e);

private:
    static Platform::BVSpritePtr entryOf(const std::vector<Platform::BVSpritePtr>& table, int32_t id)
    {
        return id >= 1 && static_cast<size_t>(id) <= table.size() ? table[static_cast<size_t>(id) - 1] : nullptr;
    }
    int64_t balanceHundredths() const;
    void writeBets();
    void writeLines();
    void betCheck();
    void lineCheck();
    void setAutoplay(bool on);
    void balanceMinusBetSet();
    void freespinAfterPassive();
    void onContext(const Common::BVEventPtr& e);
    void onScriptInitEnd(const Common::BVEventPtr& e);
    // The notice at a spin's start: "spin...", or which free game runs.
    void infoAtSpinStart();
    // The notice and the win field as the machine opens: a welcome, or what the last spin left.
    void infoAtOpen();
    void onBetSetFromServer(const Common::BVEventPtr& e);
    void onPlayReelSpin(const Common::BVEventPtr& e);
    void onSpinResult(const Common::BVEventPtr& e);
    void onReelStop(const Common::BVEventPtr& e);
    void onSpinStop(const Common::BVEventPtr& e);
    void onBonusStart(const Common::BVEventPtr& e);
    // Spin, the bets, the gamble and autoplay drawn disabled, and a press held on Spin dropped.
    void controlsLock();
    void onBonusOrGambleEnd(const Common::BVEventPtr& e);
    // The notice and the win field after a bonus (`r` its result) or a gamble.
    void bonusOrGambleEndTexts(bool gamble, const BVMSlotBonusOrGambleResult* r);
    void onBonusToSpin(const Common::BVEventPtr& e);
    void onSessionBalance(const Common::BVEventPtr& e);
    void onShowTextInfo(const Common::BVEventPtr& e);
    // A jackpot's change (new − old, hundredths): a fall of more than 99.99 points is someone's win.
    void onJackpotChange(const Common::BVEventPtr& e);
    void stopSound(int32_t reel);
    void soundsFrame();
    void bonusGamesCreate();
    // Set-up steps of initTemplate, in this order.
    void modelCreate();
    void partsCreate();
    void eventsSign();
    void controlsBind();
    void captionsSet();
    void payTableCreate();
    // The win presentation of a stopped spin: its plan's steps, run one after another.
    void presentWin(const std::shared_ptr<BVMSlotSpinResult>& r);
    void runWinSteps();
    void playSoundWin();
    void showWinLine(int32_t i);
    void showWinPassive();
    void continueWinPassive(const Common::BVEventPtr& = nullptr);
    void showSymbolShadow();
    void showSymbolExpandingLines();
    void showPopupFreespinResult();
    void findViews();
    void cellsCreate();
    std::shared_ptr<Platform::BVAnimator> animatorAt(int32_t position) const;
    std::shared_ptr<Platform::BVAnimator> doubleAt(int32_t position) const;
    // The freeze of a double symbol: lightning over it, then the freeze's other and end events.
    void onFreeze(const Common::BVEventPtr& e);
    void freezeOther();
    void freezeEnd();
    void freeGamesShown(bool on);
    bool isWildAt(int32_t position) const;
    // The cells as the shared cell player reaches them.
    BVVSlotAnimCell::Cells cellsPlayed();
    // Starts the cells of `rc`: the lead and wild cells on their own, the others mirroring the lead.
    // `ending` goes to the lead's and wilds' states; `winLabel` writes the combination's win on its
    // middle cell and empties the others.
    void animCells(const BVMSlotSpinResultComb& rc, bool fromStart, const std::string& ending = "",
                   bool winLabel = false);
    // One step of the all-ways machines' passive cycle through the combinations.
    void showWinLineIfLinesAll();
    void onMatch3Init(const Common::BVEventPtr& e);
    // The combination sounds that follow the cells' starts in the passive display.
    void onCellStartRepeat(const Common::BVEventPtr& e);
    void onCellStartOnce(const Common::BVEventPtr& e);
    int32_t m_indexPassive = 0;
    void animCellsInTurn(const BVMSlotSpinResultComb& rc, int32_t at);
    void animStopLast();
    std::vector<BVSlotWinPlan::Step> m_winSteps;
    size_t m_winStep = 0;
    std::vector<int64_t> m_winTotals;
    std::shared_ptr<BVMSlotSpinResult> m_winResult;
    double m_soundFrameAt = -1.0;
    double now() const;
    bool m_created = false;
    bool m_paytableShown = false;
};

} // namespace BV::Game::Slots
