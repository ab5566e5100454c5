// A task drawn with a position and a look: layers and every widget are
// actors. Besides the look it keeps two queues of timed actions (fades,
// moves, colour and visibility changes, shaking) that run side by side;
// both are saved, so an animation in progress continues after a load.
#pragma once

#include <deque>

#include "scene/GxActorParams.h"
#include "task/GxTaskFolder.h"

class GxTaskActor : public GxTaskFolder {
public:
    static constexpr int kActionChannels = 2;

    explicit GxTaskActor(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                         int localIndex = 0);

    GxVec4 GetPos() const override { return m_Visual.m_Pos; }
    // Positions add up down the tree, with this actor's shake offset.
    GxVec4 GetWorldPos() const override;
    GxVec4 GetScale() const override { return m_Visual.m_Scale; }
    GxVec4 GetRot() const override { return m_Visual.m_Rot; }
    GxVec4 GetCenterPos() const override { return m_Visual.m_CenterPos; }
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;

    virtual void Hide() { m_Visual.m_Visible = false; }
    virtual void Show() { m_Visual.m_Visible = true; }
    virtual bool IsVisible() const { return m_Visual.m_Visible; }
    virtual void SetOrderZ(float z) { m_Visual.m_OrderZ = z; }
    virtual float GetOrderZ() const { return m_Visual.m_OrderZ; }
    virtual void SetBlendMode(int mode) { m_Visual.m_BlendMode = mode; }
    virtual int GetBlendMode() const { return m_Visual.m_BlendMode; }
    virtual void SetAlpha(int alpha) { m_Visual.m_Alpha = alpha; }
    virtual int GetAlpha() const { return m_Visual.m_Alpha; }
    virtual void SetPos(float x, float y, float z, float w = 0.0f) { m_Visual.m_Pos = {x, y, z, w}; }
    virtual void SetScale(float x, float y, float z, float w = 0.0f) { m_Visual.m_Scale = {x, y, z, w}; }
    virtual void SetRot(float x, float y, float z, float w = 0.0f) { m_Visual.m_Rot = {x, y, z, w}; }
    virtual void SetCenterPos(float x, float y, float z, float w = 0.0f) { m_Visual.m_CenterPos = {x, y, z, w}; }
    virtual void SetUVOffset(float u, float v) { m_Visual.m_UVOffset = {u, v}; }
    virtual void SetColor(float r, float g, float b, float a) { m_Visual.m_Color0 = {r, g, b, a}; }
    // Each 8-bit channel divided by 255.
    virtual void SetColorARGB(uint32_t argb);
    virtual GxFColor GetColor() const { return m_Visual.m_Color0; }
    // 0 for a plain actor; layers and widgets give their content's size.
    virtual int GetContentWidth() const { return 0; }
    virtual int GetContentHeight() const { return 0; }

    void AddWaitAction(int channel, int ms);
    void AddFadeInAction(int ms);
    void AddFadeOutAction(int ms);
    void AddMoveToAction(const GxVec4& target, int ms, uint32_t easing);
    void AddMoveByAction(const GxVec4& offset);
    void AddHideAction();
    void AddColorAction(float r, float g, float b);
    // Queues any action on a channel (0 or 1; others are ignored).
    void AddAction(int channel, const GxActionParam& action);
    // Advances both channels by `elapsedMs`; true while any action remains.
    bool UpdateActions(int elapsedMs);
    // Runs every queued action to its end at once and clears the shake offset.
    void FinishActions();
    // Drops every queued action where it stands.
    void ClearActions();
    // No actions, and the visual parameters of a new actor.
    void ResetVisual();
    const std::deque<GxActionParam>& GetActions(int channel) const;

    // (r, g, b) of the first colour with alpha = m_Alpha x a x factor / 255 / 255.
    uint32_t ActorColorARGB(float factor) const;

    const GxActorVisualParam& GetVisual() const { return m_Visual; }
    bool m_ActionPause = false;

protected:
    GxActorVisualParam m_Visual;

private:
    void AdvanceChannel(std::deque<GxActionParam>& channel, int elapsedMs);
    void BeginAction(GxActionParam& action) const;
    void ApplyAction(const GxActionParam& action, float progress);
    void Shake(const GxActionParam& action);

    std::deque<GxActionParam> m_Actions[kActionChannels];
};
