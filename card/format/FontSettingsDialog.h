#pragma once
// CFontSettingsDialog ("フォント設定", 1510): the fonts of the address-side
// frames (the addressee's postal code, address and name, the sender, the
// sender's postal code), of the selected ones or of the address, name and
// sender at once. With preview on each change shows on the card at once;
// Cancel puts the frames back as they were; OK keeps the fonts for new
// frames of the kind.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "card/AddressFontProfile.h"
#include "card/AddressSideFont.h"
#include "card/format/FontNamePage.h"
#include "card/format/FormatDialog.h"
#include "card/format/FormatZoom.h"
#include "controls/color/ColorSelectEvents.h"
#include "layout/Pcx.h"

class CFontSettingsDialog : public CFormatDialog {
public:
    static constexpr UINT kTemplateId = 1510;
    enum : int {
        kTab = 8096, kSize = 8040, kCharSpacing = 8042, kLineSpacing = 8044, kColour = 8046, kCommon = 8018,
        kPreviewBox = 8016, kZoomBox = 8122,
    };
    using Frames = std::vector<std::pair<int, addressfont::FontRecord>>;  // area, its fonts

    explicit CFontSettingsDialog(PCXDOC document);
    ~CFontSettingsDialog() override { Close(); }

    int Kind() const { return m_kind; }
    const addressfont::FontRecord& Working() const { return m_working; }
    const Frames& SelectedFrames() const { return m_selected; }
    CFontNamePage& NamePage() { return m_page; }

private:
    bool OnInit() override;
    void OnTab(int index) override;
    void OnPreview(bool on) override;
    void OnOk() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool OnControl(int id, int code) override;
    bool CommonOn() const;
    void FillSpacing(int id, int position);
    int SpacingShown(int id) const;
    void TakeFontName(const std::wstring& spec);
    void TakeSize();
    void TakeSpacing(int id);
    void Changed();
    void OnCommonClicked();
    // The working fonts into the frames, laid out.
    bool Apply();
    // The frames' own fonts back; layout false leaves them to the caller.
    void Restore(bool common, bool layout = true);
    // Every address, name and sender frame laid out, drawn once.
    bool LayOutCommonFrames();

    PCXDOC m_document;
    int m_kind = -1;
    int m_tab = 0;
    addressfont::FontRecord m_working;
    Frames m_selected, m_addressFrames;
    CFontNamePage m_page;
    CColorSelectEvents m_colours;
    CAddressFontProfile m_profile;
    CFormatZoom m_zoom;
    bool m_preview = true;
};
