// The random numbers behind the questions. Injectable, so tests can script draws.
#pragma once

#include <cstdint>
#include <random>

namespace quiz {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Called at the start of every question with a fresh clock reading.
    virtual void Reseed(std::uint32_t seed) = 0;
    // A uniform integer in lo..hi, both included.
    virtual int Next(int lo, int hi) = 0;
};

// The default generator: Mersenne twister, uniform over the asked range.
class TwisterSource final : public RandomSource {
public:
    void Reseed(std::uint32_t seed) override { engine_.seed(seed); }
    int Next(int lo, int hi) override { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

private:
    std::mt19937 engine_;
};

using ClockFn = std::uint32_t (*)();

// Low 32 bits of the high-resolution counter (the millisecond tick count
// where there is no such counter).
std::uint32_t ClockSeed();

}  // namespace quiz
