#pragma once
// Test certificates made at run time with the OpenSSL API: a CA and leaf certificates
// signed by it, as PEM texts. Nothing is read from files.

#include <string>
#include <vector>

namespace BV::Test {

struct BVPeerCert {
    std::string certPem;
    std::string keyPem;
};

class BVPeerTls {
public:
    // A self-signed CA.
    static BVPeerCert makeCa(const std::string& commonName);
    // A server certificate signed by ca for the given DNS names and IP addresses.
    static BVPeerCert makeLeaf(const BVPeerCert& ca, const std::string& commonName,
                               const std::vector<std::string>& dnsNames, const std::vector<std::string>& ips);

    // A fresh CA and a server certificate for 127.0.0.1 and localhost.
    static BVPeerTls generate();

    BVPeerCert ca;
    BVPeerCert server;
};

} // namespace BV::Test
