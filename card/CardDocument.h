#pragma once
// CCardDocument: the cards open in the card window. Each sheet owns one
// layout-engine document of a side (0 front, 1 back); the window shows one
// side at a time, and each side has an active sheet. Every card command acts
// on the active sheet of the current side.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "card/CardSheet.h"
#include "card/UndoStorageLock.h"
#include "layout/Pcx.h"

class CCardDocument;
class IAddresseeSide;

// The file object of the card file commands: what to read or write.
struct CardFileRequest {
    std::wstring path;
    std::wstring password;  // empty when the file has none
    int imageKind = 0;      // 1 BMP, 3 GIF, 4 JPEG, 5 PNG for image output
    int openMode = 4;       // 4 bound to the file, -1 content only
};

// What a switch tells its listener: the side, the document and the view.
struct CardSwitchNotice {
    int kind = -1;
    CCardDocument* owner = nullptr;
    HWND view = nullptr;
};

class ICardSheetListener {
public:
    virtual ~ICardSheetListener() = default;
    virtual void OnBeforeSheetSwitch(CardSwitchNotice& notice) = 0;
    virtual void OnAfterSheetSwitch(CardSwitchNotice& notice) = 0;
};

// Keeps a document's edit and backed-up flags across work that must not
// mark the card modified (or clear a mark).
class CKeepModifiedState {
public:
    explicit CKeepModifiedState(PCXDOC document);
    ~CKeepModifiedState();
    CKeepModifiedState(const CKeepModifiedState&) = delete;
    CKeepModifiedState& operator=(const CKeepModifiedState&) = delete;

private:
    PCXDOC m_document;
    int m_edit = 0;
    int m_backedUp = 0;
};

// The document's paper as the engine takes it back (PCX_SetDocumentPaper).
PcxPaperSettings PaperOf(const PcxDocumentData& record);
// Writes the paper back into the record; a paper number of -1 leaves the
// record's number as it is.
void PutPaper(PcxDocumentData& record, const PcxPaperSettings& paper);

class CCardDocument {
public:
    static constexpr int kMaxSheets = 32;
    static constexpr int kSenderFrameArea = 3;
    static constexpr std::int32_t kNoSender = 2;  // the record's sender word
    static constexpr DWORD kSheetLimitError = 0x01010001;
    static constexpr DWORD kOpenSheetError = 0x0101000A;
    static constexpr int kFrontCountItem = 174;
    static constexpr int kBackCountItem = 175;
    // The view of a sheet is created by the owner; null leaves the sheet without one.
    using ViewFactory = HWND (*)(HWND parent, UINT id, PCXDOC document);

    CCardDocument(HWND owner, ICardSheetListener* listener, ViewFactory views = nullptr);
    virtual ~CCardDocument();
    CCardDocument(const CCardDocument&) = delete;
    CCardDocument& operator=(const CCardDocument&) = delete;

    int GetCount() const { return static_cast<int>(m_sheets.size()); }
    int GetActiveIndex() const;
    // The array index of a side's active sheet, whether or not it is shown.
    int GetActiveIndexOfKind(int kind) const { return kind == 0 || kind == 1 ? m_active[kind] : -1; }
    PCXDOC GetActiveDoc() const;
    PCXDOC GetDoc(int index) const;
    CCardSheet* GetSheet(int index) const;
    CCardSheet* GetActiveSheet() const;
    HWND GetCurrentSheetView() const;
    int GetCurrentKind() const { return m_currentKind; }
    int CountSheetsOfKind(int kind) const;
    // The array index of the n-th sheet of a kind; the count when there is none.
    int FindSheet(int kind, int n) const;
    // The position of a sheet among those of its kind; -1 for a bad index.
    int GetSheetOrdinal(int index, int* kindOut) const;
    // Appends the title; an untitled sheet gets its tab label and false.
    bool GetSheetTitle(int index, std::wstring& out) const;
    bool GetActiveSheetTitle(std::wstring& out) const;
    static int GetMaxSheetsPerKind() { return 16; }
    std::uint32_t GetLastError() const { return m_lastError; }
    int GetNextNumber() const { return m_nextNumber; }
    HWND GetOwner() const { return m_owner; }

