/* QtTestStrings.h - Qt Test shows std::string values, and lists of them, when a comparison fails */
#pragma once

#include <QTest>

#include <string>
#include <vector>

namespace QTest {

template <> inline char *toString(const std::string &text)
{
    return QTest::toPrettyCString(text.data(), static_cast<qsizetype>(text.size()));
}

template <> inline char *toString(const std::vector<std::string> &texts)
{
    std::string all = "{";
    for (const std::string &text : texts)
        all += (all.size() > 1 ? ", \"" : "\"") + text + "\"";
    all += "}";
    return toString(all);
}

} // namespace QTest
