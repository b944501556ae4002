// What a PDF holds, read with poppler's pdfinfo, pdftotext and pdfimages (run with an argument
// vector and a time limit): the page count, the first page's size in points, the text of the
// pages and where its words end, and the images with their size, resolution where placed and
// pixels.
#pragma once

#include "Support/Launcher.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct Pdf_facts {
    bool read = false;  // pdfinfo took the file for a PDF
    int pages = 0;
    double width = 0, height = 0;  // points
    std::string text;              // pdftotext's, in reading order
};

inline Pdf_facts pdf_facts(const std::filesystem::path& pdf)
{
    Pdf_facts facts;
    Run_result info = run_tool(
        {.program = "/usr/bin/pdfinfo", .arguments = {pdf.string()}, .limit = std::chrono::milliseconds(20000)});
    if (info.status != 0)
        return facts;
    std::istringstream lines(info.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Pages:", 0) == 0)
            facts.pages = std::stoi(line.substr(6));
        else if (line.rfind("Page size:", 0) == 0)
            std::sscanf(line.c_str() + 10, " %lf x %lf", &facts.width, &facts.height);
    }
    Run_result text = run_tool({.program = "/usr/bin/pdftotext",
                                .arguments = {"-layout", pdf.string(), "-"},
                                .limit = std::chrono::milliseconds(20000)});
    facts.read = text.status == 0;
    facts.text = text.out;
    return facts;
}

inline bool have_pdf_tools()
{
    return std::filesystem::exists("/usr/bin/pdfinfo") && std::filesystem::exists("/usr/bin/pdftotext");
}

// The right edge (points from the page's left) of the word that reaches farthest right on any
// page (pdftotext -bbox), with that word; 0 and empty when the PDF has no text.
struct Pdf_rightmost {
    double right = 0;
    std::string word;
};

inline Pdf_rightmost pdf_rightmost_word(const std::filesystem::path& pdf)
{
    Pdf_rightmost far;
    Run_result boxes = run_tool({.program = "/usr/bin/pdftotext",
                                 .arguments = {"-bbox", pdf.string(), "-"},
                                 .limit = std::chrono::milliseconds(20000)});
    std::istringstream lines(boxes.out);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("xMax=\""), text = line.find('>');
        if (line.find("<word") == std::string::npos || at == std::string::npos || text == std::string::npos)
            continue;
        const double right = std::atof(line.c_str() + at + 6);
        if (right > far.right)
            far = {right, line.substr(text + 1, line.find('<', text) - text - 1)};
    }
    return far;
}

struct Pdf_image {
    int page = 0;
    int width = 0, height = 0;  // pixels
    int x_ppi = 0, y_ppi = 0;   // pixels an inch where the page places it
};

inline bool have_pdfimages()
{
    return std::filesystem::exists("/usr/bin/pdfimages");
}

// Every image drawn, in drawing order (pdfimages -list).
inline std::vector<Pdf_image> pdf_images(const std::filesystem::path& pdf)
{
    std::vector<Pdf_image> images;
    Run_result list = run_tool({.program = "/usr/bin/pdfimages",
                                .arguments = {"-list", pdf.string()},
                                .limit = std::chrono::milliseconds(20000)});
    std::istringstream lines(list.out);
    std::string line;
    for (int heading = 0; heading < 2 && std::getline(lines, line); ++heading) {}
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; fields >> field;)
            f.push_back(field);
        if (f.size() >= 14)
            images.push_back({std::stoi(f[0]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[12]), std::stoi(f[13])});
    }
    return images;
}

// The pixels (0x00RRGGBB, row after row) of the PDF's image `index` (from 0, in drawing order),
// extracted by pdfimages into `folder` (once: a later call reads the files there); empty when it
// is no RGB image.
inline std::vector<std::uint32_t> pdf_image_pixels(const std::filesystem::path& pdf, int index,
                                                   const std::filesystem::path& folder)
{
    const std::string prefix = (folder / "image").string();
    char name[16];
    std::snprintf(name, sizeof name, "-%03d.ppm", index);
    if (!std::filesystem::exists(prefix + name))
        run_tool({.program = "/usr/bin/pdfimages",
                  .arguments = {pdf.string(), prefix},
                  .limit = std::chrono::milliseconds(20000)});
    std::ifstream in(prefix + name, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, top = 0;
    in >> magic >> width >> height >> top;
    in.get();
    std::vector<std::uint32_t> pixels;
    if (magic != "P6" || top != 255)
        return pixels;
    for (long n = 0; n < long(width) * height && in; ++n) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char*>(rgb), 3);
        pixels.push_back(std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2]);
    }
    return pixels;
}
