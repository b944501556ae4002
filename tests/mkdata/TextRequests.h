// The texts the program's sources ask for by number: every line of the message table (through
// message_line or Mess) and every string of a numbered string list (through GetIndString), and
// every routine that passes its own argument on to one of those, found by a scan of the
// sources' tokens.  A request whose number the scan cannot work out (an element of a table, a
// loop's counter) is reported as it stands, to be told apart by the test.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace text_requests {

inline constexpr int kMessageTable = -1;  // the list "number" of the message table

struct Token {
    std::string text;
    int line = 0;
};

// A request whose number (or list) the scan could not work out: where it stands and its
// argument as written, tokens joined by blanks.
struct Unresolved {
    std::string file;
    int line = 0;
    std::string expression;
};

struct Requests {
    std::set<std::pair<int, int>> numbers;  // (list, number) pairs asked for
    std::vector<Unresolved> unresolved;
};

// The source as tokens: identifiers, numbers and single characters of punctuation (with "::"
// and "->" kept whole); comments, string and character literals and preprocessor lines left out.
inline std::vector<Token> tokens_of(const std::string& text)
{
    std::vector<Token> tokens;
    int line = 1;
    bool line_start = true;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            line_start = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (line_start && c == '#') {  // a preprocessor line, with its continuations
            while (i < text.size() && (text[i] != '\n' || text[i - 1] == '\\'))
                line += text[i++] == '\n';
            continue;
        }
        line_start = false;
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end + 2;
            line += int(std::count(text.begin() + long(i), text.begin() + long(stop), '\n'));
            i = stop;
        } else if (c == '"' || c == '\'') {
            if (c == '"' && i > 0 && text[i - 1] == 'R') {  // a raw string
                const size_t open = text.find('(', i);
                const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
                const size_t end = text.find(close, open);
                line += int(std::count(text.begin() + long(i), text.begin() + long(end), '\n'));
                i = end + close.size();
            } else {
                for (++i; i < text.size() && text[i] != c; ++i)
                    i += text[i] == '\\';
                ++i;
            }
            tokens.push_back({"\"\"", line});
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_' ||
                                       (text[j] == '\'' && std::isdigit(static_cast<unsigned char>(c)))))
                ++j;
            tokens.push_back({text.substr(i, j - i), line});
            i = j;
        } else if (text.compare(i, 2, "::") == 0 || text.compare(i, 2, "->") == 0) {
            tokens.push_back({text.substr(i, 2), line});
            i += 2;
        } else {
            tokens.push_back({std::string(1, c), line});
            ++i;
        }
    }
    return tokens;
}

inline bool is_identifier(const std::string& t)
{
    return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_');
}

inline std::optional<long> number_of(const std::string& t)
{
    if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0])))
        return std::nullopt;
    std::string digits;
    for (char c : t)
        if (c != '\'')
            digits += c;
    size_t used = 0;
    const long value = std::stol(digits, &used, 0);
    const std::string rest = digits.substr(used);
    if (rest.find_first_not_of("uUlL") != std::string::npos)
        return std::nullopt;
    return value;
}

using Span = std::vector<Token>;

// The index of the bracket that closes the one at `open`, or the end.
inline size_t closing(const Span& t, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        const std::string& s = t[i].text;
        depth += s == "(" || s == "[" || s == "{";
        depth -= s == ")" || s == "]" || s == "}";
        if (depth == 0)
            return i;
    }
    return t.size();
}

// The comma-separated arguments between the bracket at `open` and its closing one.
inline std::vector<Span> arguments(const Span& t, size_t open)
{
    std::vector<Span> args(1);
    const size_t close = closing(t, open);
    for (size_t i = open + 1; i < close; ++i) {
        const std::string& s = t[i].text;
        if (s == "(" || s == "[" || s == "{") {
            const size_t end = closing(t, i);
            args.back().insert(args.back().end(), t.begin() + long(i), t.begin() + long(end) + 1);
            i = end;
        } else if (s == ",") {
            args.emplace_back();
        } else {
            args.back().push_back(t[i]);
        }
    }
    if (args.size() == 1 && args[0].empty())
        args.clear();
    return args;
}

inline std::string joined(const Span& s)
{
    std::string out;
    for (const Token& t : s)
        out += (out.empty() ? "" : " ") + t.text;
    return out;
}

inline bool is_type_word(const std::string& s)
{
    static const std::set<std::string> kWords = {
        "void", "int", "long",   "short", "unsigned", "signed", "char",   "double", "float",  "bool",   "const",
        "auto", "std", "size_t", "UInt8", "SInt16",   "UInt16", "SInt32", "UInt32", "Str255", "Boolean"};
    return kWords.count(s) > 0;
}

