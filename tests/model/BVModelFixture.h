/*
 * Surrounds the user models with fakes that record what the models ask for and let a test decide
 * the replies. A request to the cache ends up in calls, a proxy command in sent and a download in
 * gets, while the events a test signed up for are gathered in EventLog. The usual path is to call
 * listen(), act on a model, move time with advance() or reply with answer(), and then read the
 * records. The fakes are in place before the test body starts.
 */
#pragma once
// The user-model tests' client: a manual clock and a running bus, a test platform over a
// temporary data folder (in-memory credential store), and a recording host and request cache
// installed in the client's model table. Events are caught by name.

#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "model/users/IBVStorage.h"
#include "platform/device/BVPlatform.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// Records every entry point the models call, as "userShort 7".
struct RecordingStorage : Models::IBVStorage {
    // Entries keep the order of the calls and any repeats, so a test can check how often something
    // was asked for as well as what.
    std::vector<std::string> calls;
    void add(const char* what, int32_t id) { calls.push_back(std::string(what) + " " + std::to_string(id)); }
    void userShort(int32_t id) override { add("userShort", id); }
    void userMinimal(int32_t id) override { add("userMinimal", id); }
    void userCommon(int32_t id) override { add("userCommon", id); }
    void userPersonal(int32_t id) override { add("userPersonal", id); }
    void userStat(int32_t id) override { add("userStat", id); }
    void userGameStat(int32_t id) override { add("userGameStat", id); }
    void userGamePersonal(int32_t id) override { add("userGamePersonal", id); }
    void userHistory(int32_t id) override { add("userHistory", id); }
    void userLocation(int32_t id) override { add("userLocation", id); }
    void userAwardList(int32_t id) override { add("userAwardList", id); }
    void userAwardStat(int32_t id) override { add("userAwardStat", id); }
    void userGiftList(int32_t id) override { add("userGiftList", id); }
    void userGiftStat(int32_t id) override { add("userGiftStat", id); }
    void userPhotoList(int32_t id) override { add("userPhotoList", id); }
    void userAwardInfo(int32_t id) override { add("userAwardInfo", id); }
    void userGiftInfo(int32_t id) override { add("userGiftInfo", id); }
    void userAwardDel(int32_t id) override { add("userAwardDel", id); }
    void userGiftDel(int32_t id) override { add("userGiftDel", id); }
    // Takes a name instead of a number, so it writes its entry without add().
    void topInfo(const std::string& name) override { calls.push_back("topInfo " + name); }
};

// A host whose facts the test sets and whose transports keep what they were given.
struct RecordingHost : Models::IBVModelHost {
    int32_t user = 0;
    std::string image = "img.example.net";
    std::string news = "news.example.net";
    bool phone = true;
    struct Sent {
        std::string path;
        std::string data;
        // Held weakly, so that recording a command does not keep its receiver alive; answer() has
        // to lock it first.
        std::weak_ptr<Common::BVObject> receiver;
        Common::BVAction handler;
    };
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, HttpDone>> gets;

    int32_t userId() const override { return user; }
    std::string imageHost() const override { return image; }
    std::string newsHost() const override { return news; }
    bool isPhone() const override { return phone; }
    bool sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                   const Common::BVAction& handler) override
    {
        // The data is turned into text at once, so later changes to it do not alter the record. A
        // command without data is kept with an empty string. The send is reported as accepted
        // whatever it holds.
        sent.push_back({path, data ? data->toString() : "", receiver, handler});
        return true;
    }
    bool httpGet(const std::string& url, HttpDone done) override
    {
        // Nothing in this host calls done. A test that wants the download to finish calls the
        // second half of the pair itself.
        gets.emplace_back(url, std::move(done));
        return true;
    }
    // Answers the last proxy command with an error code.
    void answer(int64_t error)
    {
        // A failed ASSERT here returns from answer() alone, and the calling test goes on. The
        // command stays in the list after its answer, so a second call with nothing sent in
        // between answers the same one again.
        ASSERT_FALSE(sent.empty());
        auto receiver = sent.back().receiver.lock();
        ASSERT_TRUE(receiver);
        sent.back().handler(receiver.get(), Common::BVEvent::bvEvent(sent.back().path, error));
    }
};

// Keeps the events themselves, not just their names, so a test can look at the contents
// afterwards.
struct EventLog : Common::BVObject {
    EventLog() : BVObject("EventLog") {}
    void onEvent(const Common::BVEventPtr& e) { got.push_back(e); }
    std::vector<Common::BVEventPtr> got;
};

class ModelTest : public ::testing::Test {
protected:
    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The folder must exist before the platform that uses it, and the platform before its
    // install; at the end the install goes first and the folder outlasts both.
    BVTestRuntime rt;
    BVTempDir tmp;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(tmp / "data");
    Platform::BVPlatform::Install install{platform};
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<RecordingStorage> storage = std::make_shared<RecordingStorage>();
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();

    ModelTest()
    {
        auto cache = Models::BVModelCache::current();
        cache->hostSet(host);
        cache->storageSet(storage);
        events->create();
    }

    int64_t now() const { return rt.now(); }
    void advance(int64_t ms) { rt.clock().advance(ms); }
    // Call this before the action under test, since count() sees just what arrived after the
    // sign-up.
    void listen(const std::string& name) { events->eventSign(name, &EventLog::onEvent); }
    // How many events of that name arrived.
    size_t count(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& e : events->got)
            n += e->m_name == name ? 1 : 0;
        return n;
    }
    static bool logged(const std::string& text);
};

} // namespace BV::Test
