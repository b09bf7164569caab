/* Expander.cpp - the operators of a value template: $$, $C, $N, $R, $A, each with its optional format */
#include "Expander.h"

#include "TemplateFormat.h"
#include "ValueLists.h"

#include <climits>

namespace lumbra {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Holds one expansion: the template, the output built up in place and the fault to fill. Each
// failing step returns the status from fail, which also records where, and run stops at the first
// non-zero status.
class Expansion {
public:
    Expansion(Generation &generation, const LumbraState &state, std::string_view text, std::string &out,
              ExpansionFault &fault)
        : m_generation(generation), m_state(state), m_text(text), m_out(out), m_fault(fault)
    {
    }

    int run()
    {
        // Emptied here, so after a fault out holds only the text made before it.
        m_out.clear();
        size_t i = 0;
        while (i < m_text.size()) {
            if (m_text[i] != '$') {
                // Checking before each append keeps out within MaxExpandedLength; the fault points
                // at the character that would not fit.
                if (m_out.size() >= MaxExpandedLength)
                    return fail(StatusTooLong, i);
                m_out += m_text[i++];
                continue;
            }
            // On success operatorAt has moved i past the whole operator.
            const int status = operatorAt(i);
            if (status != StatusOk)
                return status;
        }
        return StatusOk;
    }

private:
    /* Records a fault at the 0-based index of the template. */
    int fail(int status, size_t index)
    {
        m_fault.status = status;
        // A fault at index 0 is shown as column 1, which the caret display turns into no blanks
        // before the caret.
        m_fault.position = index + 1;
        return status;
    }

    /* The ')' that ends an operator whose '(' is at open. */
    size_t closeOf(size_t open) const { return m_text.find(')', open + 1); }

    int withFormat(size_t from, size_t close, ValueKind kind, CheckedFormat &format)
    {
        size_t offset = 0;
        // The offset from checkFormat counts from from, the first character after '(' or ','.
        if (!checkFormat(m_text.substr(from, close - from), kind, format, offset))
            return fail(StatusInvalidOperator, from + offset);
        return StatusOk;
    }

    int operatorAt(size_t &i)
    {
        const size_t dollar = i;
        // A '$' as the last character is reported one past it, where the operator letter is
        // missing.
        if (i + 1 >= m_text.size())
            return fail(StatusInvalidOperator, i + 1);
        const char op = m_text[i + 1];
        const size_t open = i + 2;
        switch (op) {
        case '$':
            if (m_out.size() >= MaxExpandedLength)
                return fail(StatusTooLong, dollar);
            m_out += '$';
            i = open;
            return StatusOk;
        case 'C': {
            CheckedFormat format = defaultFormat(ValueKind::Number);
            i = open;
            // Without '(' the counter uses "%d" and scanning resumes right after the C, so "$Cx"
            // gives the counter followed by x.
            if (open < m_text.size() && m_text[open] == '(') {
                const size_t close = closeOf(open);
                if (close == std::string_view::npos)
                    return fail(StatusMissingCloseParen, m_text.size());
                if (const int status = withFormat(open + 1, close, ValueKind::Number, format))
                    return status;
                i = close + 1;
            }
            // A counter that does not fit under MaxExpandedLength is reported at its '$'.
            if (!appendNumber(format, m_generation.counter, m_out, MaxExpandedLength))
                return fail(StatusTooLong, dollar);
            return StatusOk;
        }
        case 'N':
            return randomNumber(dollar, open, i);
        case 'R':
        case 'A':
            return named(op, dollar, open, i);
        default:
            return fail(StatusInvalidOperator, i + 1);
        }
    }

    /* Reads a decimal number of at most INT_MAX at k. */
    bool readNumber(size_t &k, size_t end, long long &value) const
    {
        value = 0;
        // Stops at the first non-digit or at end; checking after each digit keeps value within
        // INT_MAX, so 2147483647 passes and 2147483648 fails.
        for (; k < end && isDigit(m_text[k]); ++k) {
            value = value * 10 + (m_text[k] - '0');
            if (value > INT_MAX)
                return false;
        }
        return true;
    }

