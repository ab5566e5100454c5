// The widget base: an actor with a size, a client rectangle, a value range,
// texts, hover and event state and the layout data it was built from. The
// concrete widgets decide how they look and which mouse actions become UI
// events; events go to the screen's folder queue and reach its listener
// operations in its next update.
#pragma once

#include <string>

#include "scene/GxTaskActor.h"

struct DBUIModuleRow;
struct DBUILayoutRow;
struct GxNcOriginImage;
class GxWidgetGate;

// UI event kinds the engine raises.
enum GxUIEventKind : int32_t {
    kGxUIPress = 1,
    kGxUIRightPress = 2,
    kGxUIRelease = 4,
    kGxUIEnter = 7,
    kGxUILeave = 8,
    kGxUISelect = 18,
    kGxUIValueChange = 19,
};

class GxTaskUIBase : public GxTaskActor {
public:
    // `uiType` is the widget's type code, kept as the task's tag.
    GxTaskUIBase(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName, int localIndex,
                 int uiType);
    ~GxTaskUIBase() override;

    void OnSequenceStart() override;
    // Runs the actions, notices the mouse leaving and times the tip help.
    int Update(int step, int64_t elapsedUs) override;
    // Layer 7 when topmost in the tree, else layer 5, sorted by m_OrderZ.
    int CollectRender(int step, int64_t elapsedUs) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;
    void Hide() override;
    void Show() override;
    int GetContentWidth() const override { return m_Width; }
    int GetContentHeight() const override { return m_Height; }
    int OnMouseMove(const GxMousePos& pos, uint32_t keyFlags) override;
    int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;

    virtual void ResetInputState();
    virtual void ApplyModule(const DBUIModuleRow& row);
    virtual void ApplyLayout(const DBUILayoutRow& row);
    virtual bool SetImagePath(std::u16string_view path) { return true; }
    virtual bool LoadImages() { return true; }
    virtual void ReleaseImages() {}
    virtual void SetEnabled(bool enabled) { m_Enabled = enabled; }
    virtual bool IsEnabled() const { return m_Enabled; }
    virtual void SetChecked(bool checked) { m_Value = checked ? 1.0 : 0.0; }
    virtual void SetValueInt(int value) { m_Value = value; }
    virtual void SetValue(double value) { m_Value = value; }
    virtual double GetValue() const { return m_Value; }
    virtual int GetValueInt() const { return static_cast<int>(m_Value); }
    virtual bool IsChecked() const { return static_cast<int>(m_Value) != 0; }
    virtual void SetMax(double value) { m_Max = value; }
    virtual double GetMax() const { return m_Max; }
    virtual void SetMin(double value) { m_Min = value; }
    virtual double GetMin() const { return m_Min; }
    virtual double GetChange() const { return m_Change; }
    virtual void SetGroupID(int id) { m_GroupID = id; }
    virtual int GetGroupID() const { return m_GroupID; }
    virtual void SetWidth(int width) { m_Width = width; }
    virtual void SetHeight(int height) { m_Height = height; }
    virtual int GetClientLeft() const { return m_ClientLeft; }
    virtual int GetClientTop() const { return m_ClientTop; }
    virtual int GetClientWidth() const { return m_ClientWidth; }
    virtual int GetClientHeight() const { return m_ClientHeight; }
    virtual void SetClientRect(int left, int top, int width, int height);
    virtual void SetText(std::u16string_view text) { m_Text = text; }
    virtual const std::u16string& GetText() const { return m_Text; }
    virtual void SetLabel(std::u16string_view label) { m_Label = label; }
    virtual const std::u16string& GetLabel() const { return m_Label; }
    virtual void SetDescript(std::u16string_view text) { m_Descript = text; }
    virtual const std::u16string& GetDescript() const { return m_Descript; }
    virtual void EnableEventReport(int kind) { m_EventReportFlags |= KindBit(kind); }
    virtual void DisableEventReport(int kind) { m_EventReportFlags &= ~KindBit(kind); }
    virtual bool IsEventReported(int kind) const { return (m_EventReportFlags & KindBit(kind)) != 0; }
    virtual void SetEventBlock(bool block) { m_EventBlockFlag = block; }
    virtual bool GetEventBlock() const { return m_EventBlockFlag; }
    virtual void SetModal(bool modal) { m_ModalFlag = modal; }
    virtual bool IsModal() const { return m_ModalFlag; }
    virtual void SetModalPriority(int priority) { m_ModalPriority = priority; }
    virtual int GetModalPriority() const { return m_ModalPriority; }
    virtual void SetTopMost(bool topMost) { m_TopMostFlag = topMost; }
    virtual bool IsTopMost() const { return m_TopMostFlag; }
    virtual void SetImageAlpha(int alpha) { m_ImageAlpha = alpha; }
    virtual int GetImageAlpha() const { return m_ImageAlpha; }
    virtual void SetAnimeSpeed(int speed) { m_AnimeSpeed = speed; }
    virtual int GetAnimeSpeed() const { return m_AnimeSpeed; }
    virtual int GetHoverCount() const { return m_HoverCount; }
    virtual void CenterInParentX(int offset);
    virtual void CenterInParentY(int offset);
    virtual bool IsVisibleInTree() const;
    virtual bool IsEnabledInTree() const;
    virtual int GetModalPriorityInTree() const;
    virtual bool IsTopMostInTree() const;
    virtual double GetAlphaInTree() const;
    virtual bool HitTestClient(const GxVec4& worldPos, float x, float y) const;
    virtual bool HitTest(const GxVec4& worldPos, float x, float y) const;
    // Posts an event of `kind` from this widget, every other field 0.
    virtual void SendEvent(int kind);
    // To the event target, or else the current sequence; false when dropped.
    virtual bool PostEvent(const GxUIEvent& event);

