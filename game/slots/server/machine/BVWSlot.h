#pragma once
// BVWSlot: the root view and controller of one open server-family machine. The hosting
// template hands itself over (initTemplate); the controller then owns the machine model, finds
// and creates the machine's views, sends the spin and game-start turns, runs the spin cycle
// (spin, stop, reel stops, free spins, autoplay), the bet and line controls and the balance
// display, hands over to bonus, gamble and match-3 games and takes their ends back. Every spin
// outcome comes from the game server through the model. Views given by the machine's asset are
// optional unless noted. Waits run on the engine clock. Main thread only.

#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVVSlotTemplate.h"
#include "game/slots/server/model/BVMSlotModel.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Slots {
class BVGameButton;
class BVGameToggle;
class BVVSlotBalance;
} // namespace BV::Game::Slots

namespace BV::Slot::Slots {

class BVVSlotAnims;

// A match-3 bonus or gamble window of the machine.
class IBVSlotMatch3Window {
public:
    virtual ~IBVSlotMatch3Window() = default;
    virtual bool isCreated() const = 0;
    virtual void create(const std::shared_ptr<Common::BVObject>& context) = 0;
    virtual void hide() = 0;
    virtual void retire(bool destroy) = 0;
    // Opens the window; `param` the board parameters, or none to take them from the server.
    virtual void initMatch3(const std::vector<int32_t>* param) = 0;
};

// What the machine's match-3 engine is asked by the controller.
class IBVSlotMatch3Model {
public:
    virtual ~IBVSlotMatch3Model() = default;
    virtual void bonusIdSet(int32_t id) = 0;
    // The boosters of a kind (1..6) the player holds for the match-3 game.
    virtual int32_t boosterCount(int32_t kind) const { return 0; }
    virtual void initFromInfo(const BVDataPtr& info) = 0;
    // A resume's info node, parked until the window is created.
    BVDataPtr m_contextInfo;
    virtual void clear() = 0;
};

// The machine's sound desk, as far as the controller plays it.
class IBVSlotSounds {
public:
    virtual ~IBVSlotSounds() = default;
    enum class Stop : int32_t { Reel = 0, Freespin, Bonus, Scatter };
    virtual void playSlotLoop(int32_t n) = 0;
    virtual void playReelSpin(int32_t n) = 0;
    virtual void fadeReelSpin() = 0;
    // n: the stop count for the bonus and scatter sounds.
    virtual void playReelStop(Stop kind, int32_t n) = 0;
    virtual void playBet() = 0;
    virtual void playBetMax() = 0;
    // A reel row turning into the expanding symbol; the mascot's laugh.
    virtual void playExpanding() {}
    virtual void playHeroLaugh() {}
    virtual void playBigwin() {}

    // ---- The win presentation's sounds
    virtual void playLineWin() {}
    virtual void playLineBonus() {}
    virtual void playSizeWin(int32_t num, bool fade) {}
    virtual float playBonusIn(int32_t bonusId) { return 0.0f; }
    virtual float playFreespinIn() { return 0.0f; }
    virtual bool isFreespinInSound() const { return false; }
    virtual void playFreespinResult() {}
    virtual bool isCombinationsRepeat() const { return false; }
    virtual bool isCombinationSoundRepeat(int32_t id) const { return false; }
    virtual void playCombinationRepeat(int32_t id) {}
    virtual void stopCombinationRepeat(int32_t id) {}
    virtual bool isCombinationsOnce() const { return false; }
    virtual bool isCombinationSoundOnce(int32_t id) const { return false; }
    virtual void playCombinationOnce(int32_t id) {}
};

class BVWSlot : public Game::Slots::BVWSlotBase {
public:
    using Button = std::shared_ptr<Game::Slots::BVGameButton>;
    using Label = std::shared_ptr<Platform::BVLabel>;

    static constexpr const char* templateName = "BVWSlotServer";

    BVWSlot() : BVWSlotBase("BVWSlot") {}

    // The machine drawn with the project's kit: its controls bound to this controller, the
    // kit's symbol pictures, the reels filling their column on every screen.
    static Platform::BVTemplatePtr registerTemplate();
    // Draws the bonus and gamble games into the kit's machine, over its safe area; set by the
    // library that has them (none: the machine comes without).
    static std::function<void(const Platform::BVNodePtr& over)>& gamesBuild();

