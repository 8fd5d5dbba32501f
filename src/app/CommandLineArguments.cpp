#include "src/app/CommandLineArguments.h"

#include <istream>
#include <string>

namespace {
// In blocks: a character at a time through a stream tied to C stdio made a 10 MiB record take a third of a
// second to read.
std::string readAll(std::istream& in) {
    std::string text;
    std::string block(std::size_t{1} << 16, '\0');
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    return text;
}
}  // namespace

Result<Json> readJsonArguments(const QString& argument, std::istream& in) {
    std::string text;
    if (argument == QLatin1String("-")) {
        text = readAll(in);
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            return Result<Json>::ok(Json::object());
        }
    } else {
        text = argument.toStdString();
    }
    const bool fromInput = argument == QLatin1String("-");
    if (jsonNestsTooDeeply(text)) {
        return Result<Json>::fail(
            QStringLiteral("%1 too deeply nested (more than %2 levels of arrays and objects)")
                .arg(fromInput ? QStringLiteral("the JSON arguments on standard input are")
                               : QStringLiteral("JSON-ARGS is"))
                .arg(kMaxJsonNesting));
    }
    const std::optional<Json> parsed = parseJson(text);
    if (!parsed) {
        // The text itself may be megabytes: the error names the problem, not the text.
        return Result<Json>::fail(fromInput
                                      ? QStringLiteral("the JSON arguments on standard input are not valid JSON")
                                      : QStringLiteral("JSON-ARGS is not valid JSON: %1").arg(argument.left(200)));
    }
    return Result<Json>::ok(*parsed);
}
