#pragma once
// The five pages of the address-and-name stamp dialog: デザイン (direction,
// design, colour, line width), 項目文字列 (the seven texts and the text
// switches), フォント, サイズ・字間 and 文字揃え (per row, or every row at
// once with "すべての項目に設定する"). Each change goes into the owner's
// working settings and the owner shows it when preview is on.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card/format/FormatPage.h"
#include "cardcontrols/core/StampSettings.h"

class ISenderSource;

class IStampSettingsOwner {
public:
    virtual ~IStampSettingsOwner() = default;
    virtual qn::ctl::StampSettings& Working() = 0;
    // After each change: the edited frames show the working settings when
    // preview is on.
    virtual void ApplyIfPreview() = 0;
    virtual const ISenderSource* Sender() const = 0;
};

namespace stamppage {

inline constexpr int kRows = 7;
inline constexpr int kAllRows = 9558;
// The rows' slots: 〒, 住所1, 住所2, 氏名1, 氏名2, 連絡先1, 連絡先2.
inline constexpr const wchar_t* kRowLabels[kRows] = {L"〒(&Z)",     L"住所1(&J)",   L"住所2(&L)",  L"氏名1(&M)",
                                                     L"氏名2(&Q)", L"連絡先1(&G)", L"連絡先2(&K)"};
// The design pictures: two rows of three, drawn by the page; list index of
// a design and back (the list fills its columns top to bottom).
int ListIndexOfDesign(int design);
int DesignOfListIndex(int index);
// Line-width list entries (極細 ... なし) and their widths.
inline constexpr const wchar_t* kLineWidthWords[6] = {L"極細", L"細い", L"中", L"太い", L"極太", L"なし"};
// The spacing as a percentage of the size, and back (both rounded).
std::int32_t SpacingPercent(std::int32_t spacing, std::int32_t size);
std::int32_t SpacingOfPercent(std::int32_t percent, std::int32_t size);
// A slot given a new size (0.01 mm) keeps its spacing's percentage.
void ResizeSlot(qn::ctl::StampSlot& slot, std::int32_t newSize);
// A size field's text in the unit as 0.01 mm within 1-100 mm; nothing for
// text that is no positive number.
std::optional<std::int32_t> ReadStampSize(std::wstring_view text, int unit);
// The alignment list's entries for the direction.
std::vector<const wchar_t*> AlignmentWords(std::int32_t direction);

}  // namespace stamppage

class CStampDesignPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2204;
    enum : int { kVertical = 9437, kHorizontal = 9438, kDesigns = 9584, kColour = 9449, kLineWidth = 9585 };
    explicit CStampDesignPage(IStampSettingsOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void SelectDesign();
    IStampSettingsOwner& m_owner;
    bool m_loading = false;
};

class CStampTextPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2154;
    static constexpr int kEdits[stamppage::kRows] = {12, 13, 14, 10, 21, 15, 16};
    enum : int { kLookUp = 200, kNameFirst = 9444, kFromSender = 9443, kKanjiNumerals = 9581, kNameSplit = 9582 };
    explicit CStampTextPage(IStampSettingsOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

private:
    void OnCommand(int id, int code) override;
    void LookUp();
    IStampSettingsOwner& m_owner;
    bool m_loading = false;
};

class CStampFontPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2185;
    static constexpr int kFaces[stamppage::kRows] = {9445, 9446, 9447, 9448, 9449, 9450, 9451};
    static constexpr int kFirstSwitch[stamppage::kRows] = {9551, 9539, 9541, 9543, 9545, 9547, 9549};
    static constexpr int kSecondSwitch[stamppage::kRows] = {9538, 9540, 9542, 9544, 9546, 9548, 9550};
    explicit CStampFontPage(IStampSettingsOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void SelectFace(int row, const std::u16string& face);
    IStampSettingsOwner& m_owner;
    std::vector<std::wstring> m_faces;
    bool m_loading = false;
};

class CStampSizePage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2186;
    static constexpr int kSizes[stamppage::kRows] = {9553, 9554, 9396, 9397, 9398, 9399, 9406};
    static constexpr int kUnits[stamppage::kRows] = {9539, 9541, 9543, 9545, 9547, 9549, 9551};
    static constexpr int kSpacings[stamppage::kRows] = {9555, 9556, 9400, 9401, 9402, 9403, 9407};
    explicit CStampSizePage(IStampSettingsOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;
    int Unit() const { return m_unit; }

private:
    void OnInit() override;
    void OnCommand(int id, int code) override;
    void ShowRow(int row);
    void TakeSize(int row, const std::wstring& text);
    void TakeSpacing(int row, const std::wstring& text);
    void FieldChanged(const int (&fields)[stamppage::kRows], int row, int code, bool size);
    void NextUnit();
    IStampSettingsOwner& m_owner;
    int m_unit = 0;
    bool m_loading = false;
};

class CStampAlignPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 2187;
    static constexpr int kLists[stamppage::kRows] = {9457, 9458, 9459, 9460, 9461, 9462, 9463};
    explicit CStampAlignPage(IStampSettingsOwner& owner) : CFormatPage(kTemplateId), m_owner(owner) {}
    void Refresh() override;

private:
    void OnCommand(int id, int code) override;
    IStampSettingsOwner& m_owner;
    bool m_loading = false;
};
