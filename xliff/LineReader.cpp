/* LineReader.cpp - text-mode line pieces out of large binary reads */
#include "LineReader.h"

#include <algorithm>
#include <cstring>

namespace pellora {

bool LineReader::refill()
{
    m_pos = 0;
    if (!m_block)
        m_block.reset(new char[m_blockSize]);
    m_len = std::fread(m_block.get(), 1, m_blockSize, m_file);
    if (m_len == 0 && std::ferror(m_file))
        m_failed = true;
    return m_len > 0;
}

bool LineReader::lineFeedFollows()
{
    return (m_pos < m_len || refill()) && m_block[m_pos] == '\n';
}

bool LineReader::next(std::string_view &piece)
{
    /* The usual case: the whole piece lies in the block. Its CR LF becomes
       LF in place, the CR's byte taking the LF. */
    if (m_pos < m_len) {
        char *start = m_block.get() + m_pos;
        const size_t n = std::min(m_len - m_pos, m_maxPiece);
        if (char *lf = static_cast<char *>(std::memchr(start, '\n', n))) {
            size_t take = static_cast<size_t>(lf - start) + 1;
            m_pos += take;
            if (take >= 2 && lf[-1] == '\r') {
                lf[-1] = '\n';
                --take;
            }
            piece = std::string_view(start, take);
            return true;
        }
        if (n == m_maxPiece) {
            m_pos += n;
            if (start[n - 1] != '\r') {
                piece = std::string_view(start, n);
                return true;
            }
            /* A piece cut right after a CR: a following LF makes the pair
               one LF. Looking may read the next block over this one. */
            m_carried.assign(start, n);
            if (lineFeedFollows()) {
                m_carried.back() = '\n';
                ++m_pos;
            }
            piece = m_carried;
            return true;
        }
    }

    /* The piece runs over the end of the block: gather it. */
    m_carried.clear();
    while (m_carried.size() < m_maxPiece) {
        if (m_pos == m_len && !refill())
            break;
        const size_t n = std::min(m_len - m_pos, m_maxPiece - m_carried.size());
        const char *start = m_block.get() + m_pos;
        const char *lf = static_cast<const char *>(std::memchr(start, '\n', n));
        if (lf) {
            const size_t take = static_cast<size_t>(lf - start) + 1;
            m_carried.append(start, take);
            m_pos += take;
            /* CR LF, the CR perhaps taken with the block before, is one LF. */
            if (m_carried.size() >= 2 && m_carried[m_carried.size() - 2] == '\r')
                m_carried.erase(m_carried.size() - 2, 1);
            piece = m_carried;
            return true;
        }
        m_carried.append(start, n);
        m_pos += n;
    }
    if (!m_carried.empty() && m_carried.back() == '\r' && lineFeedFollows()) {
        m_carried.back() = '\n';
        ++m_pos;
    }
    piece = m_carried;
    return !m_carried.empty();
}

} // namespace pellora
