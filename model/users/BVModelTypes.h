/*
 * Gives the user models and records one spelling for shared ownership: a forward declaration and a
 * std::shared_ptr alias for each class, with no class body pulled in. Headers can name and store
 * these pointers from here alone, so classes that refer to each other need no circle of includes.
 * Code that reaches into an object needs the class's own definition as well.
 */
#pragma once
// Shared pointers of the user models and records.

#include <memory>

namespace BV::Models {

// std::shared_ptr and std::weak_ptr accept an incomplete type, so these names are enough for the
// aliases. BVMUserRef is the one weak alias: lock it and test the result before use.
class BVMUser;
class BVMTop;
class BVMTopUser;
class BVMAward;
class BVMGift;
class BVMFindUser;
class BVMNews;
class BVMBuy;
class BVMUserAward;
class BVMUserGift;
class BVMUserAwardStat;
class BVMUserAwardStatElement;
class BVMUserGiftStat;
class BVMUserGiftStatElement;
class BVMUserGameStat;
class BVMUserGameStatElement;
class BVMUserPhoto;
class BVMUserHistory;
class BVMUserGame;
class BVMUserHistoryAlt;
class BVMUserStat;

using BVMUserPtr = std::shared_ptr<BVMUser>;
using BVMUserRef = std::weak_ptr<BVMUser>;
using BVMTopPtr = std::shared_ptr<BVMTop>;
using BVMTopUserPtr = std::shared_ptr<BVMTopUser>;
using BVMAwardPtr = std::shared_ptr<BVMAward>;
using BVMGiftPtr = std::shared_ptr<BVMGift>;
using BVMFindUserPtr = std::shared_ptr<BVMFindUser>;
using BVMNewsPtr = std::shared_ptr<BVMNews>;
using BVMBuyPtr = std::shared_ptr<BVMBuy>;
using BVMUserAwardPtr = std::shared_ptr<BVMUserAward>;
using BVMUserGiftPtr = std::shared_ptr<BVMUserGift>;
using BVMUserAwardStatPtr = std::shared_ptr<BVMUserAwardStat>;
using BVMUserAwardStatElementPtr = std::shared_ptr<BVMUserAwardStatElement>;
using BVMUserGiftStatPtr = std::shared_ptr<BVMUserGiftStat>;
using BVMUserGiftStatElementPtr = std::shared_ptr<BVMUserGiftStatElement>;
using BVMUserGameStatPtr = std::shared_ptr<BVMUserGameStat>;
using BVMUserGameStatElementPtr = std::shared_ptr<BVMUserGameStatElement>;
using BVMUserPhotoPtr = std::shared_ptr<BVMUserPhoto>;
using BVMUserHistoryPtr = std::shared_ptr<BVMUserHistory>;
using BVMUserGamePtr = std::shared_ptr<BVMUserGame>;
using BVMUserHistoryAltPtr = std::shared_ptr<BVMUserHistoryAlt>;
using BVMUserStatPtr = std::shared_ptr<BVMUserStat>;

} // namespace BV::Models
