#pragma once
// The photo boxes' file: read whole or not at all; written through a
// temporary file so a crash never leaves half a store. A damaged file is
// moved aside (".damaged") before a new store is written over its place.
#include <string>

#include "imageviewer/core/PhotoBoxStore.h"

namespace qn::iview {

// The store in the file; the default store when the file is missing or
// damaged (damaged is set for the latter).
CPhotoBoxStore ReadPhotoBoxes(const std::wstring& path, bool* damaged = nullptr);
bool WritePhotoBoxes(const std::wstring& path, const CPhotoBoxStore& store);

}  // namespace qn::iview
