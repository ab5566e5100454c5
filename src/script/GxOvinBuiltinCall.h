// One call of a builtin as its implementation sees it: the arguments with
// the shared conventions for missing and optional ones, the calling worker
// and the result.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "script/GxOvinBuiltinBase.h"
#include "script/GxOvinLabelCache.h"
#include "script/GxOvinVariable.h"
#include "script/GxOvinWorker.h"

struct GxOvinBuiltinCall {
    std::u16string_view name;
    int64_t index;
    GxOvinVariable& args;
    GxOvinWorker& worker;
    GxOvinScriptEntity* entity;
    GxOvinVariable& result;
    // A compiled call's own: the labels its jumps found before, made by the
    // first jump that keeps one.
    std::unique_ptr<GxOvinCallSiteLabels>* labels = nullptr;

    uint32_t Count() const { return args.GetArraySize(); }
    bool Has(uint32_t i) const { return i < Count(); }
    // A missing argument reads as Null (the array grows to hold it).
    GxOvinVariable& Arg(uint32_t i)
    {
        std::vector<GxOvinVariable>* elements = args.GetElements();
        return elements && i < elements->size() ? (*elements)[i] : MissingArg(i);
    }
    // Present, not Null and with a non-empty text.
    bool IsGiven(uint32_t i);
    GxOvinVariable& MissingArg(uint32_t i);

    template <typename... Args>
    bool Fail(std::u16string_view format, const Args&... args)
    {
        worker.ReportError(name, entity, format, args...);
        return false;
    }
    // Reports that this host has no implementation of the builtin.
    bool NotAvailable() { return Fail(u"%s", u"この実行環境では使用できない命令です"); }
};