    // Switching keeps the modified state of the active document.
    int SwitchToKind(int kind);
    int SelectIndex(int index);
    int SelectSheet(int kind, int n, bool noActivate);
    void SuspendSwitchNotices(bool on);
    bool IsNoActivate() const { return m_noActivate; }
    // While set (flag 0x20: all frames being selected) selection changes are
    // not handled one by one; the command handles the whole once.
    static constexpr std::uint32_t kSelectingAllFlag = 0x20;
    void SetFlag(std::uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    bool HasFlag(std::uint32_t flag) const { return (m_flags & flag) != 0; }

    int AddSheet(PCXDOC document);
    // The new count, or -1 (errorOut: the message code, when there is one).
    int OpenNewSheet(int kind, bool applyDefaults, std::uint32_t* errorOut, bool forLoad, bool option);
    int CloseSheet(int index);
    // "はじめからやり直す": the sheet is replaced by an empty one of the same
    // side, paper and orientation, which becomes the active sheet. The new
    // count, or -1 (errorOut: the message code, when there is one).
    int RestartSheet(int index, std::uint32_t* errorOut = nullptr);
    void SetSheetsRefreshFlag(bool value);
    void SetSheetsMarginFlag(bool value);

    // Layout over the engine; no messages.
    static bool LayoutArea(PCXDOC document, int index);
    // Every area in index order; the first failure stops. Redraw is always back on.
    static bool LayoutAllAreas(PCXDOC document, bool redrawOff);
    void SetAutoRedraw(bool on);

    // Files. The side of a file by its document class: 0, 1 or -1 (not a card).
    static int GetFileKind(const std::wstring& path, std::wstring* classOut);
    static bool IsWordProcessorFile(const std::wstring& path);
    // The count after the load, or -1; codeOut: the engine's load code or
    // 0x0F800848 for a file that is not a card. A failed load changes no
    // sheet, side or document.
    int LoadFile(const CardFileRequest& file, std::uint32_t& codeOut);
    // The file's content replaces the active sheet's; the sheet keeps its
    // place and is bound to no file afterwards. False with codeOut the
    // engine's code, or 0x0F800848 for a file that is not a card of the
    // current side; a failed load leaves the sheet as it was.
    bool LoadFromPackage(const CardFileRequest& file, std::uint32_t& codeOut);
    // Neither reports; the caller reads the engine's error.
    bool Save(int index, const CardFileRequest& file, std::uint32_t flags);
    bool SaveAs(int index, const CardFileRequest& file, std::uint32_t flags);
    bool SaveCopyAs(int index, const CardFileRequest& file, std::uint32_t flags);
    static std::uint32_t ClearSheet(PCXDOC document);
    // A loaded sheet takes its settings again, shows the current record and
    // lays out its text, inserted-item and message frames (allAreas: every frame).
    std::uint32_t LayoutLoadedSheet(PCXDOC document, bool allAreas = false);
    // A loaded sheet's sender as its side wants it: a back card without a
    // sender frame prints none; a front card that prints a sender has it in
    // its sender frame's direction (a sender switched off stays off); then
    // the active sheet's sender frames show the current sender, laid out
    // again. Never an edit of the card. False without an addressee side or
    // when a step failed.
    bool PrepareAddresseeSide(PCXDOC document);
    // Whether a loaded sheet's addressee side is prepared: a reply card's
    // sender half, a card whose active sheet has a sender frame, or a front
    // card that prints a sender.
    bool NeedsAddresseeSide(PCXDOC document) const;

    // Paper and view settings handed to the engine again (no messages).
    // Margins of -1 on all four sides: the engine's minimum margins become
    // the active card's. False when the paper or the background is refused.
    bool SetPaper(PCXDOC document, const PcxPaperSettings& paper, const std::int32_t margins[4]) const;
    // The record's paper, margins, pane, zoom and background, in that order;
    // the first failure stops. Redraw is back on when redrawOff asked it off.
    bool ReapplyDocumentSettings(PCXDOC document, bool redrawOff) const;
    // A front card on a paper of class 2 keeps the mode (3 stored as 2) and
    // returns it; other front cards 0, back cards their paper number.
    static int ReapplyOrientation(PCXDOC document, int mode);
    // Whether the document's paper is offered for its side: 1 yes, 0 not on
    // this side, -1 a paper no longer offered at all. A paper of the user's
    // own size has no entry to ask and counts as usable.
    static int CheckPaperSupport(PCXDOC document);
    // The names of the document's paper and of the paper to use instead,
    // each "name,variant" when the entry has a variant; the substitute's
    // number, or -1 (newName empty) when its entry names none.
    static int DescribePaperSubstitute(PCXDOC document, std::wstring& oldName, std::wstring& newName);

    // The addressee side that shows the address record on the cards; null
    // leaves the cards without it.
    void SetAddresseeSide(IAddresseeSide* side) { m_addresseeSide = side; }
    IAddresseeSide* GetAddresseeSide() const { return m_addresseeSide; }
    // Once per sheet until a file is loaded into it: the active sheet shows
    // the current address record. Not an edit.
    bool FillAddresseePreview(PCXDOC document);
    // A new front card that prints a sender shows the current sender at once:
    // the frames its fields need are made. Not an edit. False when there is
    // nothing to show it on or a step failed.
    bool ShowNewCardSender(PCXDOC document);

protected:
    // A new document's initialisation; 0 or the message code of its failure.
    // keep: the paper and orientation a restarted sheet keeps, or null.
    struct SheetPaper {
        std::int32_t paperId;
        std::int32_t direction;
    };
    std::uint32_t InitNewDocument(PCXDOC document, int kind, bool applyDefaults, bool option,
                                  const SheetPaper* keep = nullptr);
    void Notify(bool after, CardSwitchNotice& notice);

private:
    void RecomputeNextNumber();
    // Tells the address-book engine how many cards of each side are open.
    void UpdateDocumentCounts() const;
    void RemoveSheet(int index);
    void RefreshActiveIndexes();
    HWND CreateView(CCardSheet& sheet);
    bool IsReusable(int kind) const;
    bool LoadInto(CCardSheet& sheet, const CardFileRequest& file, bool import, std::uint32_t& codeOut);

    std::vector<CCardSheet*> m_sheets;
    HWND m_owner;
    int m_currentKind = -1;
    int m_active[2] = {-1, -1};
    int m_nextNumber = 0;
    std::uint32_t m_lastError = 0;
    CardSwitchNotice m_deferred;
    ICardSheetListener* m_listener;
    bool m_suspended = false;
    bool m_noActivate = false;
    std::uint32_t m_flags = 0;
    ViewFactory m_views;
    IAddresseeSide* m_addresseeSide = nullptr;
};
