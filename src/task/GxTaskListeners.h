// The interfaces through which events reach tasks. Every operation does
// nothing by default and returns 0; a non-zero result means "handled" and
// stops the dispatch.
#pragma once

#include <cstdint>

#include "platform/GxInputCodes.h"

// Only declared, because every use below is through a pointer.
class GxTaskBase;

// Has no operations. GxTaskBase inherits it alongside the other listener bases, and the virtual
// destructor makes deletion through any of these base pointers run the derived destructor.
class GxTaskListenerBase {
public:
    virtual ~GxTaskListenerBase() = default;
};

class GxThreadListenerBase {
public:
    virtual ~GxThreadListenerBase() = default;
    // The manager routes both thread-message operations under GxTaskListen::kThread, asking the
    // system sequence first and stopping at the first non-zero result.
    virtual int OnThreadMessage(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return 0; }
    virtual int OnThreadMessage2(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return 0; }
};

class GxTaskWindowListenerBase {
public:
    virtual ~GxTaskWindowListenerBase() = default;
    // Window operations are routed under GxTaskListen::kWindow; a non-zero OnCloseQuery from any
    // task refuses the close for the whole tree.
    virtual int OnActivate() { return 0; }
    virtual int OnDeactivate() { return 0; }
    // Non-zero refuses closing the window.
    virtual int OnCloseQuery() { return 0; }
    virtual int OnScreenModeChange(int oldMode, int newMode) { return 0; }
};

// Key-state flags use the Windows MK_ bits (see GxInputCodes.h).
class GxTaskMouseListenerBase {
public:
    virtual ~GxTaskMouseListenerBase() = default;
    // Before routing any mouse operation the manager stores pos as its last mouse position, so
    // that position changes even when no task handles the event or no sequence runs.
    virtual int OnMouseMove(const GxMousePos& pos, uint32_t keyFlags) { return 0; }
    virtual int OnMouseWheel(const GxMousePos& pos, int delta, uint32_t keyFlags) { return 0; }
    virtual int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) { return 0; }
    virtual int OnLButtonUp(const GxMousePos& pos, uint32_t keyFlags) { return 0; }
    virtual int OnRButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) { return 0; }
    virtual int OnRButtonUp(const GxMousePos& pos, uint32_t keyFlags) { return 0; }
    virtual int OnMButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) { return 0; }
    virtual int OnMButtonUp(const GxMousePos& pos, uint32_t keyFlags) { return 0; }
};

// Keys carry Windows virtual-key codes.
class GxTaskKeyInputListenerBase {
public:
    virtual ~GxTaskKeyInputListenerBase() = default;
    // Both key operations and the two unused ones are routed under GxTaskListen::kKey.
    virtual int OnKeyDown(uint32_t virtualKey, uint32_t messageFlags) { return 0; }
    virtual int OnKeyUp(uint32_t virtualKey, uint32_t messageFlags) { return 0; }
    // Kept for the interface's shape; the engine never raises them.
    virtual int OnKeyInput2(uint32_t a, uint32_t b) { return 0; }
    virtual int OnKeyInput3(uint32_t a, uint32_t b, uint32_t c) { return 0; }
};

// Kept for the interface's shape; the engine never raises network events.
class GxTaskNetListenerBase {
public:
    virtual ~GxTaskNetListenerBase() = default;
    // Routed under GxTaskListen::kNet in the same way as the other groups.
    virtual int OnNetEvent1(uint32_t a) { return 0; }
    virtual int OnNetEvent2(uint32_t a, uint32_t b) { return 0; }
    virtual int OnNetEvent3(uint32_t a, uint32_t b) { return 0; }
    virtual int OnNetEvent4(uint32_t a) { return 0; }
    virtual int OnNetEvent5(uint32_t a, uint32_t b) { return 0; }
};

// One UI event as a widget posts it to its screen's queue.
struct GxUIEvent {
    // GxTaskFolder::ForgetUIEvents compares this pointer to drop a departing sender's queued
    // events, and dispatch passes it as the handler's sender argument.
    GxTaskBase* m_Sender = nullptr;
    // Selects the handler: GxTaskFolder maps kinds between 1 and 24 to the operations below, and a
    // kind with no mapping, such as 0 or 11, is removed from the queue without a call.
    int32_t m_Kind = 0;
    int32_t m_Param = 0;
    uint32_t m_Reserved = 0;
    float m_MousePos[4] = {};
    float m_SenderWorldPos[4] = {};
    uint32_t m_Padding[4] = {};
};

// Events from widgets, delivered through a folder's UI event queue.
class GxUIListenerBase {
public:
    virtual ~GxUIListenerBase() = default;
    // Kind 1. Unlike the task listeners, a non-zero result here does not stop a folder's dispatch:
    // DispatchUIEvents adds it to a running sum and moves on to the next event.
    virtual int OnUIPress(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent2(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent3(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent4(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent5(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent6(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    // Kinds 7 and 8; every numbered operation here matches the kind in its name.
    virtual int OnUIEnter(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUILeave(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent9(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent10(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent12(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent13(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent15(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent16(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    // Kinds 18 and 19.
    virtual int OnUISelect(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIValueChange(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent20(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent22(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent23(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
    virtual int OnUIEvent24(GxTaskBase* sender, const GxUIEvent& event) { return 0; }
};
