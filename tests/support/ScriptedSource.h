// A random source that plays back scripted draws, for tests.
#pragma once

#include <deque>

#include "quiz/Random.h"

namespace {

// Plays back scripted draws; falls back to a counter once the script is spent.
class ScriptedSource final : public quiz::RandomSource {
public:
    explicit ScriptedSource(std::deque<int>* script) : script_(script) { }
    void Reseed(std::uint32_t) override { ++reseeds; }
    int Next(int lo, int hi) override
    {
        if (!script_->empty()) {
            const int v = script_->front();
            script_->pop_front();
            return v;
        }
        fallback_ = fallback_ % (hi - lo + 1) + 1;
        return lo + fallback_ - 1;
    }
    int reseeds = 0;

private:
    std::deque<int>* script_;
    int fallback_ = 0;
};

}  // namespace
