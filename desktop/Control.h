/* Control.h - what a desktop program's logic knows of one control of its windows */
#pragma once

#include <string>
#include <vector>

namespace desktop {

/* An edit has its text (and, for the file fields, its tooltip); a check box
   its tick; a drop-down list its text shown and its position (-1 when the
   text was typed and is no item); every control whether it is enabled. */
struct Control {
    std::string text;
    std::string tip;
    bool checked = false;
    bool enabled = true;
    int index = -1;
    /* The items of a drop-down list; null for other controls. */
    const std::vector<std::string> *items = nullptr;
};

} // namespace desktop
