#pragma once
// CSenderPanel: the sender screen's panel (dialog 513). It lists the
// senders (new, rename, delete, switch), edits the sender in use field by
// field and switches the card's sender frame. Every field change is kept in
// the settings 500 ms after the last keystroke or when the field is left.
#include <windows.h>

#include <string>
#include <string_view>

#include "address/card/CardContainer.h"
#include "address/assist/SenderList.h"
#include "address/assist/SenderNameDialog.h"
#include "address/assist/SenderStore.h"
#include "layout/Pcx.h"

class CUserSettings;

// What the panel needs of the window around it, and the strip under it
// where the keyboard docks (none by default: the keyboard then has a window
// of its own, without 表示型切替).
class ISenderPanelHost : public IKeyboardStrip {
public:
    virtual ~ISenderPanelHost() = default;
    // Another sender is in use, or the one in use changed what is printed.
    virtual void SenderChanged(int index) = 0;
    // The card's sender frame was added, removed or turned.
    virtual void SenderFrameChanged() = 0;
    // The card the sender frame buttons work on; null for none.
    virtual PCXDOC ActiveCard() = 0;
    // A sender field got the focus: the keys are the screen's.
    virtual void FieldFocused() {}
};

class CSenderPanel : public CCardContainer, private ISenderNames {
public:
    static constexpr UINT kTemplateId = 513;
    enum : int {
        kNames = 100,
        kNew = 201,
        kRename = 202,
        kDelete = 203,
        kCloseScreen = 6199,
        kJointGroup = 6064,
        kCompanyGroup = 6065,
        kPrintBoth = 6213,
        kVertical = 6259,
        kHorizontal = 6260,
        kAddFrame = 6263,
        kRemoveFrame = 6264,
        kPostalSearch = 200,
        kMapSearch = 206,
        kMouseInput = 6201,
        kPlaceSwitch = 6066,
        kNameSwitch = 6067,
    };
    static constexpr UINT kCommitTimer = 1;
    static constexpr UINT kCommitDelay = 500;
    static constexpr DWORD kAskDelete = 0x0F8010B8;
    static constexpr DWORD kMapFailed = 0x0F80116F;

    CSenderPanel(CUserSettings& settings, ISenderPanelHost& host);
    ~CSenderPanel() override;
    CSenderPanel(const CSenderPanel&) = delete;
    CSenderPanel& operator=(const CSenderPanel&) = delete;

    HWND Create(HWND parent);
    HWND Window() const { return m_hWnd; }
    const CSenderList& List() const { return m_list; }

    // The list read again from the settings with that sender in use (after
    // an import or a change made elsewhere).
    void ReloadList(std::u16string_view name);
    // The sender in use kept under its name and named current.
    bool SaveCurrent();
    // The frame buttons follow the active card, and so does the sender shown:
    // the one the card was made with.
    void RefreshFrameButtons();
    // A field waiting for its 500 ms is kept now.
    void CommitPending();
    // The window's key filter: false when the key went to a candidate popup
    // or moved the focus (Enter in a field goes on to the next field).
    bool PassesKey(const MSG* msg);

    // The buttons' work, also reached from tests without the name dialogs.
    bool AddSender(std::u16string_view name, bool copyCurrent);
    bool RenameSender(std::u16string_view name);
    bool DeleteSender(bool ask);
    bool SwitchSender(int index);
    bool ApplyFrameMode(int mode);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void OnCommand(int id, int code, HWND control);
    void FillNames();
    void LoadFields();
    // The fields, the group and the print-both box of the sender in use.
    void ShowFields();
    void NameSenderInCard();
    // Another sender came into use: shown, named in the card, told to the panes.
    void ShowSenderInUse();
    void ShowCardsSender(PCXDOC card);
    void ShowGroup(bool notify);
    void ShowPrintBoth(bool notify);
    void StartCommit(int field);
    void OnCommitTimer();
    void CommitField(int field);
    // followUp: as typed by the user, so the postal code and the address
    // fill each other where one is missing.
    void StoreField(int field, const std::u16string& text, bool followUp);
    void FillPostalAfterTyping(int field);
    // The on-screen keyboard (CCardContainer): it types into the field last
    // focused, the name at first.
    HWND ContainerWindow() const override { return m_hWnd; }
    HWND KeyboardButton() const override { return ::GetDlgItem(m_hWnd, kMouseInput); }
    void PlaceKeyboardForFocus() override;
    // The keyboard's ＜前 / 次＞: the focus to the sender field before or after the focused one.
    void MoveToField(bool previous) override;
    // The keyboard types into field with the keys and the name of that field.
    void PlaceKeyboard(HWND field);
    // Enter: on to the next sender field or the names list, along the tab order.
    bool MoveOnEnter(HWND from);
    HWND NextSenderField(HWND from, bool previous, bool orNames) const;
    void ShowMap();
    void TellSenderInUse();
    // The entry helper on the name and address fields.
    void OnFieldFocus(int id, bool arrived);
    void OnEntryHelperNotice(int code, LPARAM lParam);
    void OnHelperSwitch(int id);
    // 郵便番号検索: the code, the address or both from the dictionary.
    void SearchPostalCode();
    std::u16string ControlText(int id) const;
    bool IsFieldControl(int id) const;

    // ISenderNames, for the name dialogs.
    std::vector<std::wstring> ListedNames() const override;
    int SelectedName() const override;

    CSenderStore m_store;
    CSenderList m_list;
    ISenderPanelHost& m_host;
    HWND m_hWnd = nullptr;
    bool m_loading = false;
    bool m_companyShown = false;
    HWND m_lastField = nullptr;  // where the on-screen keyboard types
    int m_pendingField = 0;
    int m_appliedMode = -1;
    // A place went into address line 1 while its popup stays: kept when the popup closes.
    bool m_addressPending = false;
    // The name was typed in since it got the focus: the spacing tip may follow.
    bool m_nameModified = false;
};
