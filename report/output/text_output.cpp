#include "report/output/text_output.h"

namespace {

// How many bytes at the end of the text start a UTF-8 sequence that is not complete.
std::size_t IncompleteTail(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

void TextOutput::WriteCompleteSequences() {
    const std::size_t complete = m_buffer.size() - IncompleteTail(m_buffer);
    if (!m_failed && !m_writer(std::string_view(m_buffer).substr(0, complete)))
        m_failed = true;
    m_buffer.erase(0, complete);
}

bool TextOutput::Finish() {
    if (!m_buffer.empty() && !m_failed && !m_writer(m_buffer))
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}
