#include "report/console/write_all.h"

#include <windows.h>

#include <algorithm>

bool WriteAll(NativeFile file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
        if (!WriteFile(file, text.data(), ask, &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}
