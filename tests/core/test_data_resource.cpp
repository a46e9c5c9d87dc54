// The data tree read from shipped resources and through the web-resource and HTTP loaders.
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVResources.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace BV::Common;

namespace {

// Resource folder kept in a map. A path that is not in the map yields nullopt, and each requested
// path is recorded, so a test can check the exact key the loader asked for.
struct MemoryResources : BVResourceFolder {
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
    std::optional<std::string> loadText(const std::string& path) override
    {
        // Recorded before the lookup, so a miss is noted as well as a hit.
        asked.push_back(path);
        auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// Callback target that keeps the events it is handed, so a test can count and inspect them after
// the load has returned.
struct Receiver : BVObject {
    Receiver() : BVObject("Receiver") {}
    void onLoad(const BVEventPtr& e) { got.push_back(e); }
    std::vector<BVEventPtr> got;
};

struct DataResource : ::testing::Test {
    BVRuntime runtime;
    // Declared after the runtime it refers to: members are built in this order and destroyed in
    // reverse, so the scope ends while the runtime still exists.
    BVRuntime::Scope scope{runtime};
    std::shared_ptr<MemoryResources> res = std::make_shared<MemoryResources>();
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();

    void SetUp() override
    {
        // Keys carry no extension, which is the form the web loader reduces its paths to. The
        // second body leaves its root element open.
        res->files["xml/navigator"] = "<navigator start=\"enter\"><scene name=\"lobby\"/></navigator>";
        res->files["xml/broken"] = "<navigator>";
        runtime.setResources(res);
        receiver->create();
    }
    // The getters installed below capture test locals by reference, so the getter is dropped
    // before another test could call it.
    void TearDown() override { BVData::httpGetSet(nullptr); }

    BVCallbackPtr callback() { return BVCallback::bvCallback(receiver, BVAction::of(&Receiver::onLoad)); }
};

TEST_F(DataResource, ReadsShippedResourceByPath)
{
    auto nav = BVData::bvDataFromResource("xml/navigator");
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->attrStr("start"), "enter");
    // The last part of a dotted path names the attribute and the part before it the child node.
    EXPECT_EQ(nav->attrStr("scene.name"), "lobby");
    // A missing resource and a malformed one look alike to the caller: both give a null pointer.
    EXPECT_FALSE(BVData::bvDataFromResource("xml/missing"));
    EXPECT_FALSE(BVData::bvDataFromResource("xml/broken"));
    EXPECT_NE(BVCommon::logHistory().find("EXCEPTION '"), std::string::npos);
}

TEST_F(DataResource, NoResourceFolderReadsAsMissing)
{
    runtime.setResources(nullptr);
    BVData d;
    EXPECT_FALSE(d.fromResource("xml/navigator"));
}

TEST_F(DataResource, WebResourceLoadsUpToFirstDotAndReportsOnce)
{
    auto d = BVData::bvData();
    // Cutting at the first dot turns xml/navigator.xml.bak into xml/navigator. Cutting at the last
    // would ask for xml/navigator.xml, which the map does not hold.
    EXPECT_TRUE(d->fromWebResource(std::string("xml/navigator.xml.bak"), callback()));
    EXPECT_EQ(res->asked.back(), "xml/navigator");
    EXPECT_EQ(d->name(), "navigator");
    ASSERT_EQ(receiver->got.size(), 1u);
    const auto& e = receiver->got[0];
    // The event has the http name although the text came from the resource folder.
    EXPECT_EQ(e->m_name, "/event/bvdata/load/http");
    EXPECT_EQ(e->m_error, 0);
    // Data, info and sender all point to the node that was loaded.
    EXPECT_EQ(e->m_data, d);
    EXPECT_EQ(e->m_info, d);
    EXPECT_EQ(e->senderAs<BVData>(), d);
    EXPECT_FALSE(d->m_cb);
    // The handler is cleared: a later load reports to nobody.
    EXPECT_TRUE(d->fromWebResource(std::string("xml/navigator.xml")));
    EXPECT_EQ(receiver->got.size(), 1u);
}

TEST_F(DataResource, WebResourceFailureReportsErrorOne)
{
    struct Case {
        std::optional<std::string> path;
    };
    // Four ways to fail: no such resource, an unclosed root, no path, and a path without a dot.
    // The last names an existing key, so it fails for the lack of an extension alone.
    for (const auto& [path] : std::vector<Case>{{std::string("xml/missing.xml")},
                                                {std::string("xml/broken.xml")},
                                                {std::nullopt},
                                                {std::string("xml/navigator")}}) {
        // Emptied for each case, so the size check below counts the reports of one load.
        receiver->got.clear();
        auto d = BVData::bvData();
        EXPECT_FALSE(d->fromWebResource(path, callback())) << path.value_or("none");
        ASSERT_EQ(receiver->got.size(), 1u);
        EXPECT_EQ(receiver->got[0]->m_error, 1);
        EXPECT_EQ(receiver->got[0]->m_data, d);
    }
    EXPECT_FALSE(BVData::bvDataFromWebResource(std::string("xml/missing.xml")));
    EXPECT_TRUE(BVData::bvDataFromWebResource(std::string("xml/navigator.xml")));
}

TEST_F(DataResource, DestroyedReceiverIsNotCalled)
{
    auto d = BVData::bvData();
    // Set on the field instead of passed to the call: a load without a callback argument still
    // reports to the handler the node already holds.
    d->m_cb = callback();
    receiver->destroy();
    // The load itself succeeds; the destroyed receiver costs just the report.
    EXPECT_TRUE(d->fromWebResource(std::string("xml/navigator.xml")));
    EXPECT_TRUE(receiver->got.empty());
}

TEST_F(DataResource, HttpLoadParsesBodyAndReports)
{
    std::vector<std::string> urls;
    // The getter parks the completion function here, so the test decides when the request ends.
    std::function<void(bool, std::string)> pending;
    BVData::httpGetSet([&](const std::string& url, std::function<void(bool, std::string)> done) {
        urls.push_back(url);
        pending = std::move(done);
    });
    auto d = BVData::bvData();
    d->m_cb = callback();
    d->WaitForRequest("https://cdn.example.test/xml/assets.xml?sid=SECRET");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(receiver->got.empty()); // nothing before the request ends
    // Parsing and reporting both happen inside this call, so the checks that follow need no
    // waiting.
    pending(true, "<assets v=\"2\"/>");
    EXPECT_EQ(d->attrInt("v"), 2);
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0]->m_error, 0);
    // The address is logged without its query: assets.xml?sid=SECRET appears as assets.xml, which
    // keeps session values out of the log.
    std::string log = BVCommon::logHistory();
    EXPECT_NE(log.find("load from url 'https://cdn.example.test/xml/assets.xml' ok"), std::string::npos) << log;
    EXPECT_EQ(log.find("SECRET"), std::string::npos);
}

