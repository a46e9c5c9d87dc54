#pragma once
// BVVGamePlace: the view of one seat: the seated user's badge, the glow of whose turn it is and
// how the seat voted, the turn and game clocks, the scores and, on an empty seat, a join button
// for a watcher who may sit down. The seat model drives it through IBVVGamePlace; the table view
// builds it from a seat template, places it and tells it about spectator mode. One 500 ms
// schedule of its own refreshes the clocks (and, on my seat, the time-out warning); destroy()
// ends it. BVVGamePlaceMy is my own seat with its five action buttons. Main thread only.

#include "game/framework/IBVVGamePlace.h"
#include "game/views/BVVGameObject.h"
#include "game/views/BVVGamePlaceParts.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVTemplate.h"

#include <memory>
#include <string>

namespace BV::Game {

class BVVGame;

// Marks my own seat's view.
class IBVVGamePlaceMy {
public:
    virtual ~IBVVGamePlaceMy() = default;
};

class BVVGamePlace : public BVVGameObject, public IBVVGamePlace {
public:
    static constexpr int64_t refreshMs = 500;
    explicit BVVGamePlace(const char* className = "BVVGamePlace") : BVVGameObject(className) {}

    // Instantiates a seat template under the table view's node and returns its seat view.
    static std::shared_ptr<BVVGamePlace> place(const Platform::BVTemplatePtr& tmpl, const Platform::BVNodePtr& game,
                                               const std::string& key);

    // ---- View life cycle
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    void clear() override { onClear(); }

    // ---- IBVVGamePlace
    BVMGamePlacePtr model() const override { return m_model.lock(); }
    void setModel(const BVMGamePlacePtr& place) override { onSetModel(place); }
    void update() override;
    void setScoreGame(int32_t score) override;
    void setScoreRound(int32_t score) override;
    void create() override { BVVObject::create(); }
    void destroy() override;
    void enterAsCreator() override { onEnterAsCreator(); }
    void leaveAsCreator() override { onLeaveAsCreator(); }
    void enterAsWaiter() override { onEnterAsWaiter(); }
    void leaveAsWaiter() override { onLeaveAsWaiter(); }
    void enterAsPlayer() override { onEnterAsPlayer(); }
    void leaveAsPlayer() override { onLeaveAsPlayer(); }
    void enterAsWatcher() override { onEnterAsWatcher(); }
    void leaveAsWatcher() override { onLeaveAsWatcher(); }
    void playerEnter() override;
    void playerLeaveBefore() override;
    void playerLeave() override;
    void gameBeginOffer() override;
    void gameBeginVote(bool vote) override;
    void gameBegin(bool begin) override;
    void gameEnd() override;
    void roundBeginOffer() override;
    void roundBeginVote(bool vote) override;
    void roundBegin(bool begin) override;
    void roundEnd() override;
    void surrenderOffer() override { onSurrenderOffer(); }
    void surrenderVote(bool vote) override { onSurrenderVote(vote); }
    void surrender(bool s) override { onSurrender(s); }
    void drawOffer() override { onDrawOffer(); }
    void drawVote(bool vote) override { onDrawVote(vote); }
    void draw(bool d) override { onDraw(d); }
    void turnOffer() override { onTurnOffer(); }
    void turnOffer(const BVMGamePlacePtr& place) override { onTurnOffer(place); }
    void turnOffers(const BVMGamePlaces& places) override { onTurnOffers(places); }
    void turnMake(bool make) override { onTurnMake(make); }
    void turnMake(bool make, const BVMGamePlacePtr& place) override { onTurnMake(make, place); }
    void receive(const BVDataPtr& data) override { onReceive(data); }
    void turnTimeIsUpForPlace() override { onTurnTimeIsUpForPlace(); }
    void gameTimeIsUpForPlace() override { onGameTimeIsUpForPlace(); }
    void votingStarted(const std::string& s) override { onVotingStarted(s); }
    void votingAccept(const std::string& s) override { onVotingAccept(s); }
    void votingSuccessful(const std::string& s) override { onVotingSuccessful(s); }
    void votingFailed(const std::string& s) override { onVotingFailed(s); }
    void loadRecoverData(const BVDataPtr& data, bool immediate) override { onLoadRecoverData(data, immediate); }

