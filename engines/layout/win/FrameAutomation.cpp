/*
 * Lets automation callers read and change one frame of a document. GetIDsOfNames turns a name into
 * an id, and Invoke finds the document and frame again on each call before it acts on that id.
 * Changes of position and size work on a rectangle in engine units, which either goes straight to
 * Apply or waits in pending_ until AutoUpdateGuideLine is set true. Ids that belong to object
 * frames are passed on to the object member functions.
 */
#include "layout/win/FrameAutomation.h"

#include <cmath>
#include <iterator>

#include "layout/core/Engine.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/ObjectFrameHost.h"
#include "layout/text/AreaTypesetting.h"

namespace qn::pcx {
namespace {

// These values are the dispatch ids callers hold and pass back to Invoke, so inserting a member in
// the middle renumbers those after it.
enum Member : DISPID {
    kHOffset = 1,
    kVOffset,
    kWidth,
    kHeight,
    kAutoUpdateGuideLine,
    kBehindOfBG,
    kCharacterEdit,
    kClearAttribute,
    kZoomXY,
};

struct Name {
    const wchar_t* name;
    DISPID id;
};
constexpr Name kNames[] = {{L"HOffset", kHOffset},
                           {L"VOffset", kVOffset},
                           {L"Width", kWidth},
                           {L"Height", kHeight},
                           {L"AutoUpdateGuideLine", kAutoUpdateGuideLine},
                           {L"BehindOfBG", kBehindOfBG},
                           {L"CharacterEdit", kCharacterEdit},
                           {L"ClearAttribute", kClearAttribute},
                           {L"ZoomXY", kZoomXY}};

// Millimetres to engine units (0.01 mm).
std::int32_t Units(double mm) { return static_cast<std::int32_t>(std::lround(mm * 100.0)); }

// Automation stores arguments in reverse, so fromLast 0 is the last argument of the call. Returns
// false when the argument is absent or cannot be converted to a number, and then leaves out
// untouched.
bool ArgDouble(const DISPPARAMS* params, UINT fromLast, double& out)
{
    if (!params || fromLast >= params->cArgs)
        return false;
    VARIANT v;
    VariantInit(&v);
    if (FAILED(VariantChangeType(&v, &params->rgvarg[fromLast], 0, VT_R8)))
        return false;
    out = v.dblVal;
    return true;
}

}  // namespace

FrameAutomation::FrameAutomation(PCXDOC document, std::int32_t frameId) : document_(document), frameId_(frameId) {}

HRESULT FrameAutomation::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    for (const Name& n : kNames) {
        if (lstrcmpiW(names[0], n.name) == 0) {
            ids[0] = n.id;
            // As only the member name is resolved, a request that also lists parameter names
            // fails, though ids[0] is already set.
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    // An object frame's own members.
    Document* d = Engine::Instance().Find(document_);
    // An index of -1 covers both a closed document and a deleted frame, so a valid index below
    // also means that d is not null.
    const int index = d ? d->IndexOfFrameId(frameId_) : -1;
    if (index >= 0 && d->AreaAt(index)->Live().areaType == kObjectFrameType) {
        ids[0] = ObjectMemberId(names[0]);
        if (ids[0] != DISPID_UNKNOWN)
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
    return DISP_E_UNKNOWNNAME;
}

// Moves the frame to rect and redraws the view if the document has one. The frame is looked up by
// its id here too, because its index is only a position at the moment of the call.
HRESULT FrameAutomation::Apply(const PcxRect& rect)
{
    Document* d = Engine::Instance().Find(document_);
    const int index = d ? d->IndexOfFrameId(frameId_) : -1;
    if (index < 0)
        return DISP_E_EXCEPTION;
    Engine::BusyScope busy(d);
    if (text::MoveFrameTo(*d, index, rect, &Engine::Instance().Dictionary(), text::EngineMetrics()) != kOk)
        return DISP_E_EXCEPTION;
    if (d->view)
        d->view->Redraw();
    return S_OK;
}

HRESULT FrameAutomation::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                UINT*)
{
    Document* d = Engine::Instance().Find(document_);
    const int index = d ? d->IndexOfFrameId(frameId_) : -1;
    if (index < 0)
        return DISP_E_EXCEPTION;
    const PcxAreaRecord& r = d->AreaAt(index)->Live();
    const bool textFrame = r.areaType == 6;
    const bool get = (flags & DISPATCH_PROPERTYGET) != 0;
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    if (result)
        VariantInit(result);
    // Object members are settled before the switch, and on a frame of another type they count as
    // not found.
    if (IsObjectMember(id))
        return r.areaType == kObjectFrameType
                   ? InvokeObjectMember(document_, *d, index, id, flags, params, result, pendingIcon_)
                   : DISP_E_MEMBERNOTFOUND;
    // Starts from the waiting rectangle if there is one, so several puts in a row add up and a get
    // reads back what was put before it is applied.
    PcxRect rect = pending_.value_or(r.rect);
    switch (id) {
    case kHOffset:
    case kVOffset:
    case kWidth:
    case kHeight: {
        if (textFrame)
            return DISP_E_MEMBERNOTFOUND;
        if (get && !put) {
            const std::int32_t units = id == kHOffset  ? rect.left
                                       : id == kVOffset ? rect.top
                                       : id == kWidth   ? rect.right - rect.left
                                                        : rect.bottom - rect.top;
            if (result) {
                result->vt = VT_R8;
                result->dblVal = units / 100.0;
            }
            return S_OK;
        }
        double mm = 0;
        if (!put || !ArgDouble(params, 0, mm))
            return DISP_E_TYPEMISMATCH;
        // Moving keeps the size. With left 1000 and right 4000, an HOffset of 12.5 mm gives 1250
        // and 4250.
        const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
        if (id == kHOffset)
            rect = {Units(mm), rect.top, Units(mm) + w, rect.bottom};
        else if (id == kVOffset)
            rect = {rect.left, Units(mm), rect.right, Units(mm) + h};
        else if (id == kWidth)
            rect.right = rect.left + std::max(1, Units(mm));
        else
            rect.bottom = rect.top + std::max(1, Units(mm));
        if (!autoUpdate_) {
            pending_ = rect;
            return S_OK;
        }
        return Apply(rect);
    }
    case kAutoUpdateGuideLine: {
        VARIANT v;
        VariantInit(&v);
        if (!put || !params || params->cArgs < 1 || FAILED(VariantChangeType(&v, &params->rgvarg[0], 0, VT_BOOL)))
            return DISP_E_TYPEMISMATCH;
        autoUpdate_ = v.boolVal != VARIANT_FALSE;
        if (autoUpdate_ && pending_) {
            // The waiting rectangle is copied and cleared before it is applied, so it is dropped
            // even when Apply fails and is not tried again by a later put.
            const PcxRect apply = *pending_;
            pending_.reset();
            return Apply(apply);
        }
        return S_OK;
    }
    case kBehindOfBG:
        // Read-only, and not offered on text frames.
        if (!get || put || textFrame)
            return DISP_E_MEMBERNOTFOUND;
        if (result) {
            result->vt = VT_BOOL;
            result->boolVal = d->AreaAt(index)->behindBackground ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    case kZoomXY: {
        double v[4];
        if (textFrame || !params || params->cArgs != 4)
            return DISP_E_BADPARAMCOUNT;
        // The arguments are stored last first, so 3 - i puts them in call order: left, top, width,
        // height, all in millimetres. For 10, 20, 30, 40 the rectangle is {1000, 2000, 4000,
        // 6000}.
        for (UINT i = 0; i < 4; ++i)
            if (!ArgDouble(params, 3 - i, v[i]))
                return DISP_E_TYPEMISMATCH;
        return Apply({Units(v[0]), Units(v[1]), Units(v[0]) + std::max(1, Units(v[2])),
                      Units(v[1]) + std::max(1, Units(v[3]))});
    }
    case kCharacterEdit: {
        VARIANT v;
        VariantInit(&v);
        if (!textFrame || !put || !params || params->cArgs < 1 ||
            FAILED(VariantChangeType(&v, &params->rgvarg[0], 0, VT_BOOL)))
            return DISP_E_MEMBERNOTFOUND;
        characterEdit_ = v.boolVal != VARIANT_FALSE;
        if (characterEdit_) {
            Engine::BusyScope busy(d);
            // Character formatting is switched for the document and not for a given frame, so this
            // frame is made the only selected one first.
            d->SelectOnly({index});
        }
        // Fails quietly until the frame carries character formats (ClearAttribute).
        PCX_SetCharacterFormatMode(document_, characterEdit_ ? 1 : 0);
        return S_OK;
    }
    case kClearAttribute: {
        if (!textFrame)
            return DISP_E_MEMBERNOTFOUND;
        // The frame carries formats per character from now on.
        PCX_SetCharacterFormatFrame(document_, index, 1);
        // Reads the setting back to learn whether it took hold; the outcome reaches the caller as
        // 0 or 1 in the result, while the call itself returns S_OK either way.
        const bool ok = PCX_GetCharacterFormatFrame(document_, index) != 0;
        // CharacterEdit may have been turned on before the frame carried character formats, when
        // switching the mode could not succeed, so it is switched on again here.
        if (ok && characterEdit_)
            PCX_SetCharacterFormatMode(document_, 1);
        if (result) {
            result->vt = VT_I4;
            result->lVal = ok ? 0 : 1;
        }
        return S_OK;
    }
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace qn::pcx
