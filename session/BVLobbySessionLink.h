#pragma once
// BVLobbySessionLink: the lobby's link to the session, what the lobby screens (and the game
// window and the contacts) need of it: send a server request, the balance and the signed-in
// user. One per client, in a slot of its runtime; the application installs the session's form
// (BVLobbySessionLinkImpl), tests may install their own. Holds the session weakly: once it is
// gone requests fail and the balance reads 0. Main thread.

#include "core/BVData.h"
#include "core/BVHandler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Modules {

class BVSession;

class BVLobbySessionLink {
public:
    virtual ~BVLobbySessionLink() = default;
    // `data` is a "data" element whose children travel; a null receiver wants no answer.
    virtual bool sendServer(const std::string& path, const Common::BVDataPtr& data,
                            const Common::BVObjectPtr& receiver, const Common::BVAction& method) = 0;
    virtual int64_t balance() const = 0;
    virtual int32_t userId() const = 0;
    // Opens a checked outside address in the platform's browser; the product's platform does
    // it, the base only logs.
    virtual void openUrl(const std::string& url);
    // Ends the session (the logout road); false when there is none.
    virtual bool shutdown() { return false; }
    // The session's url-encoded description for a hosting page, or none.
    virtual std::optional<std::string> infoUrlParam() const { return std::nullopt; }

    // The calling client's link, or none.
    static std::shared_ptr<BVLobbySessionLink> current();
    static void install(std::shared_ptr<BVLobbySessionLink> server);
};

class BVLobbySessionLinkImpl : public BVLobbySessionLink {
public:
    explicit BVLobbySessionLinkImpl(std::weak_ptr<BVSession> session) : m_session(std::move(session)) {}
    bool sendServer(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                    const Common::BVAction& method) override;
    int64_t balance() const override;
    int32_t userId() const override;
    bool shutdown() override;
    std::optional<std::string> infoUrlParam() const override;

private:
    std::weak_ptr<BVSession> m_session;
};

} // namespace BV::Modules
