#include "runtime/qt/SinglePress.h"

#include "tests/support/ClicDiProva.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Come
{
    Mouse,
    DoppioClic,
    Spazio
};

struct Pressioni
{
    const char* nome;
    Come come;
    std::vector<std::uint64_t> tempi; // when each press is made, in ms from the first
    int durataMs;                     // how long each action runs
    int azioni;                       // how many actions they must give
};

void PrintTo(const Pressioni& pressioni, std::ostream* uscita)
{
    *uscita << pressioni.nome;
}

std::vector<std::uint64_t> ogni(std::uint64_t passo, int quante)
{
    std::vector<std::uint64_t> tempi;
    for (int i = 0; i < quante; ++i)
        tempi.push_back(passo * static_cast<std::uint64_t>(i));
    return tempi;
}

class SinglePressTest : public ::testing::TestWithParam<Pressioni>
{
};

// Every press is queued before the first action runs, as the window system queues them while the program
// is busy; their time stamps and the action's own length decide which of them act.
TEST_P(SinglePressTest, PressesQueuedWhileTheActionRunsOrInABurstActOnce)
{
    // The system's interval (400 ms on Linux, 500 on Windows) lies between a burst's clicks and the presses
    // the cases make a second or more apart.
    const int intervallo = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    ASSERT_GT(intervallo, 20);
    ASSERT_LT(intervallo, 1000);
    const Pressioni& caso = GetParam();
    QWidget finestra;
    finestra.resize(200, 100);
    auto* pulsante = new QPushButton("STAMPA", &finestra);
    pulsante->setGeometry(10, 10, 100, 30);
    auto* unaPressione = new SinglePress(pulsante);
    int azioni = 0;
    QObject::connect(pulsante, &QPushButton::clicked, [&] {
        unaPressione->run([&] {
            ++azioni;
            std::this_thread::sleep_for(std::chrono::milliseconds(caso.durataMs));
        });
    });
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    pulsante->setFocus();

    const std::uint64_t inizio = 100000;
    for (const std::uint64_t tempo : caso.tempi) {
        if (caso.come == Come::Spazio)
            clic::spazio(pulsante, inizio + tempo);
        else if (caso.come == Come::DoppioClic)
            clic::doppio(pulsante, inizio + tempo);
        else
            clic::singolo(pulsante, inizio + tempo);
    }
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(azioni, caso.azioni);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SinglePressTest,
    ::testing::Values(Pressioni{"OneClick", Come::Mouse, {0}, 0, 1},
                      Pressioni{"DoubleClick", Come::DoppioClic, {0}, 0, 1},
                      Pressioni{"TwoDoubleClicksASecondApart", Come::DoppioClic, {0, 1000}, 0, 2},
                      Pressioni{"TwentyClicksTwentyMsApart", Come::Mouse, ogni(20, 20), 0, 1},
                      Pressioni{"TwoHundredClicksTenMsApart", Come::Mouse, ogni(10, 200), 0, 1},
                      Pressioni{"ClicksASecondApart", Come::Mouse, ogni(1000, 3), 0, 3},
                      // Each half a second after the one before, all made while the first action ran.
                      Pressioni{"ClicksWhileALongActionRuns", Come::Mouse, ogni(500, 4), 1800, 1},
                      // The first two come while it runs, the last after it has ended.
                      Pressioni{"ClickAfterALongActionEnded", Come::Mouse, {0, 500, 1000, 2500}, 1200, 2},
                      Pressioni{"SpaceBarTwentyMsApart", Come::Spazio, ogni(20, 20), 0, 1},
                      Pressioni{"SpaceBarASecondApart", Come::Spazio, ogni(1000, 2), 0, 2}),
    [](const auto& info) { return std::string(info.param.nome); });

// A press that carries no time (a click made by the program itself, or by a screen reader) is not judged.
TEST(SinglePress, PressesWithoutATimeEachAct)
{
    QWidget finestra;
    auto* pulsante = new QPushButton("STAMPA", &finestra);
    pulsante->resize(100, 30);
    auto* unaPressione = new SinglePress(pulsante);
    int azioni = 0;
    QObject::connect(pulsante, &QPushButton::clicked, [&] { unaPressione->run([&] { ++azioni; }); });
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));

    for (int i = 0; i < 3; ++i)
        clic::singolo(pulsante, 0);
    QCoreApplication::sendPostedEvents();
    pulsante->click();
    pulsante->click();

    EXPECT_EQ(azioni, 5);
}

} // namespace
