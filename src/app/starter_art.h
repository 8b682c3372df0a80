#pragma once
// The clip art, background art and textures that come with the program: copied into
// the program folder's "clipart", "bg" and "bmbrush" folders when a folder holds no
// file yet, so that a new user finds something in every browser.
#include <QString>

// Returns the number of files copied.
int InstallStarterArt();
