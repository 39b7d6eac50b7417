#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

namespace ql {

// The command line both desktop programs share: -h/--help, -v/--version and
// the program's own options, read before the application object exists so
// that --help and --version work without a display.
//
// The window system's own options (-style, -platform, -display and the rest,
// which the application object takes for itself afterwards) are accepted and
// left out of the help.
struct CommandLineOutcome
{
    bool Proceed = true; // start the program; otherwise end it with ExitCode
    int ExitCode = 0;
    QString Output;          // for standard output (help, version)
    QString Error;           // one line for standard error
    QStringList Positionals; // arguments that are not options

    bool operator==(const CommandLineOutcome &o) const
    {
        return Proceed == o.Proceed && ExitCode == o.ExitCode && Output == o.Output &&
               Error == o.Error && Positionals == o.Positionals;
    }
};

// An argument that is not an option, given at most once.
struct CommandLinePositional
{
    QString Name; // empty: the program takes none
    QString Description;
    QString Syntax; // as the usage line shows it, "[file]"
};

struct CommandLineSpec
{
    QString Program; // the command's name, as in "quillon"
    QString Version;
    QString Description; // one line under the usage
    QList<QCommandLineOption> Options;
    CommandLinePositional Positional = {};
};

// arguments: with the program name first, as argv gives them. An unknown
// option or a missing or surplus value ends the program with status 2, and
// so does a second argument that is not an option when the spec names a
// positional one. (A spec without one leaves such arguments to the program.)
CommandLineOutcome ReadCommandLine(const CommandLineSpec &spec, const QStringList &arguments);

// argv as a list, decoded the way the application object decodes it.
QStringList ArgumentList(int argc, char **argv);

// Prints the outcome's texts; true when the program should go on.
bool ReportCommandLine(const CommandLineOutcome &outcome);

} // namespace ql
