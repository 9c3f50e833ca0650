// Median, minimum and maximum of a handful of samples, for the figures the
// benchmarks print.
#pragma once
#include <algorithm>
#include <cstddef>

struct Figure {
  double median = 0, min = 0, max = 0;
  int samples = 0;
};

// Summarises n samples (n may be 0: then every field is 0). Sorts the samples in place.
inline Figure summarise(double* samples, int n) {
  Figure f;
  f.samples = n;
  if (n <= 0) return f;
  std::sort(samples, samples + n);
  f.min = samples[0];
  f.max = samples[n - 1];
  f.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  return f;
}
