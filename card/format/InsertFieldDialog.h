#pragma once
// CInsertFieldDialog (1529): puts address-book and sender items on the card
// as inserted-item frames, several in a row ("住所録・差出人項目の追加"), or
// changes the items of the selected one with preview and zoom
// ("住所録・差出人項目の変更"). The caller makes the dialog's work one undo
// step of the card.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "card/DraftDialog.h"
#include "card/core/ItemFrameChoice.h"
#include "card/format/FieldOptionPopup.h"
#include "layout/Pcx.h"

class CInsertFieldDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 1529;
    static constexpr int kTabs = 8097, kSenderLabel = 8075, kSenderCombo = 8073, kItemLabel = 8072, kItemList = 8100,
                         kOptionGroup = 8118, kPlaceholder = 8153, kUseTexts = 8068, kTextGroup = 8084,
                         kPrefixLabel = 8076, kPrefixEdit = 8114, kPrefixClear = 8031, kPrefixBreak = 8069,
                         kSuffixLabel = 8077, kSuffixEdit = 8116, kSuffixClear = 8033, kSuffixBreak = 8070,
                         kVertical = 8101, kHorizontal = 8029, kInsert = 8071, kPreview = 8145, kZoom = 8146;
    static constexpr UINT_PTR kPreviewTimer = 191989;
    static constexpr UINT kPreviewDelayMs = 550;
    static constexpr int kMaxTextLength = 500;
    static constexpr std::uint32_t kTablesUnreadable = 0x0F800001;
    static constexpr int kMaxZoomForZooming = 150;

    // change: the selected inserted-item frame is changed; otherwise frames are inserted.
    CInsertFieldDialog(PCXDOC document, bool change);
    ~CInsertFieldDialog() override;
    int InsertedCount() const { return m_inserted; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnNotify(const NMHDR& header) override;
    void OnTimer(UINT_PTR id) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColorStatic(HDC dc, HWND control) override;

private:
    struct Row {
        int id = 0, type = 0, subType = 0;
        std::wstring name;
    };
    bool BuildItemTable();
    void FillAddressItemList();
    void FillSenderItemList();
    void FillSenderNameCombo();
    bool SenderTab() const;
    void SelectTab(int tab);
    // The tab control's new tab taken over: its list, the focus, the option pane.
    void ChangeTab();
    // The current list entry (0-based), -1 for none.
    int CurrentEntry() const;
    int PopupForCurrent() const;
    CFieldOptionPopup* ShowOptionPopup();
    void UpdateControls();
    itemframe::Choice ReadChoice() const;
    void WriteContent(PcxAreaRecord& record, const itemframe::Content& content) const;
    bool LoadFromFrame();
    void InsertFrame();
    // The frame being changed, with the choice or with what it held when the dialog opened.
    void ApplyToFrame(bool restore);
    int FindChangedFrame() const;
    void SetDirectionButtons(bool horizontal);
    bool IsPreviewActive() const;
    bool IsZoomActive() const;
    void ZoomIn();
    void RestoreZoom();
    void PlaceWindow();
    void ChoiceChanged();
    void Close(INT_PTR result);
    void SaveState();

    PCXDOC m_document;
    bool m_change;
    CInsertFieldProfile m_profile;
    std::vector<Row> m_rows;
    std::vector<std::wstring> m_senderEntries;
    std::array<std::unique_ptr<CFieldOptionPopup>, 7> m_popups;
    int m_inserted = 0;
    std::array<int, 2> m_lastEntry{0, 0};
    int m_tab = 0;
    bool m_filling = false;
    bool m_saved = false;
    // Change mode: the frame, its direction and content when the dialog opened.
    int m_areaType = -1, m_areaNumber = -1;
    int m_savedDirection = 2;
    itemframe::Content m_savedContent;
    bool m_zoomAllowed = false;
    bool m_zoomed = false;
    std::array<std::int32_t, 3> m_savedZoom{};
};
