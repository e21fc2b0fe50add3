#pragma once
// Engine strings <-> framework strings (code page 932), and URL encoding.
#include "framework/String.h"
#include "runtime/core/SprString.h"

// Empties s, then converts; a framework exception leaves the empty text.
void ConstructFromAnsi(CSprString& s, const CString& ansi);
// CP932 -> UTF-16 into s; a failed conversion empties s. Returns the converted
// length minus one (-1 for an empty text).
int ConvertAnsiToSprString(const CString& ansi, CSprString& s);
// UTF-16 -> CP932; a framework exception gives "".
void CStringFromSprString(CString& out, const CSprString& s);
CString MakeCString(const char* text);

// UTF-8 bytes of the text: letters, digits and ' ( ) * - . _ as they are, a
// blank as "+", any other byte as "%XX".
void UrlEncodeText(const CSprString& text, CString& out);