    int GetEventState() const { return m_EventState; }
    void SetEventTarget(GxTaskFolder* target) { m_EventTarget = target; }
    // Whether the screen lets this widget react to input now.
    bool CanReact() const;
    // Whether the screen shows this widget.
    bool IsShownByScreen() const;

protected:
    // Panels react inside their full rectangle, buttons inside their client one.
    virtual bool IsInside(const GxVec4& worldPos, float x, float y) const { return HitTest(worldPos, x, y); }
    // What a class does on a press inside it, before the press is reported.
    virtual void OnPressed() {}
    // The transform pictures are drawn in: scale, pivot, rotation and the
    // world position.
    GxMatrix WorldMatrix() const;
    // A size of 0 comes from the picture's first pattern, then a client
    // size of 0 from the size less the client margins on both sides.
    void TakeSizeFrom(const GxNcOriginImage* image);
    // Leaving, and the tip help's timing; part of every widget's update.
    void UpdateHover(int elapsedMs);
    void UpdateLeave();
    void UpdateTipHelp(int elapsedMs);
    void PostMouseEvent(int kind, const GxMousePos& pos);

    bool m_Enabled = true;
    double m_Value = 0.0;
    double m_Max = 0.0;
    double m_Min = 0.0;
    double m_Change = 0.0;
    int32_t m_GroupID = 0;
    int32_t m_ModuleID = 0;
    std::u16string m_Text;
    std::u16string m_Label;
    std::u16string m_Descript;
    int32_t m_AutoHelpTime = -1;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_ClientLeft = 0;
    int32_t m_ClientTop = 0;
    int32_t m_ClientWidth = 0;
    int32_t m_ClientHeight = 0;
    int32_t m_ShapeType = 0;
    int32_t m_AnimeSpeed = 2;
    bool m_ModalFlag = false;
    int32_t m_ModalPriority = 1;
    bool m_TopMostFlag = false;
    int32_t m_ImageAlpha = 255;
    int32_t m_EventState = 0;
    int32_t m_HoverCount = 0;
    int32_t m_HoverTime = 0;
    uint32_t m_EventReportFlags = 0xFFFFFFFF;
    bool m_EventBlockFlag = true;
    GxTaskFolder* m_EventTarget = nullptr;

private:
    static uint32_t KindBit(int kind) { return 1u << (static_cast<unsigned>(kind) % 32u); }
    const GxWidgetGate* FindGate() const;
    GxTaskFolder* EventTarget() const;
};

// The widget ancestors of a widget, nearest first, while they are widgets.
template <typename Visit>
void GxForWidgetAncestors(const GxTaskUIBase& widget, Visit visit)
{
    for (GxTaskBase* task = widget.GetParent(); task && task->HasKind(GxTaskKind::kUIWidget); task = task->GetParent()) {
        visit(static_cast<const GxTaskUIBase&>(*task));
    }
}
