#pragma once
// The three pages of the text-frame format dialog: 書式 (direction,
// alignment, size and spacing), フォント (Japanese, Western and 連綿体
// faces) and 色・飾り (colours, shadow, rotation, decoration, scaling).
// Each control writes into the owner's working format and tells it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "card/TextFrameFormat.h"
#include "card/format/FontListChoice.h"
#include "card/format/FormatPage.h"
#include "controls/color/ColorSelectEvents.h"
#include "layout/Pcx.h"

class ITextFormatOwner {
public:
    virtual ~ITextFormatOwner() = default;
    virtual TextFormatValues& Working() = 0;
    // A field of the working format changed; applied to the frames when
    // apply is set and preview is on.
    virtual void ItemChanged(bool apply) = 0;
    virtual bool PreviewOn() const = 0;
    // The dialog's frame carries formats per character.
    virtual bool CharacterFormatted() const = 0;
    virtual PCXDOC Document() const = 0;
    // The largest size of the dialog's frame (0.01 mm) and the largest
    // spacings (percent) for the working size.
    virtual std::int32_t LargestSize() const = 0;
    virtual std::int32_t LargestLineSpacing() const = 0;
    virtual std::int32_t LargestCharSpacing() const = 0;
    virtual void UpdateSpacingLimits() = 0;
    virtual int& SizeUnit() = 0;
    // After every change the pages show which controls apply.
    virtual void RefreshEnabling() = 0;
};

class CTextFrameLayoutPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 1534;
    enum : int {
        kVertical = 8027, kHorizontal = 8028, kAlignStart = 8030, kAlignCentre = 8032, kAlignEnd = 8034,
        kFit = 8017, kFitRatio = 8040, kLineBreak = 8089, kGivenSize = 8019, kSize = 8024, kUnit = 8020,
        kSmallest = 8048, kLargest = 8047, kLineSpacing = 8021, kCharSpacing = 8022, kLineLimit = 8057,
        kCharLimit = 8058,
    };
    explicit CTextFrameLayoutPage(ITextFormatOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;
    void UpdateSizeModeControls();
    // The size field's text taken (code 3 of the dialog).
    void TakeSize();

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void ShowSize();
    void FillSizeList();
    void ShowSpacing();
    void ShowAlignmentTexts();
    void TakeSpacing(int id);
    ITextFormatOwner& m_owner;
    bool m_showing = false;
};

class CTextFrameFontPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 1533;
    static constexpr UINT_PTR kFontTimer = 3;
    static constexpr UINT kFontDelay = 300;
    // The kinds of font list the page asks for: Japanese and Western faces.
    static constexpr int kJapaneseRequester = 3, kWesternRequester = 8;
    enum : int {
        kJapanese = 8023, kJapaneseBold = 8035, kJapaneseItalic = 8036, kUseRenmentai = 8090, kRenmentai = 8091,
        kSeparator = 8154, kWesternLabel = 8155, kWestern = 8025, kWesternBold = 8037, kWesternItalic = 8039,
    };
    explicit CTextFrameFontPage(ITextFormatOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;
    void UpdateLayout();
    // A face chosen in a list and not yet taken (the delay runs).
    bool Pending() const { return m_pending; }
    void TakePending();

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void OnTimer(UINT_PTR timer) override;
    void TakeJapanese(bool apply);
    void TakeWestern(bool apply);
    void TakeRenmentai(bool followBase);
    // Shows spec in list with its style boxes; a face that is not there
    // shows the engine's substitute (or the first) and is stored plain.
    void SelectFromSpec(std::wstring& spec, int list, int bold, int italic, bool japanese);
    ITextFormatOwner& m_owner;
    std::vector<std::wstring> m_faces, m_westernFaces;
    bool m_renmentaiAvailable = false;
    bool m_pending = false;
    bool m_guard = false;
};

class CTextFrameDecorationPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 1535;
    enum : int {
        kColor = 8038, kShadow = 8105, kShadowColor = 8041, kRotationOn = 8108, kRotation = 8106, kDegree = 8111,
        kDecorationOn = 8115, kDecorationLabel = 8123, kDecorationColor = 8045, kUnderlineLabel = 8124,
        kUnderline = 8103, kFillLabel = 8125, kFill = 8104, kScaleOn = 8110, kVerticalLabel = 8119,
        kVerticalScale = 8107, kVerticalPercent = 8112, kHorizontalLabel = 8120, kHorizontalScale = 8109,
        kHorizontalPercent = 8113,
    };
    explicit CTextFrameDecorationPage(ITextFormatOwner& owner)
        : CFormatPage(kTemplateId), m_owner(owner), m_colours([this](int id, long colour) { TakeColour(id, colour); }) {}
    void Refresh() override;
    void UpdateEnabling();

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override { m_colours.Release(); }
    void TakeColour(int id, long colour);
    void TakeField(int id, bool fromList);
    ITextFormatOwner& m_owner;
    CColorSelectEvents m_colours;
    bool m_showing = false;
};
