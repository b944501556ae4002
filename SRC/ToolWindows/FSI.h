// The picture windows 39 and 41, one picture file each at the picture's own size (39 framed,
// 41 the full-size variant: the one in use is 39 + gFSIFull), and the picture finder that
// lets every picture loaded by name be a JPEG (or PNG, BMP) file.  Owns Fsi_image and
// theimage.  Called by the image loader, the image browser and picture commands, the deep-sky,
// explore and about windows, and the host's key, close and edit handling.
#pragma once

#include "Toolbox/Pictures.h"
#include "Toolbox/Types.h"

struct State_str;
struct Message_str;
struct Image_str;

extern char* Fsi_image;  // the name of the picture shown (255 bytes), allocated on first use
extern Image_str* theimage;

// Keeps the name of the picture to show (the held picture is reloaded by it, unless pasted)
// and redraws the picture window when it is open.
void set_fsi_imageX(const char* name);
// Shows the held picture, or the picture file `name` loaded, in picture window `window` at the
// picture's size: 1, or 0 when the file cannot be loaded (the window stays hidden).  The last
// argument is not read.
long show_fsi_pixX(State_str* state, long window, const char* name, void* spare);
// The picture file `path` in the picture window in use (39 + gFSIFull), opened with `flags` and
// titled `title`: 1 when the picture was loaded and shown.
long show_picture_file(State_str* state, const char* path, const char* title, long flags);
// Holds `picture` (a picture of no resource file) as the kept picture of picture window
// `window`: drawn as it is and never reloaded by name (the name is forgotten), the window sized
// to it and shown.  False, the picture disposed of, when its record cannot be made.
bool keep_picture(State_str* state, long window, PicHandle picture);
void build_fsi_window(State_str* state, long window);
void init_fsi_window(State_str* state, long window);
// A double click or the close box closes the window and forgets the name; menus go to the
// menu bar.
long process_fsi_window(State_str* state, Message_str* message, long window);

// The picture of the image file `name` (length-prefixed): looked for behind `prefix`
// (length-prefixed, may be null), behind the program folder and behind the program folder
// with its colons as slashes, then, when none of these exists, behind `alternate` (a
// zero-terminated folder, may be null), which sets `*found` to 1.  Null for an empty name, a
// file found nowhere or one that is not an image; `*found` (when given) is 0 then.
PicHandle GetThePicture(ConstStr255Param name, ConstStr255Param prefix, const char* alternate, short* found);
