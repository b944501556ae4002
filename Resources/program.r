// The program's own strings.
STR 1 {
    "Vantrel X"
}

// The preferences file's name, in the user's preferences folder.
STR# 404 {
    "preferences.rsrc"
}
