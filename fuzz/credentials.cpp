// The encrypted credential store's reader over arbitrary store files. The first byte chooses
// the form: even writes the rest as the file itself (headers, IVs and tags that do not hold),
// odd seals the rest under the store's key, so the reader's content parser sees it. Nothing
// may crash; a store that reads must answer consistently.
#include "core/BVRuntime.h"
#include "platform/credentials/BVEncryptedCredentialStore.h"

#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using BV::Platform::BVEncryptedCredentialStore;
namespace fs = std::filesystem;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

constexpr uint8_t kHeader[] = {'B', 'V', 'C', 'S', 1};

const fs::path& folder()
{
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "bv-fuzz-credentials-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        if (!made)
            std::abort();
        return fs::path(made);
    }();
    return dir;
}

const std::vector<uint8_t>& key()
{
    static const std::vector<uint8_t> k(BVEncryptedCredentialStore::kKeySize, 0x5a);
    return k;
}

void writeFile(const fs::path& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Header, IV, tag, then the AES-256-GCM cipher text of `plain` (the header is the associated data).
std::vector<uint8_t> seal(const uint8_t* plain, size_t size)
{
    const size_t iv = BVEncryptedCredentialStore::kIvSize;
    const size_t tag = BVEncryptedCredentialStore::kTagSize;
    std::vector<uint8_t> out(kHeader, kHeader + sizeof kHeader);
    out.resize(sizeof kHeader + iv + tag + size + 16, 0);
    uint8_t* ivp = out.data() + sizeof kHeader;
    uint8_t* tagp = ivp + iv;
    uint8_t* cipher = tagp + tag;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv), nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, key().data(), ivp) == 1 &&
              EVP_EncryptUpdate(ctx, nullptr, &len, kHeader, sizeof kHeader) == 1 &&
              EVP_EncryptUpdate(ctx, cipher, &len, plain, static_cast<int>(size)) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, cipher + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag), tagp) == 1;
    EVP_CIPHER_CTX_free(ctx);
    check(ok);
    out.resize(sizeof kHeader + iv + tag + static_cast<size_t>(total));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;

    const fs::path keyFile = folder() / "key";
    const fs::path storeFile = folder() / "store";
    writeFile(keyFile, key().data(), key().size());
    ::chmod(keyFile.c_str(), 0600);

    const bool sealed = size > 0 && (data[0] & 1) != 0;
    const uint8_t* rest = size > 0 ? data + 1 : data;
    const size_t restSize = size > 0 ? size - 1 : 0;
    if (sealed) {
        auto file = seal(rest, restSize);
        writeFile(storeFile, file.data(), file.size());
    } else {
        writeFile(storeFile, rest, restSize);
    }

    {
        BVEncryptedCredentialStore store(storeFile, keyFile);
        check(store.isUsable());
        auto a = store.get("a");
        auto again = store.get("a");
        check(a == again);
        (void)store.get("");
        (void)store.get(std::string(reinterpret_cast<const char*>(rest), restSize < 16 ? restSize : 16));
    }
    return 0;
}
