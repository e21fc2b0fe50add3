/*
 * Collects the texts that describe a card's paper and shows them in a dialog. ReadPaperInfo builds
 * them from the document's data and the paper dictionary, with PaperName and PaperMarginTexts
 * doing the name and the margins. Fill writes them to the controls, first from OnInit and again
 * after each button's command, so the display follows what the paper dialogs changed. Lengths come
 * in hundredths of a millimetre and are shown with one decimal.
 */
#include "print/PaperInfoDialog.h"

#include <algorithm>
#include <utility>

#include "card/CardPane.h"
#include "card/CardStartValues.h"
#include "print/PaperCommands.h"
#include "print/PaperDictionaryLists.h"
#include "services/commands/CommandHost.h"
#include "services/panes/PaneHost.h"
#include "uilib/text/WideString.h"

namespace {

constexpr std::int32_t kLeastPaperLeft = 500;  // 5 mm of paper stays between two margins
constexpr int kBackDesignMode = 1;

// Kinds whose name is followed by the product.
bool IsLabelledKind(const std::u16string& kind) {
    return kind == u"タック" || kind == u"市販はがき" || kind == u"市販往復はがき" || kind == u"４面付はがき";
}

std::wstring PaperName(const PcxDocumentData& data) {
    if (data.paperId == -1)
        return {};
    // A dictionary item that cannot be read gives an empty name, never half of one.
    const auto kind = PaperText(data.paperId, 0);
    if (!kind)
        return {};
    const bool fourUp = *kind == u"４面付はがき";
    // A ４面付はがき is named by its kind and product, joined by "：". The other labelled kinds show item
    // 1, a space and the product, and the rest item 1 alone.
    const auto first = fourUp ? kind : PaperText(data.paperId, 1);
    if (!first)
        return {};
    std::wstring name = WideOf(*first);
    if (IsLabelledKind(*kind)) {
        const auto product = PaperText(data.paperId, 2);
        if (!product)
            return {};
        name += (fourUp ? L"：" : L" ") + WideOf(*product);
    }
    return data.paperMark != 0 ? L"* " + name : name;
}

}  // namespace

// Cuts without rounding: 14809 becomes 1480 tenths and shows as "148.0". A caller that wants
// rounding does it first, as PaperMarginTexts does.
std::wstring PaperLengthNumber(std::int32_t hundredths) { return FormatTenths(hundredths / 10); }

std::array<std::wstring, 4> PaperMarginTexts(const PcxDocumentData& data, const PcxRect& minimum) {
    // With labelWord set the margins belong to one label, so its size limits them instead of the
    // sheet's.
    std::int32_t width = data.labelWord ? data.labelSize[0] : data.paperRect.right - data.paperRect.left;
    std::int32_t height = data.labelWord ? data.labelSize[1] : data.paperRect.bottom - data.paperRect.top;
    if (data.paperOrientation)
        std::swap(width, height);
    const PcxRect& m = data.paperMargins;
    const auto shown = [](std::int32_t value, std::int32_t least, std::int32_t axis, std::int32_t opposite) {
        // On an axis of 10000 with 1000 opposite, at most 10000 - 1000 - 500 = 8500 is shown. On a
        // tiny paper that could fall below the minimum, and std::clamp needs its upper bound no
        // lower than its lower one, hence the max.
        const std::int32_t largest = std::max(axis - opposite - kLeastPaperLeft, least);
        const std::int32_t kept = std::clamp(value, least, largest);
        // Rounds to the nearest tenth before the last digit is dropped: 1236 becomes 1240 and
        // shows "12.4 mm", 1234 becomes 1230 and shows "12.3 mm".
        return PaperLengthNumber((kept + 5) / 10 * 10) + L" mm";
    };
    return {shown(m.top, minimum.top, height, m.bottom), shown(m.bottom, minimum.bottom, height, m.top),
            shown(m.left, minimum.left, width, m.right), shown(m.right, minimum.right, width, m.left)};
}

