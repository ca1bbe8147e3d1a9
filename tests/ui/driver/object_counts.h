#ifndef TOLVANE_TESTS_UI_DRIVER_OBJECT_COUNTS_H
#define TOLVANE_TESTS_UI_DRIVER_OBJECT_COUNTS_H

#include <windows.h>

#include <optional>
#include <ostream>

namespace ui {

struct ObjectCounts {
    long gdi;
    long user;
    bool operator==(const ObjectCounts& other) const {
        return gdi == other.gdi && user == other.user;
    }
};
std::ostream& operator<<(std::ostream& out, const ObjectCounts& counts);

// Counts the GDI and USER objects of the process that owns a window, from inside that
// process: the object probe library (TOLVANE_OBJECT_PROBE) is hooked into the window's
// thread for as long as this object lives.
class ObjectCounter {
public:
    explicit ObjectCounter(HWND window);
    ~ObjectCounter();
    ObjectCounter(const ObjectCounter&) = delete;
    ObjectCounter& operator=(const ObjectCounter&) = delete;

    // Nothing when the probe does not answer.
    std::optional<ObjectCounts> Count() const;

private:
    HWND m_window;
    HWND m_replyWindow = nullptr;
    HMODULE m_probe = nullptr;
    HHOOK m_hook = nullptr;
};

} // namespace ui

#endif
