/* FindForm.h - the find window without its widgets: the listed rows searched for a text, each hit a line of the result */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/* ICU's case mapper. */
struct UCaseMap;

namespace edrane {

class EdraneForm;

/* Whether text occurs in cell. With wholeWord, an occurrence counts only
   when the bytes before and after it are no word characters (digits,
   letters A to Z and a to z, the underscore; the cell's start and end are
   none), and every occurrence is tried until one stands as a whole word:
   "id" is found in "valid id". An empty text occurs once, at the start. */
bool FoundIn(std::string_view cell, std::string_view text, bool wholeWord);

/* Texts in capitals by the rules of the current locale (its LC_CTYPE):
   in a Turkish one, "i" becomes "İ". One for a search. */
class UpperCase {
public:
    UpperCase();
    ~UpperCase();
    UpperCase(const UpperCase &) = delete;
    UpperCase &operator=(const UpperCase &) = delete;
    /* text in capitals, into out (UTF-8; a text that is no UTF-8 stays as
       it is). */
    void operator()(std::string_view text, std::string &out);

private:
    ::UCaseMap *m_map = nullptr;
    /* Whether ASCII letters capitalise as in ASCII (not in Turkish). */
    bool m_asciiAsIs = true;
};

/* The find window's values and handlers. A search goes over the rows the
   main window lists, in their order, in the Text column alone or in the
   Text and Notes columns, and adds a line for every hit to the result
   (a row found in both columns adds one entry of two lines). */
class FindForm {
public:
    explicit FindForm(EdraneForm &main);

    /* The window's height, collapsed and expanded with the result shown. */
    static constexpr int CollapsedHeight = 154;
    static constexpr int ExpandedHeight = 395;
    /* The job name of a printed result. */
    static constexpr const char *PrintJobName = "Edranor - Search Result";

    std::string TextToFind;
    bool MatchCase = false, MatchWhole = false;
    /* The scope: false for "Text Only", true for "Text and Notes". */
    bool TextAndNotes = false;
    /* Whether the result controls show; the height follows. */
    bool expanded = false;
    int height() const { return expanded ? ExpandedHeight : CollapsedHeight; }
    bool visible = false;
    /* The result area's entries, in order; an entry may hold a line
       break (a hit in the text and the note). */
    std::vector<std::string> result;
    /* The row being searched, and how many rows the search found. */
    int rowIndex = 0;
    int found = 0;

    /* Called after each entry added by a search, so that the window shows
       hits while the search runs. */
    std::function<void()> entryAdded;

    void Show() { visible = true; }
    void FindBtnClick();
    /* Everything back as at the start, the window hidden. */
    void CloseBtnClick();
    /* The close box: hidden, the contents kept. */
    void OnClose() { visible = false; }

    /* The result as printed: one line for each line of the entries. */
    std::vector<std::string> ResultLines() const;
    /* The lines start with this: "  S           42        ". */
    static std::string Prefix(std::string_view type, std::string_view number);

private:
    void add(std::string entry);

    EdraneForm &m_main;
};

} // namespace edrane
