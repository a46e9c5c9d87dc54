/*
 * Builds a throwaway CA and server certificates in memory and returns them as PEM text. generate()
 * makes the CA first, then makeLeaf() reads the CA's key and certificate back from PEM to sign the
 * leaf. Both kinds start from newCert(), which leaves the issuer, extensions and signature to its
 * caller; signing comes last because it covers all the rest. OpenSSL objects are held in Own, and
 * failures caught by check() become exceptions.
 */
#include "tests/peer/BVPeerTls.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace BV::Test {

namespace {

// One deleter for all the OpenSSL types used here; overload resolution picks the matching free
// function.
struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
template <class T>
using Own = std::unique_ptr<T, Free>;

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

std::string bioText(BIO* bio)
{
    // data points into the BIO's own memory, so the text is copied out before the caller frees the
    // BIO.
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(n));
}

std::string keyPem(EVP_PKEY* key)
{
    Own<BIO> bio(BIO_new(BIO_s_mem()));
    // No cipher and no password: the key is written unencrypted, so readKey() needs no passphrase.
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "write key");
    return bioText(bio.get());
}

std::string certPem(X509* cert)
{
    Own<BIO> bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), cert) == 1, "write cert");
    return bioText(bio.get());
}

Own<EVP_PKEY> readKey(const std::string& pem)
{
    // The BIO reads pem in place without copying it, so pem must outlive it, as it does within
    // this call.
    Own<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Own<EVP_PKEY> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    check(key != nullptr, "read key");
    return key;
}

Own<X509> readCert(const std::string& pem)
{
    Own<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Own<X509> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    check(cert != nullptr, "read cert");
    return cert;
}

// Builds an extension from OpenSSL's config syntax and appends it. The context gives the issuer
// and subject certificates from which values such as "hash" and "keyid" are computed, so the
// public key must be set beforehand. X509_add_ext stores a copy, so ext is still freed here.
void addExt(X509* cert, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    Own<X509_EXTENSION> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    check(ext != nullptr, "make extension");
    check(X509_add_ext(cert, ext.get(), -1) == 1, "add extension");
}

Own<X509> newCert(EVP_PKEY* key, const std::string& commonName)
{
    Own<X509> cert(X509_new());
    check(cert != nullptr, "new cert");
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the encoded number positive within 16 bytes: 0xff becomes 0x7f.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starts an hour in the past to tolerate a client clock that runs behind, and ends two days
    // (172,800 seconds) from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    // Points into the certificate, so adding the entry changes it directly and name is not freed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    return cert;
}

} // namespace

BVPeerCert BVPeerTls::makeCa(const std::string& commonName)
{
    Own<EVP_PKEY> key(EVP_EC_gen("P-256"));
    check(key != nullptr, "ca key");
    auto cert = newCert(key.get(), commonName);
    // Issuer and subject are the same name, and the key signs its own certificate, which makes it
    // a root.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
    addExt(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExt(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // makeLeaf() depends on this identifier: its "keyid:always" copies it from the CA and fails if
    // there is none.
    addExt(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign ca");
    return {certPem(cert.get()), keyPem(key.get())};
}

BVPeerCert BVPeerTls::makeLeaf(const BVPeerCert& ca, const std::string& commonName,
                               const std::vector<std::string>& dnsNames, const std::vector<std::string>& ips)
{
    auto caKey = readKey(ca.keyPem);
    auto caCert = readCert(ca.certPem);
    Own<EVP_PKEY> key(EVP_EC_gen("P-256"));
    check(key != nullptr, "leaf key");
    auto cert = newCert(key.get(), commonName);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get()));
    addExt(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExt(cert.get(), caCert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExt(cert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
    addExt(cert.get(), caCert.get(), NID_authority_key_identifier, "keyid:always");
    std::string san;
    for (const auto& d : dnsNames)
        san += (san.empty() ? "" : ",") + std::string("DNS:") + d;
    for (const auto& ip : ips)
        san += (san.empty() ? "" : ",") + std::string("IP:") + ip;
    if (!san.empty())
        addExt(cert.get(), caCert.get(), NID_subject_alt_name, san);
    check(X509_sign(cert.get(), caKey.get(), EVP_sha256()) > 0, "sign leaf");
    return {certPem(cert.get()), keyPem(key.get())};
}

BVPeerTls BVPeerTls::generate()
{
    BVPeerTls t;
    t.ca = makeCa("bv test ca");
    // The client must trust the CA from this same call, since each call makes new keys.
    t.server = makeLeaf(t.ca, "bv test server", {"localhost"}, {"127.0.0.1"});
    return t;
}

} // namespace BV::Test
