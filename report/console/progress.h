#ifndef TOLVANE_REPORT_PROGRESS_H
#define TOLVANE_REPORT_PROGRESS_H

// A progress line on standard error for a person waiting at a terminal: it appears only
// once the run has lasted half a second, is rewritten a few times a second and is wiped
// when the run ends.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class Progress {
public:
    // A disabled progress counts but never shows.
    explicit Progress(bool enabled);
    ~Progress();

    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    std::atomic<std::uint64_t> found{0}; // files found by the walk
    std::atomic<std::uint64_t> read{0};  // files read

    // The walk is over: `total` files are to be read.
    void StartReading(std::uint64_t total);

    // Wipes the line, if it was shown, and ends the thread that writes it.
    void Stop();

private:
    void Run();

    std::atomic<std::uint64_t> m_total{0};
    std::atomic<bool> m_reading{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

#endif
