#include "model/BinaryWord.h"
#include "model/NSynchronousWord.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

BinaryWord randomWord(std::size_t length, unsigned int seed)
{
    std::mt19937 random(seed);
    BinaryWord word;
    word.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        word.push_back(random() & 1u);
    return word;
}

void wordSizes(benchmark::internal::Benchmark *b) { b->Arg(10'000)->Arg(1'000'000); }

void BM_WordXor(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1), b = randomWord(state.range(0), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a ^ b);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordXor)->Apply(wordSizes);

void BM_WordOr(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1), b = randomWord(state.range(0), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a | b);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordOr)->Apply(wordSizes);

void BM_WordOn(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    const BinaryWord b = randomWord(a.occOfTrue(), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.on(b));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordOn)->Apply(wordSizes);

void BM_WordWhen(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1), b = randomWord(state.range(0), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.when(b));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordWhen)->Apply(wordSizes);

void BM_WordRotate(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.lrot(12345));
        benchmark::DoNotOptimize(a.rrot(12345));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_WordRotate)->Apply(wordSizes);

void BM_WordShift(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.rsh(777, true));
        benchmark::DoNotOptimize(a << 777);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_WordShift)->Apply(wordSizes);

void BM_WordRotationEquivalence(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    const BinaryWord b = a.lrot(static_cast<int>(state.range(0) / 3));
    for (auto _ : state)
        benchmark::DoNotOptimize(a.isEquivalentModuloRotation(b));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordRotationEquivalence)->Apply(wordSizes);

void BM_WordTextRoundTrip(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    for (auto _ : state) {
        BinaryWord b;
        b.fromString(a.toString());
        benchmark::DoNotOptimize(b);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordTextRoundTrip)->Apply(wordSizes);

void BM_NSynchronousTextRoundTrip(benchmark::State &state)
{
    NSynchronousWord word;
    word.init = randomWord(state.range(0) / 2, 1);
    word.periodic = randomWord(state.range(0) / 2, 2);
    for (auto _ : state) {
        NSynchronousWord copy;
        copy.fromString(word.toString());
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NSynchronousTextRoundTrip)->Apply(wordSizes);

} // namespace
