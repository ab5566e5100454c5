// What a task needs of the task that holds its local name: a place to enter
// and withdraw its name and index. Folders are such holders; the base task
// reaches its holder through this alone, so it needs no folder internals.
#pragma once

#include <string_view>

class GxTaskBase;

class GxTaskNameScope {
public:
    virtual bool RegisterTaskLocalName(std::u16string_view name, int index, GxTaskBase* task) = 0;
    // With `owner`, an entry held by another task is left alone.
    virtual bool UnregisterTaskLocalName(std::u16string_view name, int index, const GxTaskBase* owner = nullptr) = 0;

protected:
    ~GxTaskNameScope() = default;
};
