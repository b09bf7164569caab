/* LdifWriter.h - change entries written as RFC 2849 change records */
#pragma once

#include "HandlerInterface.h"

#include <string>
#include <string_view>

namespace tarnex {

/* Appends the change record of entry to out:

       dn: cn=a,o=b            dn: cn=a,o=b          dn: cn=a,o=b
       changetype: add         changetype: modify    changetype: modrdn
       cn: a                   replace: sn           newrdn: cn=c
       sn:: IGI=               sn: X                 deleteoldrdn: 1
                               -                     newsuperior: o=d

   A dn or value that is not a safe string, or that ends in a blank, is
   written in base64 after "::"; an empty one as "type:". Lines end in LF
   and are not folded; the record ends with an empty line. Answers false,
   appending nothing, when the entry cannot be written as LDIF (no
   operation, or an attribute type that is empty or holds a blank, a
   control character, a ':' or a byte above 0x7E); problem then says
   why. */
bool appendChangeRecord(const ChangeEntry &entry, std::string &out, std::string &problem);

/* True when text can stand after "type: " as it is. */
bool isSafeString(std::string_view text);

/* The base64 form of bytes (RFC 2045 alphabet, padded). */
std::string base64(std::string_view bytes);

} // namespace tarnex
