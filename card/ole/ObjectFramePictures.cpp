/*
 * Paints objects from a first-in, first-out cache keyed by their complete storage bytes. Find
 * returns a held entry or loads a new one, so an edited object gets a fresh entry while the old
 * one ages out.
 */
#include "card/ole/ObjectFramePictures.h"

#include "card/ole/EmbeddedObject.h"
#include "card/ole/ObjectStorage.h"
#include "layout/win/ObjectFramePainter.h"

struct CObjectFramePictures::Entry {
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<CObjectStorage> storage;
    // Declared after `storage` so that it is destroyed first, while its storage still exists.
    std::unique_ptr<CEmbeddedObject> object;
};

CObjectFramePictures::CObjectFramePictures() = default;
CObjectFramePictures::~CObjectFramePictures() = default;

const CObjectFramePictures::Entry& CObjectFramePictures::Find(const std::vector<std::uint8_t>& storage)
{
    for (const auto& h : held_)
        if (h->bytes == storage)
            return *h;
    auto h = std::make_unique<Entry>();
    h->bytes = storage;
    h->storage = CObjectStorage::Open(storage);
    // Unreadable bytes are held too, loaded from a null storage, so repainting does not try to
    // open them again.
    h->object = CEmbeddedObject::Load(h->storage ? h->storage->Storage() : nullptr);
    if (held_.size() == kMostHeld)
        held_.pop_front();
    held_.push_back(std::move(h));
    return *held_.back();
}

void CObjectFramePictures::Paint(HDC dc, const RECT& frame, const std::vector<std::uint8_t>& storage)
{
    Find(storage).object->Draw(dc, frame);
}

void InstallObjectFramePictures()
{
    static CObjectFramePictures pictures;
    qn::pcx::SetObjectFramePainter([](HDC dc, const RECT& frame, const std::vector<std::uint8_t>& storage) {
        pictures.Paint(dc, frame, storage);
    });
}
