/*
 * Generates most of the sound interface from one table by the X-macro technique: a user passes a
 * macro taking four arguments, and the table expands it once per row. Here each row becomes a pure
 * virtual operation, plus a shorter overload where the row allows it. The players expand the same
 * table into overrides, and the scene setup expands it into clip lists, so the table macro has to
 * stay defined after this header. The two looped sounds are declared by hand because they take a
 * duration and need a stop.
 */
#pragma once
// ISounds: the sound player as every caller reaches it (BVApplication::sounds()): the on/off
// switch and one operation per named sound. The named one-shots are one table, so the
// interface, the silent player and the real player cannot drift apart.

namespace BV::Views {

// The named one-shot sounds: operation, sound family, clip name, and whether the form with
// the delay alone (volume 1) is offered (Y) or not (N).
#define BV_SOUNDS_ONESHOTS(X)                                                                                         \
    X(playAchievement, Lobby, "achievement", Y)                                                                       \
    X(playBalanceMinus, Lobby, "balance_minus", Y)                                                                    \
    X(playBalancePlus, Lobby, "balance_plus", Y)                                                                      \
    X(playEnter, Lobby, "enter", Y)                                                                                   \
    X(playGift, Lobby, "gift", Y)                                                                                     \
    X(playMessage, Lobby, "message", Y)                                                                               \
    X(playMessageTable, Lobby, "message_table", Y)                                                                    \
    X(playToEnemy, Lobby, "to_enemy", Y)                                                                              \
    X(playToFriend, Lobby, "to_friend", Y)                                                                            \
    X(playUncheckEnemy, Lobby, "uncheck_enemy", Y)                                                                    \
    X(playBilliardLoose, Billiards, "billiard_loose", Y)                                                              \
    X(playBilliardKeyKick, Billiards, "billiard_keykick", Y)                                                          \
    X(playBilliardBoardKick, Billiards, "billiard_boardkick", Y)                                                      \
    X(playBilliardBallBallSoft, Billiards, "billiard_ballball_soft", Y)                                               \
    X(playBilliardBallBallSlow, Billiards, "billiard_ballball_slow", Y)                                               \
    X(playBilliardBallBallLob, Billiards, "billiard_ballball_lob", Y)                                                 \
    X(playCardDeal, Card, "card_deal", Y)                                                                             \
    X(playCardPrikup, Card, "card_prikup", Y)                                                                         \
    X(playCardPut, Card, "card_put", Y)                                                                               \
    X(playCardTake, Card, "card_take", Y)                                                                             \
    X(playCardTrick, Card, "card_trick", Y)                                                                           \
    X(playCardMaryazhMy, Card, "maryazh_my", Y)                                                                       \
    X(playCardMaryazhOpponent, Card, "maryazh_opponent", Y)                                                           \
    X(playCardJoker, Card, "joker", Y)                                                                                \
    X(playDominoDobor, Domino, "domino_dobor", Y)                                                                     \
    X(playDominoMove, Domino, "domino_move", Y)                                                                       \
    X(playDominoShuffle, Domino, "domino_shuffle", Y)                                                                 \
    X(playGameOffer, GameBase, "game_offer", Y)                                                                       \
    X(playGameBegin, GameBase, "game_begin", Y)                                                                       \
    X(playGameEnd, GameBase, "game_end", Y)                                                                           \
    X(playPlayerIn, GameBase, "player_in", Y)                                                                         \
    X(playBetter, GameBase, "better", N)                                                                              \
    X(playFigureMove, GameBase, "figure_move", Y)                                                                     \
    X(playPieceMove, GameBase, "piece_move", Y)                                                                       \
    X(playNardiBlotToBar, Nardi, "nardi_blot_to_bar", Y)                                                              \
    X(playNardiDice, Nardi, "nardi_dice", Y)                                                                          \
    X(playNardiGoFirst, Nardi, "nardi_go_first", Y)                                                                   \
    X(playNardiMove, Nardi, "nardi_move", Y)                                                                          \
    X(playPokerBet, Poker, "poker_bet", Y)                                                                            \
    X(playPokerCard, Poker, "poker_card", Y)                                                                          \
    X(playPokerCheck, Poker, "poker_check", Y)                                                                        \
    X(playPokerClearBets, Poker, "poker_clear_bets", Y)                                                               \
    X(playPokerFold, Poker, "poker_fold", Y)                                                                          \
    X(playPokerWinBig, Poker, "poker_win_big", Y)                                                                     \
    X(playPokerWinOther, Poker, "poker_win_other", Y)                                                                 \
    X(playPokerWinSmall, Poker, "poker_win_small", Y)                                                                 \
    X(playYahtzeeCombX2, Yahtzee, "yahtzee_comb_x2", N)                                                               \
    X(playYahtzeeComb, Yahtzee, "yahtzee_comb", N)                                                                    \
    X(playYahtzeeCombNull, Yahtzee, "yahtzee_comb_null", N)

// Adds a non-virtual overload that forwards with volume 1. On the real player playGift(0.5f)
// becomes playGift(0.5f, 1.0f), which reaches the override and plays "gift" from the Lobby storage
// after 500 ms. An override of the two-argument form hides this overload in the derived class,
// which is why the players repeat the name with a using declaration.
#define BV_SOUNDS_DELAY_FORM_Y(op)                                                                                    \
    void op(float delay) { op(delay, 1.0f); }
// Expands to nothing, so callers of such a row must give the volume themselves. It has to exist
// all the same, because the declaring macro pastes the row's letter into a macro name.
#define BV_SOUNDS_DELAY_FORM_N(op)
// The last column picks the helper by token pasting: Y gives BV_SOUNDS_DELAY_FORM_Y(op) and N the
// empty one, so another letter would not compile. Family and clip are unused here and matter only
// to the expansions in the player and the scene setup, where the family must name an enumerator of
// BVVSoundPlayer::Family.
#define BV_SOUNDS_DECLARE(op, family, clip, delayForm)                                                                \
    virtual void op(float delay, float volume) = 0;                                                                   \
    BV_SOUNDS_DELAY_FORM_##delayForm(op)

// Callers hold either player through this type and need no null or switch checks of their own: the
// silent player ignores every call, and the real one drops new sounds while it is off. Delays and
// durations are in seconds.
class ISounds {
public:
    // Virtual so that a player deleted through this interface is destroyed completely.
    virtual ~ISounds() = default;

