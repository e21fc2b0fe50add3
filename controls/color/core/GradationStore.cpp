/*
 * Keeps the gradation table in the settings as a Count value and one numbered subkey per shape,
 * starting at Gradation1. LoadGradationTable reads it, supplies the defaults when the table is
 * empty and brings stores below version 2 up to date. SaveGradationTable writes the shapes back
 * and leaves Version alone.
 */
#include "controls/color/core/GradationStore.h"

#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/DefaultPalettes.h"

namespace qn::color {
namespace {

constexpr const char* kKey = "Gradation";

std::string GradationSub(int k) { return "Gradation" + std::to_string(k); }

int ReadGradationCount(const ColorStoreKey& store)
{
    const int count = store.ReadInt(nullptr, "Count", 0);
    // An implausible count reads as 0 and is not cut to the limit, so loading such a store leads
    // to the defaults.
    return count < 0 || count > kMaxGradations ? 0 : count;
}

}  // namespace

bool LoadGradations(CxqnGradationTable& table, const std::string& key)
{
    const ColorStoreKey store(key.c_str(), false);
    if (!store.IsOpen())
        return false;
    const int count = ReadGradationCount(store);
    // Cleared only once the key is open, so a failed load leaves the caller's table as it was.
    table.RemoveAll();
    for (int k = 1; k <= count; ++k) {
        const std::string sub = GradationSub(k);
        // The store counts types from 0, the class from 1, so a missing type becomes 2, radial.
        // Values out of range fall back to the class defaults in the constructor.
        table.Add(store.ReadInt(sub.c_str(), "Type", 1) + 1, store.ReadInt(sub.c_str(), "PointX", 0),
                  store.ReadInt(sub.c_str(), "PointY", 0), store.ReadInt(sub.c_str(), "Angle", 0));
    }
    return true;
}

bool SaveGradations(const CxqnGradationTable& table, const std::string& key)
{
    ColorStoreKey store(key.c_str(), true);
    if (!store.IsOpen())
        return false;
    // The old count must be read before Count is overwritten. Otherwise, going from 24 shapes to
    // 20 would leave subkeys 21 to 24 behind.
    const int old = ReadGradationCount(store);
    for (int k = 1; k <= old; ++k)
        store.DeleteSubKey(GradationSub(k).c_str());
    if (!store.WriteInt(nullptr, "Count", table.GetCount()))
        return false;
    for (int k = 1; k <= table.GetCount(); ++k) {
        const CxqnGradation& g = *table.GetAt(k - 1);
        const std::string sub = GradationSub(k);
        store.WriteInt(sub.c_str(), "Angle", g.GetAngle());
        store.WriteInt(sub.c_str(), "PointX", g.GetPointX());
        store.WriteInt(sub.c_str(), "PointY", g.GetPointY());
        store.WriteInt(sub.c_str(), "Type", g.GetType() - 1);
    }
    return true;
}

void WriteDefaultGradations(CxqnGradationTable& table)
{
    table.RemoveAll();
    for (const GradationShape& s : kFirstUseGradations)
        table.Add(s.type, s.x, s.y, s.angle);
    SaveGradations(table, kKey);
}

void AddVersion2Gradations(CxqnGradationTable& table)
{
    for (const GradationShape& s : kVersion2Gradations) {
        const CxqnGradation shape(s.type, s.x, s.y, s.angle);
        // Shapes already in the table keep their place, and only new ones go to the end.
        if (table.Find(shape) < 0)
            table.AddCopy(shape);
    }
    SaveGradations(table, kKey);
}

void LoadGradationTable(CxqnGradationTable* table)
{
    if (!table)
        return;
    LoadGradations(*table, kKey);
    if (table->GetCount() == 0)
        WriteDefaultGradations(*table);
    ColorStoreKey store(kKey, true);
    // A store without Version counts as version 1, so a new one gets the defaults and then these
    // shapes as well. Writing 2 afterwards keeps shapes the user deletes later from being added
    // again.
    if (store.ReadInt(nullptr, "Version", 1) < 2) {
        AddVersion2Gradations(*table);
        store.WriteInt(nullptr, "Version", 2);
    }
}

void SaveGradationTable(const CxqnGradationTable* table)
{
    if (table)
        SaveGradations(*table, kKey);
}

}  // namespace qn::color
