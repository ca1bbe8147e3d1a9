#include "report/console/progress.h"

#include "report/console/console.h"

#include <string>

namespace {

constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kInterval = std::chrono::milliseconds(200);

} // namespace

Progress::Progress(bool enabled) {
    if (enabled)
        m_thread = std::thread([this] { Run(); });
}

Progress::~Progress() {
    Stop();
}

void Progress::StartReading(std::uint64_t total) {
    m_total = total;
    m_reading = true;
}

void Progress::Stop() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void Progress::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_wake.wait_for(lock, kQuietStart, [this] { return m_stopping; }))
        return;
    std::size_t shownLength = 0;
    do {
        const std::string line =
            m_reading ? "tolvane-report: " + std::to_string(read.load()) + " of " +
                            std::to_string(m_total.load()) + " files read"
                      : "tolvane-report: " + std::to_string(found.load()) + " files found";
        std::string text = "\r" + line;
        if (line.size() < shownLength)
            text.append(shownLength - line.size(), ' ');
        shownLength = line.size();
        WriteStandardError(text);
    } while (!m_wake.wait_for(lock, kInterval, [this] { return m_stopping; }));
    WriteStandardError("\r" + std::string(shownLength, ' ') + "\r");
}
