// The widget base: its fields, tree queries, hit tests, events and saving.
#include "ui/GxTaskUIBase.h"

#include <algorithm>

#include "base/GxLog.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxDBTables.h"
#include "platform/GxScreenMapping.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcMatrix.h"
#include "task/GxTaskManage.h"
#include "ui/GxWidgetGate.h"

namespace {

// Ordinary widgets use this layer. A top-most widget, or one under a top-most ancestor, uses 7,
// which is drawn later and so sits above.
constexpr int kWidgetDrawLayer = 5;
constexpr int kTopMostDrawLayer = 7;
// Render mode 3 sorts by ascending OrderZ, after equal keys, so a larger OrderZ draws later and on
// top.
constexpr int kSortedInsert = 3;

}  // namespace

GxTaskUIBase::GxTaskUIBase(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                           int localIndex, int uiType)
    : GxTaskActor(parent, name, localName, localIndex)
{
    AddKind(GxTaskKind::kUIWidget);
    SetTag(uiType);
}

// Events still queued must not name a widget that no longer exists. The
// folders above it outlive it, as children go first.
GxTaskUIBase::~GxTaskUIBase()
{
    // Every folder ancestor is asked to drop this widget's events, not only the nearest one.
    for (GxTaskBase* task = GetParent(); task; task = task->GetParent()) {
        if (auto* folder = dynamic_cast<GxTaskFolder*>(task)) {
            folder->ForgetUIEvents(this);
        }
    }
}

void GxTaskUIBase::OnSequenceStart()
{
    // Images load and hover and event state reset, so nothing from before the sequence start
    // carries over.
    LoadImages();
    ResetInputState();
}

int GxTaskUIBase::Update(int step, int64_t elapsedUs)
{
    // Microseconds become whole milliseconds by truncation. For example, 16667 us gives 16 ms, and
    // the lost fraction is not carried to the next step.
    const int elapsedMs = static_cast<int>(elapsedUs / 1000);
    UpdateActions(elapsedMs);
    UpdateHover(elapsedMs);
    // The widget's own actions and hover timers advance before the actor's update runs.
    return GxTaskActor::Update(step, elapsedUs);
}

int GxTaskUIBase::CollectRender(int, int64_t)
{
    // Within the chosen layer, OrderZ is the sort key.
    GetManage()->AddRender(IsTopMostInTree() ? kTopMostDrawLayer : kWidgetDrawLayer, this, kSortedInsert,
                           m_Visual.m_OrderZ, 0);
    return 0;
}

void GxTaskUIBase::Hide()
{
    GxTaskActor::Hide();
    // Hiding or showing drops hover and event state, so nothing half-finished carries across the
    // change.
    ResetInputState();
}

void GxTaskUIBase::Show()
{
    GxTaskActor::Show();
    ResetInputState();
}

void GxTaskUIBase::ResetInputState()
{
    m_HoverCount = 0;
    m_HoverTime = 0;
    m_EventState = 0;
}

// A negative size in the table would make a widget nobody can reach; it is
// read as 0 (the picture's size) and named once.
void GxTaskUIBase::ApplyModule(const DBUIModuleRow& row)
{
    m_ModuleID = row.ID;
    m_Width = row.Width;
    m_Height = row.Height;
    m_ClientLeft = row.ClientLeft;
    m_ClientTop = row.ClientTop;
    m_ClientWidth = row.ClientWidth;
    m_ClientHeight = row.ClientHeight;
    m_ShapeType = row.ShapeType;
    m_AnimeSpeed = row.AnimeSpeed;
    // Each of the four sizes is clamped to 0. For example, a Width of -5 becomes 0, which
    // TakeSizeFrom then replaces with the picture's width.
    bool negative = false;
    for (int32_t* size : {&m_Width, &m_Height, &m_ClientWidth, &m_ClientHeight}) {
        // This records whether any size was below zero, so the row is logged once.
        negative = negative || *size < 0;
        *size = std::max(*size, 0);
    }
    if (negative) {
        ErrorLog(u"GxTaskUIBase::ApplyModule 負の大きさは0として扱います[ID:%d ModuleName:%s]\n", row.ID, row.ModuleName);
    }
}

