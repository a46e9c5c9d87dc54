#pragma once
// BVMMatch3Cell: one cell of a match-3 board, a plain value: its colour, its feature and a free
// tag. Cells travel in the cell value code: the colour digits, then "0" and the feature digits
// when the cell has a feature (colour 3 with a row line is 301, a plain colour 2 is 2).

#include <cstdint>
#include <string>

namespace BV::Game::Match3 {

class BVMMatch3Cell {
public:
    enum FEATURE : int32_t { None = 0, HorLine = 1, VertLine = 2, Bomb = 3, Lightning = 4, Chest = 5, Freezing = 6 };

    static constexpr int32_t NOT_CELL = 1073741824;
    static constexpr int32_t EMPTY_CELL = 0;
    static constexpr int32_t kLightningColor = 9;
    static constexpr int32_t kChestColor = 7;
    static const char* const COLORS[10];
    static const char* const COLORS_BIN[7];

    BVMMatch3Cell() = default;
    BVMMatch3Cell(int32_t color, FEATURE feature) : m_color(color), m_feature(feature) {}
    static BVMMatch3Cell NEW_EMPTY_CELL() { return {}; }
    static BVMMatch3Cell NEW_NOT_CELL() { return {NOT_CELL, static_cast<FEATURE>(NOT_CELL)}; }

    BVMMatch3Cell clone() const { return {m_color, m_feature}; }
    void clear() { m_color = 0, m_feature = None; }
    void setColor(int32_t color) { m_color = color; }
    void setFeature(FEATURE feature) { m_feature = feature; }
    int32_t color() const { return m_color; }
    FEATURE feature() const { return m_feature; }
    bool isEmpty() const { return m_color == 0 && m_feature == None; }
    bool isNotCell() const { return m_color == NOT_CELL; }
    bool equal(const BVMMatch3Cell& other) const { return m_color == other.m_color && m_feature == other.m_feature; }

    void setFeatureHorLine() { m_feature = HorLine; }
    void setFeatureVertLine() { m_feature = VertLine; }
    void setFeatureBomb() { m_feature = Bomb; }
    void setFeatureFreezing() { m_feature = Freezing; }
    void setFeatureLightning(int32_t color = kLightningColor) { m_color = color, m_feature = Lightning; }
    void setFeatureChest(int32_t color = kChestColor) { m_color = color, m_feature = Chest; }
    void delFeatures() { m_feature = None; }

    bool isFeature() const { return m_feature != None; }
    bool isFeatureHorLine() const { return m_feature == HorLine; }
    bool isFeatureVertLine() const { return m_feature == VertLine; }
    bool isFeatureLine() const { return m_feature == HorLine || m_feature == VertLine; }
    bool isFeatureBomb() const { return m_feature == Bomb; }
    bool isFeatureLightning() const { return m_feature == Lightning; }
    bool isFeatureChest() const { return m_feature == Chest; }
    bool isFeatureFreezing() const { return m_feature == Freezing; }

    void artifactAdd(int32_t artifact) { m_artifact = artifact; }
    int32_t artifact() const { return m_artifact; }

    // ---- Cell value code
    std::string code() const;
    // A value of 100 or more is split at its first "0" into colour and feature. An unknown
    // feature or a colour outside 0..9 reads as 0, and the log says so.
    static BVMMatch3Cell fromCode(int32_t value);
    static BVMMatch3Cell fromCode(const std::string& text);

    std::string toString() const;
    bool operator==(const BVMMatch3Cell&) const = default;

private:
    int32_t m_color = 0;
    FEATURE m_feature = None;
    int32_t m_artifact = 0;
};

} // namespace BV::Game::Match3
