// bv_peer_server: the scripted test peer as a local server.
//   bv_peer_server [--port N] [--tls --ca-out FILE] [--echo] [--route PATH STATUS BODY]...
// Prints "listening PORT" once ready and serves until SIGINT or SIGTERM. With --tls it makes
// a CA and a certificate for 127.0.0.1/localhost and writes the CA to FILE for the client.

#include "tests/peer/BVPeer.h"
#include "tests/peer/BVStopSignals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using BV::Test::BVPeer;
    BVPeer::Options options;
    std::string caOut;
    bool echo = false;
    struct Route {
        std::string path;
        int status;
        std::string body;
    };
    std::vector<Route> routes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            options.port = static_cast<uint16_t>(std::atoi(argv[++i]));
        } else if (a == "--tls") {
            options.tls = true;
        } else if (a == "--ca-out" && i + 1 < argc) {
            caOut = argv[++i];
        } else if (a == "--echo") {
            echo = true;
        } else if (a == "--route" && i + 3 < argc) {
            routes.push_back({argv[i + 1], std::atoi(argv[i + 2]), argv[i + 3]});
            i += 3;
        } else {
            std::cerr << "usage: bv_peer_server [--port N] [--tls --ca-out FILE] [--echo] [--route PATH STATUS BODY]...\n";
            return 2;
        }
    }
    BV::Test::BVStopSignals signals;

    try {
        if (options.tls) {
            auto tls = BV::Test::BVPeerTls::generate();
            options.cert = tls.server;
            if (!caOut.empty()) {
                std::ofstream(caOut) << tls.ca.certPem;
            }
        }
        BVPeer peer(options);
        peer.wsEcho(echo);
        for (const auto& r : routes) {
            BVPeer::Answer answer;
            answer.status = r.status;
            answer.body = r.body;
            peer.answer(r.path, answer);
        }
        std::cout << "listening " << peer.port() << std::endl;
        signals.wait();
        peer.stop();
    } catch (const std::exception& e) {
        std::cerr << "bv_peer_server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
