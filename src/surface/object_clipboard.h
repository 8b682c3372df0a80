#pragma once
// The object clipboard's commands. The clipboard is a file, "Clipbrd.tmp" in the
// program's folder, holding a list stream of the cut or copied objects; pasting
// reads it back 15 pixels right of and below where the objects were.
#include <cstdint>

enum TClipboardCommand : uint8_t { ccCut, ccCopy, ccPaste, ccDelete };
