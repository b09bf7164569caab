/* TarnexRun.cpp - the private slapd of the tarnex tests, started and stopped by tests/support/slapd.sh */
#include "TarnexRun.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace tarnex_test {

// Runs the script's start with the scratch directory, then reads its output: three fixed lines,
// then optional key=value lines.
PrivateSlapd::PrivateSlapd(bool tls, bool ldapi)
{
    std::vector<std::string> args = {"start", m_dir.path()};
    if (tls)
        args.push_back("--tls");
    if (ldapi)
        args.push_back("--ldapi");
    const ProgramResult started = test_files::runProgram(SLAPD_SCRIPT, ".", args);
    std::istringstream lines(started.output);
    // The first three lines are, in order, the URI, the admin DN and the password file path.
    std::getline(lines, m_uri);
    std::getline(lines, m_adminDn);
    std::getline(lines, m_passwordFile);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        // A line without '=' gives npos, so both key and value become the whole line; it matches
        // no key and is ignored.
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "ldaps")
            m_ldapsUri = value;
        else if (key == "ldapi")
            m_ldapiUri = value;
        else if (key == "cacert")
            m_caCert = value;
    }
    // The output is parsed before this check so that the error can carry the script's standard
    // error; an empty password file name means fewer than three lines came out.
    if (started.exitCode != 0 || m_passwordFile.empty())
        throw std::runtime_error("slapd did not start: " + started.errors);
    m_password = test_files::readFile(m_passwordFile);
    const size_t colon = m_uri.rfind(':');
    m_port = m_uri.substr(colon + 1, m_uri.find('/', colon) - colon - 1);
}

std::string PrivateSlapd::log() const { return test_files::readFile(m_dir.path("slapd.log")); }

// The body runs before m_dir is destroyed, so the script still finds the server's directory when
// it stops it.
PrivateSlapd::~PrivateSlapd() { test_files::runProgram(SLAPD_SCRIPT, ".", {"stop", m_dir.path()}); }

ProgramResult PrivateSlapd::tool(const std::string &name, const std::vector<std::string> &args,
                                 const std::string &input, const std::string &bindDn) const
{
    // Simple bind (-x) with the password taken from the file (-y); the caller's args follow these
    // options.
    std::vector<std::string> all = {"-x", "-H", m_uri, "-D", bindDn.empty() ? m_adminDn : bindDn,
                                    "-y", m_passwordFile};
    all.insert(all.end(), args.begin(), args.end());
    return test_files::runProgram(name, ".", all, -1, input);
}

std::string PrivateSlapd::dump() const
{
    const ProgramResult found = tool("ldapsearch", {"-LLL", "-o", "ldif-wrap=no", "-b", "o=test"});
    // Exit code 32 means o=test does not exist.
    if (found.exitCode == 32) /* no such object */
        return "";
    if (found.exitCode != 0)
        throw std::runtime_error("ldapsearch failed: " + found.errors);
    std::vector<std::string> entries;
    std::string entry;
    std::istringstream lines(found.output);
    // Entries are separated by blank lines; each starts with its dn line, so sorting the entry
    // texts orders them by dn.
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            if (!entry.empty())
                entries.push_back(entry);
            entry.clear();
        } else {
            entry += line + "\n";
        }
    }
    if (!entry.empty())
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (const std::string &e : entries)
        out += e + "\n";
    return out;
}

void PrivateSlapd::clear() const
{
    // A base search asking for attribute 1.1 returns no attributes and only tests whether o=test
    // exists.
    if (tool("ldapsearch", {"-b", "o=test", "-s", "base", "1.1"}).exitCode == 32) /* nothing to remove */
        return;
    const ProgramResult removed = tool("ldapdelete", {"-r", "o=test"});
    // Exit code 32 from ldapdelete is also accepted: a missing o=test is not an error.
    if (removed.exitCode != 0 && removed.exitCode != 32)
        throw std::runtime_error("ldapdelete failed: " + removed.errors);
}

} // namespace tarnex_test