// A parameter declaration ("int line", "const char* name", "void*", "...") rather than an
// argument.
inline bool is_parameter(const Span& arg)
{
    int names = 0, dots = 0;
    for (size_t i = 0; i < arg.size(); ++i) {
        const std::string& t = arg[i].text;
        if (t == "." && i + 2 < arg.size() && arg[i + 1].text == "." && arg[i + 2].text == ".") {
            i += 2;  // "Args... args", "..."
            ++dots;
        } else if (is_identifier(t)) {
            ++names;
        } else if (t != "*" && t != "&" && t != "::" && t != "<" && t != ">") {
            return false;
        }
    }
    if (dots > 0)
        return true;
    return names >= 2 || (names == 1 && is_type_word(arg[0].text));
}

inline std::string parameter_name(const Span& arg)
{
    return arg.empty() || !is_identifier(arg.back().text) || is_type_word(arg.back().text) ? "" : arg.back().text;
}

// An argument stripped of enclosing parentheses and of a cast: "short(id)", "(n)", "long(k)".
inline Span bare(Span s)
{
    for (;;) {
        if (s.size() >= 2 && s.front().text == "(" && closing(s, 0) == s.size() - 1) {
            s = Span(s.begin() + 1, s.end() - 1);
        } else if (s.size() >= 3 && is_type_word(s[0].text) && s[1].text == "(" && closing(s, 1) == s.size() - 1) {
            s = Span(s.begin() + 2, s.end() - 1);
        } else if (s.size() >= 6 && s[0].text == "std" && s[1].text == "::" && s[3].text == "(" &&
                   closing(s, 3) == s.size() - 1) {
            s = Span(s.begin() + 4, s.end() - 1);
        } else if (!s.empty() && s[0].text == "static_cast") {
            const auto open = std::find_if(s.begin(), s.end(), [](const Token& t) { return t.text == "("; });
            if (open == s.end() || closing(s, size_t(open - s.begin())) != s.size() - 1)
                return s;
            s = Span(open + 1, s.end() - 1);
        } else {
            return s;
        }
    }
}

// The named integer constants of the sources: NAME = NUMBER in a constexpr or const declaration
// or in an enumeration, by file; a name is looked up in its own file first, then in every file
// when it has one value there.
class Constants {
public:
    void add_file(const std::string& file, const Span& t)
    {
        std::vector<size_t> enum_ends;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i].text == "enum") {
                size_t j = i;
                while (j < t.size() && t[j].text != "{" && t[j].text != ";")
                    ++j;
                if (j < t.size() && t[j].text == "{")
                    enum_ends.push_back(closing(t, j));
            }
            while (!enum_ends.empty() && i > enum_ends.back())
                enum_ends.pop_back();
            if (i + 2 >= t.size() || !is_identifier(t[i].text) || t[i + 1].text != "=")
                continue;
            size_t v = i + 2;
            const bool negative = t[v].text == "-";
            v += negative;
            const std::optional<long> value = v < t.size() ? number_of(t[v].text) : std::nullopt;
            if (!value || v + 1 >= t.size() || (t[v + 1].text != "," && t[v + 1].text != ";" && t[v + 1].text != "}"))
                continue;
            if (enum_ends.empty() && !declared_constant(t, i))
                continue;
            const long n = negative ? -*value : *value;
            by_file_[file][t[i].text].insert(n);
            everywhere_[t[i].text].insert(n);
        }
    }
    std::optional<long> value(const std::string& file, const std::string& name) const
    {
        if (auto f = by_file_.find(file); f != by_file_.end())
            if (auto v = f->second.find(name); v != f->second.end() && v->second.size() == 1)
                return *v->second.begin();
        if (auto v = everywhere_.find(name); v != everywhere_.end() && v->second.size() == 1)
            return *v->second.begin();
        return std::nullopt;
    }

private:
    static bool declared_constant(const Span& t, size_t at)
    {
        for (size_t j = at; j-- > 0;) {
            const std::string& s = t[j].text;
            if (s == ";" || s == "{" || s == "}" || s == "(" || s == ")")
                return false;
            if (s == "constexpr" || s == "const")
                return true;
        }
        return false;
    }
    std::map<std::string, std::map<std::string, std::set<long>>> by_file_;
    std::map<std::string, std::set<long>> everywhere_;
};

