#pragma once
// CCurrentSenderSource: the addressee side's sender is the process's current
// sender, loaded from the settings the first time it is asked for.
#include "card/design/SenderSource.h"

class CUserSettings;

class CCurrentSenderSource final : public ISenderSource {
public:
    explicit CCurrentSenderSource(CUserSettings& settings) : m_settings(settings) {}

    // The text of the field a layout pair names, when the sender prints it.
    std::optional<std::wstring> GetSenderElementText(int kind, int index) const override;
    std::optional<std::wstring> GetNamedSenderElementText(std::u16string_view name, int kind, int index) const override;
    bool IsCompanySender() const override;

private:
    void EnsureLoaded() const;

    CUserSettings& m_settings;
};
