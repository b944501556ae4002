// The program's own strings.
STR 1 {
    "Vantrel X"
}

STR 2 {
    "December 2026"
}

// The preferences file's name, in the user's preferences folder.
STR# 404 {
    "preferences.rsrc"
}
