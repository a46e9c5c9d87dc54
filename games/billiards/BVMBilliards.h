#pragma once
// BVMBilliards: the model of a pool or snooker table: its seats, the break the "max" label shows
// and the table's parameters, made current for this client when the model is created.

#include "game/framework/BVMGame.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Billiards {

class BVMBilliardsParam;
class BVMBilliardsPlace;

class BVMBilliards : public BVMGame {
public:
    BVMBilliards() : BVMGame("BVMBilliards") {}

    std::string handle() const;
    BVMBilliardsPlace* seatAt(int32_t i) const;

    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    bool onCreate() override;
    void onDestroy() override;
    void onClear() override;
    void onRoundBegin(bool begin) override;
    void onGameEnd(const BVMGameResultPtr& result) override;

    int32_t m_maxBreak = 147;
    std::shared_ptr<BVMBilliardsParam> m_param;
};

} // namespace BV::Game::Billiards
