// A small JSON reader for the catalogue sources (GeoJSON of the star atlas, the small-body
// tables).  Parsing builds a tree of plain values; lookups that miss return a shared null.
// Used by the star, constellation, deep-sky and small-body readers of mkdata.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool boolean = false;
    double number = 0;
    std::string text;                                        // String
    std::vector<JsonValue> items;                            // Array
    std::vector<std::pair<std::string, JsonValue>> members;  // Object, in file order

    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](size_t index) const;
    size_t size() const { return kind == Array ? items.size() : members.size(); }
    bool is_null() const { return kind == Null; }
    // The value as a number: numbers as they are, strings parsed ("1.5"), anything else `fallback`.
    double as_number(double fallback = 0) const;
    // The value as text: strings as they are, numbers in shortest form, null as "".
    std::string as_text() const;
};

// Parses `text`; on malformed input returns false and sets `error` (with the byte offset).
bool parse_json(std::string_view text, JsonValue* out, std::string* error);
