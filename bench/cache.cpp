// One request-cache cycle against the frame budget: 200 cached users, 50 ids queued across
// the kinds, the cycle that batches them, and the replies that fill the users and announce
// them to 20 listeners per event. The session is played by a host that keeps the requests and
// hands the cache prepared answers, so the figure is the cache's own work.
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "model/cache/BVStorage.h"
#include "model/cache/IBVStorageHost.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace BV::Common;
using namespace BV::Models;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;
constexpr int32_t kOwn = 1;

// What the session would hand the handler: the request's data and its answer.
struct Answered : BVObject {
    Answered() : BVObject("Answered") {}
    BVDataPtr cmd;
    BVDataPtr msg;
};

struct ModelHost : IBVModelHost {
    int32_t userId() const override { return kOwn; }
    std::string imageHost() const override { return "img.example.net"; }
};

struct BenchHost : IBVStorageHost {
    struct Sent {
        std::string path;
        BVDataPtr data;
        std::weak_ptr<BVObject> receiver;
        BVAction handler;
    };
    std::vector<Sent> sent;
    int32_t userId() const override { return kOwn; }
    std::string sessionKey() const override { return "key"; }
    std::string projectId() const override { return "51"; }
    bool isLanguage(const std::string& code) const override { return code == "en"; }
    bool sendProxy(const std::string& path, const BVDataPtr& data, const BVObjectPtr& receiver,
                   const BVAction& handler) override
    {
        sent.push_back({path, data, receiver, handler});
        return true;
    }
    bool sendServer(const std::string& path, const BVDataPtr& data, const BVObjectPtr& receiver,
                    const BVAction& handler) override
    {
        return sendProxy(path, data, receiver, handler);
    }
    BVDataPtr requestData(const BVEventPtr& answer) const override
    {
        auto a = answer ? answer->dataAs<Answered>() : nullptr;
        return a ? a->cmd : nullptr;
    }
    BVDataPtr answerData(const BVEventPtr& answer) const override
    {
        auto a = answer ? answer->dataAs<Answered>() : nullptr;
        return a ? a->msg : nullptr;
    }
    void onRequestsCleared(std::function<void()>) override {}
};

struct Listener : BVObject {
    Listener() : BVObject("Listener") {}
    void onEvent(const BVEventPtr& e) { hits += e->m_error + 1; }
    int64_t hits = 0;
};

struct Kind {
    void (BVStorage::*ask)(int32_t);
    std::string (BVMUser::*event)() const;
    int32_t first;
    int32_t count;
};

// The answer element of a batched user request: every asked user with a few attributes.
BVDataPtr answerFor(const std::string& path, int32_t first, int32_t count)
{
    std::string text = "<ok><users>";
    for (int32_t id = first; id < first + count; ++id) {
        text += "<user id=\"" + std::to_string(id) + "\" nick=\"User%20" + std::to_string(id) +
                "\" avatar=\"3\" gender=\"1\" online=\"1\" rating=\"1500.5\" rate_fun=\"1500\" award_count=\"2\"";
        if (path == "/user/info/stat")
            text += "><games><game id=\"98\" rate=\"1510\" win=\"3\"/><game id=\"1\" rate=\"1200\"/></games></user>";
        else if (path == "/user/info/game/stat")
            text += "><opponents><o id=\"3\" game_id=\"98\" score=\"2\" game_count=\"4\" "
                    "last=\"2023-04-01 10:00:00\"/></opponents></user>";
        else if (path == "/user/info/game")
            text += "><games><game log_id=\"L\" id=\"98\"><p id=\"" + std::to_string(id) +
                    "\" start_time=\"2023-04-01 18:30:05\" bet=\"250\" result=\"1\"/><p id=\"3\"/></game>"
                    "</games></user>";
        else if (path == "/user/photo/list")
            text += "><photos><photo id=\"" + std::to_string(id * 10) + "\"/></photos></user>";
        else if (path == "/user/award/list")
            text += "><awards><award id=\"" + std::to_string(id * 10) + "\"/></awards></user>";
        else if (path == "/user/gift/list")
            text += "><gifts><gift id=\"" + std::to_string(id * 10) + "\"/></gifts></user>";
        else
            text += "/>";
    }
    return BVData::bvDataFromString(text + "</users></ok>");
}

