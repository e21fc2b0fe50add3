#pragma once
// Turns a card document's areas into display lists: the address-side frames
// from their elements, text frames, picture frames and decorations. The
// engine's layout call keeps each area's list; drawing and printing take the
// card's list from here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layout/core/DisplayList.h"
#include "layout/core/Document.h"
#include "layout/text/AddressLayout.h"
#include "layout/text/FontMetrics.h"
#include "layout/text/PictureGeometry.h"

namespace qn::pcx {
class PaperDictionary;
}

namespace qn::pcx::text {

// The card-wide settings of the address-side frames: the document's words
// and, when the dictionary knows the paper, its postal-box frames.
// The addressee's postal code and the sender's address come from the card's
// postal-code and sender frames; prefectures from the engine's lookup.
AddressContext CardContext(Document& document, const PaperDictionary* dictionary);

// The picture of a picture frame as shown (natural size, viewport, turn,
// mirror); false when the area has no readable picture.
bool PictureViewOf(const Area& area, PictureView& out);

// Lays the area at index out from its live record into out (cleared first).
std::uint32_t LayoutArea(Document& document, int index, const AddressContext& context, const FontMetrics& metrics,
                         DisplayList& out);

// Default rectangles of frames that follow their content: the postal-code
// frames at their boxes, picture frames in the picture's proportions.
class ContentPlacement final : public FramePlacement {
public:
    explicit ContentPlacement(const AddressContext& context) : context_(context) {}
    bool DefaultRect(const Document& document, const Area& area, PcxRect& out) const override;

private:
    const AddressContext& context_;
};

// What the engine's layout call does: commits the area (placing it when
// asked) and keeps its display list with it.
std::uint32_t LayoutAndKeep(Document& document, int index, const PaperDictionary* dictionary,
                            const FontMetrics& metrics);

// Gives the area at index a new rectangle as a user edit: its record before
// goes to undo, then it is laid out and kept.
std::uint32_t MoveFrameTo(Document& document, int index, const PcxRect& rect, const PaperDictionary* dictionary,
                          const FontMetrics& metrics);

// Changes the text, formats or selection of a frame through edit and lays
// the frame out, which records the change for undo; a refused edit or a
// failed layout leaves the frame as it was. 0 or the code.
std::uint32_t EditFrameText(Document& document, int index,
                            const std::function<std::uint32_t(Area&, std::u16string&)>& edit);

// One shown area of the card, bottom first.
struct AreaDisplay {
    int index = -1;
    const DisplayList* list = nullptr;
};
// The card's display list: every shown area, laid out again where its kept
// list is stale (after undo or a load).
std::vector<AreaDisplay> CardDisplay(Document& document, const PaperDictionary* dictionary,
                                     const FontMetrics& metrics);

// The metrics the engine measures with: the fixed-pitch table until the
// platform installs its own (null restores the table).
const FontMetrics& EngineMetrics();
void SetEngineMetrics(const FontMetrics* metrics);
// The lookup that adds missing prefectures (null: none is added).
const PrefectureLookup* EnginePrefectureLookup();
void SetEnginePrefectureLookup(const PrefectureLookup* lookup);

}  // namespace qn::pcx::text
