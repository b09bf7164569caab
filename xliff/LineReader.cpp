/* LineReader.cpp - text-mode line pieces out of large binary reads */
#include "LineReader.h"

#include <algorithm>
#include <cstring>

namespace pellora {

bool LineReader::refill()
{
    m_pos = 0;
    m_len = std::fread(m_block.data(), 1, m_block.size(), m_file);
    if (m_len == 0 && std::ferror(m_file))
        m_failed = true;
    return m_len > 0;
}

bool LineReader::next(std::string &piece)
{
    piece.clear();
    while (piece.size() < m_maxPiece) {
        if (m_pos == m_len && !refill())
            break;
        const size_t n = std::min(m_len - m_pos, m_maxPiece - piece.size());
        const char *start = m_block.data() + m_pos;
        const char *lf = static_cast<const char *>(std::memchr(start, '\n', n));
        if (lf) {
            const size_t take = static_cast<size_t>(lf - start) + 1;
            piece.append(start, take);
            m_pos += take;
            /* CR LF, the CR perhaps taken with the block before, is one LF. */
            if (piece.size() >= 2 && piece[piece.size() - 2] == '\r')
                piece.erase(piece.size() - 2, 1);
            return true;
        }
        piece.append(start, n);
        m_pos += n;
    }
    /* A piece cut right after a CR: a following LF makes the pair one LF. */
    if (!piece.empty() && piece.back() == '\r' && (m_pos < m_len || refill()) &&
        m_block[m_pos] == '\n') {
        piece.back() = '\n';
        ++m_pos;
    }
    return !piece.empty();
}

} // namespace pellora
