/* MultflagForm.h - the multi-flag dialog without its widgets: three flags set or cleared on every selected message */
#pragma once

#include <string>
#include <vector>

namespace edrane {

class EdraneForm;

/* Each list says what happens to its flag on every message of the main
   window's selection list: left as it is, set or cleared. Save changes
   the messages, shows their rows again and writes the file once. */
class MultiFlagForm {
public:
    explicit MultiFlagForm(EdraneForm &main);

    /* The items of each list: Unchanged, Yes, No. */
    static const std::vector<std::string> Items;
    enum Item { Unchanged, Yes, No };

    /* Should be translated, length preceded, internal use only. */
    int Trans = Unchanged, LenPrec = Unchanged, Internal = Unchanged;
    /* Set once the dialog is to close. */
    bool closed = false;

    /* Changes every selected message (the file is written also when
       every list says Unchanged), then sorts the rows again. A message
       that cannot be found, a row that cannot be shown or a file that
       cannot be written stops the update with failure messages; the
       messages changed before stay changed in memory. */
    void SaveBtnClick();
    void CancelBtnClick() { closed = true; }

private:
    bool update();

    EdraneForm &m_main;
};

} // namespace edrane
