#pragma once
// The texts the main frame's status bar shows over its prompts while the
// program is busy (a file being read, an automatic backup, a wait) or while
// a drag needs its keys told. A message asked for while another one is up
// keeps the first, so that an inner wait does not hide what is being read.
#include <string>

// Kinds 3, 4, 6, 7 and 8 are fixed texts, 5 is the text followed by
// "を読込中...", any other kind the default busy text.
inline constexpr int kStatusWait = 1;
inline constexpr int kStatusReading = 5;
inline constexpr int kStatusAutoBackup = 8;
std::wstring StatusMessageText(int kind, const std::wstring& text);

// The two slots behind the message pane: the message up, and the one kept
// while an inner message was asked for.
class CStatusMessageSlots {
public:
    // The text the pane shows now.
    std::wstring Show(const std::wstring& message);
    // The text the pane shows now; empty for the idle prompt.
    std::wstring Restore();
    const std::wstring& Held() const { return m_held; }

private:
    std::wstring m_held;
    std::wstring m_nested;
};

// The main frame's status bar, repainted at once; without a bar only the
// slots change, so that the texts still pair up.
void ShowStatusMessage(int kind, const std::wstring& text = {});
void RestoreStatusMessage();
// The message up, empty when none: the idle prompt while it is held.
std::wstring HeldStatusMessage();

// "自動バックアップ中です" for its lifetime.
class CStatusMessageScope {
public:
    CStatusMessageScope() { ShowStatusMessage(kStatusAutoBackup); }
    ~CStatusMessageScope() { RestoreStatusMessage(); }
    CStatusMessageScope(const CStatusMessageScope&) = delete;
    CStatusMessageScope& operator=(const CStatusMessageScope&) = delete;
};

// "<name>を読込中..." for its lifetime, the main window updated at once.
class CBusyTextScope {
public:
    explicit CBusyTextScope(const std::wstring& name);
    ~CBusyTextScope() { RestoreStatusMessage(); }
    CBusyTextScope(const CBusyTextScope&) = delete;
    CBusyTextScope& operator=(const CBusyTextScope&) = delete;
};
