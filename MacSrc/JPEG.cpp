// Picture import through the stand-in's graphics importers.  No globals.
#include "MacSrc/JPEG.h"

#include "MacSrc/MYUTILS_WRAPPERS.h"

#include "Toolbox/Cursors.h"
#include "Toolbox/GraphicsImport.h"

namespace {

// Creates offscreen worlds and draws picture files into them through a graphics importer. ReadJPEG
// calls drawFile with an empty world pointer, which makes drawFile size a new world through
// NewJPEGWorld before drawing. The current port is shared state, so NewJPEGWorld and ReadJPEG save
// it and put it back on success and failure alike.
constexpr short kDirectDepth = 32;
constexpr GWorldFlags kPixelsInTempMemory = 4;

}  // namespace

OSErr NewJPEGWorld(GWorldPtr* world, short depth, const Rect* bounds)
{
    if (!world || !bounds)
        return paramErr;
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    CTabHandle grays = nullptr;
    // A depth above 32 asks for a colour table by that number and carries the pixel depth as the
    // excess: 40 loads table 40 and makes an 8-bit world.
    if (depth > kDirectDepth) {
        grays = GetCTable(depth);
        depth = short(depth - kDirectDepth);
    }
    GWorldPtr made = nullptr;
    QDErr status = MyNewGWorld(&made, depth, bounds, grays, nullptr, 0, 0, __FILE__, __LINE__);
    // Second attempt, with the same table but other memory for the pixels; only its failure is
    // reported.
    if (status != noErr)
        status = MyNewGWorld(&made, depth, bounds, grays, nullptr, kPixelsInTempMemory, 0, __FILE__, __LINE__);
    DisposeCTable(grays);
    if (status != noErr) {
        SetGWorld(savedPort, savedDevice);
        return status;
    }
    PixMapHandle pixels = GetGWorldPixMap(made);
    LockPixels(pixels);
    // EraseRect paints in the current port, so the new world must be selected first.
    SetGWorld(made, nullptr);
    EraseRect(bounds);
    UnlockPixels(pixels);
    SetGWorld(savedPort, savedDevice);
    *world = made;
    return noErr;
}

OSErr drawFile(const FSSpec* file, GWorldPtr* world, const Rect* destination)
{
    if (!world)
        return paramErr;
    GraphicsImportComponent importer = nullptr;
    OSErr status = GetGraphicsImporterForFile(file, &importer);
    if (status != noErr)
        return status;
    Rect bounds;
    if (destination)
        bounds = *destination;
    else
        GraphicsImportGetNaturalBounds(importer, &bounds);
    // A world passed in is drawn into as it is; otherwise the new one takes the picture's
    // rectangle and belongs to the caller.
    if (!*world) {
        status = NewJPEGWorld(world, kDirectDepth, &bounds);
        if (status != noErr) {
            CloseComponent(importer);
            return status;
        }
    }
    status = OSErr(GraphicsImportSetGWorld(importer, *world, nullptr));
    GraphicsImportSetBoundsRect(importer, &bounds);
    GraphicsImportDraw(importer);
    CloseComponent(importer);
    return status;
}

OSErr ReadJPEG(const FSSpec* file, GWorldPtr* world)
{
    if (!world)
        return paramErr;
    if (CursHandle watch = GetCursor(watchCursor))
        SetCursor(*watch);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    GWorldPtr made = nullptr;
    OSErr status = drawFile(file, &made, nullptr);
    SetGWorld(savedPort, savedDevice);
    InitCursor();
    if (status != noErr) {
        // drawFile may fail after creating the world, so it is released here; the caller's pointer
        // stays unchanged.
        DisposeGWorld(made);
        return status;
    }
    *world = made;
    return noErr;
}
