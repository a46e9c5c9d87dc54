#pragma once
// BVVGameVote and its six kinds: the questions a table asks with a 10 s countdown (begin a game,
// begin a round, offer a draw, answer a draw, exit, surrender). Each answer first hides the
// question, then acts through the table view; an unanswered question resolves itself at its
// time-out as its kind says.

#include "game/views/BVVGameModal.h"

#include <string>

namespace BV::Game {

class BVVGameVote : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVGameVote";
    explicit BVVGameVote(const char* className = ClassName) : BVVGameModal(className) {}

    void onAwake() override;
    void onStart() override;
    void onTimer() override { onButtonCancel(); }
    using BVVGameModal::onTimer;
    // A question is answered by its buttons: the back key does nothing unless the kind says.
    void onHardBackButtonPress() override {}
    bool answersBack() const override { return false; }

    virtual void onCloseTouch() {}
    virtual void onButtonOk() {}
    virtual void onButtonCancel() {}
    void onButtonOkTouch() { onButtonOk(); }
    void onButtonCancelTouch() { onButtonCancel(); }

    void setButtonOkCaption(const std::string& text);
    void setButtonCancelCaption(const std::string& text);
    void setHeaderCaption(const std::string& text);
    void setTitleCaption(const std::string& text);
    void setTimerCaption(const std::string& text);

    std::shared_ptr<Platform::BVLabel> buttonOkLabel, buttonCancelLabel, headerLabel, titleLabel;
    std::string m_buttonOkCaption, m_buttonCancelCaption, m_headerCaption, m_titleCaption, m_timerCaption;

protected:
    // The keys of a kind: its cancel caption, its title and its header.
    struct Keys {
        const char* cancel;
        const char* title;
        const char* header;
    };
    virtual Keys keys() const { return {"game.game_cancel", "", ""}; }
};

// Settings grid lines (caption, value) of the begin question.
class BVVGameVoteGrid {
public:
    virtual ~BVVGameVoteGrid() = default;
    virtual void addField(const std::string& caption, const std::string& value) = 0;
};

class BVVGameVoteBegin : public BVVGameVote {
public:
    static constexpr const char* ClassName = "BVVGameVoteBegin";
    BVVGameVoteBegin() : BVVGameVote(ClassName) {}
    void onStart() override;
    void onButtonOk() override;
    void onButtonCancel() override;
    std::shared_ptr<BVVGameVoteGrid> m_grid;

protected:
    Keys keys() const override
    {
        return {"game.game_exit", "game.game_voting_start", "game.game_voting_start_header"};
    }
};

class BVVGameVoteRound : public BVVGameVote {
public:
    static constexpr const char* ClassName = "BVVGameVoteRound";
    BVVGameVoteRound() : BVVGameVote(ClassName) {}
    void onButtonOk() override;
    void onButtonCancel() override;
    // The next round is accepted when the question runs out.
    void onTimer() override { onButtonOk(); }
    using BVVGameVote::onTimer;

protected:
    Keys keys() const override
    {
        return {"game.game_exit", "game.game_round_voting_start", "game.game_voting_start_header"};
    }
};

class BVVGameVoteDraw : public BVVGameVote {
public:
    static constexpr const char* ClassName = "BVVGameVoteDraw";
    BVVGameVoteDraw() : BVVGameVote(ClassName) {}
    void onButtonOk() override;
    void onButtonCancel() override { hideModal(); }
    void onHardBackButtonPress() override { hideModal(); }
    bool answersBack() const override { return true; }

protected:
    Keys keys() const override
    {
        return {"game.game_cancel", "game.game_voting_draw_offer", "game.game_voting_draw_offer_header"};
    }
};

class BVVGameVoteDrawAccept : public BVVGameVote {
public:
    static constexpr const char* ClassName = "BVVGameVoteDrawAccept";
    BVVGameVoteDrawAccept() : BVVGameVote(ClassName) {}
    void onButtonOk() override;
    void onButtonCancel() override;

protected:
    Keys keys() const override
    {
        return {"game.game_cancel", "game.game_voting_draw_accept", "game.game_voting_draw_accept_header"};
    }
};

class BVVGameVoteExit : public BVVGameVote {
public:
    static constexpr const char* ClassName = "BVVGameVoteExit";
    BVVGameVoteExit() : BVVGameVote(ClassName) {}
    void onButtonOk() override;
    void onButtonCancel() override;
    void onHardBackButtonPress() override { onButtonCancel(); }
    bool answersBack() const override { return true; }

protected:
    Keys keys() const override { return {"game.game_cancel", "game.game_voting_exit", "game.game_voting_exit_header"}; }
};

class BVVGameVoteSurrender : public BVVGameVote {
public:
    static constexpr const char* ClassName = "BVVGameVoteSurrender";
    BVVGameVoteSurrender() : BVVGameVote(ClassName) {}
    void onButtonOk() override;
    void onButtonCancel() override { hideModal(); }
    void onHardBackButtonPress() override { hideModal(); }
    bool answersBack() const override { return true; }

protected:
    Keys keys() const override
    {
        return {"game.game_cancel", "game.game_voting_surrender", "game.game_voting_surrender_header"};
    }
};

} // namespace BV::Game
