#pragma once
// The windows of a Preference table, each over the shared game modal with the own seat model as
// its data (the score sheet reads the table view): BVVPrefBid (the bid grid, one class for the
// bid template and the contract template, told apart by the exit-without-three button),
// BVVPrefVote (a question with up to three answers), BVVPrefSelfGameRequest (the claim of the
// remaining tricks) and BVVPrefPulya (the score sheet). Buttons answer through the own seat,
// which checks the deal again. Main thread only.

#include "game/views/BVVGameModal.h"
#include "games/preference/views/BVVPrefRules.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <array>
#include <cstdint>
#include <memory>

namespace BV::Game::Pref {
class BVMPrefPlaceMy;
class BVVPref;
}

namespace BV::Game::Pref::Modal {

using Platform::BVButton;
using Platform::BVLabel;

class BVVPrefBid : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVPrefBid";
    static constexpr const char* templateBid = "BVVPrefBidBid";
    static constexpr const char* templateOrder = "BVVPrefBidOrder";
    BVVPrefBid() : BVVGameModal(ClassName) {}

    void updateWindowDataWithMinBidWithMisere(int32_t minBid, int32_t misere);
    void updateWindowDataWithMinOrder(int32_t minOrder);
    void updateBidTextAndImageForBid(int32_t bid);
    void updateButtonsStatus();
    void onRangUpTouch() { onStep(Rules::Arrow::RangUp); }
    void onRangDownTouch() { onStep(Rules::Arrow::RangDown); }
    void onSuitUpTouch() { onStep(Rules::Arrow::SuitUp); }
    void onSuitDownTouch() { onStep(Rules::Arrow::SuitDown); }
    void onBidTouch();
    void onPassTouch();
    void onMisereTouch();
    void onMisereNoPrikupTouch();
    void onExitWithout3Touch();
    void onTimer() override;
    using BVVGameModal::onTimer;

    std::shared_ptr<BVLabel> m_title, m_buttonMisereLabel, m_buttonMisereNoPrikupLabel, m_bidRang, m_bidSuitLabel,
        m_bidSuit, m_buttonBidLabel, m_buttonPassLabel, m_buttonExitWithout3Label;
    std::shared_ptr<BVButton> m_buttonMisere, m_buttonMisereNoPrikup, m_buttonRangUp, m_buttonRangDown, m_buttonSuitUp,
        m_buttonSuitDown, m_buttonBid, m_buttonPass, m_buttonExitWithout3;
    int32_t m_bidValue = 0;
    int32_t m_minBid = 0;
    int32_t m_misere = 0;

private:
    BVMPrefPlaceMy* seat() const;
    void onStep(Rules::Arrow arrow);
    void updateBidButton();
};

class BVVPrefVote : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVPrefVote";
    enum BVPrefVoteType : int32_t {
        BVPrefVoteTypeNone = 0,
        BVPrefVoteTypeMisereSelect = 1,
        BVPrefVoteTypeWhistOrPass = 2,
        BVPrefVoteTypeOpenOrClose = 3,
        BVPrefVoteTypeSelfGame = 4,
        BVPrefVoteTypeReturnSnos = 5,
    };
    BVVPrefVote() : BVVGameModal(ClassName) {}
    // A template of one to three answer buttons.
    static std::string templateName(int32_t buttons);

    void updateWindowDataWithMisereSelectVariants();
    void updateWindowDataWithWhistOrPassVariants(size_t answers);
    void updateWindowDataWithOpenOrCloseVariants();
    void updateWindowDataWithSelfGameFromPlaceWithVariant(const std::string& nick, int32_t variant);
    void updateWindowDataWithReturnSnosVariants();
    void updateWindowDataWaitWithSelfGameVariant(int32_t variant);
    void onButton1Touch() { onButton(1); }
    void onButton2Touch() { onButton(2); }
    void onButton3Touch() { onButton(3); }

    std::shared_ptr<BVLabel> m_title, m_message, m_button1Label, m_button2Label, m_button3Label;
    std::shared_ptr<BVButton> m_button1, m_button2, m_button3;
    int32_t m_voteType = BVPrefVoteTypeNone;

private:
    void fill(int32_t type, const char* title, const std::string& message, const char* b1, const char* b2,
              const char* b3);
    void onButton(int32_t button);
};

class BVVPrefSelfGameRequest : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVPrefSelfGameRequest";
    BVVPrefSelfGameRequest() : BVVGameModal(ClassName) {}
    void updateWindowDataWithSelfGameVariants();
    bool isPossibleUpSelfGame() const;
    bool isPossibleDownSelfGame() const { return m_selfGameValueIndex > 0; }
    void onUpTouch();
    void onDownTouch();
    void onOkTouch();
    void onSelfGameTouch();
    void onCancelTouch() { hideModal(); }

    std::shared_ptr<BVLabel> m_title, m_buttonSelfGameLabel, m_vzyatkaLabel, m_vzyatka, m_buttonUpLabel,
        m_buttonDownLabel, m_buttonOkLabel, m_buttonCancelLabel;
    std::shared_ptr<BVButton> m_buttonSelfGame, m_buttonUp, m_buttonDown, m_buttonOk, m_buttonCancel;
    int32_t m_selfGameValueIndex = 0;

private:
    BVMPrefPlaceMy* seat() const;
    int32_t entry() const;
    void showEntry();
};

// The score sheet: three sections (bottom, upper left, upper right) of pool, mountain and
// whists, each seat's game score and the pool length. It follows the seats only when told.
class BVVPrefPulya : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVPrefPulya";
    static constexpr float kHighlight[4] = {0.17f, 0.70f, 0.80f, 1.0f};
    BVVPrefPulya() : BVVGameModal(ClassName) {}
    void onAwake() override;
    void firstUpdatePulya();
    void updatePulya();
    void onButtonCloseTouch();

    std::shared_ptr<BVLabel> m_pulyaDlina, m_scoreD, m_scoreL, m_scoreR, m_buttonCloseLabel;
    std::shared_ptr<BVButton> m_buttonClose;
    // The sections' fields [section][line][column].
    std::array<std::array<std::array<std::shared_ptr<BVLabel>, 4>, 3>, 3> m_cells;
    // The pool length's caption, each section's player and its columns' headings.
    std::shared_ptr<BVLabel> m_pulyaDlinaCaption;
    std::array<std::shared_ptr<BVLabel>, 3> m_names;
    std::array<std::array<std::shared_ptr<BVLabel>, 4>, 3> m_headings;
    Platform::BVColor m_color{1.0f, 1.0f, 1.0f, 1.0f};
    std::weak_ptr<BVVPref> m_table;

private:
    BVVPref* table() const;
    void show(const std::array<Rules::Section, 3>& sections);
};

struct BVVPrefModalTemplates {
    static void registerAll();
    static Platform::BVTemplatePtr bid();
    static Platform::BVTemplatePtr order();
    static Platform::BVTemplatePtr vote(int32_t buttons);
    static Platform::BVTemplatePtr selfGameRequest();
    static Platform::BVTemplatePtr pulya();
    static Platform::BVTemplatePtr pulyaButton();
};

} // namespace BV::Game::Pref::Modal
