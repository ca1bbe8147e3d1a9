#ifndef TOLVANE_REPORT_OUTPUT_TEXT_OUTPUT_H
#define TOLVANE_REPORT_OUTPUT_TEXT_OUTPUT_H

// Text written in chunks of a few dozen KiB, so that no report is held whole in memory.
// A chunk ends after a complete UTF-8 sequence, so that each can be converted on its own.

#include <functional>
#include <string>
#include <string_view>

class TextOutput {
public:
    // Writes one chunk; false when it could not.
    using Writer = std::function<bool(std::string_view chunk)>;

    explicit TextOutput(Writer writer) : m_writer(std::move(writer)) {}

    void Append(std::string_view text) {
        m_buffer.append(text);
        if (m_buffer.size() >= kChunkBytes)
            WriteCompleteSequences();
    }
    void Append(char c) {
        m_buffer.push_back(c);
        if (m_buffer.size() >= kChunkBytes)
            WriteCompleteSequences();
    }

    // Writes what is left; false when any chunk could not be written.
    bool Finish();

private:
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    void WriteCompleteSequences();

    Writer m_writer;
    std::string m_buffer;
    bool m_failed = false;
};

#endif