// A routine that asks for a text: its index argument, and its list, fixed or an argument.
struct Accessor {
    int index_argument = 0;
    int list = kMessageTable;  // the fixed list, when list_argument is -1
    int list_argument = -1;
    std::string home;  // the only file where the name means this routine; empty: every file
};

// One function or named lambda: where its body lies and the names of its parameters.
struct Routine {
    std::string name;
    size_t body_begin = 0, body_end = 0;
    std::vector<std::string> parameters;
};

inline std::vector<Routine> routines_of(const Span& t)
{
    static const std::set<std::string> kNotRoutines = {"if",     "for",    "while",    "switch", "catch",
                                                       "return", "sizeof", "decltype", "alignof"};
    std::vector<Routine> routines;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!is_identifier(t[i].text) || kNotRoutines.count(t[i].text))
            continue;
        size_t open = i + 1;
        if (t[open].text == "=" && open + 1 < t.size() && t[open + 1].text == "[")  // NAME = [...](...)
            open = closing(t, open + 1) + 1;
        if (open >= t.size() || t[open].text != "(")
            continue;
        const std::vector<Span> params = arguments(t, open);
        if (!std::all_of(params.begin(), params.end(), is_parameter))
            continue;
        size_t body = closing(t, open) + 1;
        while (body < t.size() && (t[body].text == "const" || t[body].text == "noexcept" ||
                                   t[body].text == "override" || t[body].text == "mutable" || t[body].text == "->" ||
                                   (is_identifier(t[body].text) && t[body - 1].text == "->") || t[body].text == "*"))
            ++body;
        if (body >= t.size() || t[body].text != "{")
            continue;
        Routine r{t[i].text, body, closing(t, body), {}};
        for (const Span& p : params)
            r.parameters.push_back(parameter_name(p));
        routines.push_back(r);
    }
    return routines;
}

// The scan of every .cpp and .h file below the given folders.
class Scan {
public:
    explicit Scan(const std::vector<std::filesystem::path>& folders)
    {
        accessors_["message_line"] = Accessor{0, kMessageTable, -1, ""};
        accessors_["Mess"] = Accessor{0, kMessageTable, -1, ""};
        accessors_["GetIndString"] = Accessor{2, 0, 1, ""};
        for (const auto& folder : folders)
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                const std::string ext = entry.path().extension().string();
                if (ext != ".cpp" && ext != ".h")
                    continue;
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                const std::string file = std::filesystem::relative(entry.path(), folder.parent_path()).string();
                files_[file] = tokens_of(text);
            }
        for (const auto& [file, t] : files_)
            constants_.add_file(file, t);
        find_forwarding_routines();
    }

    const std::map<std::string, Accessor>& accessors() const { return accessors_; }

    Requests requests() const
    {
        Requests out;
        for (const auto& [file, t] : files_) {
            const std::vector<Routine> routines = routines_of(t);
            for (size_t i = 0; i + 1 < t.size(); ++i) {
                const Accessor* a = accessor_at(file, t, i);
                if (!a)
                    continue;
                const std::vector<Span> args = arguments(t, i + 1);
                if (std::all_of(args.begin(), args.end(), is_parameter) ||
                    int(args.size()) <= std::max(a->index_argument, a->list_argument))
                    continue;  // a declaration, or a call the scan cannot read
                const Span index = bare(args[size_t(a->index_argument)]);
                if (forwards(routines, i, index))
                    continue;
                std::set<long> lists, numbers;
                if (a->list_argument < 0)
                    lists.insert(a->list);
                bool known = a->list_argument < 0 || resolve(file, bare(args[size_t(a->list_argument)]), lists);
                known = resolve(file, index, numbers) && known;
                if (!known) {
                    out.unresolved.push_back({file, t[i].line, joined(index)});
                    continue;
                }
                for (long list : lists)
                    for (long n : numbers)
                        out.numbers.insert({int(list), int(n)});
            }
        }
        return out;
    }

