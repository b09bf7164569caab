/* LdifWriter.cpp - RFC 2849 change records: safe strings as they are, anything else in base64 */
#include "LdifWriter.h"

namespace tarnex {

namespace {

// NUL, CR, LF and any byte above 0x7F make a value unsafe, so it goes to base64.
bool isSafeChar(unsigned char c) { return c >= 0x01 && c <= 0x7F && c != '\n' && c != '\r'; }

/* An attribute description: letters, digits, '-', ';', '.' and the like;
   nothing that could end the line or the type early. */
bool isWritableType(std::string_view type)
{
    if (type.empty())
        return false;
    // This rejects blanks, control characters, DEL and above, and ':', any of which would end the
    // type or the line early.
    for (unsigned char c : type)
        if (c <= 0x20 || c >= 0x7F || c == ':')
            return false;
    return true;
}

void appendLine(std::string &out, std::string_view type, std::string_view value)
{
    out.append(type);
    // A value gives one of three forms: empty as "sn:", safe as "sn: X", anything else as "sn:: "
    // plus base64; for example "b " ends in a blank, so it becomes "sn:: YiA=".
    if (value.empty()) {
        out += ":\n";
    } else if (isSafeString(value) && value.back() != ' ') {
        out += ": ";
        out.append(value);
        out += '\n';
    } else {
        out += ":: ";
        out += base64(value);
        out += '\n';
    }
}

// The length comes from bv_len, so a value with embedded NUL bytes is kept whole.
std::string_view valueOf(const berval *v) { return {v->bv_val, static_cast<size_t>(v->bv_len)}; }

// This runs before anything is appended, so a failure leaves out untouched.
bool checkTypes(const ChangeEntry &entry, std::string &problem)
{
    for (LDAPMod **mod = entry.mods; mod && *mod; ++mod) {
        const char *type = (*mod)->mod_type ? (*mod)->mod_type : "";
        if (!isWritableType(type)) {
            problem = "the attribute type \"" + std::string(type) + "\" cannot be written as LDIF";
            return false;
        }
        if (!modOperationName((*mod)->mod_op)) {
            problem = "the modification of " + std::string(type) + " has no known operation";
            return false;
        }
    }
    return true;
}

} // namespace

bool isSafeString(std::string_view text)
{
    if (text.empty())
        return true;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    // RFC 2849 forbids these as the first character of a plain value: after "type:" a ':' would
    // read as base64, a '<' as a URL, and a leading blank would be taken as the separator.
    if (first == ' ' || first == ':' || first == '<')
        return false;
    for (unsigned char c : text)
        if (!isSafeChar(c))
            return false;
    return true;
}

std::string base64(std::string_view bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Every 3 input bytes become 4 characters, rounded up; for example, 4 bytes give (6 / 3) * 4 =
    // 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Only whole 3-byte groups go through this loop; for 5 bytes it runs once (i = 0) and leaves 2
    // bytes from i = 3 for the tail.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned bits = static_cast<unsigned char>(bytes[i]) << 16 |
                              static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += digits[bits >> 18];
        out += digits[(bits >> 12) & 63];
        out += digits[(bits >> 6) & 63];
        out += digits[bits & 63];
    }
    if (i < bytes.size()) {
        // One leftover byte gives two digits and "=="; two leftover bytes give three digits and
        // "=".
        const bool two = i + 1 < bytes.size();
        const unsigned bits = static_cast<unsigned char>(bytes[i]) << 16 |
                              (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
        out += digits[bits >> 18];
        out += digits[(bits >> 12) & 63];
        out += two ? digits[(bits >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool appendChangeRecord(const ChangeEntry &entry, std::string &out, std::string &problem)
{
    // The operation is checked before anything is appended, so an unknown one leaves out
    // unchanged.
    const int operation = entry.flags & EntryOperationMask;
    if (operation != EntryAdd && operation != EntryModify && operation != EntryDelete && operation != EntryModRdn) {
        problem = "the entry has no known operation (" + std::to_string(entry.flags) + ")";
        return false;
    }
    // Delete and modrdn records write no attribute types, so only add and modify are checked.
    if ((operation == EntryAdd || operation == EntryModify) && !checkTypes(entry, problem))
        return false;
    appendLine(out, "dn", entry.dn ? entry.dn : "");
    switch (operation) {
    case EntryAdd:
        out += "changetype: add\n";
        for (LDAPMod **mod = entry.mods; mod && *mod; ++mod)
            for (berval **v = (*mod)->mod_bvalues; v && *v; ++v)
                appendLine(out, (*mod)->mod_type, valueOf(*v));
        break;
    case EntryModify:
        out += "changetype: modify\n";
        // Each modification becomes an "op: type" line, then its values, then a "-" line; a
        // modification with no values gives only the op line and the "-".
        for (LDAPMod **mod = entry.mods; mod && *mod; ++mod) {
            out += modOperationName((*mod)->mod_op);
            out += ": ";
            // The type is written unencoded, which is safe because checkTypes has already accepted
            // it.
            out += (*mod)->mod_type;
            out += '\n';
            for (berval **v = (*mod)->mod_bvalues; v && *v; ++v)
                appendLine(out, (*mod)->mod_type, valueOf(*v));
            out += "-\n";
        }
        break;
    case EntryDelete:
        out += "changetype: delete\n";
        break;
    case EntryModRdn:
        out += "changetype: modrdn\n";
        appendLine(out, "newrdn", entry.newRdn ? entry.newRdn : "");
        out += entry.deleteOldRdn ? "deleteoldrdn: 1\n" : "deleteoldrdn: 0\n";
        // newsuperior is written only when it is set; newrdn is always written, as "newrdn:" when
        // it is absent.
        if (entry.newSuperior)
            appendLine(out, "newsuperior", entry.newSuperior);
        break;
    }
    // The empty line ends the record; records follow one another in out.
    out += '\n';
    return true;
}

} // namespace tarnex
