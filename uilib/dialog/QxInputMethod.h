#pragma once
// Input-method modes of dialog items. The calls go through a table so that
// tests, where no Japanese input method exists, can record them.
#include <windows.h>
#include <imm.h>

struct QxInputMethodCalls {
    HIMC(WINAPI* getContext)(HWND window);
    BOOL(WINAPI* releaseContext)(HWND window, HIMC context);
    HIMC(WINAPI* associateContext)(HWND window, HIMC context);
    BOOL(WINAPI* getOpenStatus)(HIMC context);
    BOOL(WINAPI* setOpenStatus)(HIMC context, BOOL open);
    BOOL(WINAPI* getConversionMode)(HIMC context, DWORD* mode);
    BOOL(WINAPI* setConversionMode)(HIMC context, DWORD mode);
};

// The calls in use (the system's input method unless replaced).
const QxInputMethodCalls& GetInputMethodCalls();
// Replaces the calls; null puts the system's back.
void SetInputMethodCalls(const QxInputMethodCalls* calls);

// The remembered state: conversion mode, with 0x80000000 while open.
enum : DWORD { kQxImeOpenBit = 0x80000000u };
DWORD GetRememberedImeState();
void SetRememberedImeState(DWORD state);

// What a mode asks of the input method.
struct QxImeModeAction {
    enum Kind { Unchanged, Remembered, Open, Close, NoContext, Conversion } kind;
    DWORD conversion;  // for Conversion: set, then opened
    bool remember;     // modes 200-299: the result becomes the remembered state
};
QxImeModeAction ImeModeAction(WORD mode);

// Sets the input method of a window that just took the focus.
void ApplyInputMethodMode(HWND window, WORD mode);
// Saves the input method of a window losing the focus as the remembered state.
void SaveInputMethodState(HWND window);
