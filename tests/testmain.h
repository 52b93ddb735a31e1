/*
 * Supplies a macro that expands to a complete main(), so a test source needs just its class and
 * one line.
 */
#pragma once
// The main() of a test binary: the application with the game's set-up, then the test class.
#include <QApplication>
#include <QTest>

#include "testsupport.h"
#include "ui/layer.h"

// watchmodals() hangs its timer and event filter on qApp, so the QApplication has to exist first.
// The result of qExec() becomes the exit code.
#define BROVA_TEST_MAIN(testclass)                                                             \
    int main(int argc, char** argv)                                                            \
    {                                                                                          \
        QApplication app(argc, argv);                                                          \
        brova::ui::setupapplication(app);                                                      \
        brova::test::watchmodals();                                                            \
        testclass t;                                                                           \
        return QTest::qExec(&t, argc, argv);                                                   \
    }
