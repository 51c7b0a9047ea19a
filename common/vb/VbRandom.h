// The platform's pseudo-random numbers (Rnd, Randomize): the run-time's 24-bit linear
// congruential generator, one per thread. Nothing in the system seeds it, so an unseeded thread
// draws the run-time's well-known sequence (0.7055475, 0.533424, ...).
#pragma once

namespace veskolm::common {

// The next number of the thread's sequence, 0 <= r < 1.
float Rnd();

// The platform's Rnd(number): below 0 reseeds from the number and returns the first value of
// that sequence (the same number always gives the same value), 0 repeats the last value, above 0
// gives the next value.
float Rnd(float number);

// Changes the seed from the number; without one, from the time of day.
void Randomize(double number);
void Randomize();

}  // namespace veskolm::common
