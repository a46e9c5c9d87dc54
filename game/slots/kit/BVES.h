#pragma once
// BVES: the names of the slot machines' bus events (each delivered synchronously to the
// listeners of exactly that text) and the machines' development log. The log writes only in a
// build with the developer tools, through the client's log (which redacts secrets); its lines
// of the session are kept per client. It never touches the clipboard.

#include <cstdint>
#include <string>

namespace BV::Game::Slots {

class BVES {
public:
    // ---- Spin cycle
    static constexpr const char* eScriptInitEnd = "/event/slot/script/init/end";
    static constexpr const char* eSpinStart = "/event/slot/spin/Start";
    static constexpr const char* eSpin = "/event/slot/spin/";
    static constexpr const char* ePlayReelSpin = "/event/slot/play/reel/spin";
    static constexpr const char* eSpinResult = "/event/slot/spin/rResult";
    static constexpr const char* eSpinResultWait = "/event/slot/spin/result/wait";
    static constexpr const char* eStopping = "/event/slot/stopping";
    static constexpr const char* eReelStop = "/event/slot/reel/stop";
    static constexpr const char* eReelSpeedIncrease = "/event/slot/reel/speed/increase";
    static constexpr const char* eSpinStopWin = "/event/slot/spin/Stop/win";
    static constexpr const char* eSpinStopLose = "/event/slot/spin/Stop/lose";
    static constexpr const char* eSpinStop = "/event/slot/spin/Stop";
    static constexpr const char* eSpinBetMinus = "/event/slot/spin/bet/minus";
    static constexpr const char* eSpinWinPlus = "/event/slot/spin/win/plus";
    static constexpr const char* eTurnMakeAfterBonusOrGamble = "/event/slot/turn_make/after/bonus/game";
    static constexpr const char* eShowTextInfo = "/event/slot/show/text/info";

    // ---- Win presentation and reels
    static constexpr const char* eAnimStart = "/event/slot/anim/start";
    static constexpr const char* eAnimStartBubble = "/event/slot/anim/start";
    static constexpr const char* eAnimStop = "/event/slot/anim/stop";
    static constexpr const char* eAnimActive = "/event/slot/anim/active";
    static constexpr const char* eAnimPassive = "/event/slot/anim/passive";
    static constexpr const char* eAnimBigwin = "/event/slot/anim/bigwin";
    static constexpr const char* eAnimBigwinEnd = "/event/slot/anim/bigwin/end";
    static constexpr const char* eShowExpanding = "/event/slot/anim/expanding";
    static constexpr const char* eShowShadow = "/event/slot/anim/shadow";
    static constexpr const char* ePopupFreespinResult = "/event/slot/popup/feature/win";
    static constexpr const char* eBoosterAddAnim = "/event/slot/booster/add/anim";
    static constexpr const char* eFreezeEnd = "/event/slot/bonus/freeze/end";
    static constexpr const char* eFreezeOther = "/event/slot/bonus/freeze/other";

    // ---- Bets, lines, balance and pay table
    static constexpr const char* eBetChange = "/event/slot/bet/Change";
    static constexpr const char* eBetSetFromServer = "/event/slot/bet/set/server";
    static constexpr const char* eLinesChange = "/event/slot/eLinesChange";
    static constexpr const char* eBalanceLessBet = "/event/slot/balance/less/bet";
    static constexpr const char* eNotMoneyRoridu = "/event/slot/not_money/roridu/";
    static constexpr const char* eNotEnoughForBankRoridu = "/event/slot/not_enough_for_bank/roridu/";
    static constexpr const char* eBalanceFromServerShow = "/event/balance/server/show";
    static constexpr const char* eBalanceMinusBet = "/event/balance/minus/bet";
    static constexpr const char* ePayTableShow = "/event/slot/paytable/show";
    static constexpr const char* ePayTableHide = "/event/slot/paytable/hide";

