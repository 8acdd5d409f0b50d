#pragma once

// Taken into every test's translation unit by test_support, so that GoogleTest finds it wherever a test
// compares QStrings; the tests without Qt go without.
#if __has_include(<QString>)
#include <QString>

#include <ostream>

// A QString that fails a comparison is shown as its text, not as the bytes of the object.
inline void PrintTo(const QString& testo, std::ostream* uscita)
{
    *uscita << '"' << testo.toStdString() << '"';
}
#endif
