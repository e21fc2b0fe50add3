#include "card/design/CurrentSenderSource.h"

#include "services/senders/core/SenderFields.h"
#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/UserSettings.h"
#include "uilib/text/WideString.h"

void CCurrentSenderSource::EnsureLoaded() const {
    if (!HoldsSenderLayout(CurrentSenderLayout()))
        EnsureCurrentSenderLayout(m_settings, &CurrentSenderLayout(), std::u16string());
}

namespace {

std::optional<std::wstring> ElementText(const CSprData& sender, int kind, int index) {
    int field = 0;
    if (!SenderFieldFromLayout(kind, index, field) || !IsSenderLabelUsed(sender, field))
        return std::nullopt;
    const std::u16string text = SenderFieldText(sender, field);
    return std::wstring(text.begin(), text.end());
}

}  // namespace

std::optional<std::wstring> CCurrentSenderSource::GetSenderElementText(int kind, int index) const {
    EnsureLoaded();
    return ElementText(CurrentSenderLayout(), kind, index);
}

std::optional<std::wstring> CCurrentSenderSource::GetNamedSenderElementText(std::u16string_view name, int kind,
                                                                          int index) const {
    CSprData sender;
    const std::string stored = WideToCp932(WideOf(name));
    if (name.empty() || !m_settings.GetSenderViewLayout(stored.c_str(), sender) || !HoldsSenderLayout(sender))
        return GetSenderElementText(kind, index);
    return ElementText(sender, kind, index);
}

bool CCurrentSenderSource::IsCompanySender() const {
    EnsureLoaded();
    return ::IsCompanySender(CurrentSenderLayout());
}
