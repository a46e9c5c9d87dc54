#pragma once
// BVBankList: reads the payment script's offer list into the bank's named groups, and builds
// the one ordered list the bank's views show. Plain functions of the answer and of the few
// facts they need, so that the rules can be read and tested without a session. Readers never
// fail: what cannot be read takes its default and is reported through `log`.

#include "model/users/BVMBuy.h"

#include "core/BVData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Modules::Bank {

using Models::BVMBuy;
using BVMBuyPtr = std::shared_ptr<BVMBuy>;

// What the reader needs of the client at the time of the answer.
struct BVBankListContext {
    int64_t balance = 0;
    bool videoLoaded = false;
    int32_t launchCount = 0;
    bool reviewSet = false;
    // The session's hosts (without scheme) by the words an answer uses for them: "cgi", "img",
    // "ps", "Auth", "Nodejs", "Single".
    std::vector<std::pair<std::string, std::string>> hosts;
};

// The groups of one answer, each in answer order, one offer per key.
struct BVBankGroups {
    using Group = std::vector<std::pair<std::string, BVMBuyPtr>>;
    std::vector<std::pair<std::string, Group>> groups;
    // Taken from the rating offer, when the answer had one.
    std::optional<std::string> urlReview;

    const Group* group(const std::string& name) const;
    BVMBuyPtr find(const std::string& group, const std::string& key) const;
    size_t count() const;
};

class BVBankList {
public:
    using Log = std::function<void(const std::string&)>;

    // The eight groups, in the order the list is assembled from.
    static const std::vector<std::string>& groupNames();

    static BVBankGroups read(const Common::BVData& root, const BVBankListContext& context, const Log& log = {});
    static std::vector<BVMBuyPtr> assemble(const BVBankGroups& groups);
    // The first available offer with the greatest amount, else the first with the greatest.
    static BVMBuyPtr best(const BVBankGroups::Group& group);

    // An `icons` or `api` element's entries, each an https address on one of the session's
    // hosts; entries that would lead anywhere else are dropped (and logged).
    static std::vector<std::pair<std::string, std::string>> addresses(const Common::BVData& element,
                                                                      const BVBankListContext& context,
                                                                      bool icons, const Log& log = {});
    // The address prefix a `domain` word stands for; none for a value that is no host word.
    static std::optional<std::string> domainPrefix(const std::string& domain, const BVBankListContext& context);
};

} // namespace BV::Modules::Bank
