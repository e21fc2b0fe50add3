#pragma once
// CSenderViewMigration: sender layouts taken over from an earlier version's
// card views and from the maker's word processor's sender records. Every
// layout is read back after it is stored; a layout that does not read back
// equal (or could not be taken at all) marks the take-over as incomplete, so
// that the caller keeps the earlier tree.
#include <string>
#include <vector>

#include "services/settings/ZuriSenderImport.h"
#include "runtime/core/SprData.h"

class CUserSettings;

class CSenderViewMigration {
public:
    static constexpr int kMaxSenderLayouts = 30;
    static constexpr int kFirstZuriVersion = 1;   // "8"
    static constexpr int kLastZuriVersion = 11;   // "2008"
    // Results of ImportEarlierSenderViews.
    static constexpr int kImportListUnreadable = -1;
    static constexpr int kImportFull = -2;

    explicit CSenderViewMigration(CUserSettings& settings) : m_settings(settings) {}

    // The names of the stored sender layouts, in key order.
    std::vector<std::string> TakenNames() const;

    // The word processor's sender records of version 1 ("8.0") to 11
    // ("18.0"): the number of records, the list in records.
    int ReadSenders(int version, CSprData& records) const;
    // The label the user knows the version by ("8" ... "2008"); empty outside 1-11.
    static const char* VersionLabel(int version);
    // One sender layout per record while fewer than 30 are stored; returns
    // the number added. taken grows by the names added.
    int AddSenders(const CSprData& records, int count, std::vector<std::string>& taken);
    // The first stored layout becomes the current one when none is named.
    void EnsureCurrentSenderView();

    // The card views of an earlier settings tree (store name "PtaPta\1.0"):
    // 0, kImportListUnreadable or kImportFull; added receives the number stored.
    int ImportEarlierSenderViews(const char* storeName, int& added);

    // False once anything could not be taken over.
    bool AllTakenOver() const { return m_allTakenOver; }

    // A sender layout value from the parsed fields of a record.
    static CSprData MakeSenderLayout(const SenderLayoutFields& fields);

private:
    // Stores the layout and reads it back; true only when it reads back equal.
    bool StoreChecked(const std::string& name, const CSprData& layout);

    CUserSettings& m_settings;
    bool m_allTakenOver = true;
};

// True when the names are equal without regard to case (code page 932).
bool SameLayoutName(const std::string& a, const std::string& b);
