// Reading page sources: each line of a page is a block (title, heading, paragraph line, list
// item, note, caption, hot spot); the text of a block is parsed for links, emphasis, keys and
// pictures and appended to the page with its style runs.
#include "HelpSource.h"

#include "Toolbox/MacRoman.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Turns page-source text into Page_source records. Source_reader takes the lines in order, groups
// them into blocks and hands their text to the Page_builder of the open page, which converts it to
// Mac Roman and appends text, style runs, pictures and links. Paragraph lines are held back until
// the block ends, so they must be flushed before other text is written. The builder works directly
// on the last element of the pages vector, so one page is finished before the next is added.
// Problems go into a shared error list and reading carries on.
constexpr int kMaxLinkText = 63;
constexpr char kReturn = '\r';
// The bullet's code in Mac Roman, not UTF-8, so it goes in through add_mac without conversion.
constexpr char kBullet = char(0xA5);
constexpr const char* kSideImagesFolder = "docs\\images\\";

bool starts_with(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Strips blanks and tabs only; a text of nothing else gives an empty string.
std::string trimmed(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Accepts the text only when the whole of it is a decimal number that fits an int: "12" and "-3"
// pass, "+3", " 3", "12x" and the empty text fail. *value may change even on failure, as "12x"
// stores 12 before the end test refuses it.
bool read_number(std::string_view text, int* value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> words_of(std::string_view text)
{
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The text after the first `count` words.
std::string after_words(std::string_view text, size_t count)
{
    size_t at = 0;
    for (size_t k = 0; k < count; ++k) {
        // Each pass skips the blanks before a word, then the word. For "sky-colour 5 Deep blue"
        // and a count of 2, `at` stops at 10, then at 12, and the rest trims to "Deep blue".
        at = text.find_first_not_of(' ', at);
        at = at == std::string_view::npos ? text.size() : text.find(' ', at);
        if (at == std::string_view::npos)
            return {};
    }
    return trimmed(text.substr(at));
}

// A picture's name: a plain file name of the images folder.
bool plain_name(std::string_view name)
{
    // The name is pasted into a {...} code of the page text, so the loop below also refuses
    // blanks, commas and braces.
    if (name.empty() || name.find_first_of(":/\\") != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return false;
    // isalnum is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

// Builds one page in place. Text must be added in page order, since each run starts at the text's
// length at that moment. The page, the styles and the errors are held by reference, so they must
// outlive the builder and stay where they are.
class Page_builder {
public:
    Page_builder(Page_source& page, const Help_styles& styles, std::vector<Help_error>& errors)
        : page_(page), styles_(styles), errors_(errors)
    {
    }

    void error(int line, const std::string& message) { errors_.push_back({{page_.where.file, line}, message}); }

    // Appends UTF-8 text in a style (and extra face bits).
    void add(std::string_view utf8, int style, Style extra_face, int line)
    {
        std::string mac;
        size_t bad = 0;
        // One character without a Mac Roman code drops the whole piece of text, not just that
        // character.
        if (!Utf8ToMacRoman(utf8, mac, &bad)) {
            error(line, "a character the program's texts cannot hold: \"" + std::string(utf8) + "\"");
            return;
        }
        add_mac(mac, style, extra_face);
    }

    // Appends bytes that are already Mac Roman. A new run opens only when font, face, size or
    // colour differs from the last run's; otherwise the text just lengthens that run.
    void add_mac(std::string_view mac, int style, Style extra_face)
    {
        // An empty piece would open a run that covers no characters.
        if (mac.empty())
            return;
        const TextStyle& s = styles_[size_t(style)];
        ScrpSTElement run{};
        run.scrpStartChar = SInt32(page_.text.size());
        run.scrpFont = s.tsFont;
        run.scrpFace = Style(s.tsFace | extra_face);
        run.scrpSize = s.tsSize;
        run.scrpColor = s.tsColor;
        if (page_.runs.empty() || !same_style(page_.runs.back(), run))
            page_.runs.push_back(run);
        page_.text += mac;
    }

    void end_line(int style) { add_mac(std::string(1, kReturn), style, 0); }

    // The text of a block, with its inline markup.
    void add_inline(std::string_view text, int style, int line)
    {
        // Ordinary characters gather in `plain` and go out in the block's style just before marked
        // text is added, which keeps text and runs in source order. Each helper returns the index
        // after its markup, or the text's end when the markup is unclosed, so the loop always
        // moves forward.
        std::string plain;
        auto flush = [&] {
            add(plain, style, 0, line);
            plain.clear();
        };
        for (size_t i = 0; i < text.size();) {
            char c = text[i];
            // The character after a backslash is taken literally; a backslash that ends the text
            // falls to the last branch and is kept.
            if (c == '\\' && i + 1 < text.size()) {
                plain += text[i + 1];
                i += 2;
            } else if (c == '[') {
                flush();
                i = add_link(text, i, line);
            } else if (c == '{') {
                flush();
                i = add_inline_picture(text, i, line);
            } else if (starts_with(text.substr(i), "**")) {
                // Two stars are tested before one, or "**bold**" would begin with an empty
                // emphasis.
                flush();
                i = add_marked(text, i, "**", kBodyStyle, bold, line);
            } else if (c == '*') {
                flush();
                i = add_marked(text, i, "*", kEmphasisStyle, 0, line);
            } else if (c == '`') {
                flush();
                i = add_marked(text, i, "`", kKeyStyle, 0, line);
            } else {
                plain += c;
                ++i;
            }
        }
        flush();
    }

    // For side "left" and name "moon.pict" the text gets {ewl 0,0,docs\images\moon.pict}.
    void add_side_picture(const std::string& side, const std::string& name, int line)
    {
        if (!plain_name(name)) {
            error(line, "a picture's name is a plain file name: " + name);
            return;
        }
        // The list grows in the order the codes enter the text; hot spots name a picture by its
        // index here.
        page_.pictures.push_back(name);
        std::string code = "{" + std::string(side == "left" ? "ewl" : "ewr") + " 0,0," + kSideImagesFolder + name + "}";
        add_mac(code, kBodyStyle, 0);
    }

    // Reads "2 10 20 30 40 -> 1:5" as picture index 2, a rectangle with top 10, left 20, bottom 30
    // and right 40, and page 5 of file 1 as the target.
    void add_hot_spot(std::string_view hot_spot, int line)
    {
        size_t arrow = hot_spot.find("->");
        std::vector<std::string> fields = words_of(hot_spot.substr(0, arrow));
        int values[5] = {};
        bool good = arrow != std::string_view::npos && fields.size() == 5;
        for (size_t k = 0; good && k < 5; ++k)
            good = read_number(fields[k], &values[k]);
        if (!good) {
            error(line, "a hot spot is: @hotspot PICTURE TOP LEFT BOTTOM RIGHT -> TARGET");
            return;
        }
        Link_source link;
        if (!read_target(trimmed(hot_spot.substr(arrow + 2)), &link, line))
            return;
        // A hot spot covers no text, so `end` is free to carry the picture's index.
        link.start = -2;
        link.end = short(values[0]);
        link.hot = Rect{short(values[1]), short(values[2]), short(values[3]), short(values[4])};
        hot_spots_.push_back(link);
    }

    // Call once, after the last block: a second call would add the hot spots to the links again.
    void finish()
    {
        // Blocks leave an empty line behind them; at the page's end only one of the returns stays.
        while (page_.text.size() > 1 && page_.text.back() == kReturn && page_.text[page_.text.size() - 2] == kReturn)
            page_.text.pop_back();
        // A run that began among the dropped returns would now start at or past the text's end.
        // One run is kept in any case.
        while (!page_.runs.empty() && page_.runs.back().scrpStartChar >= SInt32(page_.text.size()) &&
               page_.runs.size() > 1)
            page_.runs.pop_back();
        // Checked only now because a hot spot may stand above its picture in the source. Indexes
        // count from 0, so a page with two pictures accepts 0 and 1. Hot spots end up behind the
        // text links.
        for (const Link_source& spot : hot_spots_) {
            if (spot.end < 0 || spot.end >= int(page_.pictures.size()))
                error(spot.where.line,
                      "the hot spot names picture " + std::to_string(spot.end) + ", which the page lacks");
            page_.links.push_back(spot);
        }
    }

private:
    static bool same_style(const ScrpSTElement& a, const ScrpSTElement& b)
    {
        return a.scrpFont == b.scrpFont && a.scrpFace == b.scrpFace && a.scrpSize == b.scrpSize &&
               a.scrpColor.red == b.scrpColor.red && a.scrpColor.green == b.scrpColor.green &&
               a.scrpColor.blue == b.scrpColor.blue;
    }

    // Knows a link by the underline bit of the last run, so it relies on the link style being
    // underlined. Text in a style without underline, even a single blank, makes it false again.
    bool last_is_link() const
    {
        return !page_.runs.empty() && (page_.runs.back().scrpFace & underline) &&
               page_.runs.back().scrpStartChar < SInt32(page_.text.size());
    }

    // Adds the span between two equal marks in the mark's own style, not the block's. The inside
    // is added as it stands, so markup within it is not parsed. For "*new*" at 0 the close is at 4
    // and the result is 5.
    size_t add_marked(std::string_view text, size_t at, std::string_view mark, int style, Style face, int line)
    {
        size_t close = text.find(mark, at + mark.size());
        if (close == std::string_view::npos) {
            error(line, "\"" + std::string(mark) + "\" is not closed");
            return text.size();
        }
        add(text.substr(at + mark.size(), close - at - mark.size()), style, face, line);
        return close + mark.size();
    }

    size_t add_inline_picture(std::string_view text, size_t at, int line)
    {
        size_t close = text.find('}', at);
        // A missing brace gives no words, so it fails the same test as a wrong word count.
        std::vector<std::string> words = close == std::string_view::npos
                                             ? std::vector<std::string>{}
                                             : words_of(text.substr(at + 1, close - at - 1));
        if (words.size() != 2 || words[0] != "picture" || !plain_name(words[1])) {
            error(line, "a picture in the text is {picture NAME}; braces of text are written \\{");
            return close == std::string_view::npos ? text.size() : close + 1;
        }
        page_.pictures.push_back(words[1]);
        add_mac("{bmc " + words[1] + "}", kBodyStyle, 0);
        return close + 1;
    }

    size_t add_link(std::string_view text, size_t at, int line)
    {
        size_t middle = text.find("](", at);
        size_t close = middle == std::string_view::npos ? middle : text.find(')', middle);
        if (close == std::string_view::npos) {
            error(line, "a link is [label](target)");
            return text.size();
        }
        std::string_view label = text.substr(at + 1, middle - at - 1);
        Link_source link;
        // The checks and the target come before any text is added, so a refused link leaves
        // neither label nor record. Records therefore follow the order of the labels in the text.
        if (label.empty())
            error(line, "a link without label");
        else if (last_is_link())
            error(line, "two links side by side would read as one: put text between them");
        else if (read_target(trimmed(text.substr(middle + 2, close - middle - 2)), &link, line)) {
            add(label, kLinkStyle, 0, line);
            page_.links.push_back(link);
        }
        return close + 1;
    }

    // Reads "5" as page 5 of the page's own help file and "2:5" as page 5 of file 2. Only the form
    // is judged here, not whether such a page exists.
    bool page_reference(const std::string& reference, Link_source* link)
    {
        int file = page_.file, number = 0;
        size_t colon = reference.find(':');
        if (colon != std::string::npos) {
            if (!read_number(reference.substr(0, colon), &file) || !read_number(reference.substr(colon + 1), &number))
                return false;
        } else if (!read_number(reference, &number)) {
            return false;
        }
        link->file = short(file);
        link->page = short(number);
        return file > 0 && number >= 0;
    }

    // The limit counts bytes after conversion: 63 letters é take 126 bytes in UTF-8 but 63 in Mac
    // Roman, and pass.
    bool set_text(Link_source* link, std::string_view utf8, int line)
    {
        std::string mac;
        if (!Utf8ToMacRoman(utf8, mac) || mac.size() > kMaxLinkText) {
            error(line, "a link's text has at most 63 characters of the program's character set");
            return false;
        }
        link->text = mac;
        return true;
    }

    // Tries the target forms in turn; the action decides what the record's file, page and text
    // mean. The link may be partly filled on failure, so callers use it only when the result is
    // true.
    bool read_target(const std::string& target, Link_source* link, int line)
    {
        link->where = {page_.where.file, line};
        std::vector<std::string> words = words_of(target);
        // The split words serve for matching, but free text is cut from the target itself, so
        // blanks inside it survive.
        auto rest = [&](size_t from) { return after_words(target, from); };
        bool good = !words.empty();
        if (good && words.size() == 1 && page_reference(words[0], link)) {
            link->action = 1;
        } else if (good && words[0] == "pop" && words.size() == 2 && page_reference(words[1], link)) {
            link->action = 0;
        } else if (good && (words[0] == "sky" || words[0] == "sky-now") && words.size() == 2 && plain_name(words[1])) {
            link->action = 2;
            // Both words share action 2, and page tells them apart.
            link->page = words[0] == "sky" ? 1 : 0;
            good = set_text(link, words[1], line);
        } else if (good && words[0] == "picture" && words.size() == 2 && plain_name(words[1])) {
            link->action = 4;
            good = set_text(link, words[1], line);
        } else if (good && words[0] == "text-colour" && words.size() >= 2) {
            // 99 stays in place for "reset"; the numbered colours are 0 to 7. Two words are enough
            // here, so the text may be empty, while sky-colour requires a third.
            int index = 99;
            good = words[1] == "reset" || (read_number(words[1], &index) && index >= 0 && index < 8);
            link->action = 7;
            link->file = short(index);
            good = good && set_text(link, rest(2), line);
        } else if (good && words[0] == "sky-colour" && words.size() >= 3) {
            int index = -1;
            good = read_number(words[1], &index) && index >= 0 && index < 90;
            link->action = 8;
            link->page = short(index);
            good = good && set_text(link, rest(2), line);
        } else if (good && words[0] == "sky-preset" && words.size() == 2) {
            // 100 stays in place for "all", outside the numbered presets 0 to 89.
            int index = 100;
            good = words[1] == "all" || (read_number(words[1], &index) && index >= 0 && index < 90);
            link->action = 9;
            link->page = short(index);
        } else if (good && words[0] == "beep" && words.size() == 1) {
            link->action = 6;
        } else {
            good = false;
        }
        if (!good)
            error(line, "a link's target cannot be read: " + target);
        return good;
    }

    Page_source& page_;
    const Help_styles& styles_;
    std::vector<Help_error>& errors_;
    std::vector<Link_source> hot_spots_;
};

// What earlier lines left open: a paragraph whose text is still held back, or a list that still
// needs the empty line after it.
enum class Block { none, paragraph, list };

// The pages of a source, line by line.
class Source_reader {
public:
    Source_reader(const std::string& name, short file, const Help_styles& styles, std::vector<Page_source>& pages,
                  std::vector<Help_error>& errors)
        : name_(name), file_(file), styles_(styles), pages_(pages), errors_(errors)
    {
    }

    void line(std::string text, int number)
    {
        // Lines are split at LF, so a CR LF ending leaves its CR here.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        // Tested before trimming, so the mark counts only in the first column. Such a line does
        // not end a paragraph, as an empty line would.
        if (starts_with(text, "%"))
            return;
        if (starts_with(text, "@page")) {
            // The open page has to be finished first: start_page adds to pages_, which may move
            // the page the builder refers to.
            finish_page();
            start_page(text, number);
            return;
        }
        if (!builder_) {
            if (!trimmed(text).empty())
                errors_.push_back({{name_, number}, "text before the first @page line"});
            return;
        }
        // Leading blanks go too, so the markers below may be indented. A marker with nothing after
        // it loses its blank, and "- " is read as a paragraph line "-".
        std::string content = trimmed(text);
        if (content.empty()) {
            end_block();
        } else if (starts_with(content, "@hotspot")) {
            // Leaves the open block alone, so this line may stand in the middle of a paragraph.
            builder_->add_hot_spot(std::string_view(content).substr(8), number);
        } else if (starts_with(content, "## ")) {
            block(number, content.substr(3), kHeadingStyle, 1);
        } else if (starts_with(content, "# ")) {
            block(number, content.substr(2), kTitleStyle, 2);
        } else if (starts_with(content, "- ")) {
            list_item(number, content.substr(2));
        } else if (starts_with(content, "> ")) {
            block(number, content.substr(2), kNoteStyle, 2);
        } else if (starts_with(content, "~ ")) {
            block(number, content.substr(2), kCaptionStyle, 2);
        } else {
            paragraph_line(number, content);
        }
    }

    // Does nothing when no page is open. end_block comes first because it may still write a held
    // paragraph, whose returns finish then trims.
    void finish_page()
    {
        if (!builder_)
            return;
        end_block();
        builder_->finish();
        builder_.reset();
    }

private:
    void start_page(const std::string& text, int number)
    {
        std::vector<std::string> words = words_of(text);
        int page = -1;
        if (words.size() < 3 || !read_number(words[1], &page) || page < 0 || page > 32000) {
            errors_.push_back({{name_, number}, "a page begins with: @page NUMBER Title"});
            return;
        }
        pages_.emplace_back();
        // The builder keeps this reference. It stays valid because pages_ grows only here, after
        // the previous builder is gone.
        Page_source& source = pages_.back();
        source.file = file_;
        source.number = short(page);
        source.where = {name_, number};
        // Cuts after the number's first appearance: "@page 12 The 12 months" gives "The 12
        // months".
        std::string title = trimmed(text.substr(text.find(words[1]) + words[1].size()));
        if (!Utf8ToMacRoman(title, source.title) || source.title.size() > 255)
            errors_.push_back({{name_, number}, "the page's title is too long or holds a character the program lacks"});
        builder_ = std::make_unique<Page_builder>(source, styles_, errors_);
    }

    // Other blocks write their own returns at once and leave nothing to close.
    void end_block()
    {
        if (block_ == Block::paragraph) {
            add_paragraph();
        } else if (block_ == Block::list) {
            builder_->end_line(kBodyStyle);
        }
        block_ = Block::none;
    }

    void add_paragraph()
    {
        std::string text = paragraph_;
        paragraph_.clear();
        static const char* const kSides[] = {"left", "right"};
        // Left is tried before right, and each code is cut off before the next test, so a
        // paragraph may open with either or with both in that order.
        for (const char* side : kSides) {
            std::string opening = std::string("{") + side + " ";
            if (!starts_with(text, opening))
                continue;
            size_t close = text.find('}');
            builder_->add_side_picture(side, trimmed(text.substr(opening.size(), close - opening.size())),
                                       paragraph_line_);
            text = trimmed(close == std::string::npos ? std::string() : text.substr(close + 1));
        }
        // Errors carry the paragraph's first line, even when the markup stands on a later one.
        builder_->add_inline(text, kBodyStyle, paragraph_line_);
        builder_->end_line(kBodyStyle);
        builder_->end_line(kBodyStyle);
    }

    // One line end puts a heading directly above its text; two leave an empty line. A held
    // paragraph is written first, or it would land after this block.
    void block(int number, const std::string& text, int style, int line_ends)
    {
        end_block();
        builder_->add_inline(text, style, number);
        for (int k = 0; k < line_ends; ++k)
            builder_->end_line(style);
    }

    void list_item(int number, const std::string& text)
    {
        // An open list stays open, so its items follow each other without an empty line.
        if (block_ == Block::paragraph)
            end_block();
        block_ = Block::list;
        builder_->add_mac(std::string(1, kBullet) + " ", kBodyStyle, 0);
        builder_->add_inline(text, kBodyStyle, number);
        builder_->end_line(kBodyStyle);
    }

    // Joins the source lines with a blank, so their breaks do not reach the page. A plain line
    // after a list item ends the list rather than continuing the item.
    void paragraph_line(int number, const std::string& text)
    {
        if (block_ == Block::list)
            end_block();
        if (block_ == Block::none) {
            paragraph_line_ = number;
            paragraph_.clear();
        } else {
            paragraph_ += ' ';
        }
        block_ = Block::paragraph;
        paragraph_ += text;
    }

    std::string name_;
    short file_;
    const Help_styles& styles_;
    std::vector<Page_source>& pages_;
    std::vector<Help_error>& errors_;
    std::unique_ptr<Page_builder> builder_;
    Block block_ = Block::none;
    std::string paragraph_;
    int paragraph_line_ = 0;
};

}  // namespace

void ReadPageText(const std::string& utf8, const std::string& name, short file, const Help_styles& styles,
                  std::vector<Page_source>& pages, std::vector<Help_error>& errors)
{
    Source_reader reader(name, file, styles, pages, errors);
    std::istringstream in(utf8);
    int number = 0;
    for (std::string text; std::getline(in, text);)
        reader.line(text, ++number);
    // No @page line follows the last page, so it is closed here.
    reader.finish_page();
}

void ReadPageSource(const std::filesystem::path& path, short file, const Help_styles& styles,
                    std::vector<Page_source>& pages, std::vector<Help_error>& errors)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({{path.string(), 0}, "cannot be read"});
        return;
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    ReadPageText(whole.str(), path.string(), file, styles, pages, errors);
}
