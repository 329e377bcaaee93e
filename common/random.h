// The game's own random generator: a 32-bit linear congruential generator.
// Drawing and the game's dice share it, so a seeded run replays identically.
#pragma once

#include <cstdint>
#include <initializer_list>

// Sets the seed: start-up passes the millisecond tick count; tests and
// replays pass a fixed value. Drops any queued fractions.
void SetRandomSeed(std::uint32_t seed);
std::uint32_t RandomSeed();

// seed := seed * 1103515245 + 12345 (mod 2^32); yields bits 16 to 30 (0..32767).
int StepRandomGenerator();
// Two draws a, b: ((a * b) mod 100000) / 100000, from 0 to 0.99999.
double GenerateRandomFraction();
// A die of n faces: the truncation of fraction * n + 1 (1..n for n >= 1).
int RollDice(int faces);

// Tests of worked examples: the fractions GenerateRandomFraction returns next,
// in order, before the generator resumes (the generator does not step for them).
void QueueRandomFractions(std::initializer_list<double> fractions);
// How many queued fractions are left.
int QueuedRandomFractions();
