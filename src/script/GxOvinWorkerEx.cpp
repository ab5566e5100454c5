#include "script/GxOvinWorkerEx.h"

GxOvinWorkerEx::GxOvinWorkerEx(GxOvin* ovin, std::u16string name) : GxOvinWorker(ovin, std::move(name)) {}
