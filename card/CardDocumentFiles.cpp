// The file operations of CCardDocument: which side a file belongs to, opening
// it in a new sheet or into a lone empty one, and saving.
#include "card/CardDocument.h"
#include "card/KeptUnderlay.h"

#include <array>
#include <string_view>

#include "card/CardStartValues.h"
#include "docinfo/core/DocInfo.h"
#include "services/commands/StatusMessages.h"

namespace {

constexpr std::uint32_t kNotCardFile = 0x0F800848;
// A sheet whose addressee side could not be prepared, without an engine error to name.
constexpr std::uint32_t kAddresseeSideNotPrepared = 0x01010001;

struct ClassSide {
    std::u16string_view documentClass;
    int side;
};
// Exact and case-sensitive, in this order.
constexpr std::array<ClassSide, 14> kClassSides = {{
    {u"PostCardV3.0Omote", 0}, {u"PostCardV3.0OmoteTemplate", 0}, {u"PostCardV2.0Omote", 0},
    {u"PostCardV2.0OmoteTemplate", 0}, {u"PostCardV1.0Omote", 0}, {u"PostCardV1.0OmoteTemplate", 0},
    {u"PostCardV3.0Ura", 1}, {u"PostCardV3.0UraTemplate", 1}, {u"PostCardV2.0Ura", 1},
    {u"PostCardV2.0UraTemplate", 1}, {u"PostCardV1.0Ura", 1}, {u"PostCardV1.0UraTemplate", 1},
    {u"ZuriV8.0", 1}, {u"ZuriV8.0Template", 1},
}};

// What the status bar names while the file is read.
std::wstring FileNameOf(const std::wstring& path) { return std::filesystem::path(path).filename().wstring(); }

std::u16string ClassOf(const std::wstring& path) {
    qn::doc::FileSummary summary;
    if (qn::doc::ReadFileSummary(std::filesystem::path(path), summary) != qn::vda::ContainerError::Ok)
        return {};
    return summary.documentClass;
}

// The engine reads the strings in place; the request lives no longer than them.
class CEngineRequest {
public:
    explicit CEngineRequest(const CardFileRequest& file) : m_path(file.path), m_password(file.password) {
        m_request.path = {m_path.data(), static_cast<std::int32_t>(m_path.size())};
        m_request.password = {m_password.empty() ? nullptr : m_password.data(),
                              static_cast<std::int32_t>(m_password.size())};
        m_request.imageKind = file.imageKind;
        m_request.openMode = file.openMode;
    }
    PcxFileRequest* get() { return &m_request; }

private:
    std::wstring m_path;
    std::wstring m_password;
    PcxFileRequest m_request{};
};

bool IsLoadSuccess(std::uint32_t code) { return static_cast<std::int32_t>(code) < 20; }

}  // namespace

int CCardDocument::GetFileKind(const std::wstring& path, std::wstring* classOut) {
    const std::u16string cls = ClassOf(path);
    if (classOut)
        classOut->assign(cls.begin(), cls.end());
    for (const ClassSide& entry : kClassSides)
        if (entry.documentClass == cls)
            return entry.side;
    return -1;
}

bool CCardDocument::IsWordProcessorFile(const std::wstring& path) {
    const std::u16string cls = ClassOf(path);
    return cls == u"ZuriV8.0" || cls == u"ZuriV8.0Template";
}

bool CCardDocument::IsReusable(int kind) const {
    if (CountSheetsOfKind(kind) != 1)
        return false;
    CCardSheet* sheet = GetSheet(FindSheet(kind, 0));
    PCXDOC document = sheet ? sheet->GetDocument() : nullptr;
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record || record->title.length > 0)
        return false;
    return (PCX_IsEmpty(document) || sheet->m_fresh) && !sheet->m_fromSample && !PCX_GetEditFlag(document);
}

