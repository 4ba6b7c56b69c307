#pragma once
// Readable gtest output for Qt values and for the named rows of the table tests.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{\n";
    for (const QString& s : l)
        *os << "  \"" << s.toStdString() << "\"\n";
    *os << "}";
}

inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

// Rows of a table carry a `name`; print that instead of their bytes.
template <typename Row>
requires requires(const Row& r) { r.name; }
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }
