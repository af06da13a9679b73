#pragma once

namespace nf::ui {

// Gives the five windows, the notice and their controls the names screen readers announce:
// each window by what it is, the fields by the header or label that the form paints above or
// beside them, the clock as the system time with the time as its value, the time field with
// the time it shows as its value, "-" and "x" by what they do, the about picture and links by
// what they show and where they lead, and the links' default action. The names are worked out
// when a reader asks, in the language in force. Call once all six exist.
void NameForReaders();

}  // namespace nf::ui
