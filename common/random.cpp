/*
 * Holds one process-wide seed and a queue of preset fractions; GenerateRandomFraction, and
 * RollDice through it, drains the queue before stepping the seed, while a direct
 * StepRandomGenerator call bypasses the queue.
 */
#include "common/random.h"

#include <deque>

namespace {
std::uint32_t g_seed = 0;
std::deque<double> g_queued;
}  // namespace

void SetRandomSeed(std::uint32_t seed) {
    g_seed = seed;
    g_queued.clear();
}

std::uint32_t RandomSeed() { return g_seed; }

int StepRandomGenerator() {
    g_seed = g_seed * 1103515245u + 12345u;
    return static_cast<int>((g_seed >> 16) & 0x7FFFu);
}

double GenerateRandomFraction() {
    if (!g_queued.empty()) {
        const double r = g_queued.front();
        g_queued.pop_front();
        return r;
    }
    long long a = StepRandomGenerator();
    long long b = StepRandomGenerator();
    return static_cast<double>((a * b) % 100000) / 100000.0;
}

// With six faces, 0.99999 gives 6.99994, cut to 6; a queued fraction of 1 would give 7.
int RollDice(int faces) { return static_cast<int>(GenerateRandomFraction() * faces + 1); }

void QueueRandomFractions(std::initializer_list<double> fractions) {
    for (double r : fractions) g_queued.push_back(r);
}

int QueuedRandomFractions() { return static_cast<int>(g_queued.size()); }
