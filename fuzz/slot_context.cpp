// A finished turn's context over arbitrary text: read as sent (URL-encoded) and as a bare tree,
// it gives a result, a fallback or nothing, never a crash, and nothing is read past a table.
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/slots/script/BVMSlotModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace BV;

namespace {

// A small 5x3 machine: three lines, a wild, a scatter with free rounds and one bonus game.
const char* const kModel = R"(<model>
  <positions>
    <p id="1" coords="6,7,8,9,10"/><p id="2" coords="1,2,3,4,5"/><p id="3" coords="11,12,13,14,15"/>
    <p id="4" coords="1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"/>
  </positions>
  <groups><g id="1" positions="1"/><g id="2" positions="1,2,3"/></groups>
  <drums>
    <d id="1" window="3" symbols="1,2,3,4,5,3,4"/><d id="2" window="3" symbols="2,3,4,5,1,4,3"/>
    <d id="3" window="3" symbols="3,4,5,1,2,5,4"/><d id="4" window="3" symbols="4,5,1,2,3,4,5"/>
    <d id="5" window="3" symbols="5,1,2,3,4,3,5"/>
  </drums>
  <symbols prob="5,5,5,5,5">
    <s id="1" name="wild" replace="3,4,5"/><s id="2" name="scatter"/><s id="3" name="bell"/>
    <s id="4" name="plum"/><s id="5" name="star" jackpot="1"/>
  </symbols>
  <coins><c id="1" price="1" count="1,2,3"/><c id="2" price="5" count="1,2,3"/></coins>
  <combinations>
    <k id="1" pay="20:0" symbols="3:3" positions="except:4" type="left_replace"/>
    <k id="2" pay="10:0" symbols="4:3" positions="except:4" type="left_replace"/>
    <k id="3" pay="2:5" symbols="2:3" positions="4"/>
    <k id="4" pay="0:0" symbols="1:3" positions="except:4" type="left"/>
  </combinations>
  <games><b id="23" info="1,1,1" combinations="4"/></games>
</model>)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;
    // The machine is built from kModel on the first input only and then serves all later ones, so
    // whatever state a turn leaves in it is still there for the next context. It has to be created
    // after the scope above is in place, as on that first call the lambda runs inside it.
    static std::shared_ptr<Game::Slots::BVMSlotModel> m = [] {
        auto model = std::make_shared<Game::Slots::BVMSlotModel>("slots_fuzz");
        // A fixed balance keeps the outcome of a turn from depending on anything but the input and
        // the turns before it.
        model->m_balance = [] { return int64_t(100000); };
        model->init(Common::BVData::bvDataFromString(kModel));
        return model;
    }();

    const std::string text(reinterpret_cast<const char*>(bytes), size);
    // The encoded form goes first, so the text arrives intact after decoding; the second pass
    // hands over the raw text, where a percent sign or a broken escape reaches the reader as it
    // is.
    for (const std::string& context : {Common::BVCommon::urlEncode(text), text}) {
        auto place = Common::BVData::bvData("place");
        place->attrAdd("turn.action", "finish");
        // The win follows the input length, so it varies without using up input bytes: 10 bytes
        // give 1370 and an empty input gives 0. The cast comes before the product so that it is
        // computed in 64 bits.
        place->attrAdd("turn.win", static_cast<int64_t>(size) * 137);
        place->attrAdd("turn.context", context);
        auto e = Common::BVEvent::bvEvent("/event/slots/turn_recv", 0, nullptr, place);
        // The handler is called directly with the event, so no event manager has to be running
        // here.
        m->onTurnMake(e);
        // A context may leave no result, hence the test; reels are numbered from 1, so the loop
        // includes reelCount itself.
        if (auto r = m->result())
            for (int32_t k = 1; k <= r->reelCount(); ++k) {
                r->reelTopDown(k);
                r->stopSoundBonus(k, 0);
                r->countJackpot(k);
            }
    }
    return 0;
}
