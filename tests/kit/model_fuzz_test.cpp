// Fuzzing the model readers: mutated fixtures (bytes flipped, cut, spliced,
// numbers swapped for extreme ones) go straight to the .mqo and X readers;
// nothing may crash and whatever loads must be safe to pose, query and
// collide. Runs briefly by default; ORVANTA_FUZZ_SECONDS=<n> runs each
// reader for n seconds.
#include <chrono>
#include <random>

#include "kit/model_fixture.h"

using namespace model_test;

namespace {

double budget_seconds(double fallback) {
  const char* s = getenv("ORVANTA_FUZZ_SECONDS");
  return s && atof(s) > 0 ? atof(s) : fallback;
}

struct Mutator {
  std::mt19937 rng{20240611};

  size_t below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; }

  std::string mutate(std::string s, const std::vector<std::string>& pool) {
    static const char* numbers[] = {"0", "-1", "1", "3", "4294967295", "4294967296", "2147483647",
                                    "-2147483648", "99999999999999999999", "1e38", "-1e38", "1e-45",
                                    "nan", "inf", "0.5", "65535"};
    static const char specials[] = "{}()\";,\n\t 0123456789-.eEVMxX#/\\";
    int steps = 1 + (int)below(4);
    for (int k = 0; k < steps; ++k) {
      size_t at = below(s.size() + 1);
      switch (below(8)) {
        case 0:  // flip bits
          if (!s.empty()) s[below(s.size())] ^= (char)(1 << below(8));
          break;
        case 1:  // a structural character
          if (!s.empty()) s[below(s.size())] = specials[below(sizeof specials - 1)];
          break;
        case 2:  // cut a piece out
          s.erase(at, std::min(s.size() - std::min(at, s.size()), 1 + below(64)));
          break;
        case 3: {  // repeat a piece
          size_t from = below(s.size() + 1);
          std::string piece = s.substr(from, 1 + below(128));
          s.insert(at, piece);
          break;
        }
        case 4: {  // splice in a piece of another file
          const std::string& other = pool[below(pool.size())];
          size_t from = below(other.size() + 1);
          s.insert(at, other.substr(from, 1 + below(256)));
          break;
        }
        case 5: {  // swap a number for an extreme one
          size_t d = s.find_first_of("0123456789", at);
          if (d == std::string::npos) break;
          size_t e = s.find_first_not_of("0123456789.-", d);
          s.replace(d, (e == std::string::npos ? s.size() : e) - d, numbers[below(std::size(numbers))]);
          break;
        }
        case 6:  // cut the end off
          s.resize(below(s.size() + 1));
          break;
        case 7: {  // a random byte
          s.insert(at, 1, (char)below(256));
          break;
        }
      }
    }
    return s;
  }
};

// Everything the rest of the kit does with a loaded model, on one that loaded.
void exercise(ModelHandle h) {
  if (h <= 0) return;
  int meshes = GetModelMeshCount(h), frames = GetModelFrameCount(h);
  for (int m = 0; m < meshes; ++m) {
    GetModelMeshMin(h, m);
    GetModelMeshMax(h, m);
    IsModelMeshTranslucent(h, m);
  }
  const KitModelFile& f = file_of(h);
  for (size_t a = 0; a < f.animations.size(); ++a) {
    int attach = AttachModelAnimation(h, (int)a, -1, 1);
    SetAttachedAnimationTime(h, attach, GetAttachedAnimationLength(h, attach) * 0.5f);
    SetAttachedAnimationWeight(h, attach, 0.5f);
  }
  for (int fr = 0; fr < frames; ++fr) GetModelFramePosition(h, fr);
  SetModelScale(h, Vector3{3, 3, 3});
  BuildModelCollision(h, -1, 32, 8, 32);
  HitPolygonList l = CollideModelCapsule(h, -1, Vector3{0, 0, 0}, Vector3{0, 350, 0}, 500);
  ReleaseCollisionResult(&l);
  CollideModelSegment(h, -1, Vector3{-1000, 100, -1000}, Vector3{1000, -100, 1000});
  DeleteModelHandle(h);
}

// Feeds mutants to a reader for `seconds`; mutants that load join the pool,
// so later rounds reach further into the format. Returns how many loaded.
// Runs for the time budget and at least min_runs mutants, so a busy machine
// makes the test slower, never weaker.
template <typename Load>
int fuzz(const std::string& game_dir, const std::vector<std::string>& seeds, const char* ext, double seconds,
         int min_runs, Load load, int* runs) {
  Mutator mut;
  std::vector<std::string> pool = seeds;
  int loaded = 0;
  auto stop = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  *runs = 0;
  while (std::chrono::steady_clock::now() < stop || *runs < min_runs) {
    std::string input = mut.mutate(pool[mut.below(pool.size())], pool);
    ++*runs;
    KitModelFile f;
    if (!load(input, &f)) continue;
    ++loaded;
    if (pool.size() < 200) pool.push_back(input);
    // Through the public calls as well, now and then.
    if (loaded % 16 == 1) {
      std::string name = std::string("models/fuzz.") + ext;
      std::ofstream(game_dir + "/" + name, std::ios::binary | std::ios::trunc) << input;
      exercise(LoadModelFile(name.c_str()));
    }
  }
  return loaded;
}

}  // namespace

class ModelFuzz : public ModelTest {};

TEST_F(ModelFuzz, MqoReaderSurvivesMutatedFiles) {
  std::vector<std::string> seeds = {fixture("room.mqo"),
                                    mqo_of({{{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}}},
                                            {{{{5, 5, 5}, {5, 6, 5}, {6, 5, 5}}}}})};
  int runs = 0;
  int loaded = fuzz(dir_, seeds, "mqo", budget_seconds(3.0), 1001,
                    [](const std::string& s, KitModelFile* f) {
                      return kit_load_mqo((const uint8_t*)s.data(), s.size(), "/nowhere/f.mqo", f);
                    },
                    &runs);
  EXPECT_GT(runs, 1000);
  EXPECT_GT(loaded, 0);
  RecordProperty("runs", runs);
}

TEST_F(ModelFuzz, XReaderSurvivesMutatedFiles) {
  std::vector<std::string> seeds = {fixture("body.x"), fixture("weapon.x"),
                                    x_text_to_binary(fixture("body.x")),
                                    x_text_to_binary(fixture("weapon.x"))};
  int runs = 0;
  int loaded = fuzz(dir_, seeds, "x", budget_seconds(3.0), 501,
                    [](const std::string& s, KitModelFile* f) {
                      return kit_load_x((const uint8_t*)s.data(), s.size(), "/nowhere/f.x", f);
                    },
                    &runs);
  EXPECT_GT(runs, 500);
  EXPECT_GT(loaded, 0);
  RecordProperty("runs", runs);
}
