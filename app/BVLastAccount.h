#pragma once
// BVLastAccount: the remembered last account that the entry screens offer for a one-tap
// logon: id, login, nick, avatar address, last-entry date and avatar picture as items of the
// data folder ("userData/..."), and the password only in the protected credential store
// (entry "userData/password"), never in a file or the log. The items always describe one
// complete account or none: an incomplete or unreadable record is wiped. Main thread.

#include "platform/image/BVTexture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Modules {

class BVLastAccount {
public:
    static constexpr const char* pathId = "userData/uid";
    static constexpr const char* pathLogin = "userData/login";
    static constexpr const char* pathPassword = "userData/password"; // a credential-store entry
    static constexpr const char* pathNick = "userData/nick";
    static constexpr const char* pathAvatar = "userData/avatar";
    static constexpr const char* pathImage = "userData/avatar.png";
    static constexpr const char* pathDate = "userData/date";

    using Image = std::shared_ptr<Platform::BVTexture>;

    explicit BVLastAccount(std::string logName = "BVApplication") : m_logName(std::move(logName)) {}

    // ---- Completeness
    // Id above 0; login, password, nick and avatar present and not empty; date present.
    bool isLast() const;
    bool isLast(int32_t uid) const { return isLast() && m_lastId == uid; }

    // ---- Whole record
    // Reads all seven items; an incomplete result is wiped (lastClear). Returns completeness.
    bool lastLoad();
    // Complete: writes id, login, password, nick, avatar and date; otherwise lastClear().
    // Without `accountItems` the login, password and nick items are left to their other
    // writer, the own user's model, which has just written them.
    bool lastSave(bool accountItems = true);
    // Empties the record, writes every item in that state and deletes the picture.
    void lastClear(bool accountItems = true);

    // ---- Items (a missing or unreadable item leaves its field unchanged)
    int32_t lastIdLoad();
    std::optional<std::string> lastLoginLoad();
    std::optional<std::string> lastPasswordLoad();
    std::optional<std::string> lastNickLoad();
    std::optional<std::string> lastAvatarLoad();
    std::optional<std::string> lastDateLoad();
    Image lastImageLoad();
    bool lastIdSave();
    bool lastLoginSave();
    bool lastPasswordSave();
    bool lastNickSave();
    bool lastAvatarSave();
    bool lastDateSave();
    // With a picture writes it as PNG, without one deletes the file.
    bool lastImageSave();
    // When the image holds a picture: writes it and reads it back; otherwise nothing.
    bool lastImageSave(const Image& image);

    // ---- Fields (no storage)
    int32_t lastId() const { return m_lastId; }
    const std::optional<std::string>& lastLogin() const { return m_lastLogin; }
    const std::optional<std::string>& lastPassword() const { return m_lastPassword; }
    const std::optional<std::string>& lastNick() const { return m_lastNick; }
    const std::optional<std::string>& lastAvatar() const { return m_lastAvatar; }
    const std::optional<std::string>& lastDate() const { return m_lastDate; }
    // The picture when it holds one, else none.
    Image lastImage() const;
    void lastId(int32_t v) { m_lastId = v; }
    void lastLogin(std::optional<std::string> v) { m_lastLogin = std::move(v); }
    void lastPassword(std::optional<std::string> v) { m_lastPassword = std::move(v); }
    void lastNick(std::optional<std::string> v) { m_lastNick = std::move(v); }
    void lastAvatar(std::optional<std::string> v) { m_lastAvatar = std::move(v); }
    void lastDate(std::optional<std::string> v) { m_lastDate = std::move(v); }
    void lastImage(Image image) { m_lastImage = std::move(image); }

private:
    void log(const std::string& text, const char* color = nullptr) const;
    // A text item, or none when missing or damaged (logged).
    std::optional<std::string> readItem(const char* path) const;
    bool writeItem(const char* path, const std::optional<std::string>& value) const;
    // A text item into its field (kept when missing), and a field (none written as empty) out.
    std::optional<std::string> loadText(const char* path, std::optional<std::string>& field) const;
    bool saveText(const char* path, std::optional<std::string>& field) const;
    // Id, login, password, nick, avatar and date as the fields hold them.
    void saveItems(bool accountItems);

    std::string m_logName;
    int32_t m_lastId = 0;
    std::optional<std::string> m_lastLogin;
    std::optional<std::string> m_lastPassword;
    std::optional<std::string> m_lastNick;
    std::optional<std::string> m_lastAvatar;
    std::optional<std::string> m_lastDate;
    Image m_lastImage;
};

} // namespace BV::Modules
