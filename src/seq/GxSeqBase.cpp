// The screens' common protocol, input gate and widget construction.
#include "seq/GxSeqBase.h"

#include "data/GxDatabases.h"
#include "data/GxSystemConfig.h"
#include "gfx/GxGraphics.h"
#include "seq/GxSeqSystem.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"
#include "ui/GxWidgetFactory.h"

namespace {


// Index -1: a global name only; otherwise a local name and index only.
GxTaskUIBase* NewWidget(GxTaskBase* parent, const DBUIModuleRow& module, std::u16string_view name, int index)
{
    // Index -1 passes the name as the global name, with an empty local name and index 0. Any other
    // index passes the local name and that index, with an empty global name.
    const bool global = index == -1;
    return GxCreateWidget(module.UIType, parent, global ? name : std::u16string_view(),
                          global ? std::u16string_view() : name, global ? 0 : index);
}

}  // namespace

GxSeqBase::GxSeqBase(GxTaskBase* parent, std::u16string_view name, const GxDatabases& tables)
    : GxTaskFolder(parent, name), m_Tables(tables)
{
    m_ProcessFlags |= GxTaskProcess::kEndOfChain | GxTaskProcess::kPreparePhase;
    AddKind(GxTaskKind::kSequence);
}

void GxSeqBase::OnSequenceEnd()
{
    // The folder's own end handling runs before the system dialogs are closed.
    GxTaskFolder::OnSequenceEnd();
    if (GxSeqSystem* system = GxFindSeqSystem(*GetManage())) {
        system->CloseForScreenChange();
    }
}

int GxSeqBase::Prepare(int, int64_t)
{
    // There is no preparation: the main phase starts on the first prepare call.
    GetManage()->StartMain();
    return 0;
}

int GxSeqBase::CollectRender(int, int64_t)
{
    GetManage()->AddRender(0, this, 0, 0.0f, 0);
    return 0;
}

int GxSeqBase::Draw(int, int)
{
    ClearScreen();
    return 0;
}

void GxSeqBase::ClearScreen() const
{
    // Colour, depth and stencil are cleared in one call, with depth set to 1 and stencil to 0.
    GxGraphics::Clear(kGxClearTarget | kGxClearZBuffer | kGxClearStencil, GxSystemConfig::kScreenClearColor, 1.0f, 0,
                      nullptr, 0);
}

int GxSeqBase::OnUIPress(GxTaskBase* sender, const GxUIEvent&)
{
    GxSeqSystem* system = GxFindSeqSystem(*GetManage());
    // Returns 1 only when a sender exists, the system screen exists, and it took the press as a
    // dialog answer.
    return sender && system && system->AnswerDialog(*sender) ? 1 : 0;
}

bool GxSeqBase::CanWidgetReact(const GxTaskUIBase& widget) const
{
    const GxTaskManage* manage = GetManage();
    const int modalLevel = manage->GetModalLevel();
    // A widget with actions queued on track 0 or 1 is refused, so a widget that is still animating
    // cannot be pressed. The modal test passes when no dialog is open or when the widget tree's
    // priority reaches the modal level.
    return IsWidgetEnabled(widget) && widget.IsEnabledInTree() && widget.GetActions(0).empty() &&
           widget.GetActions(1).empty() && (modalLevel == 0 || widget.GetModalPriorityInTree() >= modalLevel) &&
           manage->IsMainStarted() && !manage->IsChangePending() && !manage->IsInputHeld();
}

bool GxSeqBase::IsWidgetEnabled(const GxTaskUIBase& widget) const
{
    // The default test is visibility in the tree; subclasses can narrow it.
    return widget.IsVisibleInTree();
}

GxTaskUIBase* GxSeqBase::CreateUIFromModule(GxTaskBase* parent, const DBUIModuleRow& module, std::u16string_view name,
                                            int index)
{
    GxTaskUIBase* widget = NewWidget(parent, module, name, index);
    if (widget) {
        widget->ApplyModule(module);
    }
    return widget;
}

GxTaskUIBase* GxSeqBase::CreateUIFromLayout(GxTaskBase* parent, const DBUILayoutRow& layout, std::u16string_view name,
                                            int index)
{
    // The module comes from the layout's ModuleName. An unknown module yields null before any
    // widget is made.
    const DBUIModuleRow* module = GxFindUIModule(m_Tables, layout.ModuleName);
    if (!module) {
        return nullptr;
    }
    GxTaskUIBase* widget = NewWidget(parent, *module, name, index);
    if (widget) {
        // Here the layout is applied before the module, the reverse of ReapplyWindow.
        widget->ApplyLayout(layout);
        widget->ApplyModule(*module);
    }
    return widget;
}

const DBUIModuleRow* GxFindUIModule(const GxDatabases& tables, std::u16string_view moduleName)
{
    // An empty name never matches.
    if (moduleName.empty()) {
        return nullptr;
    }
    // Linear scan over ids 0 through GetMaxID; the first match wins.
    for (int32_t id = 0; id <= tables.uiModule.GetMaxID(); ++id) {
        const DBUIModuleRow* row = tables.uiModule.GetRow(id);
        if (row->ModuleName == moduleName) {
            return row;
        }
    }
    return nullptr;
}
