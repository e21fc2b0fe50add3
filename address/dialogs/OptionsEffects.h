#pragma once
// What the options dialog's OK sets going outside the settings: the card
// windows take the card options, the entry assistance and the backup timer
// read theirs again, the address-book engine its options. The main frame
// gives the real one.
class IOptionsEffects {
public:
    virtual ~IOptionsEffects() = default;
    // "VozodoOption" as just written.
    virtual void CardOptionsChanged(int vozodoOption) = 0;
    virtual void EntryHelpersChanged() = 0;
    virtual void BackupSettingsChanged() = 0;
    virtual void RefreshEngineOptions() = 0;
};
