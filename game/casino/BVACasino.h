#pragma once
// BVACasinoTable: what the casino table controllers (roulette, blackjack) do alike on the
// casino base: the views' "turn/send" records go to the adapter, a record-less one is logged
// under the game's word. BVACasino<Model, Convention, Context> adds the game's own kinds:
// onCreate makes the model and takes the view, the table options and the context come in the
// game's kinds, and a state change goes to the model.
//
// The template's hooks are defined in BVACasinoImpl.h, which only the game's controller source
// includes, with one explicit instantiation for its game; so this header needs the game's
// classes only declared. Main thread only; the bus subscription ends with the controller.

#include "game/framework/BVGameCentralizedCasino.h"
#include "game/framework/BVGameTypes.h"

#include "core/BVEvent.h"

#include <memory>

namespace BV::Game::Casino {

class BVACasinoTable : public BVGameCentralizedCasino {
public:
    // `word` names the game in the log; `turnSend` is the event the views send a turn record on.
    BVACasinoTable(const char* className, const char* word, const char* turnSend)
        : BVGameCentralizedCasino(className), m_word(word), m_turnSend(turnSend)
    {
    }

    bool onCreate() override;
    void onDestroy() override;

    void onTurnSend(const Common::BVEventPtr& event);

protected:
    // The record an event carries, or none.
    static BVDataPtr recordOf(const Common::BVEventPtr& event);
    // Logs "<word> <what>".
    void logFor(const std::string& what) const;

private:
    const char* m_word;
    const char* m_turnSend;
};

template <class Model, class Convention, class Context>
class BVACasino : public BVACasinoTable {
public:
    using BVACasinoTable::BVACasinoTable;

    // The model in the game's own kind, or none before onCreate and after onDestroy.
    std::shared_ptr<Model> model() const;

    bool onCreate() override;
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data) override;
    using BVACasinoTable::onTurnMake;
};

} // namespace BV::Game::Casino