    // ---- Asset references
    Button m_btnSpin, m_btnStop; // required
    Button m_btnAuto;
    std::shared_ptr<Game::Slots::BVGameToggle> m_toggleAutospin;
    Button m_btnBetMinus, m_btnBetPlus, m_btnBetMax, m_btnLinesMinus, m_btnLinesPlus;
    Button m_btnInfo, m_btnGamble;
    Button m_btnLeave; // drops the table
    Label m_title;     // the machine's name
    Label m_txtBet; // required
    Label m_txtBetLine, m_txtLines, m_txtLinesLeft, m_txtLinesRight;
    Label m_txtVariantBet, m_txtLevelBet;
    std::vector<std::shared_ptr<Views::BVVObject>> m_reels; // reel order
    std::vector<std::shared_ptr<Platform::BVToggle>> m_togglesBet, m_togglesLines;
    std::shared_ptr<IBVSlotMatch3Window> m_match3, m_match3Bonus, m_match3Gamble;
    // The bonus and gamble games found among the children (gambles first), made at the start.
    std::vector<std::shared_ptr<Views::BVVObject>> m_games;
    std::shared_ptr<Views::BVVObject> m_popup, m_paytable, m_lines;
    // The free-game panel and the big-win show.
    std::shared_ptr<Views::BVVObject> m_freegames, m_bigwin;
    // The booster bar (made once the model and the match-3 window exist) and the mascot.
    std::shared_ptr<Views::BVVObject> m_boosters, m_hero;
    std::shared_ptr<IBVSlotSounds> m_sounds;
    std::shared_ptr<Game::Slots::BVVSlotBalance> m_animBalance;
    float m_spinTime = 2.0f;
    // Symbol pictures by symbol id - 1: normal, double-height, expanding, shadowed, small.
    std::vector<Platform::BVSpritePtr> m_symbols, m_symbolsDouble, m_symbolsExpanding, m_symbolsShadow, m_symbolsSmall;

    Platform::BVSpritePtr symbol(int32_t id) const { return pick(m_symbols, id); }
    Platform::BVSpritePtr symbolDouble(int32_t id) const { return pick(m_symbolsDouble, id); }
    bool isSymbolsDouble() const { return !m_symbolsDouble.empty(); }
    int32_t symbols() const { return static_cast<int32_t>(m_symbols.size()); }
    Platform::BVSpritePtr symbolExpanding(int32_t id) const { return pick(m_symbolsExpanding, id); }
    Platform::BVSpritePtr symbolShadow(int32_t id) const { return pick(m_symbolsShadow, id); }
    Platform::BVSpritePtr symbolSmall(int32_t id) const { return pick(m_symbolsSmall, id); }

    // ---- Set by the controller
    Game::Slots::BVVSlotTemplate* m_slotTemplate = nullptr;
    Game::BVGameCentralizedSlot* m_bvaSlot = nullptr;
    BVMSlotModelPtr m_modelSlot;
    BVDataPtr m_data;
    std::shared_ptr<IBVSlotMatch3Model> m_modelMatch3;
    int32_t m_contextBonusId = 0;
    int32_t m_spins = 0;
    int32_t m_reelStopCount = 0;
    double m_timeDown = -1.0;
    int32_t m_startTargetFrameRate = 25;
    // The machine lowered the client's frame rate and owes it back.
    bool m_frameRateSet = false;
    // The handle when no table controller reports one.
    std::string m_handle;
    // The session balance in hundredths; the game host's when unset.
    std::function<int64_t()> m_balance;
    // The screen ratio and platform the enlargement rule reads; the device's when unset.
    std::function<float()> m_screenRatio;
    std::function<bool()> m_isHandheld;
    // Makes the machine's match-3 engine.
    std::function<std::shared_ptr<IBVSlotMatch3Model>()> m_makeMatch3Model;
    // Lays the match-3 window over a drawn machine (its root, the machine) and sets its engine
    // maker; one per client, set by the match-3 library's install.
    using Match3Builder = std::function<void(const Platform::BVNodePtr& root, BVWSlot& machine)>;
    static Match3Builder& match3Builder();

    // Autoplay is running; the bot mode is armed. One pair per client, outliving its machines.
    static bool& autoplayFlag();
    static bool& botFlag();

