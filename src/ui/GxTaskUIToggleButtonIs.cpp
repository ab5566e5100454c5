// Toggle and radio buttons: the checked state, their extra images and the
// radio group.
#include "ui/GxTaskUIToggleButtonIs.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"

// In order: a missing "on" shows "over" and "over" then shows "off"; a
// missing "na" shows "off", "onover" shows "on", "onna" shows "na".
void GxTaskUIToggleButtonIs::SubstituteMissingImages()
{
    // This is a reference to the member array, so the writes below change m_Images itself.
    const GxNcOriginImage*(&images)[kGxButtonImageSlots] = m_Images;
    if (!images[kGxButtonOn]) {
        // For example, with only Off and Over pictures, the unhovered checked state shows Over,
        // and hovering shows Off.
        images[kGxButtonOn] = images[kGxButtonOver];
        images[kGxButtonOver] = images[kGxButtonOff];
    }
    if (!images[kGxButtonDisabled]) images[kGxButtonDisabled] = images[kGxButtonOff];
    // These lines run after the swap above, so OnOver and OnDisabled copy the substituted images.
    if (!images[kGxButtonOnOver]) images[kGxButtonOnOver] = images[kGxButtonOn];
    if (!images[kGxButtonOnDisabled]) images[kGxButtonOnDisabled] = images[kGxButtonDisabled];
}

const GxNcOriginImage* GxTaskUIToggleButtonIs::ChooseImage()
{
    const bool checked = IsChecked();
    const bool hovered = m_HoverCount != 0;
    // The index records the checked and hovered state even when the button is disabled.
    m_ImageIndex = checked ? (hovered ? kGxButtonOnOver : kGxButtonOn) : (hovered ? kGxButtonOver : kGxButtonOff);
    if (!IsEnabled()) {
        // A disabled image is returned as it stands, without the Off fallback below.
        return m_Images[checked ? kGxButtonOnDisabled : kGxButtonDisabled];
    }
    const GxNcOriginImage* image = m_Images[m_ImageIndex];
    return image ? image : m_Images[kGxButtonOff];
}

void GxTaskUIToggleButtonIs::OnPressed()
{
    if (m_AutoToggleFlag) {
        // Without auto-toggle a press leaves the checked state alone, and the state changes only
        // through SetChecked.
        SetChecked(!IsChecked());
    }
}

bool GxTaskUIToggleButtonIs::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIButtonIs::Save(writer)) {
        return false;
    }
    writer.WriteBool("m_AutoToggleFlag", m_AutoToggleFlag);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUIToggleButtonIs::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIButtonIs::Load(reader)) {
        return false;
    }
    m_AutoToggleFlag = reader.ReadBool("m_AutoToggleFlag");
    return reader.GetErrorCount() == 0;
}

void GxTaskUIRadioButtonIs::SelectInGroup()
{
    // Without a parent the loop does not run, and only this button is checked.
    for (GxTaskBase* sibling = GetParent() ? GetParent()->GetFirstChild() : nullptr; sibling;
         sibling = sibling->GetNextSibling()) {
        auto* radio = dynamic_cast<GxTaskUIRadioButtonIs*>(sibling);
        // This button is among its siblings and is unchecked here too, then checked again after
        // the loop. Radio buttons whose tag is not kUIType are skipped.
        if (radio && sibling->GetTag() == kUIType && radio->GetGroupID() == m_GroupID) {
            radio->SetChecked(false);
        }
    }
    SetChecked(true);
}

void GxTaskUIRadioButtonIs::OnPressed()
{
    if (m_AutoToggleFlag) {
        // A press never unchecks a radio button: pressing a checked one leaves it checked.
        SelectInGroup();
    }
}
