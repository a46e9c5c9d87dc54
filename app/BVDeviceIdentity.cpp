#include "app/BVDeviceIdentity.h"

#include "platform/credentials/BVDigest.h"
#include "common/file/BVFileString.h"

#include "core/BVCommon.h"
#include "core/BVText.h"

#include <cctype>

namespace BV::Modules {

namespace {

// Longest identity word that is kept; anything longer is a damaged file.
constexpr size_t kMaxWordLength = 256;

} // namespace

void BVDeviceIdentity::log(const std::string& text, const char* color) const
{
    if (color)
        Common::BVCommon::log(m_logName, text, std::string(color));
    else
        Common::BVCommon::log(m_logName, text);
}

bool BVDeviceIdentity::isUsableWord(const std::string& word)
{
    if (word.size() < minLength || word.size() > kMaxWordLength)
        return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

std::string BVDeviceIdentity::md5hash(const std::string& input, int32_t outputLength)
{
    std::string bytes;
    for (char16_t unit : Common::BVText::toUtf16(input))
        bytes += unit < 128 ? static_cast<char>(unit) : '?';
    std::string digest = Platform::BVDigest::md5Hex(bytes);
    if (outputLength > 0 && outputLength < 32)
        digest.resize(static_cast<size_t>(outputLength));
    return digest;
}

std::optional<std::string> BVDeviceIdentity::readString(const std::string& path)
{
    Common::File::BVFileString file;
    if (!file.load(path))
        return std::nullopt;
    return file.contentString();
}

bool BVDeviceIdentity::writeString(const std::string& path, const std::optional<std::string>& data)
{
    Common::File::BVFileString file;
    file.contentStringSet(data.value_or(""));
    return file.save(path);
}

std::string BVDeviceIdentity::formatHash(const std::string& hex)
{
    std::string out;
    for (char c : hex)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (size_t at : {8u, 13u, 18u, 23u})
        if (at <= out.size())
            out.insert(at, "-");
    return out;
}

void BVDeviceIdentity::establish(const std::string& device, const std::string& os, const std::string& cpu,
                                 const std::string& gpu, const std::string& platformId)
{
    // 1. The install word.
    std::string unique = readString(pathUnique).value_or("");
    if (isUsableWord(unique)) {
        m_unique = unique;
        log("unique loaded");
    } else {
        if (unique.size() >= minLength)
            log("unique unreadable, made anew", "yellow");
        using Common::BVCommon;
        m_unique = BVCommon::getRndWord(8) + "-" + BVCommon::getRndWord(4) + "-" + BVCommon::getRndWord(4) + "-" +
                   BVCommon::getRndWord(4) + "-" + BVCommon::getRndWord(12) + "-" + BVCommon::getRndWord(4);
        log("unique generated");
        writeString(pathUnique, m_unique);
    }

    // 2. The device code.
    bool trusted = false;
    std::string code = readString(pathCode).value_or("");
    if (isUsableWord(code)) {
        m_code = code;
        log("code loaded " + std::to_string(m_code.size()) + "b");
        trusted = true;
    } else {
        if (code.size() >= minLength)
            log("code unreadable, made anew", "yellow");
        std::string id = platformId;
        if (!id.empty() && id.size() >= minLength && !isUsableWord(id)) {
            log("platform device identifier unusable, not trusted", "yellow");
            id.clear();
        }
        m_code = id;
        writeString(pathCode, m_code);
        log("code generated " + std::to_string(m_code.size()) + "b");
        trusted = m_code.size() >= minLength;
    }

    // 3. and 4. The hash.
    log("make hash");
    std::string head = md5hash(device + "." + os + "." + cpu + "." + gpu, 8);
    if (trusted) {
        m_hash = head + md5hash(m_unique, 12) + md5hash(m_code, 12);
        log("hash with code ganerated " + std::to_string(m_hash.size()) + "b");
    } else {
        m_hash = head + md5hash(m_unique, 24);
        log("hash with random ganerated " + std::to_string(m_hash.size()) + "b");
    }
    m_hash = formatHash(m_hash);

    // 5. An untrusted code gives way to the hash, which later starts read back.
    if (trusted) {
        log("use existing code, " + std::to_string(m_code.size()) + "b");
    } else {
        m_code = m_hash;
        writeString(pathCode, m_code);
        log("assigned code as hash, " + std::to_string(m_code.size()) + "b");
    }
}

} // namespace BV::Modules