void CacheCycle(benchmark::State& state)
{
    auto clock = std::make_shared<BVManualClock>();
    BVRuntime runtime(clock);
    BVRuntime::Scope scope(runtime);
    auto bus = std::make_shared<BVEventManager>();
    bus->create();
    bus->start(15);
    auto modelHost = std::make_shared<ModelHost>();
    BVModelCache::current()->hostSet(modelHost);
    auto host = std::make_shared<BenchHost>();
    auto storage = std::make_shared<BVStorage>(host);
    storage->create();
    BVModelCache::current()->storageSet(storage);
    for (int32_t id = 1; id <= 200; ++id)
        storage->user(id);

    // 50 ids across ten kinds, five each.
    struct Asked {
        Kind kind;
        const char* path;
    };
    const std::vector<Asked> asked = {
        {{&BVStorage::userShort, &BVMUser::eventShort, 10, 5}, "/user/info/short"},
        {{&BVStorage::userMinimal, &BVMUser::eventMinimal, 15, 5}, "/user/info/list"},
        {{&BVStorage::userCommon, &BVMUser::eventCommon, 20, 5}, "/user/info/common"},
        {{&BVStorage::userPersonal, &BVMUser::eventPersonal, 25, 5}, "/user/info/personal"},
        {{&BVStorage::userStat, &BVMUser::eventStat, 30, 5}, "/user/info/stat"},
        {{&BVStorage::userGameStat, &BVMUser::eventGameStat, 35, 5}, "/user/info/game/stat"},
        {{&BVStorage::userHistory, &BVMUser::eventHistory, 40, 5}, "/user/info/game"},
        {{&BVStorage::userPhotoList, &BVMUser::eventPhotoList, 45, 5}, "/user/photo/list"},
        {{&BVStorage::userAwardList, &BVMUser::eventAwardList, 50, 5}, "/user/award/list"},
        {{&BVStorage::userGiftList, &BVMUser::eventGiftList, 55, 5}, "/user/gift/list"},
    };
    std::vector<Kind> kinds;
    std::map<std::string, BVDataPtr> answers;
    for (const auto& a : asked) {
        kinds.push_back(a.kind);
        answers[a.path] = answerFor(a.path, a.kind.first, a.kind.count);
    }

    std::vector<std::shared_ptr<Listener>> listeners;
    for (const auto& k : kinds)
        for (int32_t id = k.first; id < k.first + k.count; ++id) {
            auto u = storage->user(id);
            for (int64_t i = 0; i < state.range(1); ++i) {
                auto l = std::make_shared<Listener>();
                l->create();
                l->eventSign((u.get()->*k.event)(), &Listener::onEvent);
                l->eventSign(u->eventUpdate(), &Listener::onEvent);
                listeners.push_back(l);
            }
        }

    const int64_t part = state.range(0);
    auto answered = std::make_shared<Answered>();
    int64_t replies = 0;
    double ns = 0;
    for (auto _ : state) {
        // Past every life time: each iteration asks the server again.
        clock->advance(300'001);
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& k : kinds)
            for (int32_t id = k.first; id < k.first + k.count; ++id)
                (storage.get()->*k.ask)(id);
        storage->update();
        auto t1 = std::chrono::steady_clock::now();
        for (auto& s : host->sent) {
            answered->cmd = s.data;
            answered->msg = answers[s.path];
            auto e = BVEvent::bvEvent(s.path, 0, nullptr, answered);
            if (auto r = s.receiver.lock())
                s.handler(r.get(), e);
            ++replies;
        }
        auto t2 = std::chrono::steady_clock::now();
        host->sent.clear();
        const auto span = part == 1 ? t1 - t0 : part == 2 ? t2 - t1 : t2 - t0;
        ns += std::chrono::duration<double, std::nano>(span).count();
    }
    // Share of the 16.7 ms frame budget, in percent (goal: under 1): the cycle with its replies
    // (0), the cycle that serves the queues (1), the replies as the session hands them over (2).
    state.counters["budget_percent"] = ns / static_cast<double>(state.iterations()) / kFrameBudgetNs * 100.0;
    state.counters["requests_per_cycle"] = static_cast<double>(replies) / static_cast<double>(state.iterations());
    for (auto& l : listeners)
        l->destroy();
    storage->destroy();
}
// Arguments: the part measured (above) and the listeners per event (20; 0 shows the bus's share).
BENCHMARK(CacheCycle)->Args({0, 20})->Args({1, 20})->Args({2, 20})->Args({2, 0});

// One cycle of the cache with every queue empty and `state.range(0)` users held, the clock
// moved on by `step` ms before each: its share of the frame budget.
void heldUsersCycle(benchmark::State& state, int64_t step)
{
    auto clock = std::make_shared<BVManualClock>();
    BVRuntime runtime(clock);
    BVRuntime::Scope scope(runtime);
    auto bus = std::make_shared<BVEventManager>();
    bus->create();
    auto modelHost = std::make_shared<ModelHost>();
    BVModelCache::current()->hostSet(modelHost);
    auto storage = std::make_shared<BVStorage>(std::make_shared<BenchHost>());
    storage->create();
    // Held as the table models hold their players, so the cache keeps them.
    std::vector<BVMUserPtr> held;
    for (int32_t id = 1; id <= state.range(0); ++id)
        held.push_back(storage->user(id));
    double ns = 0;
    for (auto _ : state) {
        clock->advance(step);
        auto t0 = std::chrono::steady_clock::now();
        storage->update();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["budget_percent"] = ns / static_cast<double>(state.iterations()) / kFrameBudgetNs * 100.0;
    storage->destroy();
}

// The cycle alone, a frame after the last, with 400 users held (a room of 100 full tables) or
// 40,000 (10,000 tables): it should cost the same.
void IdleCycle(benchmark::State& state) { heldUsersCycle(state, 16); }
BENCHMARK(IdleCycle)->Arg(400)->Arg(40000);

// The one cycle that walks the held users for the ones to release (a period has passed each
// time): its cost is what that frame pays.
void ReleaseCycle(benchmark::State& state) { heldUsersCycle(state, BVStorage::kReleasePeriodMs + 100); }
BENCHMARK(ReleaseCycle)->Arg(400)->Arg(40000);

} // namespace

BENCHMARK_MAIN();
