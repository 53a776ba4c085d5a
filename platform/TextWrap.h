#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace platform {

// How many pixels wide a text is drawn, in the font it will be drawn in.
using TextMeasure = std::function<int(const std::string& text)>;

// The text in lines no wider than maxWidth, one after another, each ended
// by "\r\n" but the last: broken at blanks, and by characters within a word
// that is longer than a line (DrawText's word break leaves such a word
// whole, running past the line). codePage tells the lead bytes of its
// double-byte characters, which are never cut in two. However narrow the
// room, every line takes at least one character. A word of punctuation
// alone (the "!" the program's messages end in) stays with the word before it.
std::string WrapText(const std::string& text, int maxWidth, const TextMeasure& measure, UINT codePage = CP_ACP);

// The widest text a tooltip of the program is given (TTM_SETMAXTIPWIDTH).
constexpr int kTooltipMaxWidth = 400;

// The text in the lines a tooltip should show it in, to be whole inside the
// work area of the monitor the control is on: measured in the tooltip's font.
std::string WrapTooltipText(HWND tooltip, HWND control, const std::string& text);

}  // namespace platform
