#pragma once
// What the file commands ask about document classes and paths: the file types
// a class opens, saves or exports and their descriptions, the kind of a path,
// making a folder, and a path's parts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "viewsupport/core/DocPath.h"

namespace qx::doc {

enum class TypePurpose : int { Open = 1, Save = 2, Export = 3 };

// The type names of a class for a purpose, in order (export only with
// variant 1; a variant other than 1 or 2 gives nothing). For a save class
// ("...Save") asked for saving, each name is replaced by its description.
std::vector<std::u16string> GetDocumentFileTypes(TypePurpose purpose, std::u16string_view documentClass,
                                                 int variant = 1);
// The information for one type: "description (patterns)" for opening, the
// description for saving, the export line for exporting. Empty when unknown.
std::u16string GetDocumentTypeInfo(std::u16string_view fileType, TypePurpose purpose,
                                   std::u16string_view documentClass, int variant = 1);
// The description of a type, or of the class itself without one; out keeps
// its text when there is none.
void GetDocumentTypeString(std::u16string_view documentClass, const std::u16string* fileType, std::u16string& out);
// The save extension of the save type named name ("" when it has none);
// out keeps its text when no save type has that name.
void FindSaveTypeInfo(std::u16string_view name, std::u16string_view documentClass, std::u16string& out);

// The kind of a path as the file commands number it: 2 removable, 1 local
// disk or CD, 4 network, 3 web address, 0 anything else.
int MapPathKind(std::u16string_view path, const qn::vda::DriveKindFn& driveKind = {});

// Makes the folder (option 0 or 1; 1 also makes missing parents). 0 when it
// was made, -5 when it existed already (callers go on after both), -34 when a
// file stands in its place, -239 for another option, another negative code
// when it could not be made.
int EnsureFolder(std::u16string_view path, int option);

// True when both paths name one existing file.
bool IsSameFile(std::u16string_view first, std::u16string_view second);

std::u16string SprGetPathWithoutExtension(std::u16string_view path);
std::u16string SprGetFileNamePart(std::u16string_view path);
std::u16string SprGetDrivePart(std::u16string_view path);
std::u16string SprReplaceExtension(std::u16string_view path, std::u16string_view extension);

}  // namespace qx::doc
