// The yardstick of the benchmarks: a bare Qt dialog with a label and four buttons, nothing
// of the game. With no argument it shows itself until closed; "step" times a button press
// that moves a label (as an arrow moves the board); "modal N" times N modal showings
// answered at once; "idle S" prints its CPU use over S seconds.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Builds one window for every mode, then branches on the first argument. A measuring mode prints
// name and value pairs to stdout and returns 0; an unknown word returns 2.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("BARE"));
    dialog.resize(480, 320);
    // The dialog owns the label and buttons and deletes them with itself; app is declared first so
    // that it outlives them all.
    auto* label = new QLabel(QStringLiteral("Bare dialog"), &dialog);
    label->setGeometry(20, 20, 200, 30);
    QPushButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QPushButton(QStringLiteral("B%1").arg(i + 1), &dialog);
        buttons[i]->setGeometry(20 + 100 * i, 260, 90, 30);
    }
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode.isEmpty()) {
        dialog.show();
        return app.exec();
    }
    if (mode == "step") {
        QObject::connect(buttons[0], &QPushButton::clicked, [label] {
            // Alternates between x 20 and 84, so every press really changes the position and
            // causes a repaint.
            label->move(label->x() == 20 ? 84 : 20, label->y());
        });
        dialog.show();
        // Handles the events of the first showing now, so that they don't count in the first
        // sample.
        app.processEvents();
        std::vector<double> ms;
        for (int i = 0; i < 2000; ++i) {
            QElapsedTimer t;
            t.start();
            buttons[0]->click();
            // The move only schedules its repaint; running the pending events here brings that
            // work into the measured time.
            app.processEvents();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        // With 2000 sorted samples the median is index 1000 and the 99th percentile index 1980.
        std::printf("step_median_ms %.4f\nstep_p99_ms %.4f\n", ms[ms.size() / 2],
                    ms[ms.size() * 99 / 100]);
        return 0;
    }
    if (mode == "modal") {
        const int n = argc > 2 ? std::atoi(argv[2]) : 1000;
        QDialog modal(&dialog);
        modal.setWindowTitle(QStringLiteral("MODAL"));
        auto* ok = new QPushButton(QStringLiteral("OK"), &modal);
        QObject::connect(ok, &QPushButton::clicked, &modal, &QDialog::accept);
        QTimer answer;
        // An interval of 0 fires whenever the event loop has nothing else to do, also in the
        // nested loop of exec().
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            // The click leads to accept(), which ends exec(); the check holds it back until the
            // modal dialog is really up.
            if (QApplication::activeModalWidget() == &modal)
                ok->click();
        });
        answer.start();
        dialog.show();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i)
            modal.exec();
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        std::printf("modal_count %d\nmodal_s %.3f\nmodal_maxrss_kb %ld\n", n, t.elapsed() / 1000.0,
                    r.ru_maxrss);
        return 0;
    }
    if (mode == "idle") {
        const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
        dialog.show();
        auto cpu = [] {
            rusage r{};
            getrusage(RUSAGE_SELF, &r);
            return r.ru_utime.tv_sec + r.ru_stime.tv_sec
                   + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
        };
        // Taken before the event loop starts, so events still pending from show() count as well.
        const double cpu0 = cpu();
        QElapsedTimer wall;
        wall.start();
        QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
        app.exec();
        const double used = cpu() - cpu0;
        // For example, 0.3 s of CPU time over 30 s prints 1.0000 percent.
        std::printf("idle_s %.3f\nidle_cpu_s %.4f\nidle_cpu_percent %.4f\n", wall.elapsed() / 1000.0,
                    used, 100.0 * used / (wall.elapsed() / 1000.0));
        return 0;
    }
    std::fprintf(stderr, "usage: bare [step | modal N | idle SECONDS]\n");
    return 2;
}
