#include "runtime/qt/OneSurface.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the tests before it sets their environment, and listing needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // ctest can give a discovered test one variable of each kind only: the rest come as arguments.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argomento = argv[i];
        // The same tests with the forms in one surface, the path Wayland takes.
        if (argomento == "--one-surface")
            OneSurface::hostInOneSurface();
        else if (const std::size_t uguale = argomento.find('=', 6);
                 argomento.starts_with("--env=") && uguale != std::string_view::npos)
            qputenv(std::string(argomento.substr(6, uguale - 6)).c_str(),
                    QByteArray(argomento.substr(uguale + 1).data(), qsizetype(argomento.size() - uguale - 1)));
        else if (argomento.starts_with("--unset="))
            qunsetenv(argv[i] + 8);
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
