#pragma once
// The picture of the active card that goes out with a message: written into
// a folder under the card's name, never over a picture already there.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

class CCardDocument;

// The first free name of folder\base.extension, folder\base_1.extension ...
// base_256; empty when every one exists.
std::wstring FreeSendPictureName(const std::wstring& folder, const std::wstring& base, const std::wstring& extension);
// The card's file name without folder and extension, or the sheet's title.
std::wstring SendPictureBase(const CCardDocument& document);
// Writes the active card as a picture of the type ("JPEG", "PNG" ...) into folder; 0 and
// the path, or the message code (0x0F800870 when no name is free).
// percent: the picture's size as a ratio to the paper.
std::uint32_t WriteSendPicture(const CCardDocument& document, const std::wstring& folder, std::wstring_view type,
                               std::wstring& path, int percent = 100);
// The command that sends the card as a picture postcard by mail: a card on
// the picture-postcard paper goes through dialog 3119, which writes the
// picture into the work folder at the size chosen; it is handed to the mail
// program of the linked-software settings, or else to the system's mail
// program; 0x0F800947 tells that it could not be handed over.
void SendCardImageByMail(const CCardDocument& document, HWND owner);
// The send command: the card goes as a picture (GIF or JPEG, written into
// the work folder at the size chosen under 画像の大きさ) to the send-to
// destination chosen in dialog 3000; the destination chosen is offered
// first next time.
void SendCardToTarget(const CCardDocument& document, HWND owner);
