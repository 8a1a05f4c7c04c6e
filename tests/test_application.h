#pragma once
// Widgets, fonts and images need an application object: the first test that needs one creates it,
// and it lives as long as the test process.

#include <QApplication>

namespace est03::test {

inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "est03-tests";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace est03::test
