#include "card/CardDocument.h"

#include <algorithm>

#include "addressbook/Adl.h"
#include "card/CardSheetTabs.h"
#include "card/CardStartValues.h"
#include "card/PaperClass.h"
#include "services/commands/CommandHost.h"

CKeepModifiedState::CKeepModifiedState(PCXDOC document) : m_document(document) {
    if (m_document) {
        m_edit = PCX_GetEditFlag(m_document);
        m_backedUp = PCX_GetBackuped(m_document);
    }
}

CKeepModifiedState::~CKeepModifiedState() {
    if (m_document) {
        PCX_SetEditFlag(m_document, m_edit);
        PCX_SetBackuped(m_document, m_backedUp);
    }
}

CCardDocument::CCardDocument(HWND owner, ICardSheetListener* listener, ViewFactory views)
    : m_owner(owner), m_listener(listener), m_views(views) {}

CCardDocument::~CCardDocument() {
    for (CCardSheet* sheet : m_sheets)
        delete sheet;
    m_sheets.clear();
}

int CCardDocument::GetActiveIndex() const {
    return m_currentKind == 0 || m_currentKind == 1 ? m_active[m_currentKind] : -1;
}

PCXDOC CCardDocument::GetActiveDoc() const { return GetDoc(GetActiveIndex()); }

PCXDOC CCardDocument::GetDoc(int index) const {
    return index >= 0 && index < GetCount() ? m_sheets[static_cast<size_t>(index)]->GetDocument() : nullptr;
}

CCardSheet* CCardDocument::GetSheet(int index) const {
    return index >= 0 && index < GetCount() ? m_sheets[static_cast<size_t>(index)] : nullptr;
}

CCardSheet* CCardDocument::GetActiveSheet() const { return GetSheet(GetActiveIndex()); }

HWND CCardDocument::GetCurrentSheetView() const {
    CCardSheet* sheet = GetActiveSheet();
    return sheet ? sheet->GetView() : nullptr;
}

int CCardDocument::CountSheetsOfKind(int kind) const {
    return static_cast<int>(
        std::count_if(m_sheets.begin(), m_sheets.end(), [kind](const CCardSheet* s) { return s->GetKind() == kind; }));
}

int CCardDocument::FindSheet(int kind, int n) const {
    int seen = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_sheets[static_cast<size_t>(i)]->GetKind() != kind)
            continue;
        if (seen++ == n)
            return i;
    }
    return GetCount();
}

int CCardDocument::GetSheetOrdinal(int index, int* kindOut) const {
    if (index < 0 || index >= GetCount())
        return -1;
    const int kind = m_sheets[static_cast<size_t>(index)]->GetKind();
    if (kindOut)
        *kindOut = kind;
    int ordinal = 0;
    for (int i = 0; i < index; ++i)
        if (m_sheets[static_cast<size_t>(i)]->GetKind() == kind)
            ++ordinal;
    return ordinal;
}

bool CCardDocument::GetSheetTitle(int index, std::wstring& out) const {
    PCXDOC document = GetDoc(index);
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (record && record->title.length > 0 && record->title.text) {
        out.append(record->title.text, static_cast<size_t>(record->title.length));
        return true;
    }
    // An untitled sheet is named by its tab's label.
    int kind = 0;
    const int ordinal = GetSheetOrdinal(index, &kind);
    if (ordinal >= 0)
        out += MakeCardDocumentTabLabel(*this, kind, ordinal);
    return false;
}

bool CCardDocument::GetActiveSheetTitle(std::wstring& out) const { return GetSheetTitle(GetActiveIndex(), out); }

void CCardDocument::Notify(bool after, CardSwitchNotice& notice) {
    if (!m_listener)
        return;
    if (!after) {
        m_listener->OnBeforeSheetSwitch(notice);
        return;
    }
    if (m_suspended) {
        m_deferred = notice;
        return;
    }
    m_listener->OnAfterSheetSwitch(notice);
}

int CCardDocument::SwitchToKind(int kind) {
    if ((kind != 0 && kind != 1) || CountSheetsOfKind(kind) == 0)
        return -1;
    CKeepModifiedState keep(GetActiveDoc());
    CardSwitchNotice notice{kind, this, GetCurrentSheetView()};
    Notify(false, notice);
    m_currentKind = kind;
    notice.kind = kind;
    Notify(true, notice);
    return m_active[kind];
}

int CCardDocument::SelectIndex(int index) {
    if (index < 0 || index >= GetCount())
        return -1;
    CKeepModifiedState keep(GetActiveDoc());
    CKeepModifiedState keepNew(GetDoc(index));
    CardSwitchNotice notice{m_currentKind, this, GetCurrentSheetView()};
    Notify(false, notice);
    const int kind = m_sheets[static_cast<size_t>(index)]->GetKind();
    if (kind == 0 || kind == 1) {
        m_currentKind = kind;
        m_active[kind] = index;
    }
    notice.kind = kind;
    Notify(true, notice);
    return kind;
}