    // The real player also stores the choice in its data folder for the next creation; the silent
    // one discards it.
    virtual void soundSwitch(bool isOn) = 0;
    // Not a sign that something will be heard, since the silent player answers true even after
    // soundSwitch(false).
    virtual bool isOn() const = 0;

    // A new row makes a pure virtual here and an override in both players in the same build. Its
    // clip also joins the family's storage template, so a further one-shot of an existing family
    // needs only the row.
    BV_SOUNDS_ONESHOTS(BV_SOUNDS_DECLARE)

    // The two looped sounds: the running-out clock (loop source 1) and the rolling dice
    // (loop source 2). A loop already playing is not restarted.
    virtual void playTimeout(float duration, float volume) = 0;
    // Unlike the one-shots' short form, the single argument is how long the loop runs, not a
    // delay. With the real player a duration of zero or less starts nothing.
    void playTimeout(float duration) { playTimeout(duration, 1.0f); }
    // Ends the clock before its duration is over. Calling it when the clock is not on the source
    // does no harm to another loop there.
    virtual void stopTimeout() = 0;
    // Has no volume parameter; the real player's loops run at the volume of their source.
    virtual void playYahtzeeDices(float duration) = 0;
    // Touches only the dice loop, so a running clock goes on.
    virtual void stopYahtzeeDices() = 0;
};

#undef BV_SOUNDS_DECLARE

} // namespace BV::Views
