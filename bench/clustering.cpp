/*
 * Times the enumeration of a word's schedules and three clusterings of random schedules. Each
 * benchmark prepares its input before the timing loop, so generation, compression and earlier
 * pipeline stages stay out of the figures. The generators draw from one engine with a fixed seed
 * per benchmark, which makes the input repeat from run to run. For the depth clustering, std::cout
 * is redirected to a discarding buffer while the loop runs.
 */
#include "analysis/StaticSchedulesClustering.h"
#include "model/BinaryWord.h"
#include "model/NSynchronousWord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <random>

namespace {

using Schedules = StaticSchedulesClustering::Schedules;

// The depth clustering traces every candidate; the benchmark measures the
// work, not the terminal.
class NullBuffer : public std::streambuf {
protected:
    // Returning end-of-file would signal failure and set the stream's badbit; not_eof turns even
    // that value into a success.
    int overflow(int c) override { return traits_type::not_eof(c); }
    // Reports the whole block as written, since a smaller count would make the stream fail.
    std::streamsize xsputn(const char *, std::streamsize count) override { return count; }
};

// Redirects std::cout for the lifetime of the object. It is not copyable, because each copy's
// destructor would restore the buffer again.
class SilencedOutput {
public:
    SilencedOutput() : _previous(std::cout.rdbuf(&_null)) {}
    ~SilencedOutput() { std::cout.rdbuf(_previous); }
    SilencedOutput(const SilencedOutput &) = delete;
    SilencedOutput &operator=(const SilencedOutput &) = delete;

private:
    // Declared before _previous, so it is constructed before that initializer hands its address to
    // std::cout.
    NullBuffer _null;
    std::streambuf *_previous;
};

BinaryWord randomLetters(std::mt19937 &random, std::size_t length)
{
    BinaryWord letters;
    for (std::size_t i = 0; i < length; ++i)
        letters.push_back(random() & 1u);
    return letters;
}

// Schedules of 8 to 32 letters in all. Their periodic parts come from a pool
// of one part per ten schedules, each used in a random rotation, so that the
// clusterings find equal parts and the depth clustering finds rotations.
Schedules randomSchedules(std::size_t count, unsigned int seed)
{
    std::mt19937 random(seed);
    std::vector<BinaryWord> pool;
    // The extra part keeps the pool from being empty for counts below ten. Parts have 2 to 16
    // letters.
    for (std::size_t i = 0; i < count / 10 + 1; ++i)
        pool.push_back(randomLetters(random, 2 + random() % 15));
    Schedules schedules(count);
    for (auto &word : schedules) {
        const BinaryWord &part = pool[random() % pool.size()];
        word.periodic = random() % 2 ? part : part.lrot(static_cast<int>(random() % part.size()));
        // The total is drawn from shortest to 32, and the periodic part is then subtracted. A part
        // of 5 gives a total of 8 to 32 and an initial part of 3 to 27; a part of 12 may leave the
        // initial part empty. As shortest is at least the part's size, the unsigned subtraction
        // cannot wrap.
        const std::size_t shortest = std::max<std::size_t>(8, part.size());
        word.init = randomLetters(random, shortest + random() % (33 - shortest) - part.size());
    }
    return schedules;
}

void BM_AllSchedules(benchmark::State &state)
{
    const BinaryWord word = BinaryWord().max(static_cast<unsigned int>(state.range(0)),
                                             static_cast<unsigned int>(state.range(1)));
    std::size_t found = 0;
    for (auto _ : state) {
        const auto schedules = word.getAllSchedules();
        found = schedules.size();
        benchmark::DoNotOptimize(schedules.data());
    }
    state.counters["schedules"] = static_cast<double>(found);
}
BENCHMARK(BM_AllSchedules)->Args({6, 12})->Args({8, 16})->Args({10, 20})->Unit(benchmark::kMillisecond);

void BM_BruteforceClusteringPeriodic(benchmark::State &state)
{
    const Schedules schedules = randomSchedules(static_cast<std::size_t>(state.range(0)), 1);
    const StaticSchedulesClustering analysis;
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis.bruteforceClustering_periodic(schedules));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BruteforceClusteringPeriodic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BruteforceClusteringInitialAndPeriodic(benchmark::State &state)
{
    const StaticSchedulesClustering analysis;
    const Schedules schedules = analysis.initCompression(randomSchedules(static_cast<std::size_t>(state.range(0)), 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis.bruteforceClustering_initialAndPeriodic(schedules));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BruteforceClusteringInitialAndPeriodic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The editor's pipeline up to the depth clustering, which alone is timed.
void BM_DepthClustering(benchmark::State &state)
{
    const StaticSchedulesClustering analysis;
    const auto whole = analysis.bruteforceClustering_initialAndPeriodic(
        analysis.initCompression(randomSchedules(static_cast<std::size_t>(state.range(0)), 3)));
    const auto periodic = analysis.bruteforceClustering_periodic(analysis.getSchedulersFromCluster(whole));
    const Schedules schedules = analysis.getSchedulersFromCluster(periodic);
    // Lives until the function returns, so std::cout is back in place for later output.
    const SilencedOutput silenced;
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis.depthClustering(schedules, whole, periodic));
    // Counts the schedules requested, whatever number the earlier stages pass on.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DepthClustering)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
