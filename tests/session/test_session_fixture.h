#pragma once
// A signed-in client as session tests need it: a runtime with a manual clock and bus, a
// network service that trusts the test CA, a host with a data folder in a temporary
// directory, the session, the data model's host, and a recorder of session events. step() moves time by one
// session period and runs one bus and one session update; pump() steps until a condition
// holds, waiting briefly for network I/O between steps (never for a timer).
// A check that something did not happen first waits for a sign that the input was taken:
// readThrough() for frames the peer sent, takeFrame() for a frame nothing may follow, and
// roundTrip() for what the client would have sent.

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "platform/net/BVNetService.h"
#include "model/users/IBVModelHost.h"
#include "session/BVSession.h"
#include "session/BVSessionHost.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVTestSessionHost : public Modules::BVSessionHost {
public:
    BVTestSessionHost();
    ~BVTestSessionHost() override;

    std::string deviceCode() const override { return m_code; }
    std::string deviceSummary() const override { return m_summary; }
    std::string partner() const override { return "partner1"; }
    std::string friendText() const override { return ""; }
    std::string projectId() const override { return "51"; }
    std::string projectName() const override { return "durak_and"; }
    std::string version() const override { return "1.0"; }
    std::string interfaceLanguage() const override { return "en"; }
    std::string gcId() const override { return m_gcid; }
    bool isPhone() const override { return m_phone; }

    std::optional<std::string> readString(const std::string& path) override;
    bool writeString(const std::string& path, const std::string& data) override;

    void trackEvent(const std::string& category, const std::string& action, const std::string& info,
                    int64_t error) override;
    void lastRemember(const Models::BVMUser& user) override;
    bool protectedWrite(const std::string& name, const std::string& value) override;
    std::optional<std::string> pushToken() const override { return m_token; }
    void localFacts(const std::string& ip, const std::string& country, const std::string& city,
                    const std::string& language) override
    {
        m_localIp = ip;
    }
    void flagsDisable() override { m_flagsOff = true; }
    void interfaceLanguageSystemSet(const std::string& language) override { m_gui = language; }

    BVTempDir m_folder;
    std::filesystem::path m_dir; // m_folder's path
    std::string m_code = "DEVICE-CODE-5f2e9a7c41b3";
    std::string m_summary = "[Phone].[Test].[unit].[and].[en].[320 DPP]";
    std::string m_gcid;
    bool m_phone = true;
    std::optional<std::string> m_token;
    std::vector<std::string> m_tracks; // "category/action/error"
    struct Remembered {
        int32_t uid = 0;
        std::string login, password, nick;
        int32_t avatar = 0;
    };
    std::optional<Remembered> m_last;
    std::map<std::string, std::string> m_protected;
    std::string m_localIp;
    bool m_flagsOff = false;
    std::string m_gui;
};

// The data model's host as an application gives it: the user and image host of the session.
class BVTestModelHost : public Models::IBVModelHost {
public:
    int32_t userId() const override;
    std::string imageHost() const override;
    std::weak_ptr<Modules::BVSession> m_session;
};

// Records session events in order: name and code.
class BVEventRecorder : public Common::BVObject {
public:
    BVEventRecorder() : BVObject("BVEventRecorder") {}
    void listen(const std::vector<std::string>& names);
    void onEvent(const Common::BVEventPtr& e);

    struct Item {
        std::string name;
        int64_t error = 0;
        Common::BVObjectPtr data;
        int64_t at = 0; // the client's clock when it came
    };
    // Times of every event of that name, in order.
    std::vector<int64_t> times(const std::string& name) const;
    std::vector<Item> m_items;
    std::vector<std::string> names() const;
    std::optional<Item> last(const std::string& name) const;
    size_t count(const std::string& name) const;
    bool has(const std::string& name) const { return count(name) > 0; }
    void clear() { m_items.clear(); }
};

// Counts the answers a request's callback receives and keeps the last one's error.
class BVAnswerCounter : public Common::BVObject {
public:
    BVAnswerCounter() : BVObject("BVAnswerCounter") {}
    void onAnswer(const Common::BVEventPtr& e)
    {
        ++m_calls;
        m_error = e ? e->m_error : -1;
    }
    int m_calls = 0;
    int64_t m_error = -1;
};

class BVSessionClient {
public:
    // The session events every recorder listens to.
    static const std::vector<std::string>& sessionEvents();

    explicit BVSessionClient(BVPackPeer* peer = nullptr, bool writeGlobal = true);
    // With network settings of the test's own (keep-alive period, limits).
    BVSessionClient(BVPackPeer* peer, const Platform::BVNetSettings& settings);
    // `beforeCreate` runs before the session is made and created (resources, host settings).
    BVSessionClient(BVPackPeer* peer, bool writeGlobal, const Platform::BVNetSettings& settings,
                    const std::function<void(BVSessionClient&)>& beforeCreate = {});
    ~BVSessionClient();

    void step(int64_t ms = 20);
    // Ordinary 20 ms passes, then one pass exactly at `at` (at least 20 ms from now).
    void stepTo(int64_t at);
    // Sends an application event ("/event/application/sleep" ...) on the client's bus.
    void appEvent(const std::string& name);
    // Waits (briefly, for the network) until a frame is in the socket's read queue, then runs
    // the one pass that takes it.
    bool takeFrame();
    // The client's log archive.
    std::string log();
    // Steps until pred holds; false after maxSteps.
    bool pump(const std::function<bool()>& pred, int maxSteps = 1000);
    // As pump(), but the clock stands while the socket is connecting: every attempt's outcome
    // (a refusal, a failed upgrade) is in before a time-out of the manual clock can come.
    bool pumpConnects(const std::function<bool()>& pred, int maxSteps = 1000);
    // Pushes a command no handler takes after whatever the peer sent so far, and steps until
    // its event comes: every frame before it has then been read and handled.
    bool readThrough(BVPackPeer& peer);
    // Sends a server request and waits for its answer: whatever the client queued for the
    // socket before it has then reached the peer.
    bool roundTrip(BVPackPeer& peer);
    // Signs in as a guest and waits for the session to be valid.
    bool signInGuest();
    // Waits until no request of either channel waits for its answer.
    bool settle();
    // Sends a server request on `path` that the peer holds unanswered, and waits until the
    // peer has it; the answer, if one ever comes, goes to `counter`.
    bool sendHeld(BVPackPeer& peer, const std::string& path, const std::shared_ptr<BVAnswerCounter>& counter);

    BVTestRuntime m_rt;
    std::shared_ptr<Platform::BVNetService> m_net;
    std::shared_ptr<BVTestSessionHost> m_host;
    std::shared_ptr<Modules::BVSession> m_session;
    std::shared_ptr<BVTestModelHost> m_modelHost;
    std::shared_ptr<BVEventRecorder> m_events;

private:
    std::shared_ptr<BVEventRecorder> m_marks; // the events of readThrough()
};

// A loopback port that surely refuses connections: bound, never listening, held for the
// object's life so nobody else can take it.
class BVRefusedPort {
public:
    BVRefusedPort();
    ~BVRefusedPort();
    BVRefusedPort(const BVRefusedPort&) = delete;
    BVRefusedPort& operator=(const BVRefusedPort&) = delete;

    uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

} // namespace BV::Test
