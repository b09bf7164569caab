/* EditorFiles.h - XLIFF documents for the editor's tests, in the tool chain's layout */
#pragma once

#include <string>
#include <vector>

namespace editor_test {

/* One trans-unit. */
struct Unit {
    int id = 1;
    std::string source;
    std::string target;
    std::string note;
    std::string paramsNotes;
    std::string srcFile = "a.c";
    int lineNum = 1;
    int numParams = 0;
    // Always written as the maxbytes attribute, so 0 appears in the document as maxbytes="0" and
    // is not left out.
    int maxBytes = 0;
    // translate becomes the yes/no translate attribute. lengthPreceded and internalOnly become
    // yes/no props in the Dev prop-group.
    bool translate = true;
    bool lengthPreceded = false;
    bool internalOnly = false;
};

/* A group of trans-units of one datatype ("CString", "MsgLib" or anything). */
struct Group {
    std::string datatype;
    std::vector<Unit> units;
};

/* A trans-unit with its number, source text and source file. */
inline Unit unit(int id, const std::string &source = "text", const std::string &srcFile = "a.c")
{
    Unit u;
    u.id = id;
    u.source = source;
    u.srcFile = srcFile;
    return u;
}

// One count line for the header's count-group. For example, countLine("CString", 3) gives <count
// count-type="CString">3</count> after four tabs, ending in CRLF. document() takes several of
// these concatenated.
inline std::string countLine(const std::string &type, int count)
{
    return "\t\t\t\t<count count-type=\"" + type + "\">" + std::to_string(count) + "</count>\r\n";
}

// Writes one Unit at trans-unit depth. Every text field is pasted in unescaped, so a source may
// carry inline markup such as <x .../> or &amp; and must already be valid XML text.
inline std::string unitLines(const Unit &u)
{
    std::string s = "\t\t\t\t<trans-unit id=\"" + std::to_string(u.id) + "\" maxbytes=\"" +
                    std::to_string(u.maxBytes) + "\" translate=\"" + (u.translate ? "yes" : "no") + "\">\r\n";
    s += "\t\t\t\t\t<source>" + u.source + "</source>\r\n";
    // An empty target writes no target element at all, while the note element below is written
    // even when empty.
    if (!u.target.empty())
        s += "\t\t\t\t\t<target>" + u.target + "</target>\r\n";
    s += "\t\t\t\t\t<prop-group name=\"Dev\">\r\n";
    s += "\t\t\t\t\t\t<prop prop-type=\"Source file\">" + u.srcFile + "</prop>\r\n";
    s += "\t\t\t\t\t\t<prop prop-type=\"Line number\">" + std::to_string(u.lineNum) + "</prop>\r\n";
    s += "\t\t\t\t\t\t<prop prop-type=\"Num params\">" + std::to_string(u.numParams) + "</prop>\r\n";
    s += "\t\t\t\t\t\t<prop prop-type=\"Params notes\">" + u.paramsNotes + "</prop>\r\n";
    s += std::string("\t\t\t\t\t\t<prop prop-type=\"Length preceded\">") + (u.lengthPreceded ? "yes" : "no") +
         "</prop>\r\n";
    s += std::string("\t\t\t\t\t\t<prop prop-type=\"Internal only\">") + (u.internalOnly ? "yes" : "no") +
         "</prop>\r\n";
    s += "\t\t\t\t\t</prop-group>\r\n";
    s += "\t\t\t\t\t<note from=\"Dev\">" + u.note + "</note>\r\n";
    s += "\t\t\t\t</trans-unit>\r\n";
    return s;
}

/* A whole document: the file start tag (tool and languages given), the
   count lines as given, the groups. */
inline std::string document(const std::string &counts, const std::vector<Group> &groups,
                            const std::string &tool = "Kortel", const std::string &languages =
                                                                     "source-language=\"en\" target-language=\"de\"")
{
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                    "<!DOCTYPE xliff PUBLIC \"-//XLIFF//DTD XLIFF//EN\" "
                    "\"http://www.oasis-open.org/committees/xliff/documents/xliff.dtd\" >\r\n"
                    "<xliff version=\"1.0\">\r\n";
    // languages is pasted in as raw attribute text. A caller can therefore give only a
    // source-language, or a code in any spelling. The file's datatype, product name Sample and
    // version 1.0 stay fixed.
    s += "\t<file tool=\"" + tool + "\" ts=\"mdb\" " + languages +
         " original=\"t.xlf\" datatype=\"CString\" category=\"TVM\" product-name=\"Sample\" "
         "product-version=\"1.0\">\r\n";
    // counts goes between the count-group tags unchanged, so an empty string gives an empty
    // count-group.
    s += "\t\t<header>\r\n\t\t\t<count-group name=\"Holvane\">\r\n" + counts +
         "\t\t\t</count-group>\r\n\t\t\t<prop-group name=\"Dev\">\r\n"
         "\t\t\t\t<prop prop-type=\"Tran\">T1</prop>\r\n\t\t\t</prop-group>\r\n\t\t</header>\r\n";
    s += "\t\t<body>\r\n";
    // Groups and their units are written in vector order. An empty vector leaves an empty body,
    // which still loads with the counts from the header.
    for (const Group &g : groups) {
        s += "\t\t\t<group datatype=\"" + g.datatype + "\">\r\n";
        for (const Unit &u : g.units)
            s += unitLines(u);
        s += "\t\t\t</group>\r\n";
    }
    s += "\t\t</body>\r\n\t</file>\r\n</xliff>\r\n";
    return s;
}

/* Numbered CString messages 1..n with the texts "Message i". */
inline Group cstrings(int n)
{
    Group g{"CString", {}};
    for (int i = 1; i <= n; ++i) {
        Unit u;
        u.id = i;
        u.source = "Message " + std::to_string(i);
        u.lineNum = i;
        g.units.push_back(u);
    }
    return g;
}

} // namespace editor_test
