// Graphics importers of the stand-in: an importer reads one picture file (a PNG, JPEG or BMP
// image file, or a picture file: a 512-byte header, then a picture as Toolbox/Pictures.h keeps
// it) and draws it, scaled to a bounds rectangle, into an offscreen world or port.
#pragma once

#include "Files.h"
#include "QuickDraw.h"

struct GraphicsImporter;  // opaque
using GraphicsImportComponent = GraphicsImporter*;
using ComponentResult = long;

// No importer reads the file (its format is unknown or its image is damaged).
constexpr OSErr cantFindHandler = -2003;
// Files larger than this are not read.
constexpr long kMaxImportFileSize = 64L * 1024 * 1024;

// An importer for the file, which is read and decoded at once; fnfErr (or another File Manager
// error) when it cannot be read, cantFindHandler when it is no picture we read.
OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* importer);
// (0, 0, height, width) of the picture.
ComponentResult GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* naturalBounds);
// Where GraphicsImportDraw draws: the port (an offscreen world or a window's port).
ComponentResult GraphicsImportSetGWorld(GraphicsImportComponent importer, CGrafPtr port, GDHandle device);
// The rectangle of that port the picture is scaled into; the natural bounds until set.
ComponentResult GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds);
// Draws with srcCopy, clipped to the port's clip region; the current port is restored after.
ComponentResult GraphicsImportDraw(GraphicsImportComponent importer);
OSErr CloseComponent(GraphicsImportComponent importer);