    int randomNumber(size_t dollar, size_t open, size_t &i)
    {
        if (open >= m_text.size() || m_text[open] != '(')
            return fail(StatusMissingOpenParen, open);
        const size_t close = closeOf(open);
        if (close == std::string_view::npos)
            return fail(StatusMissingCloseParen, m_text.size());
        size_t k = open + 1;
        // "$N()" and "$N(x" are both reported as a missing range at the first character inside the
        // parenthesis.
        if (k == close || !isDigit(m_text[k]))
            return fail(StatusMissingRange, k);
        long long low, high;
        const size_t lowAt = k;
        if (!readNumber(k, close, low))
            return fail(StatusInvalidRange, lowAt);
        if (k == close || m_text[k] != '-')
            return fail(StatusInvalidRange, k);
        const size_t highAt = ++k;
        if (k == close || !isDigit(m_text[k]))
            return fail(StatusInvalidRange, k);
        // high is the divisor below, so 0 is refused.
        if (!readNumber(k, close, high) || high == 0)
            return fail(StatusInvalidRange, highAt);
        CheckedFormat format = defaultFormat(ValueKind::Number);
        if (k != close) {
            if (m_text[k] != ',')
                return fail(StatusInvalidRange, k);
            if (const int status = withFormat(k + 1, close, ValueKind::Number, format))
                return status;
        }
        // With $N(10-20), r is a draw % 20; a first draw giving 3 is below 10, so r becomes 10
        // plus a second draw % 20, say 10 + 17 = 27, which is above 20 and so becomes (10 + 20) /
        // 2 = 15.
        long long r = m_generation.nextRandom() % high;
        if (r < low)
            r = low + m_generation.nextRandom() % high;
        if (r > high)
            r = (low + high) / 2;
        if (!appendNumber(format, r, m_out, MaxExpandedLength))
            return fail(StatusTooLong, dollar);
        i = close + 1;
        return StatusOk;
    }

    int named(char op, size_t dollar, size_t open, size_t &i)
    {
        if (open >= m_text.size() || m_text[open] != '(')
            return fail(StatusMissingOpenParen, open);
        const size_t close = closeOf(open);
        if (close == std::string_view::npos)
            return fail(StatusMissingCloseParen, m_text.size());
        // The name ends at the first ',' before ')', or at ')'; whatever follows the ',' is the
        // format, checked as text.
        const size_t nameEnd = std::min(m_text.find(',', open + 1), close);
        const std::string_view name = m_text.substr(open + 1, nameEnd - open - 1);
        if (name.empty())
            return fail(StatusMissingListName, nameEnd);
        CheckedFormat format = defaultFormat(ValueKind::Text);
        if (nameEnd != close)
            if (const int status = withFormat(nameEnd + 1, close, ValueKind::Text, format))
                return status;
        std::string_view value;
        if (op == 'R') {
            const int status = listValue(name, open + 1, value);
            if (status != StatusOk)
                return status;
        } else {
            const Attribute *attribute = nullptr;
            for (const Attribute &a : m_generation.attributes) {
                // The first attribute that sameName matches is used, and its expanded text is
                // taken, not its template.
                if (sameName(a.name, name)) {
                    attribute = &a;
                    break;
                }
            }
            if (!attribute)
                return fail(StatusInvalidReference, open + 1);
            value = attribute->expanded;
        }
        if (!appendText(format, value, m_out, MaxExpandedLength))
            return fail(StatusTooLong, dollar);
        i = close + 1;
        return StatusOk;
    }

    int listValue(std::string_view name, size_t nameAt, std::string_view &value)
    {
        // A known list answers its next value through nextValue; a known but empty list is a fault
        // at the name.
        const int index = findList(m_generation, name);
        if (index >= 0) {
            ValueList &list = m_generation.lists[static_cast<size_t>(index)];
            if (list.size() == 0)
                return fail(StatusNoValues, nameAt);
            value = nextValue(m_generation, list);
            return StatusOk;
        }
        // A new list must fit under MaxValueLists; this message is sent in addition to the fault
        // the caller shows.
        if (m_generation.lists.size() >= MaxValueLists) {
            m_state.say(MessageError, MsgTooManyLists);
            return fail(StatusTooManyLists, nameAt);
        }
        // The list joins lists before it is loaded and stays there whether or not loading
        // succeeds.
        m_generation.lists.emplace_back();
        ValueList &list = m_generation.lists.back();
        list.name.assign(name);
        if (!loadValueList(list, m_generation.templateDirectory)) {
            m_state.say(MessageError, MsgListNotLoaded, list.name);
            // -1 comes with no fault set: MsgListNotLoaded has been sent already and there is no
            // column to show.
            return -1;
        }
        if (list.size() == 0)
            return fail(StatusNoValues, nameAt);
        value = "<RANDOM>";
        return StatusOk;
    }

    Generation &m_generation;
    const LumbraState &m_state;
    std::string_view m_text;
    std::string &m_out;
    ExpansionFault &m_fault;
};

} // namespace

int expandTemplate(Generation &generation, const LumbraState &state, std::string_view text, std::string &out,
                   ExpansionFault &fault)
{
    // Reset so an answer of 0 always comes with an empty fault.
    fault = ExpansionFault();
    return Expansion(generation, state, text, out, fault).run();
}

} // namespace lumbra
