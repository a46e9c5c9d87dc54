#pragma once
// The course of a whole game played in a test: each next() is one move or answer of the loop
// that plays it. Past its moves or its real time the game fails the test, saying what it was
// waiting for and where it stood, well before the test runner's own limit would stop it
// without a word (a stuck peer that offers on and on, or one that no longer answers).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace BV::Test {

class BVGameCourse {
public:
    // `awaited`: what ends the loop (as "the game's result"); `moves`: the most a game takes.
    BVGameCourse(std::string awaited, int32_t moves, std::chrono::seconds limit = std::chrono::seconds(120))
        : m_awaited(std::move(awaited)), m_most(moves), m_limit(limit), m_end(std::chrono::steady_clock::now() + limit)
    {
    }
    // Counts a move: a failure, naming the awaited state, once the game is past its course.
    ::testing::AssertionResult next()
    {
        ++m_moves;
        if (m_moves > m_most)
            return ::testing::AssertionFailure() << "still waiting for " << m_awaited << " after " << m_most << " moves";
        if (std::chrono::steady_clock::now() > m_end)
            return ::testing::AssertionFailure() << "still waiting for " << m_awaited << " after " << m_limit.count()
                                                 << " s (" << m_moves << " moves)";
        return ::testing::AssertionSuccess();
    }
    int32_t moves() const { return m_moves; }

private:
    std::string m_awaited;
    int32_t m_most;
    int32_t m_moves = 0;
    std::chrono::seconds m_limit;
    std::chrono::steady_clock::time_point m_end;
};

} // namespace BV::Test
