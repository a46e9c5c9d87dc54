#pragma once
// BVVGameMessage: a title and a text over the table for a limited time.

#include "game/views/BVVGameModal.h"

#include <string>

namespace BV::Game {

class BVVGameMessage : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVGameMessage";
    BVVGameMessage() : BVVGameModal(ClassName) {}

    void onStart() override;
    void onTimer() override { onButtonCancel(); }
    using BVVGameModal::onTimer;
    virtual void onCloseTouch() {}
    virtual void onButtonCancel() {}
    void setTitle(const std::string& text);
    void setMessage(const std::string& text);

    std::shared_ptr<Platform::BVLabel> messageLabel, titleLabel;
    std::string m_titleCaption, m_messageCaption;
};

} // namespace BV::Game
