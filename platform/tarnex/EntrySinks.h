/* EntrySinks.h - where the host puts the entries a handler hands it: LDIF or an LDAP server */
#pragma once

#include "FileReplacement.h"
#include "HandlerInterface.h"
#include "TarnexOptions.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnex {

class EntrySink {
public:
    virtual ~EntrySink() = default;
    /* Applies one entry. Answers 0, -1 when the run must stop, or the
       operation's error status; a failure is reported on standard error. */
    virtual int apply(const ChangeEntry &entry) = 0;
    /* Ends the run; runOk tells whether it went well. Answers false when
       the output could not be completed. */
    virtual bool finish(bool runOk) = 0;
};

/* LDIF change records to standard output, or to a file that is replaced
   once every record handed on was written: only when the run went well,
   or, with keepGoing (the user's -c), whether it went well or not, so that
   the file holds what standard output would. */
class LdifSink : public EntrySink {
public:
    LdifSink(std::optional<std::string> output, bool keepGoing)
        : m_output(std::move(output)), m_keepGoing(keepGoing)
    {
    }
    /* Creates the new output file; answers false after a report line. */
    bool open();
    int apply(const ChangeEntry &entry) override;
    bool finish(bool runOk) override;

private:
    bool flush();

    std::optional<std::string> m_output;
    bool m_keepGoing;
    std::optional<platform::FileReplacement> m_file;
    std::string m_buffer;
    std::string m_problem;
    int m_error = 0;
};

/* The entries applied through OpenLDAP's client library. Every answer is
   the operation's LDAP result code; an error of the client library (the
   server is gone) stops the run. */
class LdapSink : public EntrySink {
public:
    LdapSink() = default;
    ~LdapSink() override;
    /* Connects to the server of options (-H, or -s and -p), starts TLS as
       -Z or -ZZ asks, and binds: with SASL EXTERNAL (-Y), or a simple bind
       as the bind dn with the password (anonymous without either).
       Certificates are checked as libldap's configuration says
       (/etc/ldap/ldap.conf, LDAPTLS_* variables). Answers false after one
       report line naming the URI and libldap's reason, which never shows
       the password. */
    bool connect(const TarnexOptions &options);
    int apply(const ChangeEntry &entry) override;
    bool finish(bool runOk) override;

    /* The URI connect() used. */
    const std::string &uri() const { return m_uri; }

private:
    bool open();
    void close();
    bool startTls(int level);
    bool bind(const TarnexOptions &options);
    void report(const char *operation, const char *dn, int code);
    /* libldap's reason for code: its text, the code, and the server's or
       the library's diagnostic when there is one. */
    std::string reason(int code) const;

    struct ldap *m_ld = nullptr;
    std::string m_uri;
};

} // namespace tarnex
