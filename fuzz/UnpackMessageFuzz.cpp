/* UnpackMessageFuzz.cpp - any bytes unpacked as a message record, in each text mode
 *
 * Unpacking answers 0 or "damaged" and never reads or writes past the record
 * or the caller's buffers; every text handed out is terminated within its
 * buffer.
 */
#include "FuzzSupport.h"
#include "TMdb.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void checkText(const char *text, size_t size, const char *what)
{
    if (text && strnlen(text, size) == size)
        fuzz::broken(what, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    /* An exact copy, so that the sanitizer sees any read past its end. */
    std::vector<unsigned char> record(data, data + size);
    std::string damage;

    MdbMessage fixed;
    const int status = UnpackMdbRecord(record.data(), record.size(), fixed, MdbFixedPartOnly, damage);
    if (status != 0 && status != MdbDamaged)
        fuzz::broken("an unknown status in text mode 0", nullptr);

    std::vector<char> text(MdbTextSize), translation(MdbTextSize), note(MdbNoteSize), params(MdbNoteSize);
    MdbMessage copied;
    copied.text = text.data();
    copied.translation = translation.data();
    copied.devNote = note.data();
    copied.paramNotes = params.data();
    if (UnpackMdbRecord(record.data(), record.size(), copied, MdbCopyTexts, damage) == 0) {
        checkText(copied.text, MdbTextSize, "text");
        checkText(copied.translation, MdbTextSize, "translation");
        checkText(copied.devNote, MdbNoteSize, "developer note");
        checkText(copied.paramNotes, MdbNoteSize, "parameter notes");
    }
    checkText(copied.srcFile, sizeof copied.srcFile, "source file name");

    MdbMessage allocated;
    const int mode2 = UnpackMdbRecord(record.data(), record.size(), allocated, MdbAllocateTexts, damage);
    if (mode2 == 0) {
        checkText(allocated.translation, MdbTextSize, "allocated translation");
        checkText(allocated.devNote, MdbNoteSize, "allocated developer note");
    }
    for (char *p : {allocated.text, allocated.translation, allocated.devNote, allocated.paramNotes})
        std::free(p);
    return 0;
}