std::uint32_t CCardDocument::LayoutLoadedSheet(PCXDOC document, bool allAreas) {
    std::uint32_t result = 0;
    PCX_SetAllLayoutFlag(document, 1);
    // The engine takes the loaded card's own paper, margins, pane, zoom and
    // background; then a front card shows the list's current record.
    if (!ReapplyDocumentSettings(document, false)) {
        PCX_SetAllLayoutFlag(document, 0);
        return PCX_GetLastError(document);
    }
    // Its sender frames show the current sender, not the one it was saved
    // with. A failed step is the result; the card is still laid out and shown.
    if (NeedsAddresseeSide(document)) {
        if (!PrepareAddresseeSide(document))
            result = PCX_GetLastError(document) ? PCX_GetLastError(document) : kAddresseeSideNotPrepared;
    } else if (m_addresseeSide && document == GetActiveDoc()) {
        // Nothing to prepare; the labels of its frames still follow the sender.
        if (const std::uint32_t code = m_addresseeSide->RefreshItemLabels(!allAreas, false))
            result = code;
    }
    FillAddresseePreview(document);
    PCX_SetForceUpdate(document);
    const int count = PCX_GetAreaCount(document);
    for (int i = 0; i < count; ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        const int type = area ? area->areaType : -1;
        // A failing frame does not stop the others; the last failure is the result.
        if ((allAreas || type == 6 || type == 9 || type == 10) && !LayoutArea(document, i))
            result = PCX_GetLastError(document);
    }
    PCX_ClearForceUpdate(document);
    PCX_SetAllLayoutFlag(document, 0);
    return result;
}

bool CCardDocument::LoadInto(CCardSheet& sheet, const CardFileRequest& file, bool import, std::uint32_t& codeOut) {
    PCXDOC document = sheet.GetDocument();
    PCX_SetAutoRedraw(document, 0);
    PCX_SetInitFunction(&InitCardDocumentRecord, nullptr);
    CEngineRequest request(file);
    {
        CBusyTextScope busy(FileNameOf(file.path));
        if (import)
            PCX_ImportZRD(document, request.get());
        else
            PCX_Load(document, request.get(), nullptr);
    }
    codeOut = PCX_GetLastError(document);
    if (!IsLoadSuccess(codeOut)) {
        PCX_SetAutoRedraw(document, 1);
        return false;
    }
    // The loaded card shows the current record once more.
    sheet.m_addresseePreview = false;
    {
        CUndoStorageLock undo(document);
        LayoutLoadedSheet(document);
    }
    sheet.m_ready = true;
    sheet.m_fresh = false;
    sheet.m_readOnly = file.openMode == 3;
    PCX_UndoClear(document);
    PCX_SetEditFlag(document, 0);
    PCX_SetAutoRedraw(document, 1);
    PCX_Redraw(document);
    return true;
}

int CCardDocument::LoadFile(const CardFileRequest& file, std::uint32_t& codeOut) {
    const int kind = GetFileKind(file.path, nullptr);
    if (kind < 0) {
        codeOut = kNotCardFile;
        return -1;
    }
    const bool import = IsWordProcessorFile(file.path);
    const int previousKind = m_currentKind;
    if (kind != m_currentKind && CountSheetsOfKind(kind) > 0)
        SwitchToKind(kind);
    const int previousActive = m_active[kind];
    const auto switchBack = [&] {
        if (previousActive >= 0 && previousActive < GetCount())
            m_active[kind] = previousActive;
        if (previousKind < 0)
            m_currentKind = -1;
        else if (previousKind != m_currentKind)
            SwitchToKind(previousKind);
    };

    // A lone untitled sheet nobody has touched takes the file. The engine
    // leaves a document as it was when a load fails, so the sheet survives.
    if (IsReusable(kind)) {
        const int index = FindSheet(kind, 0);
        SelectIndex(index);
        if (!LoadInto(*GetSheet(index), file, import, codeOut)) {
            switchBack();
            return -1;
        }
        return GetCount();
    }

    if (OpenNewSheet(kind, false, &codeOut, true, false) < 0) {
        switchBack();
        return -1;
    }
    const int index = GetCount() - 1;
    if (!LoadInto(*GetSheet(index), file, import, codeOut)) {
        RemoveSheet(index);
        switchBack();
        return -1;
    }
    SelectIndex(index);
    return GetCount();
}

