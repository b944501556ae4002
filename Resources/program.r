// The program's own strings.
STR 1 {
    "Vantrel X"
}

// The files of the user's preferences folder: 1 the preferences, 3 the SETI@home history.
STR# 404 {
    1 "preferences.rsrc"
    3 "seti-history.rsrc"
}