void GxTaskUIBase::ApplyLayout(const DBUILayoutRow& row)
{
    // Any non-zero table value counts as true.
    m_Visual.m_Visible = row.Visible != 0;
    m_Enabled = row.Enabled != 0;
    SetMax(row.Max);
    SetMin(row.Min);
    SetValueInt(row.Value);
    m_GroupID = row.GroupID;
    SetText(row.Text);
    m_Label = row.Label;
    m_AutoHelpTime = row.AutoHelpTime;
    m_Descript = row.Descript;
    m_Visual.m_Pos.x = row.Left;
    m_Visual.m_Pos.y = row.Top;
    m_Visual.m_OrderZ = row.OrderZ;
}

void GxTaskUIBase::SetClientRect(int left, int top, int width, int height)
{
    m_ClientLeft = left;
    m_ClientTop = top;
    m_ClientWidth = width;
    m_ClientHeight = height;
}

// Under a parent that is no actor, the virtual screen is what a widget centres in.
void GxTaskUIBase::CenterInParentX(int offset)
{
    const auto* parent = dynamic_cast<const GxTaskActor*>(GetParent());
    const int outer = parent ? parent->GetContentWidth() : kGxVirtualWidth;
    // Integer halving rounds toward zero. For example, outer 1280, width 301 and offset 0 give
    // 489. A widget wider than its parent gets a negative position.
    m_Visual.m_Pos.x = static_cast<float>(offset + (outer - m_Width) / 2);
}

void GxTaskUIBase::CenterInParentY(int offset)
{
    const auto* parent = dynamic_cast<const GxTaskActor*>(GetParent());
    const int outer = parent ? parent->GetContentHeight() : kGxVirtualHeight;
    m_Visual.m_Pos.y = static_cast<float>(offset + (outer - m_Height) / 2);
}

bool GxTaskUIBase::IsVisibleInTree() const
{
    // The widget is visible only if it and each ancestor that GxForWidgetAncestors visits are
    // visible.
    bool visible = IsVisible();
    GxForWidgetAncestors(*this, [&](const GxTaskUIBase& ancestor) { visible = visible && ancestor.IsVisible(); });
    return visible;
}

bool GxTaskUIBase::IsEnabledInTree() const
{
    bool enabled = IsEnabled();
    GxForWidgetAncestors(*this, [&](const GxTaskUIBase& ancestor) { enabled = enabled && ancestor.IsEnabled(); });
    return enabled;
}

int GxTaskUIBase::GetModalPriorityInTree() const
{
    // Only modal widgets contribute. The highest priority among a modal self and modal ancestors
    // wins, and the result is 0 when none is modal.
    int priority = m_ModalFlag ? m_ModalPriority : 0;
    GxForWidgetAncestors(*this, [&](const GxTaskUIBase& ancestor) {
        if (ancestor.m_ModalFlag) {
            priority = std::max(priority, ancestor.m_ModalPriority);
        }
    });
    return priority;
}

bool GxTaskUIBase::IsTopMostInTree() const
{
    bool topMost = m_TopMostFlag;
    // One top-most widget anywhere up the chain is enough.
    GxForWidgetAncestors(*this, [&](const GxTaskUIBase& ancestor) { topMost = topMost || ancestor.m_TopMostFlag; });
    return topMost;
}

double GxTaskUIBase::GetAlphaInTree() const
{
    double alpha = m_Visual.m_Alpha;
    // Each ancestor scales the alpha as a fraction of 255. For example, own 200 under an ancestor
    // of 128 gives 25600 / 255, about 100.4, kept as a double.
    GxForWidgetAncestors(*this, [&](const GxTaskUIBase& ancestor) { alpha = ancestor.GetAlpha() * alpha / 255.0; });
    return alpha;
}

GxMatrix GxTaskUIBase::WorldMatrix() const
{
    // Only x, y and z of each vector feed the transform; w is dropped.
    const auto xyz = [](const GxVec4& v) { return GxVector3{v.x, v.y, v.z}; };
    return GxNcMotionTransform(xyz(m_Visual.m_Scale), xyz(m_Visual.m_CenterPos), xyz(m_Visual.m_Rot), xyz(GetWorldPos()));
}

