#ifndef SELECTMODE_H
#define SELECTMODE_H

// How a pick changes the selection held when the gesture began.
enum SelectMode {
    Replace = 0, // the picked items become the selection
    Add = 1, // they are added to it
    Remove = 2, // they are taken out of it
    Toggle = 3 // the picked item alone, or nothing when it was selected (clicks only)
};

#endif // SELECTMODE_H
