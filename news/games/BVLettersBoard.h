#pragma once
// BVLettersBoard: the word game's board as a plain value: five rows of five letters, the
// 32-key keyboard, which tile each cell and key shows, the typing position and the row, and
// what the header says. The server decides every colouring; the board only applies it.

#include "platform/scene/BVGraphics.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace BV::Modules::Bonus {

class BVLettersBoard {
public:
    enum class Tile : int32_t { Unknown = 0, Fail, Correct, Semicorrect };
    struct Cell {
        std::string letter;
        Tile tile = Tile::Unknown;
        bool red = false; // the row's letters after a word the server does not know
    };
    static constexpr int32_t rows = 5;
    static constexpr int32_t width = 5;
    static constexpr int32_t keys = 32;
    static constexpr int32_t over = 7; // m_pos once the game is over
    // The keyboard's letters in on-screen order (the hardware table's letters, row by row).
    static const std::array<const char*, keys>& keyLetters();
    // The letter of a released hardware key ("Q" gives "Й"), "" for a key that is no letter.
    static std::string hardwareLetter(const std::string& key);

    BVLettersBoard() { reset(); }

    void reset();
    // Typing; each returns whether it acted.
    bool pressLetter(const std::string& s);
    bool pressBack();
    void pressClear();
    // The row's word, lower-cased, when it may be sent ("" otherwise); disables the try button.
    std::string pressCheck();
    // Colours the current row from the server's letters array and moves on. False, with the
    // board unchanged, when the array is not five entries of two booleans.
    bool checkArray(const nlohmann::json& letters);
    // A word the server does not know: the row turns red and stays filled.
    void noSuchWord();
    // Ends the game as won after a winning try.
    void win();

    const Cell& cell(int32_t row, int32_t pos) const { return m_cells[static_cast<size_t>(row * width + pos)]; }
    Tile keyTile(int32_t k) const { return m_keyTiles[static_cast<size_t>(k)]; }
    int32_t pos() const { return m_pos; }
    int32_t turn() const { return m_turn; }
    bool tryEnabled() const { return m_tryEnabled; }
    bool isOver() const { return m_pos == over; }
    bool lastRowWon() const { return m_lastRowWon; }
    // The text key of the header line.
    const std::string& header() const { return m_header; }
    void header(std::string key) { m_header = std::move(key); }
    const std::vector<std::string>& letters() const { return m_letters; }
    const std::vector<std::string>& corrects() const { return m_corrects; }
    const std::vector<std::string>& semicorrects() const { return m_semicorrects; }

private:
    Cell& at(int32_t row, int32_t pos) { return m_cells[static_cast<size_t>(row * width + pos)]; }

    std::array<Cell, rows * width> m_cells;
    std::array<Tile, keys> m_keyTiles{};
    int32_t m_pos = 0;
    int32_t m_turn = 0;
    bool m_tryEnabled = false;
    bool m_lastRowWon = false;
    std::string m_header;
    std::vector<std::string> m_letters, m_corrects, m_semicorrects;
};

} // namespace BV::Modules::Bonus
