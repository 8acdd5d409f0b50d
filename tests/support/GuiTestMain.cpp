#include "runtime/OneSurface.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the tests before it sets their environment, and listing needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // The same tests with the forms in one surface, the path Wayland takes.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--one-surface") == 0)
            OneSurface::hostInOneSurface(true);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
