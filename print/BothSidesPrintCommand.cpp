/*
 * Takes the two documents chosen in the print panel through to a two-sided print job. Each step
 * may end the road with a message: both choices made, both documents checked, a printer found for
 * each paper, the range dialog answered with OK. Only then does the caller's print function get
 * the choice, the documents and the printer.
 */
#include "print/BothSidesPrintCommand.h"

#include <cstring>

#include "card/CardDocument.h"
#include "print/BarcodeOutsideDlg.h"
#include "print/BothSidesCheck.h"
#include "print/CardPrintCommands.h"
#include "print/PrintRangeDlg.h"
#include "printer/Ppm.h"

namespace {

constexpr std::uint32_t kNoDocumentChosen = 0x0F8011E9;
constexpr std::uint32_t kNoPrinterForPaper = 0x0F8011EC;

// Owns a global memory handle, so every return from ReadPrinterForPaper frees what the printer
// library handed over.
struct GlobalBlock {
    HGLOBAL handle = nullptr;
    ~GlobalBlock()
    {
        if (handle)
            GlobalFree(handle);
    }
};

PCXDOC SideDocument(const CCardDocument& cards, int side, int n)
{
    const int index = cards.FindSheet(side, n);
    // An index at or past the sheet count means no such sheet; the null document then fails the
    // checks.
    return index < cards.GetCount() ? cards.GetDoc(index) : nullptr;
}

}  // namespace

bool ReadPrinterForPaper(const PcxDocumentData& data, std::wstring& device, std::vector<BYTE>& mode)
{
    // The sheet as it goes through the printer: a turned paper lies across.
    const std::int32_t w = data.paperOrientation ? data.paperRect.bottom : data.paperRect.right;
    // With right 1000, bottom 1480 and a nonzero orientation, w becomes 1480 and h 1000, so
    // landscape is asked for. Equal sides ask for portrait.
    const std::int32_t h = data.paperOrientation ? data.paperRect.right : data.paperRect.bottom;
    GlobalBlock names, modeBlock;
    if (PPM_GetPrinterForPaper(w, h, w > h ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT, &names.handle,
                               &modeBlock.handle) != PPM_OK ||
        !names.handle || !modeBlock.handle)
        return false;
    const auto* n = static_cast<const DEVNAMES*>(GlobalLock(names.handle));
    const auto* m = static_cast<const DEVMODEW*>(GlobalLock(modeBlock.handle));
    if (n && m) {
        // wDeviceOffset counts characters, not bytes, so it is added to a wchar_t pointer.
        device = reinterpret_cast<const wchar_t*>(n) + n->wDeviceOffset;
        const BYTE* bytes = reinterpret_cast<const BYTE*>(m);
        // The driver's private data follows the public structure, so both sizes are copied. The
        // copy is needed because the block is freed on return.
        mode.assign(bytes, bytes + m->dmSize + m->dmDriverExtra);
    }
    GlobalUnlock(names.handle);
    GlobalUnlock(modeBlock.handle);
    return n && m;
}

void PrintBothSidesFromPanel(HWND owner, CCardDocument& cards, int frontChoice, int backChoice,
                             const std::function<void(std::uint32_t)>& showError,
                             const std::function<void(const CardPrintChoice&, PCXDOC, PCXDOC, const BothSidesPrinter&)>& print)
{
    if (frontChoice == -1 || backChoice == -1) {
        showError(kNoDocumentChosen);
        return;
    }
    PCXDOC front = SideDocument(cards, 0, frontChoice);
    PCXDOC back = SideDocument(cards, 1, backChoice);
    PrintCheckResult check;
    if (!CheckBothSidesDocuments(front, back, check)) {
        // The barcode has a refusal of its own.
        if (const std::uint32_t code = BothSidesCheckMessage(check))
            showError(code);
        else
            CBarcodeOutsideDlg(owner).Run();
        return;
    }
    BothSidesPrinter printer;
    std::wstring backDevice;
    // Both documents passed the checks, which proves that their data can be read.
    if (!ReadPrinterForPaper(*PCX_GetDocumentData(front), printer.device, printer.frontMode) ||
        !ReadPrinterForPaper(*PCX_GetDocumentData(back), backDevice, printer.backMode)) {
        showError(kNoPrinterForPaper);
        return;
    }
    // The back's printer names the job's printer.
    printer.device = backDevice;
    CPrintRangeDlg dialog(owner, HasAddressFrames(front) || HasAddressFrames(back));
    dialog.AttachPrinter(printer);
    const auto hasMargins = [](PCXDOC doc) {
        const PcxRect& m = PCX_GetDocumentData(doc)->paperMargins;
        // One nonzero margin on either document is enough.
        return m.left || m.top || m.right || m.bottom;
    };
    dialog.SetMarginsPresent(hasMargins(front) || hasMargins(back));
    const INT_PTR answer = dialog.Run();
    // Answer 3 means the dialog ended with an error to show; it is not IDOK, so the road ends
    // below.
    if (answer == 3)
        showError(dialog.PendingError());
    if (answer != IDOK)
        return;
    print(dialog.Choice(), front, back, dialog.Printer());
}
