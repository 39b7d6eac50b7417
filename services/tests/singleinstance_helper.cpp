// A tiny program the single-instance tests start more than once:
//
//   singleinstance_helper KEY wait [PATH]   first copy: prints "primary bus"
//                                           or "primary socket", then
//                                           "activated" or "open PATH" and ends
//                                           when a later copy hands it a request
//   singleinstance_helper KEY crash         prints "primary ..." and dies on
//                                           SIGKILL, leaving its guard behind
//   singleinstance_helper KEY hang          prints "primary ..." and then never
//                                           looks at its event loop again
//
// A later copy hands PATH (or, without one, asks the first to come forward)
// and prints "secondary" and ends with 0, or prints "unresponsive" and ends
// with 1 when the first copy does not answer.
#include "singleinstance.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString path = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    ql::SingleInstance guard(QString::fromLocal8Bit(argv[1]));
    // Short enough for a test run, long enough for a loaded machine.
    guard.setAnswerTimeout(3000);
    switch (guard.start(path)) {
    case ql::SingleInstance::Start::Forwarded:
        std::puts("secondary");
        return 0;
    case ql::SingleInstance::Start::Unresponsive:
        std::puts("unresponsive");
        return 1;
    case ql::SingleInstance::Start::Primary:
        break;
    }
    std::puts(guard.usesBus() ? "primary bus" : "primary socket");
    std::fflush(stdout);
    if (mode == QLatin1String("crash"))
        std::raise(SIGKILL);
    if (mode == QLatin1String("hang")) {
        QThread::sleep(20);
        return 3;
    }

    QObject::connect(&guard, &ql::SingleInstance::activationRequested, &app, [&app] {
        std::puts("activated");
        std::fflush(stdout);
        app.quit();
    });
    QObject::connect(&guard, &ql::SingleInstance::openRequested, &app,
                     [&app](const QString &opened) {
                         std::printf("open %s\n", opened.toUtf8().constData());
                         std::fflush(stdout);
                         app.quit();
                     });
    QTimer::singleShot(30000, &app, [&app] { app.exit(3); }); // never hang a test run
    return app.exec();
}