    // ---- Bonus and gamble games
    static constexpr const char* eBonusStart = "/event/slot/bonus/start";
    static constexpr const char* eBonusOrGambleInit = "/event/slot/bonus/gamble/init";
    static constexpr const char* eBonusDataUpdate = "/event/slot/bonus/data/update";
    static constexpr const char* eBonusContinue = "/event/slot/bonus/continue";
    static constexpr const char* eBonusReplace = "/event/slot/bonus/replace";
    static constexpr const char* eGambleReplace = "/event/slot/gamble/replace";
    static constexpr const char* eBonusEnd = "/event/slot/bonus/end";
    static constexpr const char* eBonusToSpin = "/event/slot/bonus/spin";
    static constexpr const char* eGambleStart = "/event/slot/gamble/start";
    static constexpr const char* eGambleEnd = "/event/slot/gamble/end";
    static constexpr const char* eBonusAccumShow = "/event/slot/bonus/accum/show";
    static constexpr const char* eBonusAccumUpdate = "/event/slot/bonus/accum/update";
    static constexpr const char* eMatch3BonusStart = "/event/slot/match3/bonus/start";
    static constexpr const char* eModelTriplet = "/event/slot/model/triplet";
    static constexpr const char* eTripletsCalcCount = "/event/slot/triplets/calc/count";

    // ---- Free spins, jackpots, levels, machine features
    static constexpr const char* eFreespinFirst = "/event/slot/freespin/first";
    static constexpr const char* eJackpotLiteChange = "/event/slot/jackpot/lite/change";
    static constexpr const char* eJackpotMegaChange = "/event/slot/jackpot/mega/change";
    static constexpr const char* eJackpotChangeStop = "/event/slot/jackpot/change/stop";
    static constexpr const char* eJackpotChangeContinue = "/event/slot/jackpot/change/continue";
    static constexpr const char* eLevelSet = "/event/slot/level/set";
    static constexpr const char* eLevelAnim = "/event/slot/level/anim";
    static constexpr const char* eLevelResult = "/event/slot/level/result";
    static constexpr const char* eBowlerBubblesBigStart = "/event/slot/bowler/buubles/big/start";
    static constexpr const char* eGreenGlowStart = "/event/slot/green/glow/start";
    static constexpr const char* eRedGlowStart = "/event/slot/red/glow/start";

    // ---- Sent only by the other family's machines and their match-3 bonus
    static constexpr const char* eMatch3InitEnd = "/event/match3/match3/init";
    static constexpr const char* eFreespinResult = "/event/slot/freespin/result";
    static constexpr const char* eFreeze = "/event/slot/bonus/freeze";
    static constexpr const char* eMatch3BonusResult = "/event/slot/match3/bonus/result";
    static constexpr const char* eMatch3GambleResult = "/event/slot/match3/gamble/result";

    // ---- Kept for the other family
    static constexpr const char* eBetLineChange = "/event/slot/bet/line/Change";
    static constexpr const char* eBonusReplaceAttempt = "/event/slot/bonus/replace/attempt";
    static constexpr const char* eBonusTurnMake = "/event/slot/bonus/turn/make";
    static constexpr const char* eBonusTurnOffer = "/event/slot/bonus/turn/offer";
    static constexpr const char* eBonusTurnSend = "/event/slot/bonus/turn/send";
    static constexpr const char* eGambleDiceVariant = "/event/slot/gamble/dice/variant";
    static constexpr const char* eModelInitEnd = "/event/slot/model/init/end";
    static constexpr const char* ePopupBonusResult = "/event/slot/popup/bonus/win";
    static constexpr const char* eStoppingDelay = "/event/slot/stopping/delay";
    static constexpr const char* eTurnOfferEnd = "/event/slot/turn/offer/end";

    // The session's balance event (the balance view listens to it).
    static constexpr const char* eSessionBalanceUpdate = "/event/session/balance/update";

    // ---- Development log (no effect without the developer tools)
    // `copyInBuffer` is accepted for the callers' sake: the log never copies to the clipboard.
    static void Log(const std::string& text, bool copyInBuffer = false);
    static void LogWarning(const std::string& text);
    static void LogTest();
    // The lines written in this client so far, and how many Log lines.
    static std::string log();
    static int32_t count();
    // Whether this build writes the log at all.
    static bool enabled();
};

} // namespace BV::Game::Slots