int CCardDocument::SelectSheet(int kind, int n, bool noActivate) {
    const int index = FindSheet(kind, n);
    if (index >= GetCount() || (index == GetActiveIndex() && kind == m_currentKind))
        return 0;
    const bool old = m_noActivate;
    m_noActivate = noActivate;
    SelectIndex(index);
    m_noActivate = old;
    if (kind == 0)
        if (ICommandHost* host = GetCommandHost())
            RefreshFrontPaperCommands(host->GetCmdStatus(), GetPaperClass(GetActiveDoc()));
    return 1;
}

void CCardDocument::SuspendSwitchNotices(bool on) {
    if (on) {
        m_suspended = true;
        return;
    }
    if (!m_suspended)
        return;
    m_suspended = false;
    if (m_listener)
        m_listener->OnAfterSheetSwitch(m_deferred);
}

void CCardDocument::RecomputeNextNumber() {
    std::vector<int> numbers;
    for (const CCardSheet* sheet : m_sheets)
        numbers.push_back(sheet->GetNumber());
    std::sort(numbers.begin(), numbers.end());
    int next = 0;
    while (next < static_cast<int>(numbers.size()) && numbers[static_cast<size_t>(next)] == next)
        ++next;
    m_nextNumber = next;
}

HWND CCardDocument::CreateView(CCardSheet& sheet) {
    if (!m_views || !m_owner)
        return nullptr;
    // Front and back views of the same number must not share a control id.
    UINT id = 100u + static_cast<UINT>(sheet.GetNumber());
    id = sheet.GetKind() == 1 ? (id | 0x20u) : (id & ~0x20u);
    return m_views(m_owner, id, sheet.GetDocument());
}

int CCardDocument::AddSheet(PCXDOC document) {
    if (GetCount() >= kMaxSheets) {
        m_lastError = kSheetLimitError;
        UpdateDocumentCounts();
        return -1;
    }
    auto* sheet = new CCardSheet(document, m_nextNumber);
    sheet->SetView(CreateView(*sheet));
    m_sheets.push_back(sheet);
    RecomputeNextNumber();
    UpdateDocumentCounts();
    return GetCount();
}

void CCardDocument::UpdateDocumentCounts() const {
    // The address book marks which records have cards open on each side.
    ADL_SetDocMarkCount(2, kFrontCountItem, CountSheetsOfKind(0) + 1);
    ADL_SetDocMarkCount(2, kBackCountItem, CountSheetsOfKind(1) + 1);
}

std::uint32_t CCardDocument::InitNewDocument(PCXDOC document, int kind, bool applyDefaults, bool,
                                             const SheetPaper* keep) {
    CUndoStorageLock undo(document);
    PcxDocumentData* record = PCX_GetDocumentData(document);
    if (!record)
        return PCX_GetLastError(document);
    if (const int code = InitCardDocumentRecord(record))
        return static_cast<std::uint32_t>(code);
    record->side = kind;
    if (keep) {
        record->paperId = keep->paperId;
        record->documentDirection = keep->direction;
    }
    if (applyDefaults) {
        PCX_SetAutoRedraw(document, 0);
        PCX_SetAllLayoutFlag(document, 1);
        // The engine takes the start values' paper, pane, zoom and background.
        const bool laidOut = ReapplyDocumentSettings(document, false) && LayoutAllAreas(document, false);
        PCX_SetAllLayoutFlag(document, 0);
        PCX_SetAutoRedraw(document, 1);
        if (!laidOut)
            return kSheetLimitError;
    }
    // A front card made from nothing starts on the paper the user last chose;
    // a choice that cannot be put on leaves it on the standard postcard.
    if (kind == 0 && !keep)
        if (const NewCardPaperStarter starter = GetNewCardPaperStarter())
            starter(document);
    PCX_SetEditFlag(document, 0);
    return 0;
}

int CCardDocument::OpenNewSheet(int kind, bool applyDefaults, std::uint32_t* errorOut, bool forLoad, bool option) {
    PCXDOC document = PCX_Open();
    if (!document)
        return -1;
    if (PcxDocumentData* record = PCX_GetDocumentData(document)) {
        record->side = kind;
        if (kind == 1)
            record->senderMode = 2;
    }
    if (AddSheet(document) < 0) {
        PCX_Close(document);
        if (errorOut)
            *errorOut = kOpenSheetError;
        return -1;
    }
    const int index = GetCount() - 1;
    // A front card made from nothing may go on the paper last chosen with
    // its start values: the screens are told of the switch once, after them,
    // rather than laying out and drawing the sheet before and again after.
    const bool toldOnce = !forLoad && kind == 0 && GetNewCardPaperStarter() && !m_suspended;
    if (toldOnce)
        SuspendSwitchNotices(true);
    SelectIndex(index);
    if (!forLoad) {
        if (const std::uint32_t code = InitNewDocument(document, kind, applyDefaults, option)) {
            if (toldOnce)
                SuspendSwitchNotices(false);
            if (errorOut)
                *errorOut = code;
            return -1;
        }
        m_sheets[static_cast<size_t>(index)]->m_ready = true;
        if (applyDefaults) {
            FillAddresseePreview(document);
            ShowNewCardSender(document);
        }
        if (kind == 0 && GetNewCardPaperStarter()) {
            if (ICommandHost* host = GetCommandHost())
                RefreshFrontPaperCommands(host->GetCmdStatus(), GetPaperClass(document));
            if (toldOnce) {
                SuspendSwitchNotices(false);
            } else {
                // The caller holds the notices: they go with its own.
                CardSwitchNotice notice{m_currentKind, this, GetCurrentSheetView()};
                Notify(true, notice);
            }
        }
    }
    return GetCount();
}

