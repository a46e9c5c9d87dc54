#pragma once
// A view-test client with a data folder: the scene, bus and manual clock of BVUiFixture and
// the test platform over a temporary "data" folder, installed for the fixture's runtime.

#include "tests/support/BVTempDir.h"
#include "tests/ui/BVUiFixture.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"

#include "ui/modals/BVVModal.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// Records the events it listens to: name, error, the data and its text when it is one.
class BVMediaListener : public Common::BVObject {
public:
    BVMediaListener() : BVObject("BVMediaListener") {}
    struct Got {
        std::string name;
        int64_t error;
        std::string text;
        Common::BVObjectPtr data;
    };
    void listen(const std::string& name) { eventSign(name, &BVMediaListener::on); }
    void on(const Common::BVEventPtr& e)
    {
        auto t = std::dynamic_pointer_cast<Views::BVVModalText>(e->m_data);
        got.push_back({e->m_name, e->m_error, t ? t->text : std::string(), e->m_data});
    }
    size_t count(const std::string& name) const
    {
        size_t n = 0;
        for (auto& g : got)
            n += g.name == name;
        return n;
    }
    const Got* last(const std::string& name) const
    {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    std::vector<Got> got;
};

struct BVMediaFixture : BVUiFixture {
    BVTempDir tmp;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"));
    Platform::BVPlatform::Install install{platform};

    Platform::BVDataFolder& data() { return *platform->dataFolder(); }
    static bool logged(const std::string& text) { return Common::BVCommon::logHistory().find(text) != std::string::npos; }
};

} // namespace BV::Test
