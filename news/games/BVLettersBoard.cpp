/*
 * Runs the word game's rules as changes to a small set of values, with no drawing and no network.
 * Letters go in through pressLetter(), pressCheck() gives the finished word, and then checkArray()
 * colours the row and moves on, or noSuchWord() marks it for editing. The typing position m_pos
 * steers it all: 0 to 5 while a row is typed, and the special value over once the game has ended,
 * which makes the typing methods refuse.
 */
#include "news/games/BVLettersBoard.h"

#include "core/BVTextCase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace BV::Modules::Bonus {

namespace {

void addNew(std::vector<std::string>& list, const std::string& s)
{
    if (std::find(list.begin(), list.end(), s) == list.end())
        list.push_back(s);
}

bool has(const std::vector<std::string>& list, const std::string& s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

} // namespace

const std::array<const char*, BVLettersBoard::keys>& BVLettersBoard::keyLetters()
{
    static const std::array<const char*, keys> letters = {
        "Й", "Ц", "У", "К", "Е", "Н", "Г", "Ш", "Щ", "З", "Х", "Ъ", "Ф", "Ы", "В", "А",
        "П", "Р", "О", "Л", "Д", "Ж", "Э", "Я", "Ч", "С", "М", "И", "Т", "Ь", "Б", "Ю"};
    return letters;
}

std::string BVLettersBoard::hardwareLetter(const std::string& key)
{
    // The numbers are indexes into keyLetters(), so the two must change together: "A" gives 12,
    // which is "Ф". Names are matched exactly, so a lower-case "q" finds nothing.
    static const std::map<std::string, int32_t> table = {
        {"Q", 0},  {"W", 1},  {"E", 2},  {"R", 3},  {"T", 4},  {"Y", 5},  {"U", 6},  {"I", 7},
        {"O", 8},  {"P", 9},  {"[", 10}, {"]", 11}, {"A", 12}, {"S", 13}, {"D", 14}, {"F", 15},
        {"G", 16}, {"H", 17}, {"J", 18}, {"K", 19}, {"L", 20}, {";", 21}, {"'", 22}, {"Z", 23},
        {"X", 24}, {"C", 25}, {"V", 26}, {"B", 27}, {"N", 28}, {"M", 29}, {",", 30}, {".", 31}};
    auto it = table.find(key);
    return it == table.end() ? std::string() : keyLetters()[static_cast<size_t>(it->second)];
}

void BVLettersBoard::reset()
{
    m_header = "letters.helpLetters";
    m_pos = 0;
    m_turn = 0;
    for (auto& c : m_cells)
        c = Cell{};
    m_keyTiles.fill(Tile::Unknown);
    m_tryEnabled = false;
    m_lastRowWon = false;
    m_letters.clear();
    m_corrects.clear();
    m_semicorrects.clear();
}

bool BVLettersBoard::pressLetter(const std::string& s)
{
    // Refuses a full row, and a finished game too, since over (7) is greater than 4. The row test
    // keeps at() inside the board after the last turn.
    if (m_pos > width - 1 || m_turn >= rows)
        return false;
    at(m_turn, m_pos).letter = s;
    ++m_pos;
    m_tryEnabled = m_pos == width;
    return true;
}

bool BVLettersBoard::pressBack()
{
    // over has to be ruled out here: as a position it would make at() reach into another row.
    if (m_pos == 0 || m_pos == over || m_turn >= rows)
        return false;
    at(m_turn, m_pos - 1).letter.clear();
    --m_pos;
    m_tryEnabled = false;
    // Editing takes back the marks of noSuchWord(), both the red letters and the header.
    for (int32_t i = 0; i < width; ++i)
        at(m_turn, i).red = false;
    m_header = "letters.helpLetters";
    return true;
}

void BVLettersBoard::pressClear()
{
    // Five steps are enough for a full row; those beyond the first letter do nothing.
    for (int32_t i = 0; i < width; ++i)
        pressBack();
}

std::string BVLettersBoard::pressCheck()
{
    if (m_pos != width || m_turn > rows - 1 || !m_tryEnabled)
        return {};
    std::string word;
    for (int32_t i = 0; i < width; ++i)
        word += at(m_turn, i).letter;
    // A second press gives "" until a letter has been removed and typed again, so one word is not
    // sent twice.
    m_tryEnabled = false;
    return Common::BVTextCase::lower(word);
}

bool BVLettersBoard::checkArray(const nlohmann::json& letters)
{
    if (m_turn >= rows || !letters.is_array() || letters.size() < static_cast<size_t>(width))
        return false;
    // The whole array is checked before anything is written, which is what keeps the board
    // unchanged on false. Entries after the fifth are ignored.
    for (int32_t i = 0; i < width; ++i) {
        const auto& e = letters[static_cast<size_t>(i)];
        if (!e.is_array() || e.size() < 2 || !e[0].is_boolean() || !e[1].is_boolean())
            return false;
    }
    bool won = true;
    for (int32_t i = 0; i < width; ++i) {
        const auto& e = letters[static_cast<size_t>(i)];
        Cell& c = at(m_turn, i);
        addNew(m_letters, c.letter);
        c.red = false;
        // The second flag means in place and wins over the first, in the word: [true, true] is
        // Correct, [true, false] Semicorrect, [false, false] Fail.
        if (e[1].get<bool>()) {
            addNew(m_corrects, c.letter);
            addNew(m_semicorrects, c.letter);
            c.tile = Tile::Correct;
        } else if (e[0].get<bool>()) {
            addNew(m_semicorrects, c.letter);
            c.tile = Tile::Semicorrect;
            won = false;
        } else {
            c.tile = Tile::Fail;
            won = false;
        }
    }
    for (int32_t k = 0; k < keys; ++k) {
        const std::string letter = keyLetters()[static_cast<size_t>(k)];
        // The best result of any row so far wins: a letter once Correct keeps that colour on its
        // key even if a later row has it as Fail. Letters are compared as text, so cells must hold
        // the same upper-case forms as keyLetters().
        m_keyTiles[static_cast<size_t>(k)] = has(m_corrects, letter)       ? Tile::Correct
                                             : has(m_semicorrects, letter) ? Tile::Semicorrect
                                             : has(m_letters, letter)      ? Tile::Fail
                                                                           : Tile::Unknown;
    }
    m_pos = 0;
    ++m_turn;
    m_tryEnabled = false;
    m_lastRowWon = won;
    // Checked before the row count, so a win on the fifth row is not taken for a loss.
    if (won) {
        win();
    } else if (m_turn >= rows) {
        m_header = "letters.loseLetters";
        m_pos = over;
    }
    return true;
}

void BVLettersBoard::noSuchWord()
{
    m_header = "letters.noSuchWord";
    m_tryEnabled = false;
    if (m_turn < rows)
        for (int32_t i = 0; i < width; ++i)
            at(m_turn, i).red = true;
}

void BVLettersBoard::win()
{
    m_header = "letters.winLetters";
    m_pos = over;
    m_tryEnabled = false;
}

} // namespace BV::Modules::Bonus
