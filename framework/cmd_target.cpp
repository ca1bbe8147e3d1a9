/*
 * Dispatches a message by walking a chain of static tables, most derived class first, and running
 * the first matching thunk, so a derived entry hides a base one.
 */
#include "framework/cmd_target.h"

namespace {

// The search stops only at a null thunk, so even an empty table needs this terminator.
const MessageMapEntry kNoEntries[] = {{0, 0, 0, nullptr}};

bool Matches(const MessageMapEntry& entry, UINT message, UINT code, UINT id) {
    if (entry.message != message) {
        return false;
    }
    return message != WM_COMMAND || (entry.code == code && entry.id == id);
}

} // namespace

const MessageMap* CCmdTarget::GetThisMessageMap() {
    static const MessageMap map = {nullptr, kNoEntries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

bool CCmdTarget::RouteMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    UINT code = 0;
    UINT id = 0;
    if (message == WM_COMMAND) {
        code = HIWORD(wParam);
        // With wParam 0x03000065, code becomes 0x0300 and id 0x65 (101).
        id = LOWORD(wParam);
        // An accelerator (code 1, no control) is the same command as the menu item.
        if (lParam == 0) {
            code = 0;
        }
    }
    // GetMessageMap is virtual, so the walk starts at the object's actual class.
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->thunk != nullptr; ++entry) {
            if (Matches(*entry, message, code, id)) {
                result = entry->thunk(*this, wParam, lParam);
                return true;
            }
        }
    }
    return false;
}