private:
    const Accessor* accessor_at(const std::string& file, const Span& t, size_t i) const
    {
        auto a = accessors_.find(t[i].text);
        if (a == accessors_.end() || t[i + 1].text != (t[i].text == "Mess" ? "[" : "("))
            return nullptr;
        if (i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->" || t[i - 1].text == "*"))
            return nullptr;  // a member of the same name, or the table's own declaration
        if (!a->second.home.empty() && a->second.home != file)
            return nullptr;
        return &a->second;
    }
    // The index argument is one of the parameters of the routine the call stands in, which asks
    // for texts itself: its own callers are the requests.
    bool forwards(const std::vector<Routine>& routines, size_t at, const Span& index) const
    {
        if (index.size() != 1)
            return false;
        for (const Routine& r : routines)
            if (at > r.body_begin && at < r.body_end && accessors_.count(r.name) &&
                std::find(r.parameters.begin(), r.parameters.end(), index[0].text) != r.parameters.end())
                return true;
        return false;
    }
    bool resolve(const std::string& file, const Span& e, std::set<long>& out) const
    {
        // a ? b : c gives b and c
        int depth = 0;
        for (size_t i = 0; i < e.size(); ++i) {
            const std::string& s = e[i].text;
            depth += s == "(" || s == "[";
            depth -= s == ")" || s == "]";
            if (depth == 0 && s == "?") {
                for (size_t j = i + 1, d = 0; j < e.size(); ++j) {
                    d += e[j].text == "(" || e[j].text == "[";
                    d -= e[j].text == ")" || e[j].text == "]";
                    if (d == 0 && e[j].text == ":")
                        return resolve(file, bare(Span(e.begin() + long(i) + 1, e.begin() + long(j))), out) &&
                               resolve(file, bare(Span(e.begin() + long(j) + 1, e.end())), out);
                }
                return false;
            }
        }
        if (e.size() == 3 && (e[1].text == "+" || e[1].text == "-")) {
            std::set<long> a, b;
            if (!resolve(file, Span{e[0]}, a) || !resolve(file, Span{e[2]}, b))
                return false;
            for (long x : a)
                for (long y : b)
                    out.insert(e[1].text == "+" ? x + y : x - y);
            return true;
        }
        if (e.size() == 2 && e[0].text == "-") {
            std::set<long> positive;
            if (!resolve(file, Span{e[1]}, positive))
                return false;
            for (long x : positive)
                out.insert(-x);
            return true;
        }
        const Span name = e.size() == 3 && e[1].text == "::" ? Span{e[2]} : e;
        if (name.size() != 1)
            return false;
        if (const std::optional<long> n = number_of(name[0].text)) {
            out.insert(*n);
            return true;
        }
        if (const std::optional<long> v = constants_.value(file, name[0].text)) {
            out.insert(*v);
            return true;
        }
        return false;
    }
    // A routine that hands one of its parameters to an accessor as the index asks for a text
    // itself; repeated until no new one is found.
    void find_forwarding_routines()
    {
        std::set<std::string> declared_in_headers;
        std::map<std::string, std::vector<Routine>> routines;
        for (const auto& [file, t] : files_) {
            routines[file] = routines_of(t);
            if (file.size() > 2 && file.substr(file.size() - 2) == ".h")
                for (size_t i = 0; i + 1 < t.size(); ++i)
                    if (t[i + 1].text == "(")
                        declared_in_headers.insert(t[i].text);
        }
        for (bool found = true; found;) {
            found = false;
            for (const auto& [file, t] : files_)
                for (const Routine& r : routines[file])
                    if (!accessors_.count(r.name))
                        found = forwarding(file, t, r, declared_in_headers) || found;
        }
    }
    // Registers the routine when its body hands one of its parameters to an accessor as the index.
    bool forwarding(const std::string& file, const Span& t, const Routine& r, const std::set<std::string>& global)
    {
        for (size_t i = r.body_begin; i < r.body_end; ++i) {
            const Accessor* a = accessor_at(file, t, i);
            if (!a)
                continue;
            const std::vector<Span> args = arguments(t, i + 1);
            if (int(args.size()) <= std::max(a->index_argument, a->list_argument))
                continue;
            const int index = parameter_of(r, bare(args[size_t(a->index_argument)]));
            if (index < 0)
                continue;
            Accessor forwarded{index, a->list, -1, global.count(r.name) ? "" : file};
            if (a->list_argument >= 0) {
                const Span list = bare(args[size_t(a->list_argument)]);
                std::set<long> fixed;
                forwarded.list_argument = parameter_of(r, list);
                if (forwarded.list_argument < 0 && resolve(file, list, fixed) && fixed.size() == 1)
                    forwarded.list = int(*fixed.begin());
            }
            accessors_[r.name] = forwarded;
            return true;
        }
        return false;
    }
    static int parameter_of(const Routine& r, const Span& e)
    {
        if (e.size() != 1)
            return -1;
        const auto p = std::find(r.parameters.begin(), r.parameters.end(), e[0].text);
        return p == r.parameters.end() ? -1 : int(p - r.parameters.begin());
    }

    std::map<std::string, Span> files_;
    Constants constants_;
    std::map<std::string, Accessor> accessors_;
};

}  // namespace text_requests
