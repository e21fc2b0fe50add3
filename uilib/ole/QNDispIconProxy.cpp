/*
 * Reads and writes an icon display control through its numbered properties, passing numbers as
 * VT_I4 and converting text between wide strings and code page 932.
 */
#include "uilib/ole/QNDispIconProxy.h"

#include "framework/String.h"
#include "uilib/text/WideString.h"

long CQNDispIconProxy::GetIndex() const
{
    long index = 0;
    GetProperty(4, VT_I4, &index);
    return index;
}

BOOL CQNDispIconProxy::GetShow() const
{
    long show = 0;
    GetProperty(6, VT_I4, &show);
    return show != 0;
}

// The shown flag is written last, when file, label and index already hold the values to present.
void CQNDispIconProxy::Set(BOOL show, const std::wstring& file, long index, const std::wstring& label)
{
    SetFile(file);
    SetLabel(label);
    SetIndex(index);
    SetShow(show);
}

// The controls take and give their texts as code page 932.
std::wstring CQNDispIconProxy::GetText(DISPID id) const
{
    CString text;
    GetProperty(id, VT_BSTR, &text);
    return Cp932ToWide(text.GetString() ? text.GetString() : "");
}

void CQNDispIconProxy::SetText(DISPID id, const std::wstring& text)
{
    SetProperty(id, VT_BSTR, WideToCp932(text).c_str());
}
