/*
 * Reads, writes and deletes files in the current client's data folder, which is looked up afresh
 * whenever it is needed, so none is held between calls. load and save go through readBytes and
 * writeBytes with the relative path, while the full path is kept in m_path for callers. Without a
 * data folder, operations log it and then fail or do nothing.
 */
#include "common/file/BVFile.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"

#include "core/BVCommon.h"

namespace BV::Common::File {

std::shared_ptr<Platform::BVDataFolder> BVFile::folder()
{
    auto platform = Platform::BVPlatform::current();
    auto f = platform ? platform->dataFolder() : nullptr;
    if (!f)
        BVCommon::log("BVFile", "no data folder for this client", "red");
    return f;
}

std::string BVFile::fullPath(const std::string& path)
{
    // Asks the platform directly instead of folder(), so a missing folder logs nothing here and
    // the path comes back unchanged.
    auto platform = Platform::BVPlatform::current();
    auto f = platform ? platform->dataFolder() : nullptr;
    return f ? f->rootText() + "/" + path : path;
}

bool BVFile::isExist(const std::string& path)
{
    auto f = folder();
    return f && f->fileExists(path);
}

bool BVFile::deleteDir(const std::string& path)
{
    auto f = folder();
    if (!f)
        return false;
    // The last part is dropped: "userData/77/a.txt" removes all of "userData/77".
    std::string dir = Platform::BVDataFolder::folderOf(path);
    if (dir.empty()) {
        BVCommon::log("BVFile", "deleteDir keeps the data folder itself: \"" + path + "\"", "yellow");
        return true;
    }
    return f->removeFolder(dir);
}

bool BVFile::isSafeName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Neither "/" nor any non-ASCII byte passes, so an accepted name stays a single path part.
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> BVFile::readBytes(const std::string& path)
{
    auto f = folder();
    if (!f)
        return std::nullopt;
    return f->read(path); // a missing file or folder reads as absent (logged)
}

bool BVFile::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    auto f = folder();
    return f && f->write(path, bytes) && f->fileExists(path);
}

void BVFile::remove(const std::string& path)
{
    auto f = folder();
    if (f && f->fileExists(path))
        f->remove(path);
}

bool BVFile::load(const std::string& path)
{
    m_content.reset();
    m_path = fullPath(path);
    m_content = readBytes(path);
    return m_content.has_value();
}

bool BVFile::save(const std::string& path)
{
    m_path = fullPath(path);
    // Unset content writes an empty file.
    return writeBytes(path, m_content.value_or(std::vector<uint8_t>{}));
}

} // namespace BV::Common::File
