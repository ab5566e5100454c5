// Bits of the task flag words. In the process and listener words a set bit
// switches something off, except the two phase bits noted below.
#pragma once

#include <cstdint>

namespace GxTaskProcess {
inline constexpr uint32_t kSkipUpdate = 0x2;
inline constexpr uint32_t kSkipPrepare = 0x4;
inline constexpr uint32_t kSkipRender = 0x8;
inline constexpr uint32_t kSkipDraw = 0x10;
inline constexpr uint32_t kSkipChildrenUpdate = 0x200;
inline constexpr uint32_t kSkipChildrenPrepare = 0x400;
inline constexpr uint32_t kSkipChildrenRender = 0x800;
// No traversal or dispatch continues to the task's later siblings.
inline constexpr uint32_t kEndOfChain = 0x100000;
// Updated by Prepare until the main phase starts, then by Update.
inline constexpr uint32_t kPreparePhase = 0x200000;
// Update passes stop after this task's subtree for this step.
inline constexpr uint32_t kStopAfterThisStep = 0x2000000;
inline constexpr uint32_t kPerStepMark = 0x8000000;
}  // namespace GxTaskProcess

namespace GxTaskListen {
inline constexpr uint32_t kThread = 0x2;
inline constexpr uint32_t kWindow = 0x4;
inline constexpr uint32_t kMouse = 0x8;
inline constexpr uint32_t kKey = 0x10;
inline constexpr uint32_t kTransitionMark = 0x20;
inline constexpr uint32_t kNet = 0x40;
// The same events for the children only.
inline constexpr uint32_t ChildrenOf(uint32_t selfBit) { return selfBit << 8; }
}  // namespace GxTaskListen

namespace GxTaskKind {
inline constexpr uint32_t kFolder = 0x2;
inline constexpr uint32_t kSequence = 0x4;
inline constexpr uint32_t kUIWidget = 0x8;
inline constexpr uint32_t kActor = 0x10;
inline constexpr uint32_t kLayer = 0x20;
inline constexpr uint32_t kTransitionSequence = 0x40;
inline constexpr uint32_t kButton = 0x80;
}  // namespace GxTaskKind

enum GxTaskState { kGxTaskRunning = 1, kGxTaskSuspended = 2, kGxTaskTerminated = 3 };
