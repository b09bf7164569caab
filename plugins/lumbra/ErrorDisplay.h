/* ErrorDisplay.h - template errors shown with the faulty text and a caret under the column */
#pragma once

#include "Expander.h"
#include "LumbraState.h"

#include <string_view>

namespace lumbra {

/* A line of the template that is no attribute line, column 0 for the
   whole line:

     Error on line 3, Col 0: Missing space.
     cn:value
     ^
*/
void showLineError(const LumbraState &state, int lineNumber, int column, int status, std::string_view line);

/* A value template that cannot be expanded:

     Error expanding "uid" at pos 7: Missing open paren.
     user$N10-20)
           ^
*/
void showExpansionError(const LumbraState &state, std::string_view attribute, const ExpansionFault &fault,
                        std::string_view valueTemplate);

} // namespace lumbra
