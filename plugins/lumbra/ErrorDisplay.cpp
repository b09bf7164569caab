/* ErrorDisplay.cpp - the line and expansion error displays: heading, status with the text, caret */
#include "ErrorDisplay.h"

#include <climits>
#include <string>

namespace lumbra {

namespace {

/* As many blanks as the column minus 1, then the caret. */
void caret(const LumbraState &state, int column)
{
    for (int i = 1; i < column; ++i)
        state.say(MessageInformation, MsgCaretSpace);
    state.say(MessageInformation, MsgCaret);
}

/* The status message with the text, or the refusal of a text too long. */
void showStatus(const LumbraState &state, int status, std::string_view text)
{
    if (status == StatusTooLong) {
        if (state.messages)
            state.messages(MessageError, (TooLongText + std::string(text) + "\n").c_str());
        return;
    }
    state.say(MessageError, status + MsgStatusBase, std::string(text));
}

int shownColumn(size_t position) { return position > INT_MAX ? INT_MAX : static_cast<int>(position); }

} // namespace

void showLineError(const LumbraState &state, int lineNumber, int column, int status, std::string_view line)
{
    state.say(MessageError, MsgLineError, lineNumber, column);
    showStatus(state, status, line);
    caret(state, column);
}

void showExpansionError(const LumbraState &state, std::string_view attribute, const ExpansionFault &fault,
                        std::string_view valueTemplate)
{
    const int column = shownColumn(fault.position);
    state.say(MessageError, MsgExpansionError, std::string(attribute), column);
    showStatus(state, fault.status, valueTemplate);
    caret(state, column);
}

} // namespace lumbra
