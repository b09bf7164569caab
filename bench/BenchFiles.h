/* BenchFiles.h - the generated XLIFF files the benchmarks read */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace bench_files {

/* A path in the temporary directory, of this process. */
inline std::string scratchPath(const std::string &name)
{
    const char *tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-" + std::to_string(getpid());
}

/* A file in the writer's layout: CString messages with a placeholder,
   German targets, notes and parameter notes, from 97 source files. Written
   a message at a time, so a file of a million messages (some 650 MB) takes
   no memory to write. Returns false when it cannot be written. */
inline bool writeXliffFile(const std::string &path, int messages)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<!DOCTYPE xliff PUBLIC \"-//XLIFF//DTD XLIFF//EN\" "
        "\"http://www.oasis-open.org/committees/xliff/documents/xliff.dtd\" >\r\n"
        "<xliff version=\"1.0\">\r\n"
        "\t<file tool=\"Kortel\" ts=\"mdb\" source-language=\"en\" target-language=\"de\" "
        "original=\"bench.xlf\" datatype=\"CString\" category=\"TVM\" product-name=\"BENCH\" "
        "product-version=\"1.0\">\r\n"
        "\t\t<header>\r\n\t\t\t<count-group name=\"Holvane\">\r\n"
        "\t\t\t\t<count count-type=\"CString\">" + std::to_string(messages) + "</count>\r\n"
        "\t\t\t</count-group>\r\n\t\t\t<prop-group name=\"Dev\">\r\n"
        "\t\t\t\t<prop prop-type=\"Tran\">T1</prop>\r\n\t\t\t</prop-group>\r\n\t\t</header>\r\n"
        "\t\t<body>\r\n\t\t\t<group datatype=\"CString\">\r\n";
    bool ok = true;
    for (int i = 1; i <= messages && ok; ++i) {
        const std::string n = std::to_string(i);
        text += "\t\t\t\t<trans-unit id=\"" + n + "\" maxbytes=\"0\" translate=\"yes\">\r\n"
                "\t\t\t\t\t<source>Could not open file <x id=\"1\" ts=\"%s\" /> for message " + n +
                " &amp; more</source>\r\n"
                "\t\t\t\t\t<target>Datei <x id=\"1\" ts=\"%s\" /> f\xC3\xBCr Meldung " + n +
                " konnte nicht ge\xC3\xB6" "ffnet werden</target>\r\n"
                "\t\t\t\t\t<prop-group name=\"Dev\">\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Source file\">module" + std::to_string(i % 97) +
                ".c</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Line number\">" + n + "</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Num params\">1</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Params notes\">&quot;1&quot; file name</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Length preceded\">no</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Internal only\">no</prop>\r\n"
                "\t\t\t\t\t</prop-group>\r\n"
                "\t\t\t\t\t<note from=\"Dev\">Shown when the file can&apos;t be opened</note>\r\n"
                "\t\t\t\t</trans-unit>\r\n";
        if (text.size() >= (1 << 20)) {
            ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
            text.clear();
        }
    }
    text += "\t\t\t</group>\r\n\t\t</body>\r\n\t</file>\r\n</xliff>\r\n";
    ok = ok && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace bench_files
