#pragma once
// BVFileData: a data tree kept in the data folder as its XML text. A file whose text is not
// a valid tree loads as absent (logged), like a missing one.

#include "common/file/BVFileString.h"

#include "core/BVData.h"

namespace BV::Common::File {

class BVFileData : public BVFileString {
public:
    BVFileData() : BVFileString("BVFileData") {}

    bool load(const std::string& path) override;
    // Writes the tree's text form (no tree writes an empty file).
    bool save(const std::string& path) override;

    const BVDataPtr& contentData() const { return m_contentData; }
    void contentDataSet(BVDataPtr content) { m_contentData = std::move(content); }

protected:
    BVDataPtr m_contentData;
};

} // namespace BV::Common::File
