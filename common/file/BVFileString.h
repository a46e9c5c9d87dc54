#pragma once
// BVFileString: a text file of the data folder. Texts are written as UTF-8 without a
// byte-order mark and read as UTF-8 (a mark is skipped, ill-formed bytes read as U+FFFD).

#include "common/file/BVFile.h"

namespace BV::Common::File {

class BVFileString : public BVFile {
public:
    BVFileString() : BVFile("BVFileString") {}

    bool load(const std::string& path) override;
    // Writes the text (none writes an empty file).
    bool save(const std::string& path) override;

    const std::optional<std::string>& contentString() const { return m_contentStr; }
    void contentStringSet(std::optional<std::string> content) { m_contentStr = std::move(content); }

protected:
    explicit BVFileString(const char* className) : BVFile(className) {}

    std::optional<std::string> m_contentStr;
};

} // namespace BV::Common::File
