// The program's own strings.
STR 1 {
    "Vantrel X"
}
