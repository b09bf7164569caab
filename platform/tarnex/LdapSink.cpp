/* LdapSink.cpp - the entries applied to an LDAP server: connection, TLS and bind, then add, modify, delete and rename */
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

LdapSink::~LdapSink() { close(); }

void LdapSink::close()
{
    if (m_ld)
        ldap_unbind_ext_s(m_ld, nullptr, nullptr);
    m_ld = nullptr;
}

std::string LdapSink::reason(int code) const
{
    std::string text = std::string(ldap_err2string(code)) + " (" + std::to_string(code) + ")";
    char *diagnostic = nullptr;
    if (m_ld)
        ldap_get_option(m_ld, LDAP_OPT_DIAGNOSTIC_MESSAGE, &diagnostic);
    if (diagnostic && *diagnostic)
        text += std::string(": ") + diagnostic;
    ldap_memfree(diagnostic);
    return text;
}

/* A connection of its own: libldap reads its configuration and the
   LDAPTLS_* variables when the first one is made, and checks the server's
   certificate as they say (ldaps:// here, StartTLS later). */
bool LdapSink::open()
{
    int rc = ldap_initialize(&m_ld, m_uri.c_str());
    if (rc == LDAP_SUCCESS) {
        const int version = LDAP_VERSION3;
        ldap_set_option(m_ld, LDAP_OPT_PROTOCOL_VERSION, &version);
        rc = ldap_connect(m_ld);
    }
    if (rc != LDAP_SUCCESS) {
        std::fprintf(stderr, "tarnex: cannot connect to %s: %s\n", m_uri.c_str(), reason(rc).c_str());
        return false;
    }
    return true;
}

bool LdapSink::startTls(int level)
{
    if (level == 0 || ldap_tls_inplace(m_ld))
        return true; /* ldaps:// is TLS from the start */
    const int rc = ldap_start_tls_s(m_ld, nullptr, nullptr);
    if (rc == LDAP_SUCCESS)
        return true;
    if (level >= 2) {
        std::fprintf(stderr, "tarnex: cannot start TLS with %s: %s\n", m_uri.c_str(), reason(rc).c_str());
        return false;
    }
    /* -Z: on without TLS, over a fresh connection, as a failed handshake
       leaves the old one unusable. */
    std::fprintf(stderr, "tarnex: %s did not start TLS: %s; going on without TLS\n", m_uri.c_str(),
                 reason(rc).c_str());
    close();
    return open();
}

bool LdapSink::bind(const TarnexOptions &options)
{
    int rc;
    if (options.saslExternal) {
        /* EXTERNAL with an empty initial response: the identity the
           connection already carries (the peer's user over ldapi://). */
        berval none{0, const_cast<char *>("")};
        berval *serverCredentials = nullptr;
        rc = ldap_sasl_bind_s(m_ld, nullptr, "EXTERNAL", &none, nullptr, nullptr, &serverCredentials);
        ber_bvfree(serverCredentials);
        if (rc != LDAP_SUCCESS) {
            std::fprintf(stderr, "tarnex: cannot bind to %s with SASL EXTERNAL: %s\n", m_uri.c_str(),
                         reason(rc).c_str());
            return false;
        }
        return true;
    }
    /* libldap copies the password into its request and wipes nothing;
       ours is wiped by its owner. */
    const std::string_view secret = options.password.view();
    berval credentials{secret.size(), const_cast<char *>(secret.data())};
    rc = ldap_sasl_bind_s(m_ld, options.bindDn ? options.bindDn->c_str() : "", LDAP_SASL_SIMPLE, &credentials,
                          nullptr, nullptr, nullptr);
    if (rc != LDAP_SUCCESS) {
        std::fprintf(stderr, "tarnex: cannot bind to %s%s%s: %s\n", m_uri.c_str(), options.bindDn ? " as " : "",
                     options.bindDn ? options.bindDn->c_str() : "", reason(rc).c_str());
        return false;
    }
    return true;
}

bool LdapSink::connect(const TarnexOptions &options)
{
    m_uri = options.uri ? *options.uri : uriOf(options.host, options.port);
    if (!open() || !startTls(options.startTls) || !bind(options)) {
        close();
        return false;
    }
    return true;
}

void LdapSink::report(const char *operation, const char *dn, int code)
{
    std::fprintf(stderr, "tarnex: %s \"%s\": %s\n", operation, dn, reason(code).c_str());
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
