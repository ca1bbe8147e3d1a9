#ifndef TOLVANE_REPORT_PARALLEL_FOR_H
#define TOLVANE_REPORT_PARALLEL_FOR_H

// Runs worker(i) for every i in [0, count) on a number of threads, the calling one among
// them, each thread with its own worker from makeWorker(), which may keep what it opened
// for the next index. Indices are handed out in small batches from one counter; each call
// writes only its own results, so that what the work produces does not depend on the
// threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

template <typename MakeWorker>
void ParallelFor(std::size_t count, unsigned threads, MakeWorker makeWorker) {
    constexpr std::size_t kBatch = 16;
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        auto worker = makeWorker();
        for (;;) {
            const std::size_t first = next.fetch_add(kBatch, std::memory_order_relaxed);
            if (first >= count)
                return;
            const std::size_t last = std::min(count, first + kBatch);
            for (std::size_t i = first; i < last; ++i)
                worker(i);
        }
    };
    const std::size_t helpers =
        std::min<std::size_t>(threads > 0 ? threads - 1 : 0, (count + kBatch - 1) / kBatch);
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
}

// The threads to use when none are asked for: one per processor.
inline unsigned DefaultThreadCount() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 0 ? processors : 1;
}

#endif
