/*
 * Declares the views that present bank offers, each filled from a model through setModel. Two
 * small hierarchies share code: the buy cell with its external variant, and the status cell with
 * its external and exchange variants. The other cells derive straight from BVVBankCell. Cells that
 * change with time also override onTimer and keep an m_time that starts at 0.
 */
#pragma once
// The bank's offer cells, one class per family of offers; the owner's cell factory picks the
// class by the offer's type (see BVVBankCell for what every cell shares).

#include "bank/BVVBankCell.h"

#include <cstdint>

namespace BV::Modules::Bank {

// Points for payment, through a store (buy) or the service's own page (external).
class BVVBankBuyCell : public BVVBankCell {
public:
    BVVBankBuyCell() : BVVBankCell("BVVBankBuyCell") {}
    void setModel(const Common::BVObjectPtr& model) override;

protected:
    // Lets a subclass hand its own class name down to BVVBankCell; the public constructor would
    // register it as a plain buy cell.
    explicit BVVBankBuyCell(const char* className) : BVVBankCell(className) {}
    // The one point where the two payment cells differ, since the external cell inherits setModel
    // unchanged. Ask it after construction: while a base constructor runs, a virtual call does not
    // reach the subclass, so even an external cell would answer false.
    virtual bool external() const { return false; }
};

class BVVBankExternalCell : public BVVBankBuyCell {
public:
    BVVBankExternalCell() : BVVBankBuyCell("BVVBankExternalCell") {}

protected:
    bool external() const override { return true; }
};

class BVVBankStatusCell : public BVVBankCell {
public:
    BVVBankStatusCell() : BVVBankCell("BVVBankStatusCell") {}
    void setModel(const Common::BVObjectPtr& model) override;

protected:
    explicit BVVBankStatusCell(const char* className) : BVVBankCell(className) {}
    void fillStatus(const std::string& sprite);
};

// Differs from its base only in the class name it passes on and in its C++ type; a change to the
// base's setModel changes this cell too.
class BVVBankExternalStatusCell : public BVVBankStatusCell {
public:
    BVVBankExternalStatusCell() : BVVBankStatusCell("BVVBankExternalStatusCell") {}
};

class BVVBankExchangeCell : public BVVBankStatusCell {
public:
    BVVBankExchangeCell() : BVVBankStatusCell("BVVBankExchangeCell") {}
    // Replaces the status cell's version, which runs for this cell only if it is called
    // explicitly.
    void setModel(const Common::BVObjectPtr& model) override;
    void onDesc();
    // Takes the same path as a press on the cell, so the two cannot drift apart.
    void doBuy() { onPress(); }
};

class BVVBankFreeCell : public BVVBankCell {
public:
    BVVBankFreeCell() : BVVBankCell("BVVBankFreeCell") {}
    void setModel(const Common::BVObjectPtr& model) override;
    void onTimer(const Common::BVEventPtr& event) override;
    int64_t m_time = 0;

private:
    void images();
    void highBalance();
};

class BVVBankFreeDailyCell : public BVVBankCell {
public:
    BVVBankFreeDailyCell() : BVVBankCell("BVVBankFreeDailyCell") {}
    void setModel(const Common::BVObjectPtr& model) override;
    void onTimer(const Common::BVEventPtr& event) override;
    int64_t m_time = 0;
};

class BVVBankFreeVideoCell : public BVVBankCell {
public:
    BVVBankFreeVideoCell() : BVVBankCell("BVVBankFreeVideoCell") {}
    void setModel(const Common::BVObjectPtr& model) override;
};

class BVVBankFreeBonusCell : public BVVBankCell {
public:
    BVVBankFreeBonusCell() : BVVBankCell("BVVBankFreeBonusCell") {}
    void setModel(const Common::BVObjectPtr& model) override;
};

class BVVBankRateCell : public BVVBankCell {
public:
    BVVBankRateCell() : BVVBankCell("BVVBankRateCell") {}
    void setModel(const Common::BVObjectPtr& model) override;
};

class BVVBankWallCell : public BVVBankCell {
public:
    BVVBankWallCell() : BVVBankCell("BVVBankWallCell") {}
    void setModel(const Common::BVObjectPtr& model) override;
};

class BVVBankProgressCell : public BVVBankCell {
public:
    BVVBankProgressCell() : BVVBankCell("BVVBankProgressCell") {}
    void setModel(const Common::BVObjectPtr& model) override;
    void onDesc();
};

class BVVBankActivityCell : public BVVBankCell {
public:
    BVVBankActivityCell() : BVVBankCell("BVVBankActivityCell") {}
    void setModel(const Common::BVObjectPtr& model) override;
    void onTimer(const Common::BVEventPtr& event) override;
    void onDesc();
    void downloadMask(const std::string& url, int32_t index);
    void downloadLogo(const std::string& url);
    void onMaskDownload(const Common::BVEventPtr& event);
    void onImageDownload(const Common::BVEventPtr& event);
    // 32 bits here, against 64 in the free cells; countdownText takes 64, so passing this value
    // widens it without loss.
    int32_t m_time = 0;

private:
    std::string countdownText(int64_t t) const;
    // Strong references: an object listed here lives at least until it is removed from the list or
    // the cell goes.
    std::vector<std::shared_ptr<Common::BVObject>> m_downloads;
};

} // namespace BV::Modules::Bank
