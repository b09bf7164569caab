/* TemplateReader.cpp - a template's attribute lines, tested by one expansion each */
#include "TemplateReader.h"

#include "ErrorDisplay.h"
#include "Expander.h"
#include "TemplateFile.h"

#include <new>

namespace lumbra {

namespace {

/* Reads one attribute line into attribute; answers its status. A second
   ':' right after the first is allowed; exactly one blank must follow. */
int splitAttributeLine(std::string_view line, Attribute &attribute)
{
    // The name is everything before the first colon, so a colon at byte 0 or no colon at all gives
    // StatusMissingName; "dn:: x" skips the second colon and yields name "dn", value template "x".
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return StatusMissingName;
    size_t k = colon + 1;
    if (k < line.size() && line[k] == ':')
        ++k;
    // Exactly one blank is required and dropped; "sn:x" and a bare "sn:" both give
    // StatusMissingSpace, while any further blanks stay at the start of the value template.
    if (k >= line.size() || line[k] != ' ')
        return StatusMissingSpace;
    attribute.name.assign(line.substr(0, colon));
    attribute.valueTemplate.assign(line.substr(k + 1));
    return StatusOk;
}

/* One attribute line: answers 0, 1 for a fault shown, or -1 to end. */
int readAttributeLine(Generation &generation, const LumbraState &state, int lineNumber, std::string_view line)
{
    Attribute attribute;
    // A split fault is shown with the caret at offset 0 and counts as one fault; reading then goes
    // on with the next line.
    if (const int status = splitAttributeLine(line, attribute)) {
        showLineError(state, lineNumber, 0, status, line);
        return 1;
    }
    ExpansionFault fault;
    // A negative status ends the whole run at once, while a positive one is a template fault that
    // is shown under the attribute's name and counted.
    const int status = expandTemplate(generation, state, attribute.valueTemplate, attribute.expanded, fault);
    if (status < 0)
        return -1;
    if (status > 0) {
        showExpansionError(state, attribute.name, fault, attribute.valueTemplate);
        return 1;
    }
    // The limit is checked only after the value expanded cleanly, and reaching it ends the run
    // with -1 rather than counting one more fault.
    if (generation.attributes.size() >= MaxAttributes) {
        state.say(MessageError, MsgTooManyAttributes);
        showLineError(state, lineNumber, 0, StatusTooManyAttributes, line);
        return -1;
    }
    generation.attributes.push_back(std::move(attribute));
    return 0;
}

} // namespace

int readTemplate(Generation &generation, const LumbraState &state, const char *fileName)
{
    TemplateFile file;
    if (!file.open(fileName)) {
        state.say(MessageError, MsgCannotOpen, fileName);
        return -1;
    }
    int errors = 0;
    try {
        std::string_view line;
        while (file.next(line)) {
            // Empty lines, settings ('!') and comments ('#') are passed over here; the settings
            // are left to readSettings.
            if (line.empty() || line[0] == '!' || line[0] == '#')
                continue;
            const int result = readAttributeLine(generation, state, file.lineNumber(), line);
            if (result < 0)
                return -1;
            errors += result;
        }
    } catch (const std::bad_alloc &) {
        state.say(MessageError, MsgInsufficientMemory);
        return -1;
    }
    // The loop also stops when next fails, so failed tells a read error from the end of the file,
    // and noMemory picks which message is shown.
    if (file.failed()) {
        if (file.noMemory())
            state.say(MessageError, MsgInsufficientMemory);
        else
            state.say(MessageError, MsgCannotOpen, fileName);
        return -1;
    }
    return errors;
}

} // namespace lumbra
