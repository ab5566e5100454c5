// Base of classes whose copies are forbidden: locks, scoped locks, device resources.
#pragma once

class GxObjectNotCopyable {
protected:
    GxObjectNotCopyable() = default;
    ~GxObjectNotCopyable() = default;

public:
    GxObjectNotCopyable(const GxObjectNotCopyable&) = delete;
    GxObjectNotCopyable& operator=(const GxObjectNotCopyable&) = delete;
};
