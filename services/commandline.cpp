/*
 * Reads a program's arguments into a CommandLineOutcome with no application object.
 * ReadCommandLine registers help, version, the spec's options and hidden entries for the toolkit's
 * options on one QCommandLineParser, parses, then settles the outcome in a fixed order: parse
 * error, help, version, surplus positional. ArgumentList turns argv into the list it reads, and
 * ReportCommandLine prints the outcome's texts and says whether to go on, so callers run the three
 * in that order.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <cstdio>

namespace ql {

namespace {

// The options QGuiApplication and QApplication take from the command line
// (see their documentation); with ParseAsLongOptions "-style x" and
// "--style=x" both read as the option "style".
const char *const kToolkitOptionsWithValue[] = {"platform",        "platformpluginpath",
                                                "platformtheme",   "plugin",
                                                "qwindowgeometry", "qwindowicon",
                                                "qwindowtitle",    "session",
                                                "display",         "style",
                                                "stylesheet",      "name",
                                                "title",           "visual",
                                                "geometry",        "qmljsdebugger"};
// Toolkit options that take no value, registered as plain switches so that, for example, -reverse
// is accepted instead of reported as an unknown option.
const char *const kToolkitSwitches[] = {"reverse", "widgetcount", "nograb",
                                        "dograb",  "sync",        "cmap"};

} // namespace

CommandLineOutcome ReadCommandLine(const CommandLineSpec &spec, const QStringList &arguments)
{
    QCommandLineParser parser;
    // Makes single-dash words such as -style match the long names listed above; as a consequence
    // short options cannot be bundled, so "-hv" reads as one unknown option "hv".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(spec.Description);
    // Our own help and version options: the parser's built-in ones add
    // --help-all, which would list the toolkit's options this text hides.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QCommandLineOption &option : spec.Options)
        parser.addOption(option);
    // Registered only so the parser accepts them; their values are never read here, as the
    // application object takes them from argv later.
    for (const char *name : kToolkitOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : kToolkitSwitches) {
        QCommandLineOption option(QString::fromLatin1(name), QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!spec.Positional.Name.isEmpty())
        parser.addPositionalArgument(spec.Positional.Name, spec.Positional.Description,
                                     spec.Positional.Syntax);

    CommandLineOutcome outcome;
    // With Program "quillon" the error reads "quillon: <parser's message> Try 'quillon --help'."
    // and the program ends with status 2.
    if (!parser.parse(arguments)) {
        outcome.Proceed = false;
        outcome.ExitCode = 2;
        outcome.Error =
            QStringLiteral("%1: %2 Try '%1 --help'.").arg(spec.Program, parser.errorText());
        return outcome;
    }
    // Help is checked before version, so given both only help prints; both end the program with
    // status 0, as ExitCode keeps its default.
    if (parser.isSet(help)) {
        outcome.Proceed = false;
        // Without an application object the parser cannot know the
        // command's name.
        outcome.Output =
            parser.helpText().replace(QLatin1String("<executable_name>"), spec.Program);
        return outcome;
    }
    if (parser.isSet(version)) {
        outcome.Proceed = false;
        outcome.Output = QStringLiteral("%1 %2\n").arg(spec.Program, spec.Version);
        return outcome;
    }
    outcome.Positionals = parser.positionalArguments();
    // Checked only when the spec names a positional argument; "quillon a b" then ends with status
    // 2, and Positionals is emptied so the caller never sees arguments beside the error.
    if (!spec.Positional.Name.isEmpty() && outcome.Positionals.size() > 1) {
        outcome.Proceed = false;
        outcome.ExitCode = 2;
        outcome.Error = QStringLiteral("%1: Only one %2 may be given. Try '%1 --help'.")
                            .arg(spec.Program, spec.Positional.Name);
        outcome.Positionals.clear();
    }
    return outcome;
}

QStringList ArgumentList(int argc, char **argv)
{
    // Decoded with the local 8-bit encoding, one entry per argv element, program name included.
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

bool ReportCommandLine(const CommandLineOutcome &outcome)
{
    // Output is written as it stands, since help text and the version line already end in a
    // newline; Error gets its newline here.
    if (!outcome.Output.isEmpty())
        std::fputs(qPrintable(outcome.Output), stdout);
    if (!outcome.Error.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(outcome.Error));
    return outcome.Proceed;
}

} // namespace ql
