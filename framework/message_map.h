#ifndef TOLVANE_FRAMEWORK_MESSAGE_MAP_H
#define TOLVANE_FRAMEWORK_MESSAGE_MAP_H

#include <windows.h>

// Message maps: every class that handles messages keeps one static table, chained to its
// base class's table. A table entry names a message (or, for WM_COMMAND, a notification
// code and a command or control identifier) and a small thunk that unpacks the message's
// parameters and calls the class's handler. CCmdTarget::RouteMessage is the one lookup.

class CCmdTarget;

// Unpacks wParam/lParam, calls the handler on the target and packs its result.
using MessageThunk = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;       // the window message; WM_COMMAND for commands and notifications
    UINT code;          // WM_COMMAND only: the notification code (0 for menus and buttons)
    UINT id;            // WM_COMMAND only: the command or control identifier
    MessageThunk thunk; // nullptr ends the table
};

struct MessageMap {
    const MessageMap* (*base)(); // the base class's map, nullptr at the root
    const MessageMapEntry* entries;
};

// In the class body.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const MessageMap* GetThisMessageMap();                                                  \
    const MessageMap* GetMessageMap() const override;

// In the source file: BEGIN_MESSAGE_MAP, the entries, END_MESSAGE_MAP. Entries run inside a
// member function of the class, so they reach its protected handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const MessageMap* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const MessageMap* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using BaseClass = baseClass;                                                               \
        static const MessageMapEntry entries[] = {

// clang-format off
#define END_MESSAGE_MAP()                                                                          \
            {0, 0, 0, nullptr}                                                                     \
        };                                                                                         \
        static const MessageMap map = {&BaseClass::GetThisMessageMap, entries};                    \
        return &map;                                                                               \
    }
// clang-format on

// Any message, handled by LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                             \
    {message, 0, 0, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {              \
         return static_cast<ThisClass&>(target).memberFxn(wParam, lParam);                         \
     }},

// A menu or accelerator command, handled by void memberFxn().
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, 0, id, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {                        \
         static_cast<ThisClass&>(target).memberFxn();                                              \
         return 0;                                                                                 \
     }},

// A control notification, handled by void memberFxn().
#define ON_CONTROL(code, id, memberFxn)                                                            \
    {WM_COMMAND, code, id, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {                     \
         static_cast<ThisClass&>(target).memberFxn();                                              \
         return 0;                                                                                 \
     }},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)

// void OnPaint()
#define ON_WM_PAINT()                                                                              \
    {WM_PAINT, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {                           \
         static_cast<ThisClass&>(target).OnPaint();                                                \
         return 0;                                                                                 \
     }},

// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON()                                                                      \
    {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {                   \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass&>(target).OnQueryDragIcon());      \
     }},

// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND()                                                                         \
    {WM_SYSCOMMAND, 0, 0, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {        \
         static_cast<ThisClass&>(target).OnSysCommand(static_cast<UINT>(wParam), lParam);          \
         return 0;                                                                                 \
     }},

#endif
