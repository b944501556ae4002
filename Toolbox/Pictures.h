// Pictures of the stand-in: a picture is a handle holding the 10-byte picture header (the
// picture size and the frame rectangle, big-endian, as 'PICT' and 'BigB' resources store them,
// Resources/FORMAT.md) followed by one image in PNG, JPEG or BMP form.  DrawPicture decodes the
// image and copies it, scaled, into the current port.
#pragma once

#include "QuickDraw.h"

struct Picture;  // opaque: read it through the calls below
using PicPtr = Picture*;
using PicHandle = Picture**;

constexpr long kPictureHeaderSize = 10;

// 'PICT' resource id from the resource chain (the Resource Manager owns it), or null.
PicHandle GetPicture(short pictureID);
// Disposes of a picture that is not a resource (a detached resource, a picture read from a file).
void KillPicture(PicHandle picture);

// The frame of the picture's header; the empty rectangle for a null picture or one shorter
// than its header.
Rect* QDGetPictureBounds(PicHandle picture, Rect* frame);

// Draws the picture's image scaled from its own size into dstRect of the current port, with
// srcCopy and the port's clip; nothing for a picture whose image does not decode.
void DrawPicture(PicHandle picture, const Rect* dstRect);
