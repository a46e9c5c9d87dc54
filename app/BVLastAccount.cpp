#include "app/BVLastAccount.h"

#include "platform/credentials/BVCredentialStore.h"
#include "platform/device/BVPlatform.h"
#include "common/file/BVFile.h"
#include "common/file/BVFileImage.h"
#include "common/file/BVFileString.h"

#include "core/BVCommon.h"
#include "core/BVText.h"

#include <charconv>

namespace BV::Modules {

namespace {

// Longest text item that is believed; a longer one is a damaged file.
constexpr size_t kMaxItemBytes = 4096;

std::shared_ptr<Platform::BVCredentialStore> store()
{
    auto platform = Platform::BVPlatform::current();
    return platform ? platform->credentials() : nullptr;
}

// Well-formed UTF-8 without control characters.
bool isCleanText(const std::string& s)
{
    if (s.size() > kMaxItemBytes || Common::BVText::sanitize(s) != s)
        return false;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

bool hasText(const std::optional<std::string>& s)
{
    return s && !s->empty();
}

} // namespace

void BVLastAccount::log(const std::string& text, const char* color) const
{
    if (color)
        Common::BVCommon::log(m_logName, text, std::string(color));
    else
        Common::BVCommon::log(m_logName, text);
}

std::optional<std::string> BVLastAccount::readItem(const char* path) const
{
    Common::File::BVFile file;
    if (!file.load(path) || !file.content())
        return std::nullopt;
    const auto& bytes = *file.content();
    std::string text(bytes.begin(), bytes.end());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    if (!isCleanText(text)) {
        log(std::string("remembered account item unreadable: ") + path, "yellow");
        return std::nullopt;
    }
    return text;
}

bool BVLastAccount::writeItem(const char* path, const std::optional<std::string>& value) const
{
    Common::File::BVFileString file;
    file.contentStringSet(value.value_or(""));
    return file.save(path);
}

bool BVLastAccount::isLast() const
{
    return m_lastId > 0 && hasText(m_lastLogin) && hasText(m_lastPassword) && hasText(m_lastNick) &&
           hasText(m_lastAvatar) && m_lastDate.has_value();
}

bool BVLastAccount::lastLoad()
{
    lastIdLoad();
    lastLoginLoad();
    lastPasswordLoad();
    lastNickLoad();
    lastAvatarLoad();
    lastDateLoad();
    lastImageLoad();
    if (isLast())
        return true;
    log("remembered account incomplete, cleared");
    lastClear();
    return false;
}

bool BVLastAccount::lastSave(bool accountItems)
{
    if (!isLast()) {
        lastClear(accountItems);
        return false;
    }
    saveItems(accountItems);
    return true;
}

void BVLastAccount::lastClear(bool accountItems)
{
    m_lastId = 0;
    m_lastImage.reset();
    m_lastLogin = "";
    m_lastPassword = "";
    m_lastNick = "";
    m_lastAvatar = "";
    m_lastDate = "";
    saveItems(accountItems);
    Common::File::BVFileImage picture;
    picture.remove(pathImage);
}

void BVLastAccount::saveItems(bool accountItems)
{
    lastIdSave();
    if (accountItems) {
        lastLoginSave();
        lastPasswordSave();
        lastNickSave();
    }
    lastAvatarSave();
    lastDateSave();
}

std::optional<std::string> BVLastAccount::loadText(const char* path, std::optional<std::string>& field) const
{
    if (auto v = readItem(path))
        field = std::move(v);
    return field;
}

bool BVLastAccount::saveText(const char* path, std::optional<std::string>& field) const
{
    if (!field)
        field = "";
    return writeItem(path, field);
}

int32_t BVLastAccount::lastIdLoad()
{
    auto text = readItem(pathId);
    if (!text)
        return m_lastId;
    std::string_view v(*text);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    int32_t id = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), id);
    if (ec != std::errc() || end != v.data() + v.size()) {
        log("remembered account id unreadable", "yellow");
        id = 0;
    }
    m_lastId = id;
    return m_lastId;
}

std::optional<std::string> BVLastAccount::lastLoginLoad()
{
    return loadText(pathLogin, m_lastLogin);
}

std::optional<std::string> BVLastAccount::lastPasswordLoad()
{
    auto s = store();
    if (!s) {
        log("no protected storage, password not read", "red");
        return m_lastPassword;
    }
    if (auto v = s->get(pathPassword))
        m_lastPassword = std::move(v);
    return m_lastPassword;
}

std::optional<std::string> BVLastAccount::lastNickLoad()
{
    return loadText(pathNick, m_lastNick);
}

std::optional<std::string> BVLastAccount::lastAvatarLoad()
{
    return loadText(pathAvatar, m_lastAvatar);
}

std::optional<std::string> BVLastAccount::lastDateLoad()
{
    return loadText(pathDate, m_lastDate);
}

BVLastAccount::Image BVLastAccount::lastImageLoad()
{
    Common::File::BVFileImage picture;
    if (picture.load(pathImage) && picture.contentImage())
        m_lastImage = picture.contentImage();
    return m_lastImage;
}

bool BVLastAccount::lastIdSave()
{
    if (m_lastId < 0)
        m_lastId = 0;
    return writeItem(pathId, std::to_string(m_lastId));
}

bool BVLastAccount::lastLoginSave()
{
    return saveText(pathLogin, m_lastLogin);
}

bool BVLastAccount::lastPasswordSave()
{
    if (!m_lastPassword)
        m_lastPassword = "";
    auto s = store();
    if (!s) {
        log("no protected storage, password not kept", "red");
        return false;
    }
    // An empty password is no secret to keep: the entry goes.
    bool ok = m_lastPassword->empty() ? s->remove(pathPassword) : s->set(pathPassword, *m_lastPassword);
    if (!ok)
        log("password not kept in protected storage", "red");
    return ok;
}

bool BVLastAccount::lastNickSave()
{
    return saveText(pathNick, m_lastNick);
}

bool BVLastAccount::lastAvatarSave()
{
    return saveText(pathAvatar, m_lastAvatar);
}

bool BVLastAccount::lastDateSave()
{
    return saveText(pathDate, m_lastDate);
}

bool BVLastAccount::lastImageSave()
{
    Common::File::BVFileImage picture;
    if (m_lastImage && !m_lastImage->isEmpty()) {
        picture.contentImageSet(m_lastImage);
        return picture.save(pathImage);
    }
    picture.remove(pathImage);
    return !Common::File::BVFile::isExist(pathImage);
}

bool BVLastAccount::lastImageSave(const Image& image)
{
    if (!image || image->isEmpty())
        return false;
    Common::File::BVFileImage picture;
    picture.contentImageSet(image);
    if (!picture.save(pathImage))
        return false;
    lastImageLoad();
    return true;
}

BVLastAccount::Image BVLastAccount::lastImage() const
{
    return m_lastImage && !m_lastImage->isEmpty() ? m_lastImage : nullptr;
}

} // namespace BV::Modules
