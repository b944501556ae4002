// The event script: parsing of the command lines into steps (clicks, drags and typed text
// become presses, moves, waits and key strokes) and the runner (gSteps, gNextStep, gDueTick)
// that hands the steps to the Event Manager's input side when their tick comes.
#include "Script.h"

#include "Desktop.h"
#include "EventInput.h"
#include "MacRoman.h"
#include "Processes.h"
#include "Windows.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

// Steps that have run stay in the list until ScriptReset; gNextStep moves past them instead of
// erasing, so it ranges from 0 to gSteps.size().
std::vector<ScriptStep> gSteps;
size_t gNextStep = 0;
// Nothing runs before this tick. Only a Wait step moves it forward, so all steps between two waits
// run in one ScriptRunDue call.
UInt32 gDueTick = 0;

struct NamedKey {
    const char* name;
    UInt8 charCode;
    UInt8 keyCode;
};

// parse_key searches this table before it tries the word as a single character. The comparison is
// exact, so names are lower case in scripts.
const NamedKey kNamedKeys[] = {
    {"left", kLeftArrowCharCode, kKeyCodeLeft},
    {"right", kRightArrowCharCode, kKeyCodeRight},
    {"up", kUpArrowCharCode, kKeyCodeUp},
    {"down", kDownArrowCharCode, kKeyCodeDown},
    {"home", kHomeCharCode, kKeyCodeHome},
    {"end", kEndCharCode, kKeyCodeEnd},
    {"pageup", kPageUpCharCode, kKeyCodePageUp},
    {"pagedown", kPageDownCharCode, kKeyCodePageDown},
    {"escape", kEscapeCharCode, kKeyCodeEscape},
    {"return", kReturnCharCode, kKeyCodeReturn},
    {"enter", kEnterCharCode, kKeyCodeEnter},
    {"tab", kTabCharCode, kKeyCodeTab},
    {"delete", kBackspaceCharCode, kKeyCodeBackspace},
};

struct NamedModifier {
    const char* name;
    UInt16 bit;
};

const NamedModifier kModifiers[] = {
    {"shift", shiftKey}, {"cmd", cmdKey}, {"option", optionKey}, {"control", controlKey}};

constexpr UInt32 kDefaultDragTicks = 10;
constexpr long kMostNotches = 100;

// Where a line came from and where its error goes. It holds a view and a pointer it does not own,
// so both must outlive the parsing, and message must not be null because fail writes through it
// unchecked.
struct LineParser {
    std::string_view source;
    int lineNumber;
    std::string* message;
};

// Reports what is wrong with the line; always false.
bool fail(const LineParser& line, const std::string& what)
{
    *line.message = std::string(line.source) + ":" + std::to_string(line.lineNumber) + ": " + what;
    // The constant false lets a parser report and give up in one statement, return fail(...).
    return false;
}

std::string_view trim(std::string_view text)
{
    // The UInt8 cast matters here and below: std::isspace is undefined for negative values, which
    // a plain char holding a non-ASCII byte can have.
    while (!text.empty() && std::isspace(UInt8(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(UInt8(text.back())))
        text.remove_suffix(1);
    return text;
}

// Splits off the first word; the rest keeps its inner spacing.
std::string_view first_word(std::string_view text, std::string_view* rest)
{
    size_t end = 0;
    // The text must not start with a space, or the word comes out empty. Callers pass trimmed
    // text, and the rest handed back is trimmed too, so it can be fed straight in again.
    while (end < text.size() && !std::isspace(UInt8(text[end])))
        ++end;
    *rest = trim(text.substr(end));
    // text is this function's own copy of the view, so a caller may pass the same variable as
    // input and as rest, as parse_windowshot does.
    return text.substr(0, end);
}

// The words of a command's arguments, up to a word that starts a comment.
std::vector<std::string_view> argument_words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty()) {
        std::string_view rest;
        std::string_view word = first_word(text, &rest);
        // front() is valid because non-empty trimmed text yields a non-empty word. Only a # that
        // begins a word ends the list: "wait 5 #x" gives one word, while "a#b" stays whole.
        if (word.front() == '#')
            break;
        words.push_back(word);
        text = rest;
    }
    return words;
}

