#ifndef TOLVANE_REPORT_BASE_ORDERED_LOOKUP_H
#define TOLVANE_REPORT_BASE_ORDERED_LOOKUP_H

// Looking up paths in a list in path order, for a caller that asks in (nearly always) the
// same order: git lists a commit's files, and keeps its index, in the order the report
// sorts its rows in. Each search goes on from where the last one ended, so that a pass
// over both lists costs one comparison a step rather than a binary search each; a path
// asked out of order (or again) is searched for from the start.

#include <algorithm>
#include <cstddef>
#include <string_view>

template <typename List, typename PathOf> class OrderedLookup {
public:
    OrderedLookup(const List& list, PathOf pathOf) : m_list(list), m_pathOf(pathOf) {}

    // The index of the element whose path is path, or the list's size when none is.
    std::size_t Find(std::string_view path) {
        const std::size_t size = std::size(m_list);
        if (m_next > 0 && !(Path(m_next - 1) < path))
            m_next = 0;
        std::size_t steps = 0;
        while (m_next < size && Path(m_next) < path) {
            // Far ahead: a binary search for the rest.
            if (++steps == kStepsBeforeSearch) {
                m_next = static_cast<std::size_t>(
                    std::partition_point(std::begin(m_list) + static_cast<std::ptrdiff_t>(m_next),
                                         std::end(m_list),
                                         [&](const auto& element) {
                                             return std::string_view(m_pathOf(element)) < path;
                                         }) -
                    std::begin(m_list));
                break;
            }
            ++m_next;
        }
        if (m_next < size && Path(m_next) == path)
            return m_next++;
        return size;
    }

private:
    static constexpr std::size_t kStepsBeforeSearch = 16;
    std::string_view Path(std::size_t i) const { return m_pathOf(m_list[i]); }

    const List& m_list;
    PathOf m_pathOf;
    std::size_t m_next = 0;
};

#endif
