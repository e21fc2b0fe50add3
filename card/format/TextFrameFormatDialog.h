#pragma once
// CTextFrameFormatDialog ("文章枠書式設定", 1509): the text format of the
// selected text, inserted-item and greeting frames, or of the frame edited
// character by character. It edits one working format; with preview on each
// change shows on the card at once; Cancel puts every frame back as it was;
// OK keeps the format as the one new frames of the dialog's kind start with.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "card/TextFrameFormat.h"
#include "card/format/FormatDialog.h"
#include "card/format/FormatZoom.h"
#include "card/format/TextFrameFormatPages.h"
#include "layout/Pcx.h"

class CTextFrameFormatDialog : public CFormatDialog, private ITextFormatOwner {
public:
    static constexpr UINT kTemplateId = 1509;
    static constexpr int kTab = 8092, kPreviewBox = 8016, kZoomBox = 8122;
    static constexpr std::uint32_t kAskMixedCharacterFormat = 0x0F801183;
    static constexpr int kPageCount = 3;

    // editedArea: the frame edited character by character when nothing is
    // selected (-1 for none).
    CTextFrameFormatDialog(PCXDOC document, int editedArea);
    ~CTextFrameFormatDialog() override { Close(); }

    CFormatPage& Page(int index);
    int ShownPage() const { return m_shown; }
    const TextFormatValues& WorkingFormat() const { return m_working; }
    const std::vector<std::pair<int, TextFormatValues>>& Targets() const { return m_targets; }
    // The frames written and laid out: the working format, or each frame's own.
    bool ApplyToTargets(bool working);

private:
    bool OnInit() override;
    void OnTab(int index) override;
    void OnPreview(bool on) override;
    void OnOk() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool OnControl(int id, int code) override;
    bool CollectTargets();
    bool CheckCharacterFormatFrames();
    // ITextFormatOwner
    TextFormatValues& Working() override { return m_working; }
    void ItemChanged(bool apply) override;
    bool PreviewOn() const override { return m_preview; }
    bool CharacterFormatted() const override;
    PCXDOC Document() const override { return m_document; }
    std::int32_t LargestSize() const override { return m_largestSize; }
    std::int32_t LargestLineSpacing() const override { return m_largestLine; }
    std::int32_t LargestCharSpacing() const override { return m_largestChar; }
    void UpdateSpacingLimits() override;
    int& SizeUnit() override { return m_profile.unit; }
    void RefreshEnabling() override;

    PCXDOC m_document;
    int m_area;
    CFormatZoom m_zoom;
    std::vector<std::pair<int, TextFormatValues>> m_targets;  // area, its own format
    TextFormatValues m_working;
    std::int32_t m_largestSize = 0, m_largestLine = 0, m_largestChar = 0;
    std::unique_ptr<CTextFrameLayoutPage> m_layout;
    std::unique_ptr<CTextFrameFontPage> m_font;
    std::unique_ptr<CTextFrameDecorationPage> m_decoration;
    CTextFrameFormatProfile m_profile;
    bool m_preview = true;
    int m_shown = -1;
};