bool CCardDocument::LoadFromPackage(const CardFileRequest& file, std::uint32_t& codeOut) {
    CCardSheet* sheet = GetActiveSheet();
    if (!sheet || GetFileKind(file.path, nullptr) != m_currentKind) {
        codeOut = kNotCardFile;
        return false;
    }
    PCXDOC document = sheet->GetDocument();
    const bool origin = sheet->m_fromSample;
    const bool import = IsWordProcessorFile(file.path);
    PCX_SetAutoRedraw(document, 0);
    PCX_SetInitFunction(&InitCardDocumentRecord, nullptr);
    // A back card read into a sheet that came from a sample keeps the
    // sample's underlay and paper while the keep option (35028, the
    // document's long value 4) is on.
    const int keepOption = PCX_GetLongValue(document, 4);
    CKeptUnderlay kept;
    const bool keepUnderlay = origin && m_currentKind == 1 && keepOption != 0 && kept.Take(document);
    // The sheet is not emptied first: the engine replaces the whole content
    // only once the file has been read, so a damaged file costs nothing.
    PCX_SetLongValue(document, 3, origin ? 1 : 0);
    PCX_SetLongValue(document, 4, keepUnderlay ? 1 : 0);
    CEngineRequest request(file);
    if (import) {
        CBusyTextScope busy(FileNameOf(file.path));
        PCX_ImportZRD(document, request.get());
    } else {
        CBusyTextScope busy(FileNameOf(file.path));
        PCSSESSION session = PCS_Open();
        PCS_SetData(session, document);
        PCX_Load(document, request.get(), session);
        PCS_Close(session);
    }
    codeOut = PCX_GetLastError(document);
    PCX_SetLongValue(document, 3, 0);
    // The option stays as the user set it.
    PCX_SetLongValue(document, 4, keepOption);
    if (IsLoadSuccess(codeOut) && keepUnderlay && !kept.PutBack(document)) {
        const std::uint32_t refused = PCX_GetLastError(document);
        codeOut = IsLoadSuccess(refused) ? kSheetLimitError : refused;
    }
    if (!IsLoadSuccess(codeOut)) {
        PCX_SetAutoRedraw(document, 1);
        return false;
    }
    if (origin)
        PCX_SetLongValue(document, 5, 0);
    sheet->m_addresseePreview = false;
    LayoutLoadedSheet(document, keepUnderlay);
    // The side's panels take the new content.
    SelectIndex(GetActiveIndex());
    PCX_UndoClear(document);
    PCX_SetEditFlag(document, 0);
    PCX_SetAutoRedraw(document, 1);
    return true;
}

namespace {

using EngineSave = int(PCX_API*)(PCXDOC, PcxFileRequest*, std::uint32_t);

// A save succeeds when the engine reports no error; a saved sheet is no
// longer the sample it came from, unless only a copy was written.
bool RunSave(CCardSheet* sheet, const CardFileRequest& file, std::uint32_t flags, EngineSave save, bool copyOnly) {
    if (!sheet)
        return false;
    CEngineRequest request(file);
    if (!save(sheet->GetDocument(), request.get(), flags) || PCX_GetLastError(sheet->GetDocument()) != 0)
        return false;
    if (!copyOnly)
        sheet->m_fromSample = false;
    if (save == &PCX_SaveAs)
        sheet->m_readOnly = false;  // bound to the new file now
    return true;
}

}  // namespace

bool CCardDocument::Save(int index, const CardFileRequest& file, std::uint32_t flags) {
    return RunSave(GetSheet(index), file, flags, &PCX_Save, false);
}

bool CCardDocument::SaveAs(int index, const CardFileRequest& file, std::uint32_t flags) {
    return RunSave(GetSheet(index), file, flags, &PCX_SaveAs, false);
}

bool CCardDocument::SaveCopyAs(int index, const CardFileRequest& file, std::uint32_t flags) {
    return RunSave(GetSheet(index), file, flags, &PCX_SaveCopyAs, true);
}

std::uint32_t CCardDocument::ClearSheet(PCXDOC document) {
    PCX_Clear(document);
    return PCX_GetLastError(document);
}
