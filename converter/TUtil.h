/* TUtil.h - a conversion run's log (window and log file) and the text escapes of the converter */
#pragma once

#include <functional>
#include <string>

/* Where Log sends a text. */
enum LogTarget {
    LogWindowAndFile = 0,
    LogFileOnly = 1,
    LogWindowOnly = 2,
};

/* The window's part of the log: shows one text as a new line. The batch
   front end writes it to standard output, the window adds it to its log. */
using WindowSink = std::function<void(const std::string &text)>;

/* The log of one conversion run. */
class TUtil {
public:
    explicit TUtil(WindowSink window);
    ~TUtil(); /* closes the log file */
    TUtil(const TUtil &) = delete;
    TUtil &operator=(const TUtil &) = delete;

    /* Opens "Holvane.log" in the current directory for appending (made
       when missing), else the same name in the home directory. When
       neither opens the run goes on with the window only. */
    void OpenLogFile();
    void CloseLogFile();
    /* The log file's path, or "" when none is open. */
    const std::string &LogFileName() const { return m_logName; }

    /* Sends text to the window and/or the log file (target: LogTarget).
       The file gets the text followed by CR LF. */
    void Log(const std::string &text, int target = LogWindowAndFile);

    /* XML escapes ("&lt;" "&gt;" "&amp;" "&apos;" "&quot;"), leaving alone
       translation markers ("<1>", "<12>") and placeholders ("<x id=" up to
       the next "/>"). */
    static void EscapeXml(std::string &text);
    /* C escapes for control characters ("\n", "\x1B" ...) and doubled
       backslashes ("\h" stays), as the XLIFF library makes them. The text
       is kept within limit - 1 bytes: returns false when it was cut (never
       inside an escape or a placeholder). */
    static bool EscapeC(std::string &text, size_t limit);
    /* Tab, line feed and carriage return become "\t", "\n" and "\r". */
    static void EscapeControls(std::string &text);
    /* Doubles every apostrophe within limit - 1 bytes; returns false when
       the text was cut (never between the two of a pair). */
    static bool DoubleApostrophes(std::string &text, size_t limit);

private:
    WindowSink m_window;
    int m_logHandle = -1;
    std::string m_logName;
};