// Accepts a word only when all of it is a decimal number from low to high, both included. On
// failure *value keeps what it had.
bool parse_number(std::string_view word, long low, long high, long* value)
{
    long parsed = 0;
    auto result = std::from_chars(word.data(), word.data() + word.size(), parsed);
    // from_chars stops at the first character that does not fit, so the pointer check is what
    // rejects "12px". A leading + is refused as well.
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

// `usage` is what the command wants, for the message when the words are not its points.
bool parse_points(const LineParser& line, std::string_view usage, const std::vector<std::string_view>& words,
                  size_t count, std::vector<Point>* points)
{
    // The count must match exactly, so a leftover word, such as a modifier after move, ends up
    // here as a usage error.
    if (words.size() != count * 2)
        return fail(line, std::string(usage));
    for (size_t i = 0; i < count; ++i) {
        long h = 0, v = 0;
        if (!parse_number(words[2 * i], -32768, 32767, &h) || !parse_number(words[2 * i + 1], -32768, 32767, &v))
            return fail(line, "'" + std::string(words[2 * i]) + " " + std::string(words[2 * i + 1]) +
                                  "' is not a pixel position");
        // Scripts give X then Y, but Point holds v first, so the two are swapped here. The range
        // check above makes the casts to short lossless.
        points->push_back(Point{short(v), short(h)});
    }
    return true;
}

ScriptStep mouse_step(StepKind kind, Point where, UInt16 modifiers = 0)
{
    // The zeros are ticks, charCode and keyCode, in the field order of ScriptStep.
    return ScriptStep{kind, where, 0, 0, 0, modifiers, {}};
}

ScriptStep wait_step(UInt32 ticks)
{
    return ScriptStep{StepKind::Wait, Point{0, 0}, ticks, 0, 0, 0, {}};
}

// Press and release follow each other without a wait, so both reach the input side in the same
// ScriptRunDue call.
void add_keystroke(std::vector<ScriptStep>* steps, UInt8 charCode, UInt8 keyCode, UInt16 modifiers)
{
    steps->push_back(ScriptStep{StepKind::KeyDown, Point{0, 0}, 0, charCode, keyCode, modifiers, {}});
    steps->push_back(ScriptStep{StepKind::KeyUp, Point{0, 0}, 0, charCode, keyCode, modifiers, {}});
}

// The key code of a typed character: its unshifted form for ASCII, 0 otherwise.
UInt8 key_code_of(UInt8 c)
{
    if (c == kTabCharCode)
        return kKeyCodeTab;
    // Letters lose their case, so 'A' and 'a' share the code 'a'.
    if (c >= 0x20 && c < 0x7F)
        return UInt8(std::tolower(c));
    return 0;
}

// Takes the modifier names that end a command's words off the list, keeping its first `kept`
// words whatever they are: their bits.
UInt16 take_modifiers(std::vector<std::string_view>* words, size_t kept)
{
    UInt16 modifiers = 0;
    // Works backwards from the last word and stops at the first one that is no modifier, so the
    // order of the modifiers is free and a repeated one does no harm.
    for (bool found = true; found && words->size() > kept;) {
        found = false;
        for (const NamedModifier& modifier : kModifiers)
            if (words->back() == modifier.name) {
                modifiers |= modifier.bit;
                found = true;
            }
        // The word is removed after the search over kModifiers, not inside it: that loop still
        // reads words->back(), which would otherwise be the next word, or nothing at all when kept
        // is 0.
        if (found)
            words->pop_back();
    }
    return modifiers;
}

// words is a copy because take_modifiers shortens it. The first word is kept as the key even if it
// reads like a modifier.
bool parse_key(const LineParser& line, std::vector<std::string_view> words, std::vector<ScriptStep>* steps)
{
    if (words.empty())
        return fail(line, "key wants NAME [shift] [cmd] [option] [control]");
    const UInt16 modifiers = take_modifiers(&words, 1);
    if (words.size() > 1)
        return fail(line, "unknown modifier '" + std::string(words[1]) + "' (shift, cmd, option, control)");
    for (const NamedKey& key : kNamedKeys)
        if (words[0] == key.name) {
            add_keystroke(steps, key.charCode, key.keyCode, modifiers);
            return true;
        }
    std::string character;
    // The size test rejects words of several characters that are no key name. A space cannot be
    // given here, since words are split at spaces; type can send one.
    if (!Utf8ToMacRoman(words[0], character) || character.size() != 1)
        return fail(line, "unknown key '" + std::string(words[0]) + "' (a character or a key name)");
    UInt8 c = UInt8(character[0]);
    // "key a shift" sends character 'A' (97 - 97 + 65 = 65) with key code 'a', because key_code_of
    // folds the case back.
    if ((modifiers & shiftKey) && c >= 'a' && c <= 'z')
        c = UInt8(c - 'a' + 'A');
    add_keystroke(steps, c, key_code_of(c), modifiers);
    return true;
}

// Takes the raw rest of the line instead of words, so inner spaces and # are typed as they stand.
bool parse_type(const LineParser& line, std::string_view text, std::vector<ScriptStep>* steps)
{
    std::string characters;
    size_t bad = 0;
    if (text.empty())
        return fail(line, "type wants TEXT");
    // The column in the message counts from the start of TEXT, not from the start of the line.
    if (!Utf8ToMacRoman(text, characters, &bad))
        return fail(line, "type: the character at column " + std::to_string(bad + 1) +
                              " is not in the Mac Roman character set");
    // Capitals go out with no shift bit: 'A' is character 'A', key code 'a', modifiers 0.
    for (char c : characters)
        add_keystroke(steps, UInt8(c), key_code_of(UInt8(c)), 0);
    return true;
}

void add_drag(std::vector<ScriptStep>* steps, Point from, Point to, UInt32 ticks, UInt16 modifiers)
{
    steps->push_back(mouse_step(StepKind::Move, from));
    steps->push_back(mouse_step(StepKind::Press, from, modifiers));
    // With ticks 0 the loop is skipped, which also avoids the division by zero, and the drag is
    // just press and release. Each wait ends the current ScriptRunDue call, so the moves land on
    // separate ticks.
    for (UInt32 i = 1; i <= ticks; ++i) {
        steps->push_back(wait_step(1));
        // Each point is computed from the start, so rounding does not add up and the last one is
        // exactly the target. From h 0 to 25 in 10 ticks, i = 3 gives 75 / 10 = 7 and i = 10 gives
        // 25.
        Point at{short(from.v + long(to.v - from.v) * long(i) / long(ticks)),
                 short(from.h + long(to.h - from.h) * long(i) / long(ticks))};
        steps->push_back(mouse_step(StepKind::Move, at));
    }
    // The release carries no modifiers of its own; run_step adds those held at that time.
    steps->push_back(mouse_step(StepKind::Release, to));
}

bool parse_mouse(const LineParser& line, std::string_view command, std::vector<std::string_view> words,
                 std::vector<ScriptStep>* steps)
{
    const bool pressing = command != "move" && command != "release";
    // For move and release the modifier names are left in the list, where the word count then
    // refuses them.
    const UInt16 modifiers = pressing ? take_modifiers(&words, 0) : 0;
    const std::string modifier_usage = pressing ? " [shift] [cmd] [option] [control]" : "";
    if (command == "drag") {
        long ticks = kDefaultDragTicks;
        std::vector<std::string_view> corners = words;
        // Five words mean TICKS was given. It is taken off so that parse_points sees exactly four;
        // any other count goes to it unchanged and fails unless it is four.
        if (words.size() == 5) {
            if (!parse_number(words[4], 0, 3600, &ticks))
                return fail(line, "drag: TICKS must be a whole number from 0 to 3600");
            corners.pop_back();
        }
        std::vector<Point> points;
        if (!parse_points(line, "drag wants X1 Y1 X2 Y2 [TICKS]" + modifier_usage, corners, 2, &points))
            return false;
        add_drag(steps, points[0], points[1], UInt32(ticks), modifiers);
        return true;
    }
    std::vector<Point> points;
    if (!parse_points(line, std::string(command) + " wants X Y" + modifier_usage, words, 1, &points))
        return false;
    Point at = points[0];
    // The pointer is moved before any button step, and for move this is the whole command.
    steps->push_back(mouse_step(StepKind::Move, at));
    if (command == "press")
        steps->push_back(mouse_step(StepKind::Press, at, modifiers));
    else if (command == "release")
        steps->push_back(mouse_step(StepKind::Release, at));
    // move, press and release get 0 here. A dblclick yields five steps, one move and two press and
    // release pairs, with no wait between them.
    int clicks = command == "click" ? 1 : command == "dblclick" ? 2 : 0;
    for (int i = 0; i < clicks; ++i) {
        steps->push_back(mouse_step(StepKind::Press, at, modifiers));
        steps->push_back(mouse_step(StepKind::Release, at));
    }
    return true;
}

bool parse_wheel(const LineParser& line, const std::vector<std::string_view>& words, std::vector<ScriptStep>* steps)
{
    std::vector<Point> points;
    long notches = 0;
    // Checked before words[0] to words[2] are read. parse_points below can therefore fail only on
    // a bad number, and its short usage text is not shown.
    if (words.size() != 3)
        return fail(line, "wheel wants X Y NOTCHES");
    if (!parse_points(line, "wheel", {words[0], words[1]}, 1, &points))
        return false;
    if (!parse_number(words[2], -kMostNotches, kMostNotches, &notches) || notches == 0)
        return fail(line, "wheel: NOTCHES must be a whole number from -" + std::to_string(kMostNotches) + " to " +
                              std::to_string(kMostNotches) + ", not 0");
    steps->push_back(mouse_step(StepKind::Move, points[0]));
    ScriptStep turn = mouse_step(StepKind::Wheel, points[0]);
    turn.notches = short(notches);
    steps->push_back(turn);
    return true;
}

// windowshot front FILE, or windowshot X Y FILE: FILE takes the rest of the line.
bool parse_windowshot(const LineParser& line, std::string_view rest, std::vector<ScriptStep>* steps)
{
    const std::string usage = "windowshot wants front FILE or X Y FILE";
    ScriptStep step{StepKind::WindowShot, Point{0, 0}, 0, 0, 0, 0, {}};
    std::string_view after;
    const std::string_view first = first_word(rest, &after);
    if (first == "front") {
        step.front = true;
    } else {
        // X has been split off, so this takes Y and leaves FILE in after. FILE keeps its spaces
        // and any #: "front a b.png" writes to "a b.png".
        const std::string_view second = first_word(after, &after);
        std::vector<Point> points;
        if (second.empty())
            return fail(line, usage);
        if (!parse_points(line, usage, {first, second}, 1, &points))
            return false;
        step.where = points[0];
    }
    if (after.empty())
        return fail(line, usage);
    std::string why;
    // Tested while parsing, so a bad path is reported before any step of the script has run.
    if (!ScreenshotCanBeWritten(std::string(after), &why))
        return fail(line, why);
    step.path = std::string(after);
    steps->push_back(step);
    return true;
}

// The frontmost window, or the one at the step's point, with its frame, as a picture.
void write_window(const ScriptStep& step)
{
    // The window is looked up when the step runs, so it reflects what earlier steps opened, moved
    // or closed. It starts as null so that a missing window falls through to the error below.
    WindowPtr window = nullptr;
    if (step.front)
        window = FrontWindow();
    else
        FindWindow(step.where, &window);
    std::string message = "cannot write the screenshot '" + step.path + "': no window is there";
    if (window) {
        Rect frame{};
        GetWindowBounds(window, kWindowStructureRgn, &frame);
        if (DesktopWritePNGPart(step.path, frame, &message))
            return;
    }
    std::fprintf(stderr, "vantrel: script: %s\n", message.c_str());
    // The failure sets the exit status but does not stop the script; the next step still runs.
    SetExitStatus(2);
}

bool parse_line(const LineParser& line, std::string_view text, std::vector<ScriptStep>* steps)
{
    std::string_view rest;
    std::string_view command = first_word(text, &rest);
    // type, screenshot and windowshot are handled before argument_words because their text may
    // contain # and spaces that must survive.
    if (command == "type")
        return parse_type(line, rest, steps);
    if (command == "screenshot") {
        if (rest.empty())
            return fail(line, "screenshot wants FILE");
        std::string why;
        if (!ScreenshotCanBeWritten(std::string(rest), &why))
            return fail(line, why);
        steps->push_back(ScriptStep{StepKind::Screenshot, Point{0, 0}, 0, 0, 0, 0, std::string(rest)});
        return true;
    }
    if (command == "windowshot")
        return parse_windowshot(line, rest, steps);
    std::vector<std::string_view> words = argument_words(rest);
    if (command == "wait") {
        long ticks = 0;
        // The upper limit fits UInt32. A wait of 0 is allowed and lets the run go on in the same
        // call.
        if (words.size() != 1 || !parse_number(words[0], 0, 100000000, &ticks))
            return fail(line, "wait wants a number of ticks");
        steps->push_back(wait_step(UInt32(ticks)));
        return true;
    }
    // Commands named here must agree with the comparisons in parse_mouse, which treats a name it
    // does not test for as a plain move that accepts modifiers.
    if (command == "move" || command == "press" || command == "release" || command == "click" ||
        command == "dblclick" || command == "drag")
        return parse_mouse(line, command, words, steps);
    if (command == "wheel")
        return parse_wheel(line, words, steps);
    if (command == "key")
        return parse_key(line, words, steps);
    if (command == "quit") {
        if (!words.empty())
            return fail(line, "quit takes nothing more");
        steps->push_back(ScriptStep{StepKind::Quit, Point{0, 0}, 0, 0, 0, 0, {}});
        return true;
    }
    return fail(line, "unknown command '" + std::string(command) + "'");
}

void run_step(const ScriptStep& step)
{
    switch (step.kind) {
    case StepKind::Wait: break;
    case StepKind::Move: InputMouseMoved(step.where); break;
    case StepKind::Press:
    case StepKind::Release:
        // Moving first makes the button act at the step's own point, which for a drag's release is
        // the end point.
        InputMouseMoved(step.where);
        // The modifiers held at the moment are combined with the step's, so a press does not drop
        // them. Key steps below pass just their own.
        InputMouseButton(step.kind == StepKind::Press, UInt16(CurrentInput().modifiers | step.modifiers));
        break;
    case StepKind::Wheel:
        InputMouseMoved(step.where);
        InputWheel(step.notches, CurrentInput().modifiers);
        break;
    case StepKind::KeyDown:
    case StepKind::KeyUp:
        InputKey(step.kind == StepKind::KeyDown, false, step.charCode, step.keyCode, step.modifiers);
        break;
    case StepKind::Screenshot: {
        std::string message;
        // A picture that cannot be written after all fails the script as a bad line does.
        if (!DesktopWritePNG(step.path, &message)) {
            std::fprintf(stderr, "vantrel: script: %s\n", message.c_str());
            SetExitStatus(2);
        }
        break;
    }
    case StepKind::WindowShot: write_window(step); break;
    case StepKind::Quit: InputQuitRequest(); break;
    }
}

}  // namespace

