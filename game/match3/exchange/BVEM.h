/*
 * Gives the event names of the match-3 tables as compile-time text, so that sender and listener
 * use one spelling. The constants are plain character pointers: comparing two with == compares
 * addresses, so compare them as strings. Being inline, they can be included in many source files
 * without duplicate definitions. The model's events are also spelled out in BVMMatch3Profile.cpp,
 * and both places must agree.
 */
#pragma once
// BVEM: the bus events of the match-3 tables, shared by the controller, the window, the engine's
// views and the side views. Every name is a path; a few values differ from their constant's name
// and two live under "/event/match3/": peers and views already listen to these exact texts.

namespace BV::Game::Match3::BVEM {

inline constexpr const char* eWindowCreate = "/event/m3/script/eWindowCreate";
inline constexpr const char* eScriptMessage = "/event/m3/script/message";
inline constexpr const char* eScriptInit = "/event/m3/script/init";
// The last part has no leading "e" here, unlike the constant's name.
inline constexpr const char* eMoneyLessBet = "/event/m3/moneyLessBet";
inline constexpr const char* eScriptReplace = "/event/m3/script/replace";
inline constexpr const char* eFirstTurnOfferStart = "/event/m3/first/turnOffer/start";
inline constexpr const char* eScriptStartEnd = "/event/m3/script/start/end";
inline constexpr const char* eScriptBetAdd = "/event/m3/script/bet/add";
inline constexpr const char* eScriptRoundEnd = "/event/m3/script/round/end";
inline constexpr const char* eServerFinishEnd = "/event/m3/server/finish/end";
inline constexpr const char* eServerTurnOffer = "/event/m3/server/turn/offer";
inline constexpr const char* eBalancePlus = "/event/m3/eBalancePlus";
// The text ends in "eBalanceMinus", so a search for the constant's name will not find the places
// that use the text.
inline constexpr const char* eBalanceNoAnim = "/event/m3/eBalanceMinus";
inline constexpr const char* eGameStartSend = "/event/m3/eGameStartSend";
inline constexpr const char* eGameBetAddSend = "/event/m3/eGameBetAddSend";
inline constexpr const char* eGameDoubleSend = "/event/m3/eGameDoubleSend";
// The text lacks the "Send" of the name; eGameFinishServerSend is a separate event with its own
// text.
inline constexpr const char* eGameFinishSend = "/event/m3/eGameFinish";
inline constexpr const char* eGameRoundSend = "/event/m3/eGameRoundSend";
inline constexpr const char* eGameFinishServerSend = "/event/m3/eGameFinishServerSend";
inline constexpr const char* eGameExit = "/event/m3/eGameExit";
inline constexpr const char* eGameExitDelay = "/event/m3/eGameExitDelay";
// The same text that BVMMatch3Profile::script() sets as fillBoard. The server() profile uses
// another path, so a listener on this constant does not hear its board fill.
inline constexpr const char* eModelFillBoard = "/event/m3/model/fill/board";
inline constexpr const char* eInitWindowEnd = "/event/m3/window/init/end";
inline constexpr const char* eBoosterAdd = "/event/match3/booster/add";
// Equals the stepPlus text that both profiles share, so one listener serves either of them.
inline constexpr const char* eStepPlus = "/event/match3/step/plus";
// Equals what profileOf() builds from the prefix "/event/m3" and "/eModelSwap". The cascade,
// turn-end and instead-steps names below match in the same way; under the "/event/match3" prefix
// they differ.
inline constexpr const char* eModelSwap = "/event/m3/eModelSwap";
inline constexpr const char* eModelCascadeResultFirst = "/event/m3/eModelCascadeResultFirst";
inline constexpr const char* eSwapEnd = "/event/m3/eSwapEnd";
// This text is the beginning of eModelCascadeResultFirst, so names must be compared whole; a
// prefix test would take the first cascade for a later one.
inline constexpr const char* eModelCascadeResult = "/event/m3/eModelCascadeResult";
// Of the two profiles script() alone names this event and eModelTotalClear.
inline constexpr const char* eModelDoubleResult = "/event/m3/eModelDoubleResult";
inline constexpr const char* eModelTotalClear = "/event/m3/eModelTotalClear";
inline constexpr const char* eModelTurnEnd = "/event/m3/eModelTurnEnd";
inline constexpr const char* eModelInsteadStepsResult = "/event/m3/eModelInsteadStepsResult";
inline constexpr const char* eAnimInsteadStepsBomb = "/event/m3/eAnimInsteadStepsBomb";
inline constexpr const char* eAnimInsteadStepsBombEnd = "/event/m3/eAnimInsteadStepsBombEnd";
inline constexpr const char* eAnimCascadeStart = "/event/m3/eAnimCascadeStart";
inline constexpr const char* eAnimCombStart = "/event/m3/eAnimCombStart";
inline constexpr const char* eAnimCombScoreEnd = "/event/m3/eAnimCombScoreEnd";
inline constexpr const char* eAnimOneCellEnd = "/event/m3/eAnimOneCellEnd";
inline constexpr const char* eAnimLineEnd = "/event/m3/eAnimLineEnd";
inline constexpr const char* eAnimExplosionEnd = "/event/m3/eAnimExplosionEnd";
inline constexpr const char* eAnimLightningEnd = "/event/m3/eAnimLightningEnd";
inline constexpr const char* eAnimCascadeFallEnd = "/event/m3/eAnimCascadeFallEnd";
inline constexpr const char* eAnimChestScore = "/event/m3/eAnimChestScore";
inline constexpr const char* eAnimChestTitle = "/event/m3/eAnimChestTitle";
inline constexpr const char* eAnimChestEnd = "/event/m3/eAnimChestEnd";
inline constexpr const char* eAnimTurnEnd = "/event/m3/eAnimTurnEnd";
inline constexpr const char* eAnimTotalClear = "/event/m3/eAnimTotalClear";
inline constexpr const char* eAnimDoubleResultStart = "/event/m3/eAnimDoubleResultStart";
inline constexpr const char* eAnimProgressMulti = "/event/m3/eAnimProgressMulti";
inline constexpr const char* eAnimProgressMultiEnd = "/event/m3/eAnimProgressMultiEnd";
inline constexpr const char* eAnimGamewin = "/event/m3/eAnimGamewin";
// The text says "eAnimDoublewinEnd", so it cannot be derived by adding "End" to eAnimGamewin.
inline constexpr const char* eAnimGamewinEnd = "/event/m3/eAnimDoublewinEnd";
inline constexpr const char* eTitleShowEnd = "/event/m3/eTitleShowEnd";
// Ends in "End" with a capital E, while eScriptStartEnd ends in "end"; the two are different
// events.
inline constexpr const char* eStartEnd = "/event/m3/start/End";

} // namespace BV::Game::Match3::BVEM
