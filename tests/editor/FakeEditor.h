/* FakeEditor.h - the editor's progress window and dialogs in place of the real ones, recording what is asked of them */
#pragma once

#include "EdraneForm.h"
#include "EditorWindows.h"
#include "FakeDialogs.h"

#include <string>
#include <vector>

namespace editor_test {

using desktop_test::FakeDialogs;

class FakeProgress : public edrane::FillProgress {
public:
    int starts = 0, shows = 0, finishes = 0;
    void start() override { ++starts; }
    void show(int64_t) override { ++shows; }
    void finish() override { ++finishes; }
};

/* The dialogs the next windows bring: each opening is recorded. */
class FakeWindows : public edrane::EditorWindows {
public:
    bool fillSucceeds = true;
    std::vector<std::string> opened;
    std::vector<edrane::SelectedMessage> messageDialogs;

    bool openMessageDialog(const edrane::SelectedMessage &message) override
    {
        opened.push_back("message");
        messageDialogs.push_back(message);
        return fillSucceeds;
    }
    void openMultiFlagDialog() override { opened.push_back("multi-flag"); }
    void openFileRestrictions() override { opened.push_back("file restrictions"); }
    void openAttributeRestrictions() override { opened.push_back("attribute restrictions"); }
    void openFind() override { opened.push_back("find"); }
};

/* A column of the form's rows, top to bottom, as the list shows it. */
inline std::vector<std::string> columnCells(const edrane::EdraneForm &form, int column)
{
    std::vector<std::string> cells;
    std::string cell;
    for (int row = 0; row < form.rowCount(); ++row) {
        edrane::CellText(*form.rowMessage(row), column, cell);
        cells.push_back(cell);
    }
    return cells;
}

} // namespace editor_test
