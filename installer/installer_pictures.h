// The installer's own small drawings: the message window's picture and its three icons.
#pragma once

namespace forms {
class ImageSurface;
}

namespace MORVCNST {

// A 32 x 32 raised mini grid, the message window's emblem.
void DrawMessagePicture(forms::ImageSurface& image);
// 26 x 26: a blue disc with a white "i".
void DrawOkIcon(forms::ImageSurface& image);
// 26 x 26: a red disc with a white cross.
void DrawStopIcon(forms::ImageSurface& image);
// 34 x 32: a blue question mark on a yellow disc.
void DrawQuestionIcon(forms::ImageSurface& image);

}  // namespace MORVCNST
