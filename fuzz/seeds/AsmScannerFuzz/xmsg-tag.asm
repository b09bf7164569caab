 XMSG <'tagged'>, 3
MSG <'plain'>
