#include "common/random.h"

namespace {
std::uint32_t g_seed = 0;
}

void SetRandomSeed(std::uint32_t seed) { g_seed = seed; }

std::uint32_t RandomSeed() { return g_seed; }

int StepRandomGenerator() {
    g_seed = g_seed * 1103515245u + 12345u;
    return static_cast<int>((g_seed >> 16) & 0x7FFFu);
}

double GenerateRandomFraction() {
    long long a = StepRandomGenerator();
    long long b = StepRandomGenerator();
    return static_cast<double>((a * b) % 100000) / 100000.0;
}

int RollDice(int faces) { return static_cast<int>(GenerateRandomFraction() * faces + 1); }
