#pragma once
// BalanceManager: a label of the user's balance of game money that templates carry; it polls
// the session every half second for as long as it lives. The label that started last is the
// instance of its client (a slot of the client's runtime, not a process-wide static).

#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Platform {
class BVLabel;
}

class BalanceManager : public BV::Views::BVVObject {
public:
    BalanceManager() : BVVObject("BalanceManager") {}

    static BalanceManager* getInstance();
    void updataBalance();

    void onStart() override;
    void sceneDestroy() override;

    int64_t balance = 0;
    std::shared_ptr<BV::Platform::BVLabel> balanceText;
    // Every digit and the hundredths, where a person checks a win or a purchase; else the
    // screens' money form, which drops the hundredths from 10,000 up.
    bool whole = false;

private:
    void onTick(const BV::Common::BVEventPtr&);
    static int64_t sessionBalance();
    std::string text() const;
};
