/* FrontEnd.h - what the console and the desktop front end do differently in a run */
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace runs {

/* The run steps report into the front end's message buffer; where the two
   front ends differ, the steps ask this. */
struct FrontEnd {
    /* The run's message buffer, registered with the library (SetMsgBufSize). */
    char *msgBuf = nullptr;
    /* The end of the front end's own report lines: "\n" on the console,
       "\r\n" in the desktop's message text. Lines that end alike in both
       keep their ending whatever this says. */
    const char *lineEnd = "\n";
    /* The first argument of CreateXliff and UpdateXliff. */
    int toolId = 0;
    /* The lines reported when a target language names no language. */
    std::string badLanguage;
    /* A run's progress ("Writing TVM: x.msg..."): printed by the console,
       shown in the status bar by the desktop. May be empty. */
    std::function<void(const std::string &)> progress;
    /* Shows the report so far and empties it, where a run's step asks for
       that before it ends (the console prints it); may be empty. */
    std::function<void()> showReportNow;

    /* Appends text as it stands. */
    void report(std::string_view text) const;
    /* Appends text and the front end's line end. */
    void reportLine(std::string_view text) const;
    void showProgress(const std::string &text) const
    {
        if (progress)
            progress(text);
    }
    void flushReport() const
    {
        if (showReportNow)
            showReportNow();
    }
};

} // namespace runs