    // ---- Hooks, empty here
    virtual void onSetModel(const BVMGamePlacePtr& model);
    virtual void onDestroy() {}
    virtual void onClear() {}
    virtual void onEnterAsCreator() {}
    virtual void onLeaveAsCreator() {}
    virtual void onEnterAsWaiter() {}
    virtual void onLeaveAsWaiter() {}
    virtual void onEnterAsPlayer() {}
    virtual void onLeaveAsPlayer() {}
    virtual void onEnterAsWatcher() {}
    virtual void onLeaveAsWatcher() {}
    virtual void onPlayerEnter() {}
    virtual void onPlayerLeave() {}
    virtual void onUserUpdate() {}
    virtual void onGameBeginOffer() {}
    virtual void onGameBeginVote(bool vote) {}
    virtual void onGameBegin(bool begin) {}
    virtual void onGameEnd() {}
    virtual void onRoundBeginOffer() {}
    virtual void onRoundBeginVote(bool vote) {}
    virtual void onRoundBegin(bool begin) {}
    virtual void onRoundEnd() {}
    virtual void onSurrenderOffer() {}
    virtual void onSurrenderVote(bool vote) {}
    virtual void onSurrender(bool surrender) {}
    virtual void onDrawOffer() {}
    virtual void onDrawVote(bool vote) {}
    virtual void onDraw(bool draw) {}
    virtual void onTurnOffer() {}
    virtual void onTurnOffer(const BVMGamePlacePtr& place) {}
    virtual void onTurnOffers(const BVMGamePlaces& places) {}
    virtual void onTurnMake(bool make) {}
    virtual void onTurnMake(bool make, const BVMGamePlacePtr& place) {}
    virtual void setScoreOrder(int32_t score);
    virtual void onReceive(const BVDataPtr& data) {}
    virtual void onTurnTimeIsUpForPlace() {}
    virtual void onGameTimeIsUpForPlace() {}
    virtual void onVotingStarted(const std::string& subject) {}
    virtual void onVotingAccept(const std::string& subject) {}
    virtual void onVotingSuccessful(const std::string& subject) {}
    virtual void onVotingFailed(const std::string& subject) {}
    virtual void onLoadRecoverData(const BVDataPtr& data, bool immediate) {}

    // ---- Further operations
    void updateUserModel();
    bool isMyPlace() const;
    bool isSelf() const { return isMyPlace(); }
    // Asks the table view to seat me here (the seat's position + 1).
    void join();
    void onUserEventUpdate(const Common::BVEventPtr& e);
    void onTimer(const Common::BVEventPtr& e);
    // The glow and opacity for a state and light.
    void setState(int32_t state, int32_t light);
    float opacity() const;

    // ---- Template parts
    Platform::BVTemplatePtr placeBaseTemplate, placeTimerGameTemplate, placeTimerTurnTemplate,
        placeTimerSingleTemplate, placeShineTemplate, placeScoreTemplate;
    Platform::BVNodePtr placeBasePlace, placeTimerGamePlace, placeTimerTurnPlace, placeTimerSinglePlace,
        placeShinePlace, placeScorePlace;
    std::shared_ptr<Platform::BVLabel> m_overrideNick;
    std::shared_ptr<Platform::BVCanvasGroup> mainViewCanvasGroup;

    // ---- State
    BVVGame* m_game = nullptr;
    std::weak_ptr<BVMGamePlace> m_model;
    std::string m_align;
    bool spectator = false;
    bool m_nickControlledByPlace = false;
    std::shared_ptr<BVVGamePlaceBase> m_placeBase;
    bool m_isShine = false;
    std::shared_ptr<BVVGamePlaceShine> m_shineRed, m_shineGreen, m_shineBlue, m_shineYellow, m_shineWhite;
    std::shared_ptr<BVVGamePlaceTimer> m_timerTurn, m_timerGame, m_timerSingle;
    std::shared_ptr<BVVGamePlaceScore> m_score;
    std::shared_ptr<Platform::BVLabel> m_scoreGameLabel, m_scoreRoundLabel, m_scoreOrderLabel;
    bool m_running = false;

protected:
    std::shared_ptr<BVVGamePlaceShine> glowOf(int32_t light) const;
    void stopTimeoutSound() const;
    std::string m_userEvent; // the seated user's update event this seat follows
};

class BVVGamePlaceMy : public BVVGamePlace, public IBVVGamePlaceMy {
public:
    BVVGamePlaceMy() : BVVGamePlace("BVVGamePlaceMy") {}

    void onAwake() override;
    void update() override;

    virtual void buttonTitleEmpty(const std::string& title);
    virtual void buttonTitleWhite(const std::string& title);
    virtual void buttonTitleRed(const std::string& title);
    virtual void buttonTitleYellow(const std::string& title);
    virtual void buttonTitleGreen(const std::string& title);
    virtual void onButtonEmptyTouch();
    virtual void onButtonWhiteTouch();
    virtual void onButtonRedTouch();
    virtual void onButtonGreenTouch();
    virtual void onButtonYellowTouch();

    std::shared_ptr<Platform::BVButton> m_buttonEmpty, m_buttonWhite, m_buttonRed, m_buttonYellow, m_buttonGreen;
    std::shared_ptr<Platform::BVImageGraphic> m_buttonBack;
    std::shared_ptr<Platform::BVLabel> m_buttonEmptyLabel, m_buttonWhiteLabel, m_buttonRedLabel, m_buttonYellowLabel,
        m_buttonGreenLabel;
    std::shared_ptr<BVVGamePlaceBaseMy> m_placeBaseMy;
};

} // namespace BV::Game