TEST_F(DataResource, HttpLoadFailuresReportErrorOne)
{
    bool transportOk = true;
    std::string body;
    // Captures by reference, so one getter serves each case of the loop. It completes before
    // WaitForRequest returns.
    BVData::httpGetSet([&](const std::string&, std::function<void(bool, std::string)> done) { done(transportOk, body); });
    struct Case {
        bool ok;
        std::string body;
    };
    // The first case pairs a failed transport with a well-formed body, so the flag must win over
    // the text. The others fail on an unclosed root and on an empty body.
    for (const auto& [ok, text] : std::vector<Case>{{false, "<a/>"}, {true, "<a>"}, {true, ""}}) {
        transportOk = ok;
        body = text;
        receiver->got.clear();
        // Emptied so that the failure line found below belongs to this case.
        runtime.log().archive.clear();
        auto d = BVData::bvData("before");
        d->m_cb = callback();
        d->WaitForRequest("https://cdn.example.test/x.xml");
        ASSERT_EQ(receiver->got.size(), 1u) << text;
        EXPECT_EQ(receiver->got[0]->m_error, 1) << text;
        // A failed load leaves the node as it was, name included.
        EXPECT_EQ(d->name(), "before");
        EXPECT_NE(BVCommon::logHistory().find("load from url 'https://cdn.example.test/x.xml' failed"),
                  std::string::npos);
    }
    // Without an HTTP client installed the fetch fails the same way.
    BVData::httpGetSet(nullptr);
    receiver->got.clear();
    auto d = BVData::bvData();
    d->m_cb = callback();
    d->WaitForRequest("https://cdn.example.test/x.xml");
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0]->m_error, 1);
}

} // namespace