PaperInfoTexts ReadPaperInfo(PCXDOC document) {
    PaperInfoTexts texts;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return texts;
    texts.name = PaperName(*data);
    const std::int32_t width = data->paperRect.right - data->paperRect.left;
    const std::int32_t height = data->paperRect.bottom - data->paperRect.top;
    texts.size = PaperLengthNumber(width) + L" x " + PaperLengthNumber(height) + L" mm";
    PcxRect minimum{};
    PCX_GetMinMargin(document, &minimum.left, &minimum.top, &minimum.right, &minimum.bottom);
    texts.margins = PaperMarginTexts(*data, minimum);
    texts.underlay = PCX_IsOrgSitae(document) ? L"標準" : L"ユーザー指定";
    // The id is tested first, so the engine is not asked about the behaviour of paper -1.
    texts.labelSheet = data->paperId != -1 && PCX_GetPaperBehavior(data->paperId, kFixedLayoutBehavior) != 0;
    if (texts.labelSheet) {
        std::int32_t label[2] = {data->labelSize[0], data->labelSize[1]};
        if (data->paperOrientation)
            std::swap(label[0], label[1]);
        texts.labelSize = PaperLengthNumber(label[0]) + L" x " + PaperLengthNumber(label[1]) + L" mm";
        texts.labelCount = FormatLabelCount(*data);
    }
    return texts;
}

void CPaperInfoDialog::OnInit() {
    HWND dialog = GetHwnd();
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return;
    // Beside the card's right edge, above it where the screen allows.
    CCardPane* pane = GetCardFrameObject(false);
    if (pane && pane->GetSafeHwnd()) {
        RECT card{}, own{};
        ::GetWindowRect(pane->GetSafeHwnd(), &card);
        ::GetWindowRect(dialog, &own);
        const LONG w = own.right - own.left, h = own.bottom - own.top;
        // Overlaps the card's right edge by 23 pixels unless the work area ends sooner. With the
        // work area ending at 1920, a dialog 400 wide and the card's edge at 1800, x is min(1520,
        // 1777) = 1520.
        const LONG x = std::max(0L, std::min(work.right - w, card.right - 23));
        const LONG y = std::max(0L, std::min(work.bottom - h, card.top - h));
        ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const IPaneHost* host = GetPaneHost();
    if (host && host->GetMode() == kBackDesignMode)
        ::ShowWindow(::GetDlgItem(GetHwnd(), kPaperChoice), SW_SHOW);
    Fill();
}

void CPaperInfoDialog::Fill() {
    HWND dialog = GetHwnd();
    const PaperInfoTexts texts = ReadPaperInfo(m_document);
    ::SetDlgItemTextW(dialog, kName, texts.name.c_str());
    ::SetDlgItemTextW(dialog, kSize, texts.size.c_str());
    for (int i = 0; i < 4; ++i)
        ::SetDlgItemTextW(dialog, kMargins[i], texts.margins[i].c_str());
    ::SetDlgItemTextW(dialog, kUnderlay, texts.underlay.c_str());
    ::SetDlgItemTextW(dialog, kPiece, texts.labelSize.c_str());
    ::SetDlgItemTextW(dialog, kCount, texts.labelCount.c_str());
    // Captions and values go together, so no caption is left beside an empty field.
    for (int id : {kCountLabel, kCount, kPieceLabel, kPiece})
        ::ShowWindow(::GetDlgItem(dialog, id), texts.labelSheet ? SW_SHOW : SW_HIDE);
    // The paper's size and margins are fixed while the paper commands are off.
    ICommandHost* commands = GetCommandHost();
    // Without a command host both buttons stay enabled.
    const bool fixed = commands && AreFrameLinesForced(&commands->GetCmdStatus());
    ::EnableWindow(::GetDlgItem(dialog, kPaperSize), !fixed);
    ::EnableWindow(::GetDlgItem(dialog, kPaperMargins), !fixed);
}

bool CPaperInfoDialog::OnCommand(int id, int code) {
    if (code != BN_CLICKED)
        return false;
    // The handlers look up the active card themselves and keep nothing in the object, so a local
    // one serves as well as the registered one.
    CPaperCommands commands;
    switch (id) {
    case kPaperChoice: commands.OnPaperSelect(); break;
    case kPaperSize: commands.OnPaperSize(); break;
    case kPaperMargins: commands.OnPaperMargins(); break;
    case kPaperUnderlay: commands.OnPaperUnderlay(); break;
    default: return false;
    }
    // The handlers do not tell whether anything changed, so the texts are read again even after a
    // cancelled dialog.
    Fill();
    return true;
}