// All or nothing: steps are gathered in a local list and added to *steps after the last line has
// parsed, so a bad line leaves *steps untouched. message is written only on failure.
bool ParseScriptText(std::string_view text, std::string_view sourceName, std::vector<ScriptStep>* steps,
                     std::string* message)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::vector<ScriptStep> parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        // Lines end with LF, CR LF or a CR alone.
        size_t end = text.find_first_of("\r\n");
        std::string_view raw = text.substr(0, end);
        if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the source.
        ++lineNumber;
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        if (!parse_line(LineParser{sourceName, lineNumber, message}, line, &parsed))
            return false;
    }
    steps->insert(steps->end(), parsed.begin(), parsed.end());
    return true;
}

// Adds behind whatever is still waiting, without touching gNextStep or gDueTick, so a wait in
// progress also holds back the new steps.
void ScriptAppend(std::vector<ScriptStep> steps)
{
    for (ScriptStep& step : steps)
        gSteps.push_back(std::move(step));
}

void ScriptRunDue(UInt32 now)
{
    while (gNextStep < gSteps.size() && gDueTick <= now) {
        // The step is copied and the index advanced before it runs, so the step stays valid even
        // if gSteps grows or is cleared meanwhile.
        const ScriptStep step = gSteps[gNextStep++];
        if (step.kind == StepKind::Wait)
            gDueTick = now + step.ticks;
        else
            run_step(step);
    }
}

bool ScriptExhausted(UInt32 now)
{
    // The due tick is tested too so that a final wait is sat out: with "wait 50" last, reached at
    // tick 0, the script is exhausted from tick 50.
    return gNextStep >= gSteps.size() && gDueTick <= now;
}

// While steps remain the result may lie at or before now, which means that ScriptRunDue has work
// at once.
UInt32 ScriptNextDueTick(UInt32 now)
{
    return ScriptExhausted(now) ? kForever : gDueTick;
}

void ScriptReset()
{
    gSteps.clear();
    gNextStep = 0;
    // A due tick left over from the old script would hold back the first steps of the next one.
    gDueTick = 0;
}
