#include "platform/credentials/BVEncryptedCredentialStore.h"

#include "platform/files/BVAtomicFile.h"
#include "platform/files/BVSafePath.h"

#include "core/BVCommon.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace BV::Platform {

namespace fs = std::filesystem;

namespace {

const char* kLogName = "BVCredentialStore";
// Header of the store file: magic and format version; also the GCM associated data.
const uint8_t kHeader[] = {'B', 'V', 'C', 'S', 1};
constexpr size_t kHeaderSize = sizeof kHeader;
constexpr uint64_t kMaxStoreBytes = 1024 * 1024;

void logError(const std::string& text)
{
    Common::BVCommon::log(kLogName, text, "red");
}

// A byte buffer that is wiped when it goes.
struct SecureBytes {
    std::vector<uint8_t> bytes;
    ~SecureBytes()
    {
        if (!bytes.empty())
            OPENSSL_cleanse(bytes.data(), bytes.size());
    }
};

std::optional<std::vector<uint8_t>> readFile(const fs::path& path, uint64_t max, bool& missing)
{
    missing = false;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        missing = true;
        return std::nullopt;
    }
    if (!fs::is_regular_file(fs::symlink_status(path, ec)))
        return std::nullopt;
    auto size = fs::file_size(path, ec);
    if (ec || size > max)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return out;
}

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool getU32(const std::vector<uint8_t>& in, size_t& pos, uint32_t& v)
{
    if (in.size() - pos < 4)
        return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(in[pos + static_cast<size_t>(i)]) << (8 * i);
    pos += 4;
    return true;
}

bool getText(const std::vector<uint8_t>& in, size_t& pos, std::string& out)
{
    uint32_t len = 0;
    if (!getU32(in, pos, len) || in.size() - pos < len)
        return false;
    out.assign(reinterpret_cast<const char*>(in.data() + pos), len);
    pos += len;
    return true;
}

struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

BVEncryptedCredentialStore::BVEncryptedCredentialStore(fs::path storeFile, fs::path keyFile, fs::path dataFolder)
    : m_storeFile(std::move(storeFile)), m_keyFile(std::move(keyFile)), m_dataFolder(std::move(dataFolder))
{
}

BVEncryptedCredentialStore::~BVEncryptedCredentialStore()
{
    OPENSSL_cleanse(m_key.data(), m_key.size());
    clearEntries();
}

void BVEncryptedCredentialStore::clearEntries()
{
    for (auto& [name, value] : m_entries)
        if (!value.empty())
            OPENSSL_cleanse(value.data(), value.size());
    m_entries.clear();
}

bool BVEncryptedCredentialStore::isUsable()
{
    return open();
}

bool BVEncryptedCredentialStore::open()
{
    if (m_opened)
        return m_usable;
    m_opened = true;
    m_usable = loadKey();
    if (m_usable)
        loadStore();
    return m_usable;
}

bool BVEncryptedCredentialStore::loadKey()
{
    if (m_keyFile.empty() || m_storeFile.empty()) {
        logError("credential store has no key file or store file");
        return false;
    }
    fs::path keyAbs = BVSafePath::canonicalRoot(m_keyFile.parent_path()) / m_keyFile.filename();
    if (!m_dataFolder.empty() && BVSafePath::isInside(BVSafePath::canonicalRoot(m_dataFolder), keyAbs)) {
        logError("credential key file refused: it lies inside the data folder");
        return false;
    }
    bool missing = false;
    auto bytes = readFile(m_keyFile, 4096, missing);
    if (bytes && bytes->size() == kKeySize) {
        std::copy(bytes->begin(), bytes->end(), m_key.begin());
        OPENSSL_cleanse(bytes->data(), bytes->size());
        struct stat st {};
        if (::stat(m_keyFile.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
            Common::BVCommon::log(kLogName, "credential key file was readable by others; mode set to 0600", "yellow");
            ::chmod(m_keyFile.c_str(), 0600);
        }
        return true;
    }
    if (bytes)
        OPENSSL_cleanse(bytes->data(), bytes->size());
    if (!missing && !bytes) {
        logError("credential key file is unreadable: " + m_keyFile.string());
        return false;
    }
    if (!missing)
        logError("credential key file is corrupt; a new key is made and stored secrets are lost");
    std::error_code ec;
    fs::create_directories(m_keyFile.parent_path(), ec);
    if (RAND_bytes(m_key.data(), static_cast<int>(m_key.size())) != 1) {
        logError("credential key could not be generated");
        return false;
    }
    std::string why;
    if (!BVAtomicFile::write(m_keyFile, m_key.data(), m_key.size(), 0600, why)) {
        OPENSSL_cleanse(m_key.data(), m_key.size());
        logError("credential key file could not be written: " + m_keyFile.string() + " (" + why + ")");
        return false;
    }
    return true;
}

void BVEncryptedCredentialStore::loadStore()
{
    clearEntries();
    bool missing = false;
    auto file = readFile(m_storeFile, kMaxStoreBytes, missing);
    if (missing)
        return;
    auto corrupt = [this](const char* why) {
        clearEntries();
        logError(std::string("credential store unreadable (") + why + "); it reads as empty");
    };
    if (!file) {
        corrupt("cannot read");
        return;
    }
    const auto& in = *file;
    if (in.size() < kHeaderSize + kIvSize + kTagSize || std::memcmp(in.data(), kHeader, kHeaderSize) != 0) {
        corrupt("bad header");
        return;
    }
    const uint8_t* iv = in.data() + kHeaderSize;
    const uint8_t* tag = iv + kIvSize;
    const uint8_t* cipher = tag + kTagSize;
    size_t cipherSize = in.size() - kHeaderSize - kIvSize - kTagSize;

    CipherCtx c;
    SecureBytes plain;
    plain.bytes.resize(cipherSize + 16);
    int len = 0;
    int total = 0;
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kIvSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, m_key.data(), iv) == 1 &&
              EVP_DecryptUpdate(c.ctx, nullptr, &len, kHeader, static_cast<int>(kHeaderSize)) == 1 &&
              EVP_DecryptUpdate(c.ctx, plain.bytes.data(), &len, cipher, static_cast<int>(cipherSize)) == 1;
    total = len;
    ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                                   const_cast<uint8_t*>(tag)) == 1;
    ok = ok && EVP_DecryptFinal_ex(c.ctx, plain.bytes.data() + total, &len) == 1;
    if (!ok) {
        corrupt("authentication failed");
        return;
    }
    total += len;
    plain.bytes.resize(static_cast<size_t>(total));

    size_t pos = 0;
    uint32_t count = 0;
    if (!getU32(plain.bytes, pos, count)) {
        corrupt("bad content");
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        std::string name, value;
        if (!getText(plain.bytes, pos, name) || !getText(plain.bytes, pos, value)) {
            if (!value.empty())
                OPENSSL_cleanse(value.data(), value.size());
            corrupt("bad content");
            return;
        }
        m_entries[name] = std::move(value);
    }
    if (pos != plain.bytes.size())
        corrupt("bad content");
}

