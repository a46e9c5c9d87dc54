#pragma once
// BVMNews: one news item whose text it downloads itself. The item address comes from the news
// list, so only an https address on the configured news host is fetched.

#include "core/BVMObject.h"

#include <memory>
#include <string>

namespace BV::Models {

// The news cell that shows an item; the views implement it.
class IBVNewsCell {
public:
    virtual ~IBVNewsCell() = default;
    virtual void update() = 0;
};

class BVMNews : public Common::BVMObject {
public:
    BVMNews() : BVMObject("BVMNews") {}

    // Fetches m_path; on success the content is the url-decoded answer and the bound cell
    // shows it. False (logged) when the address is refused or nothing was sent.
    bool download();
    // The address is https and names the configured news host.
    static bool isNewsUrl(const std::string& url);

    std::string m_name;
    std::string m_content;
    std::string m_time;
    std::string m_path;
    std::weak_ptr<IBVNewsCell> m_cell;
};

} // namespace BV::Models
