// Printing to PDF: page ports are 32-bit offscreen worlds whose pixels (0x00RRGGBB, the form
// cairo calls RGB24) are painted one page each onto a cairo PDF surface held in memory.
#include "Printing.h"

#include "Files.h"
#include "QDOffscreen.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <new>
#include <vector>

struct PrintDocument {
    std::filesystem::path pdf;
    PrintPaper paper;
    std::vector<UInt8> bytes;
    cairo_surface_t* surface = nullptr;
    GWorldPtr page = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    int pages = 0;
    OSErr error = noErr;
};

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<UInt8>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The page's pixels as a cairo image (rows copied, as cairo wants its own stride).
cairo_surface_t* page_image(GWorldPtr page, short width, short height)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
        return image;
    cairo_surface_flush(image);
    PixMapHandle map = GetGWorldPixMap(page);
    const UInt8* from = reinterpret_cast<const UInt8*>(GetPixBaseAddr(map));
    const long fromRow = GetPixRowBytes(map);
    UInt8* to = cairo_image_surface_get_data(image);
    const int toRow = cairo_image_surface_get_stride(image);
    for (short row = 0; row < height; ++row)
        std::memcpy(to + long(row) * toRow, from + long(row) * fromRow, size_t(width) * 4);
    cairo_surface_mark_dirty(image);
    return image;
}

}  // namespace

PrintDocument* PrintBeginDocument(const std::filesystem::path& pdf, const PrintPaper& paper)
{
    auto* document = new (std::nothrow) PrintDocument;
    if (!document)
        return nullptr;
    document->pdf = pdf;
    document->paper = paper;
    document->surface = cairo_pdf_surface_create_for_stream(append_bytes, &document->bytes, paper.width, paper.height);
    if (cairo_surface_status(document->surface) != CAIRO_STATUS_SUCCESS)
        document->error = memFullErr;
    GetGWorld(&document->savedPort, &document->savedDevice);
    return document;
}

GrafPtr PrintBeginPage(PrintDocument* document)
{
    if (!document)
        return nullptr;
    if (document->page)
        PrintEndPage(document);
    Rect bounds{0, 0, document->paper.height, document->paper.width};
    if (document->error || NewGWorld(&document->page, 32, &bounds, nullptr, nullptr, 0) != noErr) {
        document->page = nullptr;
        if (!document->error)
            document->error = memFullErr;
        return nullptr;
    }
    SetGWorld(document->page, nullptr);
    return reinterpret_cast<GrafPtr>(document->page);
}

OSErr PrintEndPage(PrintDocument* document)
{
    if (!document || !document->page)
        return paramErr;
    cairo_surface_t* image = page_image(document->page, document->paper.width, document->paper.height);
    cairo_t* cr = cairo_create(document->surface);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_show_page(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        document->error = ioErr;
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    SetGWorld(document->savedPort, document->savedDevice);
    DisposeGWorld(document->page);
    document->page = nullptr;
    ++document->pages;
    return document->error;
}

OSErr PrintEndDocument(PrintDocument* document)
{
    if (!document)
        return paramErr;
    if (document->page)
        PrintEndPage(document);
    cairo_surface_finish(document->surface);
    if (cairo_surface_status(document->surface) != CAIRO_STATUS_SUCCESS && !document->error)
        document->error = ioErr;
    cairo_surface_destroy(document->surface);
    OSErr err = document->error;
    if (!err)
        err = WriteFileAtomically(document->pdf, document->bytes);
    SetGWorld(document->savedPort, document->savedDevice);
    delete document;
    return err;
}

Rect PrintPageRect(const PrintPaper& paper)
{
    return Rect{paper.margin, paper.margin, short(paper.height - paper.margin), short(paper.width - paper.margin)};
}

int PrintPagesDone(const PrintDocument* document)
{
    return document ? document->pages : 0;
}
