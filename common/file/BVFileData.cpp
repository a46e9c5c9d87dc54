/*
 * Adds a parsing step over the text file: load turns the sanitized text into a tree, and save
 * renders the tree back to text.
 */
#include "common/file/BVFileData.h"

#include "core/BVCommon.h"

namespace BV::Common::File {

bool BVFileData::load(const std::string& path)
{
    if (!BVFileString::load(path))
        return false;
    auto tree = BVData::bvData();
    if (!tree->fromString(m_contentStr)) {
        logErr("file is not a valid data tree, read as absent: " + path);
        m_contentData.reset();
        return false;
    }
    m_contentData = tree;
    return true;
}

bool BVFileData::save(const std::string& path)
{
    // Rebuilt from the tree, so text set through contentStringSet is overwritten.
    m_contentStr = m_contentData ? std::optional<std::string>(m_contentData->toString()) : std::nullopt;
    return BVFileString::save(path);
}

} // namespace BV::Common::File
