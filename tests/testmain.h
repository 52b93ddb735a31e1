#pragma once
// The main() of a test binary: the application with the game's set-up, then the test class.
#include <QApplication>
#include <QTest>

#include "ui/layer.h"

#define BROVA_TEST_MAIN(testclass)                                                             \
    int main(int argc, char** argv)                                                            \
    {                                                                                          \
        QApplication app(argc, argv);                                                          \
        brova::ui::setupapplication(app);                                                      \
        testclass t;                                                                           \
        return QTest::qExec(&t, argc, argv);                                                   \
    }
