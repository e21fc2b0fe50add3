#include "card/design/CurrentSenderSource.h"

#include "services/senders/core/SenderFields.h"
#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/UserSettings.h"

void CCurrentSenderSource::EnsureLoaded() const {
    if (!HoldsSenderLayout(CurrentSenderLayout()))
        EnsureCurrentSenderLayout(m_settings, &CurrentSenderLayout(), std::u16string());
}

std::optional<std::wstring> CCurrentSenderSource::GetSenderElementText(int kind, int index) const {
    EnsureLoaded();
    int field = 0;
    const CSprData& sender = CurrentSenderLayout();
    if (!SenderFieldFromLayout(kind, index, field) || !IsSenderLabelUsed(sender, field))
        return std::nullopt;
    const std::u16string text = SenderFieldText(sender, field);
    return std::wstring(text.begin(), text.end());
}

bool CCurrentSenderSource::IsCompanySender() const {
    EnsureLoaded();
    return ::IsCompanySender(CurrentSenderLayout());
}
