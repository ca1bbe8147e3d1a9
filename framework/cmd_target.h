#ifndef TOLVANE_FRAMEWORK_CMD_TARGET_H
#define TOLVANE_FRAMEWORK_CMD_TARGET_H

#include "framework/message_map.h"

// The root of every class that has a message map: windows and the application object.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Finds the first entry for the message in this object's map or its bases' maps and
    // runs it. Returns false, leaving result alone, when no entry matches.
    bool RouteMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};

#endif
