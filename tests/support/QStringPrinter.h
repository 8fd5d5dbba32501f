#pragma once

#include <QString>
#include <ostream>

// GoogleTest shows a QString that failed a check as its text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