void GxTaskUIBase::TakeSizeFrom(const GxNcOriginImage* image)
{
    // Only the first pattern's size fills a zero width or height. Sizes already set are kept.
    if (image && !image->patterns.empty()) {
        if (m_Width == 0) m_Width = image->patterns.front().m_Width;
        if (m_Height == 0) m_Height = image->patterns.front().m_Height;
    }
    // A zero client size is the frame minus the margin taken on both sides. For example, width 200
    // with ClientLeft 10 gives 180.
    if (m_ClientWidth == 0) m_ClientWidth = m_Width - 2 * m_ClientLeft;
    if (m_ClientHeight == 0) m_ClientHeight = m_Height - 2 * m_ClientTop;
}

bool GxTaskUIBase::HitTestClient(const GxVec4& worldPos, float x, float y) const
{
    // The client rectangle is offset from the world position and is half-open: the left and top
    // edges hit, the right and bottom do not. For example, left 100 and width 50 hit x from 100 up
    // to, but not including, 150.
    const float left = worldPos.x + static_cast<float>(m_ClientLeft);
    const float top = worldPos.y + static_cast<float>(m_ClientTop);
    return left <= x && x < left + static_cast<float>(m_ClientWidth) && top <= y &&
           y < top + static_cast<float>(m_ClientHeight);
}

bool GxTaskUIBase::HitTest(const GxVec4& worldPos, float x, float y) const
{
    // Tests the whole frame by position and size alone; the scale and rotation that WorldMatrix
    // applies play no part here.
    return worldPos.x <= x && x < worldPos.x + static_cast<float>(m_Width) && worldPos.y <= y &&
           y < worldPos.y + static_cast<float>(m_Height);
}

void GxTaskUIBase::SendEvent(int kind)
{
    GxUIEvent event;
    event.m_Sender = this;
    event.m_Kind = kind;
    PostEvent(event);
}

void GxTaskUIBase::PostMouseEvent(int kind, const GxMousePos& pos)
{
    // The sender's world position travels with the mouse position, so a receiver gets both from
    // the same moment.
    const GxVec4 world = GetWorldPos();
    GxUIEvent event;
    event.m_Sender = this;
    event.m_Kind = kind;
    event.m_MousePos[0] = pos.x;
    event.m_MousePos[1] = pos.y;
    event.m_SenderWorldPos[0] = world.x;
    event.m_SenderWorldPos[1] = world.y;
    event.m_SenderWorldPos[2] = world.z;
    event.m_SenderWorldPos[3] = world.w;
    PostEvent(event);
}

bool GxTaskUIBase::PostEvent(const GxUIEvent& event)
{
    GxTaskFolder* target = EventTarget();
    // Nothing is posted to a missing, terminated or suspended folder, and false tells the caller
    // the event was not posted.
    if (!target || target->IsTerminated() || target->IsSuspended()) {
        return false;
    }
    return target->PostUIEvent(event);
}

GxTaskFolder* GxTaskUIBase::EventTarget() const
{
    // An explicit target wins. Otherwise the current sequence takes events, and a current sequence
    // that is no folder gives null, so PostEvent drops the event.
    if (m_EventTarget) {
        return m_EventTarget;
    }
    return GetManage() ? dynamic_cast<GxTaskFolder*>(GetManage()->GetCurrentSequence()) : nullptr;
}

const GxWidgetGate* GxTaskUIBase::FindGate() const
{
    // The nearest gate ancestor decides; the widget itself is never taken as a gate.
    for (const GxTaskBase* task = GetParent(); task; task = task->GetParent()) {
        if (const auto* gate = dynamic_cast<const GxWidgetGate*>(task)) {
            return gate;
        }
    }
    return nullptr;
}

bool GxTaskUIBase::CanReact() const
{
    const GxWidgetGate* gate = FindGate();
    // Without a gate, a widget never reacts.
    return gate && gate->CanWidgetReact(*this);
}

bool GxTaskUIBase::IsShownByScreen() const
{
    const GxWidgetGate* gate = FindGate();
    // Without a gate, visibility along the tree decides instead.
    return gate ? gate->IsWidgetEnabled(*this) : IsVisibleInTree();
}

