/* CScannerFuzz.cpp - the C scanner on any source, then the library's normalisation and a written XLIFF file
 *
 * The first byte holds the run's options (bit 0 -c, bit 1 -x, bit 2 -e,
 * bit 3 -f, bit 4 -l 40); the rest is the source. A scan that succeeds
 * goes on as a create run does, and the file written must load again.
 */
#include "FuzzSupport.h"
#include "Scanners.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static fuzz::MsgBuffer msg;
    const int options = data[0];
    const std::string_view source(reinterpret_cast<const char *>(data) + 1, size - 1);

    fuzz::freshLibrary();
    msg.clear();
    xlfHeader header{};
    header.sourceLanguage = "en";
    header.datatype = "CString";
    header.category = "TVM";
    header.productName = "FUZZ";
    header.productVersion = "1.0";
    header.tran = "1.0";
    header.countType = ' ';
    CopyHeader(&header);

    int ok = 0;
    {
        TMsgExtr x;
        x.msgBuf = msg.buf;
        std::strcpy(x.srcName, "FUZZ.C");
        x.equate = (options & 4) ? 1 : 0;
        x.skipLengthCheck = (options & 8) ? 0 : 1;
        x.maxLength = (options & 16) ? 40 : 0;
        x.BeginMatching();
        std::string copy;
        x.OpenSourceMemory(source);
        x.OpenOutputMemory(copy);
        ok = ScanCSource(x, options & 1, (options & 2) ? 0 : 1);
        x.CloseSource();
        x.FinishOutput(TMsgExtr::KeepCopy, "");
        if (ok)
            ok = x.FinalCheck();
    }
    if (ok && PutCountTypeInfo(msg.buf)) {
        ChangeParmsAndCtrls(msg.buf);
        const std::string &path = fuzz::scratchFile("cscanner.xlf");
        if (CreateXliff(TOOL_KORTEL, path.c_str(), msg.buf)) {
            fuzz::freshLibrary();
            msg.clear();
            if (!LoadXliff(path.c_str(), msg.buf))
                fuzz::broken("the XLIFF file of a scanned source does not load", msg.buf);
        }
    }
    CleanUp();
    return 0;
}
