// What a PDF holds, read with poppler's pdfinfo and pdftotext (run with an argument vector and
// a time limit): the page count, the first page's size in points and the text of the pages.
#pragma once

#include "Support/Launcher.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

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
