// Pictures of the program.  197 stands in for a picture that cannot be found: a pale star on
// the dark slate of the sky windows.
PICT 197 "no picture" {
    picture "pictures/no_picture.png"
}
