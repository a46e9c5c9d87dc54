#pragma once
// BVApplicationRegistry: what the shell keeps "single" (the started root view, the
// application object, the web bridge, the theme names and the image path parts), held once
// per client and keyed by the client's runtime (BVRuntime::current()), so two clients in one
// process never see each other's root or application.
//
// The table itself is locked, so clients on different threads may look up their own slot at
// the same time; a slot's contents belong to its client's main thread. A slot that holds
// nothing any more is dropped (release), so a runtime built later at the same address starts
// from an empty slot.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Common {
class BVRuntime;
}


namespace BV::Modules {

class BVVRoot;
class BVApplication;
class BVWebBridge;

class BVApplicationRegistry {
public:
    struct Slot {
        BVVRoot* root = nullptr;                         // the started root view, for BVVRoot::current()
        BVApplication* application = nullptr;            // the one application, for BVApplication::app()
        std::shared_ptr<BVApplication> applicationHold;  // keeps what appCreate made until appDestroy
        // The root the application was made under: its creation is refused under another, and
        // the device queries read this one.
        BVVRoot* applicationRoot = nullptr;
        bool applicationRootSet = false;
        BVWebBridge* webBridge = nullptr;                // the first web bridge started, if any
        // Application classes this client replaces, by full class name.
        std::map<std::string, std::function<std::shared_ptr<BVApplication>()>> editionMakers;

        // Theme names of the application base; unset until a setter runs.
        std::optional<std::string> baseColor;
        std::optional<std::string> baseArt;
        std::optional<std::string> baseGradient;
        std::vector<std::string> baseColors;
        std::vector<std::string> baseArts;
        std::vector<std::string> baseGradients;

        // Image path parts, worked out once per client on first use.
        bool pathToImgReady = false;
        std::string pathToImgPart1;
        std::string pathToImgPart2;
        std::string pathToImgPart3;

        bool empty() const
        {
            return !root && !application && !applicationHold && !applicationRootSet && !webBridge &&
                   editionMakers.empty();
        }
    };

    // The calling thread's client's slot, made on first use (for writers).
    static Slot& current();
    // The calling thread's client's slot, or null when it has none (for readers).
    static Slot* peek();
    // The slot of the given client, or null when it has none. The key is only compared, so
    // it may name a runtime that is gone.
    static Slot* find(const Common::BVRuntime* runtime);
    // Drops the calling (or the given) client's slot when it holds nothing any more.
    static void release();
    static void release(const Common::BVRuntime* runtime);
    // Number of clients holding a slot (diagnostics and tests).
    static size_t count();
};

} // namespace BV::Modules