bool GxTaskUIBase::Save(GxContentWriterBase& writer)
{
    // The actor's fields come first, and Load reads in the same order, so the two lists must
    // change together.
    if (!GxTaskActor::Save(writer)) {
        return false;
    }
    writer.WriteBool("m_Enabled", m_Enabled);
    writer.WriteF64("m_Value", m_Value);
    writer.WriteF64("m_Max", m_Max);
    writer.WriteF64("m_Min", m_Min);
    writer.WriteF64("m_Change", m_Change);
    writer.WriteS32("m_GroupID", m_GroupID);
    writer.WriteS32("m_ModuleID", m_ModuleID);
    writer.WriteString("m_Text", m_Text);
    writer.WriteString("m_Label", m_Label);
    writer.WriteS32("m_AutoHelpTime", m_AutoHelpTime);
    writer.WriteString("m_Descript", m_Descript);
    // The eight integer sizes are written from name and value pairs. Load holds the same names in
    // the same order with pointers.
    for (const auto& [name, value] : {std::pair{"m_Width", m_Width}, {"m_Height", m_Height}, {"m_ClientLeft", m_ClientLeft},
                                      {"m_ClientTop", m_ClientTop}, {"m_ClientWidth", m_ClientWidth},
                                      {"m_ClientHeight", m_ClientHeight}, {"m_ShapeType", m_ShapeType},
                                      {"m_AnimeSpeed", m_AnimeSpeed}}) {
        writer.WriteS32(name, value);
    }
    writer.WriteBool("m_ModalFlag", m_ModalFlag);
    writer.WriteS32("m_ModalPriority", m_ModalPriority);
    writer.WriteBool("m_TopMostFlag", m_TopMostFlag);
    writer.WriteS32("m_ImageAlpha", m_ImageAlpha);
    writer.WriteS32("m_EventState", m_EventState);
    writer.WriteS32("m_HoverCount", m_HoverCount);
    writer.WriteU32("m_EventReportFlags", m_EventReportFlags);
    writer.WriteBool("m_EventBlockFlag", m_EventBlockFlag);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUIBase::Load(GxContentReaderBase& reader)
{
    if (!GxTaskActor::Load(reader)) {
        return false;
    }
    m_Enabled = reader.ReadBool("m_Enabled");
    m_Value = reader.ReadF64("m_Value");
    m_Max = reader.ReadF64("m_Max");
    m_Min = reader.ReadF64("m_Min");
    m_Change = reader.ReadF64("m_Change");
    m_GroupID = reader.ReadS32("m_GroupID");
    m_ModuleID = reader.ReadS32("m_ModuleID");
    m_Text = reader.ReadWideString("m_Text");
    m_Label = reader.ReadWideString("m_Label");
    m_AutoHelpTime = reader.ReadS32("m_AutoHelpTime");
    m_Descript = reader.ReadWideString("m_Descript");
    for (auto& [name, field] : {std::pair<const char*, int32_t*>{"m_Width", &m_Width}, {"m_Height", &m_Height},
                                {"m_ClientLeft", &m_ClientLeft}, {"m_ClientTop", &m_ClientTop},
                                {"m_ClientWidth", &m_ClientWidth}, {"m_ClientHeight", &m_ClientHeight},
                                {"m_ShapeType", &m_ShapeType}, {"m_AnimeSpeed", &m_AnimeSpeed}}) {
        *field = reader.ReadS32(name);
    }
    m_ModalFlag = reader.ReadBool("m_ModalFlag");
    m_ModalPriority = reader.ReadS32("m_ModalPriority");
    m_TopMostFlag = reader.ReadBool("m_TopMostFlag");
    m_ImageAlpha = reader.ReadS32("m_ImageAlpha");
    m_EventState = reader.ReadS32("m_EventState");
    m_HoverCount = reader.ReadS32("m_HoverCount");
    m_EventReportFlags = reader.ReadU32("m_EventReportFlags");
    m_EventBlockFlag = reader.ReadBool("m_EventBlockFlag");
    // Hover time is not saved and restarts at 0, while the hover count is restored.
    m_HoverTime = 0;
    return reader.GetErrorCount() == 0;
}