bool BVEncryptedCredentialStore::saveStore()
{
    SecureBytes plain;
    putU32(plain.bytes, static_cast<uint32_t>(m_entries.size()));
    for (const auto& [name, value] : m_entries) {
        putU32(plain.bytes, static_cast<uint32_t>(name.size()));
        plain.bytes.insert(plain.bytes.end(), name.begin(), name.end());
        putU32(plain.bytes, static_cast<uint32_t>(value.size()));
        plain.bytes.insert(plain.bytes.end(), value.begin(), value.end());
    }
    std::vector<uint8_t> out(kHeader, kHeader + kHeaderSize);
    out.resize(kHeaderSize + kIvSize + kTagSize + plain.bytes.size() + 16);
    uint8_t* iv = out.data() + kHeaderSize;
    uint8_t* tag = iv + kIvSize;
    uint8_t* cipher = tag + kTagSize;
    if (RAND_bytes(iv, static_cast<int>(kIvSize)) != 1) {
        logError("credential store not saved: no random IV");
        return false;
    }
    CipherCtx c;
    int len = 0;
    int total = 0;
    bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kIvSize), nullptr) == 1 &&
              EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, m_key.data(), iv) == 1 &&
              EVP_EncryptUpdate(c.ctx, nullptr, &len, kHeader, static_cast<int>(kHeaderSize)) == 1 &&
              EVP_EncryptUpdate(c.ctx, cipher, &len, plain.bytes.data(), static_cast<int>(plain.bytes.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(c.ctx, cipher + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
    if (!ok) {
        logError("credential store not saved: encryption failed");
        return false;
    }
    out.resize(kHeaderSize + kIvSize + kTagSize + static_cast<size_t>(total));
    std::error_code ec;
    fs::create_directories(m_storeFile.parent_path(), ec);
    std::string why;
    if (!BVAtomicFile::write(m_storeFile, out.data(), out.size(), 0600, why)) {
        logError("credential store not saved: " + why);
        return false;
    }
    return true;
}

std::optional<std::string> BVEncryptedCredentialStore::get(const std::string& name)
{
    if (!open())
        return std::nullopt;
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second;
}

bool BVEncryptedCredentialStore::set(const std::string& name, const std::string& value)
{
    if (!open())
        return false;
    auto it = m_entries.find(name);
    std::optional<std::string> old;
    if (it != m_entries.end())
        old = it->second;
    m_entries[name] = value;
    if (saveStore())
        return true;
    // Keep memory and disk telling the same story.
    if (old)
        m_entries[name] = *old;
    else
        m_entries.erase(name);
    return false;
}

bool BVEncryptedCredentialStore::remove(const std::string& name)
{
    if (!open())
        return false;
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return true;
    std::string old = it->second;
    m_entries.erase(it);
    if (saveStore())
        return true;
    m_entries[name] = old;
    return false;
}

} // namespace BV::Platform
