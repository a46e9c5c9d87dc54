#pragma once
// BVSocialLink: what the social modules reach of their client: the session they talk through
// and the sound player. One per client, in a slot of its runtime; the application installs
// it, tests install their own. Both are held weakly: once gone, requests fail and no sound
// plays. Main thread.

#include <memory>

namespace BV::Modules {
class BVSession;
}
namespace BV::Views {
class ISounds;
}

namespace BV::Social {

class BVSocialLink {
public:
    std::weak_ptr<Modules::BVSession> m_session;
    std::weak_ptr<Views::ISounds> m_sounds;

    std::shared_ptr<Modules::BVSession> session() const { return m_session.lock(); }
    std::shared_ptr<Views::ISounds> sounds() const { return m_sounds.lock(); }

    // The calling client's link (an empty one until installed).
    static std::shared_ptr<BVSocialLink> current();
    static void install(std::weak_ptr<Modules::BVSession> session, std::weak_ptr<Views::ISounds> sounds = {});
};

} // namespace BV::Social
