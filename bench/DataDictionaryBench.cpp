// Name to id is one hash and one short block scan: every by-name access of the
// document, the client-file loader and the operators goes through it.  The
// dictionary is generated with ~20,000 names, as large as a full data set.
// Goal: a hit within 2x a miss (BM_DictionaryLookupMiss, the floor), which
// costs the hash (BM_DictionaryHashName) and a look at one bucket.
#include <benchmark/benchmark.h>

#include "document/CDataDictionary.h"
#include "platform/NumberText.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

struct GeneratedDictionary {
  std::vector<std::string> names;
  std::vector<keltools::CompiledResource> resources;
  CDataDictionary dict;

  static std::string Source(std::vector<std::string>& names) {
    std::string source;
    for (int page = 1; page <= 20; ++page) {
      source += kel::FormatC("page %d number\n", page);
      for (int k = 0; k < 1000; ++k) {
        names.push_back(kel::FormatC("PAGE%d_VARIABLE_%04d_AMOUNT", page, k));
        source += " " + names.back() + "\n";
      }
    }
    return source;
  }

  GeneratedDictionary()
      : resources(keltools::CompileDictionary(Source(names), "bench.dict")),
        dict("BENCHDBS", keltools::AsDictionaryResources(resources)) {}
};

const GeneratedDictionary& Dictionary() {
  static const GeneratedDictionary generated;
  return generated;
}

void BM_DictionaryLookupHit(benchmark::State& state) {
  const GeneratedDictionary& g = Dictionary();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.dict.Lookup(g.names[k]));
    k += 7919;  // a stride through the whole dictionary, as by-name reads come
    if (k >= g.names.size()) k -= g.names.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionaryLookupHit);

// As many names as the hits, as long and walked with the same stride, so the
// two differ only in the lookup and not in where the wanted names lie.
void BM_DictionaryLookupMiss(benchmark::State& state) {
  const GeneratedDictionary& g = Dictionary();
  std::vector<std::string> misses;
  for (int page = 1; page <= 20; ++page)
    for (int k = 0; k < 1000; ++k) misses.push_back(kel::FormatC("PAGE%d_VARIABLE_%04d_ABSENT", page, k));
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.dict.Lookup(misses[k]));
    k += 7919;
    if (k >= misses.size()) k -= misses.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionaryLookupMiss);

}  // namespace

namespace {
void BM_DictionaryHashName(benchmark::State& state) {
  const GeneratedDictionary& g = Dictionary();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CDataDictionary::HashName(g.names[k]));
    if (++k == g.names.size()) k = 0;
  }
}
BENCHMARK(BM_DictionaryHashName);
}  // namespace
