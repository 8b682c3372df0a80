#pragma once
// The screen's logical pixels per inch: card bounds are screen pixels, and paper
// positions divide by this. 96 unless the screen says otherwise; tests fix it.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int ppi);  // 0 returns to asking the screen