void CCardDocument::RefreshActiveIndexes() {
    for (int kind : {0, 1})
        if (m_active[kind] >= GetCount())
            m_active[kind] = -1;
}

void CCardDocument::RemoveSheet(int index) {
    CCardSheet* removed = m_sheets[static_cast<size_t>(index)];
    const int kind = removed->GetKind();
    int ordinal = GetSheetOrdinal(index, nullptr);
    CardSwitchNotice notice{m_currentKind, this, GetCurrentSheetView()};
    Notify(false, notice);

    const int other = kind == 1 ? 0 : 1;
    CCardSheet* otherActive = GetSheet(m_active[other]);
    const bool wasActive = kind >= 0 && kind <= 1 && m_active[kind] == index;
    m_sheets.erase(m_sheets.begin() + index);
    RecomputeNextNumber();
    if (kind == 0 || kind == 1) {
        const int left = CountSheetsOfKind(kind);
        if (wasActive || m_active[kind] > index) {
            if (left == 0)
                m_active[kind] = -1;
            else if (wasActive)
                m_active[kind] = FindSheet(kind, std::min(ordinal, left - 1));
            else
                m_active[kind] -= 1;
        }
    }
    // The other side's active sheet stays the same sheet.
    m_active[other] = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (m_sheets[static_cast<size_t>(i)] == otherActive)
            m_active[other] = i;
    RefreshActiveIndexes();

    HWND focus = ::GetFocus();
    const bool focusInside = focus && removed->GetView() &&
                             (focus == removed->GetView() || ::IsChild(removed->GetView(), focus));
    if (focusInside)
        ::SetFocus(GetCurrentSheetView());
    delete removed;
    if (GetActiveIndex() >= 0) {
        notice.kind = m_currentKind;
        Notify(true, notice);
    }
    UpdateDocumentCounts();
}

int CCardDocument::RestartSheet(int index, std::uint32_t* errorOut) {
    PCXDOC old = GetDoc(index);
    const PcxDocumentData* before = old ? PCX_GetDocumentData(old) : nullptr;
    PCXDOC fresh = before ? PCX_Open() : nullptr;
    PcxDocumentData* record = fresh ? PCX_GetDocumentData(fresh) : nullptr;
    if (!record) {
        if (fresh)
            PCX_Close(fresh);
        return -1;
    }
    const int kind = before->side;
    const SheetPaper paper{before->paperId, before->documentDirection};
    record->side = kind;
    record->paperId = paper.paperId;
    record->documentDirection = paper.direction;
    if (kind == 1)
        record->senderMode = 2;
    // The new sheet keeps the old one's number, place and so its view's id.
    CCardSheet*& slot = m_sheets[static_cast<size_t>(index)];
    const int number = slot->GetNumber();
    delete slot;
    slot = new CCardSheet(fresh, number);
    slot->SetView(CreateView(*slot));
    const PcxChar none[] = {0};
    PCX_ReplaceDocumentInformation(fresh, none, 0);
    SelectIndex(index);
    PCX_SetAutoRedraw(fresh, 0);
    const std::uint32_t code = InitNewDocument(fresh, kind, true, true, &paper);
    PCX_SetAutoRedraw(fresh, 1);
    if (code) {
        if (errorOut)
            *errorOut = code;
        return -1;
    }
    slot->m_ready = true;
    FillAddresseePreview(fresh);
    ShowNewCardSender(fresh);
    return GetCount();
}

int CCardDocument::CloseSheet(int index) {
    if (GetSheetOrdinal(index, nullptr) >= 0)
        RemoveSheet(index);
    return GetCount();
}

void CCardDocument::SetSheetsRefreshFlag(bool value) {
    for (CCardSheet* sheet : m_sheets)
        sheet->m_addresseePreview = value;
}

void CCardDocument::SetSheetsMarginFlag(bool value) {
    for (CCardSheet* sheet : m_sheets)
        sheet->m_margin = value;
}

bool CCardDocument::LayoutArea(PCXDOC document, int index) { return PCX_LayoutExecute(document, index) != 0; }

bool CCardDocument::LayoutAllAreas(PCXDOC document, bool redrawOff) {
    const int count = PCX_GetAreaCount(document);
    if (count <= 0)
        return true;
    if (redrawOff)
        PCX_SetAutoRedraw(document, 0);
    for (int i = 0; i < count; ++i) {
        if (!LayoutArea(document, i)) {
            PCX_SetAutoRedraw(document, 1);
            return false;
        }
    }
    PCX_SetAutoRedraw(document, 1);
    return true;
}

void CCardDocument::SetAutoRedraw(bool on) {
    if (PCXDOC document = GetActiveDoc())
        PCX_SetAutoRedraw(document, on ? 1 : 0);
}
