#pragma once
// A script machine on the manual clock whose script steps are answered by the test: each posted
// body is written down with its callback, and the test answers (or never answers) it. The
// machine's turn records are heard on the bus.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test::SlotBonus {

using Game::Slots::BVES;
using Game::Slots::BVWSlot;

struct Posted {
    Common::BVDataPtr body;
    std::function<void(const Common::BVDataPtr&)> done;
    std::string attr(const std::string& name) const { return body ? body->attr("user." + name).value_or("") : ""; }
    // The user's attribute names in order.
    std::string names() const
    {
        std::string out;
        auto user = body ? body->node("user") : nullptr;
        for (int32_t i = 0; user && i < user->attrCount(); ++i)
            out += (out.empty() ? "" : ",") + user->attrName(i);
        return out;
    }
};

struct SlotBonusClient : SlotKit::SlotKitClient {
    Platform::BVNodePtr n;
    std::shared_ptr<BVWSlot> w;
    std::vector<Posted> posted;

    void prepare()
    {
        useResources();
        BVWSlot::autoplayFlag() = false;
        for (const char* e : {BVES::eBonusEnd, BVES::eGambleEnd, Game::BVGameCentralizedSlot::eventTurnSend})
            listener->hear(e);
    }
    // The machine of `handle` (on the script machine's screen unless `screen` is given); `before`
    // runs on its node before it is set up.
    void open(const std::string& handle = "slots_paradise",
              const std::function<void(const Platform::BVNodePtr&)>& before = {},
              const Platform::BVTemplatePtr& screen = nullptr)
    {
        n = (screen ? screen : BVWSlot::registerTemplate())->build();
        scene.root()->addChild(n);
        if (before)
            before(n);
        w = n->component<BVWSlot>();
        w->m_handle = handle;
        w->m_balance = [] { return int64_t(1000000); };
        w->initTemplate(nullptr);
        auto m = w->m_modelSlot;
        m->m_nodeHost = "127.0.0.1:9";
        m->m_sessionKey = "K3Y";
        m->m_userId = 77;
        m->logIdSet("5200000001");
        m->actionsFromServerSet("finish");
        m->sendSet([this](const std::string&, const Common::BVDataPtr& body,
                          std::function<void(const Common::BVDataPtr&)> done) {
            posted.push_back({body, std::move(done)});
        });
        m->stateScriptSet("spin");
        tick(2);
    }
    void close()
    {
        if (n)
            n->destroy();
        n = nullptr;
        tick(1);
    }
    // Answers the `i`th post with `xml` (none: a failed request).
    void answer(size_t i, const std::string& xml)
    {
        ASSERT_LT(i, posted.size());
        posted[i].done(xml.empty() ? nullptr : Common::BVData::bvDataFromString(xml));
    }
    void announce(int32_t id) { send(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(id)); }
    size_t count(const char* e) const { return listener->count(e); }
    std::shared_ptr<Game::Slots::BVMSlotBonusOrGambleResult> lastEnd() const
    {
        for (size_t i = listener->heard.size(); i-- > 0;)
            if (auto r = std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(listener->data[i]))
                return r;
        return nullptr;
    }
    // The finish records the machine sent.
    size_t finishes() const
    {
        size_t k = 0;
        for (size_t i = 0; i < listener->heard.size(); ++i)
            if (listener->heard[i].rfind(std::string(Game::BVGameCentralizedSlot::eventTurnSend) + "@", 0) == 0)
                if (auto d = std::dynamic_pointer_cast<Common::BVData>(listener->data[i]))
                    k += d->attr("action").value_or("") == "finish";
        return k;
    }
};

// A wheel's motion run in frames of 20 ms until it rests: the edges the pointer passed (its
// kicks), and the frames in `frames`.
template <class Wheel>
int32_t runToRest(Wheel& m, int32_t* frames = nullptr)
{
    int32_t edges = 0, f = 0;
    while (m.isSpinning() && f < 100000) {
        edges += m.step(20.0f).edge;
        ++f;
    }
    if (frames)
        *frames = f;
    return edges;
}

struct SlotBonusFixture : ::testing::Test, SlotBonusClient {
    void SetUp() override { prepare(); }
    void TearDown() override { close(); }
};

} // namespace BV::Test::SlotBonus
