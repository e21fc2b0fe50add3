#pragma once
// The screen's horizontal logical pixels per inch; 96 when the screen can't
// be asked.
int ScreenDpi();
