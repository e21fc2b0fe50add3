#pragma once
// CQxAppSettings: the application's settings, a writable store and a reader
// opened on "<product name>\<version>" under the maker's settings root.
#include <windows.h>

#include <cstdint>

class CQxAppSettings {
public:
    CQxAppSettings() = default;
    virtual ~CQxAppSettings();
    CQxAppSettings(const CQxAppSettings&) = delete;
    CQxAppSettings& operator=(const CQxAppSettings&) = delete;

    // TRUE when the settings can be used. A first start has no key yet: the
    // writable store creates it at its first write, so that alone succeeds.
    virtual BOOL Open(const char* name, const char* version);
    // "SETUP\ProductName": default value and "Detail", both defaulting to
    // "QnApplication".
    virtual void GetProductName(char* buffer, unsigned size);
    virtual void GetProductDetail(char* buffer, unsigned size);

    int GetShowCmd(int defaultValue);
    BOOL SetShowCmd(int value);
    BOOL SetLeft(int value);
    BOOL SetTop(int value);
    BOOL SetWidth(int value);
    BOOL SetHeight(int value);
    int GetCmdLineLeft();
    int GetCmdLineTop();
    int GetCmdLineWidth();
    int GetCmdLineHeight();
    BOOL SetCmdLineLeft(int value);
    BOOL SetCmdLineTop(int value);
    BOOL SetCmdLineWidth(int value);
    BOOL SetCmdLineHeight(int value);

    // Integer and string values; missing ones read as the default.
    int ReadInt(const char* key, const char* name, int defaultValue);
    BOOL WriteInt(const char* key, const char* name, int value);
    void ReadString(const char* key, const char* name, const char* defaultValue, char* buffer, unsigned size);

protected:
    std::uint32_t m_store = 0;   // read-write
    std::uint32_t m_reader = 0;  // read-only
};
