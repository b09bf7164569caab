/* DesktopRuns.cpp - the desktop's form of the create, update and message-file runs */
#include "DesktopRuns.h"

#include "FileNames.h"
#include "MsgFileRun.h"
#include "QuorlisForm.h"
#include "SourceList.h"
#include "TMsgExp.h"
#include "TMsgExtr.h"
#include "XliffRuns.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorlis {
namespace {

using runs::FrontEnd;

bool endsWith(const std::string &text, const std::string &tail, bool ignoreCase)
{
    if (text.size() < tail.size())
        return false;
    // end points at the last tail.size() characters, so only the tail is compared: "a.XLF" against
    // ".xlf" compares ".XLF". ignoreCase chooses strcasecmp over an exact compare.
    const char *end = text.c_str() + text.size() - tail.size();
    return ignoreCase ? strcasecmp(end, tail.c_str()) == 0 : tail == end;
}

std::string trimmed(const std::string &text)
{
    // Only spaces and tabs are trimmed, and an all-blank or empty text gives an empty string. For
    // example, "  ab \t" gives "ab".
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/* The items of a ';'-separated field, blanks around them dropped; empty
   items are none. */
std::vector<std::string> fieldItems(const std::string &field)
{
    std::vector<std::string> items;
    size_t from = 0;
    // The <= lets the loop run once more after a final ';' or on an empty field; each of these
    // makes an empty item, which is dropped. For example, "a; b;;c;" gives a, b and c.
    while (from <= field.size()) {
        size_t end = field.find(';', from);
        if (end == std::string::npos)
            end = field.size();
        const std::string item = trimmed(field.substr(from, end - from));
        if (!item.empty())
            items.push_back(item);
        from = end + 1;
    }
    return items;
}

/* The sources of a run, every one of which must be a readable file. */
bool takeSources(const std::string &field, runs::SourceList &sources, const FrontEnd &fe)
{
    const std::vector<std::string> items = fieldItems(field);
    // A field that holds only blanks and separators counts as not provided.
    if (items.empty()) {
        fe.reportLine("Error: Source file name is not provided");
        return false;
    }
    for (const std::string &name : items) {
        struct stat info {};
        // stat follows symbolic links, and any name it cannot stat is reported as not existing.
        // The run stops at the first bad name, with the earlier names already added to sources.
        if (stat(name.c_str(), &info) != 0) {
            fe.reportLine("Error: Source file \"" + name + "\" does not exist");
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            fe.reportLine("Error: Source file \"" + name + "\" is a directory");
            return false;
        }
        sources.add(name.c_str());
    }
    return true;
}

/* The name up to the first '.' of its file name, directories kept. */
std::string stem(const std::string &path)
{
    // nameStart is where the file name begins, so the '.' search skips dots in directory names:
    // "dir.v2/a.b.c" gives "dir.v2/a". A name with no dot comes back whole.
    const size_t nameStart = path.size() - runs::baseName(path).size();
    const size_t dot = path.find('.', nameStart);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

runs::LabelValues labelsOf(const Control &program, const Control &version, const Control &tran,
                           const Control &stringType, const Control &format)
{
    runs::LabelValues labels;
    labels.program = program.text;
    labels.version = version.text;
    labels.tran = tran.text;
    labels.stringType = stringType.text;
    labels.format = format.text;
    return labels;
}

/* The flag boxes in their order; an edit counts only under a ticked box. */
bool readFlags(const ExtractorFlagBoxes &boxes, TMsgExtr &extractor,
               runs::ExtractorOptions &options, const FrontEnd &fe)
{
    // Each ticked box sets one option field; an unticked box leaves that field at the default
    // ExtractorOptions gave it.
    if (boxes.NestedCBox.checked)
        options.nestedComments = 1;
    // The disregard text goes to the extractor itself, not into options, and its edit is read only
    // under a ticked box.
    if (boxes.DisregardCBox.checked)
        extractor.AddDisregardText(boxes.DisregardText.text.c_str());
    if (boxes.EquateCBox.checked)
        options.equate = 1;
    if (boxes.LengthPreCBox.checked)
        options.skipLengthCheck = 0;
    if (boxes.MaxLengthCBox.checked) {
        // wholeNumber throws NotAWholeNumber for texts such as "LENGTH" or "12abc". The exception
        // leaves this run and OKBtnClick shows it, so no report line is written here.
        options.maxLength = wholeNumber(boxes.MaxLength.text);
        // A whole number below runs::MinMaxLength, negative numbers included, is reported and ends
        // the run.
        if (options.maxLength < runs::MinMaxLength) {
            fe.reportLine("Error: Illegal maximum length value");
            return false;
        }
    }
    if (boxes.TagCBox.checked) {
        const std::string &tag = boxes.Tag.text;
        // The tag is set on the extractor only when CheckTag finds no fault; any fault ends the
        // run with a line naming the tag.
        switch (runs::CheckTag(tag.c_str())) {
        case runs::TagFault::FirstNotLetter:
            fe.reportLine("Error: " + tag + " is not a valid tag");
            return false;
        case runs::TagFault::OtherCharacter:
            fe.reportLine("Error:" + tag + " is not a valid tag");
            return false;
        case runs::TagFault::TooLong:
            fe.reportLine("Error: " + tag + " is not a valid tag: a tag has at most " +
                          std::to_string(TMsgExtr::MaxTagLength) + " characters");
            return false;
        case runs::TagFault::None:
            extractor.SetTag(tag.c_str());
            break;
        }
    }
    if (boxes.WriteSourceCBox.checked)
        options.writeMode = 1;
    if (boxes.NoTaggingCBox.checked)
        options.autoTag = 0;
    return true;
}

} // namespace

int wholeNumber(const std::string &text)
{
    const std::string number = trimmed(text);
    // Requiring a digit after an optional sign rejects an empty or blank text, which strtol would
    // otherwise read as 0 with nothing left over. On an empty string, number[0] is its terminating
    // '\0'.
    const char *digits = number.c_str() + (number[0] == '-' || number[0] == '+');
    if (*digits < '0' || *digits > '9')
        throw NotAWholeNumber(text);
    char *end = nullptr;
    // errno is cleared so that ERANGE below can only come from this strtol call.
    errno = 0;
    const long value = strtol(number.c_str(), &end, 10);
    // Trailing characters, an overflow of long, or a value outside int's range all throw. For
    // example, " +42 " gives 42 and "42x" throws.
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw NotAWholeNumber(text);
    return static_cast<int>(value);
}

std::string inDirectory(const std::string &directory, const std::string &name)
{
    if (directory.empty())
        return name;
    const char last = directory.back();
    // Either separator counts as already present: "out" with "a.xlf" gives "out/a.xlf", while
    // "out\" gives "out\a.xlf".
    return last == '/' || last == '\\' ? directory + name : directory + "/" + name;
}

int RunCreateXliff(QuorlisForm &form)
{
    const FrontEnd &fe = form.frontEnd();
    TMsgExtr extractor;
    // The extractor writes its messages into the same report buffer that the front end appends to.
    extractor.msgBuf = fe.msgBuf;
    runs::SourceList sources;
    if (!takeSources(form.SrcFileNM0.text, sources, fe))
        return 0;

    std::string name = form.XliffFileNM0.text;
    if (name.empty()) {
        // A default name is derived only from a single source; with several sources the run stops
        // here.
        if (sources.head()->next) {
            fe.reportLine("Error: XLIFF file name is not provided");
            return 0;
        }
        /* Beside the source, or in the target directory when one is given. */
        const std::string source = sources.head()->name;
        // Without a target path, the source's directories are kept and the file lands beside the
        // source; with one, only the base name is used. For example, "src/msgs.c" gives
        // "src/msgs.xlf", or with target "out" gives "msgs.xlf", written to "out/msgs.xlf".
        name = (form.TargetPath0.text.empty() ? stem(source) : stem(runs::baseName(source))) + ".xlf";
    }
    // This extension check is case-sensitive, so a name ending in ".XLF" gets ".xlf" appended.
    if (!endsWith(name, ".xlf", false))
        name += ".xlf";
    // The field takes the name without the target directory; PageControlChange joins the two again
    // when it carries the name to the message page.
    QuorlisForm::setField(form.XliffFileNM0, name);
    const std::string path = inDirectory(form.TargetPath0.text, name);

    struct stat info {};
    // lstat looks at the path itself, so an existing symbolic link, even a dangling one, is
    // offered for deletion and the link is unlinked.
    if (lstat(path.c_str(), &info) == 0) {
        if (!form.dialogs().askYesNo("File Exist", path + " exists.  Delete?"))
            return 0;
        if (unlink(path.c_str()) != 0) {
            fe.reportLine("Error: " + path + " already exists and could not be deleted.");
            fe.reportLine("       Please check file attributes.");
            return 0;
        }
    }

    if (!runs::SetCreateHeader(labelsOf(form.ProgName0, form.ProgVer0, form.TranVer0,
                                        form.StrType0, form.FFormat0),
                               path, fe))
        return 0;
    runs::ExtractorOptions options;
    // The guard lives to the end of the function, so it is in scope for every later return and for
    // an exception thrown by readFlags.
    runs::CleanUpGuard cleanUp;
    if (!readFlags(form.flags0, extractor, options, fe))
        return 0;
    form.setStatus("Creating " + path + "...");
    return runs::RunExtract(extractor, sources.head(), path, options, 1, fe);
}

int RunUpdateXliff(QuorlisForm &form)
{
    const FrontEnd &fe = form.frontEnd();
    TMsgExtr extractor;
    extractor.msgBuf = fe.msgBuf;
    // A label-only run needs no sources, so the source field is neither read nor checked.
    const bool labelOnly = form.LabelOnlyCBox1.checked;
    runs::SourceList sources;
    if (!labelOnly && !takeSources(form.SrcFileNM1.text, sources, fe))
        return 0;

    std::string name = form.XliffFileNM1.text;
    if (name.empty()) {
        fe.reportLine("Error: XLIFF file name is not provided");
        return 0;
    }
    // Here the extension check ignores case, so "a.XLF" is kept as it is.
    if (!endsWith(name, ".xlf", true))
        name += ".xlf";
    QuorlisForm::setField(form.XliffFileNM1, name);
    struct stat info {};
    // The file must already exist, because an update run loads it before anything else.
    if (stat(name.c_str(), &info) != 0) {
        fe.reportLine("Error: " + name + " does not exist.");
        fe.reportLine("       Please check file.");
        return 0;
    }
    /* The library would move a directory aside as if it were the old file. */
    if (S_ISDIR(info.st_mode)) {
        fe.reportLine("Error: " + name + " is a directory.");
        return 0;
    }

    form.setStatus("Loading " + name + "...");
    // The guard is declared just before loading, so each return below it is covered.
    runs::CleanUpGuard cleanUp;
    if (!LoadXliff(name.c_str(), fe.msgBuf)) {
        fe.reportLine("Error: " + name + " could not be loaded.");
        return 0;
    }
    CheckUsage(labelOnly, sources.head());

    if (form.ChangeLabelCBox1.checked) {
        runs::LabelValues labels = labelsOf(form.ProgName1, form.ProgVer1, form.TranVer1,
                                            form.StrType1, form.FFormat1);
        // Position KeepLanguage ("Unchange") leaves labels.language at its default; any other
        // position is passed on as the index into Languages.
        if (form.LangName1.index != KeepLanguage)
            labels.language = form.LangName1.index;
        // The header is changed only when the change-label box is ticked.
        if (!runs::SetUpdateHeader(labels, name, labelOnly, fe))
            return 0;
    }
    /* In a label-only run the flags are still read, and a -d text still
       says it will be overlooked, but nothing else comes of them. */
    runs::ExtractorOptions options;
    if (!readFlags(form.flags1, extractor, options, fe))
        return 0;
    form.setStatus("Updating " + name + "...");
    if (labelOnly)
        return runs::RunLabelOnly(fe);
    return runs::RunExtract(extractor, sources.head(), name, options, 0, fe);
}

int RunCreateMsg(QuorlisForm &form)
{
    const FrontEnd &fe = form.frontEnd();
    TMsgExp exporter;
    exporter.msgBuf = fe.msgBuf;

    const std::string xliff = form.XliffFileNM2.text;
    form.setStatus("Loading " + xliff + "...");
    runs::CleanUpGuard cleanUp;
    // A load failure returns 0 without adding a line of its own to the report.
    if (!LoadXliff(xliff.c_str(), fe.msgBuf))
        return 0;

    std::string name = form.MsgFileNM2.text;
    // By default the name is the XLIFF file's base name up to its first '.', so "out/msgs.xlf"
    // gives "msgs.msg", written under TargetPath2.
    if (name.empty())
        name = stem(runs::baseName(xliff)) + ".msg";
    else if (!endsWith(name, ".msg", true))
        name += ".msg";
    QuorlisForm::setField(form.MsgFileNM2, name);
    const std::string path = inDirectory(form.TargetPath2.text, name);

    /* The boxes apply in this order, whatever was ticked first. */
    const std::pair<const Control *, char> flags[] = {
        {&form.ExpandCBox2, '%'},  {&form.ExplicitCBox2, 'e'}, {&form.DOSCBox2, 'd'},
        {&form.WatcomCBox2, 'w'},  {&form.BorlandCBox2, 'b'},  {&form.InternalCBox2, 'i'},
        {&form.TranCBox2, 't'},    {&form.FarPtrCBox2, 'f'},   {&form.NearPtrCBox2, 'n'},
    };
    // WriteMessageFile is given the lambda and decides when to call it. The lambda applies each
    // ticked box's letter in the table's order and returns true every time.
    return runs::WriteMessageFile(exporter, path, fe, [&](TMsgExp &e) {
        for (const auto &[box, letter] : flags)
            if (box->checked)
                e.ApplyFlag(letter);
        return true;
    });
}

} // namespace quorlis
