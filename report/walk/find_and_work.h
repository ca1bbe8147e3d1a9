#ifndef TOLVANE_REPORT_WALK_FIND_AND_WORK_H
#define TOLVANE_REPORT_WALK_FIND_AND_WORK_H

// Work that is found on one thread and done on several while more is still being found.
// The calling thread finds the items and hands each on as it is found; other threads do the
// items meanwhile, and the calling thread joins them once all are found. Each item is done
// by one thread, each thread with its own worker from makeWorker(), which may keep what it
// opened for the next item; a worker writes only to its item, so that what the work
// produces does not depend on the threads.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// find(add) calls add(Item&&) for each item it finds. Answers the items, done, in the
// order they were found.
template <typename Item, typename Find, typename MakeWorker>
std::deque<Item> FindAndWork(unsigned threads, Find find, MakeWorker makeWorker) {
    std::deque<Item> items; // adding keeps references to the items already there
    std::size_t taken = 0;
    bool allFound = false;
    std::mutex mutex;
    std::condition_variable added;

    const auto work = [&] {
        auto worker = makeWorker();
        for (;;) {
            Item* item = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex);
                added.wait(lock, [&] { return taken < items.size() || allFound; });
                if (taken == items.size())
                    return;
                item = &items[taken++];
            }
            worker(*item);
        }
    };

    // Ends the other threads however the finding ends.
    struct Pool {
        std::vector<std::thread> threads;
        std::mutex& mutex;
        bool& allFound;
        std::condition_variable& added;

        // Lets each thread end once no item is left.
        void AllFound() {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                allFound = true;
            }
            added.notify_all();
        }

        void Join() {
            for (std::thread& thread : threads)
                thread.join();
            threads.clear();
        }

        ~Pool() {
            AllFound();
            Join();
        }
    } pool{{}, mutex, allFound, added};

    find([&](Item&& item) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            items.push_back(std::move(item));
        }
        added.notify_one();
        // A thread is started only once there is an item for it.
        if (pool.threads.size() + 1 < threads)
            pool.threads.emplace_back(work);
    });
    pool.AllFound();
    work();
    pool.Join();
    return items;
}

// The threads to use when none are asked for: one per processor.
inline unsigned DefaultThreadCount() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 0 ? processors : 1;
}

#endif
