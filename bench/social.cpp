// The social layer against the 16.7 ms frame budget: one contact message fanned out to 1,000
// bound user badges (beside the bare bus sending one event to 1,000 listeners), and entering a
// room of 500 members (beside parsing the answer alone).

#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVTemplate.h"
#include "session/BVSessionRequest.h"
#include "social/chat/BVChat.h"
#include "social/chat/BVContactMessage.h"
#include "social/views/BVSocialTemplates.h"
#include "social/views/BVVUser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace BV;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;

// Members are built in the order written and destroyed in reverse: the clock must exist before the
// runtime that takes it. The destructor body runs ahead of that, so the bus is destroyed while the
// runtime and its scope are still in force.
struct Client {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Client()
    {
        bus->create();
        bus->start(15);
    }
    ~Client() { bus->destroy(); }
};

// The contact module's event name of a client without a signed-in user.
const std::string kContactEvent = "/e/contact/0";

class Listener : public Common::BVObject {
public:
    Listener() : BVObject("Listener") {}
    // DoNotOptimize gives the handler a minimal body that the compiler cannot drop.
    void onEvent(const Common::BVEventPtr& e) { benchmark::DoNotOptimize(e.get()); }
};

void BM_BusFanOut1000(benchmark::State& state)
{
    Client c;
    std::vector<std::shared_ptr<Listener>> listeners;
    for (int i = 0; i < 1000; ++i) {
        listeners.push_back(std::make_shared<Listener>());
        listeners.back()->create();
        listeners.back()->eventSign(kContactEvent, &Listener::onEvent);
    }
    auto sender = std::make_shared<Listener>();
    auto m = std::make_shared<Social::BVContactMessage>();
    // The loop does not update the bus, so the figure is the cost of the send call itself.
    for (auto _ : state)
        sender->eventSend(kContactEvent, m, 0);
}
BENCHMARK(BM_BusFanOut1000)->Unit(benchmark::kMicrosecond);

void BM_ContactMessageTo1000Badges(benchmark::State& state)
{
    Client c;
    Social::BVSocialTemplates::registerAll();
    Platform::BVScene scene;
    scene.setSize(1080, 1920);
    auto tmpl = Platform::BVTemplateLibrary::current().get("UserBadge");
    std::vector<std::shared_ptr<Social::BVVUser>> badges;
    for (int32_t i = 0; i < 1000; ++i) {
        auto n = tmpl->build();
        scene.root()->addChild(n);
        auto b = n->component<Social::BVVUser>();
        b->setUser(Models::BVMUser::bvUser(1000 + i), true);
        badges.push_back(b);
    }
    // One frame ahead of the loop keeps the first pass over 1,000 new badges out of the timing.
    scene.frame();
    auto sender = std::make_shared<Listener>();
    auto m = std::make_shared<Social::BVContactMessage>();
    m->m_type = Social::BVContactMessage::typeUserContactChange;
    // Badge i shows user 1000 + i, so the sender's id, 1500, belongs to one badge, i = 500, and
    // the other 999 show different users.
    m->m_sender = Models::BVMUser::bvUser(1500);
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        sender->eventSend(kContactEvent, m, 0);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
    }
    // Mean time of a send as a share of the frame: 1.67 ms is 1.67e6 / 16.7e6 * 100 = 10. With no
    // runs the result is 0 and nothing is divided.
    state.counters["budget_pct"] = runs ? total / static_cast<double>(runs) / kFrameBudgetNs * 100.0 : 0.0;
}
BENCHMARK(BM_ContactMessageTo1000Badges)->Unit(benchmark::kMicrosecond);

// Ids count up from 2000, so 500 members are 2000 to 2499 with no duplicates; BM_EnterRoomOf500
// checks for exactly that many users.
std::string membersAnswer(int32_t count)
{
    std::string s = "<msg_stc path=\"/chat/user_add\"><room id=\"lobby\"><users>";
    for (int32_t i = 0; i < count; ++i)
        s += "<user id=\"" + std::to_string(2000 + i) + "\"/>";
    return s + "</users></room></msg_stc>";
}

void BM_ParseMembers500(benchmark::State& state)
{
    Client c;
    const std::string text = membersAnswer(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(Common::BVData::bvDataFromString(text));
}
BENCHMARK(BM_ParseMembers500)->Unit(benchmark::kMicrosecond);

// Hands the answer straight to onEnter in an event built here, so no network exchange is timed.
// The answer is parsed anew inside the timed span, while the command is parsed once and shared by
// the iterations.
void BM_EnterRoomOf500(benchmark::State& state)
{
    Client c;
    const std::string text = membersAnswer(500);
    auto cmd = Common::BVData::bvDataFromString(R"(<cmd_cts path="/chat/user_add"><room id="lobby" password="" user_id="0"/></cmd_cts>)");
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        // Making the room is kept out of the library's time; t0 is taken after it, which keeps it
        // out of budget_pct too.
        state.PauseTiming();
        auto chat = Social::BVChat::chat("lobby", "");
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        auto request = Modules::BVSessionRequest::bvRequest("cmd_cts", "/chat/user_add", cmd,
                                                            Common::BVData::bvDataFromString(text));
        chat->onEnter(Common::BVEvent::bvEvent("/chat/user_add", 0, nullptr, request));
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
        state.PauseTiming();
        // Checked while the timer is paused, so that an answer the room did not take cannot pass
        // for a fast entry.
        if (!chat->isEnter() || chat->users().size() != 500)
            state.SkipWithError("the room was not entered");
        // The next iteration asks for the same room name, so this room and the history are cleared
        // away first, still off the timer.
        chat->destroy();
        Social::BVChat::historyClear();
        state.ResumeTiming();
    }
    state.counters["budget_pct"] = runs ? total / static_cast<double>(runs) / kFrameBudgetNs * 100.0 : 0.0;
}
BENCHMARK(BM_EnterRoomOf500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
