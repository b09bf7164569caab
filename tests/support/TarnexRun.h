/* TarnexRun.h - running the built tarnex, and a private slapd for it to talk to */
#pragma once

#include "RunProgram.h"
#include "TestFiles.h"

#include <sstream>
#include <string>
#include <vector>

namespace tarnex_test {

using test_files::ProgramResult;

/* Runs build/bin/tarnex with args in dir. */
inline ProgramResult runTarnex(const std::vector<std::string> &args, const std::string &dir = ".")
{
    return test_files::runProgram(TOOLCHAIN_BIN_DIR "/tarnex", dir, args);
}

/* The same with environment variables ("NAME=VALUE") added for tarnex. */
inline ProgramResult runTarnex(const std::vector<std::string> &args, const std::string &dir,
                               const std::vector<std::string> &environment)
{
    std::vector<std::string> all = environment;
    all.push_back(TOOLCHAIN_BIN_DIR "/tarnex");
    all.insert(all.end(), args.begin(), args.end());
    return test_files::runProgram("env", dir, all);
}

/* The values of the lines "type: value" of an LDIF text, in order (values
   in base64 are not taken). */
inline std::vector<std::string> ldifValues(const std::string &ldif, const std::string &type)
{
    std::vector<std::string> values;
    std::istringstream lines(ldif);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(type + ": ", 0) == 0)
            values.push_back(line.substr(type.size() + 2));
    return values;
}

/* A slapd of the test's own (tests/support/slapd.sh) serving o=test, in a
   scratch directory, stopped at the end. With tls, it has a certificate
   authority of its own (caCert()) and takes StartTLS and ldaps://; with
   ldapi, it listens on a local socket too, where the test's user may bind
   with SASL EXTERNAL and write. */
class PrivateSlapd {
public:
    explicit PrivateSlapd(bool tls = false, bool ldapi = false);
    ~PrivateSlapd();
    PrivateSlapd(const PrivateSlapd &) = delete;
    PrivateSlapd &operator=(const PrivateSlapd &) = delete;

    const std::string &uri() const { return m_uri; }
    const std::string &port() const { return m_port; }
    const std::string &adminDn() const { return m_adminDn; }
    const std::string &password() const { return m_password; }
    const std::string &passwordFile() const { return m_passwordFile; }
    const std::string &ldapsUri() const { return m_ldapsUri; }
    const std::string &ldapiUri() const { return m_ldapiUri; }
    const std::string &caCert() const { return m_caCert; }
    /* The server's own log (slapd -d 0). */
    std::string log() const;

    /* Runs an OpenLDAP tool (ldapsearch, ldapmodify, ...) against the
       server, bound as the administrator (or as bindDn), with args after. */
    ProgramResult tool(const std::string &name, const std::vector<std::string> &args,
                       const std::string &input = "", const std::string &bindDn = "") const;

    /* The entries under o=test as LDIF, sorted by dn, values in server
       order; empty when there is none. */
    std::string dump() const;

    /* Removes o=test and everything under it. */
    void clear() const;

private:
    test_files::ScratchDir m_dir;
    std::string m_uri, m_port, m_adminDn, m_passwordFile, m_password;
    std::string m_ldapsUri, m_ldapiUri, m_caCert;
};

} // namespace tarnex_test
