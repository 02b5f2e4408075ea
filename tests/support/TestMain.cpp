/*
 * Does a child's work when started as one, otherwise runs the tests; Qt's platform is chosen
 * before the application object is built.
 */
#include "RaceChild.h"
#include "StartChild.h"
#include "kit/Application.h"
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TApplication app(argc, argv);
    if (IsRaceChild())
        return RunRaceChild();
    if (IsStartChild())
        return RunStartChild();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