    // ---- Entry and life
    void initTemplate(Game::Slots::BVVSlotTemplate* slotTemplate) override;
    int32_t win() override;
    int32_t betCurrent() override;
    void exit();
    // Gives the client back the frame rate it had before the machine (once; nothing when the
    // machine left it alone).
    void frameRateRestore();

    // ---- Spin cycle
    void spin() { spin("bet"); }
    void spin(const std::string& action);
    void stop();
    void freespin();
    void onSpinPointerDown();
    void onSpinPointerUp();
    void autoplay();
    void autoStop();
    void autoPointerEnter();
    void autoPointerExit();
    static bool isAutoplay() { return autoplayFlag(); }
    // The unattended betting loop: only in builds with the developer tools.
    static bool isBotArmed();
    static bool isBotSpin() { return autoplayFlag() && isBotArmed(); }
    bool isSpinOrStopping() const;

    // ---- Bet and lines
    void onBetMinus();
    void onBetPlus();
    void onBetOne();
    void onBetMax();
    void onLinesMinus();
    void onLinesPlus();
    void onLinesOne();
    void info();
    void infoShow();
    void infoHide();
    void betCheck();
    void lineCheck();
    void buttonsSet();
    void toggleBetAndLinesEnable(bool b);
    void toggleBetEnable(bool b);
    void toggleLinestEnable(bool b);
    void onBetChange();
    void onLinesChange();
    bool balanceLessBet();
    void balanceMinusBetSet();
    void balanceFromServerShowIfRise();
    void linesShow(bool b);
    void linesHide() { linesShow(false); }
    // A coin toggle's caption: the price, or its thousands and "k" from 1000 on.
    static std::string coinCaption(int32_t price);

    // ---- The win presentation and its pay lines
    std::shared_ptr<BVVSlotAnims> m_anims;
    // The machine has a big-win view; it is playing now (unset: never).
    bool m_isBigwin = false;
    std::function<bool()> m_isBigWinAnim;
    bool isBigWinAnim() const { return m_isBigWinAnim && m_isBigWinAnim(); }

    // ---- Hand-over
    void gamble();
    void bonusMatch3(const std::vector<int32_t>* param);

    // Every frame: the spin button's long press.
    void sceneUpdate() override;

protected:
    void onStart() override;
    void onCreate() override;
    void onRetire() override;

private:
    static Platform::BVSpritePtr pick(const std::vector<Platform::BVSpritePtr>& list, int32_t id)
    {
        return id >= 1 && id <= static_cast<int32_t>(list.size()) ? list[id - 1] : nullptr;
    }
    void onContext(const Common::BVEventPtr& e);
    void gamesCreate();
    void coinRaised();
    void linesRaised();
    void onFirstTurnOfferEnd(const Common::BVEventPtr& e);
    void onTurnOfferEnd(const Common::BVEventPtr& e);
    void onSpinStart(const Common::BVEventPtr& e);
    void onPlayReelSpin(const Common::BVEventPtr& e);
    void onSpinResult(const Common::BVEventPtr& e);
    void onStopping(const Common::BVEventPtr&) {}
    void onReelStop(const Common::BVEventPtr& e);
    void onSpinStop(const Common::BVEventPtr& e);
    void onAnimPassive(const Common::BVEventPtr& e);
    void onBonusStart(const Common::BVEventPtr& e);
    void onMatch3BonusStart(const Common::BVEventPtr& e);
    void onBonusOrGambleEnd(const Common::BVEventPtr& e);
    // The presentation's views: found and made with the machine, retired with it; the caps
    // follow the line group.
    void presentationCreate();
    void presentationRetire();
    void capsRedraw();
    void toggleBetChanged(size_t index);
    void toggleLiensChanged(size_t index);
    void playStopSound(int32_t reelId);
    void bigwinCreate();
    void freegamesCreate();
    // A paid spin would start the first free round on this handle's longer wait.
    bool isPiratesFirstRound() const;
    void freespinAfter(double seconds);
    void after(const std::string& name, double seconds, std::function<void()> fn);
    void cancel(const std::string& name);
    void sendTurn(const std::string& action, const std::string& coins = "");
    void writeBet();
    void writeLines();
    void writeBalance(int64_t units, bool showZero);
    int64_t balanceHundredths() const;
    std::shared_ptr<BVWSlot> self() const;
    std::weak_ptr<void> owner() const;

    bool m_firstOfferDone = false;
    bool m_paytableShown = false;
};

} // namespace BV::Slot::Slots
