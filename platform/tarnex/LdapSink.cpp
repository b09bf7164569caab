/* LdapSink.cpp - the entries applied to an LDAP server: add, modify, delete and rename after a simple bind */
#include "EntrySinks.h"

#include <cstdio>
#include <cstring>

namespace tarnex {

namespace {

std::string uriOf(const std::string &host, int port)
{
    if (host.find("://") != std::string::npos)
        return host;
    /* An IPv6 address goes in brackets. */
    const std::string name = host.find(':') != std::string::npos && host[0] != '[' ? "[" + host + "]" : host;
    return "ldap://" + name + ":" + std::to_string(port);
}

} // namespace

LdapSink::~LdapSink()
{
    if (m_ld)
        ldap_unbind_ext_s(m_ld, nullptr, nullptr);
}

bool LdapSink::connect(const std::string &host, int port, const std::optional<std::string> &bindDn,
                       const std::optional<std::string> &password)
{
    m_uri = uriOf(host, port);
    int rc = ldap_initialize(&m_ld, m_uri.c_str());
    if (rc == LDAP_SUCCESS) {
        const int version = LDAP_VERSION3;
        ldap_set_option(m_ld, LDAP_OPT_PROTOCOL_VERSION, &version);
        berval credentials{0, nullptr};
        std::string secret = password.value_or(std::string());
        credentials.bv_val = secret.data();
        credentials.bv_len = secret.size();
        rc = ldap_sasl_bind_s(m_ld, bindDn ? bindDn->c_str() : "", LDAP_SASL_SIMPLE, &credentials, nullptr, nullptr,
                              nullptr);
        std::memset(secret.data(), 0, secret.size());
    }
    if (rc != LDAP_SUCCESS) {
        std::fprintf(stderr, "tarnex: cannot bind to %s%s%s: %s (%d)\n", m_uri.c_str(), bindDn ? " as " : "",
                     bindDn ? bindDn->c_str() : "", ldap_err2string(rc), rc);
        return false;
    }
    return true;
}

void LdapSink::report(const char *operation, const char *dn, int code)
{
    char *diagnostic = nullptr;
    ldap_get_option(m_ld, LDAP_OPT_DIAGNOSTIC_MESSAGE, &diagnostic);
    std::fprintf(stderr, "tarnex: %s \"%s\": %s (%d)%s%s\n", operation, dn, ldap_err2string(code), code,
                 diagnostic && *diagnostic ? ": " : "", diagnostic && *diagnostic ? diagnostic : "");
    ldap_memfree(diagnostic);
}

int LdapSink::apply(const ChangeEntry &entry)
{
    const char *dn = entry.dn ? entry.dn : "";
    const char *operation = nullptr;
    int rc;
    switch (entry.flags & EntryOperationMask) {
    case EntryAdd:
        operation = "add";
        rc = ldap_add_ext_s(m_ld, dn, entry.mods, nullptr, nullptr);
        break;
    case EntryModify:
        operation = "modify";
        rc = ldap_modify_ext_s(m_ld, dn, entry.mods, nullptr, nullptr);
        break;
    case EntryDelete:
        operation = "delete";
        rc = ldap_delete_ext_s(m_ld, dn, nullptr, nullptr);
        break;
    case EntryModRdn:
        operation = "rename";
        rc = ldap_rename_s(m_ld, dn, entry.newRdn ? entry.newRdn : "", entry.newSuperior, entry.deleteOldRdn,
                           nullptr, nullptr);
        break;
    default:
        std::fprintf(stderr, "tarnex: the entry \"%s\" has no known operation (%d)\n", dn, entry.flags);
        return LDAP_PARAM_ERROR;
    }
    if (rc == LDAP_SUCCESS)
        return 0;
    report(operation, dn, rc);
    /* The client library's own errors are negative: the connection is
       gone or unusable, and no later entry can fare better. */
    return rc < 0 ? -1 : rc;
}

bool LdapSink::finish(bool) { return true; }

} // namespace tarnex
