// Alerts of the host layer.  The caution icon stands at the left; the texts start right of it;
// the default button (Return) is at the right, the cancel button (Escape) left of it.

// The view follows an object: 400 names it (^0 is string 85 of list 140 with the object's
// name), 401 does not.  Item 1 releases the lock, item 2 keeps it.
ALRT 400 "view locked on" {
    rect 220 400 350 860
    default 1
    cancel 2
}

DITL 400 {
    1 button rect 94 340 114 444 "Release Lock"
    2 button rect 94 224 114 328 "Keep Lock"
    3 static rect 16 64 84 444 "^0 Release the lock to move the view by hand?" disabled
}

ALRT 401 "view locked" {
    rect 220 400 350 860
    default 1
    cancel 2
}

DITL 401 {
    1 button rect 94 340 114 444 "Release Lock"
    2 button rect 94 224 114 328 "Keep Lock"
    3 static rect 16 64 84 444 "The view is locked on an object. Release the lock to move the view by hand?" disabled
}
