/*
 * Holds the text keys under which match-3 events are sent and heard. Sender and listener meet only
 * through the text, so a name changed on one side still compiles but no longer reaches the other.
 * The header includes nothing and can be used without pulling in the model or the engine.
 */
#pragma once
// Event names of the machines' match-3 game that its views and window send and hear besides the
// engine's own.

namespace BV::Slot::Match3 {

struct BVEM {
    static constexpr const char* eInitWindowEnd = "/event/match3/window/init/end";
    // Same text as eBoosterAdd in BVMMatch3Model, which signs its booster handler under it; the
    // two constants have to change together.
    static constexpr const char* eBoosterAdd = "/event/match3/booster/add";
    static constexpr const char* eStepPlus = "/event/match3/step/plus";
    // From here to eAnimDoublewinEnd the last part of the text repeats the constant's own
    // identifier, so renaming one calls for a look at the other.
    static constexpr const char* eModelSwap = "/event/match3/eModelSwap";
    static constexpr const char* eModelCascadeResultFirst = "/event/match3/eModelCascadeResultFirst";
    static constexpr const char* eSwapEnd = "/event/match3/eSwapEnd";
    // This text is also the beginning of eModelCascadeResultFirst, so names have to be compared
    // whole, not by prefix.
    static constexpr const char* eModelCascadeResult = "/event/match3/eModelCascadeResult";
    static constexpr const char* eModelTurnEnd = "/event/match3/eModelTurnEnd";
    static constexpr const char* eModelInsteadStepsResult = "/event/match3/eModelInsteadStepsResult";
    static constexpr const char* eAnimInsteadStepsBomb = "/event/match3/eAnimInsteadStepsBomb";
    static constexpr const char* eAnimInsteadStepsBombEnd = "/event/match3/eAnimInsteadStepsBombEnd";
    static constexpr const char* eAnimCascadeStart = "/event/match3/eAnimCascadeStart";
    static constexpr const char* eAnimCombStart = "/event/match3/eAnimCombStart";
    static constexpr const char* eAnimCombScoreEnd = "/event/match3/eAnimCombScoreEnd";
    static constexpr const char* eAnimOneCellEnd = "/event/match3/eAnimOneCellEnd";
    static constexpr const char* eAnimLineEnd = "/event/match3/eAnimLineEnd";
    static constexpr const char* eAnimExplosionEnd = "/event/match3/eAnimExplosionEnd";
    static constexpr const char* eAnimLightningEnd = "/event/match3/eAnimLightningEnd";
    static constexpr const char* eAnimCascadeFallEnd = "/event/match3/eAnimCascadeFallEnd";
    static constexpr const char* eAnimChestScore = "/event/match3/eAnimChestScore";
    static constexpr const char* eAnimChestTitle = "/event/match3/eAnimChestTitle";
    static constexpr const char* eAnimChestEnd = "/event/match3/eAnimChestEnd";
    static constexpr const char* eAnimTurnEnd = "/event/match3/eAnimTurnEnd";
    static constexpr const char* eAnimProgressMulti = "/event/match3/eAnimProgressMulti";
    static constexpr const char* eAnimProgressMultiEnd = "/event/match3/eAnimProgressMultiEnd";
    static constexpr const char* eAnimDoublewin = "/event/match3/eAnimDoublewin";
    static constexpr const char* eAnimDoublewinEnd = "/event/match3/eAnimDoublewinEnd";
    static constexpr const char* eResult = "/event/match3/result";
    // Same text as eInit in BVMMatch3Model, whose publish sends the model itself as the payload of
    // this event.
    static constexpr const char* eMatch3Init = "/event/match3/match3/init";
};

} // namespace BV::Slot::Match3
