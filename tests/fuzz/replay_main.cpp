// Stand-in for libFuzzer where the compiler has none (g++): runs a fuzz
// target on every file of the seed corpus and then on a fixed number of
// pseudo-random inputs from a fixed seed, so the target's checks run in every
// ordinary test run and under the sanitizers.
//
//   replay_<target> [-runs=N] [-seed=S] [-max_len=L] CORPUS_DIR_OR_FILE...
//
// Half of the random inputs are seed files with a few bytes changed, cut or
// repeated; the other half are fresh bytes drawn mostly from the codes that
// parsers of text and terminal input treat specially.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the target on one input; an empty vector still passes a valid pointer.
void run(const Bytes& input) {
  static const uint8_t none = 0;
  LLVMFuzzerTestOneInput(input.empty() ? &none : input.data(), input.size());
}

constexpr uint8_t SPECIAL[] = {0x00, 0x0A, 0x0D, 0x1A, 0x1B, 0xFF, '[',  'O',  ';',  '~',  '0',  '1',  '2',
                               '5',  '9',  'A',  'P',  'a',  ' ',  0x7F, 0x08, 0xC3, 0xE2, 0x94, 0x80, 0xF0};

uint8_t random_byte(std::mt19937& rng) {
  if (rng() % 2) return static_cast<uint8_t>(rng());
  return SPECIAL[rng() % sizeof SPECIAL];
}

Bytes fresh_input(std::mt19937& rng, size_t max_len) {
  Bytes b(rng() % (max_len + 1));
  for (auto& byte : b) byte = random_byte(rng);
  return b;
}

Bytes mutate(const Bytes& seed, std::mt19937& rng, size_t max_len) {
  Bytes b = seed;
  int edits = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < edits; ++i) {
    size_t at = b.empty() ? 0 : rng() % b.size();
    switch (rng() % 4) {
      case 0:  // change a byte
        if (!b.empty()) b[at] = random_byte(rng);
        break;
      case 1:  // insert a byte
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), random_byte(rng));
        break;
      case 2:  // cut a stretch
        if (!b.empty())
          b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                  b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + 1 + rng() % 16)));
        break;
      default: {  // repeat a stretch
        size_t len = std::min(b.size() - std::min(b.size(), at), static_cast<size_t>(1 + rng() % 100));
        Bytes piece(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + len));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
      }
    }
  }
  if (b.size() > max_len) b.resize(max_len);
  return b;
}

bool option(const char* arg, const char* name, unsigned long* value) {
  size_t len = std::strlen(name);
  if (std::strncmp(arg, name, len) != 0) return false;
  *value = std::strtoul(arg + len, nullptr, 10);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long runs = 2000, seed = 1, max_len = 4096;
  std::vector<std::filesystem::path> seeds;
  for (int i = 1; i < argc; ++i) {
    if (option(argv[i], "-runs=", &runs) || option(argv[i], "-seed=", &seed) || option(argv[i], "-max_len=", &max_len))
      continue;
    std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (const auto& entry : std::filesystem::directory_iterator(p))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    } else {
      seeds.push_back(p);
    }
  }
  std::sort(seeds.begin(), seeds.end());  // the same order on every machine

  std::vector<Bytes> corpus;
  for (const auto& path : seeds) {
    corpus.push_back(read_all(path));
    run(corpus.back());
  }
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
  for (unsigned long i = 0; i < runs; ++i) {
    if (!corpus.empty() && i % 2 == 0)
      run(mutate(corpus[rng() % corpus.size()], rng, max_len));
    else
      run(fresh_input(rng, rng() % 4 == 0 ? max_len : 200));
  }
  std::printf("replay: %zu seed files and %lu generated inputs passed\n", corpus.size(), runs);
  return 0;
}
