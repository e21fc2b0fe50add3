#pragma once
// CCardTmplUser: the user memos 1-5 and the user checks 1-2 of a record,
// under the names the user gave them in the address book, and (on the tab
// page) the record's picture, scaled down into its box.
#include <functional>
#include <string>

#include "address/card/CardChild.h"

class CCardTmplUser : public CCardChild {
public:
    static constexpr int kFirstCaption = 16785;
    static constexpr int kCheck1 = 16885;
    static constexpr int kCheck2 = 16886;
    static constexpr int kItemNamesButton = 16686;  // the user item names dialog
    static constexpr int kPictureButton = 16687;    // the record picture's dialogs
    static constexpr int kPicture = 7031;
    static constexpr int kPictureItem = 45;  // the path of the record's picture file

    // Reads a picture file into a packed DIB (GlobalFree by the caller),
    // null for a file that is no picture; the program gives its picture
    // loader, without one no picture is shown.
    using PictureReader = std::function<HGLOBAL(const std::wstring& path)>;
    static void SetPictureReader(PictureReader reader);

    ~CCardTmplUser() override;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ReadCaptions();
    void ShowCheck(int rid, int item);
    void ShowPicture(int rid);

    SIZE m_pictureBox{};
    HBITMAP m_picture = nullptr;
};

// Puts the names the book gives the user items on a window's labels: the
// five memo labels from firstMemoLabel on, then the two check boxes.
void ShowUserItemNames(HWND window, int firstMemoLabel, int check1, int check2);
