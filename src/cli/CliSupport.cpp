/*
 * Gives tandemx-cli's commands one way to read their command lines, report faults and print help.
 * CommandLine gathers options and file arguments, registers them on a QCommandLineParser and
 * parses the line; when the line is not accepted, it parses longer and longer beginnings of it to
 * find the first word at fault and what kind of fault it is. readFileArguments builds on it for
 * commands that take one member file and an output format. It turns each fault into a message on
 * stderr and hands back the exit status through its int pointer. Options and file arguments must
 * be added before read, and helpText and parser reflect the line only after read.
 */
#include "cli/CliSupport.h"

#include <cstdio>
#include <utility>

namespace tandemx::cli {

// Writes the text on a single stderr line, so any line breaks in it become spaces, and returns
// exit status 2.
int fail(const QString& text)
{
    std::fprintf(stderr, "tandemx-cli: %s\n", qPrintable(QString(text).replace(u'\r', u' ').replace(u'\n', u' ')));
    return 2;
}

// Writes the text unchanged as UTF-8 on stdout and returns status 0 for the caller to exit with.
int showHelp(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
}

CommandLine::CommandLine(QString syntax, const QString& about) : syntax_(std::move(syntax))
{
    parser_.setApplicationDescription(about);
}

void CommandLine::addOptions(const QList<QCommandLineOption>& options) { options_ += options; }

void CommandLine::addFileArgument(const QString& name, const QString& description)
{
    fileNames_ << name;
    fileDescriptions_ << description;
}

// Registers the help option, the added options and the file arguments in the order they were
// added. Both parser_ and each trial parser in read use it, so they accept the same words.
void CommandLine::setUp(QCommandLineParser& parser) const
{
    parser.addOption(helpOption());
    parser.addOptions(options_);
    for (qsizetype i = 0; i < fileNames_.size(); ++i)
        parser.addPositionalArgument(fileNames_[i], fileDescriptions_[i]);
}

CommandLine::Result CommandLine::read(const QStringList& args, const ValueCheck& check)
{
    const QString program = QStringLiteral("tandemx-cli");
    const qsizetype files = fileNames_.size();
    setUp(parser_);
    const bool parsed = parser_.parse(QStringList{program} + args);
    // A parsed line that asks for help gets help, even when it has other faults.
    if (parsed && parser_.isSet(QStringLiteral("help")))
        return Result::Help;
    // The line is accepted only if it has no more file arguments than were declared and the check,
    // if any, returns empty text.
    if (parsed && parser_.positionalArguments().size() <= files && (!check || check(parser_).isEmpty()))
        return Result::Ok;

    // For example, with an option that takes a value, the words "--courts" "x" "--bogus" give
    // this: "--courts" alone fails to parse but is not last, so the loop goes on. "--courts x" is
    // then handed to the check, and if the check accepts it, "--bogus" is reported as unknown.
    for (qsizetype n = 1; n <= args.size(); ++n) {
        QCommandLineParser part;
        setUp(part);
        const bool ok = part.parse(QStringList{program} + args.first(n));
        const QString& word = args.at(n - 1);
        // An unknown option or one file argument too many is blamed on the word that just came in.
        if (!part.unknownOptionNames().isEmpty() || part.positionalArguments().size() > files) {
            fault_ = {Fault::UnknownArgument, word, {}};
            return Result::Fault;
        }
        if (!ok) {
            // A value given to an option that takes none ("--ladies-first=1").
            if (word.contains(u'=')) {
                fault_ = {Fault::UnknownArgument, word, {}};
                return Result::Fault;
            }
            // Otherwise the word is an option whose value comes next, unless the line ends here.
            if (n < args.size())
                continue;
            fault_ = {Fault::MissingValue, word, {}};
            return Result::Fault;
        }
        // The check sees only the beginning read so far, so the word it blames is the first one
        // whose value it refuses.
        if (check) {
            if (QString text = check(part); !text.isEmpty()) {
                fault_ = {Fault::BadValue, word, text};
                return Result::Fault;
            }
        }
    }
    // Not reached: the whole line has a fault, so one of its beginnings has.
    fault_ = {Fault::UnknownArgument, args.isEmpty() ? QString() : args.last(), {}};
    return Result::Fault;
}

QString CommandLine::helpText() const
{
    QString text = parser_.helpText();
    // Drops the parser's own first line, the usage line, and puts the command's syntax in its
    // place.
    text.remove(0, text.indexOf(u'\n') + 1);
    return QStringLiteral("Usage: ") + syntax_ + u'\n' + text;
}

bool valueMissing(const QCommandLineParser& parser, const QString& name)
{
    // True when the option was given but came without any value.
    return parser.isSet(name) && parser.values(name).isEmpty();
}

std::optional<FileArguments> readFileArguments(const QStringList& args, const QString& syntax, const QString& about,
                                               int* status, bool withAddress)
{
    CommandLine line(syntax, about);
    line.addOptions(
        {QCommandLineOption(QStringLiteral("format"),
                            QStringLiteral("Writes JSON (json, the default) or a table (text) on "
                                           "stdout, or a spreadsheet (csv: UTF-8 with \";\", "
                                           "xlsx) into the --output file."),
                            QStringLiteral("json|text|csv|xlsx")),
         QCommandLineOption(QStringLiteral("output"), QStringLiteral("The spreadsheet file to write (csv, xlsx)."),
                            QStringLiteral("F"))});
    if (withAddress)
        line.addOptions({QCommandLineOption(QStringLiteral("address"),
                                            QStringLiteral("The address columns (street, postal code, town, "
                                                           "telephone, e-mail) instead of group, Actie and "
                                                           "remark (csv, xlsx)."))});
    line.addFileArgument(QStringLiteral("FILE.tdm"), QStringLiteral("The member file."));
    switch (line.read(args)) {
    case CommandLine::Result::Help: *status = showHelp(line.helpText()); return std::nullopt;
    case CommandLine::Result::Fault:
        // --format without its value counts as an unknown word as well.
        *status = fail(QStringLiteral("unknown argument: ") + line.fault().argument);
        return std::nullopt;
    case CommandLine::Result::Ok: break;
    }
    FileArguments parsed;
    // Without a file argument, value(0) gives an empty string, which leads to the usage message
    // below.
    parsed.file = line.files().value(0);
    if (parsed.file.isEmpty()) {
        *status = fail(QStringLiteral("usage: ") + syntax);
        return std::nullopt;
    }
    const QCommandLineParser& parser = line.parser();
    const QString format =
        parser.isSet(QStringLiteral("format")) ? parser.value(QStringLiteral("format")) : QStringLiteral("json");
    using Format = FileArguments::Format;
    if (format == QLatin1String("json"))
        parsed.format = Format::Json;
    else if (format == QLatin1String("text"))
        parsed.format = Format::Text;
    else if (format == QLatin1String("csv"))
        parsed.format = Format::Csv;
    else if (format == QLatin1String("xlsx"))
        parsed.format = Format::Xlsx;
    else {
        *status = fail(QStringLiteral("unknown format: ") + format);
        return std::nullopt;
    }
    parsed.text = parsed.format == Format::Text;
    parsed.output = parser.value(QStringLiteral("output"));
    parsed.address = withAddress && parser.isSet(QStringLiteral("address"));
    // A spreadsheet format needs --output, and --output is refused with the json and text formats.
    if (parsed.spreadsheet() && parsed.output.isEmpty()) {
        *status = fail(QStringLiteral("--format ") + format + QStringLiteral(" needs --output FILE"));
        return std::nullopt;
    }
    if (!parsed.spreadsheet() && parser.isSet(QStringLiteral("output"))) {
        *status = fail(QStringLiteral("--output goes with --format csv or xlsx"));
        return std::nullopt;
    }
    return parsed;
}

} // namespace tandemx::cli
