// Tasks that record what the traversals and dispatches do to them.
#pragma once

#include <string>
#include <vector>

#include "task/GxTaskFolder.h"
#include "task/GxTaskManage.h"

using GxCallLog = std::vector<std::string>;

// Adds logging to any task base: each override appends "label:what" to a shared log, so tests can
// compare call order with a plain vector.
template <typename Base>
class GxRecordingTaskOf : public Base {
public:
    // Name, local name and index go to the base constructor; the log is held by reference and must
    // outlive the task, so fixtures declare it first.
    GxRecordingTaskOf(GxTaskBase* parent, std::string label, GxCallLog& log, std::u16string_view name = {},
                      std::u16string_view localName = {}, int index = 0)
        : Base(parent, name, localName, index), m_Label(std::move(label)), m_Log(log)
    {
    }
    // Logs "~label" so tests can check deletion order.
    ~GxRecordingTaskOf() override { m_Log.push_back("~" + m_Label); }

    // Only Update calls the base, so folders still walk their children; the other overrides return
    // fixed values.
    int Update(int step, int64_t elapsedUs) override { return Note("update", Base::Update(step, elapsedUs)); }
    int Prepare(int step, int64_t elapsedUs) override { return Note("prepare", 0); }
    int CollectRender(int step, int64_t elapsedUs) override { return Note("render", 0); }
    int Draw(int drawCode, int layer) override { return Note("draw", 0); }
    int DrawWhilePreparing(int drawCode, int layer) override { return Note("drawprep", 0); }
    void OnSequenceStart() override { Note("start", 0); }
    void OnSequenceEnd() override
    {
        Note("end", 0);
        // The end is logged before the base runs, and for folders the base drops any queued UI
        // events.
        Base::OnSequenceEnd();
    }
    // Returns m_Consume, so a test decides whether this task consumes the click.
    int OnLButtonDown(const GxMousePos&, uint32_t, bool) override { return Note("click", m_Consume); }
    int OnUIPress(GxTaskBase*, const GxUIEvent&) { return Note("press", 1); }
    // Returns the event's m_Param, so a test can see it in DispatchUIEvents' result.
    int OnUISelect(GxTaskBase*, const GxUIEvent& event) { return Note("select", event.m_Param); }

    // this-> is required because AddKind lives in the dependent base.
    void MakeSequence() { this->AddKind(GxTaskKind::kSequence); }

    int m_Consume = 0;

private:
    // Logs and passes the result through, so each override stays one expression.
    int Note(const char* what, int result)
    {
        m_Log.push_back(m_Label + ":" + what);
        return result;
    }

    std::string m_Label;
    GxCallLog& m_Log;
};

using GxRecordingTask = GxRecordingTaskOf<GxTaskBase>;
using GxRecordingFolder = GxRecordingTaskOf<GxTaskFolder>;
