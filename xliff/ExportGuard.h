/* ExportGuard.h - the catch-all every C export runs its body in */
#pragma once

#include "MsgBuf.h"

#include <new>

namespace pellora {

/* Runs body; an exception becomes a report line in msgBuf (when there is
   one) and the result `failed`. Nothing is thrown across the C boundary. */
template <class Result, class Body>
Result guarded(char *msgBuf, Result failed, Body &&body) noexcept
{
    ReportScope scope;
    try {
        return body();
    } catch (const std::bad_alloc &) {
        appendMsg(msgBuf, "Error: Out of memory.\r\n");
    } catch (...) {
        appendMsg(msgBuf, "Error: Unexpected internal failure.\r\n");
    }
    return failed;
}

/* The same for exports that return nothing and have no buffer. */
template <class Body>
void guarded(Body &&body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}

} // namespace pellora
