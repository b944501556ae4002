// Printing of the stand-in, in its least form: a document of pages, each drawn with QuickDraw
// into a white page port of the paper's size (one pixel a point, 72 to the inch), written as a
// PDF through cairo.  The file is replaced in one atomic write when the document ends, so a
// failed print leaves an older file as it was.  There are no printers here yet: a document
// goes to a PDF file only.
#pragma once

#include "QuickDraw.h"

#include <filesystem>

// Paper in points; the margin is kept free on every side.
struct PrintPaper {
    short width = 595;  // A4
    short height = 842;
    short margin = 36;
};

struct PrintDocument;

// A new document that will be written to `pdf`; null when memory runs out.
PrintDocument* PrintBeginDocument(const std::filesystem::path& pdf, const PrintPaper& paper);
// The page's port, made current; null (and the document marked failed) when it cannot be made.
// The previous page is ended first when it was not.
GrafPtr PrintBeginPage(PrintDocument* document);
// Puts the page's picture into the document and disposes of its port.
OSErr PrintEndPage(PrintDocument* document);
// Writes the PDF and frees the document: noErr when the whole file was written.  A document
// that failed on the way writes nothing and reports its error.
OSErr PrintEndDocument(PrintDocument* document);
// The paper's rectangle less the margins, in the page port's coordinates.
Rect PrintPageRect(const PrintPaper& paper);
int PrintPagesDone(const PrintDocument* document);
